#include "kurvola/ui/file_names.h"

#include <algorithm>

namespace kurvola {

QString WithExtension(const QString& path, const QString& extension) {
    const qsizetype nameStart = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1;
    const qsizetype dot = path.lastIndexOf('.');
    const QString stem = dot >= nameStart ? path.left(dot) : path;
    return stem + '.' + extension;
}

}  // namespace kurvola

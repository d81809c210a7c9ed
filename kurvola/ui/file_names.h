// File names as the commands take them from their dialogs.
#pragma once

#include <QString>

namespace kurvola {

// The name with its extension replaced by `extension` (without the dot): drive, folder and name are
// kept, and a name without extension gets one. A dot in a folder name is not an extension.
QString WithExtension(const QString& path, const QString& extension);

}  // namespace kurvola

#include "dos/utils/lesmirok/viewer_start.h"

#include <gtest/gtest.h>

namespace lesmirok {
namespace {

TEST(ViewerStart, TemplateAndIndexFollowTheStatusFilesName) {
    struct Case {
        const char* status_name;  // "" when no status file was opened
        const char* current;
        const char* chooser_template;
        const char* index;
    };
    const Case cases[] = {
        {"C:\\TASK\\DERFIL.STA", "C:\\HOME", "C:\\TASK\\*.*", "C:\\TASK\\$LEN.TMP"},
        {"D:DERFIL.STA", "C:\\HOME", "D:*.*", "D:$LEN.TMP"},
        {"TASK\\DERFIL.STA", "C:\\HOME", "C:\\HOME\\*.*", "TASK\\$LEN.TMP"},  // no drive: the current directory
        {"DERFIL.STA", "C:\\", "C:\\*.*", "$LEN.TMP"},                       // a drive root: one backslash
        {"", "C:\\HOME", "C:\\HOME\\*.*", "$LEN.TMP"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chooser_template(c.status_name, c.current), c.chooser_template) << c.status_name;
        EXPECT_EQ(index_file_name(c.status_name), c.index) << c.status_name;
    }
}

}  // namespace
}  // namespace lesmirok

/*
 * Starts the viewer for one file and returns 0 however the viewing ended. An optional status file
 * named on the command line decides both the directory the chooser lists and the place of the line
 * index. Both names are worked out before the video mode is set; the screen is then painted, the
 * file viewed and the default mode put back.
 */
#include "dos/utils/lesmirok/viewer_start.h"

#include <cctype>

#include "dos/toolkit/context.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/text_video.h"
#include "dos/utils/lesmirok/text_viewer.h"
#include "dos/utils/lesmirok/viewer_screen.h"
#include "platform/dos/names.h"
#include "platform/graph/graph.h"
#include "zeltra/shell/file_listing.h"
#include "zeltra/shell/status_file.h"

namespace lesmirok {

namespace {

bool names_a_drive(std::string_view name) {
    // The length is tested before the characters are read, and the cast keeps codes above 127 from
    // reaching isalpha as negative values.
    return name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
}

}  // namespace

std::string chooser_template(std::string_view status_name, std::string_view current_directory) {
    // A status name without a drive, the empty one included, makes the chooser start from the
    // current directory.
    if (names_a_drive(status_name)) {
        const dos::NameParts parts = dos::split_name(status_name);
        return dos::join_name(parts.drive, parts.dir, "*", "*");
    }
    return zeltra::directory_check_path(current_directory);
}

std::string index_file_name(std::string_view status_name) {
    const dos::NameParts parts = dos::split_name(status_name);
    return dos::join_name(parts.drive, parts.dir, INDEX_FILE_NAME, "");
}

int viewer_main(int argc, char** argv) {
    std::string status_name;  // empty unless a status file was opened
    // The name is kept only when the status file could be read; otherwise it stays empty and both
    // paths below do without it.
    if (argc > 1 && zeltra::read_viewer_status_file(argv[1], toolkit::code_table)) status_name = argv[1];
    const std::string chooser_path = chooser_template(status_name, dos::current_directory());
    const std::string index_name = index_file_name(status_name);

    graph::_setvideomode(graph::_TEXTC80);
    toolkit::set_cursor_shape(toolkit::cursor_hidden);
    graph::_setbkcolor(1);
    graph::_clearscreen(graph::_GCLEARSCREEN);
    toolkit::text_set_colours(0, 7);
    // paint_row stops at column 79 on row 25, so the last cell is filled here in the same colours.
    toolkit::text_put_clipped(25, 80, " ", 1);
    paint_row(24, 7, 1);
    paint_row(25, 0, 7);
    toolkit::use_mouse = toolkit::pointer_driver_present();

    view_text_file(chooser_path, index_name, VIEWER_CURSOR);
    graph::_setvideomode(graph::_DEFAULTMODE);
    return 0;
}

}  // namespace lesmirok

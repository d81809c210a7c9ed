/*
 * Pure arithmetic on sizes, with no window calls and no state kept. Both the first window size and
 * the placement try whole_factor first and fall back to smooth_fit when it gives 0, so they agree
 * on the scale for the same area.
 */
#include "platform/screen/window_fit.h"

#include <algorithm>
#include <cmath>

#include "platform/pc/video.h"

namespace screen {

namespace {

// The largest whole factor that fits, 0 when not even 1 does.
int whole_factor(Size area, Size picture) {
    if (picture.width <= 0 || picture.height <= 0) return 0;
    // Integer division drops the fraction, and the smaller factor wins so that neither side
    // overflows the area.
    return std::min(area.width / picture.width, area.height / picture.height);
}

// The picture scaled below 1 to the largest size of its shape inside the area.
Size smooth_fit(Size area, Size picture) {
    // Divides by the picture's sides, so both must be above 0.
    const double f = std::min(static_cast<double>(area.width) / picture.width,
                              static_cast<double>(area.height) / picture.height);
    // Rounded down to stay inside the area, but kept at 1 or more: in a 1 x 1 area the height
    // 0.625 would otherwise become 0.
    return {std::max(1, static_cast<int>(std::floor(picture.width * f))),
            std::max(1, static_cast<int>(std::floor(picture.height * f)))};
}

}  // namespace

Size picture_size(const pc::VideoState& v) {
    if (pc::graphics_mode(v)) return {pc::graphics_width, std::max(1, pc::graphics_height(v))};
    // Keeps the height positive and within the text page whatever the state holds; a character
    // height of 0 counts as 16.
    const int rows = std::clamp<int>(v.text_rows, 1, pc::text_page_rows);
    const int height = v.char_height > 0 ? v.char_height : 16;
    return {pc::text_columns * 8, rows * height};
}

Size first_window_size(Size usable, Size picture) {
    if (usable.width <= 0 || usable.height <= 0) return picture;
    const int k = whole_factor(usable, picture);
    if (k >= 1) return {picture.width * k, picture.height * k};
    return smooth_fit(usable, picture);
}

Placement place_picture(Size window, Size picture) {
    Placement p;
    const int k = whole_factor(window, picture);
    Size shown{picture.width * k, picture.height * k};
    if (k < 1) {
        // With k at 0 the size above is empty and is replaced here. A window without area gets the
        // unscaled picture, so x and y then come out negative.
        shown = window.width > 0 && window.height > 0 ? smooth_fit(window, picture) : picture;
        p.whole = false;
    }
    p.width = shown.width;
    p.height = shown.height;
    p.x = (window.width - shown.width) / 2;
    p.y = (window.height - shown.height) / 2;
    return p;
}

std::pair<int, int> window_to_picture(const Placement& placement, Size picture, int x, int y) {
    if (placement.width <= 0 || placement.height <= 0) return {0, 0};
    // Multiplied before dividing to keep the precision, in long long so that the product cannot
    // overflow an int.
    const int px = static_cast<int>(static_cast<long long>(x - placement.x) * picture.width / placement.width);
    const int py = static_cast<int>(static_cast<long long>(y - placement.y) * picture.height / placement.height);
    return {std::clamp(px, 0, picture.width - 1), std::clamp(py, 0, picture.height - 1)};
}

}  // namespace screen

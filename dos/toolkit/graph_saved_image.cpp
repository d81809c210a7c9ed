/*
 * Saves a rectangle of the screen into a slot and puts it back once, the slot owning the memory in
 * between.
 */
#include "dos/toolkit/graph_saved_image.h"

#include <cstdlib>

#include "platform/graph/graph.h"

namespace toolkit {

ImageAllocator graph_image_allocator = std::malloc;

void ImageFree::operator()(void* p) const { std::free(p); }

bool graph_image_save(SavedGraphImage& slot, int x1, int y1, int x2, int y2) {
    const auto sx1 = static_cast<short>(x1), sy1 = static_cast<short>(y1);
    const auto sx2 = static_cast<short>(x2), sy2 = static_cast<short>(y2);
    const long size = graph::_imagesize(sx1, sy1, sx2, sy2);
    auto* image = static_cast<char*>(graph_image_allocator(static_cast<std::size_t>(size)));
    // Leaves before the slot is touched, so a failed save does not mark it as held.
    if (!image) return false;
    graph::_getimage(sx1, sy1, sx2, sy2, image);
    // The image goes back by its upper left corner, so the smaller coordinate is kept: x1 = 100
    // and x2 = 40 store 40.
    slot.x = static_cast<int16_t>(x1 < x2 ? x1 : x2);
    slot.y = static_cast<int16_t>(y1 < y2 ? y1 : y2);
    slot.image.reset(image);
    return true;
}

bool graph_image_restore(SavedGraphImage& slot) {
    if (!slot.held()) return false;
    graph::_putimage(slot.x, slot.y, slot.image.get(), graph::_GPSET);
    slot.image.reset();
    return true;
}

}  // namespace toolkit

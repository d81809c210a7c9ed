// A rectangle of the graphics screen saved before a panel or bar is drawn over it, together with the
// corner it is put back at. The widgets keep one such slot per instance (null image when none is held).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace toolkit {

struct ImageFree {
    void operator()(void* p) const;
};

struct SavedGraphImage {
    int16_t x = 0, y = 0;                       // where the image goes back
    std::unique_ptr<char, ImageFree> image;     // as _getimage wrote it; null when nothing is held
    bool held() const { return image != nullptr; }
};

// Saves (x1, y1) to (x2, y2) into the slot, which must hold nothing; false (slot unchanged) when the
// memory for the image cannot be had.
bool graph_image_save(SavedGraphImage& slot, int x1, int y1, int x2, int y2);
// Puts a held image back at its corner and frees it; false when the slot holds nothing.
bool graph_image_restore(SavedGraphImage& slot);

// The allocator of saved images (std::malloc). Tests put in one that returns null to take the no-memory
// paths; images are released with std::free.
using ImageAllocator = void* (*)(std::size_t);
extern ImageAllocator graph_image_allocator;

}  // namespace toolkit

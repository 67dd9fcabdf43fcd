#pragma once
// A picture of 0xRRGGBB pixels, row-major: what an image file brings in
// before it is fitted to a machine's border.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qf {

struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // width * height, row by row

  uint32_t At(int x, int y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
  bool operator==(const RgbPicture&) const = default;
};

// The picture scaled to width x height by nearest neighbour: each new pixel
// takes the old pixel under its centre, old column (2x + 1) * oldWidth /
// (2 * width) and old row likewise, so a picture drawn at a whole-number
// scale comes back exactly. Sizes below 1, or an empty picture, give an empty one.
RgbPicture ScaledPicture(const RgbPicture& picture, int width, int height);

}  // namespace qf

#include "RgbPicture.h"

namespace qf {

namespace {

// The old index under the centre of new index `to` of `toSize`.
int SourceIndex(int to, int toSize, int fromSize) {
  return static_cast<int>((2 * static_cast<int64_t>(to) + 1) * fromSize / (2 * static_cast<int64_t>(toSize)));
}

}  // namespace

RgbPicture ScaledPicture(const RgbPicture& picture, int width, int height) {
  RgbPicture scaled;
  if (width < 1 || height < 1 || picture.width < 1 || picture.height < 1) return scaled;
  scaled.width = width;
  scaled.height = height;
  scaled.pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    const int fromY = SourceIndex(y, height, picture.height);
    for (int x = 0; x < width; ++x) scaled.pixels.push_back(picture.At(SourceIndex(x, width, picture.width), fromY));
  }
  return scaled;
}

}  // namespace qf

#pragma once
// Reads a GIF back with giflib's own decoder (DGifSlurp), frame by frame as
// RGB, with each frame's delay and whether the file asks to loop for ever.
// Suites that include it link giflib.

#include <gif_lib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace qf::testsupport {

struct GifImage {
  int left = 0, top = 0, width = 0, height = 0;
  int delay = 0;  // hundredths of a second
  std::vector<uint32_t> rgb;
  uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

struct GifRead {
  bool ok = false;
  int width = 0, height = 0;
  bool loopsForever = false;
  std::vector<GifImage> frames;
};

namespace gifdetail {
inline bool IsLoopForever(const ExtensionBlock* blocks, int count) {
  for (int i = 0; i + 1 < count; ++i) {
    if (blocks[i].Function == APPLICATION_EXT_FUNC_CODE && blocks[i].ByteCount == 11 &&
        std::memcmp(blocks[i].Bytes, "NETSCAPE2.0", 11) == 0 && blocks[i + 1].ByteCount == 3 &&
        blocks[i + 1].Bytes[0] == 1 && blocks[i + 1].Bytes[1] == 0 && blocks[i + 1].Bytes[2] == 0) {
      return true;
    }
  }
  return false;
}
}  // namespace gifdetail

inline GifRead ReadGif(const std::string& path) {
  GifRead read;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr) return read;
  if (DGifSlurp(gif) == GIF_OK) {
    read.ok = true;
    read.width = gif->SWidth;
    read.height = gif->SHeight;
    for (int n = 0; n < gif->ImageCount; ++n) {
      const SavedImage& saved = gif->SavedImages[n];
      // giflib keeps the loop block with the first image's extensions.
      if (gifdetail::IsLoopForever(saved.ExtensionBlocks, saved.ExtensionBlockCount)) read.loopsForever = true;
      GifImage image;
      image.left = saved.ImageDesc.Left;
      image.top = saved.ImageDesc.Top;
      image.width = saved.ImageDesc.Width;
      image.height = saved.ImageDesc.Height;
      GraphicsControlBlock control{};
      if (DGifSavedExtensionToGCB(gif, n, &control) == GIF_OK) image.delay = control.DelayTime;
      const ColorMapObject* map = saved.ImageDesc.ColorMap != nullptr ? saved.ImageDesc.ColorMap : gif->SColorMap;
      for (int i = 0; map != nullptr && i < image.width * image.height; ++i) {
        const GifColorType colour = map->Colors[saved.RasterBits[i] % map->ColorCount];
        image.rgb.push_back((uint32_t{colour.Red} << 16) | (uint32_t{colour.Green} << 8) | colour.Blue);
      }
      if (map == nullptr) read.ok = false;
      read.frames.push_back(std::move(image));
    }
  }
  DGifCloseFile(gif, &error);
  return read;
}

}  // namespace qf::testsupport

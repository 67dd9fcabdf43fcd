/*
 * Checks the PNG encoder by decoding its output with libpng and comparing the enlarged picture
 * with the frame it came from. The frame is a real emulated one, so its border and paper are both
 * sampled. The refusals are checked apart, on a one-pixel frame.
 */
#include "PngWriter.h"

#include <gtest/gtest.h>
#include <png.h>

#include "PreviewFixture.h"

namespace qf {
namespace {

// Decodes PNG bytes with libpng's own reader.
std::vector<uint8_t> DecodeRgb(const std::vector<uint8_t>& bytes, png_uint_32& width, png_uint_32& height) {
  // On failure the result is empty and the caller's sizes stay as they were. The format is set
  // after the header is read, since that step fills it in and the buffer size depends on it.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  width = image.width;
  height = image.height;
  return pixels;
}

TEST(PngWriter, ScalesEveryFramePixelIntoASharpBlock) {
  BorderImage top;
  for (int column = 0; column < kColumns; ++column) top.SetCell(column, 0, column % 6);
  const previewtest::Run run = previewtest::Emulate(top, BorderImage(), TimingModel::Spectrum48K);
  const preview::Frame& frame = run.result.frame;
  const std::vector<uint8_t> png = preview::EncodePng(frame, 3);
  png_uint_32 width = 0, height = 0;
  const std::vector<uint8_t> rgb = DecodeRgb(png, width, height);
  ASSERT_EQ(width, static_cast<png_uint_32>(frame.width * 3));
  ASSERT_EQ(height, static_cast<png_uint_32>(frame.height * 3));
  for (int y = 0; y < frame.height; y += 7) {
    for (int x = 0; x < frame.width; x += 5) {
      const uint32_t expected = frame.At(x, y);
      // Only the corners of each 3 x 3 block are read, where a shift or blending would show. Frame
      // pixel 5,7 with dx 2 and dy 0 is output pixel 17,21.
      for (int dy = 0; dy < 3; dy += 2) {
        for (int dx = 0; dx < 3; dx += 2) {
          const size_t at = (static_cast<size_t>(y * 3 + dy) * width + static_cast<size_t>(x * 3 + dx)) * 3;
          const uint32_t got = (uint32_t{rgb[at]} << 16) | (uint32_t{rgb[at + 1]} << 8) | rgb[at + 2];
          ASSERT_EQ(got, expected) << x << "," << y;
        }
      }
    }
  }
}

TEST(PngWriter, RefusesAScaleBelowOne) {
  preview::Frame frame;
  frame.width = frame.height = 1;
  frame.pixels = {0};
  EXPECT_TRUE(preview::EncodePng(frame, 0).empty());
  // The scale is valid here, so the failure comes from the folder that does not exist.
  EXPECT_FALSE(preview::WritePng("/nonexistent-folder/x.png", frame, 1).ok());
}

}  // namespace
}  // namespace qf

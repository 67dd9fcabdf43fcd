/*
 * Checks PNG decoding on bytes made in memory by libpng, so the reader is tested against an
 * encoder other than the preview's own. Good pictures must come out as 0xRRGGBB pixels. Refused
 * ones must give a fixed message and leave the caller's picture alone. The file-level checks pin
 * the whole error text, path included.
 */
#include "PngReader.h"

#include <gtest/gtest.h>
#include <png.h>

#include "support/TestFiles.h"

namespace qf {
namespace {

using testsupport::ScratchFolder;

// PNG bytes in another format than the preview writes, by libpng's own writer.
std::vector<uint8_t> EncodeWithLibpng(png_uint_32 format, png_uint_32 width, png_uint_32 height,
                                      const std::vector<uint8_t>& samples) {
  // A row stride of 0 means tightly packed rows. The first write only asks for the size, the
  // second fills the buffer, and the last resize trims it to the bytes written.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.format = format;
  image.width = width;
  image.height = height;
  png_alloc_size_t size = 0;
  EXPECT_TRUE(png_image_write_get_memory_size(image, size, 0, samples.data(), 0, nullptr));
  std::vector<uint8_t> bytes(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, samples.data(), 0, nullptr));
  bytes.resize(size);
  return bytes;
}

TEST(PngReader, ReadsEveryKindOfPixelAsRgbWithTransparencyOnBlack) {
  RgbPicture picture;
  const std::vector<uint8_t> rgba =
      EncodeWithLibpng(PNG_FORMAT_RGBA, 3, 1, {0xD7, 0x00, 0xD7, 0xFF, 0x00, 0xD7, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00});
  ASSERT_TRUE(preview::DecodePng(rgba, picture).ok());
  EXPECT_EQ(picture, (RgbPicture{3, 1, {0xD700D7, 0x00D700, 0x000000}}));
  const std::vector<uint8_t> grey = EncodeWithLibpng(PNG_FORMAT_GRAY, 1, 2, {0xB6, 0x00});
  // The same picture is decoded into again, so the 1 x 2 result must replace the 3 x 1 one, size
  // and pixels alike.
  ASSERT_TRUE(preview::DecodePng(grey, picture).ok());
  EXPECT_EQ(picture, (RgbPicture{1, 2, {0xB6B6B6, 0x000000}}));
}

TEST(PngReader, RefusesWhatIsNoPictureItCanReadAndKeepsThePictureItHad) {
  const std::vector<uint8_t> good = EncodeWithLibpng(PNG_FORMAT_RGB, 2, 2, std::vector<uint8_t>(12, 0x80));
  std::vector<uint8_t> damagedData = good;
  // The closing IEND chunk takes the last 12 bytes and the check of the chunk before it 4 more, so
  // this byte lies just ahead of that check.
  damagedData[damagedData.size() - 20] ^= 0xFF;  // inside the last chunks: the data or its check
  // A picture wider than any frame worth fitting.
  const std::vector<uint8_t> huge = EncodeWithLibpng(PNG_FORMAT_GRAY, 10000, 2, std::vector<uint8_t>(20000, 0));
  // Cutting at 8 bytes leaves the bare signature. Cutting at 40 also keeps the 25-byte IHDR chunk
  // and stops 7 bytes into the next one.
  const struct {
    std::vector<uint8_t> bytes;
    std::string says;
  } cases[] = {
      {{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, "it is not a PNG picture"},
      {{0x89, 'P', 'N'}, "it is not a PNG picture"},
      {std::vector<uint8_t>(good.begin(), good.begin() + 8), "it is a damaged PNG picture ("},
      {std::vector<uint8_t>(good.begin(), good.begin() + 40), "it is a damaged PNG picture ("},
      {damagedData, "it is a damaged PNG picture ("},
      {huge, "it is 10000 x 2 pixels, larger than 8192 on a side"},
  };
  for (const auto& c : cases) {
    // A recognisable 1 x 1 picture, so a decoder that writes before it has accepted the input is
    // caught.
    RgbPicture picture{1, 1, {42}};
    const Outcome outcome = preview::DecodePng(c.bytes, picture);
    EXPECT_FALSE(outcome.ok());
    // Matches the start only, because the damaged cases go on with a reason in brackets that is
    // not pinned here.
    EXPECT_EQ(outcome.error.rfind(c.says, 0), 0u) << outcome.error;
    EXPECT_EQ(picture, (RgbPicture{1, 1, {42}}));
  }
}

TEST(PngReader, AFileThatCannotBeReadIsNamed) {
  ScratchFolder folder;
  RgbPicture picture;
  const std::string missing = folder.File("missing.png");
  EXPECT_EQ(preview::ReadPng(missing, picture).error, "Cannot open \"" + missing + "\": No such file or directory.");
  const std::string text = folder.File("frame.png");
  testsupport::WriteBytes(text, {'h', 'i'});
  EXPECT_EQ(preview::ReadPng(text, picture).error, "Cannot read the picture \"" + text + "\": it is not a PNG picture.");
  // This device opens but has no end, so it must be refused before its contents are read to the
  // end.
  EXPECT_EQ(preview::ReadPng("/dev/zero", picture).error,
            "Cannot read the picture \"/dev/zero\": it is empty or not a plain file.");
}

}  // namespace
}  // namespace qf

#include "PngReader.h"

#include <png.h>

#include <vector>

namespace qf::preview {

namespace {

// A PNG of the largest size, at 4 bytes a pixel, is far below this; it keeps
// a file that is no PNG from being read whole.
constexpr uint64_t kMaxPngFileBytes = 4ull * kMaxPngSide * kMaxPngSide;

// libpng's words for what is wrong, or a plain one when it has none.
std::string Reason(const png_image& image) {
  const std::string message = image.message;
  return message.empty() ? "libpng could not read it" : message;
}

}  // namespace

Outcome DecodePng(std::span<const uint8_t> bytes, RgbPicture& picture) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return Outcome::Failure("it is not a PNG picture");
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    return Outcome::Failure("it is a damaged PNG picture (" + Reason(image) + ")");
  }
  if (image.width > static_cast<png_uint_32>(kMaxPngSide) || image.height > static_cast<png_uint_32>(kMaxPngSide)) {
    const std::string size = std::to_string(image.width) + " x " + std::to_string(image.height);
    png_image_free(&image);
    return Outcome::Failure("it is " + size + " pixels, larger than " + std::to_string(kMaxPngSide) + " on a side");
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  const png_color black{0, 0, 0};
  if (png_image_finish_read(&image, &black, rgb.data(), 0, nullptr) == 0) {
    return Outcome::Failure("it is a damaged PNG picture (" + Reason(image) + ")");
  }
  RgbPicture read;
  read.width = static_cast<int>(image.width);
  read.height = static_cast<int>(image.height);
  read.pixels.reserve(rgb.size() / 3);
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
    read.pixels.push_back(static_cast<uint32_t>(rgb[i]) << 16 | static_cast<uint32_t>(rgb[i + 1]) << 8 | rgb[i + 2]);
  }
  picture = std::move(read);
  return Outcome::Success();
}

Outcome ReadPng(const std::string& path, RgbPicture& picture) {
  if (Outcome openable = CheckOpenable(path); !openable.ok()) return openable;
  const uint64_t size = FileSize(path);
  const std::string refusal = "Cannot read the picture \"" + path + "\": ";
  if (size == 0) return Outcome::Failure(refusal + "it is empty or not a plain file.");
  if (size > kMaxPngFileBytes) return Outcome::Failure(refusal + "it is far larger than any frame picture.");
  std::string contents;
  if (Outcome read = ReadWholeFile(path, contents); !read.ok()) return read;
  const std::span bytes(reinterpret_cast<const uint8_t*>(contents.data()), contents.size());
  if (Outcome decoded = DecodePng(bytes, picture); !decoded.ok()) return Outcome::Failure(refusal + decoded.error + ".");
  return Outcome::Success();
}

}  // namespace qf::preview

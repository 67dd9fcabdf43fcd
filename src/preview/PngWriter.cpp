#include "PngWriter.h"

#include <png.h>

#include <csetjmp>

namespace qf::preview {
namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

// One output row: every frame pixel repeated scale times.
std::vector<uint8_t> ScaledRow(const Frame& frame, int y, int scale) {
  std::vector<uint8_t> row;
  row.reserve(static_cast<size_t>(frame.width) * scale * 3);
  for (int x = 0; x < frame.width; ++x) {
    const uint32_t rgb = frame.At(x, y);
    for (int i = 0; i < scale; ++i) {
      row.push_back(static_cast<uint8_t>(rgb >> 16));
      row.push_back(static_cast<uint8_t>(rgb >> 8));
      row.push_back(static_cast<uint8_t>(rgb));
    }
  }
  return row;
}

}  // namespace

std::vector<uint8_t> EncodePng(const Frame& frame, int scale) {
  std::vector<uint8_t> out;
  if (scale < 1 || frame.width <= 0 || frame.height <= 0) return out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return out;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width * scale),
               static_cast<png_uint_32>(frame.height * scale), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < frame.height; ++y) {
    std::vector<uint8_t> row = ScaledRow(frame, y, scale);
    for (int i = 0; i < scale; ++i) png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

Outcome WritePng(const std::string& path, const Frame& frame, int scale) {
  const std::vector<uint8_t> bytes = EncodePng(frame, scale);
  if (bytes.empty()) return Outcome::Failure("The frame could not be encoded as PNG.");
  return WriteFileAtomically(path, bytes);
}

}  // namespace qf::preview

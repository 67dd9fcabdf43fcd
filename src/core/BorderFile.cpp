#include "BorderFile.h"

#include <algorithm>

namespace qf {

namespace {

constexpr int kPaletteBytes = kSlotCount;
constexpr uint8_t kNoColourByte = 255;

bool IsAcceptedSize(uint64_t size) { return size == kBorderFileSize || size == kShortBorderFileSize; }

// The fixed words, then the sizes a border file has and the one this file has.
Outcome WrongSize(uint64_t size) {
  return Outcome::Failure(std::string(kWrongFileSizeMessage) + " A border file has " +
                          std::to_string(kBorderFileSize) + " bytes, or " + std::to_string(kShortBorderFileSize) +
                          " in its short form; this one has " + std::to_string(size) + ".");
}

int ColourFromByte(uint8_t value) { return value <= 7 ? value : kNoColour; }

uint8_t ByteFromColour(int colour) { return colour >= 0 && colour <= 7 ? static_cast<uint8_t>(colour) : kNoColourByte; }

}  // namespace

Outcome LoadBorderFile(const std::string& path, BorderImage& picture, PaletteColours& palette) {
  // A file that cannot be opened is told apart from one of the wrong size:
  // "no such file" points at the name, "wrong size" at the contents.
  if (Outcome openable = CheckOpenable(path); !openable.ok()) return openable;
  if (const uint64_t size = FileSize(path); !IsAcceptedSize(size)) return WrongSize(size);
  std::string contents;
  if (Outcome read = ReadWholeFile(path, contents); !read.ok()) return read;
  // The file may have changed since its size was taken; only a complete
  // file of an accepted size replaces anything.
  if (!IsAcceptedSize(contents.size())) return WrongSize(contents.size());

  const auto* bytes = reinterpret_cast<const uint8_t*>(contents.data());
  picture.ClearImage();
  for (int slot = 0; slot < kSlotCount; ++slot) palette[slot] = ColourFromByte(bytes[slot]);
  std::copy(bytes + kPaletteBytes, bytes + contents.size(), picture.StorageOrder().begin());
  return Outcome::Success();
}

Outcome SaveBorderFile(const std::string& path, const BorderImage& picture, const PaletteColours& palette) {
  std::array<uint8_t, kBorderFileSize> bytes{};
  for (int slot = 0; slot < kSlotCount; ++slot) bytes[slot] = ByteFromColour(palette[slot]);
  std::copy(picture.StorageOrder().begin(), picture.StorageOrder().end(), bytes.begin() + kPaletteBytes);
  return WriteFileAtomically(path, bytes);
}

}  // namespace qf

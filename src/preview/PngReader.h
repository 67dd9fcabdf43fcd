#pragma once
// Reads a PNG picture (any of the PNG colour types and depths) into 0xRRGGBB
// pixels, through libpng's simplified reading; a transparent pixel is taken
// as drawn on black. Text that is not a PNG, or a damaged one, is refused
// with what is wrong.

#include <cstdint>
#include <span>
#include <string>

#include "MarrowUtils.h"
#include "RgbPicture.h"

namespace qf::preview {

// Far larger than the TV Preview writes (8 times a frame of 384 x 288) and
// than any picture worth fitting to a border; larger ones are refused unread.
inline constexpr int kMaxPngSide = 8192;

// Reads PNG bytes; on a refusal `picture` is left as it was.
Outcome DecodePng(std::span<const uint8_t> bytes, RgbPicture& picture);

// Reads a PNG file; the refusal names the file.
Outcome ReadPng(const std::string& path, RgbPicture& picture);

}  // namespace qf::preview

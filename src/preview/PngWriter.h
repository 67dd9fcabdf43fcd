#pragma once
// A preview frame as a PNG file: 8-bit RGB, each frame pixel drawn as a
// scale x scale block so the picture stays sharp.

#include <cstdint>
#include <string>
#include <vector>

#include "MarrowUtils.h"
#include "Preview.h"

namespace qf::preview {

// The PNG bytes of the frame at an integer scale (1 or more); empty when
// libpng fails or the scale is below 1.
std::vector<uint8_t> EncodePng(const Frame& frame, int scale);

// Writes the PNG; the target is replaced only when every byte is written.
Outcome WritePng(const std::string& path, const Frame& frame, int scale);

}  // namespace qf::preview

#pragma once
// Pictures, border files and image readers for the export and command-line
// tests, with the shared file helpers brought into their namespace.

#include <cstdint>
#include <string>
#include <vector>

#include "support/TestFiles.h"

namespace qf::exporttest {

using testsupport::Bytes;
using testsupport::FileSizeLimit;
using testsupport::HaveProgram;
using testsupport::ReadBytes;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;

// Cells in storage order (column * 24 + row) for a busy picture: the colour
// changes from cell to cell, every palette slot is used and some rows hold
// spacers, so the routine needs many different row blocks.
inline std::vector<uint8_t> BusyCells(int seed) {
  std::vector<uint8_t> cells(48 * 24);
  for (int column = 0; column < 48; ++column) {
    for (int row = 0; row < 24; ++row) {
      const bool spacer = (row + seed) % 4 == 1 && (column + row) % 5 == 0;
      cells[column * 24 + row] = spacer ? uint8_t{254} : static_cast<uint8_t>((column * 7 + row * 3 + seed) % 6);
    }
  }
  return cells;
}

// A full-size border file: six palette bytes, then the cells.
inline std::vector<uint8_t> BorderFileBytes(const std::vector<uint8_t>& palette, const std::vector<uint8_t>& cells) {
  std::vector<uint8_t> file = palette;
  file.insert(file.end(), cells.begin(), cells.end());
  return file;
}

// Code bytes of a .tap image made by the exports: the CODE data block's contents.
inline std::vector<uint8_t> TapeCode(const std::vector<uint8_t>& image) {
  if (image.size() < 174) return {};
  return std::vector<uint8_t>(image.begin() + 173, image.end() - 1);
}

// Code bytes of a .dsk image: the file's data, gathered along the sector chain
// from track 4, sector 1, without the 9-byte header, cut to its recorded length.
inline std::vector<uint8_t> DiskCode(const std::vector<uint8_t>& image) {
  if (image.size() != 819200) return {};
  std::vector<uint8_t> data;
  int track = 4, sector = 1, visited = 0;
  while ((track != 0 || sector != 0) && visited++ < 10) {
    const size_t at = static_cast<size_t>(2 * track * 5120 + (sector - 1) * 512);
    data.insert(data.end(), image.begin() + at, image.begin() + at + 510);
    track = image[at + 510];
    sector = image[at + 511];
  }
  const size_t length = image[240] | (image[241] << 8);
  if (data.size() < 9 + length) return {};
  return std::vector<uint8_t>(data.begin() + 9, data.begin() + 9 + length);
}

}  // namespace qf::exporttest

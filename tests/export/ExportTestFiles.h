#pragma once
// Pictures, border files and image readers for the export and command-line
// tests, with the shared file helpers brought into their namespace.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <string>
#include <vector>

#include "BorderImage.h"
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

// A picture of cells in storage order, as BusyCells gives them.
inline BorderImage Picture(const std::vector<uint8_t>& cells) {
  BorderImage image;
  std::copy(cells.begin(), cells.end(), image.StorageOrder().begin());
  return image;
}

// A full-size border file: six palette bytes, then the cells.
inline std::vector<uint8_t> BorderFileBytes(const std::vector<uint8_t>& palette, const std::vector<uint8_t>& cells) {
  std::vector<uint8_t> file = palette;
  file.insert(file.end(), cells.begin(), cells.end());
  return file;
}

// A tape block as the Spectrum writes it: length (flag + data + checksum,
// little-endian), flag, data, and the XOR of flag and data.
inline std::vector<uint8_t> TapeBlock(uint8_t flag, const std::vector<uint8_t>& data) {
  const size_t length = data.size() + 2;
  std::vector<uint8_t> block = {static_cast<uint8_t>(length & 0xFF), static_cast<uint8_t>((length >> 8) & 0xFF), flag};
  block.insert(block.end(), data.begin(), data.end());
  uint8_t checksum = flag;
  for (uint8_t byte : data) checksum ^= byte;
  block.push_back(checksum);
  return block;
}

// A 17-byte tape header: type, the name "Quillframe", data length and two parameters.
inline std::vector<uint8_t> TapeHeader(uint8_t type, int dataLength, int parameter1, int parameter2) {
  std::vector<uint8_t> data = {type};
  for (char ch : std::string("Quillframe")) data.push_back(static_cast<uint8_t>(ch));
  for (int word : {dataLength, parameter1, parameter2}) {
    data.push_back(static_cast<uint8_t>(word & 0xFF));
    data.push_back(static_cast<uint8_t>((word >> 8) & 0xFF));
  }
  return TapeBlock(0x00, data);
}

// The remark of the loader's line 1 for version 1.6.0: 51 characters.
inline const std::string kTapeRemark = "Created with             Quillframe3000 v1.06.00   ";

// The whole image an export writes for `code` at `org`, laid out from the
// published block and BASIC formats: the self-starting loader (REM; CLEAR
// VAL "org-1": LOAD "" CODE; BORDER 0: PAPER 7: INK 0: CLS; RANDOMIZE USR
// VAL "org"), the CODE header and the CODE data. Numbers shorter than their
// five-character field are filled with blanks.
inline std::vector<uint8_t> ExpectedTapeImage(const std::vector<uint8_t>& code, int org) {
  auto field = [](int value) {
    std::string text = std::to_string(value);
    text.resize(5, ' ');
    return std::vector<uint8_t>(text.begin(), text.end());
  };
  auto append = [](std::vector<uint8_t>& to, const std::vector<uint8_t>& bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
  };
  std::vector<uint8_t> program = {0x00, 0x01, 0x35, 0x00, 0xEA};
  append(program, std::vector<uint8_t>(kTapeRemark.begin(), kTapeRemark.end()));
  append(program, {0x0D, 0x00, 0x0A, 0x0F, 0x00, 0xFD, 0xB0, 0x22});
  append(program, field(org - 1));
  append(program, {0x22, 0x3A, 0xEF, 0x22, 0x22, 0xAF, 0x0D});
  append(program, {0x00, 0x14, 0x1D, 0x00, 0xE7, 0x30, 0x0E, 0x00, 0x00, 0x00, 0x00, 0x00});
  append(program, {0x3A, 0xDA, 0x37, 0x0E, 0x00, 0x00, 0x07, 0x00, 0x00});
  append(program, {0x3A, 0xD9, 0x30, 0x0E, 0x00, 0x00, 0x00, 0x00, 0x00});
  append(program, {0x3A, 0xFB, 0x0D, 0x00, 0x3C, 0x0B, 0x00, 0xF9, 0xC0, 0xB0, 0x22});
  append(program, field(org));
  append(program, {0x22, 0x0D});

  std::vector<uint8_t> image = TapeHeader(0x00, 124, 10, 124);
  append(image, TapeBlock(0xFF, program));
  append(image, TapeHeader(0x03, static_cast<int>(code.size()), org, 32768));
  append(image, TapeBlock(0xFF, code));
  return image;
}

// Code bytes of a .tap image made by the exports: the CODE data block's contents.
inline std::vector<uint8_t> TapeCode(const std::vector<uint8_t>& image) {
  if (image.size() < 174) return {};
  return std::vector<uint8_t>(image.begin() + 173, image.end() - 1);
}

// Byte offset of a sector in a .dsk image, named as the SAM's disk system
// names it: tracks 0-79 on side 0, 128-207 on side 1, the sides interleaved.
inline size_t DiskSectorOffset(int trackByte, int sector) {
  return static_cast<size_t>((2 * (trackByte & 0x7F) + (trackByte >> 7)) * 5120 + (sector - 1) * 512);
}

// The first file's sectors as the disk system follows them from its directory
// entry: each sector's (track byte, sector) and its 510 data bytes.
struct DiskChain {
  std::vector<std::pair<int, int>> sectors;
  std::vector<uint8_t> data;
  bool broken = false;  // a link named no data sector, or the chain came back on itself
};

inline DiskChain FollowDiskChain(const std::vector<uint8_t>& image) {
  DiskChain chain;
  if (image.size() != 819200) {
    chain.broken = true;
    return chain;
  }
  int track = image[13], sector = image[14];
  while (track != 0 || sector != 0) {
    const bool dataSector = (track & 0x7F) < 80 && track >= 4 && sector >= 1 && sector <= 10;
    if (!dataSector || std::find(chain.sectors.begin(), chain.sectors.end(), std::pair(track, sector)) !=
                           chain.sectors.end()) {
      chain.broken = true;
      break;
    }
    chain.sectors.emplace_back(track, sector);
    const size_t at = DiskSectorOffset(track, sector);
    chain.data.insert(chain.data.end(), image.begin() + at, image.begin() + at + 510);
    track = image[at + 510];
    sector = image[at + 511];
  }
  return chain;
}

// Code bytes of a .dsk image: the file's data, gathered along the sector chain,
// without the 9-byte header, cut to its recorded length.
inline std::vector<uint8_t> DiskCode(const std::vector<uint8_t>& image) {
  const DiskChain chain = FollowDiskChain(image);
  if (chain.broken) return {};
  const size_t length = image[239] * size_t{16384} + (image[240] | (image[241] << 8));
  if (chain.data.size() < 9 + length) return {};
  return std::vector<uint8_t>(chain.data.begin() + 9, chain.data.begin() + 9 + static_cast<std::ptrdiff_t>(length));
}

}  // namespace qf::exporttest

#pragma once
// The SAM Coupé disk image: 819200 bytes in MGT format holding one CODE file,
// "AUTOQllFrm", that the SAM's disk system starts by itself.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "MarrowUtils.h"

namespace qf {

inline constexpr size_t kDiskImageSize = 819200;
inline constexpr size_t kSectorSize = 512;
inline constexpr size_t kSectorDataBytes = 510;
inline constexpr int kSectorsPerTrack = 10;
inline constexpr int kDiskTracks = 80;
inline constexpr int kDirectoryTracks = 4;  // tracks 0 to 3 of side 0
// Where the directory ends and the file's first sector (track 4, side 0, sector 1) begins.
inline constexpr size_t kDiskDataOffset = 40960;
inline constexpr size_t kDiskFileHeaderSize = 9;
// Every sector outside the directory: the 195 bytes of an entry's sector
// address map have one bit for each.
inline constexpr int kDiskFileSectors = (2 * kDiskTracks - kDirectoryTracks) * kSectorsPerTrack;  // 1560
// The file may fill the disk; the routine's memory rules allow far less.
inline constexpr size_t kMaxDiskCodeLength =
    static_cast<size_t>(kDiskFileSectors) * kSectorDataBytes - kDiskFileHeaderSize;  // 795591
inline constexpr const char* kDiskFileName = "AUTOQllFrm";

// Where the SAM's ROM loads a file: it pages RAM page `page` and the next
// into 32768-65535 and loads at `offset` there. At boot RAM page n sits at
// (n + 1) * 16384, so Org 40000 is page 1, offset 40000, and Org 24377 is
// page 0, offset 40761. Valid for the Orgs SamOrgReason accepts.
struct SamLoadAddress {
  uint8_t page;
  uint16_t offset;
};
SamLoadAddress SamLoadAddressFor(int32_t org);

// Sectors the file takes: 1 when n is at most 501, else 1 + ceil((n - 501) / 510).
int DiskSectorsFor(size_t codeLength);

// Where the file's sector number `index` (from 0) lies. The chain and the
// sector address map both run from track 4 of side 0 to track 79, then over
// side 1 from track 0 to 79, so bit `index` of the map marks this sector.
struct DiskSectorAddress {
  int track;   // 0 to 79
  int side;    // 0 or 1
  int sector;  // 1 to 10
  // How the disk system names the track: side 1's tracks are 128 to 207.
  uint8_t TrackByte() const { return static_cast<uint8_t>(track + 128 * side); }
};
DiskSectorAddress FileSectorAddress(int index);

// The first directory entry (256 bytes). Its sector count and sector address
// map record the sectors the chain really takes, so the disk system never
// hands the tail of this file to another one.
std::array<uint8_t, 256> BuildDiskDirectoryEntry(size_t codeLength, int32_t org);

// Writes the whole image through `file` in a few large pieces, the zero fill
// from one buffer of at most 64 KB. Code longer than kMaxDiskCodeLength is
// refused before anything is written, and so is an Org the SAM cannot run
// code at (SamOrgReason).
Outcome WriteDiskImage(AtomicFileWriter& file, std::span<const uint8_t> code, int32_t org);

// The whole image, replacing path only when every byte is written.
Outcome WriteDiskImageFile(const std::string& path, std::span<const uint8_t> code, int32_t org);

}  // namespace qf

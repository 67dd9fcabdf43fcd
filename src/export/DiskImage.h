#pragma once
// The SAM Coupé disk image: 819200 bytes in MGT format holding one CODE file,
// "AUTOQllFrm", that the SAM's disk system starts by itself.

#include <cstdint>
#include <span>
#include <string>

#include "MarrowUtils.h"

namespace qf {

inline constexpr size_t kDiskImageSize = 819200;
inline constexpr size_t kSectorSize = 512;
inline constexpr size_t kSectorDataBytes = 510;
inline constexpr int kSectorsPerTrack = 10;
// Track 4, side 0 holds the chain, so the code may take at most 10 sectors.
inline constexpr size_t kMaxDiskCodeLength = 5091;

// Sectors the file takes: 1 when n is at most 501, else 1 + ceil((n - 501) / 510).
int DiskSectorsFor(size_t codeLength);

// Writes the whole image through `file` in a few large pieces, the zero fill
// from one buffer of at most 64 KB. The code must not exceed kMaxDiskCodeLength.
void WriteDiskImage(AtomicFileWriter& file, std::span<const uint8_t> code, int32_t org);

// The whole image, replacing path only when every byte is written.
Outcome WriteDiskImageFile(const std::string& path, std::span<const uint8_t> code, int32_t org);

}  // namespace qf

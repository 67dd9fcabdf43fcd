#include "DiskImage.h"

#include "OrgRules.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "LittleEndian.h"

namespace qf {
namespace {

constexpr uint8_t kCodeFileType = 19;
// The execution address is page 2, offset Org for every Org: the ROM jumps
// to the offset in the memory map of the moment, where Org is Org (SimCoupe
// runs the code so from 24377 to 65023).
constexpr uint8_t kExecutePage = 2;
constexpr size_t kCodeInFirstSector = kSectorDataBytes - kDiskFileHeaderSize;  // 501
constexpr size_t kZeroPiece = 64 * 1024;

// One zeroed buffer serves every fill, so the image never needs 800 KB of memory.
constexpr std::array<uint8_t, kZeroPiece> kZeros{};

void WriteZeros(AtomicFileWriter& file, size_t count) {
  while (count > 0) {
    const size_t piece = std::min(count, kZeros.size());
    file.Write(kZeros.data(), piece);
    count -= piece;
  }
}

// The file's sectors in chain order: the 9-byte header and the code, 510
// data bytes and the two link bytes of the next sector per sector, 00 00
// ending the chain.
std::vector<uint8_t> BuildFileSectors(std::span<const uint8_t> code, int32_t org) {
  const int sectors = DiskSectorsFor(code.size());
  std::vector<uint8_t> bytes(static_cast<size_t>(sectors) * kSectorSize, 0);
  std::vector<uint8_t> data(kDiskFileHeaderSize, 0);
  data[0] = kCodeFileType;
  PutWord(&data[1], static_cast<uint32_t>(code.size() % 16384));
  const SamLoadAddress start = SamLoadAddressFor(org);
  PutWord(&data[3], start.offset);
  data[7] = static_cast<uint8_t>(code.size() / 16384);
  data[8] = start.page;
  data.insert(data.end(), code.begin(), code.end());
  for (int s = 0; s < sectors; ++s) {
    uint8_t* sector = &bytes[static_cast<size_t>(s) * kSectorSize];
    const size_t from = static_cast<size_t>(s) * kSectorDataBytes;
    const size_t count = std::min(kSectorDataBytes, data.size() - from);
    std::memcpy(sector, &data[from], count);
    if (s + 1 < sectors) {
      const DiskSectorAddress next = FileSectorAddress(s + 1);
      sector[kSectorDataBytes] = next.TrackByte();
      sector[kSectorDataBytes + 1] = static_cast<uint8_t>(next.sector);
    }
  }
  return bytes;
}

// The file's sectors on one track as the image stores them: the chain fills
// a track from sector 1, so they are its first sectors, or none.
struct TrackPart {
  size_t from = 0;   // offset into the file's sectors
  size_t bytes = 0;  // 0 when the file has no sector on this track
};

TrackPart FilePartOn(int track, int side, int fileSectors) {
  const int trackIndex = side * kDiskTracks + track - kDirectoryTracks;
  if (trackIndex < 0) return {};
  const int first = trackIndex * kSectorsPerTrack;
  const int count = std::clamp(fileSectors - first, 0, kSectorsPerTrack);
  return {static_cast<size_t>(first) * kSectorSize, static_cast<size_t>(count) * kSectorSize};
}

}  // namespace

SamLoadAddress SamLoadAddressFor(int32_t org) {
  return {static_cast<uint8_t>(org / 16384 - 1), static_cast<uint16_t>(32768 + org % 16384)};
}

DiskSectorAddress FileSectorAddress(int index) {
  const int trackIndex = index / kSectorsPerTrack + kDirectoryTracks;
  return {trackIndex % kDiskTracks, trackIndex / kDiskTracks, index % kSectorsPerTrack + 1};
}

int DiskSectorsFor(size_t codeLength) {
  if (codeLength <= kCodeInFirstSector) return 1;
  return 1 + static_cast<int>((codeLength - kCodeInFirstSector + kSectorDataBytes - 1) / kSectorDataBytes);
}

std::array<uint8_t, 256> BuildDiskDirectoryEntry(size_t codeLength, int32_t org) {
  std::array<uint8_t, 256> entry{};
  const int sectors = DiskSectorsFor(codeLength);
  entry[0] = kCodeFileType;
  CopyToBytes(kDiskFileName, &entry[1]);
  entry[11] = static_cast<uint8_t>(sectors >> 8);  // the sector count is stored high byte first
  entry[12] = static_cast<uint8_t>(sectors & 0xFF);
  const DiskSectorAddress first = FileSectorAddress(0);
  entry[13] = first.TrackByte();
  entry[14] = static_cast<uint8_t>(first.sector);
  // The map starts at track 4, sector 1 with bit 0 of offset 15 and follows the chain.
  for (int s = 0; s < sectors; ++s) entry[15 + s / 8] |= static_cast<uint8_t>(1u << (s % 8));
  const SamLoadAddress start = SamLoadAddressFor(org);
  entry[236] = start.page;
  PutWord(&entry[237], start.offset);
  entry[239] = static_cast<uint8_t>(codeLength / 16384);
  PutWord(&entry[240], static_cast<uint32_t>(codeLength % 16384));
  entry[242] = kExecutePage;
  PutWord(&entry[243], static_cast<uint32_t>(org));
  return entry;
}

Outcome WriteDiskImage(AtomicFileWriter& file, std::span<const uint8_t> code, int32_t org) {
  if (code.size() > kMaxDiskCodeLength) {
    return Outcome::Failure("The code is " + std::to_string(code.size()) +
                            " bytes long; the disk file holds at most " + std::to_string(kMaxDiskCodeLength) +
                            " bytes (every sector outside the directory).");
  }
  if (auto reason = SamOrgReason(org)) return Outcome::Failure(*reason);
  const auto entry = BuildDiskDirectoryEntry(code.size(), org);
  file.Write(entry.data(), entry.size());
  const std::vector<uint8_t> sectors = BuildFileSectors(code, org);
  const int fileSectors = DiskSectorsFor(code.size());
  // Track by track in the image's order, the zeros between the file's parts
  // gathered into as few writes as they allow.
  size_t zeros = kSectorSize * kSectorsPerTrack - entry.size();
  for (int track = 0; track < kDiskTracks; ++track) {
    for (int side = 0; side < 2; ++side) {
      if (track == 0 && side == 0) continue;  // the entry's track, counted above
      const TrackPart part = FilePartOn(track, side, fileSectors);
      if (part.bytes > 0) {
        WriteZeros(file, zeros);
        file.Write(&sectors[part.from], part.bytes);
        zeros = 0;
      }
      zeros += kSectorSize * kSectorsPerTrack - part.bytes;
    }
  }
  WriteZeros(file, zeros);
  return Outcome::Success();
}

Outcome WriteDiskImageFile(const std::string& path, std::span<const uint8_t> code, int32_t org) {
  AtomicFileWriter file;
  if (Outcome opened = file.Open(path); !opened.ok()) return opened;
  if (Outcome written = WriteDiskImage(file, code, org); !written.ok()) return written;
  return file.Commit();
}

}  // namespace qf

#pragma once
// TR-DOS disks, as the Beta 128 interface of the Pentagon reads them: the
// full 80-track double-sided image (.trd) and the archive that holds only
// the catalogue entries and the files' sectors (.scl). Both are built from
// the same list of files, laid one after another from logical track 1 in
// the order given.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

inline constexpr size_t kTrdosSectorSize = 256;
inline constexpr size_t kTrdosSectorsPerTrack = 16;
inline constexpr size_t kTrdosLogicalTracks = 160;  // 80 tracks on each of two sides
inline constexpr size_t kTrdImageSize = kTrdosLogicalTracks * kTrdosSectorsPerTrack * kTrdosSectorSize;  // 655360
// Logical track 0 holds the catalogue (sectors 1-8) and the disk info (sector 9).
inline constexpr size_t kTrdosDataSectors = (kTrdosLogicalTracks - 1) * kTrdosSectorsPerTrack;  // 2544
inline constexpr size_t kTrdosNameLength = 8;
inline constexpr size_t kTrdosMaxFiles = 128;       // 8 catalogue sectors of 16-byte entries
inline constexpr size_t kTrdosMaxFileSectors = 255;  // the entry's one-byte sector count

// One file as its catalogue entry describes it. `data` is every byte the
// file's sectors hold, the last sector padded with zeros.
struct TrdosFile {
  std::string name;          // blank-filled or cut to 8 characters
  char type = 'C';           // 'B' a BASIC program, 'C' code
  uint16_t firstWord = 0;    // code: its start address; BASIC: the program's length with its variables
  uint16_t secondWord = 0;   // code: its length; BASIC: the offset of its variables
  std::vector<uint8_t> data;

  size_t Sectors() const { return (data.size() + kTrdosSectorSize - 1) / kTrdosSectorSize; }
};

// The 16-byte catalogue entry of a file starting at `sector` of logical `track`.
std::array<uint8_t, 16> TrdosCatalogueEntry(const TrdosFile& file, size_t track, size_t sector);

// The whole disk, kTrdImageSize bytes, named `label` (blank-filled or cut
// to 8 characters). The files must fit the catalogue and the disk: at most
// kTrdosMaxFiles, each of at most kTrdosMaxFileSectors sectors, kTrdosDataSectors in all.
std::vector<uint8_t> TrdImage(std::span<const TrdosFile> files, std::string_view label);

// "SINCLAIR", the file count, the first 14 bytes of each catalogue entry,
// the files' sectors in order, then the 32-bit little-endian sum of every byte before it.
std::vector<uint8_t> SclImage(std::span<const TrdosFile> files);

}  // namespace qf

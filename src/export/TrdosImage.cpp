/*
 * Builds a whole disk image and a compact archive from the same list of files. Both take their
 * 16-byte entries from TrdosCatalogueEntry: TrdImage writes entries and data at computed offsets
 * in a zeroed buffer, while SclImage appends them in sequence and closes with a checksum. The
 * caller must keep the list within the header's limits, because counts are narrowed to bytes and
 * offsets are used as they come.
 */
#include "TrdosImage.h"

#include <algorithm>

#include "LittleEndian.h"

namespace qf {
namespace {

// The disk info sector (logical track 0, sector 9) and its fields.
constexpr size_t kDiskInfoOffset = 8 * kTrdosSectorSize;
constexpr size_t kFirstFreeSector = 0xE1;
constexpr size_t kFirstFreeTrack = 0xE2;
constexpr size_t kDiskType = 0xE3;
constexpr size_t kFileCount = 0xE4;
// Takes two bytes, so the next field starts at 0xE7.
constexpr size_t kFreeSectors = 0xE5;
constexpr size_t kTrdosId = 0xE7;
constexpr size_t kPassword = 0xEA;  // nine blanks, as TR-DOS formats a disk
constexpr size_t kPasswordLength = 9;
constexpr size_t kLabel = 0xF5;

constexpr uint8_t kEightyTracksTwoSides = 0x16;
constexpr uint8_t kTrdosIdByte = 0x10;
constexpr size_t kSclEntryLength = 14;  // the catalogue entry without its first sector and track
constexpr char kSclSignature[] = "SINCLAIR";

// Blank-filled to `width` characters and cut to it.
void PutText(uint8_t* at, std::string_view text, size_t width) {
  for (size_t i = 0; i < width; ++i) at[i] = i < text.size() ? static_cast<uint8_t>(text[i]) : ' ';
}

void AppendBytes(std::vector<uint8_t>& out, std::span<const uint8_t> bytes) {
  out.insert(out.end(), bytes.begin(), bytes.end());
}

// A file's sectors: its bytes, the last sector padded with zeros.
void AppendSectors(std::vector<uint8_t>& out, const TrdosFile& file) {
  AppendBytes(out, file.data);
  // The size here already includes the data. 300 bytes need 2 sectors, so 512 - 300 = 212 zeros
  // follow; an empty file adds nothing.
  out.resize(out.size() + file.Sectors() * kTrdosSectorSize - file.data.size(), 0);
}

}  // namespace

std::array<uint8_t, 16> TrdosCatalogueEntry(const TrdosFile& file, size_t track, size_t sector) {
  std::array<uint8_t, 16> entry{};
  PutText(&entry[0], file.name, kTrdosNameLength);
  entry[8] = static_cast<uint8_t>(file.type);
  PutWord(&entry[9], file.firstWord);
  PutWord(&entry[11], file.secondWord);
  entry[13] = static_cast<uint8_t>(file.Sectors());
  // Sector and track come last, so that SclImage can drop them by keeping the first 14 bytes.
  entry[14] = static_cast<uint8_t>(sector);
  entry[15] = static_cast<uint8_t>(track);
  return entry;
}

std::vector<uint8_t> TrdImage(std::span<const TrdosFile> files, std::string_view label) {
  // The zero fill also serves as the padding of each file's last sector and as the unused
  // catalogue entries.
  std::vector<uint8_t> disk(kTrdImageSize, 0);
  // Files follow one another sector by sector from logical track 1.
  size_t next = kTrdosSectorsPerTrack;
  for (size_t index = 0; index < files.size(); ++index) {
    const TrdosFile& file = files[index];
    // `next` counts sectors from the start of the disk: 36 means logical track 2, sector 4, both
    // counted from 0.
    const auto entry = TrdosCatalogueEntry(file, next / kTrdosSectorsPerTrack, next % kTrdosSectorsPerTrack);
    // Entry 127 ends at byte 2048, exactly where the disk info sector begins; a 129th would
    // overwrite it.
    std::copy(entry.begin(), entry.end(), disk.begin() + static_cast<std::ptrdiff_t>(index * entry.size()));
    std::copy(file.data.begin(), file.data.end(), disk.begin() + static_cast<std::ptrdiff_t>(next * kTrdosSectorSize));
    next += file.Sectors();
  }
  uint8_t* info = &disk[kDiskInfoOffset];
  info[kFirstFreeSector] = static_cast<uint8_t>(next % kTrdosSectorsPerTrack);
  info[kFirstFreeTrack] = static_cast<uint8_t>(next / kTrdosSectorsPerTrack);
  info[kDiskType] = kEightyTracksTwoSides;
  info[kFileCount] = static_cast<uint8_t>(files.size());
  // `next` includes the 16 sectors of track 0, so it is taken from all 2560: an empty disk has
  // 2544 free.
  PutWord(&info[kFreeSectors], static_cast<uint32_t>(kTrdosLogicalTracks * kTrdosSectorsPerTrack - next));
  info[kTrdosId] = kTrdosIdByte;
  PutText(&info[kPassword], "", kPasswordLength);
  PutText(&info[kLabel], label, kTrdosNameLength);
  return disk;
}

std::vector<uint8_t> SclImage(std::span<const TrdosFile> files) {
  // Eight characters only, which leaves out the literal's terminating zero.
  std::vector<uint8_t> archive(kSclSignature, kSclSignature + 8);
  archive.push_back(static_cast<uint8_t>(files.size()));
  for (const TrdosFile& file : files) {
    const auto entry = TrdosCatalogueEntry(file, 0, 0);
    AppendBytes(archive, std::span(entry).first(kSclEntryLength));
  }
  // A second pass, because all the entries must stand before the first file's data.
  for (const TrdosFile& file : files) AppendSectors(archive, file);
  // Summed before the four checksum bytes are appended, so it covers the signature, count, entries
  // and data.
  uint32_t sum = 0;
  for (uint8_t byte : archive) sum += byte;
  const size_t at = archive.size();
  archive.resize(at + 4);
  PutWord(&archive[at], sum & 0xFFFF);
  PutWord(&archive[at + 2], sum >> 16);
  return archive;
}

}  // namespace qf

/*
 * Decodes an exported tape or disk, or has libspectrum decode a snapshot, and holds the result
 * against the routine assembled in memory; the first mismatch aborts through FUZZ_CHECK.
 * CheckImageExport compares the two outcomes, then reads the written image and hands it to
 * CheckTape or CheckDisk by the machine's image kind. CheckSnapshot is a separate step that takes
 * for granted a routine which already made a tape. Leftover files are found by listing the whole
 * scratch folder, so a caller has to empty it between one export and the next.
 */
#include "ExportChecks.h"

#include <algorithm>
#include <cstring>
#include <span>

#include <libspectrum.h>

#include "DiskImage.h"
#include "FuzzCheck.h"
#include "FuzzScratch.h"
#include "Machines.h"
#include "OrgRules.h"
#include "TapeImage.h"

namespace qf::fuzz {

TimingModel ModelFromOptions(uint8_t options) {
  const std::span<const MachineDescription> machines = Machines();
  // The top bit moves down to become bit 2 of the index: options 0x82 gives 2 | 4 = 6. The
  // remainder then folds the eight possible picks onto the table, so with more than eight machines
  // some would never be picked.
  const size_t pick = static_cast<size_t>((options & 3) | ((options >> 5) & 4));
  return machines[pick % machines.size()].model;
}
namespace {

// Code may end at this address but not pass it: an Org of 65000 leaves room for 24 bytes, since
// 65000 + 24 = 0xFE00.
constexpr int64_t kInterruptArea = 0xFE00;

// Low byte first, so bytes 34 12 read as 0x1234. Each char goes through uint8_t because a negative
// char would spread its sign over the other byte. The caller makes sure that at + 1 lies inside
// the image.
uint16_t Word(const std::string& image, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(image[at]) | static_cast<uint8_t>(image[at + 1]) << 8);
}

// The BASIC loader's number under VAL "...": digits, then blanks.
std::string NumberField(const std::string& image, size_t at) {
  // Five characters hold any 16-bit address. Only blanks behind the digits are dropped, so a
  // number padded in front would fail the caller's comparison.
  std::string text = image.substr(at, 5);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// One block: its length word, then flag, contents and checksum; returns the contents with the flag.
std::string TakeBlock(const std::string& image, size_t& at) {
  FUZZ_CHECK(at + 2 <= image.size(), "a tape block starts inside the image");
  const size_t length = Word(image, at);
  // The smallest block is a flag and a checksum, so the returned string has at least its flag and
  // callers may read index 0.
  FUZZ_CHECK(length >= 2 && at + 2 + length <= image.size(), "a tape block ends inside the image");
  uint8_t check = 0;
  // The stored checksum is the XOR of the bytes before it, so including it brings the total to
  // zero.
  for (size_t i = 0; i < length; ++i) check ^= static_cast<uint8_t>(image[at + 2 + i]);
  FUZZ_CHECK(check == 0, "every tape block's XOR checksum is valid");
  // Drops the checksum: a header block of 19 bytes comes back as 18, with the flag at index 0 and
  // the header's own fields from index 1.
  std::string block = image.substr(at + 2, length - 1);
  at += 2 + length;
  return block;
}

// Looks at [from, to), so an empty range counts as zero; both ends must lie within the image.
bool AllZero(const std::string& image, size_t from, size_t to) {
  return std::all_of(image.begin() + static_cast<std::ptrdiff_t>(from),
                     image.begin() + static_cast<std::ptrdiff_t>(to), [](char c) { return c == 0; });
}

// Image offset of a sector: tracks 0-79 on side 0, 128-207 on side 1, sides interleaved.
size_t SectorOffset(uint8_t track, uint8_t sector) {
  const size_t cylinder = track & 0x7F;
  const size_t side = track >> 7;
  // With ten 512-byte sectors to a track, track 4 sector 1 is at 8 * 10 * 512 = 40960, and track
  // 128 sector 1 at 5120, right behind track 0. Sectors count from 1, so sector 0 must be ruled
  // out before the call.
  return ((cylinder * 2 + side) * kSectorsPerTrack + (sector - 1)) * kSectorSize;
}

// The directory's sector map numbers the sectors from track 4, side 0, sector 1.
size_t MapBit(uint8_t track, uint8_t sector) {
  const size_t index = (track & 0x7F) + (track >> 7) * 80;
  // Side 1 follows all 80 tracks of side 0 here, unlike in the image. Track 5 sector 1 is bit 10,
  // track 128 sector 1 is bit 760, and the last sector of track 207 is bit 1559.
  return (index - 4) * kSectorsPerTrack + (sector - 1);
}

// The ROM pages RAM page `page` in at 32768 and loads at `offset` there; at
// boot RAM page n sits at (n + 1) * 16384. -1 for an offset outside the page.
int64_t LoadAddress(uint8_t page, int offset) {
  if (offset < 32768 || offset >= 49152) return -1;
  // Page 2 with offset 43616 gives 3 * 16384 + 10848 = 60000.
  return (page + 1) * int64_t{16384} + offset - 32768;
}

libspectrum_machine MachineOf(TimingModel model) {
  if (model == TimingModel::Spectrum128K) return LIBSPECTRUM_MACHINE_128;
  if (model == TimingModel::Spectrum2A) return LIBSPECTRUM_MACHINE_PLUS2A;
  // Every model not named above is expected to read back as a 48K, so a new model with another
  // libspectrum machine needs its own case.
  return model == TimingModel::Pentagon ? LIBSPECTRUM_MACHINE_PENT : LIBSPECTRUM_MACHINE_48;
}

// A .sna has no signature: read by content alone libspectrum may take it for
// a .z80, so each file is read as the format an emulator would take from
// its name.
libspectrum_id_t IdOf(SnapshotFormat format) {
  if (format == SnapshotFormat::Sna) return LIBSPECTRUM_ID_SNAPSHOT_SNA;
  return format == SnapshotFormat::Szx ? LIBSPECTRUM_ID_SNAPSHOT_SZX : LIBSPECTRUM_ID_SNAPSHOT_Z80;
}

}  // namespace

std::set<std::string> ScratchEntries() { return FolderEntries(ScratchDir()); }

void CheckTape(const std::string& image, const AssembledRoutine& routine, TimingModel model) {
  const size_t n = routine.code.size();
  const int32_t org = routine.org;
  FUZZ_CHECK(image.size() == kTapeOverhead + n, "a tape image is 174 + n bytes");
  FUZZ_CHECK(org >= kLowestTapeOrg && org + static_cast<int64_t>(n) <= kInterruptArea,
             "tape code lies between the loader's CLEAR limit and the interrupt table");
  if (HasContendedMemory(model)) FUZZ_CHECK(org >= kLowestUncontendedOrg, "tape code avoids contended memory");
  // TakeBlock moves `at` past each block, so the four calls must stay in tape order.
  size_t at = 0;
  const std::string programHeader = TakeBlock(image, at);
  const std::string program = TakeBlock(image, at);
  const std::string codeHeader = TakeBlock(image, at);
  const std::string codeData = TakeBlock(image, at);
  FUZZ_CHECK(at == image.size(), "the image holds exactly four blocks");
  FUZZ_CHECK(programHeader.size() == 18 && programHeader[0] == 0 && programHeader[1] == 0,
             "the first block is a program header");
  FUZZ_CHECK(Word(programHeader, 12) == program.size() - 1, "the program header gives the program's length");
  FUZZ_CHECK(static_cast<uint8_t>(program[0]) == 0xFF, "the program travels in a data block");
  // The 1 skips the flag byte that TakeBlock leaves in front; 64 and 117 count from the start of
  // the BASIC program itself.
  FUZZ_CHECK(NumberField(program, 1 + 64) == std::to_string(org - 1), "the loader clears to Org - 1");
  FUZZ_CHECK(NumberField(program, 1 + 117) == std::to_string(org), "the loader starts the code at Org");
  FUZZ_CHECK(codeHeader.size() == 18 && codeHeader[0] == 0 && codeHeader[1] == 3,
             "the third block is a CODE header");
  FUZZ_CHECK(codeHeader.substr(2, 10) == "Quillframe", "the CODE file is named");
  FUZZ_CHECK(Word(codeHeader, 12) == n, "the CODE header's length is the code's");
  FUZZ_CHECK(Word(codeHeader, 14) == org, "the CODE header's address is the Org");
  FUZZ_CHECK(static_cast<uint8_t>(codeData[0]) == 0xFF && codeData.size() == n + 1, "the code has its data block");
  // The size compared just before keeps this from reading past the block.
  FUZZ_CHECK(std::memcmp(codeData.data() + 1, routine.code.data(), n) == 0, "the data block holds the code");
}

void CheckDisk(const std::string& image, const AssembledRoutine& routine) {
  const size_t n = routine.code.size();
  const int32_t org = routine.org;
  FUZZ_CHECK(image.size() == kDiskImageSize, "a disk image is 819200 bytes");
  FUZZ_CHECK(n <= kMaxDiskCodeLength && org + static_cast<int64_t>(n) <= kInterruptArea,
             "disk code fits the disk and ends below the interrupt table");
  FUZZ_CHECK(org >= kLowestSamOrg, "disk code stays above the SAM's ROM and system area");
  // The directory entry opens the image, so an index into `entry` and one into `image` name the
  // same byte. The size check above puts all the fixed offsets in range.
  const auto* entry = reinterpret_cast<const uint8_t*>(image.data());
  FUZZ_CHECK(entry[0] == 19 && image.substr(1, 10) == kDiskFileName, "the first entry is the CODE file");
  // This count is stored high byte first, unlike the fields read with Word: bytes 1 and 4 mean 260
  // sectors.
  const int sectors = entry[11] << 8 | entry[12];
  FUZZ_CHECK(sectors == DiskSectorsFor(n), "the entry counts the sectors the code needs");
  FUZZ_CHECK(AllZero(image, 256, kDiskDataOffset), "the rest of the directory is empty");

  // Follow the chain from the entry's first sector; it must end within the disk.
  std::set<size_t> chained;
  std::string data;
  uint8_t track = entry[13];
  uint8_t sector = entry[14];
  std::set<size_t> used;
  // A link of track 0, sector 0 ends the chain.
  while (track != 0 || sector != 0) {
    // Tracks 0-3 hold the directory, and the mask turns away 80-127 and 208-255. It has to come
    // before SectorOffset, whose result is then used to read the image unchecked.
    FUZZ_CHECK(track >= 4 && (track & 0x7F) < 80 && sector >= 1 && sector <= kSectorsPerTrack,
               "every link names a data sector");
    const size_t offset = SectorOffset(track, sector);
    // Without this a chain that loops would be followed for ever. The offsets also serve at the
    // end to blank the chain's sectors.
    FUZZ_CHECK(used.insert(offset).second, "the chain never comes back to a sector: it ends");
    chained.insert(MapBit(track, sector));
    data.append(image, offset, kSectorDataBytes);
    // The two bytes behind a sector's data are the link to the next one: track, then sector.
    track = static_cast<uint8_t>(image[offset + kSectorDataBytes]);
    sector = static_cast<uint8_t>(image[offset + kSectorDataBytes + 1]);
  }
  FUZZ_CHECK(static_cast<int>(chained.size()) == sectors, "the chain is as long as the entry's sector count");
  std::set<size_t> mapped;
  // 195 bytes give 1560 bits, one for each of the 156 data tracks' ten sectors. The lowest bit
  // comes first: bit 10, track 5 sector 1, is value 4 in entry[16].
  for (size_t bit = 0; bit < 195 * 8; ++bit) {
    if (entry[15 + bit / 8] & (1u << (bit % 8))) mapped.insert(bit);
  }
  FUZZ_CHECK(mapped == chained, "the entry's sector map is the chain's sectors");

  FUZZ_CHECK(data.size() >= kDiskFileHeaderSize + n, "the chain holds the file header and the code");
  const auto* header = reinterpret_cast<const uint8_t*>(data.data());
  // The length is split into whole 16K pages and a remainder: 40000 bytes are 2 pages and 7232.
  FUZZ_CHECK(header[0] == 19 && Word(data, 1) == n % 16384 && header[7] == n / 16384,
             "the file header gives the code's type and length");
  FUZZ_CHECK(LoadAddress(header[8], Word(data, 3)) == org, "the file header loads the code at Org");
  FUZZ_CHECK(std::memcmp(header + kDiskFileHeaderSize, routine.code.data(), n) == 0, "the chain holds the code");
  FUZZ_CHECK(AllZero(data, kDiskFileHeaderSize + n, data.size()), "the last sector is zero after the code");
  // The entry repeats the page, offset and split length of the file header, but at 243 holds the
  // start as a plain address.
  FUZZ_CHECK(LoadAddress(entry[236], Word(image, 237)) == org && entry[239] == n / 16384 &&
                 Word(image, 240) == n % 16384 && Word(image, 243) == org,
             "the entry's load and start addresses and length match the code");
  // Blanks the entry and the chain's sectors in a copy; a byte still set afterwards belongs to
  // nothing on the disk.
  std::string rest = image;
  rest.replace(0, 256, 256, '\0');
  for (const size_t offset : used) rest.replace(offset, kSectorSize, kSectorSize, '\0');
  FUZZ_CHECK(AllZero(rest, 0, rest.size()), "nothing but the entry and the chain lies on the disk");
}

void CheckSnapshot(const ExportResult& exported, const std::string& path, TimingModel model,
                   SnapshotFormat format, const AssembledRoutine& routine) {
  const bool pagedAsA128K = model == TimingModel::Spectrum128K || model == TimingModel::Spectrum2A;
  if (pagedAsA128K && format == SnapshotFormat::Sna) {
    const std::string& error = exported.outcome.error;
    // The closing sentence is 20 characters long, and the strict comparison demands a reason in
    // front of it.
    FUZZ_CHECK(error.size() > 20 && error.substr(error.size() - 20) == "No file was written.",
               "a 128K or +2A .sna is refused, telling that no file was written");
    FUZZ_CHECK(ScratchEntries().empty(), "a refused snapshot leaves no file behind");
    return;
  }
  FUZZ_CHECK(exported.outcome.ok(), "a routine that makes a tape makes a snapshot");
  std::string image;
  FUZZ_CHECK(ReadScratchFile(path, image), "the written snapshot reads back");
  libspectrum_snap* snap = libspectrum_snap_alloc();
  FUZZ_CHECK(libspectrum_snap_read(snap, reinterpret_cast<const libspectrum_byte*>(image.data()), image.size(),
                                   IdOf(format), nullptr) == LIBSPECTRUM_ERROR_NONE,
             "libspectrum reads the snapshot");
  FUZZ_CHECK(libspectrum_snap_machine(snap) == MachineOf(model), "the snapshot names the model");
  FUZZ_CHECK(libspectrum_snap_pc(snap) == routine.org, "the snapshot starts at Org");
  // Allows the stack pointer to sit one to eight bytes below the code: for Org 32768, from 32760
  // to 32767.
  FUZZ_CHECK(libspectrum_snap_sp(snap) < routine.org && libspectrum_snap_sp(snap) >= routine.org - 8,
             "the stack lies just below Org");
  // RAM bank seen in each 16K quarter of the address space, -1 standing for the ROM. Address
  // 0x8005 is quarter 2, so bank 2 at offset 5. CheckTape's upper limit on the code keeps the
  // quarter at 3 or less.
  static constexpr int kBankAt[4] = {-1, 5, 2, 0};
  for (size_t i = 0; i < routine.code.size(); ++i) {
    const size_t address = static_cast<size_t>(routine.org) + i;
    const libspectrum_byte* page = libspectrum_snap_pages(snap, kBankAt[address >> 14]);
    FUZZ_CHECK(page != nullptr && page[address & 0x3FFF] == routine.code[i], "the snapshot holds the code at Org");
  }
  // Only a passing run gets here; a failed check aborts, so it needs no cleanup.
  libspectrum_snap_free(snap);
}

// The in-memory flow writes no file and so does not say so; the export
// gives the same reason and tells that no file was written.
std::string AsTheExportSaysIt(const std::string& inMemory) {
  // "Assembly failed. X" becomes "Assembly failed; no file was written. X", the detail kept behind
  // the changed opening; any other reason gets the sentence at its end.
  const std::string failed = "Assembly failed.";
  if (inMemory.rfind(failed, 0) == 0) return "Assembly failed; no file was written." + inMemory.substr(failed.size());
  return inMemory + " No file was written.";
}

bool CheckImageExport(const AssembledRoutine& routine, const ExportResult& exported, const std::string& path,
                      int32_t org, TimingModel model) {
  // Agreement comes first, so below this line the routine's outcome stands for both.
  FUZZ_CHECK(exported.outcome.ok() == routine.outcome.ok(), "the export and the in-memory assembly refuse alike");
  if (!routine.outcome.ok()) {
    FUZZ_CHECK(exported.outcome.error == AsTheExportSaysIt(routine.outcome.error),
               "the export gives the in-memory reason, telling that no file was written");
    FUZZ_CHECK(ScratchEntries().empty(), "a refused export leaves no file behind");
    return false;
  }
  // Comparing the whole set also catches a temporary file left beside the image.
  FUZZ_CHECK(ScratchEntries() == std::set<std::string>{"image"}, "an export leaves its image and nothing else");
  FUZZ_CHECK(exported.codeLength == static_cast<int32_t>(routine.code.size()), "the export reports the code's length");
  FUZZ_CHECK(!exported.assemblerMessages.empty() &&
                 exported.assemblerMessages.back().rfind("Assembly complete - ", 0) == 0,
             "a written image comes from a complete assembly");
  // `org` is the address the design asked for, so this ties the routine's own address, which the
  // image checks rely on, back to the design.
  FUZZ_CHECK(routine.org == org, "the image's address is the Org's value");
  std::string image;
  FUZZ_CHECK(ReadScratchFile(path, image), "the written image reads back");
  if (MachineFor(model).image == ImageKind::Tape) {
    CheckTape(image, routine, model);
  } else {
    CheckDisk(image, routine);
  }
  return true;
}

}  // namespace qf::fuzz

/*
 * Exports a design as a .trd and a .scl into the scratch folder and compares the files byte by
 * byte with the assembled routine. CheckTrdosDisks first decides whether a disk may be written at
 * all, then either confirms a clean refusal or reads both files back. CheckTrd tests the disk
 * image against the routine, and CheckScl then tests the archive against that image, so the image
 * has to be checked first. Both exports and the emptiness test share the scratch folder, which is
 * emptied before the exports.
 */
#include "TrdosFuzzChecks.h"

#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "DesignExports.h"
#include "FuzzCheck.h"
#include "FuzzScratch.h"
#include "Machines.h"
#include "TrdosDisk.h"

namespace qf::fuzz {
namespace {

constexpr size_t kSector = 256;
constexpr size_t kInfo = 8 * kSector;

// True when the listing holds nothing besides "." and "..", which a directory lists for itself.
bool ScratchIsEmpty() {
  DIR* listing = opendir(ScratchDir().c_str());
  FUZZ_CHECK(listing != nullptr, "cannot list the scratch folder");
  bool empty = true;
  while (dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") empty = false;
  }
  closedir(listing);
  return empty;
}

// Reads two bytes, low byte first, so 0x00 0x80 gives 0x8000. The uint8_t casts keep bytes from
// 0x80 up from sign-extending where char is signed. The caller must make sure that at + 1 lies
// inside the string.
size_t Word(const std::string& bytes, size_t at) {
  return static_cast<uint8_t>(bytes[at]) | static_cast<size_t>(static_cast<uint8_t>(bytes[at + 1])) << 8;
}

size_t Byte(const std::string& bytes, size_t at) { return static_cast<uint8_t>(bytes[at]); }

// Rounds up to whole sectors: 0 bytes take 0, 256 take 1 and 257 take 2.
size_t SectorsOf(size_t length) { return (length + kSector - 1) / kSector; }

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The .trd: the boot program from track 1, the code after it, the catalogue
// and disk info that say so, and zeros everywhere else.
void CheckTrd(const std::string& disk, const AssembledRoutine& routine) {
  const size_t n = routine.code.size();
  const int32_t org = routine.org;
  FUZZ_CHECK(disk.size() == kTrdImageSize, "a .trd is 655360 bytes");
  // The sum is taken in 64 bits, so a large Org cannot overflow it. The code may end right at
  // 0xFE00, as the end is exclusive.
  FUZZ_CHECK(org >= kLowestTrdosOrg && org + static_cast<int64_t>(n) <= 0xFE00,
             "the disk's code lies between the boot program's CLEAR limit and the interrupt table");
  const std::string boot = disk.substr(0, 16);
  const size_t program = Word(boot, 9);
  FUZZ_CHECK(boot.substr(0, 9) == "boot    B" && Word(boot, 11) == program, "the first file is the BASIC boot");
  // Four bytes follow the program and count towards its sectors but not towards its catalogue
  // length: a program of 254 bytes needs 258, so two sectors.
  const size_t bootSectors = SectorsOf(program + 4);
  FUZZ_CHECK(Byte(boot, 13) == bootSectors && Byte(boot, 14) == 0 && Byte(boot, 15) == 1,
             "the boot program starts the files at logical track 1 and counts its sectors");
  const std::string bootData = disk.substr(16 * kSector, program + 4);
  FUZZ_CHECK(bootData.substr(program) == std::string("\x80\xAA\x0A\x00", 4), "the boot program autostarts at line 10");
  // The address stands as quoted decimal text, "32767" for Org 32768. Matching both quotes keeps a
  // longer number from passing.
  FUZZ_CHECK(bootData.find("\xFD\xB0\"" + std::to_string(org - 1) + "\"\r") != std::string::npos,
             "the boot program clears to Org - 1");
  FUZZ_CHECK(EndsWith(bootData.substr(0, program), "\xF9\xC0\xB0\"" + std::to_string(org) + "\"\r"),
             "the boot program ends by calling Org");

  const std::string code = disk.substr(16, 16);
  // Logical sectors count from the start of the image, 16 to a track, so the boot program begins
  // at sector 16. If it takes 1 sector, the code starts at 17, which the entry gives as sector 1
  // of track 1.
  const size_t first = 16 + bootSectors;
  FUZZ_CHECK(code.substr(0, 9) == std::string(kTrdosCodeName) + "C" && Word(code, 9) == static_cast<size_t>(org) &&
                 Word(code, 11) == n && Byte(code, 13) == SectorsOf(n),
             "the second file is the code, at Org, of its length and sectors");
  FUZZ_CHECK(Byte(code, 14) == first % 16 && Byte(code, 15) == first / 16, "the code follows the boot program");
  FUZZ_CHECK(std::memcmp(disk.data() + first * kSector, routine.code.data(), n) == 0, "the code's sectors hold it");

  // With the code at sector 17 and 300 bytes long, the first free sector is 19: sector 3 of track
  // 1, leaving 2560 - 19 = 2541 free.
  const size_t free = first + SectorsOf(n);
  const std::string info = disk.substr(kInfo + 0xE1, 7);
  FUZZ_CHECK(Byte(info, 0) == free % 16 && Byte(info, 1) == free / 16 && Byte(info, 2) == 0x16 &&
                 Byte(info, 3) == 2 && Word(info, 4) == 2560 - free && Byte(info, 6) == 0x10,
             "the disk info gives the first free sector, the disk type, two files, the free sectors, TR-DOS's id");
  // Blanks every accounted area in a copy, so that any byte left non-zero is a stray. The two
  // files are blanked by exact length, not by whole sectors, so the padding after each one must be
  // zero too.
  std::string rest = disk;
  std::fill(rest.begin(), rest.begin() + 32, '\0');
  std::fill(rest.begin() + kInfo, rest.begin() + kInfo + kSector, '\0');
  std::fill(rest.begin() + 16 * kSector, rest.begin() + static_cast<std::ptrdiff_t>(16 * kSector + program + 4), '\0');
  std::fill(rest.begin() + static_cast<std::ptrdiff_t>(first * kSector),
            rest.begin() + static_cast<std::ptrdiff_t>(first * kSector + n), '\0');
  FUZZ_CHECK(std::all_of(rest.begin(), rest.end(), [](char c) { return c == 0; }),
             "nothing but the two entries, the disk info and the two files lies on the disk");
}

// The .scl: the .trd's two entries without their places, their sectors in turn, and the sum.
void CheckScl(const std::string& archive, const std::string& disk) {
  // Byte 13 of each catalogue entry is its sector count. With 1 and 2 sectors the archive takes 9
  // + 28 + 768 + 4 = 809 bytes.
  const size_t sectors = Byte(disk, 13) + Byte(disk, 16 + 13);
  FUZZ_CHECK(archive.size() == 9 + 2 * 14 + sectors * kSector + 4, "the .scl holds two entries and their sectors");
  FUZZ_CHECK(archive.substr(0, 9) == std::string("SINCLAIR\x02", 9), "the .scl names itself and counts two files");
  FUZZ_CHECK(archive.substr(9, 14) == disk.substr(0, 14) && archive.substr(23, 14) == disk.substr(16, 14),
             "the .scl's entries are the catalogue's without their places");
  // One comparison covers both files because the code follows the boot program on the disk without
  // a gap.
  FUZZ_CHECK(archive.substr(37, sectors * kSector) == disk.substr(16 * kSector, sectors * kSector),
             "the .scl's sectors are the disk's files in order");
  uint32_t sum = 0;
  // Written as i + 4 < size because size - 4 would wrap around for an archive shorter than four
  // bytes. The last four bytes hold the sum itself, low word first.
  for (size_t i = 0; i + 4 < archive.size(); ++i) sum += static_cast<uint8_t>(archive[i]);
  FUZZ_CHECK(Word(archive, archive.size() - 4) == (sum & 0xFFFF) && Word(archive, archive.size() - 2) == sum >> 16,
             "the .scl ends with the sum of every byte before it");
}

}  // namespace

void CheckTrdosDisks(const Design& design, const AssembledRoutine& routine) {
  // A file left from an earlier run would otherwise make a proper refusal look as if it had left
  // something behind.
  EmptyScratchDir();
  const std::string trdPath = ScratchDir() + "/disk.trd";
  const std::string sclPath = ScratchDir() + "/disk.scl";
  const ExportResult trd = ExportDesignTrdos(design, trdPath);
  const ExportResult scl = ExportDesignTrdos(design, sclPath);
  FUZZ_CHECK(trd.outcome.ok() == scl.outcome.ok() && trd.outcome.error == scl.outcome.error,
             "both formats refuse alike");
  const bool mayWrite = MachineFor(design.timing).trdosDisk && routine.outcome.ok() && routine.org >= kLowestTrdosOrg;
  FUZZ_CHECK(trd.outcome.ok() == mayWrite,
             "a disk is written exactly for a TR-DOS machine's routine the tape takes, at an Org its boot can clear");
  if (!trd.outcome.ok()) {
    // The sentence may close the message or stand inside it with a small letter, so both forms are
    // accepted.
    FUZZ_CHECK(EndsWith(trd.outcome.error, "No file was written.") || trd.outcome.error.find("no file was written") != std::string::npos,
               "a refused disk tells that no file was written");
    FUZZ_CHECK(ScratchIsEmpty(), "a refused disk leaves no file behind");
    return;
  }
  std::string disk, archive;
  FUZZ_CHECK(ReadScratchFile(trdPath, disk) && ReadScratchFile(sclPath, archive), "the written disks read back");
  CheckTrd(disk, routine);
  CheckScl(archive, disk);
  EmptyScratchDir();
}

}  // namespace qf::fuzz

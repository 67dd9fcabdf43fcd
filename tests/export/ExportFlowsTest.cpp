/*
 * Runs designs and hand-written listings through the export calls and reads the written files back
 * from a scratch folder. The tests follow the Org from its text through the listing into the
 * fields of the tape or disk image, then check which image a timing model gets and what it holds.
 * The rest covers refusals: a palette slot without a colour, a listing that does not assemble,
 * code that would reach the interrupt table, and targets that cannot be written or are cut short.
 * In those cases the outcome must carry an error and the files already there must stay unchanged.
 */
#include "BorderDocument.h"
#include "DesignExports.h"
#include "Machines.h"
#include "ImageExports.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "DiskImage.h"
#include "ExportTestFiles.h"
#include "OrgRules.h"
#include "TapeImage.h"

namespace qf {
namespace {

using exporttest::BusyCells;
using exporttest::Picture;
using exporttest::Bytes;
using exporttest::DiskCode;
using exporttest::FileSizeLimit;
using exporttest::ReadBytes;
using exporttest::ScratchFolder;
using exporttest::TapeCode;
using exporttest::WriteBytes;

// The Org goes in as text and through Org::Parse, so a case can hand over input that is no usable
// address and see what is used in its place.
ListingOptions Options(TimingModel timing, const std::string& org = "40000") {
  ListingOptions options;
  options.Timing = timing;
  options.Org = Org::Parse(org);
  return options;
}

// Reads a 16-bit value stored low byte first, as the Z80 keeps it: 0x40, 0x9C gives 0x9C40, which
// is 40000.
uint16_t Word(const std::vector<uint8_t>& bytes, size_t at) { return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8)); }

std::string Text(const std::vector<uint8_t>& bytes, size_t at, size_t count) {
  return std::string(bytes.begin() + at, bytes.begin() + at + count);
}

// A hand-written listing of `count` one-byte instructions at org.
Listing Nops(int org, int count) {
  // The org line comes on top of the count, so the listing has count + 1 lines but assembles to
  // count bytes, each of them zero.
  Listing listing = {"                  org   " + std::to_string(org)};
  listing.insert(listing.end(), count, "                  nop");
  return listing;
}

// The org line the generator wrote for these options.
int ListingOrgLine(const ListingOptions& options) {
  for (const std::string& line : GenerateListing(BorderImage(), BorderImage(), options)) {
    const size_t at = line.find("org   ");
    // The 6 skips "org" and its three blanks. std::stoi reads decimal and throws on a leading "$",
    // so an Org typed as $8000 has to appear in the listing as 32768.
    if (at != std::string::npos) return std::stoi(line.substr(at + 6));
  }
  // No case expects a negative address, so a listing without an org line fails the comparison.
  return -1;
}

// Pairs the text typed as Org with the address the listing must then use. Text that is no number,
// and numbers out of range such as -1, 65320 or 70000, fall back to 40000. Low addresses like 0 or
// 9000 are kept as typed, and it is left to the export to refuse them.
struct OrgCase {
  const char* text;
  int32_t used;
};

class ExportOrgTest : public ::testing::TestWithParam<OrgCase> {};

TEST_P(ExportOrgTest, TapeNamesTheAddressTheCodeWasAssembledFor) {
  const OrgCase c = GetParam();
  ScratchFolder folder;
  const std::string path = folder.File("org.tap");
  // The Pentagon has no contended memory, so every Org down to the loader's limit makes a tape.
  const ListingOptions options = Options(TimingModel::Pentagon, c.text);
  // Settles first which address the code is assembled for; the checks below then compare the
  // loader and the header with that address.
  ASSERT_EQ(ListingOrgLine(options), c.used);
  const ExportResult result = ExportDesignImage(StillDesign(BorderImage(), BorderImage(), options), path);
  if (c.used < kLowestTapeOrg) {
    // The loader could not CLEAR that low; the tape is refused rather than written broken.
    EXPECT_FALSE(result.outcome.ok());
    EXPECT_NE(result.outcome.error.find("too low"), std::string::npos) << result.outcome.error;
    EXPECT_TRUE(folder.Entries().empty());
    return;
  }
  ASSERT_TRUE(result.outcome.ok()) << result.outcome.error;
  const std::vector<uint8_t> image = ReadBytes(path);
  // The 174 bytes around the code are the loader's header block (21), the loader's own block
  // (128), the code's header block (21), and the length word, flag and checksum of the code block
  // (4).
  ASSERT_EQ(image.size(), 174u + static_cast<size_t>(result.codeLength));
  std::string clear = std::to_string(c.used - 1), usr = std::to_string(c.used);
  // The loader's numbers are compared as five characters, filled up with blanks on the right.
  clear.resize(5, ' ');
  usr.resize(5, ' ');
  // The BASIC text begins at 24, after the 21-byte header block and the next block's length word
  // and flag. CLEAR names the address just below the code, so that BASIC stays beneath it, and USR
  // names the code's first byte.
  EXPECT_EQ(Text(image, 24 + 64, 5), clear);
  EXPECT_EQ(Text(image, 24 + 117, 5), usr);
  // The code's header block starts at 149. Its start address comes after the length word, flag,
  // type, ten-character name and data length: 2 + 1 + 1 + 10 + 2 = 16.
  EXPECT_EQ(Word(image, 149 + 16), c.used);
}

TEST_P(ExportOrgTest, DiskNamesTheAddressTheCodeWasAssembledFor) {
  const OrgCase c = GetParam();
  ScratchFolder folder;
  const std::string path = folder.File("org.dsk");
  const ExportResult result = ExportDesignImage(StillDesign(BorderImage(), BorderImage(), Options(TimingModel::SamCoupe, c.text)), path);
  if (c.used < kLowestSamOrg) {
    // The ROM, or the SAM's own area below the lowest Org: refused rather than written broken.
    EXPECT_EQ(result.outcome.error, *SamOrgReason(c.used) + " No file was written.");
    EXPECT_TRUE(folder.Entries().empty());
    return;
  }
  ASSERT_TRUE(result.outcome.ok()) << result.outcome.error;
  const std::vector<uint8_t> image = ReadBytes(path);
  ASSERT_EQ(image.size(), kDiskImageSize);
  // The expected page and offset come from the same function the rules offer; their literal values
  // are pinned by the disk image tests. The execution address at 243 is the plain Org and not
  // split.
  const SamLoadAddress start = SamLoadAddressFor(c.used);
  EXPECT_EQ(image[236], start.page);
  EXPECT_EQ(Word(image, 237), start.offset);
  EXPECT_EQ(Word(image, 243), c.used);
  EXPECT_EQ(Word(image, 40963), start.offset);
}

// Each text runs through both the tape and the disk test. 24376 and 24377 lie on either side of
// the lowest Org the SAM takes, and 23999 and 24000 are there for the tape's limit.
INSTANTIATE_TEST_SUITE_P(Texts, ExportOrgTest,
                         ::testing::Values(OrgCase{"40000", 40000}, OrgCase{"abc", 40000}, OrgCase{"", 40000},
                                           OrgCase{"70000", 40000}, OrgCase{"65320", 40000},
                                           OrgCase{"-1", 40000}, OrgCase{"$8000", 32768},
                                           OrgCase{"  30000", 30000}, OrgCase{"9000", 9000},
                                           OrgCase{"24000", 24000}, OrgCase{"23999", 23999},
                                           OrgCase{"24376", 24376}, OrgCase{"24377", 24377},
                                           OrgCase{"50000", 50000},
                                           OrgCase{"0", 0}));

TEST(ExportTapeTest, ImageHoldsTheLoaderHeaderAndAssembledCode) {
  ScratchFolder folder;
  const std::string path = folder.File("busy.tap");
  const ExportResult result =
      ExportDesignImage(StillDesign(Picture(BusyCells(0)), Picture(BusyCells(1)), Options(TimingModel::Spectrum128K)), path);
  ASSERT_TRUE(result.outcome.ok()) << result.outcome.error;
  // An empty routine would satisfy the size checks below, so it is ruled out first.
  ASSERT_GT(result.codeLength, 0);
  const std::vector<uint8_t> image = ReadBytes(path);
  ASSERT_EQ(image.size(), 174u + static_cast<size_t>(result.codeLength));
  const std::vector<uint8_t> code = TapeCode(image);
  EXPECT_EQ(code.size(), static_cast<size_t>(result.codeLength));
  // The expected image is rebuilt around the code taken from the tape itself. This proves the
  // loader, headers and checksums around the code, not that the code is the right one.
  EXPECT_EQ(image, exporttest::ExpectedTapeImage(code, 40000));
  // Calling back() on an empty list is undefined, hence the ASSERT.
  ASSERT_FALSE(result.assemblerMessages.empty());
  EXPECT_EQ(result.assemblerMessages.back(), "Assembly complete - 0 error(s), 0 warning(s).");
}

// Both files are named .img, so nothing but the timing model can decide between disk and tape.
TEST(ExportImageTest, EachMachineGetsTheImageItsEntryMakes) {
  ScratchFolder folder;
  const ExportResult sam =
      ExportDesignImage(StillDesign(BorderImage(), BorderImage(), Options(TimingModel::SamCoupe)), folder.File("sam.img"));
  const ExportResult tape =
      ExportDesignImage(StillDesign(BorderImage(), BorderImage(), Options(TimingModel::Pentagon)), folder.File("pentagon.img"));
  ASSERT_TRUE(sam.outcome.ok()) << sam.outcome.error;
  ASSERT_TRUE(tape.outcome.ok()) << tape.outcome.error;
  EXPECT_EQ(ReadBytes(folder.File("sam.img")).size(), 819200u);
  EXPECT_EQ(TapeCode(ReadBytes(folder.File("pentagon.img"))).size(), static_cast<size_t>(tape.codeLength));
}

TEST(ExportImageTest, TheSamDiskHoldsTheSamRoutine) {
  ScratchFolder folder;
  const BorderImage top = Picture(BusyCells(2));
  const ExportResult sam = ExportDesignImage(StillDesign(top, BorderImage(), Options(TimingModel::SamCoupe)), folder.File("sam.dsk"));
  ASSERT_TRUE(sam.outcome.ok()) << sam.outcome.error;
  const std::vector<uint8_t> code = DiskCode(ReadBytes(folder.File("sam.dsk")));
  EXPECT_EQ(code.size(), static_cast<size_t>(sam.codeLength));
  // Only the SAM routine waits with "ld bc,$1305" (01 05 13) and follows each
  // colour's "out (c),r" (ED xx) with two nops; the 48K one starts its wait
  // with "ld bc,$a503" (01 03 A5).
  auto holds = [&code](const std::vector<uint8_t>& part) {
    return std::search(code.begin(), code.end(), part.begin(), part.end()) != code.end();
  };
  EXPECT_TRUE(holds({0x01, 0x05, 0x13}));
  EXPECT_FALSE(holds({0x01, 0x03, 0xA5}));
  // ED 41 is "out (c),b"; the two nops and the ED of the next instruction must follow it directly.
  EXPECT_TRUE(holds({0xED, 0x41, 0x00, 0x00, 0xED}));
  const ExportResult tape = ExportDesignImage(StillDesign(top, BorderImage(), Options(TimingModel::Spectrum48K)), folder.File("48k.tap"));
  ASSERT_TRUE(tape.outcome.ok()) << tape.outcome.error;
  // The same picture on the 48K must give different code, so a disk that merely wrapped the
  // Spectrum's routine would fail.
  EXPECT_NE(code, TapeCode(ReadBytes(folder.File("48k.tap"))));
}

TEST(PaletteCheckTest, ASlotWithoutColourWritesNoImageAndNamesTheSlot) {
  // Background alone would still assemble (to a wrong colour); Colour 4 makes a value the assembler refuses.
  const struct {
    int slot;
    const char* name;
  } cases[] = {{0, "Background"}, {4, "Colour 4"}};
  for (const auto& c : cases) {
    ScratchFolder folder;
    ListingOptions tape = Options(TimingModel::Spectrum48K);
    tape.Palette[c.slot] = kNoColour;
    // Copied after the slot is cleared, so that the tape and the disk options lack the same
    // colour.
    ListingOptions disk = tape;
    disk.Timing = TimingModel::SamCoupe;
    const ExportResult results[] = {ExportDesignImage(StillDesign(BorderImage(), BorderImage(), tape), folder.File("a.tap")),
                                    ExportDesignImage(StillDesign(BorderImage(), BorderImage(), disk), folder.File("a.dsk"))};
    for (const ExportResult& result : results) {
      EXPECT_FALSE(result.outcome.ok());
      EXPECT_NE(result.outcome.error.find(std::string("The palette slot ") + c.name + " has no colour"),
                std::string::npos)
          << result.outcome.error;
    }
    EXPECT_TRUE(folder.Entries().empty());
  }
}

// Listings the assembler rejects, in pass one or in pass two.
const Listing kBrokenListings[] = {
    {"                  org   40000", "", "                  mov   a,b", "                  nop"},
    {"                  org   40000", "                  nop", "                  call  Nowhere"},
};

// Both listings fail on their third line, counted from 1 with the org line first; the empty line
// in the first listing puts its "mov" there. That lets one expected message start serve for both.
TEST(FailedAssemblyTest, WritesNoFileAndReportsTheMessages) {
  for (const Listing& listing : kBrokenListings) {
    ScratchFolder folder;
    const std::string tape = folder.File("old.tap"), disk = folder.File("old.dsk");
    WriteBytes(tape, Bytes("old tape"));
    WriteBytes(disk, Bytes("old disk"));
    const ExportResult results[] = {ExportListingImage(tape, listing, 40000, ImageKind::Tape),
                                    ExportListingImage(disk, listing, 40000, ImageKind::Disk)};
    for (const ExportResult& result : results) {
      ASSERT_FALSE(result.outcome.ok());
      // rfind with position 0 can match at the start alone, so this asks whether the message
      // begins with the text.
      EXPECT_EQ(result.outcome.error.rfind("Assembly failed; no file was written.\n[Error] MEMORY_FILE, line 3", 0), 0u)
          << result.outcome.error;
      EXPECT_NE(result.outcome.error.find("Assembly terminated - 1 error(s), 0 warning(s)."), std::string::npos);
      EXPECT_EQ(result.assemblerMessages.back(), "Assembly terminated - 1 error(s), 0 warning(s).");
    }
    EXPECT_EQ(ReadBytes(tape), Bytes("old tape"));
    EXPECT_EQ(ReadBytes(disk), Bytes("old disk"));
    // Two entries, the old tape and the old disk: a failed export may not leave a further file
    // next to them.
    EXPECT_EQ(folder.Entries().size(), 2u);
  }
}

TEST(CodeFitTest, CodeMustEndBelowTheInterruptTable) {
  struct Case {
    int org;
    int count;
    bool fits;
  };
  // The code fits when org + count is at most 65024 ($FE00). 64924 + 100 ends on 65023 and passes;
  // one more nop would land on $FE00 itself. The last two rows are the same limit with room for a
  // single byte.
  const Case cases[] = {
      {65024 - 100, 100, true},   // last byte at $FDFF
      {65024 - 100, 101, false},  // would write $FE00
      {65023, 1, true},
      {65023, 2, false},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    const std::string tape = folder.File("fit.tap"), disk = folder.File("fit.dsk");
    WriteBytes(tape, Bytes("old"));
    WriteBytes(disk, Bytes("old"));
    const Listing listing = Nops(c.org, c.count);
    // The Org is passed on its own as well as in the listing's org line, and the two have to agree
    // for the image to name the address the code was assembled for.
    const ExportResult results[] = {ExportListingImage(tape, listing, c.org, ImageKind::Tape),
                                    ExportListingImage(disk, listing, c.org, ImageKind::Disk)};
    for (const ExportResult& result : results) {
      EXPECT_EQ(result.outcome.ok(), c.fits) << "org " << c.org << " n " << c.count << ": " << result.outcome.error;
      if (!c.fits) {
        EXPECT_NE(result.outcome.error.find("$FE00"), std::string::npos) << result.outcome.error;
      }
    }
    // A refused export leaves the 3 bytes of "old"; an accepted one replaces them with a whole
    // image.
    EXPECT_EQ(ReadBytes(tape).size(), c.fits ? 174u + c.count : 3u);
    EXPECT_EQ(ReadBytes(disk).size(), c.fits ? kDiskImageSize : 3u);
  }
}

// The disk file runs over as many tracks as the code needs, so at the lowest
// Org the SAM's code reaches the interrupt table's rule, not the disk's.
TEST(CodeFitTest, DiskCodeRunsUpToTheInterruptTable) {
  ScratchFolder folder;
  // 65024 - 24377 = 40647 bytes, the longest code that ends below the table. With the header that
  // is 40656 bytes or 80 sectors, far from filling the disk.
  const int longest = 0xFE00 - kLowestSamOrg;
  const int32_t org = kLowestSamOrg;
  const ExportResult fits = ExportListingImage(folder.File("max.dsk"), Nops(org, longest), org, ImageKind::Disk);
  ASSERT_TRUE(fits.outcome.ok()) << fits.outcome.error;
  // Nops are zero bytes, so the code read back is 40647 zeros, and its length is what this really
  // checks.
  EXPECT_EQ(DiskCode(ReadBytes(folder.File("max.dsk"))), std::vector<uint8_t>(40647, 0x00));

  const ExportResult refused =
      ExportListingImage(folder.File("long.dsk"), Nops(kLowestSamOrg, longest + 1), org, ImageKind::Disk);
  EXPECT_EQ(refused.outcome.error, "The code (40648 bytes at 24377) would reach the interrupt table at $FE00 that the "
                                   "routine sets up; choose a lower Org. No file was written.");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"max.dsk"});
}

TEST(UnwritableTargetTest, EveryExportReportsItAndKeepsWhatWasThere) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder.File("folder.out"));
  // A file inside the folder shows whether an export removed or replaced the folder while trying
  // to write to its path.
  WriteBytes(folder.File("folder.out/inside"), Bytes("kept"));
  const BorderImage top = Picture(BusyCells(3));
  // The first path is taken by a folder, the second lies in a folder that does not exist.
  for (const std::string& path : {folder.File("folder.out"), folder.File("missing/x.out")}) {
    EXPECT_FALSE(SaveDesignListing(StillDesign(top, BorderImage(), Options(TimingModel::Pentagon)), path).outcome.ok()) << path;
    EXPECT_FALSE(ExportDesignImage(StillDesign(top, BorderImage(), Options(TimingModel::Pentagon)), path).outcome.ok()) << path;
    EXPECT_FALSE(ExportDesignImage(StillDesign(top, BorderImage(), Options(TimingModel::SamCoupe)), path).outcome.ok()) << path;
  }
  EXPECT_EQ(ReadBytes(folder.File("folder.out/inside")), Bytes("kept"));
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"folder.out"});
}

TEST(WriteFailureTest, AnImageCutShortIsReportedAndTheOldFileStays) {
  ScratchFolder folder;
  const std::string tape = folder.File("old.tap"), disk = folder.File("old.dsk"), listing = folder.File("old.asm");
  const BorderImage top = Picture(BusyCells(1));
  for (const std::string& path : {tape, disk, listing}) WriteBytes(path, Bytes("previous"));
  // Declared outside the block so that the outcomes outlive the limit, which is in force just
  // while the three exports run.
  Outcome results[3];
  {
    // Room for the loader but not for the code, the directory but not the data, half a listing.
    const FileSizeLimit limit(400);
    results[0] = ExportDesignImage(StillDesign(top, BorderImage(), Options(TimingModel::Spectrum48K)), tape).outcome;
    results[1] = ExportDesignImage(StillDesign(top, BorderImage(), Options(TimingModel::SamCoupe)), disk).outcome;
    results[2] = SaveDesignListing(StillDesign(top, BorderImage(), Options(TimingModel::Spectrum48K)), listing).outcome;
  }
  for (const Outcome& result : results) {
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("Cannot write"), std::string::npos) << result.error;
  }
  for (const std::string& path : {tape, disk, listing}) EXPECT_EQ(ReadBytes(path), Bytes("previous")) << path;
  // The three old files and nothing else: what was written before the limit struck must not stay
  // in the folder.
  EXPECT_EQ(folder.Entries().size(), 3u);
}

TEST(SaveListingTest, WritesTheChosenModelsListingWithCrLf) {
  ScratchFolder folder;
  const BorderImage top = Picture(BusyCells(4));
  // All models save to the same path, so from the second one on the export also has to replace an
  // existing file completely; a leftover tail of a longer listing would break the comparison.
  for (TimingModel model :
       {TimingModel::Spectrum48K, TimingModel::Spectrum128K, TimingModel::Pentagon, TimingModel::SamCoupe,
        TimingModel::Spectrum2A}) {
    const std::string path = folder.File("l.asm");
    ASSERT_TRUE(SaveDesignListing(StillDesign(top, BorderImage(), Options(model)), path).outcome.ok());
    std::string expected;
    for (const std::string& line : GenerateListing(top, BorderImage(), Options(model))) expected += line + "\r\n";
    EXPECT_EQ(ReadBytes(path), Bytes(expected));
  }
}

}  // namespace
}  // namespace qf

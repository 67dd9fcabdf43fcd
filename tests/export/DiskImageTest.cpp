/*
 * Checks the disk image writer at three levels: sector counts and directory entries built in
 * memory, whole images written to a scratch folder and read back, and refusals that must leave the
 * target as it was. One sum underlies the expected numbers: a 9-byte header goes before the code,
 * and a 512-byte sector carries 510 bytes of that stream plus a 2-byte link (track, sector) to the
 * next. The count, the sector map, the links and the code bytes are checked against one another.
 * The sample code has no zero bytes, so it stands out from padding and unused sectors.
 */
#include "DiskImage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ExportTestFiles.h"
#include "OrgRules.h"

namespace qf {
namespace {

using exporttest::Bytes;
using exporttest::ReadBytes;
using exporttest::ScratchFolder;
using exporttest::WriteBytes;

using exporttest::DiskChain;
using exporttest::DiskSectorOffset;
using exporttest::FollowDiskChain;

// Byte offset of (track, side, sector) in the image.
size_t SectorOffset(int track, int side, int sector) { return DiskSectorOffset(track + 128 * side, sector); }

// The values run from 1 to 251 and repeat. As 510 % 251 is 8, bytes at the same place in
// neighbouring sectors differ, so a swapped or repeated sector shows up when the code is compared.
std::vector<uint8_t> SampleCode(size_t length) {
  std::vector<uint8_t> code(length);
  for (size_t i = 0; i < length; ++i) code[i] = static_cast<uint8_t>(1 + i % 251);  // never 0
  return code;
}

// The bit of the entry's sector address map that marks a sector: they count
// from track 4 of side 0 to track 79, then on over side 1.
size_t MapBit(int trackByte, int sector) {
  // Bit 7 of the track byte is the side, and side 1 counts on as tracks 80 to 159. Track byte 128,
  // sector 1 gives (80 - 4) * 10 = bit 760, right after side 0's last bit, 759; track byte 207,
  // sector 10 gives bit 1559.
  const int track = (trackByte & 0x7F) + 80 * (trackByte >> 7);
  return static_cast<size_t>((track - 4) * 10 + sector - 1);
}

TEST(DiskSectorsTest, CountsTheChainsSectors) {
  // Mostly pairs on either side of a step: 501 + 9 = 510 bytes just fill one sector and 502 needs
  // a second; 4581 + 9 = 4590 fill nine and 4582 needs a tenth. Length 0 still takes a sector, for
  // the header.
  const std::pair<size_t, int> cases[] = {{0, 1},    {1, 1},    {501, 1},  {502, 2},  {1011, 2},
                                          {1012, 3}, {1521, 3}, {1522, 4}, {4581, 9}, {4582, 10}, {5091, 10}};
  for (const auto& [length, sectors] : cases) {
    EXPECT_EQ(DiskSectorsFor(length), sectors) << "n = " << length;
  }
}

TEST(DiskDirectoryEntryTest, HoldsTheFileFieldsAtTheirOffsets) {
  const auto entry = BuildDiskDirectoryEntry(0x0ABC, 40000);
  EXPECT_EQ(entry[0], 19);
  EXPECT_EQ(std::string(entry.begin() + 1, entry.begin() + 11), "AUTOQllFrm");
  EXPECT_EQ(entry[13], 4);  // first sector: track 4, sector 1
  EXPECT_EQ(entry[14], 1);
  EXPECT_EQ(entry[236], 1);  // start page
  EXPECT_EQ(entry[237], 0x40);
  EXPECT_EQ(entry[238], 0x9C);
  EXPECT_EQ(entry[239], 0);  // pages
  EXPECT_EQ(entry[240], 0xBC);
  EXPECT_EQ(entry[241], 0x0A);
  EXPECT_EQ(entry[242], 2);  // execution page
  EXPECT_EQ(entry[243], 0x40);
  EXPECT_EQ(entry[244], 0x9C);
  // The code of 2748 bytes takes six sectors, which mark bits in byte 15 alone, so the map is zero
  // from byte 17 on. Bytes 11, 12, 15 and 16 are left to the next test.
  for (size_t i = 17; i < 236; ++i) EXPECT_EQ(entry[i], 0) << "offset " << i;
  for (size_t i = 245; i < 256; ++i) EXPECT_EQ(entry[i], 0) << "offset " << i;
}

TEST(DiskDirectoryEntryTest, SectorCountAndMapFollowTheChain) {
  struct Case {
    size_t length;
    uint8_t count;
    uint8_t map0, map1;
  };
  // The map fills from the lowest bit of byte 15 upwards: length 1012 takes three sectors and
  // gives 0x07, while ten sectors fill byte 15 and put two bits (0x03) into byte 16.
  const Case cases[] = {
      {0, 1, 0x01, 0x00},    {501, 1, 0x01, 0x00},  {502, 2, 0x03, 0x00},  {1011, 2, 0x03, 0x00},
      {1012, 3, 0x07, 0x00}, {2031, 4, 0x0F, 0x00}, {3051, 6, 0x3F, 0x00}, {4000, 8, 0xFF, 0x00},
      {4581, 9, 0xFF, 0x01}, {4582, 10, 0xFF, 0x03}, {5091, 10, 0xFF, 0x03},
  };
  for (const auto& c : cases) {
    const auto entry = BuildDiskDirectoryEntry(c.length, 40000);
    EXPECT_EQ(entry[11], 0) << "n = " << c.length;  // the count is stored high byte first
    EXPECT_EQ(entry[12], c.count) << "n = " << c.length;
    EXPECT_EQ(entry[15], c.map0) << "n = " << c.length;
    EXPECT_EQ(entry[16], c.map1) << "n = " << c.length;
    EXPECT_EQ(entry[12], DiskSectorsFor(c.length));
  }
}

// The parameter is the length of the code in bytes, without the 9-byte header.
class DiskImageChainTest : public ::testing::TestWithParam<size_t> {};

TEST_P(DiskImageChainTest, TheChainCarriesHeaderAndCodeAndNothingElseIsWritten) {
  const size_t n = GetParam();
  const std::vector<uint8_t> code = SampleCode(n);
  ScratchFolder folder;
  const std::string path = folder.File("image.dsk");
  ASSERT_TRUE(WriteDiskImageFile(path, code, 40000).ok());
  const std::vector<uint8_t> image = ReadBytes(path);
  ASSERT_EQ(image.size(), 819200u);

  // The sectors are found by following the links in the image, not by computing where they should
  // be. A broken chain ends the test here, since the checks below index into what was collected.
  const DiskChain chain = FollowDiskChain(image);
  ASSERT_FALSE(chain.broken);
  const int sectors = DiskSectorsFor(n);
  ASSERT_EQ(chain.sectors.size(), static_cast<size_t>(sectors));
  // Track by track from track 4, sector 1, each track from its sector 1.
  for (int s = 0; s < std::min(sectors, 760); ++s) {
    EXPECT_EQ(chain.sectors[s], std::pair(4 + s / 10, 1 + s % 10)) << "sector " << s;
  }

  // The length is split into 16384-byte pages and a remainder stored low byte first: 40647 gives 2
  // pages and 7879 (0x1EC7), so bytes 1 and 2 are 0xC7 and 0x1E and byte 7 is 2.
  const std::vector<uint8_t> header = {19,   static_cast<uint8_t>(n % 16384 & 0xFF), static_cast<uint8_t>(n % 16384 >> 8),
                                       0x40, 0x9C, 0, 0, static_cast<uint8_t>(n / 16384), 1};
  EXPECT_EQ(std::vector<uint8_t>(chain.data.begin(), chain.data.begin() + 9), header);
  EXPECT_TRUE(std::equal(code.begin(), code.end(), chain.data.begin() + 9)) << "the code read back along the chain";
  // What is left of the last sector's 510 bytes after the code must be zero padding.
  EXPECT_TRUE(std::all_of(chain.data.begin() + 9 + n, chain.data.end(), [](uint8_t b) { return b == 0; }));

  // The entry's count and map name exactly the chain's sectors.
  EXPECT_EQ(image[11] << 8 | image[12], sectors);
  // The map takes 195 bytes, 1560 bits, one for each sector a file can use: 76 tracks of side 0
  // and 80 of side 1, ten sectors each.
  std::vector<bool> mapped(195 * 8, false);
  for (const auto& [track, sector] : chain.sectors) mapped[MapBit(track, sector)] = true;
  for (size_t bit = 0; bit < mapped.size(); ++bit) {
    ASSERT_EQ((image[15 + bit / 8] >> (bit % 8) & 1) != 0, mapped[bit]) << "map bit " << bit;
  }

  // Outside the entry and the file's sectors every byte is zero.
  std::vector<uint8_t> rest(image.begin(), image.end());
  // The directory entry is the first 256 bytes of the image. It and the chain's sectors are
  // blanked in a copy, so a byte still set afterwards was written where nothing belongs.
  std::fill(rest.begin(), rest.begin() + 256, 0);
  for (const auto& [track, sector] : chain.sectors) {
    std::fill_n(rest.begin() + static_cast<std::ptrdiff_t>(DiskSectorOffset(track, sector)), 512, 0);
  }
  EXPECT_TRUE(std::all_of(rest.begin(), rest.end(), [](uint8_t b) { return b == 0; }));
}

// Past track 4 the chain runs on along side 0 (5091 bytes fill track 4,
// 40647 the most the routine may take below its interrupt table, at Org
// 24377), and a file as long as the disk holds goes on over side 1.
INSTANTIATE_TEST_SUITE_P(Lengths, DiskImageChainTest,
                         ::testing::Values(0, 1, 500, 501, 502, 1011, 1012, 1013, 2500, 4581, 4582, 5090, 5091, 5092,
                                           5601, 5602, 16375, 16384, 40647, kMaxDiskCodeLength));

TEST(DiskImageTest, LinksCrossFromTrackToTrackAndOnToSideOne) {
  ScratchFolder folder;
  ASSERT_TRUE(WriteDiskImageFile(folder.File("d.dsk"), SampleCode(kMaxDiskCodeLength), 40000).ok());
  const std::vector<uint8_t> image = ReadBytes(folder.File("d.dsk"));
  // A link of 128, 1 leads to track 0 of side 1, and 0, 0 ends the chain. The rows cover a step
  // within a track, steps between tracks, the change of side and the last sector.
  const struct {
    int track, side, sector;  // a sector of the file
    uint8_t nextTrack, nextSector;
  } links[] = {
      {4, 0, 9, 4, 10}, {4, 0, 10, 5, 1}, {5, 0, 10, 6, 1}, {79, 0, 10, 128, 1}, {0, 1, 10, 129, 1}, {79, 1, 10, 0, 0},
  };
  for (const auto& link : links) {
    const size_t at = SectorOffset(link.track, link.side, link.sector);
    EXPECT_EQ(image[at + 510], link.nextTrack) << link.track << "/" << link.side << "/" << link.sector;
    EXPECT_EQ(image[at + 511], link.nextSector) << link.track << "/" << link.side << "/" << link.sector;
  }
  EXPECT_EQ(image[11], 0x06);  // 1560 sectors, high byte first
  EXPECT_EQ(image[12], 0x18);
  // With every usable sector taken, all 195 map bytes (15 to 209) are full; byte 210 shows that
  // the map does not run on past them.
  EXPECT_TRUE(std::all_of(image.begin() + 15, image.begin() + 210, [](uint8_t b) { return b == 0xFF; }));
  EXPECT_EQ(image[210], 0);
}

TEST(DiskImageTest, OneCodeByteInTheSecondSectorIsFollowedBy509ZerosAndTheEnd) {
  ScratchFolder folder;
  const std::vector<uint8_t> code = SampleCode(502);
  ASSERT_TRUE(WriteDiskImageFile(folder.File("d.dsk"), code, 40000).ok());
  const std::vector<uint8_t> image = ReadBytes(folder.File("d.dsk"));
  const size_t first = SectorOffset(4, 0, 1), second = SectorOffset(4, 0, 2);
  EXPECT_EQ(image[first + 510], 4);
  EXPECT_EQ(image[first + 511], 2);
  // The first sector holds the header and code[0] to code[500], so code[501] opens the second.
  EXPECT_EQ(image[second], code[501]);
  EXPECT_TRUE(std::all_of(image.begin() + second + 1, image.begin() + second + 512, [](uint8_t b) { return b == 0; }));
}

TEST(DiskImageTest, FullSectorsEndWithTheLinkToTheNext) {
  ScratchFolder folder;
  // 501 + 510 = 1011 bytes fill two sectors, so the 1012th puts a third one at the end of the
  // chain.
  ASSERT_TRUE(WriteDiskImageFile(folder.File("d.dsk"), SampleCode(1012), 40000).ok());
  const std::vector<uint8_t> image = ReadBytes(folder.File("d.dsk"));
  EXPECT_EQ(image[SectorOffset(4, 0, 1) + 511], 2);
  EXPECT_EQ(image[SectorOffset(4, 0, 2) + 510], 4);
  EXPECT_EQ(image[SectorOffset(4, 0, 2) + 511], 3);
  EXPECT_EQ(image[SectorOffset(4, 0, 3) + 510], 0);
  EXPECT_EQ(image[SectorOffset(4, 0, 3) + 511], 0);
}

// The ROM pages the start page into 32768-65535 and loads at the offset as
// it stands, so the entry and the file's header hold RAM page Org / 16384 - 1
// and 32768 + Org % 16384; the execution address stays page 2, offset Org.
// (Each of these boots in SimCoupe and draws what Org 40000 draws.)
TEST(DiskImageTest, OrgGoesIntoEntryAndFileHeaderAsPageAndOffset) {
  ScratchFolder folder;
  // The pairs 32767/32768 and 49151/49152 sit on either side of a page change. For 24377, 24377 /
  // 16384 - 1 is page 0, and 32768 + 7993 = 0x9F39 is the offset.
  const struct {
    int32_t org;
    uint8_t page;
    uint16_t offset;
  } cases[] = {{24377, 0, 0x9F39}, {30000, 0, 0xB530}, {32767, 0, 0xBFFF}, {32768, 1, 0x8000},
               {40000, 1, 0x9C40}, {49151, 1, 0xBFFF}, {49152, 2, 0x8000}, {65023, 2, 0xBDFF}};
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteDiskImageFile(folder.File("o.dsk"), SampleCode(1), c.org).ok()) << c.org;
    const std::vector<uint8_t> image = ReadBytes(folder.File("o.dsk"));
    const auto word = [&image](size_t at) { return image[at] | image[at + 1] << 8; };
    EXPECT_EQ(image[236], c.page) << c.org;
    EXPECT_EQ(word(237), c.offset) << c.org;
    // The file's first sector starts at 40960, so its header has the offset at 40963 and the page
    // at 40968.
    EXPECT_EQ(image[40968], c.page) << c.org << ": the file's header";
    EXPECT_EQ(word(40963), c.offset) << c.org << ": the file's header";
    EXPECT_EQ(image[242], 2) << c.org;
    EXPECT_EQ(word(243), c.org) << c.org;
  }
}

TEST(DiskImageTest, RefusesAnOrgTheSamCannotRunAndKeepsTheOldFile) {
  ScratchFolder folder;
  const std::string path = folder.File("keep.dsk");
  for (const int32_t org : {0, 16383, 16384, 24000, kLowestSamOrg - 1}) {
    // The old content is put back for each Org, so every refusal is checked against an intact
    // file.
    WriteBytes(path, Bytes("old"));
    const Outcome refused = WriteDiskImageFile(path, SampleCode(10), org);
    // If the rule accepted one of these addresses, the comparison would be with "accepted" and
    // fail.
    EXPECT_EQ(refused.error, SamOrgReason(org).value_or("accepted")) << org;
    EXPECT_EQ(ReadBytes(path), Bytes("old"));
  }
}

TEST(DiskImageTest, RefusesCodeLongerThanTheDiskHoldsAndKeepsTheOldFile) {
  ScratchFolder folder;
  const std::string path = folder.File("keep.dsk");
  WriteBytes(path, Bytes("old disk"));
  // The longest code is 1560 * 510 - 9 = 795591 bytes, the number the message has to name; this is
  // one byte more.
  const Outcome refused = WriteDiskImageFile(path, SampleCode(kMaxDiskCodeLength + 1), 40000);
  EXPECT_FALSE(refused.ok());
  EXPECT_NE(refused.error.find("795591"), std::string::npos) << refused.error;
  EXPECT_EQ(ReadBytes(path), Bytes("old disk"));
  // The folder must hold nothing else, so a refusal may not leave a partial or temporary file
  // behind.
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"keep.dsk"});
}

TEST(DiskImageTest, UnwritableTargetsFailAndLeaveAnExistingFolderAlone) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder.File("folder.dsk"));
  // One target lies in a folder that does not exist, the other is itself a folder.
  EXPECT_FALSE(WriteDiskImageFile(folder.File("missing/out.dsk"), {}, 40000).ok());
  EXPECT_FALSE(WriteDiskImageFile(folder.File("folder.dsk"), {}, 40000).ok());
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"folder.dsk"});
}

}  // namespace
}  // namespace qf

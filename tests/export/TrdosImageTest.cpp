// The TR-DOS layouts: where the catalogue entries, the disk info and the
// files' sectors lie in a .trd, and what a .scl holds, byte by byte.

#include "TrdosImage.h"

#include <gtest/gtest.h>

#include <numeric>

namespace qf {
namespace {

TrdosFile FileOf(std::string name, char type, uint16_t first, uint16_t second, size_t length, uint8_t seed) {
  TrdosFile file{std::move(name), type, first, second, std::vector<uint8_t>(length)};
  for (size_t i = 0; i < length; ++i) file.data[i] = static_cast<uint8_t>(seed + i * 7);
  return file;
}

std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, size_t at, size_t length) {
  return std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                              bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
}

constexpr size_t kInfo = 0x800;

TEST(TrdImageTest, LaysTheFilesFromTrackOneAndCountsWhatIsLeft) {
  // 512 bytes take exactly 2 sectors, 513 take 3, and a 17-sector file
  // carries the next one over into logical track 2.
  const std::vector<TrdosFile> files = {FileOf("boot", 'B', 70, 70, 74, 1), FileOf("longname9", 'C', 40000, 513, 513, 2),
                                        FileOf("big", 'C', 0x8000, 4352, 4352, 3), FileOf("x", 'C', 1, 512, 512, 4)};
  const std::vector<uint8_t> disk = TrdImage(files, "Label");
  ASSERT_EQ(disk.size(), 655360u);
  // Catalogue entries: name, type, two words, sectors, first sector, first track.
  const std::vector<std::vector<uint8_t>> entries = {
      {'b', 'o', 'o', 't', ' ', ' ', ' ', ' ', 'B', 70, 0, 70, 0, 1, 0, 1},
      {'l', 'o', 'n', 'g', 'n', 'a', 'm', 'e', 'C', 0x40, 0x9C, 0x01, 0x02, 3, 1, 1},
      {'b', 'i', 'g', ' ', ' ', ' ', ' ', ' ', 'C', 0x00, 0x80, 0x00, 0x11, 17, 4, 1},
      {'x', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 'C', 1, 0, 0x00, 0x02, 2, 5, 2},
  };
  for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(Slice(disk, i * 16, 16), entries[i]) << "entry " << i;
  EXPECT_EQ(disk[4 * 16], 0) << "the catalogue ends with a zero entry";
  // Each file's bytes at its first sector (track * 16 + sector) * 256, zeros after them.
  const size_t starts[] = {16, 17, 20, 37};
  for (size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(Slice(disk, starts[i] * 256, files[i].data.size()), files[i].data) << "file " << i;
  }
  EXPECT_EQ(disk[17 * 256 + 513], 0);
  // Disk info: first free sector 7 of track 2, 80 tracks on two sides, 4 files,
  // 2560 - 39 free sectors, TR-DOS's id, nine blanks, the label.
  EXPECT_EQ(Slice(disk, kInfo + 0xE1, 7), (std::vector<uint8_t>{7, 2, 0x16, 4, (2560 - 39) & 0xFF, (2560 - 39) >> 8, 0x10}));
  EXPECT_EQ(Slice(disk, kInfo + 0xEA, 9), std::vector<uint8_t>(9, ' '));
  EXPECT_EQ(Slice(disk, kInfo + 0xF5, 8), (std::vector<uint8_t>{'L', 'a', 'b', 'e', 'l', ' ', ' ', ' '}));
  const size_t infoSum = std::accumulate(disk.begin() + kInfo, disk.begin() + kInfo + 256, size_t{0});
  EXPECT_EQ(infoSum, 7u + 2 + 0x16 + 4 + ((2560 - 39) & 0xFF) + ((2560 - 39) >> 8) + 0x10 + 9 * 32 + 'L' + 'a' + 'b' +
                         'e' + 'l' + 3 * 32)
      << "nothing else in the disk info";
}

TEST(TrdImageTest, AnEmptyDiskHasEveryDataSectorFree) {
  const std::vector<uint8_t> disk = TrdImage({}, "");
  EXPECT_EQ(Slice(disk, kInfo + 0xE1, 7), (std::vector<uint8_t>{0, 1, 0x16, 0, 0xF0, 0x09, 0x10}));
  EXPECT_EQ(std::count(disk.begin(), disk.end(), 0), static_cast<std::ptrdiff_t>(655360 - 7 - 9 - 8 + 2));
}

// Worked out by hand: "SINCLAIR" sums to 597, the count is 1, the entry
// 97 + 7 * 32 + 67 + 0x40 + 0x9C + 3 + 0 + 1 = 612, the data 1 + 2 + 3.
TEST(SclImageTest, HoldsShortEntriesThePaddedSectorsAndTheSum) {
  const std::vector<TrdosFile> files = {TrdosFile{"a", 'C', 0x9C40, 3, {1, 2, 3}}};
  const std::vector<uint8_t> archive = SclImage(files);
  ASSERT_EQ(archive.size(), 9u + 14 + 256 + 4);
  EXPECT_EQ(Slice(archive, 0, 9), (std::vector<uint8_t>{'S', 'I', 'N', 'C', 'L', 'A', 'I', 'R', 1}));
  EXPECT_EQ(Slice(archive, 9, 14), (std::vector<uint8_t>{'a', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 'C', 0x40, 0x9C, 3, 0, 1}));
  EXPECT_EQ(Slice(archive, 23, 4), (std::vector<uint8_t>{1, 2, 3, 0}));
  EXPECT_EQ(Slice(archive, 23 + 256, 4), (std::vector<uint8_t>{0xC0, 0x04, 0, 0}));  // 1216
}

TEST(SclImageTest, KeepsTheCatalogueOrderOfEntriesAndSectors) {
  const std::vector<TrdosFile> files = {FileOf("one", 'B', 5, 5, 300, 9), FileOf("two", 'C', 7, 256, 256, 11)};
  const std::vector<uint8_t> archive = SclImage(files);
  ASSERT_EQ(archive.size(), 9u + 2 * 14 + 3 * 256 + 4);
  EXPECT_EQ(archive[9 + 13], 2);
  EXPECT_EQ(archive[9 + 14 + 13], 1);
  EXPECT_EQ(Slice(archive, 37, 300), files[0].data);
  EXPECT_EQ(Slice(archive, 37 + 512, 256), files[1].data);
  // The sum runs over every byte before it, wrapping at 32 bits only.
  const uint32_t sum = std::accumulate(archive.begin(), archive.end() - 4, uint32_t{0});
  EXPECT_EQ(Slice(archive, archive.size() - 4, 4),
            (std::vector<uint8_t>{static_cast<uint8_t>(sum), static_cast<uint8_t>(sum >> 8),
                                  static_cast<uint8_t>(sum >> 16), static_cast<uint8_t>(sum >> 24)}));
  EXPECT_GT(sum, 0xFFFFu) << "the example must reach the sum's third byte";
}

}  // namespace
}  // namespace qf

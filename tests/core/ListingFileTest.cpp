/*
 * Checks how a Listing reaches the disk as bytes: CR LF after each line, no mark or recoding, and
 * an old file left whole when a write fails. Each test works in its own ScratchFolder and reads
 * the result back with ReadText, so the returned Outcome is held against what is really on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Listing.h"
#include "CoreTestFiles.h"

namespace qf {
namespace {

using testsupport::ReadText;
using testsupport::ScratchFolder;

// Counts matches that do not overlap. The part must not be empty, or the search position would not
// advance.
size_t CountOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// Against the reviewed golden file (see ListingTest): the CR LF endings and the final empty line.
TEST(ListingFileTest, Default48KFileMatchesReviewedGoldenBytes) {
  ScratchFolder folder;
  const std::string path = folder.File("border.asm");
  ASSERT_TRUE(WriteListingFile(path, GenerateListing(BorderImage{}, BorderImage{}, ListingOptions{})).ok());
  const std::string bytes = ReadText(path);
  EXPECT_EQ(bytes, ReadText(std::string(QF_TEST_DATA_DIR) + "/core/listing_48k_background.asm"));
  EXPECT_EQ(CountOf(bytes, "\r\n"), 593u);
  // Equal counts show that no LF stands without a CR before it.
  EXPECT_EQ(CountOf(bytes, "\n"), 593u);
  const std::string ending = "                  ret\r\n\r\n";
  ASSERT_GE(bytes.size(), ending.size());
  EXPECT_EQ(bytes.substr(bytes.size() - ending.size()), ending);
}

TEST(ListingFileTest, WritesBytesAsTheyAreWithoutMark) {
  ScratchFolder folder;
  const std::string path = folder.File("raw.asm");
  const Listing listing = {"\xA3 pound", "", "last"};
  ASSERT_TRUE(WriteListingFile(path, listing).ok());
  EXPECT_EQ(ReadText(path), "\xA3 pound\r\n\r\nlast\r\n");
  // This goes over the file written above, so it also shows that an empty listing cuts an old file
  // to 0 bytes.
  ASSERT_TRUE(WriteListingFile(path, {}).ok());
  EXPECT_EQ(ReadText(path), "");
}

TEST(ListingFileTest, FailedWriteReportsAndKeepsTheOldFile) {
  ScratchFolder folder;
  const std::string old = folder.File("keep.asm");
  test::WriteBytes(old, "old");
  const std::string targets[] = {folder.File("missing/keep.asm"), folder.Path().string(), old};
  for (const std::string& target : targets) {
    // Writes stop after 8 bytes, so replacing keep.asm fails part way through.
    const testsupport::FileSizeLimit limit(8);
    // The first line with its CR LF is exactly 8 bytes (6 + 2), so the 24 bytes of this listing
    // pass the limit after one line.
    const Outcome outcome = WriteListingFile(target, {"ld a,1", "ld a,2", "ld a,3"});
    EXPECT_FALSE(outcome.ok()) << target;
    EXPECT_NE(outcome.error.find(target), std::string::npos) << outcome.error;
  }
  EXPECT_EQ(ReadText(old), "old");
  // A failed write may not leave a temporary file behind either.
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"keep.asm"});
  EXPECT_FALSE(std::filesystem::exists(folder.File("missing")));
}

}  // namespace
}  // namespace qf

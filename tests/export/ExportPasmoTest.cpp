// The code inside every exported image must be exactly what an independent
// assembler (Debian's pasmo) makes of the listing for the same pictures.

#include <gtest/gtest.h>

#include <algorithm>

#include "BorderDocument.h"
#include "DesignExports.h"
#include "Machines.h"
#include "OrgRules.h"
#include "ExportTestFiles.h"
#include "support/Pasmo.h"

namespace qf {
namespace {

using exporttest::BusyCells;
using exporttest::DiskCode;
using exporttest::ReadBytes;
using exporttest::ScratchFolder;
using exporttest::TapeCode;

// The org field stays text because the test hands it to Org::Parse, so the cases can mix forms
// such as 40000, $8000 and abc.
struct PasmoCase {
  const char* name;
  TimingModel timing;
  const char* org;
  bool exitOnKeypress;
  bool bottomPicture;
  bool longest = false;  // the pictures that give the longest routine
};

// Colour cells alternating with single spacers on top, all spacers below.
void LongestPictures(BorderImage& top, BorderImage& bottom) {
  for (int column = 0; column < kColumns; ++column) {
    for (int row = 0; row < kRows; ++row) {
      // Halving the column keeps neighbouring coloured columns one colour apart: row 5 gives (2 +
      // 5) % 6 = 1 in column 4 and (3 + 5) % 6 = 2 in column 6.
      top.SetCell(column, row, column % 2 ? SpacerCode : static_cast<uint8_t>((column / 2 + row) % 6));
    }
  }
  bottom.Fill(SpacerCode);
}

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of a dump of the struct's bytes.
void PrintTo(const PasmoCase& c, std::ostream* os) { *os << c.name; }

class ExportMatchesPasmoTest : public ::testing::TestWithParam<PasmoCase> {};

TEST_P(ExportMatchesPasmoTest, ImageCodeEqualsPasmoBinaryOfTheListing) {
  QF_NEED_PASMO();
  const PasmoCase c = GetParam();
  BorderImage top, bottom;
  const std::vector<uint8_t> topCells = BusyCells(5), bottomCells = BusyCells(6);
  std::copy(topCells.begin(), topCells.end(), top.StorageOrder().begin());
  if (c.bottomPicture) std::copy(bottomCells.begin(), bottomCells.end(), bottom.StorageOrder().begin());
  // Comes after the copies because it overwrites both pictures, so bottomPicture has no effect in
  // the longest cases.
  if (c.longest) LongestPictures(top, bottom);
  top.MergeSpacerRuns();
  ListingOptions options;
  options.Timing = c.timing;
  options.Org = Org::Parse(c.org);
  options.ExitOnKeypress = c.exitOnKeypress;
  // Six entries, one for each colour value 0 to 5 that the pictures' "% 6" can give.
  options.Palette = {7, 2, 6, 1, 4, 0};

  ScratchFolder folder;
  const std::string listingPath = folder.File("routine.asm"), binaryPath = folder.File("routine.bin");
  // The listing and the image are made from the same pictures and options, so a difference in the
  // final comparison comes from how the code was assembled or packed.
  ASSERT_TRUE(SaveDesignListing(StillDesign(top, bottom, options), listingPath).outcome.ok());
  const testsupport::PasmoRun pasmo = testsupport::RunPasmo(listingPath, binaryPath);
  ASSERT_TRUE(pasmo.ok) << pasmo.log;
  const std::vector<uint8_t>& reference = pasmo.code;
  // TapeCode and DiskCode return an empty vector for an image they cannot read. Without this check
  // an empty reference would match such an image and the test would pass.
  ASSERT_GT(reference.size(), 100u);

  const bool disk = c.timing == TimingModel::SamCoupe;
  const std::string imagePath = folder.File(disk ? "routine.dsk" : "routine.tap");
  const ExportResult result =
      disk ? ExportDesignImage(StillDesign(top, bottom, options), imagePath) : ExportDesignImage(StillDesign(top, bottom, options), imagePath);
  ASSERT_TRUE(result.outcome.ok()) << result.outcome.error;
  const std::vector<uint8_t> image = ReadBytes(imagePath);
  // The container is stripped before comparing: DiskCode gathers the bytes along the sector chain
  // and drops the 9-byte header, while TapeCode cuts from byte 173 up to the closing checksum.
  EXPECT_EQ(disk ? DiskCode(image) : TapeCode(image), reference);
}

// The lambda uses each name as the test's suffix, so names must be unique and hold only characters
// GoogleTest allows there, which is why they have no spaces or signs.
INSTANTIATE_TEST_SUITE_P(
    EveryTimingModel, ExportMatchesPasmoTest,
    ::testing::Values(PasmoCase{"Spectrum48K", TimingModel::Spectrum48K, "40000", true, true},
                      PasmoCase{"Spectrum48KNoExitTopOnly", TimingModel::Spectrum48K, "$8000", false, false},
                      PasmoCase{"Spectrum128K", TimingModel::Spectrum128K, "40000", true, true},
                      PasmoCase{"Spectrum128KNoExit", TimingModel::Spectrum128K, "50000", false, true},
                      PasmoCase{"Pentagon", TimingModel::Pentagon, "40000", true, true},
                      PasmoCase{"PentagonTopOnly", TimingModel::Pentagon, "abc", true, false},
                      PasmoCase{"SamCoupe", TimingModel::SamCoupe, "40000", true, true},
                      PasmoCase{"SamCoupeNoExit", TimingModel::SamCoupe, "50000", false, true},
                      PasmoCase{"Spectrum48KLongest", TimingModel::Spectrum48K, "40000", true, true, true},
                      PasmoCase{"SamCoupeLongest", TimingModel::SamCoupe, "40000", true, true, true}),
    [](const ::testing::TestParamInfo<PasmoCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qf

// A 48K or 128K routine in contended memory runs late: its tape is refused,
// with the reason and the lowest Org that works, and nothing is written.

#include <gtest/gtest.h>

#include "BorderDocument.h"
#include "DesignExports.h"
#include "Machines.h"
#include "OrgRules.h"
#include "ExportTestFiles.h"
#include "support/ContendedOrg.h"

namespace qf {
namespace {

using exporttest::Bytes;
using exporttest::ReadBytes;
using exporttest::ScratchFolder;
using exporttest::WriteBytes;

struct PlacementCase {
  TimingModel model;
  const char* org;
  bool refused;
};

// The 48K and 128K rows sit on both sides of 32768, the first address past contended memory. The
// Pentagon rows reuse refused addresses to show that the machine decides, not the address alone.
const PlacementCase kPlacements[] = {
    {TimingModel::Spectrum48K, "30000", true},   {TimingModel::Spectrum48K, "32767", true},
    {TimingModel::Spectrum48K, "24000", true},   {TimingModel::Spectrum48K, "32768", false},
    {TimingModel::Spectrum128K, "30000", true},  {TimingModel::Spectrum128K, "32767", true},
    {TimingModel::Spectrum128K, "32768", false}, {TimingModel::Pentagon, "30000", false},
    {TimingModel::Pentagon, "24000", false},
};

// A file is put at the path first, so a refusal can be seen to leave its bytes alone and a success
// to replace them. The single folder entry shows that a refused export leaves no partial file
// beside it.
TEST(ContendedOrgTest, TapesInContendedMemoryAreRefusedAndTheOldFileStays) {
  for (const PlacementCase& c : kPlacements) {
    ScratchFolder folder;
    const std::string path = folder.File("routine.tap");
    WriteBytes(path, Bytes("old tape"));
    ListingOptions options;
    options.Timing = c.model;
    options.Org = Org::Parse(c.org);
    const ExportResult result = ExportDesignImage(StillDesign(BorderImage(), BorderImage(), options), path);
    const std::string where = std::string(c.org) + " model " + std::to_string(static_cast<int>(c.model));
    if (!c.refused) {
      EXPECT_TRUE(result.outcome.ok()) << where << ": " << result.outcome.error;
      EXPECT_NE(ReadBytes(path), Bytes("old tape")) << where;
      continue;
    }
    const std::string machine = c.model == TimingModel::Spectrum128K ? "128K" : "48K";
    EXPECT_EQ(result.outcome.error, testsupport::ContendedOrgSentence(c.org, machine) + " No file was written.")
        << where;
    EXPECT_EQ(ReadBytes(path), Bytes("old tape")) << where;
    EXPECT_EQ(folder.Entries().size(), 1u) << where;
  }
}

// Assembling and the document's warning must agree with the same table the tape export is held to,
// without any file involved.
TEST(ContendedOrgTest, TheInMemoryFlowAsksTheSameRule) {
  for (const PlacementCase& c : kPlacements) {
    BorderDocument document;
    document.SetTiming(c.model);
    document.SetOrgText(c.org);
    EXPECT_EQ(!AssembleDesign(document.CurrentDesign()).outcome.ok(), c.refused) << c.org;
    EXPECT_EQ(document.PlacementWarning().has_value(), c.refused) << c.org;
  }
}

// Contended memory runs from 16384 to 32767. From 16000, 384 bytes end at 16383, just below it,
// and one more byte lands on 16384. A single byte at 32767 is still inside, while code from 32768
// is clear of it whatever its length.
TEST(ContendedOrgTest, TheRuleLooksAtEveryByteOfTheCode) {
  EXPECT_FALSE(ContendedPlacementReason(TimingModel::Spectrum48K, 16000, 384));
  EXPECT_TRUE(ContendedPlacementReason(TimingModel::Spectrum48K, 16000, 385));
  EXPECT_TRUE(ContendedPlacementReason(TimingModel::Spectrum128K, 32767, 1));
  EXPECT_FALSE(ContendedPlacementReason(TimingModel::Spectrum128K, 32768, 30000));
  EXPECT_FALSE(ContendedPlacementReason(TimingModel::SamCoupe, 30000, 3000)) << "nothing is known of the SAM";
}

// The SAM's disk export accepts Org 30000, an address that the 48K and 128K tapes refuse.
TEST(ContendedOrgTest, DisksKeepTheirLimits) {
  ScratchFolder folder;
  ListingOptions options;
  options.Timing = TimingModel::SamCoupe;
  options.Org = Org::Parse("30000");
  EXPECT_TRUE(ExportDesignImage(StillDesign(BorderImage(), BorderImage(), options), folder.File("r.dsk")).outcome.ok());
}

}  // namespace
}  // namespace qf

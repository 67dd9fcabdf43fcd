// Every generated border routine must assemble without error, and to the
// same bytes as an independent assembler (pasmo) makes of the same text.

#include <gtest/gtest.h>

#include <fstream>

#include "AssemblerTestSupport.h"
#include "BorderImage.h"
#include "Listing.h"
#include "support/Pasmo.h"

namespace qf::assembler {
namespace {

enum class Picture { Empty, Colourful, AllSpacers };

BorderImage MakePicture(Picture kind) {
  BorderImage image;
  if (kind == Picture::Empty) return image;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const bool spacer = kind == Picture::AllSpacers || (column + row) % 7 == 6;
      image.SetCell(column, row, spacer ? SpacerCode : static_cast<uint8_t>((column * 5 + row) % kSlotCount));
    }
  }
  return image;
}

struct GeneratedCase {
  TimingModel model;
  bool exitOnKeypress;
  Picture top;
  Picture bottom;
  const char* org;
};

std::string Name(const GeneratedCase& c) {
  const char* models[] = {"Spectrum48K", "Spectrum128K", "Pentagon", "SamCoupe", "Spectrum2A"};
  const char* pictures[] = {"Empty", "Colourful", "AllSpacers"};
  return std::string(models[static_cast<int>(c.model)]) + (c.exitOnKeypress ? "_KeyExit_" : "_NoExit_") + "Top" +
         pictures[static_cast<int>(c.top)] + "_Bottom" + pictures[static_cast<int>(c.bottom)] + "_Org" + c.org;
}

std::vector<GeneratedCase> AllCases() {
  std::vector<GeneratedCase> cases;
  for (TimingModel model :
       {TimingModel::Spectrum48K, TimingModel::Spectrum128K, TimingModel::Pentagon, TimingModel::SamCoupe,
        TimingModel::Spectrum2A}) {
    for (bool exitOnKeypress : {true, false}) {
      for (Picture bottom : {Picture::Empty, Picture::Colourful}) {
        cases.push_back({model, exitOnKeypress, Picture::Colourful, bottom, "40000"});
      }
    }
    cases.push_back({model, true, Picture::AllSpacers, Picture::AllSpacers, "40000"});
    cases.push_back({model, false, Picture::Empty, Picture::Empty, "32768"});
  }
  return cases;
}

Listing Generate(const GeneratedCase& c) {
  ListingOptions options;
  options.Org = Org::Parse(c.org);
  options.Timing = c.model;
  options.ExitOnKeypress = c.exitOnKeypress;
  BorderImage top = MakePicture(c.top);
  top.MergeSpacerRuns();  // what every export does before generating
  return GenerateListing(top, MakePicture(c.bottom), options);
}

class GeneratedListingTest : public ::testing::TestWithParam<GeneratedCase> {};

TEST_P(GeneratedListingTest, AssemblesWithoutError) {
  const Listing listing = Generate(GetParam());
  ASSERT_FALSE(listing.empty());
  const asmtest::AssemblyRun run = asmtest::Assemble(listing);
  EXPECT_EQ(run.LineMessages(), std::vector<std::string>{});
  EXPECT_EQ(run.Summary(), "Assembly complete - 0 error(s), 0 warning(s).");
  EXPECT_GT(run.length, 0);
}

// pasmo reads the listing from a file; its binary output starts at the
// lowest address written, which is the listing's single origin.
TEST_P(GeneratedListingTest, BytesEqualPasmo) {
  QF_NEED_PASMO();
  const Listing listing = Generate(GetParam());
  const asmtest::AssemblyRun run = asmtest::Assemble(listing);
  ASSERT_EQ(run.Summary(), "Assembly complete - 0 error(s), 0 warning(s).");

  const testsupport::ScratchFolder folder;
  const std::string source = folder.File("in.asm");
  {
    std::ofstream file(source, std::ios::binary);
    for (const std::string& line : listing) file << line << "\n";
  }
  const testsupport::PasmoRun pasmo = testsupport::RunPasmo(source, folder.File("out.bin"));
  ASSERT_TRUE(pasmo.ok) << pasmo.log;
  EXPECT_EQ(std::string(run.code.begin(), run.code.end()), std::string(pasmo.code.begin(), pasmo.code.end()));
}

INSTANTIATE_TEST_SUITE_P(Models, GeneratedListingTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<GeneratedCase>& info) { return Name(info.param); });

}  // namespace
}  // namespace qf::assembler

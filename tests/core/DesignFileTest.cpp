#include <gtest/gtest.h>

#include "CoreTestFiles.h"
#include "DesignFile.h"

namespace qf {
namespace {

using testsupport::ScratchFolder;

// Two frames that use every way a cell and a slot can be written: colour
// cells, spacers, a byte a border file may bring, a slot without a colour.
Design TwoFrames() {
  Design design;
  design.timing = TimingModel::SamCoupe;
  design.org = Org::Parse("$9C40 ");
  design.exitOnKeypress = false;
  DesignFrame first;
  first.top.SetCell(0, 0, 5);
  first.top.SetCell(47, 23, SpacerCode);
  first.bottom.SetCell(3, 7, 2);
  first.hold = 255;
  DesignFrame second = first;
  second.bottom.SetCell(20, 9, 9);
  second.palette = {7, kNoColour, 2, 3, 4, 0};
  second.hold = 1;
  design.frames = {first, second};
  return design;
}

TEST(DesignFileTest, SavedDesignsReadBackWhole) {
  ScratchFolder folder;
  const std::string path = folder.File("effect.qfd");
  const Design design = TwoFrames();
  ASSERT_TRUE(SaveDesignFile(path, design).ok());
  Design read;
  ASSERT_TRUE(LoadDesignFile(path, read).ok());
  EXPECT_EQ(read, design);
}

TEST(DesignFileTest, RowsArePlainSymbolsUnlessACellHasNone) {
  const std::string text = DesignText(TwoFrames());
  EXPECT_NE(text.find("\"500000000000000000000000000000000000000000000000\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"00000000000000000000000000000000000000000000000.\""), std::string::npos);
  // The row holding byte 9 is written as numbers, in the second frame only.
  EXPECT_NE(text.find("9,"), std::string::npos);
  EXPECT_NE(text.find("\"model\": \"sam\""), std::string::npos);
  EXPECT_NE(text.find("null"), std::string::npos);
}

// Replaces the first occurrence of `from` in a valid design's text.
std::string Edited(const std::string& from, const std::string& to) {
  std::string text = DesignText(TwoFrames());
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

std::string Repeated(const std::string& item, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += item;
  return text;
}

TEST(DesignFileTest, DamagedOrNewerTextsAreRefusedWithWhatIsWrongAndChangeNothing) {
  const struct {
    std::string text;
    std::string says;
  } cases[] = {
      {"{\"format\": ", "not JSON"},
      {"[1, 2]", "not a Quillframe 3000 design"},
      {Edited("\"version\": 1", "\"version\": 3"), "written by a newer Quillframe 3000 (design version 3; this one reads up to version 2)"},
      {Edited("\"model\": \"sam\"", "\"model\": \"c64\""), "model \"c64\""},
      {Edited("\"hold\": 255", "\"hold\": 256"), "frame 1 hold is not a whole number from 1 to 255"},
      {Edited("\"500000", "\"50000"), "frame 1 top picture row 0 is not 48 symbols long"},
      {Edited("\"500000", "\"X00000"),
       "frame 1 top picture row 0 holds \"X\", which is neither a slot 0 to 5 nor the spacer \".\""},
      {Edited("\"palette\": [", "\"palette\": [8, "), "frame 1 palette does not have 6 slots"},
      {Edited("\"frames\": [", "\"frames\": [], \"x\": ["), "frames are not a list of 1 to 1024"},
      {Edited("\"exitOnKeypress\": false", "\"exitOnKeypress\": 0"), "exitOnKeypress"},
      {Edited("\"org\": \"", "\"org\": 3.5, \"x\": \""), "its org is neither a text nor a whole number"},
      // Texts that would take gigabytes to hold whole are refused as they are read.
      {std::string(16 << 20, '['), "it nests deeper than any design"},
      {Edited("\"palette\": [", "\"palette\": [" + Repeated("0,", 5000)), 
       "it holds a list of more than 4096 items, longer than any design's (a design has at most 1024 frames)"},
  };
  for (const auto& c : cases) {
    Design design;
    design.org = Org::Parse("untouched");
    const Outcome outcome = ParseDesignText(c.text, design);
    EXPECT_FALSE(outcome.ok());
    EXPECT_NE(outcome.error.find(c.says), std::string::npos) << outcome.error;
    EXPECT_EQ(design.org.text, "untouched");
  }
}

// A second frame that paints every part of the TV frame: a line above the
// strips, a line beside the paper holding a byte without a symbol, and the
// last line of the frame.
Design WithWholeFrame() {
  Design design = TwoFrames();
  DesignFrame whole = design.frames[0];
  whole.above.SetCell(0, 0, 3);
  whole.beside.SetCell(1, 191, 9);
  whole.below.SetCell(47, 23, SpacerCode);
  design.frames.insert(design.frames.begin() + 1, whole);
  return design;
}

TEST(DesignFileTest, WholeFramesAreWrittenAsVersionTwoAndReadBackWhole) {
  const Design design = WithWholeFrame();
  const std::string text = DesignText(design);
  EXPECT_NE(text.find("\"version\": 2"), std::string::npos);
  // Only the frame that paints around the strips carries those lines.
  for (const char* part : {"\"above\"", "\"beside\"", "\"below\""}) {
    const size_t at = text.find(part);
    ASSERT_NE(at, std::string::npos) << part;
    EXPECT_EQ(text.find(part, at + 1), std::string::npos) << part;
  }
  Design read;
  ASSERT_TRUE(ParseDesignText(text, read).ok());
  EXPECT_EQ(read, design);
  EXPECT_EQ(read.frames[1].Whole().Cell(1, kPaperFirstLine + 191), 9);
}

// Builds that know only the strips read version 1; a design that needs
// nothing more is written so they open it.
TEST(DesignFileTest, AStripDesignIsWrittenAsVersionOne) {
  const std::string text = DesignText(TwoFrames());
  EXPECT_NE(text.find("\"version\": 1"), std::string::npos);
  EXPECT_EQ(text.find("\"above\""), std::string::npos);
}

TEST(DesignFileTest, AVersionOneFileOpensWithItsStripsInTheirBands) {
  // Version 1 had no lines around the strips; a member of that name is not its own.
  const std::string text = Edited("\"hold\": 255", "\"hold\": 255, \"above\": 7");
  Design read;
  ASSERT_TRUE(ParseDesignText(text, read).ok());
  EXPECT_EQ(read, TwoFrames());
  const BorderImage whole = read.frames[0].Whole();
  EXPECT_EQ(whole.Cell(0, StripFirstLine(Strip::Top)), 5);
  EXPECT_EQ(whole.Cell(3, StripFirstLine(Strip::Bottom) + 7), 2);
  EXPECT_EQ(read.frames[0].PaintsOnlyStrips(), true);
}

TEST(DesignFileTest, DamagedLinesAroundTheStripsAreRefused) {
  const std::string text = DesignText(WithWholeFrame());
  const auto edited = [&text](const std::string& from, const std::string& to) {
    std::string copy = text;
    return copy.replace(copy.find(from), from.size(), to);
  };
  const struct {
    std::string text;
    std::string says;
  } cases[] = {
      {edited("\"beside\": [", "\"beside\": [\"" + std::string(48, '0') + "\", "),
       "frame 2 beside lines does not have 192 rows"},
      {edited("\"3" + std::string(47, '0'), "\"3X" + std::string(46, '0')),
       "frame 2 above lines row 0 holds \"X\""},
      {edited("\"below\": [", "\"below\": 0, \"x\": ["), "frame 2 below lines does not have 24 rows"},
  };
  for (const auto& c : cases) {
    Design design;
    const Outcome outcome = ParseDesignText(c.text, design);
    EXPECT_FALSE(outcome.ok());
    EXPECT_NE(outcome.error.find(c.says), std::string::npos) << outcome.error;
    EXPECT_EQ(design, Design{});
  }
}

// The reader refuses a file longer than kMaxDesignFileBytes unread, so the
// longest text the writer makes must stay below it: the most frames, each
// painting every line with bytes that are written as three-digit numbers.
TEST(DesignFileTest, TheLongestDesignTheWriterMakesIsNotRefusedForItsSize) {
  Design design;
  BorderImage whole(kFrameLines);
  for (uint8_t& cell : whole.StorageOrder()) cell = 255;
  design.frames[0].SetWhole(whole);
  design.frames[0].palette = {kNoColour, kNoColour, kNoColour, kNoColour, kNoColour, kNoColour};
  design.frames[0].hold = kMaxHold;
  design.org = Org::Parse(std::string(64, '9'));
  const size_t oneFrame = DesignText(design).size();
  design.frames.push_back(design.frames[0]);
  const size_t eachMore = DesignText(design).size() - oneFrame;
  const uint64_t longest = oneFrame + eachMore * (kMaxDesignFrames - 1);
  EXPECT_LT(longest, kMaxDesignFileBytes);
  EXPECT_GT(longest, kMaxDesignFileBytes / 2) << "the bound is far above any design";
}

// People write design files by hand, and an address is a number to them.
TEST(DesignFileTest, AnOrgWrittenAsANumberIsTakenAsItsText) {
  for (const auto& [written, org] : {std::pair{"32768", "32768"}, {"-1", "-1"}, {"\"$8000\"", "$8000"}}) {
    Design design;
    const Outcome outcome = ParseDesignText(Edited("\"org\": \"" + TwoFrames().org.text + "\"", "\"org\": " + std::string(written)), design);
    EXPECT_TRUE(outcome.ok()) << written << ": " << outcome.error;
    EXPECT_EQ(design.org.text, org);
  }
}

TEST(DesignFileTest, AFileThatCannotBeReadIsNamed) {
  ScratchFolder folder;
  Design design;
  const std::string missing = folder.File("missing.qfd");
  EXPECT_EQ(LoadDesignFile(missing, design).error, "Cannot open \"" + missing + "\": No such file or directory.");
  // A device has no size, and reading it would never end.
  EXPECT_EQ(LoadDesignFile("/dev/zero", design).error,
            "Cannot read the design \"/dev/zero\": it is empty or not a plain file.");
  const std::string damaged = folder.File("damaged.qfd");
  test::WriteBytes(damaged, "{}");
  EXPECT_EQ(LoadDesignFile(damaged, design).error,
            "Cannot read the design \"" + damaged + "\": it is not a Quillframe 3000 design.");
}

TEST(DesignTest, EachTvFrameShowsTheFrameWhoseHoldCoversIt) {
  Design design;
  design.frames.resize(3);
  design.frames[0].hold = 2;
  design.frames[1].hold = 1;
  design.frames[2].hold = 3;
  EXPECT_EQ(design.LoopLength(), 6);
  // Frame 0 of a run is the entry frame; the loop starts in frame 1.
  const int expected[] = {0, 0, 0, 1, 2, 2, 2, 0, 0, 1};
  for (int tv = 0; tv < 10; ++tv) EXPECT_EQ(design.FrameShownIn(tv), expected[tv]) << tv;
}

}  // namespace
}  // namespace qf

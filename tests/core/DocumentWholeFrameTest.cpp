// Editing every line of the current frame: the strips are its bands, so an
// edit on either side shows on the other; undo covers the lines outside
// them; and the modified flag sees those lines, which only a design file holds.

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "BorderDocument.h"
#include "CoreTestFiles.h"

namespace qf {
namespace {

using testsupport::ScratchFolder;

// A frame line's cell in the middle of the line's unit, for strokes.
RowPosition At(int line, double unit) { return {line + 0.5, unit + 0.5}; }

class DocumentWholeFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document.Subscribe([this](unsigned change) { told.push_back(change); });
  }

  BorderDocument document;
  std::vector<unsigned> told;
};

TEST_F(DocumentWholeFrameTest, AStrokeBesideThePaperIsOneStepOfItsOwnLinesThatUndoTakesBack) {
  // A vertical stroke down the left border, from the line above the top strip to the first one below the bottom strip.
  document.PaintFrameStroke(At(23, 0), At(264, 0), 3);
  const BorderImage painted = document.WholePicture();
  for (int line : {23, 24, 47, 48, 239, 240, 263, 264}) EXPECT_EQ(painted.Cell(0, line), 3) << line;
  EXPECT_EQ(painted.Cell(0, 22), 0);
  EXPECT_EQ(painted.Cell(0, 265), 0);
  EXPECT_EQ(document.Frame(0).beside.Cell(0, 100 - kPaperFirstLine), 3);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], kTopPictureChanged | kBottomPictureChanged | kOuterLinesChanged | kModifiedChanged);
  EXPECT_EQ(document.History().StepCount(), 1u);
  // 242 cells changed, each kept once: far below a copy of the frame's 13,824.
  EXPECT_LT(document.History().Bytes(), 242u * 8u);

  told.clear();
  document.Undo();
  EXPECT_EQ(document.WholePicture(), BorderImage(kFrameLines));
  EXPECT_FALSE(document.IsModified());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], kTopPictureChanged | kBottomPictureChanged | kOuterLinesChanged | kModifiedChanged);
  document.Redo();
  EXPECT_EQ(document.WholePicture(), painted);
}

TEST_F(DocumentWholeFrameTest, AnEditOfOneBesidePaperLineTellsOnlyOfTheOuterLines) {
  document.EditWhole([](BorderImage& whole) { whole.PaintCell(130, 0, 5); });
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], kOuterLinesChanged | kModifiedChanged);
  EXPECT_EQ(document.Picture(Strip::Top), BorderImage());
  EXPECT_EQ(document.Picture(Strip::Bottom), BorderImage());
  told.clear();
  document.EditWhole([](BorderImage&) {});
  EXPECT_TRUE(told.empty()) << "an edit that changes nothing tells nobody";
  EXPECT_EQ(document.History().StepCount(), 1u);
}

TEST_F(DocumentWholeFrameTest, TheStripsAreTheBandsOfTheWholePicture) {
  // A band line painted on the whole frame is the strip's row ...
  document.EditWhole([](BorderImage& whole) {
    whole.PaintCell(StripFirstLine(Strip::Bottom) + 7, 3, 4);
    whole.PaintCell(StripFirstLine(Strip::Top), 0, 2);
  });
  EXPECT_EQ(document.Picture(Strip::Bottom).Cell(1, 7), 4);
  EXPECT_EQ(document.Picture(Strip::Top).Cell(0, 0), 2);
  EXPECT_EQ(told.back() & (kTopPictureChanged | kBottomPictureChanged | kOuterLinesChanged),
            kTopPictureChanged | kBottomPictureChanged);
  // ... and a strip's row is the band line.
  document.PaintCell(Strip::Top, 23, 6, 1);
  EXPECT_EQ(document.WholePicture().Cell(2, StripFirstLine(Strip::Top) + 23), 1);
  EXPECT_EQ(document.WholePicture().Cell(2, kPaperFirstLine), 0);
}

TEST_F(DocumentWholeFrameTest, AWholePictureOfAnotherHeightIsRefusedAndChangesNothing) {
  EXPECT_THROW(document.EditWhole([](BorderImage& whole) { whole = BorderImage(kRows); }), std::invalid_argument);
  EXPECT_TRUE(told.empty());
  EXPECT_FALSE(document.CanUndo());
  EXPECT_EQ(document.WholePicture(), BorderImage(kFrameLines));
}

// Undo shows the frame it changes, outer lines as much as the strips.
TEST_F(DocumentWholeFrameTest, UndoOfAnotherFramesOuterLinesShowsThatFrame) {
  document.AddFrame();
  document.EditWhole([](BorderImage& whole) { whole.PaintCell(kFrameLines - 1, 0, 1); });
  document.SelectFrame(0);
  document.Undo();
  EXPECT_EQ(document.CurrentFrame(), 1);
  EXPECT_TRUE(document.Frame(1).below.IsImageEmpty());
  document.Redo();
  EXPECT_EQ(document.Frame(1).below.Cell(0, kRows - 1), 1);
  EXPECT_TRUE(document.Frame(0).PaintsOnlyStrips());
}

// A border file holds a strip and no more: once a line outside the strips is
// painted, the work is a design, and saving both strips still leaves it
// unsaved, so closing asks for a design file.
TEST(DocumentWholeFrameModifiedTest, LinesOutsideTheStripsAreWorkOnlyADesignFileSaves) {
  ScratchFolder scratch;
  for (const int line : {0, 23, kPaperFirstLine, kPaperEndLine - 1, kFrameLines - 1}) {
    BorderDocument document;
    document.EditWhole([line](BorderImage& whole) { whole.PaintCell(line, 0, 2); });
    EXPECT_TRUE(document.IsModified()) << line;
    EXPECT_TRUE(document.HoldsDesign()) << line;
    ASSERT_TRUE(document.SavePicture(Strip::Top, scratch.File("top.bdr")).ok());
    ASSERT_TRUE(document.SavePicture(Strip::Bottom, scratch.File("bottom.bdr")).ok());
    EXPECT_TRUE(document.IsModified()) << line;
    document.Undo();
    EXPECT_FALSE(document.IsModified()) << "back to what the border files hold, line " << line;
    EXPECT_FALSE(document.HoldsDesign()) << line;
    document.Redo();
    ASSERT_TRUE(document.SaveDesign(scratch.File("whole.qfd")).ok());
    EXPECT_FALSE(document.IsModified()) << line;
    document.EditWhole([line](BorderImage& whole) { whole.PaintCell(line, 3, 4); });
    EXPECT_TRUE(document.IsModified()) << "a saved design compares every line, line " << line;
    document.Undo();
    EXPECT_FALSE(document.IsModified()) << line;
  }
}

}  // namespace
}  // namespace qf

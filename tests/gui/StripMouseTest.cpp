// Mouse editing on both strips through real mouse events: presses in both
// edit modes, painting drags and how they end.

#include <QComboBox>
#include <QRadioButton>

#include "PaintCounter.h"
#include "StripRender.h"
#include "WindowFixture.h"

namespace qf::gui::test {
namespace {

enum class Strip { Top, Bottom };

qf::Strip DocumentStrip(Strip strip) { return strip == Strip::Top ? qf::Strip::Top : qf::Strip::Bottom; }

class StripMouseTest : public WindowFixture, public ::testing::WithParamInterface<Strip> {
 protected:
  StripView* View() const { return GetParam() == Strip::Top ? ui->pbxTopBorder : ui->pbxBottomBorder; }
  const BorderImage& Picture() const { return window->Document().Picture(DocumentStrip(GetParam())); }
  const BorderImage& OtherPicture() const {
    return window->Document().Picture(DocumentStrip(GetParam() == Strip::Top ? Strip::Bottom : Strip::Top));
  }
  PictureEdit EditPicture() { return GetParam() == Strip::Top ? EditTop() : EditBottom(); }
  StripView* OtherView() const {
    return GetParam() == Strip::Top ? ui->pbxBottomBorder : ui->pbxTopBorder;
  }
  void SizeMode() { ui->optSizeMode->setChecked(true); }
};

struct PressCase {
  const char* name;
  bool sizeMode;
  Qt::MouseButton button;
  QPoint where;
  int column;  // the column expected to change, in row `row`
  int row;
  uint8_t expected;
  int movePaints;  // what a move with the button still held paints: a cell value, or -1 for nothing
};

// Start values: left paints Colour 1, right paints Background; the right
// list is set to Colour 3 so a right press makes a visible change.
const PressCase kPresses[] = {
    {"ColourLeftTopLeftCorner", false, Qt::LeftButton, {0, 0}, 0, 0, 1, 1},
    {"ColourRightBottomRightCorner", false, Qt::RightButton, {719, 47}, 14, 23, 3, 3},
    {"ColourLeftSecondUnitPaintsTheFirstCell", false, Qt::LeftButton, {16, 10}, 0, 5, 1, 1},
    {"ColourLeftThirdUnitPaintsTheFirstCell", false, Qt::LeftButton, {47, 10}, 0, 5, 1, 1},
    {"ColourLeftFourthUnitPaintsTheSecondCell", false, Qt::LeftButton, {48, 10}, 1, 5, 1, 1},
    {"SizeLeftUnitZeroInsertsIntoColumnOne", true, Qt::LeftButton, {0, 0}, 1, 0, SpacerCode, -1},
    {"SizeLeftUnitTwoInsertsIntoColumnOne", true, Qt::LeftButton, {40, 6}, 1, 3, SpacerCode, -1},
    {"SizeLeftBottomRightCorner", true, Qt::LeftButton, {719, 47}, 15, 23, SpacerCode, -1},
};

TEST_P(StripMouseTest, PressEditsTheCellUnderThePointer) {
  ui->cboMBRight->setCurrentIndex(3);
  for (const PressCase& c : kPresses) {
    EditPicture()->ClearImage();
    ui->optColourMode->setChecked(!c.sizeMode);
    ui->optSizeMode->setChecked(c.sizeMode);
    BorderImage expected = Picture();
    expected.SetCell(c.column, c.row, c.expected);
    Press(View(), c.button, c.where);
    EXPECT_EQ(Picture(), expected) << c.name;
    // A move to unit 40 of a row twelve rows away (column 13 of an empty row).
    const int probeRow = (c.row + 12) % kRows;
    Move(View(), At(probeRow, 40));
    EXPECT_EQ(Picture().Cell(13, probeRow), c.movePaints < 0 ? 0 : c.movePaints) << c.name;
    Release(View(), c.button, At(probeRow, 40));
    // After the release the drag is over.
    const BorderImage released = Picture();
    MiddleDrag(View(), At(probeRow, 41), At(probeRow, 44));
    EXPECT_EQ(Picture(), released) << c.name;
  }
}

TEST_P(StripMouseTest, SizeModeRightPressRemovesTheSpacerAfterTheCell) {
  SizeMode();
  EditPicture()->SetCell(1, 7, SpacerCode);
  EditPicture()->SetCell(2, 7, 4);
  Press(View(), Qt::RightButton, At(7, 1));
  EXPECT_EQ(Picture().Cell(1, 7), 4);
  // A press in Size Mode starts no drag.
  const BorderImage afterPress = Picture();
  Move(View(), At(7, 20));
  EXPECT_EQ(Picture(), afterPress);
  Release(View(), Qt::RightButton, At(7, 20));
}

TEST_P(StripMouseTest, ColourPressOnASpacerMakesTheRestOfTheRowMoveRight) {
  EditPicture()->SetCell(0, 2, SpacerCode);
  EditPicture()->SetCell(1, 2, 2);
  Press(View(), Qt::LeftButton, At(2, 0));
  Release(View(), Qt::LeftButton, At(2, 0));
  EXPECT_EQ(Picture().Cell(0, 2), 1);
  // The Colour 2 cell now starts at unit 3 instead of unit 1.
  EXPECT_EQ(ShownAt(View(), 2, 1), SpectrumColourToRGB(1));
  EXPECT_EQ(ShownAt(View(), 2, 3), SpectrumColourToRGB(2));
}

TEST_P(StripMouseTest, MiddlePressChangesNothingButRepaintsAtOnce) {
  ui->cboMBRight->setCurrentIndex(4);
  for (bool sizeMode : {false, true}) {
    EditPicture()->ClearImage();
    ui->optColourMode->setChecked(true);
    ui->optSizeMode->setChecked(false);
    // A right drag, carried on in Size Mode when the user switches with F6.
    Press(View(), Qt::RightButton, At(3, 0));
    if (sizeMode) QTest::keyClick(window.get(), Qt::Key_F6);
    ASSERT_EQ(ui->optSizeMode->isChecked(), sizeMode);
    Move(View(), At(3, 9));  // the pointer reaches the place of the middle press first
    const BorderImage before = Picture();
    PaintCounter paints(View());
    Press(View(), Qt::MiddleButton, At(3, 9));
    EXPECT_EQ(Picture(), before) << "size mode " << sizeMode;
    EXPECT_EQ(paints.count, 1) << "size mode " << sizeMode;
    // The middle press keeps the drag: the next move paints with the right list's slot.
    Move(View(), At(3, 12));
    EXPECT_EQ(Picture().Cell(4, 3), 4) << "a middle press keeps the drag, size mode " << sizeMode;
    // Any release ends it, the middle one too.
    Release(View(), Qt::MiddleButton, At(3, 12));
    const BorderImage released = Picture();
    Move(View(), At(3, 15));
    EXPECT_EQ(Picture(), released) << "size mode " << sizeMode;
    Release(View(), Qt::RightButton, At(3, 15));
  }
}

TEST_P(StripMouseTest, EveryPressAndPaintingMoveRepaintsAtOnce) {
  PaintCounter paints(View());
  Press(View(), Qt::LeftButton, At(0, 0));
  EXPECT_EQ(paints.count, 1);
  Move(View(), At(0, 3));
  EXPECT_EQ(paints.count, 2);
  EXPECT_EQ(ShownAt(View(), 0, 3), SpectrumColourToRGB(1));
  Release(View(), Qt::LeftButton, At(0, 3));
}

TEST_P(StripMouseTest, LeftDragPaintsEveryCellThePointerCrossedUntilRelease) {
  Press(View(), Qt::LeftButton, At(4, 0));
  Move(View(), At(4, 3));
  Move(View(), At(4, 9));  // column 2 lies between the two positions
  Move(View(), At(5, 9));
  Release(View(), Qt::LeftButton, At(5, 9));
  for (int column = 0; column <= 3; ++column) EXPECT_EQ(Picture().Cell(column, 4), 1) << column;
  EXPECT_EQ(Picture().Cell(4, 4), 0);
  EXPECT_EQ(Picture().Cell(3, 5), 1);
  EXPECT_EQ(Picture().Cell(2, 5), 0);
  // After the release a press is needed again, on either strip.
  const BorderImage released = Picture();
  MiddleDrag(View(), {100, 20}, {120, 20});
  MiddleDrag(OtherView(), {100, 20}, {120, 20});
  EXPECT_EQ(Picture(), released);
  EXPECT_TRUE(OtherPicture().IsImageEmpty());
}

// A fast drag gives few mouse events: from x 20 to x 700 in one move.
TEST_P(StripMouseTest, AFastDragAcrossTheRowPaintsEveryCellAndIsOneUndoStep) {
  Press(View(), Qt::LeftButton, {20, 15});
  Move(View(), {700, 15});
  Release(View(), Qt::LeftButton, {700, 15});
  for (int column = 0; column < kColumns; ++column) EXPECT_EQ(Picture().Cell(column, 7), column <= 14 ? 1 : 0) << column;
  EXPECT_TRUE(OtherPicture().IsImageEmpty());
  window->EditUndo();
  EXPECT_TRUE(Picture().IsImageEmpty());
  EXPECT_FALSE(window->Document().CanUndo());
}

TEST_P(StripMouseTest, RightDragReadsTheSlotAtEveryMove) {
  ui->cboMBRight->setCurrentIndex(2);
  Press(View(), Qt::RightButton, At(1, 0));
  Move(View(), At(1, 3));
  ui->cboMBRight->setCurrentIndex(5);
  Move(View(), At(1, 6));
  Release(View(), Qt::RightButton, At(1, 6));
  EXPECT_EQ(Picture().Cell(0, 1), 2);
  EXPECT_EQ(Picture().Cell(1, 1), 2);
  EXPECT_EQ(Picture().Cell(2, 1), 5);
}

TEST_P(StripMouseTest, MovesOutsideTheViewPaintNothingAndEndTheDrag) {
  const QPoint outside[] = {{720, 10}, {-1, 10}, {100, 48}, {100, -1}};
  for (QPoint where : outside) {
    EditPicture()->ClearImage();
    Press(View(), Qt::LeftButton, At(0, 0));
    Move(View(), where);
    Move(View(), At(0, 3));  // back inside with the button still held
    EXPECT_EQ(Picture().Cell(1, 0), 0) << where.x() << "," << where.y();
    Release(View(), Qt::LeftButton, At(0, 3));
  }
}

TEST_P(StripMouseTest, LeaveEventEndsTheDragForGood) {
  Press(View(), Qt::LeftButton, At(0, 0));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(View(), &leave);
  Move(View(), At(0, 6));
  EXPECT_EQ(Picture().Cell(2, 0), 0);
  Release(View(), Qt::LeftButton, At(0, 6));
}

TEST_P(StripMouseTest, DragNeverCarriesIntoTheOtherStrip) {
  // The button stays down while the pointer crosses into the other strip.
  // The press grabbed the mouse, so Qt keeps sending the moves to the pressed
  // view, which finds them outside itself.
  Press(View(), Qt::LeftButton, At(0, 0));
  Move(View(), {100, GetParam() == Strip::Top ? 100 : -50});
  Move(OtherView(), At(0, 6));
  Move(OtherView(), At(3, 9));
  Release(OtherView(), Qt::LeftButton, At(3, 9));
  EXPECT_TRUE(OtherPicture().IsImageEmpty());
  EXPECT_EQ(Picture().Cell(2, 0), 0);
  EXPECT_EQ(Picture().Cell(0, 0), 1);
}

TEST_P(StripMouseTest, SwitchingToSizeModeDuringADragKeepsPainting) {
  Press(View(), Qt::LeftButton, At(6, 0));
  QTest::keyClick(window.get(), Qt::Key_F6);
  ASSERT_TRUE(ui->optSizeMode->isChecked());
  Move(View(), At(6, 3));
  EXPECT_EQ(Picture().Cell(1, 6), 1);
  Release(View(), Qt::LeftButton, At(6, 3));
  Move(View(), At(6, 6));
  EXPECT_EQ(Picture().Cell(2, 6), 0);
}

TEST_P(StripMouseTest, MovesAfterASizeModePressPaintNothing) {
  // A size-mode press ends a drag begun in Colour Mode before F6.
  ui->cboMBRight->setCurrentIndex(3);
  Press(View(), Qt::RightButton, At(20, 0));
  QTest::keyClick(window.get(), Qt::Key_F6);
  ASSERT_TRUE(ui->optSizeMode->isChecked());
  Press(View(), Qt::LeftButton, At(21, 0));
  const BorderImage afterSizePress = Picture();
  EXPECT_EQ(afterSizePress.Cell(1, 21), SpacerCode);
  Move(View(), At(21, 9));
  Release(View(), Qt::LeftButton, At(21, 9));
  Release(View(), Qt::RightButton, At(21, 9));
  EXPECT_EQ(Picture(), afterSizePress);

  Press(View(), Qt::LeftButton, At(8, 0));
  const BorderImage afterPress = Picture();
  EXPECT_EQ(afterPress.Cell(1, 8), SpacerCode);
  Move(View(), At(8, 6));
  Move(View(), At(9, 9));
  Release(View(), Qt::LeftButton, At(9, 9));
  EXPECT_EQ(Picture(), afterPress);
}

TEST_P(StripMouseTest, SecondPressOfADoubleClickIsAPress) {
  SizeMode();
  QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, At(0, 0));
  QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, At(0, 0));
  QTest::mouseDClick(View(), Qt::LeftButton, Qt::NoModifier, At(0, 0));
  QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, At(0, 0));
  EXPECT_EQ(Picture().Cell(1, 0), SpacerCode);
  EXPECT_EQ(Picture().Cell(2, 0), SpacerCode);
  EXPECT_EQ(Picture().Cell(3, 0), 0);
}

TEST_P(StripMouseTest, EditsOnlyItsOwnPicture) {
  Press(View(), Qt::LeftButton, At(0, 0));
  Move(View(), At(10, 30));
  Release(View(), Qt::LeftButton, At(10, 30));
  EXPECT_FALSE(Picture().IsImageEmpty());
  EXPECT_TRUE(OtherPicture().IsImageEmpty());
}

INSTANTIATE_TEST_SUITE_P(BothStrips, StripMouseTest, ::testing::Values(Strip::Top, Strip::Bottom),
                         [](const auto& info) { return info.param == Strip::Top ? "Top" : "Bottom"; });

}  // namespace
}  // namespace qf::gui::test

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

class StripMouseTest : public WindowFixture, public ::testing::WithParamInterface<Strip> {
 protected:
  StripView* View() const { return GetParam() == Strip::Top ? window->pbxTopBorder : window->pbxBottomBorder; }
  const BorderImage& Picture() const { return GetParam() == Strip::Top ? window->TopBorder : window->BottomBorder; }
  const BorderImage& OtherPicture() const {
    return GetParam() == Strip::Top ? window->BottomBorder : window->TopBorder;
  }
  PictureEdit EditPicture() { return GetParam() == Strip::Top ? EditTop() : EditBottom(); }
  StripView* OtherView() const {
    return GetParam() == Strip::Top ? window->pbxBottomBorder : window->pbxTopBorder;
  }
  void SizeMode() { window->optSizeMode->setChecked(true); }
};

struct PressCase {
  const char* name;
  bool sizeMode;
  Qt::MouseButton button;
  QPoint where;
  int column;  // the column expected to change, in row `row`
  int row;
  uint8_t expected;
  int mouseButton;  // MouseButton after the press
};

// Start values: left paints Colour 1, right paints Background; the right
// list is set to Colour 3 so a right press makes a visible change.
const PressCase kPresses[] = {
    {"ColourLeftTopLeftCorner", false, Qt::LeftButton, {0, 0}, 0, 0, 1, 1},
    {"ColourRightBottomRightCorner", false, Qt::RightButton, {719, 47}, 14, 23, 3, 2},
    {"ColourLeftSecondUnitPaintsTheFirstCell", false, Qt::LeftButton, {16, 10}, 0, 5, 1, 1},
    {"ColourLeftThirdUnitPaintsTheFirstCell", false, Qt::LeftButton, {47, 10}, 0, 5, 1, 1},
    {"ColourLeftFourthUnitPaintsTheSecondCell", false, Qt::LeftButton, {48, 10}, 1, 5, 1, 1},
    {"SizeLeftUnitZeroInsertsIntoColumnOne", true, Qt::LeftButton, {0, 0}, 1, 0, SpacerCode, 0},
    {"SizeLeftUnitTwoInsertsIntoColumnOne", true, Qt::LeftButton, {40, 6}, 1, 3, SpacerCode, 0},
    {"SizeLeftBottomRightCorner", true, Qt::LeftButton, {719, 47}, 15, 23, SpacerCode, 0},
};

TEST_P(StripMouseTest, PressEditsTheCellUnderThePointer) {
  window->cboMBRight->setCurrentIndex(3);
  for (const PressCase& c : kPresses) {
    EditPicture()->ClearImage();
    window->optColourMode->setChecked(!c.sizeMode);
    window->optSizeMode->setChecked(c.sizeMode);
    BorderImage expected = Picture();
    expected.SetCell(c.column, c.row, c.expected);
    Press(View(), c.button, c.where);
    EXPECT_EQ(Picture(), expected) << c.name;
    EXPECT_EQ(window->MouseButton, c.mouseButton) << c.name;
    Release(View(), c.button, c.where);
    EXPECT_EQ(window->MouseButton, 0) << c.name;
  }
}

TEST_P(StripMouseTest, SizeModeRightPressRemovesTheSpacerAfterTheCell) {
  SizeMode();
  EditPicture()->SetCell(1, 7, SpacerCode);
  EditPicture()->SetCell(2, 7, 4);
  Press(View(), Qt::RightButton, At(7, 1));
  EXPECT_EQ(Picture().Cell(1, 7), 4);
  EXPECT_EQ(window->MouseButton, 0);
  Release(View(), Qt::RightButton, At(7, 1));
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
  for (bool sizeMode : {false, true}) {
    window->optSizeMode->setChecked(sizeMode);
    window->optColourMode->setChecked(!sizeMode);
    window->MouseButton = 2;
    EditPicture()->SetCell(3, 3, 5);
    const BorderImage before = Picture();
    PaintCounter paints(View());
    Press(View(), Qt::MiddleButton, At(3, 9));
    EXPECT_EQ(Picture(), before) << "size mode " << sizeMode;
    EXPECT_EQ(paints.count, 1) << "size mode " << sizeMode;
    EXPECT_EQ(window->MouseButton, 2) << "a middle press keeps the drag state";
    Release(View(), Qt::MiddleButton, At(3, 9));
    EXPECT_EQ(window->MouseButton, 0);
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

TEST_P(StripMouseTest, LeftDragPaintsEachCellUnderThePointerUntilRelease) {
  Press(View(), Qt::LeftButton, At(4, 0));
  Move(View(), At(4, 3));
  Move(View(), At(4, 9));  // skips column 2: cells between positions stay
  Move(View(), At(5, 9));
  Release(View(), Qt::LeftButton, At(5, 9));
  EXPECT_EQ(window->MouseButton, 0);
  EXPECT_EQ(Picture().Cell(0, 4), 1);
  EXPECT_EQ(Picture().Cell(1, 4), 1);
  EXPECT_EQ(Picture().Cell(2, 4), 0);
  EXPECT_EQ(Picture().Cell(3, 4), 1);
  EXPECT_EQ(Picture().Cell(3, 5), 1);
  // After the release a press is needed again.
  const BorderImage released = Picture();
  window->pbxTopBorderMouseMove(100, 20);
  window->pbxBottomBorderMouseMove(100, 20);
  EXPECT_EQ(Picture(), released);
}

TEST_P(StripMouseTest, RightDragReadsTheSlotAtEveryMove) {
  window->cboMBRight->setCurrentIndex(2);
  Press(View(), Qt::RightButton, At(1, 0));
  Move(View(), At(1, 3));
  window->cboMBRight->setCurrentIndex(5);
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
    EXPECT_EQ(window->MouseButton, 0) << where.x() << "," << where.y();
    Move(View(), At(0, 3));  // back inside with the button still held
    EXPECT_EQ(Picture().Cell(1, 0), 0) << where.x() << "," << where.y();
    Release(View(), Qt::LeftButton, At(0, 3));
  }
}

TEST_P(StripMouseTest, LeaveEventEndsTheDragForGood) {
  Press(View(), Qt::LeftButton, At(0, 0));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(View(), &leave);
  EXPECT_EQ(window->MouseButton, 0);
  Move(View(), At(0, 6));
  EXPECT_EQ(Picture().Cell(2, 0), 0);
  Release(View(), Qt::LeftButton, At(0, 6));
}

TEST_P(StripMouseTest, DragNeverCarriesIntoTheOtherStrip) {
  Press(View(), Qt::LeftButton, At(0, 0));
  Move(View(), {100, GetParam() == Strip::Top ? 100 : -50});
  Move(OtherView(), At(0, 6));
  Move(OtherView(), At(3, 9));
  Release(OtherView(), Qt::LeftButton, At(3, 9));
  EXPECT_TRUE(OtherPicture().IsImageEmpty());
  EXPECT_EQ(Picture().Cell(2, 0), 0);
}

TEST_P(StripMouseTest, SwitchingToSizeModeDuringADragKeepsPainting) {
  Press(View(), Qt::LeftButton, At(6, 0));
  QTest::keyClick(window.get(), Qt::Key_F6);
  ASSERT_TRUE(window->optSizeMode->isChecked());
  Move(View(), At(6, 3));
  EXPECT_EQ(Picture().Cell(1, 6), 1);
  Release(View(), Qt::LeftButton, At(6, 3));
  Move(View(), At(6, 6));
  EXPECT_EQ(Picture().Cell(2, 6), 0);
}

TEST_P(StripMouseTest, MovesAfterASizeModePressPaintNothing) {
  SizeMode();
  window->MouseButton = 1;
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

// The TV Preview playing a design: one pass of the loop, stepped a TV
// frame at a time with the buttons and keys, each TV frame showing the
// design frame its hold puts there; a still design shows as it always did.

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include "DesignExports.h"
#include "FrameView.h"
#include "PreviewWindow.h"
#include "WindowFixture.h"

namespace qf::gui::test {
namespace {

using qf::Strip;

// 48K: top row 0 is scan line 40, the TV's first line 16; its cells start
// about T-state 8937, two pixels a T-state from 24 T before the line.
constexpr int kTopRow0Y = 40 - 16;
constexpr int kTopRow0X = (8937 + 40 - (40 * 224 - 24)) * 2;
// The emulated TV's colours.
constexpr QRgb kBlue = 0x0000D7, kRed = 0xD70000, kGreen = 0x00D700;

BorderImage Filled(uint8_t slot) {
  BorderImage picture;
  picture.Fill(slot);
  return picture;
}

class DesignPlaybackTest : public WindowFixture {
 protected:
  PreviewWindow* Open() {
    window->actPreview->trigger();
    PreviewWindow* preview = window->Preview();
    EXPECT_NE(preview, nullptr);
    return preview;
  }

  // A routine that cannot play the design gives one frame: the reason, shown instead of a picture.
  static bool Refused(PreviewWindow* preview) {
    if (preview->Shown().outcome.ok()) return false;
    EXPECT_EQ(preview->LoopLength(), 1);
    EXPECT_EQ(preview->stack->currentWidget(), preview->lblReason);
    EXPECT_FALSE(preview->cmdPlay->isEnabled());
    return true;
  }

  static QRgb ShownAt(PreviewWindow* preview, int x, int y) {
    const int zoom = preview->pbxFrame->Zoom();
    return preview->pbxFrame->grab().toImage().pixel(x * zoom + zoom / 2, y * zoom + zoom / 2) & 0xFFFFFF;
  }
};

TEST_F(DesignPlaybackTest, SteppingShowsEachTvFrameTheDesignFrameItsHoldPutsThere) {
  BorderDocument& document = window->Document();
  document.ReplacePicture(Strip::Top, Filled(1));
  document.AddFrame();
  document.ReplacePicture(Strip::Top, Filled(2));
  document.SetHold(1, 2);
  PreviewWindow* preview = Open();
  QCoreApplication::processEvents();
  ASSERT_FALSE(Refused(preview)) << preview->Shown().outcome.error;
  ASSERT_EQ(preview->LoopLength(), 3);
  EXPECT_TRUE(preview->cmdStep->isEnabled());
  // The TV frame moves on below the picture, so the header names none.
  EXPECT_EQ(preview->lblFrameInfo->text(), QStringLiteral("48K Spectrum, Org 40000"));

  const QRgb blue = kBlue, red = kRed;
  // TV frame 1 shows design frame 0; frames 2 and 3 design frame 1; then round again.
  const struct {
    std::function<void()> step;
    int tvFrame;
    QRgb colour;
  } steps[] = {
      {[] {}, 1, blue},
      {[&] { preview->cmdStep->click(); }, 2, red},
      {[&] { QTest::keyClick(preview, Qt::Key_Period); }, 3, red},
      {[&] { preview->StepFrames(1); }, 1, blue},
      {[&] { QTest::keyClick(preview, Qt::Key_Comma); }, 3, red},
      {[&] { preview->cmdStepBack->click(); }, 2, red},
  };
  for (const auto& s : steps) {
    s.step();
    EXPECT_EQ(preview->TvFrame(), s.tvFrame);
    EXPECT_EQ(preview->Shown().top, Filled(s.tvFrame == 1 ? 1 : 2)) << s.tvFrame;
    EXPECT_EQ(ShownAt(preview, kTopRow0X, kTopRow0Y), s.colour) << s.tvFrame;
    EXPECT_TRUE(preview->lblTvFrame->text().startsWith(QStringLiteral("TV frame %1 of 3").arg(s.tvFrame)));
  }
}

// Holds of 3, 2 and 4: TV frames 1 to 3 show design frame 1, 4 and 5 frame
// 2, 6 to 9 frame 3. Shift+period goes to the next design frame's first TV
// frame, Shift+comma to the first of the one before, round the loop.
TEST_F(DesignPlaybackTest, ShiftWithCommaOrPeriodStepsAWholeDesignFrame) {
  BorderDocument& document = window->Document();
  document.ReplacePicture(Strip::Top, Filled(1));
  document.SetHold(0, 3);
  document.AddFrame();
  document.ReplacePicture(Strip::Top, Filled(2));
  document.SetHold(1, 2);
  document.AddFrame();
  document.ReplacePicture(Strip::Top, Filled(4));
  document.SetHold(2, 4);
  PreviewWindow* preview = Open();
  QCoreApplication::processEvents();
  ASSERT_FALSE(Refused(preview)) << preview->Shown().outcome.error;
  ASSERT_EQ(preview->LoopLength(), 9);
  const auto forward = [&] { QTest::keyClick(preview, Qt::Key_Period, Qt::ShiftModifier); };
  const auto back = [&] { QTest::keyClick(preview, Qt::Key_Comma, Qt::ShiftModifier); };
  const auto tvStep = [&] { QTest::keyClick(preview, Qt::Key_Period); };
  const struct {
    std::function<void()> step;
    int tvFrame;
    int slot;  // the shown frame's top picture
  } steps[] = {{forward, 4, 2}, {forward, 6, 4}, {forward, 1, 1}, {back, 6, 4},
               {tvStep, 7, 4},  {back, 4, 2},    {back, 1, 1},   {[&] { preview->StepDesignFrames(2); }, 6, 4}};
  for (const auto& s : steps) {
    QTest::keyClick(preview, Qt::Key_Space);  // playing: a step pauses
    s.step();
    EXPECT_FALSE(preview->Playing());
    EXPECT_EQ(preview->TvFrame(), s.tvFrame);
    EXPECT_EQ(preview->Shown().top, Filled(s.slot)) << s.tvFrame;
  }
}

TEST_F(DesignPlaybackTest, SpaceAndPlayStartAndPauseAndAStepPauses) {
  window->Document().AddFrame();
  PreviewWindow* preview = Open();
  QCoreApplication::processEvents();
  ASSERT_FALSE(Refused(preview)) << preview->Shown().outcome.error;
  ASSERT_EQ(preview->LoopLength(), 2);
  EXPECT_FALSE(preview->Playing());
  QTest::keyClick(preview, Qt::Key_Space);
  EXPECT_TRUE(preview->Playing());
  EXPECT_EQ(preview->cmdPlay->text(), QStringLiteral("Pause"));
  preview->cmdPlay->click();
  EXPECT_FALSE(preview->Playing());
  preview->cmdPlay->click();
  preview->StepFrames(1);
  EXPECT_FALSE(preview->Playing());
  EXPECT_EQ(preview->cmdPlay->text(), QStringLiteral("Play"));
}

// Five frames held 255 TV frames each: a loop of 1275 TV frames, every one
// showing the frame its hold puts there.
TEST_F(DesignPlaybackTest, ALoopOfLongHoldsPlaysEveryTvFrameFromItsHold) {
  BorderDocument& document = window->Document();
  for (uint8_t slot = 1; slot <= 5; ++slot) {
    if (slot > 1) document.AddFrame();
    document.ReplacePicture(Strip::Top, Filled(slot % 2));
    document.SetHold(document.CurrentFrame(), kMaxHold);
  }
  PreviewWindow* preview = Open();
  QCoreApplication::processEvents();
  ASSERT_FALSE(Refused(preview)) << preview->Shown().outcome.error;
  ASSERT_EQ(preview->LoopLength(), 5 * kMaxHold);
  // Design frames 0, 2 and 4 paint Colour 1 (blue), 1 and 3 Background (black).
  for (const int tvFrame : {1, 255, 256, 510, 511, 1020, 1021, 1275}) {
    preview->StepFrames(tvFrame - preview->TvFrame());
    ASSERT_EQ(preview->TvFrame(), tvFrame);
    const int designFrame = (tvFrame - 1) / kMaxHold;
    EXPECT_EQ(preview->Shown().top, Filled(static_cast<uint8_t>((designFrame + 1) % 2))) << tvFrame;
    EXPECT_EQ(ShownAt(preview, kTopRow0X, kTopRow0Y), designFrame % 2 == 0 ? kBlue : 0x000000u) << tvFrame;
    EXPECT_TRUE(preview->lblTvFrame->text().endsWith(QStringLiteral("design frame %1 of 5").arg(designFrame + 1)));
  }
}

// Three frames, each with its top strip filled with one colour of its own
// and one cell in its bottom strip.
void ThreeFrames(BorderDocument& document) {
  for (uint8_t slot : {1, 2, 3}) {
    if (slot > 1) document.AddFrame();
    document.ReplacePicture(Strip::Top, Filled(slot));
    document.PaintCell(Strip::Bottom, 0, 0, slot);
  }
}

// A cell painted in one design frame: only that frame is emulated again,
// and the loop shows what the edited design's whole loop shows.
TEST_F(DesignPlaybackTest, AnEditEmulatesOnlyTheFrameItChanged) {
  BorderDocument& document = window->Document();
  ThreeFrames(document);
  PreviewWindow* preview = Open();
  QCoreApplication::processEvents();
  ASSERT_FALSE(Refused(preview)) << preview->Shown().outcome.error;
  EXPECT_EQ(preview->FramesEmulated(), 3);
  document.SelectFrame(1);
  // The cell of top row 0 under the point the test reads.
  document.PaintCell(Strip::Top, 0, kTopRow0X / 8, 4);
  QCoreApplication::processEvents();
  EXPECT_EQ(preview->FramesEmulated(), 1);
  preview->StepDesignFrames(1);
  ASSERT_EQ(preview->TvFrame(), 2);
  const Design design = document.CurrentDesign();
  const std::vector<preview::DocumentFrame> whole =
      preview::PreviewEachDesignFrame(design, AssembleDesign(EachFrameHeldOnce(design)));
  ASSERT_EQ(whole.size(), 3u);
  EXPECT_EQ(preview->Shown().top, design.frames[1].top);
  EXPECT_TRUE(preview->Shown().run.frame.pixels == whole[1].run.frame.pixels);
  EXPECT_EQ(ShownAt(preview, kTopRow0X, kTopRow0Y), kGreen);
}

// A frame's own routine fits where the whole one no longer does: the frame
// is shown at once, and once the edits pause the reason replaces it.
TEST_F(DesignPlaybackTest, AnEditThatOverfillsTheMemoryShowsTheReasonOnceTheEditsPause) {
  BorderDocument& document = window->Document();
  ThreeFrames(document);
  const DesignSize size = MeasureDesign(document.CurrentDesign());
  document.SetOrgText(std::to_string(document.OrgValue() + size.roomBytes - size.codeBytes));
  PreviewWindow* preview = Open();
  QCoreApplication::processEvents();
  ASSERT_FALSE(Refused(preview)) << preview->Shown().outcome.error;
  // A spacer's wait takes more code for its time than a colour cell's write.
  BorderImage spacers;
  spacers.Fill(SpacerCode);
  document.ReplacePicture(Strip::Bottom, spacers);
  ASSERT_FALSE(MeasureDesign(document.CurrentDesign()).Fits());
  QCoreApplication::processEvents();
  EXPECT_EQ(preview->FramesEmulated(), 1);
  QTRY_VERIFY(!preview->Shown().outcome.ok());
  EXPECT_TRUE(Refused(preview));
  EXPECT_TRUE(preview->lblReason->text().contains(QStringLiteral("The design's code takes"))) << preview->lblReason->text().toStdString();
}

TEST_F(DesignPlaybackTest, AStillDesignShowsItsFrameAsBeforeWithNothingToPlay) {
  window->Document().ReplacePicture(Strip::Top, Filled(2));
  PreviewWindow* preview = Open();
  QCoreApplication::processEvents();
  EXPECT_EQ(preview->LoopLength(), 0);
  EXPECT_EQ(preview->TvFrame(), 0);
  EXPECT_FALSE(preview->cmdPlay->isEnabled());
  EXPECT_FALSE(preview->actStep->isEnabled());
  EXPECT_EQ(preview->Shown().run.frameNumber, 2);
  EXPECT_EQ(ShownAt(preview, kTopRow0X, kTopRow0Y), kRed);
  QTest::keyClick(preview, Qt::Key_Space);
  EXPECT_FALSE(preview->Playing());
}

}  // namespace
}  // namespace qf::gui::test

// The screenshots of the Design window in docs/, made on demand and never
// in the suite: scripts/design-screenshots.sh runs the disabled case below.

#include <QAction>
#include <QLabel>

#include "DesignWindow.h"
#include "WindowFixture.h"

namespace qf::gui::test {
namespace {

using qf::Strip;

// Diagonal bands of every colour above, a staircase below; each frame moves them on.
void PaintBands(BorderDocument& document, int shift) {
  BorderImage top, bottom;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      top.SetCell(column, row, static_cast<uint8_t>(((column + kRows - row / 2 + shift) / 2) % kSlotCount));
      const int step = (row + shift) / 2;
      bottom.SetCell(column, row, static_cast<uint8_t>(column < step + 2 ? 0 : column < step + 6 ? 5 : 4));
    }
  }
  document.ReplacePicture(Strip::Top, top);
  document.ReplacePicture(Strip::Bottom, bottom);
}

// Raster bars down the whole frame, leaning to the right: every line painted, beside the paper too.
void PaintWholeFrame(BorderDocument& document) {
  document.EditWhole([](BorderImage& whole) {
    for (int line = 0; line < kFrameLines; ++line) {
      for (int column = 0; column < kColumns; ++column)
        whole.SetCell(column, line, static_cast<uint8_t>(1 + ((line + 2 * column) / 12) % (kSlotCount - 1)));
    }
  });
}

class DesignScreenshots : public WindowFixture {};

TEST_F(DesignScreenshots, DISABLED_WriteTheDesignWindowOnThe48KAndTheSam) {
  const QString folder = qEnvironmentVariable("QF_SCREENSHOT_DIR", QStringLiteral("docs"));
  const struct {
    TimingModel model;
    const char* file;
    bool onionSkin;
  } shots[] = {{TimingModel::Spectrum48K, "design.png", false}, {TimingModel::SamCoupe, "design-sam.png", true}};
  for (const auto& shot : shots) {
    BorderDocument& document = window->Document();
    while (document.FrameCount() > 1) document.DeleteFrame();
    document.SetTiming(shot.model);
    document.SetPalette({0, 1, 2, 6, 4, 5});
    PaintBands(document, 0);
    document.SetHold(0, 3);
    for (int frame = 1; frame < 4; ++frame) {
      document.DuplicateFrame();
      PaintBands(document, frame * 2);
    }
    document.SelectFrame(1);
    window->actDesign->trigger();
    DesignWindow* design = window->Design();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(design));
    design->ShowSize();
    // Until the routine plays several frames there is no size to show: the still design then.
    if (design->lblDesignSize->text() == QStringLiteral("No code")) {
      while (document.FrameCount() > 1) document.DeleteFrame();
      design->ShowSize();
    }
    design->actOnionSkin->setChecked(shot.onionSkin && document.FrameCount() > 1);
    // The default size, which the test's smaller screen would not open it at.
    design->resize(1240, 740);
    QApplication::processEvents();
    const QString path = folder + QLatin1Char('/') + QString::fromLatin1(shot.file);
    EXPECT_TRUE(design->grab().save(path)) << qPrintable(path);
  }
}

TEST_F(DesignScreenshots, DISABLED_WriteTheWholeFrameFitIntoTheDesignWindow) {
  const QString folder = qEnvironmentVariable("QF_SCREENSHOT_DIR", QStringLiteral("docs"));
  BorderDocument& document = window->Document();
  document.SetPalette({0, 1, 2, 6, 4, 5});
  PaintWholeFrame(document);
  window->actDesign->trigger();
  DesignWindow* design = window->Design();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(design));
  design->resize(1240, 740);
  QApplication::processEvents();
  design->actFit->trigger();
  design->actGrid->setChecked(false);
  design->ShowSize();
  QApplication::processEvents();
  const QString path = folder + QStringLiteral("/design-frame.png");
  EXPECT_TRUE(design->grab().save(path)) << qPrintable(path);
}

}  // namespace
}  // namespace qf::gui::test

// The Design window's Import Image...: a PNG of the TV frame, asked for
// through the dialog seam, becomes the current frame's every line and
// palette as one undo step, and the readout line says how many pixels differ.

#include <QAction>
#include <QLabel>
#include <QMenu>

#include "DesignWindow.h"
#include "FrameFit.h"
#include "Machines.h"
#include "PngWriter.h"
#include "WindowFixture.h"
#include "support/TestFiles.h"

namespace qf::gui::test {
namespace {

class FrameImageImportTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    window->actDesign->trigger();
    design = window->Design();
    ASSERT_NE(design, nullptr);
    document().SetTiming(TimingModel::SamCoupe);
    document().PaintCell(Strip::Top, 2, 0, 3);
    document().ForgetHistory();
  }

  BorderDocument& document() { return window->Document(); }

  DesignWindow* design = nullptr;
  testsupport::ScratchFolder folder;
};

// A SAM frame picture of bands down the lines, whose colours change every
// 40 pixels along them: five units, so edges fall between colour cells.
RgbPicture Bands() {
  const MachineDescription& sam = MachineFor(TimingModel::SamCoupe);
  RgbPicture picture{sam.frame.FrameWidth(), sam.frame.FrameHeight(), {}};
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) picture.pixels.push_back(sam.border.colours[(y / 12 + x / 40) % 4 + 3]);
  }
  return picture;
}

TEST_F(FrameImageImportTest, APictureBecomesTheFramesLinesAndPaletteAsOneUndoStep) {
  EXPECT_TRUE(design->menuDesign->actions().contains(design->actImportImage));
  const RgbPicture picture = Bands();
  const std::string path = folder.File("bands.png");
  preview::Frame frame;
  frame.width = picture.width;
  frame.height = picture.height;
  frame.pixels = picture.pixels;
  testsupport::WriteBytes(path, preview::EncodePng(frame, 1));
  const BorderImage before = document().WholePicture();
  const PaletteColours paletteBefore = document().Palette();

  dialogs->fileAnswers = {QString::fromStdString(path)};
  design->actImportImage->trigger();
  ASSERT_EQ(dialogs->openDialogs.size(), 1u);
  EXPECT_EQ(dialogs->openDialogs.back().title, QStringLiteral("Import Image"));
  EXPECT_TRUE(dialogs->errors.empty());
  const FrameFit fit = FitFrame(picture, TimingModel::SamCoupe);
  EXPECT_EQ(document().WholePicture(), fit.frame.Whole());
  EXPECT_EQ(document().Palette(), fit.frame.palette);
  EXPECT_NE(document().Palette(), paletteBefore);
  // Each band's colour runs into the left border before a row starts, where only Background shows.
  EXPECT_GT(fit.differingPixels, 0);
  EXPECT_EQ(design->lblCellInfo->text().toStdString(),
            "Imported: " + std::to_string(fit.differingPixels) + " of 61440 border pixels differ from the picture.");

  document().Undo();
  EXPECT_EQ(document().WholePicture(), before);
  EXPECT_EQ(document().Palette(), paletteBefore);
  EXPECT_FALSE(document().CanUndo()) << "the import was one step";

  // The dialog offers the picture imported last.
  dialogs->fileAnswers = {QString()};
  design->actImportImage->trigger();
  EXPECT_EQ(dialogs->openDialogs.back().fileName, QString::fromStdString(path));
  EXPECT_EQ(document().WholePicture(), before);
}

TEST_F(FrameImageImportTest, APictureThatCannotBeReadIsShownAsAnErrorAndChangesNothing) {
  const std::string path = folder.File("notes.png");
  testsupport::WriteBytes(path, {'n', 'o'});
  const BorderImage before = document().WholePicture();
  design->lblCellInfo->setText(QStringLiteral("as it was"));
  dialogs->fileAnswers = {QString::fromStdString(path)};
  design->actImportImage->trigger();
  ASSERT_EQ(dialogs->errors.size(), 1u);
  EXPECT_EQ(dialogs->errors.back(),
            QString::fromStdString("Cannot read the picture \"" + path + "\": it is not a PNG picture."));
  EXPECT_EQ(document().WholePicture(), before);
  EXPECT_FALSE(document().CanUndo());
  EXPECT_EQ(design->lblCellInfo->text(), QStringLiteral("as it was"));
}

}  // namespace
}  // namespace qf::gui::test

// The readout under the strips names the cell under the pointer and when the
// routine writes its colour; the strips draw sharp blocks at any device
// pixel ratio.

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "StripRender.h"
#include "WindowFixture.h"

namespace qf::gui::test {
namespace {

class CellReadoutTest : public WindowFixture {
 protected:
  void Hover(StripView* view, QPoint where) { QTest::mouseMove(window->windowHandle(), view->mapTo(window.get(), where)); }
  QString Readout() const { return ui->lblCellInfo->text(); }
};

TEST_F(CellReadoutTest, NamesRowCellColourAndWriteTimeOnTwoTimingModels) {
  // Row 5: Colour 2, a spacer, Colour 5, then Background cells.
  EditBottom()->SetCell(0, 5, 2);
  EditBottom()->SetCell(1, 5, SpacerCode);
  EditBottom()->SetCell(2, 5, 5);
  const struct {
    QRadioButton* WindowControls::*timing;
    int unit;
    const char* expected;
  } cases[] = {
      {&WindowControls::opt48KTimings, 1, "Bottom strip, row 5, cell 0: Colour 2 (Red), written at T+0 of the row"},
      {&WindowControls::opt48KTimings, 3, "Bottom strip, row 5, cell 1: spacer, keeps the colour written before it"},
      // 48K: 12 T for the out, 4 T for the spacer.
      {&WindowControls::opt48KTimings, 4, "Bottom strip, row 5, cell 2: Colour 5 (Cyan), written at T+16 of the row"},
      // SAM: 24 T for an out and its two nops, 8 T for the spacer.
      {&WindowControls::optSAMTimings, 4, "Bottom strip, row 5, cell 2: Colour 5 (Cyan), written at T+32 of the row"},
      // SAM rows hold 336 T of cells: 24 T each from cell 3 on reach cell 15 at 344.
      {&WindowControls::optSAMTimings, 43,
       "Bottom strip, row 5, cell 15: Background (Black), past the end of the row: never written"},
  };
  for (const auto& c : cases) {
    (ui.get()->*c.timing)->click();
    Hover(ui->pbxBottomBorder, At(5, c.unit));
    EXPECT_EQ(Readout().toStdString(), c.expected);
  }
  Hover(ui->pbxTopBorder, At(23, 0));
  EXPECT_EQ(Readout().toStdString(), "Top strip, row 23, cell 0: Background (Black), written at T+0 of the row");
}

TEST_F(CellReadoutTest, LeavingTheStripsClearsTheReadout) {
  Hover(ui->pbxTopBorder, At(0, 0));
  ASSERT_FALSE(Readout().isEmpty());
  QTest::mouseMove(window->windowHandle(), QPoint(300, 15));  // over the palette group
  EXPECT_TRUE(Readout().isEmpty());
}

// A written export is told on the readout line, without a box to dismiss,
// until the pointer next moves over a strip. The code's length is the
// tape's CODE block: the tape is 174 bytes plus the code.
TEST_F(CellReadoutTest, AWrittenExportIsToldOnTheLineUntilThePointerIsBackOverAStrip) {
  QTemporaryDir folder;
  EditTop()->SetCell(0, 0, 2);
  ui->txtOrg->setText(QStringLiteral("45000"));
  dialogs->fileAnswers = {folder.filePath("border.tap"), folder.filePath("border.asm"),
                          folder.filePath("border.dsk")};
  Hover(ui->pbxTopBorder, At(0, 0));
  ui->cmdSaveTAP->click();
  QFile tape(folder.filePath("border.tap"));
  ASSERT_TRUE(tape.open(QIODevice::ReadOnly));
  const qint64 code = tape.size() - 174;
  const QString told = QStringLiteral("Wrote border.tap: %1 bytes of code at Org 45000.").arg(code);
  EXPECT_EQ(Readout(), told);
  EXPECT_TRUE(dialogs->warnings.empty() && dialogs->errors.empty()) << "nothing to dismiss";
  QTest::mouseMove(window->windowHandle(), QPoint(300, 15));  // over the palette group
  EXPECT_EQ(Readout(), told) << "leaving the strips keeps the report";

  ui->cmdSaveASM->click();
  EXPECT_EQ(Readout(), QStringLiteral("Wrote border.asm: %1 bytes of code at Org 45000.").arg(code));

  ui->optSAMTimings->click();
  ui->cmdSaveTAP->click();
  ASSERT_TRUE(QFile::exists(folder.filePath("border.dsk")));
  EXPECT_TRUE(Readout().startsWith(QStringLiteral("Wrote border.dsk: "))) << Readout().toStdString();
  EXPECT_TRUE(Readout().contains(QStringLiteral("at Org 45000.")));
  EXPECT_TRUE(Readout().contains(QStringLiteral("\"53 No DOS\""))) << Readout().toStdString();

  Hover(ui->pbxBottomBorder, At(1, 0));
  EXPECT_TRUE(Readout().startsWith(QStringLiteral("Bottom strip, row 1"))) << Readout().toStdString();
}

// Run at device pixel ratio 2 by its own ctest entry (QT_SCALE_FACTOR=2), and
// at 1 in the main run: every picture pixel must become a block of one colour.
TEST_F(CellReadoutTest, StripsDrawSharpBlocksAtTheDevicePixelRatio) {
  for (int column = 0; column < kColumns; ++column)
    for (int row = 0; row < kRows; ++row)
      EditTop()->SetCell(column, row, static_cast<uint8_t>((column + row) % 6));
  const QImage picture = RenderStrip(window->Document().Picture(qf::Strip::Top), window->Palette());
  const QPixmap shown = ui->pbxTopBorder->grab();
  const qreal ratio = shown.devicePixelRatio();
  if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
    ASSERT_EQ(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()) << "the run is at the ratio it asked for";
  }
  const QImage device = shown.toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(device.width(), qRound(kStripViewWidth * ratio));
  const int block = qRound(2 * ratio);  // device pixels per picture pixel
  ASSERT_EQ(device.width(), picture.width() * block) << "ratio " << ratio;
  int wrong = 0;
  for (int y = 0; y < device.height(); ++y)
    for (int x = 0; x < device.width(); ++x)
      if (device.pixel(x, y) != picture.pixel(x / block, y / block)) ++wrong;
  EXPECT_EQ(wrong, 0) << "ratio " << ratio;
}

}  // namespace
}  // namespace qf::gui::test

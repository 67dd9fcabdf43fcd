// The Design window driven with mouse events as a user's arrive: strokes
// land on the row under the pointer, a fast drag paints every cell, each
// tool and row operation is one undo step, and the canvas follows the
// document and the timing model.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QWheelEvent>

#include "CanvasLayout.h"
#include "CellReadout.h"
#include "DesignCanvas.h"
#include "DesignWindow.h"
#include "PreviewWindow.h"
#include "PictureTools.h"
#include "RowGuides.h"
#include "StripRender.h"
#include "WindowFixture.h"

namespace qf::gui::test {
namespace {

using qf::Strip;

class DesignWindowTest : public WindowFixture {
 public:  // the cases of a table act through these
  void SetUp() override {
    WindowFixture::SetUp();
    window->actDesign->trigger();
    design = window->Design();
    ASSERT_NE(design, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(design));
    design->canvas->SetRowPixels(16);
    // The scroll bars come and go with the new height; the canvas takes its width after them.
    QApplication::processEvents();
    window->Document().ForgetHistory();
  }

  DesignCanvas* Canvas() const { return design->canvas; }
  const CanvasLayout& Layout() const { return Canvas()->Layout(); }
  const BorderImage& Picture(Strip strip) const { return window->Document().Picture(strip); }

  // The canvas pixel of a place, in the window's coordinates once the scroll area has shown it.
  QPoint InWindow(Strip strip, double row, double unit) {
    const QPointF pixel = Layout().PixelOf(strip, {row, unit});
    design->scroller->ensureVisible(static_cast<int>(pixel.x()), static_cast<int>(pixel.y()), 4, 4);
    QApplication::processEvents();
    return Canvas()->mapTo(design, pixel.toPoint());
  }
  void Press(Qt::MouseButton button, QPoint at) {
    QTest::mousePress(design->windowHandle(), button, Qt::NoModifier, at);
  }
  void Move(QPoint at) { QTest::mouseMove(design->windowHandle(), at); }
  void Release(Qt::MouseButton button, QPoint at) {
    QTest::mouseRelease(design->windowHandle(), button, Qt::NoModifier, at);
  }
  void Drag(Strip strip, RowPosition from, RowPosition to, Qt::MouseButton button = Qt::LeftButton) {
    const QPoint start = InWindow(strip, from.row, from.unit);
    const QPoint end = Canvas()->mapTo(design, Layout().PixelOf(strip, to).toPoint());
    Press(button, start);
    Move(end);
    Release(button, end);
  }
  void Click(Strip strip, double row, double unit, Qt::MouseButton button = Qt::LeftButton) {
    Drag(strip, {row, unit}, {row, unit}, button);
  }
  void SelectRows(int first, int last, Strip strip = Strip::Top) {
    design->actSelectRows->trigger();
    Drag(strip, {first + 0.5, 5.0}, {last + 0.5, 5.0});
  }
  QImage Shown() { return Canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  DesignWindow* design = nullptr;
};

TEST_F(DesignWindowTest, F8AndTheButtonOpenOneResizableWindowTitledDesign) {
  EXPECT_EQ(design->windowTitle(), QStringLiteral("Design"));
  EXPECT_LT(design->minimumWidth(), design->maximumWidth());
  ui->cmdDesign->click();
  EXPECT_EQ(window->Design(), design);
  // At the default zoom both strips fit a window that fits a 1280 x 800 screen.
  design->canvas->SetRowPixels(kDefaultRowPixels);
  EXPECT_LE(design->width(), 1280);
  EXPECT_LE(design->height(), 740);
  // The test's screen may be narrower than 1280, and the window opens inside it: measure at the default size.
  design->resize(1240, 740);
  QApplication::processEvents();
  EXPECT_GE(design->scroller->viewport()->height(), Layout().Height());
}

TEST_F(DesignWindowTest, F7OnTheCanvasOpensTheTvPreview) {
  EXPECT_EQ(window->Preview(), nullptr);
  design->activateWindow();
  QTRY_VERIFY(design->isActiveWindow());
  Canvas()->setFocus();
  QTest::keyClick(Canvas(), Qt::Key_F7);
  ASSERT_NE(window->Preview(), nullptr);
  EXPECT_TRUE(window->Preview()->isVisible());
}

TEST_F(DesignWindowTest, AtSixteenPixelsAPressPaintsTheRowUnderThePointer) {
  for (Strip strip : {Strip::Top, Strip::Bottom}) {
    for (int row = 0; row < kRows; ++row) {
      // The row's first pixel line, then its last, two units into column 1.
      for (double within : {0.0, 15.0 / 16}) {
        window->Document().ReplacePicture(strip, BorderImage());
        Click(strip, row + within, 4.5);
        for (int other = 0; other < kRows; ++other)
          ASSERT_EQ(Picture(strip).Cell(1, other), other == row ? 1 : 0) << row << " " << within << " " << other;
      }
    }
  }
  EXPECT_TRUE(window->windowTitle().endsWith(QLatin1Char('*')));
}

TEST_F(DesignWindowTest, AFastDragAcrossAWholeRowPaintsEveryCellInOneStep) {
  Drag(Strip::Bottom, {9.5, 0.2}, {9.5, Layout().UnitsShown() - 0.5});
  // Every column the row reaches, written or not.
  const int reached = static_cast<int>(Layout().UnitsShown() - 0.5) / 3;
  for (int column = 0; column <= reached; ++column) EXPECT_EQ(Picture(Strip::Bottom).Cell(column, 9), 1) << column;
  EXPECT_EQ(Picture(Strip::Bottom).Cell(reached + 1, 9), 0);
  EXPECT_TRUE(Picture(Strip::Top).IsImageEmpty());
  // The strip shows it too, and one undo takes the whole stroke back.
  QApplication::processEvents();
  EXPECT_EQ(ShownAt(ui->pbxBottomBorder, 9, 44), SpectrumColourToRGB(1));
  EXPECT_TRUE(design->actUndo->isEnabled());
  design->actUndo->trigger();
  EXPECT_TRUE(Picture(Strip::Bottom).IsImageEmpty());
  EXPECT_FALSE(design->actUndo->isEnabled());
  EXPECT_TRUE(design->actRedo->isEnabled());
}

// Each tool and row operation as a user does it, against the picture
// model's own operation on the same picture, then undone in one step.
TEST_F(DesignWindowTest, EachToolAndRowOperationDoesItsWorkAsOneUndoStep) {
  BorderImage start;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column)
      start.SetCell(column, row, static_cast<uint8_t>((row / 4 + column / 5) % 2 ? 3 : SpacerCode * (column % 7 == 6)));
  }
  const struct Case {
    const char* name;
    std::function<void(DesignWindowTest&)> act;
    std::function<void(BorderImage&)> expect;
  } cases[] = {
      {"Line", [](DesignWindowTest& t) { t.design->actLine->trigger(); t.Drag(Strip::Top, {2.5, 1.0}, {6.5, 30.0}); },
       [](BorderImage& p) { for (CellRef c : CellsAlongLine(BorderImage(p), {2.5, 1.0}, {6.5, 30.0})) p.SetCell(c.column, c.row, 1); }},
      {"Rectangle", [](DesignWindowTest& t) { t.design->actRectangle->trigger(); t.Drag(Strip::Top, {3.5, 2.5}, {8.5, 20.5}); },
       [](BorderImage& p) { FillRectangle(p, {3.5, 2.5}, {8.5, 20.5}, 1); }},
      {"Fill", [](DesignWindowTest& t) { t.design->actFill->trigger(); t.Click(Strip::Top, 0.5, 1.5); },
       [](BorderImage& p) { FloodFill(p, 0, 0, 1); }},
      {"ShiftRight", [](DesignWindowTest& t) { t.SelectRows(4, 9); t.design->actShiftRight->trigger(); },
       [](BorderImage& p) { ShiftRowsRight(p, {4, 9}); }},
      {"ShiftLeft", [](DesignWindowTest& t) { t.SelectRows(4, 9); t.design->actShiftLeft->trigger(); },
       [](BorderImage& p) { ShiftRowsLeft(p, {4, 9}); }},
      {"Mirror", [](DesignWindowTest& t) { t.SelectRows(0, 23); t.design->actMirror->trigger(); },
       [](BorderImage& p) { MirrorRows(p, {0, 23}, TimingModel::Spectrum48K); }},
      {"Flip", [](DesignWindowTest& t) { t.SelectRows(2, 13); t.design->actFlip->trigger(); },
       [](BorderImage& p) { FlipRows(p, {2, 13}); }},
      {"RollUp", [](DesignWindowTest& t) { t.SelectRows(3, 6); t.design->actRollUp->trigger(); },
       [](BorderImage& p) { RollRowsUp(p, {3, 6}); }},
      {"RollDown", [](DesignWindowTest& t) { t.SelectRows(3, 6); t.design->actRollDown->trigger(); },
       [](BorderImage& p) { RollRowsDown(p, {3, 6}); }},
      {"Cut", [](DesignWindowTest& t) { t.SelectRows(5, 7); t.design->actCut->trigger(); },
       [](BorderImage& p) { ClearRows(p, {5, 7}); }},
      {"CopyPaste", [](DesignWindowTest& t) {
         t.SelectRows(4, 5);
         t.design->actCopy->trigger();
         t.SelectRows(10, 10);
         t.design->actPaste->trigger();
       },
       [](BorderImage& p) { PasteRows(p, 10, CopyRows(BorderImage(p), {4, 5})); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window->Document().ReplacePicture(Strip::Top, start);
    window->Document().ForgetHistory();
    c.act(*this);
    BorderImage expected = start;
    c.expect(expected);
    EXPECT_NE(Picture(Strip::Top), start);
    EXPECT_EQ(Picture(Strip::Top), expected);
    design->actUndo->trigger();
    EXPECT_EQ(Picture(Strip::Top), start);
    EXPECT_FALSE(window->Document().CanUndo());
    design->actPencil->trigger();
    Canvas()->SetSelection(std::nullopt);
  }
}

// A pencil drag holds its undo step open; whatever ends it early must close it.
TEST_F(DesignWindowTest, ADragCutShortStillEndsAsOneUndoStep) {
  for (int ending = 0; ending < 2; ++ending) {
    Press(Qt::LeftButton, InWindow(Strip::Top, 1.5, 0.5));
    Move(InWindow(Strip::Top, 1.5, 10.5));
    if (ending == 0) design->actLine->trigger();
    if (ending == 1) design->hide();
    Release(Qt::LeftButton, InWindow(Strip::Top, 1.5, 10.5));
    EXPECT_EQ(Picture(Strip::Top).Cell(3, 1), 1);
    EXPECT_TRUE(window->Document().CanRedo() || window->Document().CanUndo());
    window->Document().Undo();
    EXPECT_TRUE(Picture(Strip::Top).IsImageEmpty()) << ending;
    EXPECT_TRUE(window->Document().CanRedo()) << "the step was closed";
    design->actPencil->trigger();
    design->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(design));
  }
}

TEST_F(DesignWindowTest, RowsPasteIntoTheOtherStrip) {
  window->Document().PaintCell(Strip::Top, 3, 0, 5);
  SelectRows(3, 3);
  design->actCopy->trigger();
  SelectRows(20, 20, Strip::Bottom);
  design->actPaste->trigger();
  EXPECT_EQ(Picture(Strip::Bottom).Cell(0, 20), 5);
}

TEST_F(DesignWindowTest, ThePickerSetsTheButtonsSlotFromTheCell) {
  window->Document().PaintCell(Strip::Bottom, 7, 0, 4);
  window->Document().InsertSpacer(Strip::Bottom, 7, 0);
  window->Document().ForgetHistory();
  design->actPicker->trigger();
  Click(Strip::Bottom, 7.5, 3.5, Qt::RightButton);  // the spacer shows Colour 4
  EXPECT_EQ(ui->cboMBRight->currentIndex(), 4);
  Click(Strip::Bottom, 7.5, 20.0);
  EXPECT_EQ(ui->cboMBLeft->currentIndex(), 0);
  EXPECT_FALSE(window->Document().CanUndo());
}

TEST_F(DesignWindowTest, SizeModeInsertsAndRemovesSpacersAsTheStripsDo) {
  ui->optSizeMode->setChecked(true);
  Click(Strip::Top, 2.5, 1.5);
  EXPECT_EQ(Picture(Strip::Top).Cell(1, 2), SpacerCode);
  Click(Strip::Top, 2.5, 1.5, Qt::RightButton);
  EXPECT_TRUE(Picture(Strip::Top).IsImageEmpty());
  QTest::keyClick(design, Qt::Key_F5);
  EXPECT_TRUE(ui->optColourMode->isChecked());
}

TEST_F(DesignWindowTest, CellsSitAtTheirTimeAndTheGuidesFollowTheModel) {
  const double shown48K = Layout().UnitsShown();
  EXPECT_GE(shown48K, GuidesFor(TimingModel::Spectrum48K).lineEnd);
  ui->opt128KTimings->setChecked(true);
  ui->optSAMTimings->setChecked(true);
  // The SAM's line is 384 T, 48 units of 8 T, and a colour cell more is shown.
  EXPECT_EQ(Layout().UnitsShown(), 51);
  EXPECT_NE(Layout().UnitsShown(), shown48K);
  // Colour 1, a spacer, Colour 2: the spacer one unit wide, marked in a colour of its own.
  window->Document().PaintCell(Strip::Top, 0, 0, 1);
  window->Document().InsertSpacer(Strip::Top, 0, 0);
  window->Document().PaintCell(Strip::Top, 0, 4, 2);
  design->actGrid->setChecked(false);
  const QImage image = Shown();
  const int y = static_cast<int>(Layout().PointAt(Strip::Top, 0, 0).y());
  EXPECT_EQ(image.pixel(Layout().X(1.5), y), SpectrumColourToRGB(1));
  EXPECT_EQ(image.pixel(Layout().X(3.5), y), qRgb(255, 255, 255));  // the mark on blue
  EXPECT_EQ(image.pixel(Layout().X(5.5), y), SpectrumColourToRGB(2));
  // The SAM writes no cell from unit 42: column 14 of a row of colour cells is hatched.
  window->Document().PaintCell(Strip::Top, 1, 43, 6);
  EXPECT_EQ(Picture(Strip::Top).Cell(14, 1), 6);
  int unchanged = 0;
  const QImage after = Shown();
  for (int x = Layout().X(42.2); x < Layout().X(44.8); ++x)
    unchanged += after.pixel(x, static_cast<int>(Layout().PointAt(Strip::Top, 1, 0).y())) == SpectrumColourToRGB(6);
  EXPECT_EQ(unchanged, 0);
}

TEST_F(DesignWindowTest, TheReadoutIsTheMainWindowsWords) {
  window->Document().PaintCell(Strip::Bottom, 5, 6, 3);
  Move(InWindow(Strip::Bottom, 5.5, 7.2));
  EXPECT_EQ(design->lblCellInfo->text(), DescribeCell(window->Document(), Strip::Bottom, 5, 7));
  const QString words = design->lblCellInfo->text();
  EXPECT_TRUE(words.contains(QStringLiteral("Colour 3")));
  // The strips' readout is made by the same function.
  window->activateWindow();
  QTest::mouseMove(window->windowHandle(), ui->pbxBottomBorder->mapTo(window.get(), QPoint(7 * 16 + 3, 11)));
  EXPECT_EQ(ui->lblCellInfo->text(), words);
}

// Every readout the canvas can give, on any machine, and the legend read
// whole at the default size and at the smallest the window allows; the
// main window's line between the strips shows every readout whole too.
TEST_F(DesignWindowTest, TheLegendAndEveryReadoutReadWholeAtTheDefaultAndSmallestSizes) {
  BorderDocument& document = window->Document();
  document.SetPaletteSlot(0, 3);  // Magenta, the longest colour name
  QStringList readouts;
  for (TimingModel model : {TimingModel::Spectrum48K, TimingModel::Pentagon, TimingModel::SamCoupe}) {
    document.SetTiming(model);
    for (const BorderImage& picture : {BorderImage(), [] {
                                         BorderImage spacers;
                                         spacers.Fill(SpacerCode);
                                         return spacers;
                                       }()}) {
      document.ReplacePicture(Strip::Bottom, picture);
      for (int unit = 0; unit < 160; ++unit) readouts << DescribeCell(document, Strip::Bottom, kRows - 1, unit);
    }
  }
  const auto widest = [&](const QFontMetrics& metrics) {
    int width = 0;
    for (const QString& text : readouts) width = std::max(width, metrics.horizontalAdvance(text));
    return width;
  };
  const auto readsWhole = [&](const char* size) {
    QApplication::processEvents();
    EXPECT_GE(design->lblCellInfo->contentsRect().width(), widest(design->lblCellInfo->fontMetrics())) << size;
    // The legend has the height its words take at its width, wrapped or not.
    EXPECT_GE(design->lblLegend->height(), design->lblLegend->heightForWidth(design->lblLegend->width())) << size;
    EXPECT_LE(design->lblLegend->heightForWidth(design->lblLegend->width()),
              2 * design->lblLegend->fontMetrics().lineSpacing() + 2)
        << size << ": two lines at the most";
    document.SetOrgText("32768");
    design->ShowSize();
    EXPECT_GE(design->lblDesignSize->contentsRect().width(),
              design->lblDesignSize->fontMetrics().horizontalAdvance(design->lblDesignSize->text()))
        << size;
    // The longest note of the Org beside it.
    const TimingModel model = document.Timing();
    document.SetTiming(TimingModel::Spectrum48K);
    document.SetOrgText("30000");
    design->ShowSize();
    QApplication::processEvents();
    for (const QLabel* label : {design->lblDesignSize, design->lblDesignOrg}) {
      ASSERT_TRUE(label->isVisible()) << size;
      EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
          << size << ": " << label->text().toStdString();
    }
    document.SetTiming(model);
  };
  design->resize(1240, 740);
  readsWhole("default");
  EXPECT_GE(design->lblLegend->contentsRect().width(),
            design->lblLegend->fontMetrics().horizontalAdvance(design->lblLegend->text()))
      << "one line at the default size";
  design->resize(1, 1);
  readsWhole("smallest");
  EXPECT_LE(design->width(), 1000) << "the smallest window still fits a small screen";
  EXPECT_GE(ui->lblCellInfo->contentsRect().width(), widest(ui->lblCellInfo->fontMetrics()));
}

// The readout names what the cell holds after every edit and undo, with the pointer resting on it.
TEST_F(DesignWindowTest, TheReadoutFollowsEditsAndUndosUnderAStillPointer) {
  const QPoint cell = InWindow(Strip::Top, 12.5, 1.5);
  Move(cell);
  const QString before = design->lblCellInfo->text();
  ASSERT_TRUE(before.contains(QStringLiteral("Background"))) << before.toStdString();
  design->actFill->trigger();
  ui->cboMBLeft->setCurrentIndex(2);
  Press(Qt::LeftButton, cell);
  Release(Qt::LeftButton, cell);
  EXPECT_EQ(design->lblCellInfo->text(), DescribeCell(window->Document(), Strip::Top, 12, 1));
  EXPECT_TRUE(design->lblCellInfo->text().contains(QStringLiteral("Colour 2"))) << "filled, with the pointer still";
  design->actUndo->trigger();
  EXPECT_EQ(design->lblCellInfo->text(), before) << "undone";
  design->actRedo->trigger();
  EXPECT_TRUE(design->lblCellInfo->text().contains(QStringLiteral("Colour 2"))) << "redone";
}

// A tool or row operation that leaves the picture as it was makes no undo
// step, and the readout line says so; one that changes it says nothing.
TEST_F(DesignWindowTest, AnOperationThatChangesNothingSaysSo) {
  const auto nothing = [this] { return design->lblCellInfo->text().startsWith(QStringLiteral("Nothing changed")); };
  SelectRows(2, 5);
  design->lblCellInfo->clear();
  design->actFlip->trigger();
  EXPECT_TRUE(nothing()) << "Flip on identical rows";
  EXPECT_FALSE(design->actUndo->isEnabled());
  window->Document().PaintCell(Strip::Top, 2, 0, 3);
  design->lblCellInfo->clear();
  design->actFlip->trigger();
  EXPECT_FALSE(nothing()) << "Flip that moves a cell";
  design->lblCellInfo->clear();
  design->actFill->trigger();
  ui->cboMBLeft->setCurrentIndex(0);
  Click(Strip::Bottom, 3.5, 1.5);
  EXPECT_TRUE(nothing()) << "Fill with the colour already there";
  design->lblCellInfo->clear();
  design->actPencil->trigger();
  Drag(Strip::Bottom, {3.5, 1.5}, {3.5, 20.5});
  EXPECT_TRUE(nothing()) << "a pencil stroke of Background over Background";
  ui->cboMBLeft->setCurrentIndex(1);
  design->lblCellInfo->clear();
  Drag(Strip::Bottom, {3.5, 1.5}, {3.5, 20.5});
  EXPECT_FALSE(nothing()) << "a stroke that paints";
}

// The captions over the strips are drawn in one font: the ink of "Top
// Border" and of "Bottom Border" starts at one height above its rows.
TEST_F(DesignWindowTest, BothStripCaptionsAreDrawnInOneFont) {
  const QImage shown = Shown();
  const auto inkTop = [&](Strip strip) {
    const int rows = Layout().StripTop(strip);
    for (int y = rows - CanvasLayout::kHeader; y < rows; ++y) {
      for (int x = Layout().X(0); x < Layout().X(0) + 20; ++x) {
        if (qGray(shown.pixel(x, y)) > 200) return rows - y;
      }
    }
    return -1;
  };
  EXPECT_GT(inkTop(Strip::Top), 0);
  EXPECT_EQ(inkTop(Strip::Top), inkTop(Strip::Bottom));
}

TEST_F(DesignWindowTest, ActionsFollowTheDocumentAndTheSelectionAndZoomSteps) {
  EXPECT_FALSE(design->actUndo->isEnabled());
  EXPECT_FALSE(design->actMirror->isEnabled());
  window->Document().PaintCell(Strip::Top, 0, 0, 2);
  EXPECT_TRUE(design->actUndo->isEnabled());
  SelectRows(1, 2);
  EXPECT_TRUE(design->actMirror->isEnabled());
  EXPECT_FALSE(design->actPaste->isEnabled());
  design->actCopy->trigger();
  EXPECT_TRUE(design->actPaste->isEnabled());
  // Ctrl and the wheel zoom by a step; the limits disable their actions.
  const QPointF at = Layout().PointAt(Strip::Top, 3, 3);
  QWheelEvent wheel(at, Canvas()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(Canvas(), &wheel);
  EXPECT_EQ(Canvas()->RowPixels(), 20);
  for (int i = 0; i < 10; ++i) design->actZoomIn->trigger();
  EXPECT_EQ(Canvas()->RowPixels(), kMaxRowPixels);
  EXPECT_FALSE(design->actZoomIn->isEnabled());
  design->actFit->trigger();
  QApplication::processEvents();
  EXPECT_LE(Layout().Height(), design->scroller->viewport()->height());
  EXPECT_GE(Canvas()->RowPixels(), kMinRowPixels);
}

}  // namespace
}  // namespace qf::gui::test

// The Design window driven with mouse events as a user's arrive: strokes
// land on the row under the pointer, a fast drag paints every cell, each
// tool and row operation is one undo step on any line of the frame, and the
// canvas follows the document and the timing model.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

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

  // Scrolls the canvas until its pixels from `top` to `height` below it are in view.
  void Show(QPointF top, int height) {
    design->scroller->ensureVisible(static_cast<int>(top.x()), static_cast<int>(top.y()) + height / 2, 4,
                                    height / 2 + 4);
    QApplication::processEvents();
  }
  // The canvas pixel of a place on the frame, in the window's coordinates once the scroll area has shown it.
  QPoint InWindow(RowPosition place) {
    Show(Layout().PixelOf(place), 0);
    return Canvas()->mapTo(design, Layout().PixelOf(place).toPoint());
  }
  QPoint InWindow(Strip strip, double row, double unit) { return InWindow({row + StripFirstLine(strip), unit}); }
  void Press(Qt::MouseButton button, QPoint at) {
    QTest::mousePress(design->windowHandle(), button, Qt::NoModifier, at);
  }
  void Move(QPoint at) { QTest::mouseMove(design->windowHandle(), at); }
  void Release(Qt::MouseButton button, QPoint at) {
    QTest::mouseRelease(design->windowHandle(), button, Qt::NoModifier, at);
  }
  // A drag between two places on the frame, both in view.
  void Drag(RowPosition from, RowPosition to, Qt::MouseButton button = Qt::LeftButton) {
    const QPointF start = Layout().PixelOf(from), end = Layout().PixelOf(to);
    Show(start.y() <= end.y() ? start : end, static_cast<int>(std::abs(end.y() - start.y())));
    Press(button, Canvas()->mapTo(design, start.toPoint()));
    Move(Canvas()->mapTo(design, end.toPoint()));
    Release(button, Canvas()->mapTo(design, end.toPoint()));
  }
  // The same on a strip's rows.
  void Drag(Strip strip, RowPosition from, RowPosition to, Qt::MouseButton button = Qt::LeftButton) {
    const double first = StripFirstLine(strip);
    Drag({from.row + first, from.unit}, {to.row + first, to.unit}, button);
  }
  void Click(Strip strip, double row, double unit, Qt::MouseButton button = Qt::LeftButton) {
    Drag(strip, {row, unit}, {row, unit}, button);
  }
  void SelectLines(int first, int last) {
    design->actSelectRows->trigger();
    Drag({first + 0.5, 5.0}, {last + 0.5, 5.0});
  }
  void SelectRows(int first, int last, Strip strip = Strip::Top) {
    SelectLines(first + StripFirstLine(strip), last + StripFirstLine(strip));
  }
  QImage Shown() { return Canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  DesignWindow* design = nullptr;
};

TEST_F(DesignWindowTest, F8AndTheButtonOpenOneResizableWindowTitledDesign) {
  EXPECT_EQ(design->windowTitle(), QStringLiteral("Design"));
  EXPECT_LT(design->minimumWidth(), design->maximumWidth());
  ui->cmdDesign->click();
  EXPECT_EQ(window->Design(), design);
  // At the default zoom the window fits a 1280 x 800 screen, and shows the
  // frame from its top down to the top strip's band, whole.
  design->canvas->SetRowPixels(kDefaultRowPixels);
  EXPECT_LE(design->width(), 1280);
  EXPECT_LE(design->height(), 740);
  // The test's screen may be narrower than 1280, and the window opens inside it: measure at the default size.
  design->resize(1240, 740);
  QApplication::processEvents();
  EXPECT_EQ(design->scroller->verticalScrollBar()->value(), 0);
  EXPECT_GE(design->scroller->viewport()->height(), Layout().StripTop(Strip::Top) + kRows * kDefaultRowPixels);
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
// model's own operation on the same whole frame, then undone in one step:
// on the strips' bands, on the lines beside the paper, and across both.
TEST_F(DesignWindowTest, EachToolAndRowOperationDoesItsWorkAsOneUndoStep) {
  // Small rows, so that a drag over many lines stays in view.
  design->canvas->SetRowPixels(4);
  QApplication::processEvents();
  BorderImage start(kFrameLines);
  for (int row = 0; row < kFrameLines; ++row) {
    for (int column = 0; column < kColumns; ++column)
      start.SetCell(column, row, static_cast<uint8_t>((row / 4 + column / 5) % 2 ? 3 : SpacerCode * (column % 7 == 6)));
  }
  const struct Case {
    const char* name;
    std::function<void(DesignWindowTest&)> act;
    std::function<void(BorderImage&)> expect;
  } cases[] = {
      {"Line", [](DesignWindowTest& t) { t.design->actLine->trigger(); t.Drag({20.5, 1.0}, {60.5, 30.0}); },
       [](BorderImage& p) { for (CellRef c : CellsAlongLine(BorderImage(p), {20.5, 1.0}, {60.5, 30.0})) p.SetCell(c.column, c.row, 1); }},
      {"LineUpwards", [](DesignWindowTest& t) { t.design->actLine->trigger(); t.Drag({250.5, 2.0}, {230.5, 12.0}); },
       [](BorderImage& p) { for (CellRef c : CellsAlongLine(BorderImage(p), {250.5, 2.0}, {230.5, 12.0})) p.SetCell(c.column, c.row, 1); }},
      {"Rectangle", [](DesignWindowTest& t) { t.design->actRectangle->trigger(); t.Drag({40.5, 2.5}, {70.5, 20.5}); },
       [](BorderImage& p) { FillRectangle(p, {40.5, 2.5}, {70.5, 20.5}, 1); }},
      // Beside the paper, the Background region runs down the left border over many lines.
      {"Fill", [](DesignWindowTest& t) { t.design->actFill->trigger(); t.Drag({100.5, 1.5}, {100.5, 1.5}); },
       [](BorderImage& p) { FloodFill(p, 100, 0, 1); }},
      {"ShiftRight", [](DesignWindowTest& t) { t.SelectLines(44, 52); t.design->actShiftRight->trigger(); },
       [](BorderImage& p) { ShiftRowsRight(p, {44, 52}); }},
      {"ShiftLeft", [](DesignWindowTest& t) { t.SelectLines(236, 244); t.design->actShiftLeft->trigger(); },
       [](BorderImage& p) { ShiftRowsLeft(p, {236, 244}); }},
      {"Mirror", [](DesignWindowTest& t) { t.SelectLines(0, 60); t.design->actMirror->trigger(); },
       [](BorderImage& p) { MirrorRows(p, {0, 60}, TimingModel::Spectrum48K); }},
      {"Flip", [](DesignWindowTest& t) { t.SelectLines(230, 250); t.design->actFlip->trigger(); },
       [](BorderImage& p) { FlipRows(p, {230, 250}); }},
      {"RollUp", [](DesignWindowTest& t) { t.SelectLines(3, 6); t.design->actRollUp->trigger(); },
       [](BorderImage& p) { RollRowsUp(p, {3, 6}); }},
      {"RollDown", [](DesignWindowTest& t) { t.SelectLines(262, 267); t.design->actRollDown->trigger(); },
       [](BorderImage& p) { RollRowsDown(p, {262, 267}); }},
      {"Cut", [](DesignWindowTest& t) { t.SelectLines(284, 287); t.design->actCut->trigger(); },
       [](BorderImage& p) { ClearRows(p, {284, 287}); }},
      {"CopyPaste", [](DesignWindowTest& t) {
         t.SelectLines(28, 29);
         t.design->actCopy->trigger();
         t.SelectLines(130, 130);
         t.design->actPaste->trigger();
       },
       [](BorderImage& p) { PasteRows(p, 130, CopyRows(BorderImage(p), {28, 29})); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window->Document().EditWhole([&](BorderImage& whole) { whole = start; });
    window->Document().ForgetHistory();
    c.act(*this);
    BorderImage expected = start;
    c.expect(expected);
    EXPECT_NE(window->Document().WholePicture(), start);
    EXPECT_EQ(window->Document().WholePicture(), expected);
    design->actUndo->trigger();
    EXPECT_EQ(window->Document().WholePicture(), start);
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

// The canvas names the frame line, and the strip's row on a band; of the
// cell it says what the strips' readout says.
TEST_F(DesignWindowTest, TheReadoutNamesTheFrameLineAndOtherwiseIsTheMainWindowsWords) {
  window->Document().PaintCell(Strip::Bottom, 5, 6, 3);
  Move(InWindow(Strip::Bottom, 5.5, 7.2));
  const QString words = design->lblCellInfo->text();
  EXPECT_TRUE(words.startsWith(QStringLiteral("Line 245 (bottom strip row 5), cell 2: Colour 3"))) << words.toStdString();
  // The strips' readout gives the same words for the cell.
  window->activateWindow();
  QTest::mouseMove(window->windowHandle(), ui->pbxBottomBorder->mapTo(window.get(), QPoint(7 * 16 + 3, 11)));
  const QString stripWords = ui->lblCellInfo->text();
  ASSERT_TRUE(stripWords.startsWith(QStringLiteral("Bottom strip, row 5, cell 2"))) << stripWords.toStdString();
  EXPECT_EQ(words.mid(words.indexOf(QStringLiteral(", cell"))),
            stripWords.mid(stripWords.indexOf(QStringLiteral(", cell"))));
  // Lines outside the bands, and a cell behind the paper.
  design->activateWindow();
  const std::optional<UnitSpan> paper = GuidesFor(window->Document().Timing()).paper;
  ASSERT_TRUE(paper.has_value());
  const struct {
    RowPosition at;
    const char* starts;
    bool behind;
  } cases[] = {
      {{5.5, 1.5}, "Line 5, cell 0: Background", false},
      {{30.5, 1.5}, "Line 30 (top strip row 6), cell 0: Background", false},
      {{100.5, 1.5}, "Line 100 (beside the paper), cell 0: Background", false},
      {{100.5, (paper->from + paper->to) / 2}, "Line 100 (beside the paper), cell ", true},
      {{40.5, (paper->from + paper->to) / 2}, "Line 40 (top strip row 16), cell ", false},
      {{287.5, 1.5}, "Line 287, cell 0: Background", false},
  };
  for (const auto& c : cases) {
    Move(InWindow(c.at));
    const QString text = design->lblCellInfo->text();
    EXPECT_TRUE(text.startsWith(QLatin1String(c.starts))) << text.toStdString();
    EXPECT_EQ(text.endsWith(QStringLiteral(", behind the paper")), c.behind) << text.toStdString();
  }
}

// Every readout the canvas can give, on any machine, and the legend read
// whole at the default size and at the smallest the window allows; the
// main window's line between the strips shows every readout whole too.
TEST_F(DesignWindowTest, TheLegendAndEveryReadoutReadWholeAtTheDefaultAndSmallestSizes) {
  BorderDocument& document = window->Document();
  document.SetPaletteSlot(0, 3);  // Magenta, the longest colour name
  QStringList readouts, lineReadouts;  // the strips', the canvas's
  for (TimingModel model : {TimingModel::Spectrum48K, TimingModel::Pentagon, TimingModel::SamCoupe}) {
    document.SetTiming(model);
    for (const BorderImage& picture : {BorderImage(), [] {
                                         BorderImage spacers;
                                         spacers.Fill(SpacerCode);
                                         return spacers;
                                       }()}) {
      document.ReplacePicture(Strip::Bottom, picture);
      for (int unit = 0; unit < 160; ++unit) {
        readouts << DescribeCell(document, Strip::Bottom, kRows - 1, unit);
        lineReadouts << DescribeLine(document, StripFirstLine(Strip::Bottom) + kRows - 1, unit, false)
                     << DescribeLine(document, kPaperEndLine - 1, unit, false)
                     << DescribeLine(document, kPaperEndLine - 1, unit, true);
      }
    }
  }
  const auto widest = [&](const QFontMetrics& metrics, const QStringList& texts = {}) {
    int width = 0;
    for (const QString& text : texts.isEmpty() ? readouts : texts) width = std::max(width, metrics.horizontalAdvance(text));
    return width;
  };
  const auto readsWhole = [&](const char* size) {
    QApplication::processEvents();
    EXPECT_GE(design->lblCellInfo->contentsRect().width(), widest(design->lblCellInfo->fontMetrics(), lineReadouts))
        << size;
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
  EXPECT_EQ(design->lblCellInfo->text(), DescribeLine(window->Document(), StripFirstLine(Strip::Top) + 12, 1, false));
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

// The bands are named in the margin beside their own lines, in one font:
// the ink of "Top strip" and of "Bottom strip" spans the same lines of its band.
TEST_F(DesignWindowTest, BothBandsAreNamedBesideTheirLinesInOneFont) {
  const QImage shown = Shown();
  const QRgb surround = shown.pixel(2, 2);
  const auto inkLines = [&](Strip strip) {
    const int top = Layout().StripTop(strip);
    std::pair<int, int> ink{-1, -1};
    for (int y = top; y < top + kRows * Layout().RowPixels(); ++y) {
      for (int x = 0; x < CanvasLayout::kLeft - CanvasLayout::kNumbers - 10; ++x) {
        if (shown.pixel(x, y) != surround) ink = {ink.first < 0 ? y - top : ink.first, y - top};
      }
    }
    return ink;
  };
  EXPECT_GE(inkLines(Strip::Top).first, 0);
  EXPECT_EQ(inkLines(Strip::Top), inkLines(Strip::Bottom));
  // No other ink in the names' part of the margin: the lines outside the bands are not named.
  for (int y = Layout().LineTop(0); y < Layout().LineTop(kFrameLines); ++y) {
    const int line = (y - Layout().LineTop(0)) / Layout().RowPixels();
    if (line >= StripFirstLine(Strip::Top) && line < kPaperFirstLine) continue;
    if (line >= StripFirstLine(Strip::Bottom) && line < StripFirstLine(Strip::Bottom) + kRows) continue;
    for (int x = 0; x < CanvasLayout::kLeft - CanvasLayout::kNumbers - 10; ++x)
      ASSERT_EQ(shown.pixel(x, y), surround) << "line " << line;
  }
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

// Fit makes every line of the frame, from the first above the paper to the
// last below it, show in the window without scrolling, at the largest zoom that does.
TEST_F(DesignWindowTest, FitShowsEveryLineOfTheFrame) {
  design->resize(1240, 740);
  QApplication::processEvents();
  design->actFit->trigger();
  QApplication::processEvents();
  const QRect viewport = design->scroller->viewport()->rect();
  for (int line : {0, StripFirstLine(Strip::Top), kPaperFirstLine, kPaperEndLine + kRows - 1, kFrameLines - 1}) {
    const QPoint at = Canvas()->mapTo(design->scroller->viewport(), Layout().PointAt(line, 1.5).toPoint());
    EXPECT_TRUE(viewport.contains(at)) << line;
  }
  EXPECT_LE(Layout().Height(), viewport.height());
  design->actZoomIn->trigger();
  QApplication::processEvents();
  EXPECT_GT(Layout().Height(), design->scroller->viewport()->height()) << "one step more no longer fits";
}

// A stroke beside the paper paints that line alone, no strip, and one undo
// takes it back; a stroke on a band's line is the strip's row in the main
// window, and an edit of a strip there shows on its band here.
TEST_F(DesignWindowTest, StrokesBesideThePaperAndOnTheBandsReachTheirLinesAndTheStrips) {
  BorderDocument& document = window->Document();
  const auto canvasAt = [&](int line, double unit) {
    return Shown().pixel(Layout().PointAt(line, unit).toPoint());
  };
  Click(Strip::Top, 130.5 - StripFirstLine(Strip::Top), 1.5);
  EXPECT_EQ(document.WholePicture().Cell(0, 130), 1);
  EXPECT_EQ(document.WholePicture().Cell(0, 129), 0);
  EXPECT_TRUE(Picture(Strip::Top).IsImageEmpty());
  EXPECT_TRUE(Picture(Strip::Bottom).IsImageEmpty());
  EXPECT_EQ(canvasAt(130, 1.5), SpectrumColourToRGB(1));
  EXPECT_TRUE(design->windowTitle().endsWith(QLatin1Char('*')));
  design->actUndo->trigger();
  EXPECT_EQ(document.WholePicture(), BorderImage(kFrameLines));
  EXPECT_EQ(canvasAt(130, 1.5), SpectrumColourToRGB(0));
  EXPECT_FALSE(design->windowTitle().endsWith(QLatin1Char('*')));

  Click(Strip::Top, 6.5, 4.5);  // frame line 30
  EXPECT_EQ(document.WholePicture().Cell(1, 30), 1);
  QApplication::processEvents();
  EXPECT_EQ(ShownAt(ui->pbxTopBorder, 6, 4), SpectrumColourToRGB(1));
  document.PaintCell(Strip::Bottom, 2, 0, 2);
  EXPECT_EQ(canvasAt(StripFirstLine(Strip::Bottom) + 2, 1.5), SpectrumColourToRGB(2));
}

// A wall of Colour 2 down every line at column 10: a fill left of it runs
// over every line of the frame, the bands and the lines beside the paper
// alike, and stops at the wall.
TEST_F(DesignWindowTest, AFillRunsAcrossTheRowsBesideThePaperAndTheBands) {
  BorderDocument& document = window->Document();
  document.EditWhole([](BorderImage& whole) {
    for (int line = 0; line < kFrameLines; ++line) whole.SetCell(10, line, 2);
  });
  document.ForgetHistory();
  design->actFill->trigger();
  Click(Strip::Top, 100.5 - StripFirstLine(Strip::Top), 1.5);
  const BorderImage whole = document.WholePicture();
  for (int line = 0; line < kFrameLines; ++line) {
    for (int column = 0; column < 10; ++column) ASSERT_EQ(whole.Cell(column, line), 1) << line << "," << column;
    ASSERT_EQ(whole.Cell(10, line), 2) << line;
    ASSERT_EQ(whole.Cell(11, line), 0) << line;
  }
  EXPECT_EQ(Picture(Strip::Top).Cell(0, 0), 1);
  EXPECT_EQ(Picture(Strip::Bottom).Cell(9, kRows - 1), 1);
  design->actUndo->trigger();
  EXPECT_EQ(document.WholePicture().Cell(0, 100), 0);
  EXPECT_FALSE(document.CanUndo());
}

// On the lines beside the paper a block covers the cells behind it, as wide
// as the machine's paper; the cells left and right of it show, and on the
// lines above and below the paper every cell does.
TEST_F(DesignWindowTest, ThePaperIsABlockOverTheCellsBehindIt) {
  BorderDocument& document = window->Document();
  design->actGrid->setChecked(false);
  for (TimingModel model : {TimingModel::Spectrum48K, TimingModel::SamCoupe}) {
    SCOPED_TRACE(static_cast<int>(model));
    document.SetTiming(model);
    document.EditWhole([](BorderImage& whole) {
      for (int line = 0; line < kFrameLines; ++line)
        for (int column = 0; column < kColumns; ++column) whole.SetCell(column, line, 2);
    });
    const std::optional<UnitSpan> paper = GuidesFor(model).paper;
    ASSERT_TRUE(paper.has_value());
    const MachineDescription& machine = MachineFor(model);
    const int unitT = GuidesFor(model).tStatesPerUnit;
    EXPECT_DOUBLE_EQ(paper->to - paper->from, static_cast<double>(machine.frame.paperWidthT) / unitT);
    const QImage shown = Shown();
    const auto at = [&](int line, double unit) { return shown.pixel(Layout().X(unit), Layout().PointAt(line, 0).y()); };
    // Red, maybe darkened where the routine never writes the cell or the TV never shows it.
    const auto red = [&](int line, double unit) {
      const QRgb pixel = at(line, unit);
      return qRed(pixel) > 2 * qGreen(pixel) + 20 && qRed(pixel) > 2 * qBlue(pixel) + 20;
    };
    for (int line : {kPaperFirstLine, 130, kPaperEndLine - 1}) {
      EXPECT_TRUE(red(line, paper->from - 0.5)) << line;
      EXPECT_FALSE(red(line, paper->from + 0.5)) << line;
      EXPECT_FALSE(red(line, paper->to - 0.5)) << line;
      EXPECT_TRUE(red(line, paper->to + 0.5)) << line;
    }
    for (int line : {kPaperFirstLine - 1, kPaperEndLine}) EXPECT_TRUE(red(line, (paper->from + paper->to) / 2)) << line;
  }
}

}  // namespace
}  // namespace qf::gui::test

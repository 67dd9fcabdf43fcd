// The frames of a design in the Design window: the frame bar's changes,
// each one undo step, the onion skin on the canvas, and the size line.

#include <array>
#include <functional>
#include <vector>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>

#include "CanvasLayout.h"
#include "DesignCanvas.h"
#include "DesignExports.h"
#include "DesignFile.h"
#include "DesignWindow.h"
#include "FrameBar.h"
#include "StripRender.h"
#include "WindowFixture.h"
#include "support/ContendedOrg.h"

namespace qf::gui::test {
namespace {

using qf::Strip;

class DesignFramesTest : public WindowFixture {
 public:  // the steps of a table act through these
  void SetUp() override {
    WindowFixture::SetUp();
    window->actDesign->trigger();
    design = window->Design();
    ASSERT_NE(design, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(design));
    bar = design->frameBar;
  }

  BorderDocument& Document() { return window->Document(); }

  // What the document and the bar hold: each frame's mark (its top picture's
  // first cell) and hold; the bar must show as many tabs, the current one chosen.
  struct Frames {
    std::vector<int> marks;
    std::vector<int> holds;
    bool operator==(const Frames&) const = default;
  };
  Frames Shown() {
    Frames frames;
    for (int i = 0; i < Document().FrameCount(); ++i) {
      frames.marks.push_back(Document().Frame(i).top.Cell(0, 0));
      frames.holds.push_back(Document().Frame(i).hold);
    }
    EXPECT_EQ(bar->tabFrames->count(), Document().FrameCount());
    EXPECT_EQ(bar->tabFrames->currentIndex(), Document().CurrentFrame());
    EXPECT_EQ(bar->spnHold->value(), Document().Frame(Document().CurrentFrame()).hold);
    return frames;
  }

  // Digits typed over the hold in the box, as a user selects it and types.
  void TypeHold(const QString& digits) {
    bar->spnHold->selectAll();
    QTest::keyClicks(bar->spnHold, digits);
  }

  QImage Canvas() { return design->canvas->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  DesignWindow* design = nullptr;
  FrameBar* bar = nullptr;
};

struct BarStep {
  const char* name;
  std::function<void(DesignFramesTest&, FrameBar&, DesignWindow&)> act;
  std::vector<int> marks;
  std::vector<int> holds;
  int current;
};

TEST_F(DesignFramesTest, TheFrameBarsChangesAreEachOneStepThatUndoTakesBack) {
  Document().PaintCell(Strip::Top, 0, 0, 1);
  Document().ForgetHistory();
  const std::vector<BarStep> steps = {
      {"new frame key", [](auto&, auto&, DesignWindow& d) { QTest::keyClick(&d, Qt::Key_N); }, {1, 0}, {1, 1}, 1},
      {"paint", [](DesignFramesTest& t, auto&, auto&) { t.Document().PaintCell(Strip::Top, 0, 0, 2); }, {1, 2},
       {1, 1}, 1},
      {"duplicate", [](auto&, FrameBar& b, auto&) { b.actDuplicateFrame->trigger(); }, {1, 2, 2}, {1, 1, 1}, 2},
      {"paint the copy", [](DesignFramesTest& t, auto&, auto&) { t.Document().PaintCell(Strip::Top, 0, 0, 3); },
       {1, 2, 3}, {1, 1, 1}, 2},
      {"move left key", [](auto&, auto&, DesignWindow& d) { QTest::keyClick(&d, Qt::Key_PageUp, Qt::ControlModifier); },
       {1, 3, 2}, {1, 1, 1}, 1},
      {"hold", [](auto&, FrameBar& b, auto&) { b.spnHold->setValue(9); }, {1, 3, 2}, {1, 9, 1}, 1},
      {"move right", [](auto&, FrameBar& b, auto&) { b.actMoveFrameRight->trigger(); }, {1, 2, 3}, {1, 1, 9}, 2},
      {"delete", [](auto&, FrameBar& b, auto&) { b.actDeleteFrame->trigger(); }, {1, 2}, {1, 1}, 1},
  };
  std::vector<Frames> before;
  for (const BarStep& step : steps) {
    before.push_back(Shown());
    const size_t count = Document().History().StepCount();
    step.act(*this, *bar, *design);
    EXPECT_EQ(Document().History().StepCount(), count + 1) << step.name;
    EXPECT_EQ(Shown(), (Frames{step.marks, step.holds})) << step.name;
    EXPECT_EQ(Document().CurrentFrame(), step.current) << step.name;
  }
  for (size_t i = steps.size(); i-- > 0;) {
    design->actUndo->trigger();
    EXPECT_EQ(Shown(), before[i]) << "undoing " << steps[i].name;
  }
  EXPECT_FALSE(Document().CanUndo());
}

// Undo and redo of a hold made on another frame go back to that frame. The
// main window's colour lists must show its palette: a colour chosen there
// is read with the other five, and stale lists would write them all over it.
TEST_F(DesignFramesTest, AHoldUndoneFromAnotherFrameLeavesTheColourListsShowingItsPalette) {
  const std::array<QComboBox*, kSlotCount> lists = {ui->cboColourA, ui->cboColourB, ui->cboColourD,
                                                    ui->cboColourE, ui->cboColourH, ui->cboColourL};
  const auto listsShow = [&lists](const PaletteColours& palette) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
      if (lists[static_cast<size_t>(slot)]->currentIndex() != palette[static_cast<size_t>(slot)]) return false;
    }
    return true;
  };
  Document().AddFrame();
  const PaletteColours own = {2, 3, 4, 5, 6, 7};
  Document().SetPalette(own);
  bar->spnHold->setValue(5);
  for (QAction* step : {design->actUndo, design->actRedo}) {
    bar->tabFrames->setCurrentIndex(0);
    step->trigger();
    ASSERT_EQ(Document().CurrentFrame(), 1) << step->text().toStdString();
    EXPECT_TRUE(listsShow(own)) << step->text().toStdString();
  }
  ui->cboColourH->setCurrentIndex(0);
  PaletteColours changed = own;
  changed[4] = 0;
  EXPECT_EQ(Document().Frame(1).palette, changed) << "Colour 4 alone changes";
  EXPECT_EQ(Document().Frame(0).palette, kDefaultPalette);
}

// The tabs and the tool bar take no focus, so a hold typed in the box must
// count before anything else is clicked.
TEST_F(DesignFramesTest, AHoldTypedInTheBoxHoldsWhenAnotherTabIsClicked) {
  Document().AddFrame();
  TypeHold(QStringLiteral("30"));
  QTest::mouseClick(bar->tabFrames, Qt::LeftButton, {}, bar->tabFrames->tabRect(0).center());
  ASSERT_EQ(Document().CurrentFrame(), 0);
  EXPECT_EQ(Document().Frame(1).hold, 30);
  EXPECT_EQ(bar->spnHold->value(), 1) << "the box shows the hold of the frame chosen";
}

// A number typed is never cut to other digits: one past either end of 1 to
// 255 becomes that end once Tab ends the typing, and the box says so beside
// it; the unit after the box agrees with the number.
TEST_F(DesignFramesTest, AHoldOutOfRangeGoesToTheNearerEndAndTheBoxSaysSo) {
  EXPECT_TRUE(bar->spnHold->toolTip().contains(QStringLiteral("1 to 255")));
  const struct {
    const char* typed;
    int hold;
    const char* unit;
    bool told;
  } cases[] = {{"300", 255, "TV frames", true}, {"9999", 255, "TV frames", true}, {"0", 1, "TV frame", true},
               {"1", 1, "TV frame", false},     {"25", 25, "TV frames", false},   {"255", 255, "TV frames", false}};
  for (const auto& c : cases) {
    bar->spnHold->setFocus();
    TypeHold(QString::fromLatin1(c.typed));
    EXPECT_EQ(bar->spnHold->text(), QString::fromLatin1(c.typed)) << c.typed << ": shown as typed until the typing ends";
    QTest::keyClick(bar->spnHold, Qt::Key_Tab);
    EXPECT_EQ(Document().Frame(0).hold, c.hold) << c.typed;
    EXPECT_EQ(bar->spnHold->value(), c.hold) << c.typed;
    EXPECT_TRUE(bar->lblHoldUnit->text().startsWith(QString::fromLatin1(c.unit))) << c.typed;
    const QString told = QStringLiteral("the hold is 1 to 255, so %1 became %2").arg(QString::fromLatin1(c.typed)).arg(c.hold);
    EXPECT_EQ(bar->lblHoldUnit->text().contains(told), c.told) << bar->lblHoldUnit->text().toStdString();
  }
  EXPECT_EQ(bar->tabFrames->tabToolTip(0), QStringLiteral("Frame 1, shown for 255 TV frames"));
  bar->spnHold->setValue(1);
  EXPECT_EQ(bar->tabFrames->tabToolTip(0), QStringLiteral("Frame 1, shown for 1 TV frame"));
  EXPECT_EQ(bar->lblHoldUnit->text(), QStringLiteral("TV frame"));
}

// Saved as typed; a hold typed after the save is unsaved work again.
TEST_F(DesignFramesTest, CtrlSSavesTheHoldTypedInTheBox) {
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("typed.qfd"));
  Document().AddFrame();
  TypeHold(QStringLiteral("30"));
  dialogs->fileAnswers.push_back(file);
  QTest::keyClick(design, Qt::Key_S, Qt::ControlModifier);
  Design written;
  ASSERT_TRUE(LoadDesignFile(file.toStdString(), written).ok());
  EXPECT_EQ(written.frames.at(1).hold, 30);
  EXPECT_FALSE(Document().IsModified());

  TypeHold(QStringLiteral("45"));
  EXPECT_TRUE(Document().IsModified());
  EXPECT_TRUE(window->windowTitle().endsWith(QLatin1Char('*')));
  design->actUndo->trigger();
  EXPECT_EQ(Document().Frame(1).hold, 30);
  EXPECT_FALSE(Document().IsModified());
}

// Every arrow key or click sets the hold at once, and a run of them is one step.
TEST_F(DesignFramesTest, TwentyUpArrowsInTheHoldBoxAreOneStep) {
  Document().AddFrame();
  const size_t steps = Document().History().StepCount();
  for (int press = 0; press < 20; ++press) QTest::keyClick(bar->spnHold, Qt::Key_Up);
  EXPECT_EQ(Document().Frame(1).hold, 21);
  EXPECT_EQ(Document().History().StepCount(), steps + 1);
  design->actUndo->trigger();
  EXPECT_EQ(Document().Frame(1).hold, 1);
  EXPECT_EQ(bar->spnHold->value(), 1);
  EXPECT_EQ(Document().FrameCount(), 2) << "the frame added stays";
}

// Each tab as a user sees it: number, tooltip and thumbnail.
struct Tab {
  QString text;
  QString tip;
  QImage thumbnail;
  bool operator==(const Tab&) const = default;
};

std::vector<Tab> Tabs(const FrameBar& bar) {
  std::vector<Tab> tabs;
  const QTabBar& tabBar = *bar.tabFrames;
  for (int i = 0; i < tabBar.count(); ++i)
    tabs.push_back({tabBar.tabText(i), tabBar.tabToolTip(i), tabBar.tabIcon(i).pixmap(tabBar.iconSize()).toImage()});
  return tabs;
}

struct FrameChange {
  const char* name;
  std::function<void(BorderDocument&)> act;
};

// The bar draws a tab again only when its frame changed, yet after every
// change it shows what a bar drawn afresh shows.
TEST_F(DesignFramesTest, TheTabsFollowEveryChangeOfTheFrames) {
  const std::vector<FrameChange> changes = {
      {"paint", [](BorderDocument& d) { d.PaintCell(Strip::Top, 0, 0, 2); }},
      {"duplicate", [](BorderDocument& d) { d.DuplicateFrame(); }},
      {"paint the copy's bottom", [](BorderDocument& d) { d.PaintCell(Strip::Bottom, 5, 0, 3); }},
      {"the copy's palette", [](BorderDocument& d) { d.SetPaletteSlot(0, 6); }},
      {"add", [](BorderDocument& d) { d.AddFrame(); }},
      {"hold", [](BorderDocument& d) { d.SetHold(2, 40); }},
      {"move", [](BorderDocument& d) { d.MoveFrame(2, 0); }},
      {"choose", [](BorderDocument& d) { d.SelectFrame(2); }},
      {"delete", [](BorderDocument& d) { d.DeleteFrame(); }},
      {"undo the delete", [](BorderDocument& d) { d.Undo(); }},
      {"undo the move", [](BorderDocument& d) { d.Undo(); }},
      {"undo the palette from another frame", [](BorderDocument& d) {
         d.Undo();
         d.Undo();
         d.SelectFrame(0);
         d.Undo();
       }},
      {"paint a line beside the paper", [](BorderDocument& d) {
         d.EditWhole([](BorderImage& whole) { whole.SetCell(0, 100, 4); });
       }},
      {"paint another above the strips", [](BorderDocument& d) {
         d.EditWhole([](BorderImage& whole) { whole.SetCell(3, 2, 5); });
       }},
      {"another machine's paper", [](BorderDocument& d) { d.SetTiming(TimingModel::SamCoupe); }},
      {"undo back to the strips", [](BorderDocument& d) {
         d.Undo();
         d.Undo();
         d.Undo();
       }},
  };
  for (const FrameChange& change : changes) {
    change.act(Document());
    const FrameBar afresh(Document());
    EXPECT_TRUE(Tabs(*bar) == Tabs(afresh)) << change.name;
  }
}

// A design that paints outside the strips shows each whole frame on its
// tab: lines beside the paper show at its sides. The bar keeps its height.
TEST_F(DesignFramesTest, ATabShowsTheWholeFrameOnceADesignPaintsOutsideTheStrips) {
  const int height = bar->height();
  const QSize size = bar->tabFrames->iconSize();
  const auto thumbnail = [&] { return bar->tabFrames->tabIcon(0).pixmap(size).toImage(); };
  const QImage strips = thumbnail();
  Document().EditWhole([](BorderImage& whole) { whole.Fill(2); });  // slot 2: red in the default palette
  QApplication::processEvents();
  EXPECT_EQ(bar->height(), height);
  const QImage whole = thumbnail();
  ASSERT_EQ(whole.size(), size);
  const QColor red = QColor::fromRgb(SpectrumColourToRGB(Document().Frame(0).palette[2]));
  EXPECT_EQ(whole.pixelColor(0, size.height() / 2), red) << "the left border beside the paper";
  EXPECT_EQ(whole.pixelColor(size.width() / 2, size.height() / 2), QColor(Qt::white)) << "the paper";
  Document().Undo();
  EXPECT_TRUE(thumbnail() == strips);
}

// Choosing a frame or setting its hold leaves every thumbnail as drawn.
TEST_F(DesignFramesTest, ChoosingAFrameOrItsHoldDrawsNoThumbnailAgain) {
  Document().PaintCell(Strip::Top, 0, 0, 2);
  Document().DuplicateFrame();
  Document().PaintCell(Strip::Top, 0, 0, 3);
  const auto drawn = [this] {
    std::vector<qint64> icons;
    for (int i = 0; i < bar->tabFrames->count(); ++i) icons.push_back(bar->tabFrames->tabIcon(i).cacheKey());
    return icons;
  };
  const std::vector<qint64> before = drawn();
  bar->tabFrames->setCurrentIndex(0);
  QTest::keyClick(bar->spnHold, Qt::Key_Up);
  QTest::keyClick(design, Qt::Key_PageDown);
  ASSERT_EQ(Document().Frame(0).hold, 2);
  ASSERT_EQ(Document().CurrentFrame(), 1);
  EXPECT_EQ(drawn(), before);
}

TEST_F(DesignFramesTest, ChoosingAFrameByTabOrKeyIsNoUndoStep) {
  Document().AddFrame();
  Document().AddFrame();
  const size_t count = Document().History().StepCount();
  bar->tabFrames->setCurrentIndex(0);
  EXPECT_EQ(Document().CurrentFrame(), 0);
  QTest::keyClick(design, Qt::Key_PageDown);
  EXPECT_EQ(Document().CurrentFrame(), 1);
  QTest::keyClick(design, Qt::Key_PageDown);
  QTest::keyClick(design, Qt::Key_PageDown);  // the last frame stays
  EXPECT_EQ(Document().CurrentFrame(), 2);
  EXPECT_FALSE(bar->actNextFrame->isEnabled());
  QTest::keyClick(design, Qt::Key_PageUp);
  EXPECT_EQ(Document().CurrentFrame(), 1);
  EXPECT_EQ(Document().History().StepCount(), count);
  EXPECT_EQ(Shown().marks.size(), 3u);
}

// Blue cells in the frame before, none in this one: the onion skin tints the
// black where they were; the frame's own colours are drawn as they are.
TEST_F(DesignFramesTest, TheOnionSkinShowsOnlyTheFrameBeforeFaintlyUnderThisOnesBackground) {
  Document().ReplacePicture(Strip::Top, [] {
    BorderImage picture;
    picture.Fill(1);
    return picture;
  }());
  Document().AddFrame();
  // This frame paints red where the frame before was blue, and in a row of the other strip.
  Document().PaintCell(Strip::Top, 5, 4, 2);
  Document().PaintCell(Strip::Bottom, 7, 4, 2);
  const CanvasLayout& layout = design->canvas->Layout();
  const QPoint cell = layout.PixelOf(Strip::Top, {3.5, 4.5}).toPoint();
  const QPoint overlap = layout.PixelOf(Strip::Top, {5.5, 4.5}).toPoint();
  const QPoint lastOnly = layout.PixelOf(Strip::Bottom, {7.5, 4.5}).toPoint();
  const QRgb black = SpectrumColourToRGB(0), blue = SpectrumColourToRGB(1), red = SpectrumColourToRGB(2);
  EXPECT_FALSE(design->actOnionSkin->isChecked());
  EXPECT_EQ(Canvas().pixel(cell), black);

  QTest::keyClick(design, Qt::Key_O);
  ASSERT_TRUE(design->actOnionSkin->isChecked());
  const QRgb ghost = Canvas().pixel(cell);
  EXPECT_GT(qBlue(ghost), qBlue(black)) << "the blue of the frame before shows through";
  EXPECT_LT(qBlue(ghost), qBlue(blue) / 2) << "faintly: this frame's black stays the colour seen";
  EXPECT_EQ(Canvas().pixel(overlap), red) << "this frame's red is drawn red, not mixed with the blue before";
  const QPoint same = layout.PixelOf(Strip::Bottom, {3.5, 4.5}).toPoint();
  EXPECT_EQ(Canvas().pixel(same), black) << "where the frames agree, nothing changes";
  Document().SelectFrame(0);
  EXPECT_EQ(Canvas().pixel(cell), blue) << "the current frame in its own colours";
  const QRgb underFirst = Canvas().pixel(lastOnly);
  EXPECT_GT(qRed(underFirst), qRed(black)) << "under the first frame lies the last, as the loop plays";
  EXPECT_LT(qRed(underFirst), qRed(red) / 2);
}

TEST_F(DesignFramesTest, TheSizeLineTurnsRedWhenTheCodeDoesNotFit) {
  design->ShowSize();
  EXPECT_TRUE(design->lblDesignSize->text().startsWith(QStringLiteral("Code ")));
  EXPECT_TRUE(design->lblDesignSize->text().contains(QStringLiteral("1 frame fits")));
  EXPECT_TRUE(design->lblDesignSize->styleSheet().isEmpty());
  // Past the top of memory no routine fits.
  Document().SetOrgText("65000");
  design->ShowSize();
  EXPECT_TRUE(design->lblDesignSize->styleSheet().contains(QStringLiteral("color")));
  EXPECT_TRUE(design->lblDesignSize->text().contains(QStringLiteral("0 frames fit")));
  // A change measures again once the edits pause.
  Document().SetOrgText("40000");
  EXPECT_TRUE(QTest::qWaitFor([&] { return design->lblDesignSize->styleSheet().isEmpty(); }, 2000));
}

// Beside the size, in its red, an Org the machine's image refuses or the one
// a text without an address falls back to, with the reason as the tip. A
// change of machine alone measures again.
TEST_F(DesignFramesTest, TheSizeLineNamesAnOrgTheMachineRefusesOrFallsBackTo) {
  Document().SetTiming(TimingModel::Spectrum48K);
  Document().SetOrgText("30000");
  design->ShowSize();
  EXPECT_TRUE(design->lblDesignSize->text().startsWith(QStringLiteral("Code ")));
  EXPECT_TRUE(design->lblDesignOrg->isVisibleTo(design));
  EXPECT_EQ(design->lblDesignOrg->text(), QStringLiteral("\u00b7 Org 30000 is refused: contended memory"));
  EXPECT_EQ(design->lblDesignOrg->toolTip(), QString::fromStdString(testsupport::ContendedOrgSentence("30000", "48K")));
  EXPECT_TRUE(design->lblDesignOrg->styleSheet().contains(QStringLiteral("color")));

  Document().SetTiming(TimingModel::Pentagon);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !design->lblDesignOrg->isVisibleTo(design); }, 2000))
      << "the Pentagon has no contended memory";

  const struct {
    const char* org;
    const char* note;  // empty: no note
  } cases[] = {{"23999", "\u00b7 Org 23999 is refused"}, {"abc", "\u00b7 Org falls back to 40000"}, {"24000", ""}};
  for (const auto& c : cases) {
    Document().SetOrgText(c.org);
    design->ShowSize();
    EXPECT_EQ(design->lblDesignOrg->isVisibleTo(design), *c.note != 0) << c.org;
    if (*c.note == 0) continue;
    EXPECT_EQ(design->lblDesignOrg->text(), QString::fromUtf8(c.note)) << c.org;
    const Org org = Org::Parse(c.org);
    const std::optional<std::string> reason =
        org.fallbackReason ? org.fallbackReason : OrgRefusal(TimingModel::Pentagon, org.address);
    ASSERT_TRUE(reason.has_value()) << c.org;
    EXPECT_EQ(design->lblDesignOrg->toolTip(), QString::fromStdString(*reason)) << c.org;
  }
}

}  // namespace
}  // namespace qf::gui::test

// The TV Preview as a user meets it: F7 or the button opens it, it follows
// every edit of the document, shows the frame sharp at the chosen zoom,
// names what lies under the pointer, and says why where it cannot preview.

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>

#include "DesignWindow.h"
#include "FrameView.h"
#include "Machines.h"
#include "PreviewWindow.h"
#include "WindowFixture.h"
#include "support/ContendedOrg.h"

namespace qf::gui::test {
namespace {

// 48K, frame 2: the TV's first line is scan line 16 and its first pixel
// T-state 24 before a line's start, two pixels a T-state. Top row 0 is
// scan line 40; its first colour shows from T-state 8937 (40 x 224 - 23)
// plus the HALT's 0 to 3, each colour cell 12 T and each spacer 4 T.
constexpr int kTopRow0Y = 40 - 16;
constexpr int XOfTState(int tState) { return (tState - (40 * 224 - 24)) * 2; }

class PreviewWindowTest : public WindowFixture {
 protected:
  PreviewWindow* Open() {
    ui->cmdPreview->click();
    PreviewWindow* preview = window->Preview();
    EXPECT_NE(preview, nullptr);
    return preview;
  }

  // What the window shows at frame pixel (x, y): the view's own screen pixel.
  static QRgb ShownAt(PreviewWindow* preview, int x, int y) {
    const int zoom = preview->pbxFrame->Zoom();
    return preview->pbxFrame->grab().toImage().pixel(x * zoom + zoom / 2, y * zoom + zoom / 2) & 0xFFFFFF;
  }

  static bool ShowsReason(PreviewWindow* preview) { return preview->stack->currentWidget() == preview->lblReason; }

  // Lets the preview catch up with the edits, as the event loop does for a user.
  static void Idle() { QCoreApplication::processEvents(); }
};

constexpr QRgb kBlack = 0x000000, kBlue = 0x0000D7, kRed = 0xD70000, kYellow = 0xD7D700;

TEST_F(PreviewWindowTest, F7OpensThePreviewWhereverTheFocusIs) {
  for (QWidget* focus : {static_cast<QWidget*>(ui->txtOrg), static_cast<QWidget*>(ui->cboColourD),
                         static_cast<QWidget*>(ui->cmdSave)}) {
    QTest::keyClick(focus, Qt::Key_F7);
    ASSERT_NE(window->Preview(), nullptr) << focus->objectName().toStdString();
    EXPECT_TRUE(window->Preview()->isVisible()) << focus->objectName().toStdString();
    EXPECT_EQ(window->Preview()->windowTitle(), QStringLiteral("TV Preview"));
    EXPECT_TRUE(window->Preview()->isWindow());
    window->Preview()->close();
  }
  PreviewWindow* first = window->Preview();
  QTest::keyClick(ui->txtOrg, Qt::Key_F7);
  EXPECT_EQ(window->Preview(), first) << "one preview window, shown again";
  EXPECT_TRUE(ui->optColourMode->isChecked()) << "F7 leaves the edit mode alone";
}

TEST_F(PreviewWindowTest, TheButtonOpensThePreviewShowingTheDefaultFrame) {
  EXPECT_EQ(window->Preview(), nullptr);
  PreviewWindow* preview = Open();
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->isVisible());
  EXPECT_FALSE(ShowsReason(preview));
  EXPECT_EQ(preview->pbxFrame->Frame().size(), QSize(352, 288));
  EXPECT_EQ(preview->pbxFrame->size(), QSize(704, 576)) << "2x zoom at first";
  // Clear pictures: a black border round the white paper.
  EXPECT_EQ(ShownAt(preview, 10, 10), kBlack);
  EXPECT_EQ(ShownAt(preview, 60, 60), 0xD7D7D7u);
}

TEST_F(PreviewWindowTest, PaintingThePaletteTheOrgAndTheTimingUpdateIt) {
  PreviewWindow* preview = Open();
  ASSERT_NE(preview, nullptr);
  const int x = XOfTState(8944);  // inside top row 0's first cell
  EXPECT_EQ(ShownAt(preview, x, kTopRow0Y), kBlack);

  // A drag paints with the left button's slot, Colour 1 (Blue).
  Press(ui->pbxTopBorder, Qt::LeftButton, At(0, 0));
  for (int unit = 0; unit < 30; unit += 3) Move(ui->pbxTopBorder, At(0, unit));
  Release(ui->pbxTopBorder, Qt::LeftButton, At(0, 30));
  Idle();
  EXPECT_EQ(ShownAt(preview, x, kTopRow0Y), kBlue);
  EXPECT_EQ(ShownAt(preview, x, kTopRow0Y + 1), kBlack) << "row 1 was not painted";

  // Edits that arrive before the event loop runs again cost one run.
  const int before = preview->Refreshes();
  for (int unit = 0; unit < 30; unit += 3) window->Document().PaintCell(Strip::Top, 1, unit, 2);
  EXPECT_EQ(preview->Refreshes(), before) << "nothing is run while the edits go on";
  Idle();
  EXPECT_EQ(preview->Refreshes(), before + 1);
  EXPECT_EQ(ShownAt(preview, x, kTopRow0Y + 1), kRed);

  ui->cboColourB->setCurrentIndex(6);  // Colour 1 becomes Yellow
  Idle();
  EXPECT_EQ(ShownAt(preview, x, kTopRow0Y), kYellow);

  ui->txtOrg->setText(QStringLiteral("33000"));
  Idle();
  EXPECT_EQ(preview->Shown().run.timing.model, TimingModel::Spectrum48K);
  EXPECT_NE(preview->lblFrameInfo->text().indexOf(QStringLiteral("Org 33000")), -1);

  ui->optSAMTimings->click();
  Idle();
  EXPECT_EQ(preview->pbxFrame->Frame().size(), QSize(384, 288)) << "the SAM's frame";
}

TEST_F(PreviewWindowTest, ZoomDrawsEveryFramePixelAsASharpBlock) {
  PreviewWindow* preview = Open();
  ASSERT_NE(preview, nullptr);
  EditTop()->SetCell(0, 0, 2);
  Idle();
  for (int zoom = 1; zoom <= 4; ++zoom) {
    const int index = preview->cboZoom->findText(QStringLiteral("%1x").arg(zoom));
    ASSERT_GE(index, 0) << zoom;
    preview->cboZoom->setCurrentIndex(index);
    ASSERT_EQ(preview->pbxFrame->Zoom(), zoom);
    EXPECT_EQ(preview->pbxFrame->size(), QSize(352, 288) * zoom);
    const QImage shown = preview->pbxFrame->grab().toImage();
    const QImage& frame = preview->pbxFrame->Frame();
    // Around the edge where top row 0's Red cell begins.
    for (int x = XOfTState(8936); x < XOfTState(8944); ++x) {
      for (int dy = 0; dy < zoom; ++dy) {
        for (int dx = 0; dx < zoom; ++dx) {
          ASSERT_EQ(shown.pixel(x * zoom + dx, kTopRow0Y * zoom + dy) & 0xFFFFFF, frame.pixel(x, kTopRow0Y) & 0xFFFFFF)
              << "zoom " << zoom << " pixel " << x << " block " << dx << "," << dy;
        }
      }
    }
    EXPECT_EQ(ShownAt(preview, XOfTState(8944), kTopRow0Y), kRed);
  }
}

// The user's size stays: a zoom or a machine with another frame size only
// changes what the scroll area holds.
TEST_F(PreviewWindowTest, TheWindowKeepsItsSizeWhenTheZoomOrTheMachineChanges) {
  PreviewWindow* preview = Open();
  ASSERT_NE(preview, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
  QTest::qWait(200);  // a window manager has placed the window and sized it as first asked
  preview->resize(900, 700);
  QTRY_COMPARE(preview->size(), QSize(900, 700));
  QStringList zooms;
  for (int index = 0; index < preview->cboZoom->count(); ++index) zooms << preview->cboZoom->itemText(index);
  EXPECT_EQ(zooms, (QStringList{"1x", "2x", "3x", "4x", "Fit to window"}));
  for (int index : {3, 0, 4, 1}) {
    preview->cboZoom->setCurrentIndex(index);
    Idle();
    EXPECT_EQ(preview->size(), QSize(900, 700)) << zooms[index].toStdString();
  }
  for (QRadioButton* model : {ui->optSAMTimings, ui->opt128KTimings, ui->optSAMTimings}) {
    model->click();
    Idle();
    EXPECT_EQ(preview->size(), QSize(900, 700)) << model->objectName().toStdString();
  }
}

TEST_F(PreviewWindowTest, FitToWindowScalesTheWholeFrameIntoTheWindow) {
  PreviewWindow* preview = Open();
  ASSERT_NE(preview, nullptr);
  EditTop()->SetCell(0, 0, 2);
  preview->cboZoom->setCurrentIndex(preview->cboZoom->findData(FrameView::kFit));
  for (const QSize size : {QSize(1000, 560), QSize(500, 900)}) {
    preview->resize(size);
    Idle();
    const QRect shown = preview->pbxFrame->FrameRect();
    const QSize space = preview->scroller->viewport()->size();
    EXPECT_TRUE(QRect(QPoint(0, 0), space).contains(shown)) << "no scroll bars needed";
    EXPECT_TRUE(shown.width() == space.width() || shown.height() == space.height()) << "as large as fits";
    EXPECT_NEAR(shown.width() * 288.0 / shown.height(), 352, 2) << "the frame's shape";
    // Top row 0's Red cell, where the fitted frame puts it.
    const double scale = static_cast<double>(shown.width()) / 352;
    const QPoint red(shown.x() + qRound((XOfTState(8944) + 0.5) * scale), shown.y() + qRound((kTopRow0Y + 0.5) * scale));
    EXPECT_EQ(preview->pbxFrame->grab().toImage().pixel(red) & 0xFFFFFF, kRed) << size.width();
  }
}

TEST_F(PreviewWindowTest, TheFrameIsSavedAsAPngAtTheChosenZoom) {
  PreviewWindow* preview = Open();
  ASSERT_NE(preview, nullptr);
  EditTop()->SetCell(0, 0, 2);
  Idle();
  QTemporaryDir folder;
  preview->cboZoom->setCurrentIndex(preview->cboZoom->findData(3));
  dialogs->fileAnswers = {folder.filePath("frame.png")};
  preview->cmdSavePng->click();
  ASSERT_TRUE(dialogs->errors.empty());
  ASSERT_EQ(dialogs->saveDialogs.size(), 1u);
  EXPECT_EQ(dialogs->saveDialogs[0].defaultSuffix, QStringLiteral("png"));
  const QImage saved(folder.filePath("frame.png"));
  ASSERT_FALSE(saved.isNull());
  ASSERT_EQ(saved.size(), QSize(352, 288) * 3);
  const QImage& frame = preview->pbxFrame->Frame();
  for (int x = XOfTState(8936); x < XOfTState(8948); ++x)
    EXPECT_EQ(saved.pixel(x * 3 + 1, kTopRow0Y * 3 + 2) & 0xFFFFFF, frame.pixel(x, kTopRow0Y) & 0xFFFFFF) << x;
  EXPECT_EQ(saved.pixel(XOfTState(8944) * 3, kTopRow0Y * 3) & 0xFFFFFF, kRed);
  EXPECT_EQ(preview->lblPointer->text(), QStringLiteral("Wrote frame.png: 1056 x 864 pixels."));
}

// The window's keys work while the preview has the focus: undo and redo,
// the edit modes, and Escape closes it.
TEST_F(PreviewWindowTest, TheWindowsKeysWorkInThePreviewAndEscapeClosesIt) {
  PreviewWindow* preview = Open();
  ASSERT_NE(preview, nullptr);
  preview->activateWindow();
  QTRY_VERIFY(preview->isActiveWindow());
  Press(ui->pbxTopBorder, Qt::LeftButton, At(0, 0));
  Release(ui->pbxTopBorder, Qt::LeftButton, At(0, 0));
  ASSERT_EQ(window->Document().Picture(qf::Strip::Top).Cell(0, 0), 1);
  preview->activateWindow();
  QTRY_VERIFY(preview->isActiveWindow());
  QWidget* focus = preview->cboZoom;
  focus->setFocus();
  QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(window->Document().Picture(qf::Strip::Top).Cell(0, 0), 0) << "Ctrl+Z";
  QTest::keyClick(focus, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(window->Document().Picture(qf::Strip::Top).Cell(0, 0), 1) << "Ctrl+Y";
  QTest::keyClick(focus, Qt::Key_F6);
  EXPECT_TRUE(ui->optSizeMode->isChecked());
  QTest::keyClick(focus, Qt::Key_F5);
  EXPECT_TRUE(ui->optColourMode->isChecked());
  QTest::keyClick(focus, Qt::Key_F8);
  ASSERT_NE(window->Design(), nullptr) << "F8 opens the Design window";
  EXPECT_TRUE(window->Design()->isVisible());
  preview->activateWindow();
  QTRY_VERIFY(preview->isActiveWindow());
  focus->setFocus();
  QTest::keyClick(focus, Qt::Key_Escape);
  EXPECT_FALSE(preview->isVisible());
}

// The keys of all the windows, pressed fast while the preview has the focus
// wherever it lies, leave the zoom alone: only Ctrl with plus or minus, which
// the guide names, changes it.
TEST_F(PreviewWindowTest, OnlyTheZoomKeysTheGuideNamesChangeTheZoom) {
  PreviewWindow* preview = Open();
  ASSERT_NE(preview, nullptr);
  preview->activateWindow();
  QTRY_VERIFY(preview->isActiveWindow());
  std::vector<int> keys = {Qt::Key_Up,       Qt::Key_Down,     Qt::Key_Left,  Qt::Key_Right, Qt::Key_PageUp,
                           Qt::Key_PageDown, Qt::Key_Home,     Qt::Key_End,   Qt::Key_Plus,  Qt::Key_Minus,
                           Qt::Key_Equal,    Qt::Key_BracketLeft, Qt::Key_BracketRight, Qt::Key_Comma,
                           Qt::Key_Period,   Qt::Key_Delete,   Qt::Key_Return, Qt::Key_Space};
  for (int key = Qt::Key_0; key <= Qt::Key_9; ++key) keys.push_back(key);
  for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key) keys.push_back(key);
  QStringList changed;
  for (QWidget* focus : preview->findChildren<QWidget*>()) {
    if (!(focus->focusPolicy() & Qt::TabFocus) || !focus->isVisible()) continue;
    // A menu button's keys open its menu, which runs an event loop of its own until closed.
    if (auto* button = qobject_cast<QToolButton*>(focus); button != nullptr && button->menu() != nullptr) continue;
    for (int key : keys) {
      for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::AltModifier),
                                              Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        focus->setFocus();
        QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
        if (preview->cboZoom->currentData().toInt() != 2) {
          changed << focus->objectName() + QLatin1Char(':') + QKeySequence(key | modifiers).toString();
          preview->cboZoom->setCurrentIndex(preview->cboZoom->findData(2));
        }
        if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
      }
    }
  }
  EXPECT_TRUE(changed.isEmpty()) << changed.join(QLatin1Char(' ')).toStdString();
  QTest::keyClick(preview, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(preview->pbxFrame->Zoom(), 3);
  QTest::keyClick(preview, Qt::Key_Minus, Qt::ControlModifier);
  QTest::keyClick(preview, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(preview->pbxFrame->Zoom(), 1);
}

TEST_F(PreviewWindowTest, TheHeaderSaysWhenTheOrgTextGivesNoAddressOfItsOwn) {
  PreviewWindow* preview = Open();
  ASSERT_NE(preview, nullptr);
  ui->txtOrg->setText(QStringLiteral("4O000"));
  Idle();
  const QString header = preview->lblFrameInfo->text();
  EXPECT_TRUE(header.contains(QStringLiteral("Org 40000"))) << header.toStdString();
  EXPECT_TRUE(header.contains(QString::fromStdString(*Org::Parse("4O000").fallbackReason))) << header.toStdString();
  ui->txtOrg->setText(QStringLiteral("40000"));
  Idle();
  EXPECT_EQ(preview->lblFrameInfo->text(), QStringLiteral("48K Spectrum, Org 40000, frame 2"));
}

TEST_F(PreviewWindowTest, APointerOverTheFrameNamesTheLineTheTStateAndTheCell) {
  // Top row 0: Colour 1 (Blue), a spacer, Colour 2 (Red).
  {
    auto top = EditTop();
    top->SetCell(0, 0, 1);
    top->SetCell(1, 0, SpacerCode);
    top->SetCell(2, 0, 2);
  }
  PreviewWindow* preview = Open();
  ASSERT_NE(preview, nullptr);
  const struct {
    QPoint pixel;
    const char* text;
  } cases[] = {
      {{XOfTState(8944), kTopRow0Y}, "Scan line 40, T-state 8944: Top strip, row 0, cell 0: Colour 1 (Blue)"},
      {{XOfTState(8952), kTopRow0Y}, "Scan line 40, T-state 8952: Top strip, row 0, cell 1: spacer, keeps the "
                                     "colour written before it"},
      {{XOfTState(8960), kTopRow0Y}, "Scan line 40, T-state 8960: Top strip, row 0, cell 2: Colour 2 (Red)"},
      {{XOfTState(8960), kTopRow0Y + 23}, "Scan line 63, T-state 14112: Top strip, row 23, cell 1: Background "
                                          "(Black)"},
      {{XOfTState(8960), 0}, "Scan line 16, T-state 3584: border, no strip row"},
      {{60, 60}, "Scan line 76, T-state 17030: paper"},
  };
  for (const auto& c : cases) {
    const int zoom = preview->pbxFrame->Zoom();
    const QPoint at = preview->pbxFrame->mapTo(preview, c.pixel * zoom + QPoint(1, 1));
    QTest::mouseMove(preview->windowHandle(), at);
    EXPECT_EQ(preview->lblPointer->text(), QString::fromLatin1(c.text));
  }
}

TEST_F(PreviewWindowTest, AContendedOrgShowsTheReasonInsteadOfAFrame) {
  PreviewWindow* preview = Open();
  ASSERT_NE(preview, nullptr);
  ui->txtOrg->setText(QStringLiteral("30000"));
  Idle();
  ASSERT_TRUE(ShowsReason(preview));
  EXPECT_NE(preview->lblReason->text().indexOf(
                QString::fromStdString(testsupport::ContendedOrgSentence("30000", "48K"))),
            -1)
      << preview->lblReason->text().toStdString();
  EXPECT_EQ(preview->lblReason->text().indexOf(QStringLiteral("No file")), -1);

  ui->optPentagonTimings->click();  // no contention there
  Idle();
  EXPECT_FALSE(ShowsReason(preview));
}

TEST_F(PreviewWindowTest, APaletteSlotWithoutAColourShowsTheReason) {
  PreviewWindow* preview = Open();
  ASSERT_NE(preview, nullptr);
  // What a border file with a palette byte above 7 leaves behind.
  window->Document().SetPaletteSlot(3, kNoColour);
  Idle();
  ASSERT_TRUE(ShowsReason(preview));
  EXPECT_NE(preview->lblReason->text().indexOf(QStringLiteral("The palette slot Colour 3 has no colour")), -1)
      << preview->lblReason->text().toStdString();
  ui->cboColourE->setCurrentIndex(3);
  Idle();
  EXPECT_FALSE(ShowsReason(preview));
}

TEST_F(PreviewWindowTest, AHiddenPreviewWaitsUntilItIsShownAgain) {
  PreviewWindow* preview = Open();
  ASSERT_NE(preview, nullptr);
  preview->close();
  const int before = preview->Refreshes();
  EditTop()->SetCell(0, 0, 2);
  Idle();
  EXPECT_EQ(preview->Refreshes(), before);
  QTest::keyClick(ui->txtOrg, Qt::Key_F7);
  EXPECT_EQ(preview->Refreshes(), before + 1);
  EXPECT_EQ(ShownAt(preview, XOfTState(8944), kTopRow0Y), kRed);
}

}  // namespace
}  // namespace qf::gui::test

namespace qf::gui::test {
namespace {

// The +2A/+3 has no button in the main window: the Machine menu of the TV
// Preview and of the Design window lists the whole table and picks it;
// the main window's four buttons then show none checked, and picking one
// of them moves every menu's check back.
TEST_F(PreviewWindowTest, TheMachineMenusOfferTheMachinesTheMainWindowHasNoButtonFor) {
  PreviewWindow* preview = Open();
  ASSERT_NE(preview, nullptr);
  window->actDesign->trigger();
  ASSERT_NE(window->Design(), nullptr);
  for (QWidget* owner : {static_cast<QWidget*>(preview), static_cast<QWidget*>(window->Design())}) {
    auto* menu = owner->findChild<QMenu*>(QStringLiteral("mnuMachine"));
    ASSERT_NE(menu, nullptr) << owner->objectName().toStdString();
    ASSERT_EQ(menu->actions().size(), static_cast<qsizetype>(Machines().size()));
    EXPECT_EQ(menu->actions().back()->text(), QStringLiteral("+2A/+3 Spectrum"));
    EXPECT_TRUE(menu->actions().front()->isChecked()) << "the 48K, as the document starts";
  }
  auto* previewMenu = preview->findChild<QMenu*>(QStringLiteral("mnuMachine"));
  previewMenu->findChild<QAction*>(QStringLiteral("actMachine_plus2a"))->trigger();
  Idle();
  EXPECT_EQ(window->Document().Timing(), TimingModel::Spectrum2A);
  for (QRadioButton* button : {ui->opt48KTimings, ui->opt128KTimings, ui->optPentagonTimings, ui->optSAMTimings}) {
    EXPECT_FALSE(button->isChecked()) << button->objectName().toStdString();
  }
  EXPECT_EQ(ui->cmdSaveTAP->text(), QStringLiteral("Save TAP..."));
  auto* designMenu = window->Design()->findChild<QMenu*>(QStringLiteral("mnuMachine"));
  EXPECT_TRUE(designMenu->findChild<QAction*>(QStringLiteral("actMachine_plus2a"))->isChecked());
  EXPECT_TRUE(preview->lblFrameInfo->text().startsWith(QStringLiteral("+2A/+3 Spectrum")))
      << preview->lblFrameInfo->text().toStdString();

  ui->opt128KTimings->click();
  Idle();
  EXPECT_EQ(window->Document().Timing(), TimingModel::Spectrum128K);
  EXPECT_TRUE(designMenu->findChild<QAction*>(QStringLiteral("actMachine_128k"))->isChecked());
  EXPECT_FALSE(previewMenu->findChild<QAction*>(QStringLiteral("actMachine_plus2a"))->isChecked());
}

}  // namespace
}  // namespace qf::gui::test

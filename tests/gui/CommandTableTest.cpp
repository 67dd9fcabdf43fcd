// The commands the windows share: one action each, offered and run alike by
// the main window, the Design window and the TV Preview; and the timing
// buttons, made from the machine table.

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QFile>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <optional>
#include <vector>

#include "CommandTable.h"
#include "DesignCanvas.h"
#include "DesignWindow.h"
#include "HelpWindow.h"
#include "KeyCounter.h"
#include "MarrowUtils.h"
#include "PreviewWindow.h"
#include "WindowFixture.h"
#include "support/FakeMachine.h"

namespace qf::gui::test {
namespace {

// The list is kept by hand: a command is checked in the three windows only if it is named here.
constexpr Command kCommands[] = {Command::Undo,          Command::Redo,       Command::ColourMode,
                                 Command::SizeMode,      Command::Preview,    Command::Design,
                                 Command::RunInEmulator, Command::OpenDesign, Command::SaveDesign,
                                 Command::SaveDesignAs,  Command::Help,       Command::About};

// The setup opens the Design window and the TV Preview through the main window's own actions, so
// each test starts with three windows on screen that can take keys and mouse events.
class CommandTableTest : public WindowFixture {
 protected:
  // The base setup has to run first, since the triggers already use the window. An ASSERT that
  // fails in here makes GoogleTest skip the test body, so no test runs against a window that never
  // appeared.
  void SetUp() override {
    WindowFixture::SetUp();
    window->actDesign->trigger();
    window->actPreview->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->Design()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->Preview()));
  }
  // The pointers are borrowed and are read afresh on each call.
  std::vector<QWidget*> Windows() const { return {window.get(), window->Design(), window->Preview()}; }
};

TEST_F(CommandTableTest, EachCommandIsOneActionThatEveryWindowOffers) {
  for (Command command : kCommands) {
    QAction* action = window->Commands().Action(command);
    ASSERT_NE(action, nullptr);
    // The Design window and the preview are the main window's children.
    EXPECT_EQ(window->findChildren<QAction*>(action->objectName()).size(), 1) << action->objectName().toStdString();
    // Qt finds an action's shortcut through the widgets the action was added to, so being in
    // actions() is what lets a window answer the command's key.
    for (QWidget* shown : Windows())
      EXPECT_TRUE(shown->actions().contains(action)) << action->objectName().toStdString() << " in "
                                                      << shown->objectName().toStdString();
  }
  // These compare pointers: one shared object means that enabling or disabling undo shows in both
  // windows at once.
  EXPECT_EQ(window->Design()->actUndo, window->actUndo);
  EXPECT_EQ(window->Design()->actRedo, window->actRedo);
}

// F5 and F6 work from any control of every window, with or without a
// modifier, and the control gets the key too; F7 shows the TV Preview.
TEST_F(CommandTableTest, TheFunctionKeysWorkFromEveryWindowAndStillReachTheControl) {
  // sizeMode is the mode expected after the key: F6 chooses the size mode, F5 the colour mode.
  const struct {
    QWidget* focus;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool sizeMode;
  } cases[] = {
      {ui->txtOrg, Qt::Key_F6, Qt::NoModifier, true},
      {window->Design()->canvas, Qt::Key_F5, Qt::NoModifier, false},
      {window->Design()->canvas, Qt::Key_F6, Qt::ShiftModifier, true},
      {window->Preview()->cboZoom, Qt::Key_F5, Qt::ControlModifier, false},
      {window->Preview()->cboZoom, Qt::Key_F6, Qt::NoModifier, true},
  };
  // Each pass first checks the opposite mode, so the key has to change something. For F6 the
  // colour mode is set first; without that, a row could pass on the state the row before it left.
  for (const auto& c : cases) {
    (c.sizeMode ? ui->optColourMode : ui->optSizeMode)->setChecked(true);
    // A new counter for each row, in place before the key is sent, so its count covers that one
    // press.
    KeyCounter keys(c.focus, c.key);
    QTest::keyClick(c.focus, c.key, c.modifiers);
    EXPECT_EQ(ui->optSizeMode->isChecked(), c.sizeMode) << c.focus->objectName().toStdString() << " key " << c.key;
    EXPECT_EQ(keys.count, 1) << c.focus->objectName().toStdString() << " did not receive the key";
  }
  // The setup left the preview showing, so without this the check below would pass even if F7 did
  // nothing.
  window->Preview()->hide();
  QTest::keyClick(window->Design()->canvas, Qt::Key_F7);
  EXPECT_TRUE(window->Preview()->isVisible());
}

// Undo and redo do the same from every window: a drag under way on the
// canvas ends first and is the step undone, as on the strips.
TEST_F(CommandTableTest, UndoInTheDesignWindowEndsTheDragUnderWayAndTakesItBack) {
  DesignWindow* design = window->Design();
  // Shortcuts go to the active window, and activation takes effect only after a while, hence the
  // wait.
  design->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(design));
  DesignCanvas* canvas = design->canvas;
  // Turns a place on the top strip into a point of the Design window, because the mouse events
  // below are sent to the window and not to the canvas. The halves aim at the middle of a cell, so
  // rounding to a whole pixel stays inside it.
  const auto at = [&](double unit) {
    const QPointF pixel = canvas->Layout().PixelOf(qf::Strip::Top, {2.5, unit});
    return canvas->mapTo(design, pixel.toPoint());
  };
  QTest::mousePress(design->windowHandle(), Qt::LeftButton, Qt::NoModifier, at(1.5));
  QTest::mouseMove(design->windowHandle(), at(6.5));
  // The button is still down here: the drag must already have painted and be open to undo before
  // its release.
  ASSERT_FALSE(window->Document().Picture(qf::Strip::Top).IsImageEmpty());
  ASSERT_TRUE(window->actUndo->isEnabled());
  QTest::keyClick(design, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(window->Document().Picture(qf::Strip::Top).IsImageEmpty()) << "the drag so far is undone";
  // For Qt the button is still held, so this move and the release reach the canvas as if the drag
  // went on.
  QTest::mouseMove(design->windowHandle(), at(10.5));
  QTest::mouseRelease(design->windowHandle(), Qt::LeftButton, Qt::NoModifier, at(10.5));
  EXPECT_TRUE(window->Document().Picture(qf::Strip::Top).IsImageEmpty()) << "the ended drag paints no more";
  // The drag was the only step in the history, so a step made by the late move or release would
  // show here.
  EXPECT_FALSE(window->Document().CanUndo());
  // Redo brings the drag back, which also shows that the late move did not clear the undone step.
  QTest::keyClick(design, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_FALSE(window->Document().Picture(qf::Strip::Top).IsImageEmpty());
}

TEST_F(CommandTableTest, RunInEmulatorIsOnTheDesignWindowsToolBarAndInItsMenuWithItsKey) {
  DesignWindow* design = window->Design();
  EXPECT_EQ(design->actRunInEmulator, window->actRunInEmulator);
  EXPECT_TRUE(design->toolBar->actions().contains(window->actRunInEmulator));
  EXPECT_TRUE(design->menuDesign->actions().contains(window->actRunInEmulator));
  EXPECT_EQ(window->actRunInEmulator->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R)) << "the menu shows it";
  EXPECT_TRUE(window->actRunInEmulator->toolTip().contains(QStringLiteral("Ctrl+R")));
}

// F1 from every window opens the one user guide, the text built into the program.
TEST_F(CommandTableTest, F1FromEveryWindowOpensTheUserGuide) {
  for (QWidget* shown : Windows()) {
    // There is no help window before the first F1. Later passes hide the one left open, so that
    // its being visible is the work of this window's key.
    if (window->Help() != nullptr) window->Help()->hide();
    shown->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
    QTest::keyClick(shown, Qt::Key_F1);
    ASSERT_NE(window->Help(), nullptr) << shown->objectName().toStdString();
    EXPECT_TRUE(window->Help()->isVisible()) << shown->objectName().toStdString();
  }
  // Three windows have asked by now, and the search covers nested children too, so one result
  // means the window is reused.
  EXPECT_EQ(window->findChildren<HelpWindow*>().size(), 1);
  EXPECT_EQ(window->Help()->txtGuide->toPlainText().isEmpty(), false);
  // If the guide can be opened, the built-in text must equal it byte for byte once decoded, line
  // ends included; if not, the text need only name the guide's place.
  QFile guide(QStringLiteral(QF_TEST_DATA_DIR "/../../docs/guide.md"));
  if (guide.open(QIODevice::ReadOnly)) {
    EXPECT_EQ(UserGuideText(), QString::fromUtf8(guide.readAll())) << "the guide as the source has it";
  } else {
    EXPECT_TRUE(UserGuideText().contains(QStringLiteral("docs/guide.md"))) << "says where the guide lives";
  }
}

TEST_F(CommandTableTest, TheDesignWindowAndThePreviewHaveAHelpMenuWithTheGuideAndTheAboutBox) {
  // The menus are compared with this list as a whole, so order counts and an extra entry or
  // separator would fail.
  const QList<QAction*> items = {window->Commands().Action(Command::Help), window->Commands().Action(Command::About)};
  for (QWidget* shown : {static_cast<QWidget*>(window->Design()), static_cast<QWidget*>(window->Preview())}) {
    auto* button = shown->findChild<QToolButton*>(QStringLiteral("btnHelpMenu"));
    ASSERT_NE(button, nullptr) << shown->objectName().toStdString();
    ASSERT_NE(button->menu(), nullptr);
    EXPECT_EQ(button->menu()->actions(), items) << shown->objectName().toStdString();
  }
  EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::Key_F1)) << "the menu shows F1";
  items[1]->trigger();
  ASSERT_EQ(dialogs->abouts.size(), 1u);
  const QString& about = dialogs->abouts[0];
  EXPECT_TRUE(about.contains(QString::fromStdString(GetVersionText()))) << about.toStdString();
  EXPECT_TRUE(about.contains(QStringLiteral("Licence"))) << about.toStdString();
  EXPECT_TRUE(about.contains(QStringLiteral("docs/guide.md"))) << about.toStdString();
}

// A machine added to the table gets a button under the others, which picks it.
class TimingButtonsTest : public WindowFixture {
 protected:
  // The entry must be in the table before the base setup makes the window, which builds its timing
  // buttons from that table.
  void SetUp() override {
    fake_.emplace(machinetest::FakeMachine());
    WindowFixture::SetUp();
  }
  // The reverse of the setup: the window goes while the entry it was built from still exists, then
  // the entry leaves the table so that later tests don't meet it.
  void TearDown() override {
    window.reset();
    fake_.reset();
  }
  // Optional, so that the entry's life starts and ends at chosen points of setup and teardown.
  std::optional<ScopedMachineEntry> fake_;
};

TEST_F(TimingButtonsTest, AMachineAddedToTheTableGetsAButtonThatPicksIt) {
  // Named after the entry's short name, as opt48KTimings is.
  auto* fake = window->findChild<QRadioButton*>(QStringLiteral("optFakeTimings"));
  ASSERT_NE(fake, nullptr);
  EXPECT_EQ(fake->text(), QStringLiteral("Fake Spectrum Timings"));
  // The same size as the SAM button, 16 pixels lower.
  EXPECT_EQ(fake->geometry(), ui->optSAMTimings->geometry().translated(0, 16));
  fake->click();
  EXPECT_EQ(window->Document().Timing(), machinetest::kFakeModel);
  // The other direction: a timing set in the document must move the checked button without a
  // click.
  window->Document().SetTiming(TimingModel::Pentagon);
  EXPECT_TRUE(ui->optPentagonTimings->isChecked());
  EXPECT_FALSE(fake->isChecked());
  window->Document().SetTiming(machinetest::kFakeModel);
  EXPECT_TRUE(fake->isChecked());
}

}  // namespace
}  // namespace qf::gui::test

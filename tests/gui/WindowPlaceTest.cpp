// Every window opens inside the screen's available area, and the Design
// window and the TV Preview come back where the user left them, brought
// inside the screen when the place is no longer on it.

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "DesignWindow.h"
#include "HelpWindow.h"
#include "PreviewWindow.h"
#include "WindowFixture.h"
#include "WindowPlace.h"

namespace qf::gui::test {
namespace {

// Checks window placement in two ways. The first test feeds InsideArea fixed rectangles and needs
// no window; the fixture's tests open real windows through Open and compare their frames with the
// primary screen's available area. For remembered places, a window is moved and closed, Restart
// replaces the main window, and the window opened next must show the stored place.
TEST(WindowPlaceTest, AWindowIsMovedAndIfNeedBeShrunkSoItsFrameLiesInTheArea) {
  const QRect screen(0, 0, 1280, 800);
  // Left, top, right, bottom: the contents get at most 1280 - 8 = 1272 by 800 - 32 = 768. The
  // first case ends at 75 + 740 + 4 = 819, so its top moves up to 800 - 4 - 740 = 56.
  const QMargins frame(4, 28, 4, 4);
  const struct {
    const char* what;
    QRect wanted;
    QRect placed;
  } cases[] = {
      {"the Design window's old place", {20, 75, 1240, 740}, {20, 56, 1240, 740}},
      {"inside already", {100, 100, 600, 400}, {100, 100, 600, 400}},
      {"off the left and top", {-300, -50, 600, 400}, {4, 28, 600, 400}},
      {"off the right and bottom", {5000, 5000, 600, 400}, {676, 396, 600, 400}},
      {"larger than the screen", {0, 0, 2000, 1000}, {4, 28, 1272, 768}},
  };
  for (const auto& c : cases) {
    const QRect placed = InsideArea(c.wanted, frame, screen);
    EXPECT_EQ(placed, c.placed) << c.what;
    EXPECT_TRUE(screen.contains(placed.marginsAdded(frame))) << c.what;
  }
}

class WindowPlaceWindowTest : public WindowFixture {
 protected:
  // Any name but "design" and "help" opens the Preview. Null comes back for the help window when
  // the main window doesn't become active in time.
  QWidget* Open(const char* which) {
    if (QLatin1String(which) == QLatin1String("design")) {
      window->actDesign->trigger();
      return window->Design();
    }
    if (QLatin1String(which) == QLatin1String("help")) {
      window->activateWindow();
      if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
      QTest::keyClick(window.get(), Qt::Key_F1);
      return window->Help();
    }
    window->actPreview->trigger();
    return window->Preview();
  }
  void Restart() {
    // Destroys the old window first; assigning the new one directly would build it while the old
    // one still lived.
    window.reset();
    auto scripted = std::make_unique<ScriptedDialogs>();
    // Taken before the move below, which leaves scripted empty.
    dialogs = scripted.get();
    window = std::make_unique<TMainWnd>(std::move(scripted));
    ui = std::make_unique<WindowControls>(window.get());
    window->show();
  }
};

TEST_F(WindowPlaceWindowTest, EachWindowOpensInsideTheAvailableArea) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(area.contains(window->frameGeometry())) << "the main window";
  for (const char* which : {"design", "preview", "help"}) {
    QWidget* opened = Open(which);
    ASSERT_NE(opened, nullptr) << which;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(opened));
    // Handles pending move and resize events, so that the frame is read after they have taken
    // effect.
    QCoreApplication::processEvents();
    EXPECT_TRUE(area.contains(opened->frameGeometry())) << which;
  }
}

TEST_F(WindowPlaceWindowTest, TheDesignWindowAndThePreviewComeBackWhereTheyWereLeft) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  for (const char* which : {"design", "preview"}) {
    QWidget* opened = Open(which);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(opened));
    const QRect left(area.left() + 30, area.top() + 40, opened->minimumSizeHint().width() + 10,
                     opened->minimumSizeHint().height() + 20);
    // Sets the contents' rectangle without the frame, so geometry() is compared with it below, not
    // frameGeometry().
    opened->setGeometry(left);
    opened->close();
    Restart();
    QWidget* again = Open(which);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(again));
    QCoreApplication::processEvents();
    EXPECT_EQ(again->size(), left.size()) << which;
    EXPECT_TRUE(area.contains(again->frameGeometry()))
        << which << ": " << again->frameGeometry().x() << "," << again->frameGeometry().y() << " "
        << again->frameGeometry().width() << "x" << again->frameGeometry().height();
    // Allows a small shift, across and down added together: 4 and 28 make 32 and pass.
    EXPECT_LE((again->geometry().topLeft() - left.topLeft()).manhattanLength(), 40) << which;
    // Closed before the setValue below, so a place stored on closing can't replace the one written
    // there.
    again->close();
    // A place on a screen no longer there comes back inside this one.
    WindowSettingsFile().setValue(QStringLiteral("windows/") + QLatin1String(which), QRect(5000, 4000, 500, 400));
    Restart();
    QWidget* moved = Open(which);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(moved));
    QCoreApplication::processEvents();
    // Checks the position only, as the window may need more than 500 by 400.
    EXPECT_TRUE(area.contains(moved->frameGeometry()))
        << which << " from off the screen: " << moved->frameGeometry().x() << "," << moved->frameGeometry().y() << " "
        << moved->frameGeometry().width() << "x" << moved->frameGeometry().height();
  }
}

}  // namespace
}  // namespace qf::gui::test

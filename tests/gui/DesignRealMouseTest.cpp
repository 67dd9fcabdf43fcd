// The Design window under a real X server and window manager, driven by
// xdotool: the pointer events come from the X server as a user's do. The
// tests run when the window's tests run on xcb (scripts/xserver-gui-check.sh
// starts Xvfb and openbox for them) and skip elsewhere.

#include <QAction>
#include <QGuiApplication>
#include <QProcess>
#include <QScrollArea>
#include <QStandardPaths>

#include "DesignCanvas.h"
#include "DesignWindow.h"
#include "WindowFixture.h"

namespace qf::gui::test {
namespace {

using qf::Strip;

class DesignRealMouseTest : public WindowFixture {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty()) GTEST_SKIP() << "needs xdotool";
    WindowFixture::SetUp();
    window->actDesign->trigger();
    design = window->Design();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(design));
    design->canvas->SetRowPixels(16);
    QTest::qWait(200);  // the window manager places the window and the layout settles
    ASSERT_TRUE(QTest::qWaitForWindowActive(design));
    window->Document().ForgetHistory();
  }

  // The screen position of a place, scrolled into view first.
  QPoint OnScreen(Strip strip, double row, double unit) {
    const QPointF pixel = design->canvas->Layout().PixelOf(strip, {row, unit});
    design->scroller->ensureVisible(static_cast<int>(pixel.x()), static_cast<int>(pixel.y()), 8, 8);
    QTest::qWait(50);
    return design->canvas->mapToGlobal(pixel.toPoint());
  }

  void Xdotool(const QStringList& arguments) {
    ASSERT_EQ(QProcess::execute(xdotool, arguments), 0) << arguments.join(' ').toStdString();
  }
  static QStringList At(QPoint point) { return {"mousemove", QString::number(point.x()), QString::number(point.y())}; }

  // Waits until the document holds what the events did.
  bool WaitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 3000); }

  QString xdotool;
  DesignWindow* design = nullptr;
};

TEST_F(DesignRealMouseTest, AtSixteenPixelsEveryClickLandsOnItsRow) {
  for (Strip strip : {Strip::Top, Strip::Bottom}) {
    const BorderImage& picture = window->Document().Picture(strip);
    for (int row = 0; row < kRows; ++row) {
      // The row's first pixel line one time, its last the next.
      Xdotool(At(OnScreen(strip, row + (row % 2 ? 15.0 / 16 : 0.0), 4.5)) + QStringList{"click", "1"});
      ASSERT_TRUE(WaitFor([&] { return picture.Cell(1, row) == 1; })) << row;
      for (int other = 0; other < kRows; ++other) ASSERT_EQ(picture.Cell(1, other), other <= row ? 1 : 0) << row;
    }
    for (int row = 0; row < kRows; ++row) EXPECT_EQ(picture.Cell(0, row) | picture.Cell(2, row), 0) << row;
  }
}

TEST_F(DesignRealMouseTest, AFastDragPaintsTheWholeRowAndUndoesInOneStep) {
  const QPoint from = OnScreen(Strip::Top, 6.5, 0.5);
  const QPoint to = OnScreen(Strip::Top, 6.5, 47.5);
  Xdotool(At(from) + QStringList{"mousedown", "1"} + At(to) + QStringList{"mouseup", "1"});
  const BorderImage& picture = window->Document().Picture(Strip::Top);
  ASSERT_TRUE(WaitFor([&] { return picture.Cell(15, 6) == 1; }));
  for (int column = 0; column < 16; ++column) EXPECT_EQ(picture.Cell(column, 6), 1) << column;
  EXPECT_EQ(picture.Cell(16, 6), 0);
  Xdotool({"key", "ctrl+z"});
  EXPECT_TRUE(WaitFor([&] { return picture.IsImageEmpty(); }));
}

TEST_F(DesignRealMouseTest, ARectangleAndARowRollAreOneStepEach) {
  Xdotool({"key", "r"});
  ASSERT_TRUE(WaitFor([&] { return design->actRectangle->isChecked(); }));
  Xdotool(At(OnScreen(Strip::Top, 2.5, 1.5)) + QStringList{"mousedown", "1"} + At(OnScreen(Strip::Top, 4.5, 7.5)) +
          QStringList{"mouseup", "1"});
  const BorderImage& picture = window->Document().Picture(Strip::Top);
  ASSERT_TRUE(WaitFor([&] { return picture.Cell(2, 4) == 1; }));
  for (int row = 2; row <= 4; ++row) {
    for (int column = 0; column <= 2; ++column) EXPECT_EQ(picture.Cell(column, row), 1) << row << "," << column;
    EXPECT_EQ(picture.Cell(3, row), 0);
  }
  EXPECT_EQ(picture.Cell(0, 5), 0);
  // Rows 2 to 5 selected, rolled down: row 5's Background comes to the top.
  Xdotool({"key", "s"});
  Xdotool(At(OnScreen(Strip::Top, 2.5, 10.0)) + QStringList{"mousedown", "1"} + At(OnScreen(Strip::Top, 5.5, 10.0)) +
          QStringList{"mouseup", "1"});
  ASSERT_TRUE(WaitFor([&] { return design->canvas->Selection() && design->canvas->Selection()->rows.last == StripFirstLine(Strip::Top) + 5; }));
  Xdotool({"key", "alt+Down"});
  ASSERT_TRUE(WaitFor([&] { return picture.Cell(0, 2) == 0; }));
  EXPECT_EQ(picture.Cell(0, 5), 1);
  Xdotool({"key", "ctrl+z"});
  ASSERT_TRUE(WaitFor([&] { return picture.Cell(0, 2) == 1; }));
  EXPECT_EQ(picture.Cell(0, 5), 0);
}

}  // namespace
}  // namespace qf::gui::test

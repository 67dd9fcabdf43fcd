// Hundreds of the windows' own commands in a random order, with strokes on
// the strips and the canvas between them, as a user trying everything does.
// After every one the window must answer, an event posted then handled,
// within 5 seconds; a watchdog names the command that kept it from doing so.
// Commands that start another program (Run in Emulator) are left out; the
// dialogs are the test's, which answer at once.

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>

#include "DesignCanvas.h"
#include "DesignWindow.h"
#include "FrameBar.h"
#include "PreviewWindow.h"
#include "WindowFixture.h"

namespace qf::gui::test {
namespace {

constexpr auto kAnswerWithin = std::chrono::seconds(5);

// Aborts the test run, naming the command, when a beat is longer overdue than kAnswerWithin.
class HangWatchdog {
 public:
  HangWatchdog() : thread_([this] { Watch(); }) {}
  ~HangWatchdog() {
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  // A command is about to run: the clock starts again.
  void Beat(const std::string& command) {
    const std::lock_guard lock(mutex_);
    command_ = command;
    last_ = std::chrono::steady_clock::now();
  }

 private:
  void Watch() {
    std::unique_lock lock(mutex_);
    while (!done_) {
      wake_.wait_for(lock, std::chrono::milliseconds(100));
      if (!done_ && std::chrono::steady_clock::now() - last_ > kAnswerWithin) {
        std::fprintf(stderr, "The window did not answer within 5 s after: %s\n", command_.c_str());
        std::abort();
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::string command_ = "start";
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
  std::thread thread_;
};

class RandomActionsTest : public WindowFixture {
 protected:
  // Every action of the three windows but those that start another program.
  QList<QAction*> Commands() {
    QList<QAction*> commands;
    for (QWidget* top : {static_cast<QWidget*>(window.get()), static_cast<QWidget*>(window->Design()),
                         static_cast<QWidget*>(window->Preview())}) {
      for (QAction* action : top->findChildren<QAction*>()) {
        if (!action->objectName().contains(QStringLiteral("RunInEmulator")) && !commands.contains(action))
          commands << action;
      }
    }
    return commands;
  }

  // Posts an event and waits until the window's loop has handled it.
  static bool Answers() {
    bool answered = false;
    QTimer::singleShot(0, qApp, [&answered] { answered = true; });
    QElapsedTimer timer;
    timer.start();
    while (!answered && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return answered;
  }
};

TEST_F(RandomActionsTest, TheWindowAnswersWithinFiveSecondsAfterEveryCommand) {
  window->actDesign->trigger();
  window->actPreview->trigger();
  ASSERT_NE(window->Design(), nullptr);
  ASSERT_NE(window->Preview(), nullptr);
  const QList<QAction*> commands = Commands();
  ASSERT_GT(commands.size(), 30);
  std::mt19937 random(29);
  HangWatchdog watchdog;
  DesignCanvas* canvas = window->Design()->canvas;
  for (int step = 0; step < 600; ++step) {
    const int choice = static_cast<int>(random() % static_cast<unsigned>(commands.size() + 3));
    if (choice < commands.size()) {
      QAction* action = commands[choice];
      watchdog.Beat(action->objectName().toStdString() + " \"" + action->text().toStdString() + "\"");
      if (action->isEnabled()) action->trigger();
    } else if (choice == commands.size()) {
      watchdog.Beat("a stroke on the top strip");
      const QPoint from(static_cast<int>(random() % 700), static_cast<int>(random() % 48));
      Press(ui->pbxTopBorder, Qt::LeftButton, from);
      Move(ui->pbxTopBorder, QPoint(static_cast<int>(random() % 700), from.y()));
      Release(ui->pbxTopBorder, Qt::LeftButton, from);
    } else if (choice == commands.size() + 1) {
      watchdog.Beat("a click on the design canvas");
      const QPoint at(static_cast<int>(random() % std::max(1, canvas->width())),
                      static_cast<int>(random() % std::max(1, canvas->height())));
      QTest::mouseClick(canvas, random() % 2 ? Qt::LeftButton : Qt::RightButton, Qt::NoModifier, at);
    } else {
      watchdog.Beat("a colour chosen for a palette slot");
      QComboBox* list = ui->cboColourD;
      list->setCurrentIndex(static_cast<int>(random() % 8));
    }
    ASSERT_TRUE(Answers()) << "step " << step;
  }
  watchdog.Beat("the end");
  EXPECT_TRUE(window->isVisible());
}

}  // namespace
}  // namespace qf::gui::test

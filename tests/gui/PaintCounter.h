#pragma once
// Counts the paint events a widget receives, to tell a repaint done at once
// from one that was only scheduled.

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace qf::gui::test {

class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

}  // namespace qf::gui::test

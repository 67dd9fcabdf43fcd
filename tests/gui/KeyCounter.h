#pragma once
// Counts the presses of one key that reach a control, to show that a key
// the key preview ran still reaches the control with the focus.

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace qf::gui::test {

class KeyCounter : public QObject {
 public:
  KeyCounter(QWidget* widget, int key) : key_(key) { widget->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == key_) ++count;
    return false;
  }

 private:
  int key_;
};

}  // namespace qf::gui::test

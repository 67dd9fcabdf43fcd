#include "WindowPlace.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "WindowSettings.h"

namespace qf::gui {
namespace {

QRect AvailableArea(const QWidget* window, const QPoint& near) {
  const QScreen* screen = QGuiApplication::screenAt(near);
  if (!screen) screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

QMargins FrameOf(const QWidget* window) {
  if (!window->isVisible()) return kExpectedFrame;
  const QRect frame = window->frameGeometry(), inside = window->geometry();
  return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
          frame.bottom() - inside.bottom()};
}

}  // namespace

QRect AvailableArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

QRect InsideArea(const QRect& wanted, const QMargins& frame, const QRect& available) {
  if (available.isEmpty()) return wanted;
  const QRect room = available.marginsRemoved(frame);
  QRect placed(wanted.topLeft(), wanted.size().boundedTo(room.size()));
  placed.moveLeft(std::clamp(placed.left(), room.left(), room.right() + 1 - placed.width()));
  placed.moveTop(std::clamp(placed.top(), room.top(), room.bottom() + 1 - placed.height()));
  return placed;
}

WindowPlace::WindowPlace(QWidget* window, WindowSettings& settings, const QString& name, QSize defaultSize)
    : QObject(window), window_(window), settings_(settings), name_(name), defaultSize_(defaultSize) {
  Restore();
  window_->installEventFilter(this);
}

void WindowPlace::Restore() {
  const std::optional<QRect> remembered = settings_.WindowGeometry(name_);
  const QRect area = AvailableArea(window_, remembered ? remembered->center() : QCursor::pos());
  QRect wanted = remembered.value_or(QRect(QPoint(), defaultSize_));
  if (!remembered) wanted.moveCenter(area.center());
  // No smaller than the window allows, so that it is placed at the size it takes.
  wanted.setSize(wanted.size().expandedTo(window_->minimumSize()));
  const QRect placed = InsideArea(wanted, kExpectedFrame, area);
  // The inside's place: a frame position (move) is taken for the inside's
  // by X11 once the window is shown, which put the title bar off the screen.
  window_->setGeometry(placed);
}

void WindowPlace::Remember() {
  if (window_->isMinimized() || window_->isMaximized() || window_->isFullScreen()) return;
  settings_.RememberWindowGeometry(name_, window_->geometry());
}

// Once shown, the real frame is known: a window that still reaches past the
// area is brought inside; on hiding, its place is remembered.
bool WindowPlace::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Hide) Remember();
  if (watched == window_ && event->type() == QEvent::Show) {
    // A window's layout may hold it at its first size until it is shown
    // (the TV Preview's fits its frame): the remembered place is taken again
    // once the showing is done.
    if (!shown_) QTimer::singleShot(0, this, [this] { Restore(); });
    shown_ = true;
    const QRect area = AvailableArea(window_, window_->geometry().center());
    const QRect placed = InsideArea(window_->geometry(), FrameOf(window_), area);
    if (placed != window_->geometry()) window_->setGeometry(placed);
  }
  return false;
}

}  // namespace qf::gui

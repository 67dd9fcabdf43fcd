#pragma once
// Where a window of the program opens: inside the available area of the
// screen (clear of panels and docks), at the size and place the user left
// it when it was last closed, or at its default size centred on the screen.
// A remembered place from a larger screen, or one since unplugged, is
// brought back inside.

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QString>

class QWidget;

namespace qf::gui {

class WindowSettings;

// The frame (title bar and borders) a window manager adds around a window
// not yet shown, before it can be asked, with room to spare: openbox's is
// 1, 24, 1, 1, and it may shift a new window by a few pixels. A shown
// window's own frame is used once it is known.
inline constexpr QMargins kExpectedFrame(8, 32, 8, 8);

// The window's inside (`wanted`, without its frame) moved and, when it
// must be, shrunk so that the whole frame lies within `available`.
QRect InsideArea(const QRect& wanted, const QMargins& frame, const QRect& available);

// The available area of the primary screen.
QRect AvailableArea();

// Places the window before it is first shown, as remembered under `name` or
// at `defaultSize` centred, and remembers its place whenever it is hidden.
class WindowPlace : public QObject {
  Q_OBJECT

 public:
  WindowPlace(QWidget* window, WindowSettings& settings, const QString& name, QSize defaultSize);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Restore();
  void Remember();

  QWidget* window_;
  WindowSettings& settings_;
  QString name_;
  QSize defaultSize_;
  bool shown_ = false;
};

}  // namespace qf::gui

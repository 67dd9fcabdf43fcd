#pragma once
// A strip view: shows one border picture at twice the image scale and
// forwards the mouse to the window, which does the editing.

#include <QList>
#include <QUrl>
#include <QWidget>
#include <functional>

#include "BorderImage.h"
#include "Palette.h"

namespace qf::gui {

class StripView : public QWidget {
  Q_OBJECT

 public:
  // The view asks for what it shows at every paint: the document's current
  // frame changes under it.
  using PictureSource = std::function<const BorderImage&()>;
  using PaletteSource = std::function<PaletteColours()>;

  StripView(PictureSource picture, PaletteSource palette, QWidget* parent = nullptr);

 signals:
  // Positions are view pixels from the top-left corner.
  void MouseDown(Qt::MouseButton button, int x, int y);
  void MouseMove(int x, int y);
  void MouseUp(Qt::MouseButton button);
  // The pointer left the view. While a button is held Qt keeps the pointer
  // grabbed and reports the leave only after the release, so a move to a
  // position outside the view counts as leaving it.
  void MouseLeave();
  // Files dropped on the view, as the drop named them.
  void FilesDropped(const QList<QUrl>& urls);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  PictureSource picture_;
  PaletteSource palette_;
  bool pointerInside_ = false;
};

}  // namespace qf::gui

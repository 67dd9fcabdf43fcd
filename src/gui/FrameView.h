#pragma once
// Shows a preview frame at an integer zoom: each frame pixel a sharp
// zoom x zoom block, the paper (which the preview does not emulate) marked
// as such. Reports the frame pixel under the pointer.

#include <QImage>
#include <QRect>
#include <QWidget>

namespace qf::gui {

class FrameView : public QWidget {
  Q_OBJECT

 public:
  explicit FrameView(QWidget* parent = nullptr);

  // The frame as 0xRRGGBB pixels and where its paper lies, in frame pixels.
  void SetFrame(const QImage& frame, const QRect& paper);
  void SetZoom(int zoom);
  int Zoom() const { return zoom_; }
  const QImage& Frame() const { return frame_; }

 signals:
  // The frame pixel under the pointer.
  void PointerAt(int x, int y);
  void PointerLeft();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QImage frame_;
  QRect paper_;
  int zoom_ = 2;
};

}  // namespace qf::gui

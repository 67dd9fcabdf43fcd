#pragma once
// The design canvas: every line of the current frame painted large, each
// cell where the chosen model's TV shows it, the strips among them as bands. In Colour Mode the mouse draws with the tool
// chosen; in Size Mode a press inserts or removes a spacer, as on the
// strips. Every edit goes through the document as one undo step.

#include <QWidget>
#include <functional>
#include <optional>

#include "BorderDocument.h"
#include "CanvasLayout.h"
#include "CanvasPainter.h"
#include "PaintControls.h"

namespace qf::gui {

enum class CanvasTool { Pencil, Line, Rectangle, Fill, Picker, SelectRows };

class DesignCanvas : public QWidget {
  Q_OBJECT

 public:
  DesignCanvas(BorderDocument& document, PaintControls controls, QWidget* parent = nullptr);
  ~DesignCanvas() override;

  CanvasTool Tool() const { return tool_; }
  void SetTool(CanvasTool tool);
  int RowPixels() const { return rowPixels_; }
  void SetRowPixels(int pixels);
  bool Grid() const { return marks_.grid; }
  void SetGrid(bool shown);
  bool OnionSkin() const { return marks_.onionSkin; }
  void SetOnionSkin(bool shown);
  const std::optional<RowSelection>& Selection() const { return marks_.selection; }
  void SetSelection(const std::optional<RowSelection>& selection);
  const CanvasLayout& Layout() const { return layout_; }
  // Ends a drag under way, its edits one undo step: undo and redo do first.
  void EndDrag();

 signals:
  // The words for the cell under the pointer; empty off the rows.
  void PointerOver(const QString& readout);
  void SelectionChanged();
  // A tool's edit left the picture as it was.
  void NothingChanged();
  // Ctrl and the wheel: positive to zoom in.
  void ZoomSteps(int steps);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  // A drag cut short (the window hidden, the mouse taken by another window)
  // still closes its undo step.
  void hideEvent(QHideEvent* event) override;

 private:
  void DocumentChanged(unsigned change);
  void Relayout();
  void ShowReadout(QPointF pixel);
  void Press(Qt::MouseButton button, RowPosition place);
  void Drag(QPointF pixel);
  void Finish(QPointF pixel);
  void SelectRows(int from, int to);
  void AbandonDrag();
  // Runs one edit of the whole frame and tells when it changed nothing.
  void EditAndTell(const std::function<void()>& edit);

  BorderDocument& document_;
  PaintControls controls_;
  BorderDocument::ListenerId subscription_ = 0;
  CanvasTool tool_ = CanvasTool::Pencil;
  int rowPixels_ = kDefaultRowPixels;
  CanvasLayout layout_;
  CanvasMarks marks_;
  // A drag under way: its button, where on the frame it began and where it was last.
  struct DragState {
    Qt::MouseButton button;
    RowPosition start;
    RowPosition last;
    QPointF startPixel;
  };
  std::optional<DragState> drag_;
  // The frame's picture a pencil stroke began on, to tell whether the stroke changed it.
  std::optional<BorderImage> strokeStart_;
  // Where the pointer rests, so the readout follows edits and undos made meanwhile.
  std::optional<QPointF> hover_;
};

}  // namespace qf::gui

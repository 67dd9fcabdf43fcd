#pragma once
// The design's frames under the Design window's tool bar: a tab for each
// frame with a small picture of it, the actions that add, duplicate,
// delete and move frames and go to the next or previous one, and the hold
// of the current frame. Every change goes through the document as one undo
// step; the bar only shows what the document holds.

#include <QWidget>
#include <optional>
#include <vector>

#include "BorderDocument.h"
#include "HoldBox.h"

class QAction;
class QLabel;
class QTabBar;
class QToolBar;

namespace qf::gui {

class FrameBar : public QWidget {
  Q_OBJECT

 public:
  explicit FrameBar(BorderDocument& document, QWidget* parent = nullptr);
  ~FrameBar() override;

  QToolBar* toolBar = nullptr;
  QTabBar* tabFrames = nullptr;
  HoldBox* spnHold = nullptr;
  QLabel* lblHoldUnit = nullptr;

  QAction* actAddFrame = nullptr;
  QAction* actDuplicateFrame = nullptr;
  QAction* actDeleteFrame = nullptr;
  QAction* actMoveFrameLeft = nullptr;
  QAction* actMoveFrameRight = nullptr;
  QAction* actPreviousFrame = nullptr;
  QAction* actNextFrame = nullptr;

 private:
  void DocumentChanged(unsigned change);
  // Tabs for the frames as they stand, the current one chosen.
  void ShowFrames();
  void ShowFrame(int frame);
  bool ChooseThumbnails();
  void UpdateActions();
  // "TV frame" or "TV frames" after the box, as its value reads.
  void ShowHoldUnit();

  BorderDocument& document_;
  BorderDocument::ListenerId subscription_ = 0;
  // The frame each tab was drawn from, none for a tab not drawn yet.
  std::vector<std::optional<DesignFrame>> shown_;
  // The timing model whose paper the tabs show whole frames around; none
  // while they show the strips.
  std::optional<TimingModel> wholeThumbnails_;
};

}  // namespace qf::gui

#pragma once
// The TV Preview: the frame the document's routine draws on the emulated
// machine of its timing model, kept up to date as the document changes, or
// the reason in words why the routine cannot be previewed. Under the
// pointer it names the scan line, the T-state and the painted cell. The
// window keeps the size the user gave it whatever the zoom or the machine;
// its frame can be saved as a PNG picture. A design of more than one frame
// plays in real time, 50 TV frames a second, from one TV frame of each
// design frame; after a change only the design frames it touched are
// emulated again, and the check that the whole routine fits the machine's
// memory waits until the changes pause. It can be paused and stepped a TV
// frame or a design frame at a time.

#include <QString>
#include <QWidget>
#include <vector>

#include "BorderDocument.h"
#include "DialogSeam.h"
#include "DocumentPreview.h"
#include "FrameCache.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTimer;
class QToolButton;
class QHBoxLayout;

namespace qf::gui {

class FrameView;

class PreviewWindow : public QWidget {
  Q_OBJECT

 public:
  // A window of its own; it follows the document until it is destroyed.
  PreviewWindow(BorderDocument& document, DialogSeam& dialogs, QWidget* parent = nullptr);
  ~PreviewWindow() override;

  // Runs the routine and shows the result now. After a change the window
  // does this itself once the event loop is idle, once for a whole burst.
  void Refresh();
  // Puts a menu's button at the end of the top row (the Help menu).
  void AddMenuButton(QToolButton* button);
  // How many times the routine was run, so a burst of edits can be seen to
  // cost one run.
  int Refreshes() const { return refreshes_; }
  // Design frames the last refresh emulated: those a change touched, or all.
  int FramesEmulated() const { return cache_.Emulated(); }
  // Checks now that the whole routine, every frame together, is one the
  // exports accept, as the window does once the changes pause; a refused
  // one shows its reason.
  void CheckWholeRoutine();
  const preview::DocumentFrame& Shown() const { return shown_; }
  // Shows the readout for frame pixel (x, y), as a pointer there does.
  void ShowPointer(int x, int y);

  // The animation: TV frames 1 to LoopLength of one pass, 0 for a still design.
  int LoopLength() const;
  // The TV frame shown, 1 to LoopLength; 0 for a still design.
  int TvFrame() const { return LoopLength() == 0 ? 0 : tvFrame_ + 1; }
  bool Playing() const;
  void SetPlaying(bool playing);
  // Moves by `frames` TV frames (negative: back), round the loop, and pauses.
  void StepFrames(int frames);
  // Moves by whole design frames, to the first TV frame of each, and pauses.
  void StepDesignFrames(int frames);

  QLabel* lblFrameInfo = nullptr;
  QComboBox* cboZoom = nullptr;
  QPushButton* cmdSavePng = nullptr;
  QStackedWidget* stack = nullptr;
  QScrollArea* scroller = nullptr;
  FrameView* pbxFrame = nullptr;
  QLabel* lblReason = nullptr;
  QLabel* lblPointer = nullptr;
  QPushButton* cmdPlay = nullptr;
  QPushButton* cmdStepBack = nullptr;
  QPushButton* cmdStep = nullptr;
  QLabel* lblTvFrame = nullptr;
  // Space, comma and period.
  QAction* actPlay = nullptr;
  QAction* actStepBack = nullptr;
  QAction* actStep = nullptr;
  // Shift+comma and Shift+period: a design frame at a time.
  QAction* actStepDesignBack = nullptr;
  QAction* actStepDesign = nullptr;
  // Ctrl++ (or Ctrl+=) and Ctrl+-: the only keys that change the zoom.
  QAction* actZoomIn = nullptr;
  QAction* actZoomOut = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  // Escape closes the window, as it does a dialog.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void DocumentChanged(unsigned change);
  void ScheduleRefresh();
  // Shows the loop's TV frame, or its reason, and the header.
  void ShowLoop();
  void ShowFrame();
  void ShowReason();
  void ZoomChosen(int index);
  void StepZoom(int steps);
  // Fits the window around the frame at the chosen zoom, within the screen;
  // done once, when the window is made.
  void FitToFrame();
  void SaveFrame();
  void CreatePlayback();
  // One TV frame on, as the timer plays.
  void Tick();
  void ShowTvFrame();
  // Whether the loop has frames to play: a still picture, or a routine
  // that cannot be previewed, gives one.
  bool Moving() const;
  // The frame of the loop that TV frame tvIndex + 1 shows.
  const preview::DocumentFrame& LoopFrame(int tvIndex) const;

  BorderDocument& document_;
  DialogSeam& dialogs_;
  QString savedName_;  // the picture written last, offered again
  BorderDocument::ListenerId subscription_ = 0;
  preview::DocumentFrame shown_;
  bool stale_ = true;           // the document changed since the frame was made
  bool refreshQueued_ = false;  // a refresh waits for the event loop
  int refreshes_ = 0;
  preview::FrameCache cache_;  // a TV frame of each design frame, or the one reason there is none
  int tvFrame_ = 0;            // the TV frame of the loop shown, from 0
  Design looped_;              // the design the loop was made from
  QTimer* playTimer_ = nullptr;
  QTimer* checkTimer_ = nullptr;  // the whole routine's check, once the changes pause
  QHBoxLayout* topRow_ = nullptr;
};

}  // namespace qf::gui

#include "FrameBar.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QTabBar>
#include <QToolBar>

#include "HoldBox.h"
#include "RowGuides.h"
#include "StripRender.h"
#include "WholeFrame.h"
#include "CommandTable.h"

namespace qf::gui {
namespace {

// A frame's picture on its tab: both strips, one above the other, while
// every frame of the design paints only them; else the whole TV frame, its
// paper a white block. One size for both, the whole frame's proportions, so
// that the bar keeps its height when the first line outside the strips is
// painted.
constexpr QSize kThumbnailSize(45, 36);
constexpr int kImagePixelsPerUnit = kStripImageWidth / 45;

QIcon StripsThumbnail(const DesignFrame& frame) {
  QImage both(kStripImageWidth, 2 * kStripImageHeight, QImage::Format_RGB32);
  QPainter painter(&both);
  painter.drawImage(0, 0, RenderStrip(frame.top, frame.palette));
  painter.drawImage(0, kStripImageHeight, RenderStrip(frame.bottom, frame.palette));
  painter.end();
  return QIcon(QPixmap::fromImage(both.scaled(kThumbnailSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

// The part of the lines the TV shows, as the canvas marks it.
QIcon WholeThumbnail(const DesignFrame& frame, TimingModel model) {
  const RowGuides& guides = GuidesFor(model);
  QImage whole = RenderRows(frame.Whole(), frame.palette);
  if (guides.paper) {
    QPainter painter(&whole);
    painter.fillRect(QRectF(guides.paper->from * kImagePixelsPerUnit, kPaperFirstLine,
                            (guides.paper->to - guides.paper->from) * kImagePixelsPerUnit, kPaperLines),
                     Qt::white);
  }
  if (const std::optional<UnitSpan>& seen = guides.visible[0]) {
    const auto pixel = [&whole](double unit) {
      return std::clamp(static_cast<int>(std::lround(unit * kImagePixelsPerUnit)), 0, whole.width());
    };
    const int from = pixel(seen->from), to = pixel(seen->to);
    if (from < to) whole = whole.copy(from, 0, to - from, whole.height());
  }
  return QIcon(QPixmap::fromImage(whole.scaled(kThumbnailSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

QString UnitText(int hold) { return hold == 1 ? QStringLiteral("TV frame") : QStringLiteral("TV frames"); }

QString HoldText(const DesignFrame& frame, int index) {
  return QStringLiteral("Frame %1, shown for %2 TV frame%3").arg(index + 1).arg(frame.hold).arg(frame.hold == 1 ? "" : "s");
}

}  // namespace

FrameBar::FrameBar(BorderDocument& document, QWidget* parent) : QWidget(parent), document_(document) {
  setObjectName(QStringLiteral("FrameBar"));
  toolBar = new QToolBar(this);
  toolBar->setObjectName(QStringLiteral("tbrFrames"));
  toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  actAddFrame = AddToolAction(toolBar, "actAddFrame", "New Frame", QKeySequence(Qt::Key_N),
                          "an empty frame after this one, with its palette and hold");
  actDuplicateFrame = AddToolAction(toolBar, "actDuplicateFrame", "Duplicate", QKeySequence(Qt::Key_D), "a copy of this frame after it");
  actDeleteFrame = AddToolAction(toolBar, "actDeleteFrame", "Delete Frame", QKeySequence(Qt::CTRL | Qt::Key_Delete),
                             "takes this frame out; the last one stays");
  actMoveFrameLeft = AddToolAction(toolBar, "actMoveFrameLeft", "\u2190 Move", QKeySequence(Qt::CTRL | Qt::Key_PageUp),
                               "this frame one place earlier");
  actMoveFrameRight = AddToolAction(toolBar, "actMoveFrameRight", "Move \u2192", QKeySequence(Qt::CTRL | Qt::Key_PageDown),
                                "this frame one place later");
  actPreviousFrame = AddToolAction(toolBar, "actPreviousFrame", "Previous", QKeySequence(Qt::Key_PageUp), "the frame before");
  actNextFrame = AddToolAction(toolBar, "actNextFrame", "Next", QKeySequence(Qt::Key_PageDown), "the frame after");
  connect(actAddFrame, &QAction::triggered, this, [this] { document_.AddFrame(); });
  connect(actDuplicateFrame, &QAction::triggered, this, [this] { document_.DuplicateFrame(); });
  connect(actDeleteFrame, &QAction::triggered, this, [this] { document_.DeleteFrame(); });
  connect(actMoveFrameLeft, &QAction::triggered, this,
          [this] { document_.MoveFrame(document_.CurrentFrame(), document_.CurrentFrame() - 1); });
  connect(actMoveFrameRight, &QAction::triggered, this,
          [this] { document_.MoveFrame(document_.CurrentFrame(), document_.CurrentFrame() + 1); });
  connect(actPreviousFrame, &QAction::triggered, this, [this] { document_.SelectFrame(document_.CurrentFrame() - 1); });
  connect(actNextFrame, &QAction::triggered, this, [this] { document_.SelectFrame(document_.CurrentFrame() + 1); });

  auto* holdLabel = new QLabel(QStringLiteral("Hold:"), this);
  spnHold = new HoldBox(this);
  spnHold->setObjectName(QStringLiteral("spnHold"));
  spnHold->setRange(kMinHold, kMaxHold);
  spnHold->setToolTip(QStringLiteral("How many TV frames (of 1/50 s) this frame stays on the screen: %1 to %2")
                          .arg(kMinHold)
                          .arg(kMaxHold));
  // Every key counts at once: the tabs and tool buttons take no focus, so a
  // number left waiting for Enter would be lost to a click or a save. The
  // document makes a run of holds one step.
  spnHold->setKeyboardTracking(true);
  holdLabel->setBuddy(spnHold);
  // The unit after the box, "TV frame" or "TV frames", and what became of a number out of range.
  lblHoldUnit = new QLabel(this);
  lblHoldUnit->setObjectName(QStringLiteral("lblHoldUnit"));
  connect(spnHold, &QSpinBox::valueChanged, this, [this](int hold) {
    document_.SetHold(document_.CurrentFrame(), hold);
    ShowHoldUnit();
  });
  connect(spnHold, &HoldBox::TypingEnded, this, [this](const QString& typed) {
    const int set = spnHold->value();
    if (typed.isEmpty()) {
      ShowHoldUnit();
      return;
    }
    lblHoldUnit->setText(QStringLiteral("%1 \u2013 the hold is %2 to %3, so %4 became %5")
                             .arg(UnitText(set))
                             .arg(kMinHold)
                             .arg(kMaxHold)
                             .arg(typed)
                             .arg(set));
    lblHoldUnit->setStyleSheet(QStringLiteral("color: #b06000;"));
  });

  tabFrames = new QTabBar(this);
  tabFrames->setObjectName(QStringLiteral("tabFrames"));
  tabFrames->setIconSize(kThumbnailSize);
  tabFrames->setExpanding(false);
  tabFrames->setUsesScrollButtons(true);
  tabFrames->setFocusPolicy(Qt::NoFocus);
  connect(tabFrames, &QTabBar::currentChanged, this, [this](int frame) { document_.SelectFrame(frame); });

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(toolBar);
  layout->addWidget(holdLabel);
  layout->addWidget(spnHold);
  layout->addWidget(lblHoldUnit);
  layout->addSpacing(8);
  layout->addWidget(tabFrames, 1);

  subscription_ = document_.Subscribe([this](unsigned change) { DocumentChanged(change); });
  ChooseThumbnails();
  ShowFrames();
}

FrameBar::~FrameBar() { document_.Unsubscribe(subscription_); }

// An edit of the pictures or palette changes only the current frame's tab,
// unless it makes the tabs show whole frames where they showed strips, or
// the reverse.
void FrameBar::DocumentChanged(unsigned change) {
  if (ChooseThumbnails() || (change & kFramesChanged)) {
    ShowFrames();
  } else if (change & (kTopPictureChanged | kBottomPictureChanged | kPaletteChanged | kOuterLinesChanged)) {
    ShowFrame(document_.CurrentFrame());
  }
}

// Whole-frame thumbnails while any frame paints outside the strips, placed
// by the timing model's paper; true when that changed and every tab must be
// drawn again.
bool FrameBar::ChooseThumbnails() {
  std::optional<TimingModel> whole;
  if (!document_.CurrentDesign().PaintsOnlyStrips()) whole = document_.Timing();
  if (whole == wholeThumbnails_) return false;
  wholeThumbnails_ = whole;
  for (std::optional<DesignFrame>& shown : shown_) shown.reset();
  return true;
}

void FrameBar::ShowFrames() {
  const QSignalBlocker blockTabs(tabFrames);
  const int count = document_.FrameCount();
  while (tabFrames->count() > count) tabFrames->removeTab(tabFrames->count() - 1);
  while (tabFrames->count() < count) tabFrames->addTab(QString::number(tabFrames->count() + 1));
  shown_.resize(static_cast<size_t>(count));
  for (int frame = 0; frame < count; ++frame) ShowFrame(frame);
  tabFrames->setCurrentIndex(document_.CurrentFrame());
  const QSignalBlocker blockHold(spnHold);
  spnHold->setValue(document_.Frame(document_.CurrentFrame()).hold);
  ShowHoldUnit();
  UpdateActions();
}

// Drawing a thumbnail is the dear part, and most changes (a frame chosen, a
// hold, an edit of one frame) leave the other frames as their tabs show them.
void FrameBar::ShowFrame(int frame) {
  DesignFrame now = document_.Frame(frame);
  std::optional<DesignFrame>& shown = shown_[static_cast<size_t>(frame)];
  if (shown == now) return;
  const bool samePicture = shown && shown->top == now.top && shown->bottom == now.bottom &&
                           shown->above == now.above && shown->beside == now.beside && shown->below == now.below &&
                           shown->palette == now.palette;
  if (!samePicture) {
    tabFrames->setTabIcon(frame, wholeThumbnails_ ? WholeThumbnail(now, *wholeThumbnails_) : StripsThumbnail(now));
  }
  if (!shown || shown->hold != now.hold) tabFrames->setTabToolTip(frame, HoldText(now, frame));
  shown = std::move(now);
}

void FrameBar::ShowHoldUnit() {
  lblHoldUnit->setText(UnitText(spnHold->value()));
  lblHoldUnit->setStyleSheet(QString());
}

void FrameBar::UpdateActions() {
  const int current = document_.CurrentFrame(), count = document_.FrameCount();
  actAddFrame->setEnabled(count < kMaxDesignFrames);
  actDuplicateFrame->setEnabled(count < kMaxDesignFrames);
  actDeleteFrame->setEnabled(count > 1);
  actMoveFrameLeft->setEnabled(current > 0);
  actPreviousFrame->setEnabled(current > 0);
  actMoveFrameRight->setEnabled(current + 1 < count);
  actNextFrame->setEnabled(current + 1 < count);
}

}  // namespace qf::gui

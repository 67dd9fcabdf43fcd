#include "PreviewWindow.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "CellDescription.h"
#include "DesignExports.h"
#include "FrameView.h"
#include "MachineMenu.h"
#include "Palette.h"
#include "PngWriter.h"
#include "WindowText.h"

namespace qf::gui {
namespace {

constexpr int kZooms[] = {1, 2, 3, 4};
constexpr int kFirstZoom = 2;
constexpr int kTvFrameMilliseconds = 20;  // 50 TV frames a second
// As long as the Design window waits to measure the design's size.
constexpr int kWholeCheckMilliseconds = 150;

QString MachineName(TimingModel model) {
  const std::string_view name = MachineFor(model).names.window;
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QImage ToImage(const preview::Frame& frame) {
  QImage image(frame.width, frame.height, QImage::Format_RGB32);
  for (int y = 0; y < frame.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < frame.width; ++x) line[x] = 0xFF000000u | frame.At(x, y);
  }
  return image;
}

// What the painted cell at the point is, in the words of the main window's
// readout, or the fill after the row's cells.
QString CellText(const preview::DocumentFrame& shown, const preview::FramePoint& point) {
  const BorderImage& picture = *point.strip == Strip::Top ? shown.top : shown.bottom;
  if (!point.column) {
    return QString::fromStdString(StripRowText(*point.strip, point.row) + ": after its cells (the Background fill)");
  }
  return QString::fromStdString(qf::CellText(picture, shown.palette, *point.strip, point.row, *point.column));
}

QString PointText(const preview::DocumentFrame& shown, const preview::FramePoint& point) {
  const QString where = QStringLiteral("Scan line %1, T-state %2: ").arg(point.line).arg(point.tState);
  if (point.paper) return where + QStringLiteral("paper");
  if (!point.strip) return where + QStringLiteral("border, no strip row");
  return where + CellText(shown, point);
}

}  // namespace

PreviewWindow::PreviewWindow(BorderDocument& document, DialogSeam& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window),
      document_(document),
      dialogs_(dialogs),
      cache_([](const Design& design) { return AssembleDesign(design); }) {
  setObjectName(QStringLiteral("PreviewWnd"));
  setWindowTitle(QStringLiteral("TV Preview"));

  auto* zoomLabel = new QLabel(QStringLiteral("Zoom:"), this);
  cboZoom = new QComboBox(this);
  cboZoom->setObjectName(QStringLiteral("cboZoom"));
  for (int zoom : kZooms) cboZoom->addItem(QStringLiteral("%1x").arg(zoom), zoom);
  cboZoom->addItem(QStringLiteral("Fit to window"), FrameView::kFit);
  cboZoom->setCurrentIndex(cboZoom->findData(kFirstZoom));
  // The list took the focus when the window opened, and with it Up, Down,
  // Page Up, Page Down, Home and End: Page Down, the Design window's next
  // frame, pressed here set 3x. The zoom changes by the mouse and by the
  // zoom keys alone.
  cboZoom->setFocusPolicy(Qt::NoFocus);
  cboZoom->setToolTip(QStringLiteral("The size of each frame pixel (Ctrl++ and Ctrl+- step it)"));
  actZoomIn = new QAction(QStringLiteral("Zoom In"), this);
  actZoomIn->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  actZoomOut = new QAction(QStringLiteral("Zoom Out"), this);
  actZoomOut->setShortcuts(QKeySequence::ZoomOut);
  addActions({actZoomIn, actZoomOut});
  connect(actZoomIn, &QAction::triggered, this, [this] { StepZoom(1); });
  connect(actZoomOut, &QAction::triggered, this, [this] { StepZoom(-1); });
  cmdSavePng = new QPushButton(QStringLiteral("Save PNG..."), this);
  cmdSavePng->setObjectName(QStringLiteral("cmdSavePng"));
  cmdSavePng->setAutoDefault(false);
  lblFrameInfo = new QLabel(this);
  lblFrameInfo->setObjectName(QStringLiteral("lblFrameInfo"));
  // A long Org warning wraps instead of widening the window.
  lblFrameInfo->setWordWrap(true);
  auto* top = new QHBoxLayout;
  top->addWidget(zoomLabel);
  top->addWidget(cboZoom);
  top->addWidget(cmdSavePng);
  // Every machine of the table, the +2A/+3 among them, which has no button in the main window.
  top->addWidget((new MachineMenu(document_, this))->MakeButton(QStringLiteral("btnMachineMenu"), this));
  top->addSpacing(12);
  top->addWidget(lblFrameInfo, 1);
  topRow_ = top;

  pbxFrame = new FrameView;
  pbxFrame->setObjectName(QStringLiteral("pbxFrame"));
  pbxFrame->SetZoom(kFirstZoom);
  scroller = new QScrollArea;
  scroller->setWidget(pbxFrame);
  scroller->setAlignment(Qt::AlignCenter);
  lblReason = new QLabel;
  lblReason->setObjectName(QStringLiteral("lblReason"));
  lblReason->setWordWrap(true);
  lblReason->setAlignment(Qt::AlignCenter);
  lblReason->setMargin(24);
  lblReason->setTextInteractionFlags(Qt::TextSelectableByMouse);
  stack = new QStackedWidget(this);
  stack->addWidget(scroller);
  stack->addWidget(lblReason);

  lblPointer = new QLabel(this);
  lblPointer->setObjectName(QStringLiteral("lblPointer"));
  CreatePlayback();
  auto* playback = new QHBoxLayout;
  playback->addWidget(cmdPlay);
  playback->addWidget(cmdStepBack);
  playback->addWidget(cmdStep);
  playback->addSpacing(12);
  playback->addWidget(lblTvFrame, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(stack, 1);
  layout->addLayout(playback);
  layout->addWidget(lblPointer);

  connect(cboZoom, &QComboBox::currentIndexChanged, this, &PreviewWindow::ZoomChosen);
  connect(cmdSavePng, &QPushButton::clicked, this, &PreviewWindow::SaveFrame);
  connect(pbxFrame, &FrameView::PointerAt, this, &PreviewWindow::ShowPointer);
  connect(pbxFrame, &FrameView::PointerLeft, lblPointer, &QLabel::clear);
  checkTimer_ = new QTimer(this);
  checkTimer_->setSingleShot(true);
  checkTimer_->setInterval(kWholeCheckMilliseconds);
  connect(checkTimer_, &QTimer::timeout, this, &PreviewWindow::CheckWholeRoutine);
  subscription_ = document_.Subscribe([this](unsigned change) { DocumentChanged(change); });
  Refresh();
  FitToFrame();
}

PreviewWindow::~PreviewWindow() { document_.Unsubscribe(subscription_); }

void PreviewWindow::AddMenuButton(QToolButton* button) { topRow_->addWidget(button); }

void PreviewWindow::CreatePlayback() {
  const auto button = [this](const char* name, const QString& text) {
    auto* made = new QPushButton(text, this);
    made->setObjectName(QString::fromLatin1(name));
    made->setAutoDefault(false);
    made->setFocusPolicy(Qt::NoFocus);
    return made;
  };
  cmdPlay = button("cmdPlay", QStringLiteral("Play"));
  cmdStepBack = button("cmdStepBack", QStringLiteral("\u2190 Step"));
  cmdStep = button("cmdStep", QStringLiteral("Step \u2192"));
  lblTvFrame = new QLabel(this);
  lblTvFrame->setObjectName(QStringLiteral("lblTvFrame"));
  actPlay = new QAction(QStringLiteral("Play"), this);
  actPlay->setShortcut(Qt::Key_Space);
  actStepBack = new QAction(QStringLiteral("Step Back"), this);
  actStepBack->setShortcut(Qt::Key_Comma);
  actStep = new QAction(QStringLiteral("Step"), this);
  actStep->setShortcut(Qt::Key_Period);
  // A long hold is crossed at one press. One key sequence each: X11 reports
  // Shift+. as both Shift+. and ">", and two sequences of one action
  // matching one press make it ambiguous, so neither would run.
  actStepDesignBack = new QAction(QStringLiteral("Step Back a Design Frame"), this);
  actStepDesignBack->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Comma));
  actStepDesign = new QAction(QStringLiteral("Step a Design Frame"), this);
  actStepDesign->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Period));
  addActions({actPlay, actStepBack, actStep, actStepDesignBack, actStepDesign});
  cmdPlay->setToolTip(QStringLiteral("Plays the loop at 50 TV frames a second, or pauses it (Space)"));
  cmdStepBack->setToolTip(QStringLiteral("One TV frame back (comma); to the start of the design frame before: Shift+comma"));
  cmdStep->setToolTip(QStringLiteral("One TV frame on (period); to the next design frame: Shift+period"));
  connect(actPlay, &QAction::triggered, this, [this] { SetPlaying(!Playing()); });
  connect(actStepBack, &QAction::triggered, this, [this] { StepFrames(-1); });
  connect(actStep, &QAction::triggered, this, [this] { StepFrames(1); });
  connect(actStepDesignBack, &QAction::triggered, this, [this] { StepDesignFrames(-1); });
  connect(actStepDesign, &QAction::triggered, this, [this] { StepDesignFrames(1); });
  connect(cmdPlay, &QPushButton::clicked, actPlay, &QAction::trigger);
  connect(cmdStepBack, &QPushButton::clicked, actStepBack, &QAction::trigger);
  connect(cmdStep, &QPushButton::clicked, actStep, &QAction::trigger);
  playTimer_ = new QTimer(this);
  playTimer_->setTimerType(Qt::PreciseTimer);
  playTimer_->setInterval(kTvFrameMilliseconds);
  connect(playTimer_, &QTimer::timeout, this, &PreviewWindow::Tick);
}

bool PreviewWindow::Playing() const { return playTimer_->isActive(); }

bool PreviewWindow::Moving() const { return cache_.Frames().size() > 1; }

void PreviewWindow::SetPlaying(bool playing) {
  if (playing && Moving())
    playTimer_->start();
  else
    playTimer_->stop();
  ShowTvFrame();
}

void PreviewWindow::StepFrames(int frames) {
  playTimer_->stop();
  if (LoopLength() == 0) return;
  const int length = LoopLength();
  tvFrame_ = ((tvFrame_ + frames) % length + length) % length;
  shown_ = LoopFrame(tvFrame_);
  if (shown_.outcome.ok()) ShowFrame();
  ShowTvFrame();
}

// Forward, to the first TV frame of the next design frame; back, to the
// first TV frame of the design frame before the one shown, round the loop.
void PreviewWindow::StepDesignFrames(int frames) {
  playTimer_->stop();
  if (!Moving()) return;
  const int length = LoopLength();
  const auto designFrame = [this, length](int tv) { return looped_.FrameShownIn((tv % length + length) % length + 1); };
  int tv = tvFrame_;
  for (int step = 0; step < std::abs(frames); ++step) {
    if (frames > 0) {
      const int from = designFrame(tv);
      for (int moved = 0; moved < length && designFrame(tv) == from; ++moved) ++tv;
    } else {
      // Back over the rest of this design frame, then over the one before to its first TV frame.
      const int from = designFrame(tv);
      for (int moved = 0; moved < length && designFrame(tv) == from; ++moved) --tv;
      const int before = designFrame(tv);
      for (int moved = 0; moved < length && designFrame(tv - 1) == before; ++moved) --tv;
    }
  }
  StepFrames(((tv - tvFrame_) % length + length) % length);
}

// A still picture has no loop to count; a design whose routine is refused
// has one frame, its reason.
int PreviewWindow::LoopLength() const {
  if (looped_.frames.size() < 2) return 0;
  return Moving() ? static_cast<int>(looped_.LoopLength()) : 1;
}

// A refused or faulty routine gives one frame, the reason.
const preview::DocumentFrame& PreviewWindow::LoopFrame(int tvIndex) const {
  const std::vector<preview::DocumentFrame>& loop = cache_.Frames();
  const size_t shown = static_cast<size_t>(looped_.FrameShownIn(tvIndex + 1));
  return loop[shown < loop.size() ? shown : 0];
}

// A hidden window plays nothing; it starts again from where it stopped.
void PreviewWindow::Tick() {
  if (!isVisible() || !Moving()) {
    playTimer_->stop();
    ShowTvFrame();
    return;
  }
  tvFrame_ = (tvFrame_ + 1) % LoopLength();
  shown_ = LoopFrame(tvFrame_);
  if (shown_.outcome.ok()) ShowFrame();
  ShowTvFrame();
}

void PreviewWindow::ShowTvFrame() {
  const bool moving = Moving();
  for (QPushButton* control : {cmdPlay, cmdStepBack, cmdStep}) control->setEnabled(moving);
  for (QAction* action : {actPlay, actStepBack, actStep, actStepDesignBack, actStepDesign}) action->setEnabled(moving);
  cmdPlay->setText(Playing() ? QStringLiteral("Pause") : QStringLiteral("Play"));
  if (!moving) {
    lblTvFrame->clear();
    return;
  }
  lblTvFrame->setText(QStringLiteral("TV frame %1 of %2 \u00b7 design frame %3 of %4")
                          .arg(TvFrame())
                          .arg(LoopLength())
                          .arg(looped_.FrameShownIn(TvFrame()) + 1)
                          .arg(looped_.frames.size()));
}

void PreviewWindow::DocumentChanged(unsigned change) {
  // Only the saved-or-not flag leaves the routine as it was.
  if ((change & ~static_cast<unsigned>(kModifiedChanged)) == 0) return;
  stale_ = true;
  ScheduleRefresh();
}

// A drag paints a cell per mouse move, each a change of its own; the run
// waits until the event loop has no more of them, and a hidden window
// waits until it is shown again.
void PreviewWindow::ScheduleRefresh() {
  if (refreshQueued_ || !isVisible()) return;
  refreshQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    refreshQueued_ = false;
    if (stale_) Refresh();
  });
}

void PreviewWindow::showEvent(QShowEvent* event) {
  if (stale_) Refresh();
  QWidget::showEvent(event);
}

// One TV frame of each design frame is emulated (a still picture is a loop
// of one frame), only those the change touched; the loop's TV frames are
// played from them with their holds. The TV frame shown stays where it
// was, as far as the new loop reaches. Choosing another frame to edit
// changes no frame of the loop.
void PreviewWindow::Refresh() {
  Design design = document_.CurrentDesign();
  if (cache_.Frames().empty() || design != looped_) {
    cache_.Update(design);
    looped_ = std::move(design);
    if (!cache_.WholeChecked()) checkTimer_->start();
  }
  stale_ = false;
  ++refreshes_;
  ShowLoop();
}

void PreviewWindow::CheckWholeRoutine() {
  checkTimer_->stop();
  if (cache_.CheckWhole()) ShowLoop();
}

void PreviewWindow::ShowLoop() {
  tvFrame_ = std::clamp(tvFrame_, 0, std::max(0, LoopLength() - 1));
  shown_ = LoopFrame(tvFrame_);
  if (!Moving()) playTimer_->stop();
  ShowTvFrame();
  QString header = QStringLiteral("%1, Org %2").arg(MachineName(shown_.model)).arg(looped_.org.address);
  // A playing loop names its TV frame below the picture, where it moves on.
  if (!Moving()) header += QStringLiteral(", frame %1").arg(shown_.run.frameNumber);
  // The Org text that gives no address of its own is named, with why.
  if (const std::optional<std::string>& fallback = looped_.org.fallbackReason)
    header += QStringLiteral(". ") + WindowText(*fallback);
  lblFrameInfo->setText(header);
  cmdSavePng->setEnabled(shown_.outcome.ok());
  if (shown_.outcome.ok())
    ShowFrame();
  else
    ShowReason();
}

// The window keeps its size: another machine's frame, wider or narrower,
// only changes what the scroll area holds.
void PreviewWindow::ShowFrame() {
  const preview::Frame& frame = shown_.run.frame;
  pbxFrame->SetFrame(ToImage(frame), QRect(frame.paperX, frame.paperY, frame.paperWidth, frame.paperHeight));
  stack->setCurrentWidget(scroller);
}

void PreviewWindow::ShowReason() {
  lblReason->setText(QStringLiteral("This routine cannot be previewed.\n\n") +
                     WindowText(shown_.outcome.error));
  stack->setCurrentWidget(lblReason);
  lblPointer->clear();
}

void PreviewWindow::ShowPointer(int x, int y) {
  const std::optional<preview::FramePoint> point = preview::PointAt(shown_, x, y);
  if (point)
    lblPointer->setText(PointText(shown_, *point));
  else
    lblPointer->clear();
}

// Through the whole-number zooms; from Fit to window, from 1x or 4x.
void PreviewWindow::StepZoom(int steps) {
  const int now = pbxFrame->Zoom();
  const int first = kZooms[0], last = kZooms[std::size(kZooms) - 1];
  const int next = now == FrameView::kFit ? (steps > 0 ? last : first) : std::clamp(now + steps, first, last);
  cboZoom->setCurrentIndex(cboZoom->findData(next));
}

// The window keeps its size; a frame larger than it gets scroll bars.
void PreviewWindow::ZoomChosen(int index) {
  if (index < 0) return;
  const int zoom = cboZoom->itemData(index).toInt();
  scroller->setWidgetResizable(zoom == FrameView::kFit);
  pbxFrame->SetZoom(zoom);
}

void PreviewWindow::FitToFrame() {
  pbxFrame->adjustSize();
  const int frame = 2 * scroller->frameWidth();
  const QSize wanted = pbxFrame->size() + QSize(frame, frame);
  scroller->setMinimumSize(wanted);
  QSize size = sizeHint();
  scroller->setMinimumSize(QSize(0, 0));
  if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableSize());
  resize(size);
}

// The frame as the machine draws it, each frame pixel a block of the
// chosen zoom (one pixel when fitted to the window).
void PreviewWindow::SaveFrame() {
  if (!shown_.outcome.ok()) return;
  FileDialogSettings dialog{QStringLiteral("Save TV Preview Picture"), QStringLiteral("PNG Pictures (*.png);;All Files (*)"),
                            QStringLiteral("png"), savedName_, {}};
  const std::optional<QString> name = dialogs_.SaveFile(dialog);
  if (!name) return;
  const int scale = std::max(1, pbxFrame->Zoom());
  const Outcome outcome = preview::WritePng(QFile::encodeName(*name).toStdString(), shown_.run.frame, scale);
  if (!outcome.ok()) {
    dialogs_.ShowError(WindowText(outcome.error));
    return;
  }
  savedName_ = *name;
  lblPointer->setText(QStringLiteral("Wrote %1: %2 x %3 pixels.")
                          .arg(QFileInfo(*name).fileName())
                          .arg(shown_.run.frame.width * scale)
                          .arg(shown_.run.frame.height * scale));
}

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace qf::gui

// The main window's set-up, palette and options, keyboard preview and
// window state. The commands live in frmMainWndCommands.cpp, the mouse
// editing in frmMainWndMouse.cpp and the controls in frmMainWndLayout.cpp.

#include "frmMainWnd.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcutEvent>

#include "QtDialogSeam.h"
#include "StripView.h"
#include "WindowFont.h"

namespace qf::gui {

TMainWnd::TMainWnd(std::unique_ptr<DialogSeam> dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), dialogs_(std::move(dialogs)) {
  if (!dialogs_) dialogs_ = std::make_unique<QtDialogSeam>(this);
  setObjectName(QStringLiteral("MainWnd"));
  setWindowTitle(QString::fromLatin1(kApplicationTitle));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);

  dlgLoad = {QStringLiteral("Load Border File"), QStringLiteral("Quillframe Files (*.bdr);;All Files (*)"),
             QStringLiteral("bdr"), QString()};

  TopBorder.ClearImage();
  BottomBorder.ClearImage();
  CreateControls();
  ApplyWindowFont(this);
  ConnectEvents();
  FixFrameSize(true);
  move(0, 0);
  // Key preview: F5 and F6 switch the edit mode whichever control has the focus.
  qApp->installEventFilter(this);
}

TMainWnd::~TMainWnd() { qApp->removeEventFilter(this); }

void TMainWnd::ConnectEvents() {
  for (QComboBox* list : {cboColourA, cboColourB, cboColourD, cboColourE, cboColourH, cboColourL})
    connect(list, &QComboBox::currentIndexChanged, this, &TMainWnd::cboColourChange);
  connect(cmdClear, &QPushButton::clicked, this, &TMainWnd::cmdClearClick);
  connect(cmdLoad, &QPushButton::clicked, this, &TMainWnd::cmdLoadClick);
  connect(cmdSave, &QPushButton::clicked, this, &TMainWnd::cmdSaveClick);
  connect(cmdClearBottom, &QPushButton::clicked, this, &TMainWnd::cmdClearBottomClick);
  connect(cmdLoadBottom, &QPushButton::clicked, this, &TMainWnd::cmdLoadBottomClick);
  connect(cmdSaveBottom, &QPushButton::clicked, this, &TMainWnd::cmdSaveBottomClick);
  connect(cmdSaveASM, &QPushButton::clicked, this, &TMainWnd::cmdSaveASMClick);
  connect(cmdSaveTAP, &QPushButton::clicked, this, &TMainWnd::cmdSaveTAPClick);
  for (QRadioButton* spectrum : {opt48KTimings, opt128KTimings, optPentagonTimings})
    connect(spectrum, &QRadioButton::toggled, this, [this](bool selected) {
      if (selected) opt48KTimingsClick();
    });
  connect(optSAMTimings, &QRadioButton::toggled, this, [this](bool selected) {
    if (selected) optSAMTimingsClick();
  });

  for (StripView* view : {pbxTopBorder, pbxBottomBorder}) {
    connect(view, &StripView::MouseUp, this, &TMainWnd::pbxTopBorderMouseUp);
    connect(view, &StripView::MouseLeave, this, &TMainWnd::pbxTopBorderMouseLeave);
  }
  connect(pbxTopBorder, &StripView::MouseDown, this, &TMainWnd::pbxTopBorderMouseDown);
  connect(pbxTopBorder, &StripView::MouseMove, this, &TMainWnd::pbxTopBorderMouseMove);
  connect(pbxBottomBorder, &StripView::MouseDown, this, &TMainWnd::pbxBottomBorderMouseDown);
  connect(pbxBottomBorder, &StripView::MouseMove, this, &TMainWnd::pbxBottomBorderMouseMove);
}

PaletteColours TMainWnd::Palette() const {
  const QComboBox* lists[kSlotCount] = {cboColourA, cboColourB, cboColourD, cboColourE, cboColourH, cboColourL};
  PaletteColours palette{};
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const int index = lists[slot]->currentIndex();
    palette[slot] = index < 0 ? kNoColour : index;
  }
  return palette;
}

void TMainWnd::SetPalette(const PaletteColours& palette) {
  QComboBox* lists[kSlotCount] = {cboColourA, cboColourB, cboColourD, cboColourE, cboColourH, cboColourL};
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const int colour = palette[slot];
    lists[slot]->setCurrentIndex(colour >= 0 && colour < lists[slot]->count() ? colour : -1);
  }
}

ListingOptions TMainWnd::CurrentListingOptions() const {
  ListingOptions options;
  options.Org = txtOrg->text().toStdString();
  if (optPentagonTimings->isChecked())
    options.Timing = TimingModel::Pentagon;
  else if (optSAMTimings->isChecked())
    options.Timing = TimingModel::SamCoupe;
  else if (opt128KTimings->isChecked())
    options.Timing = TimingModel::Spectrum128K;
  else
    options.Timing = TimingModel::Spectrum48K;
  options.ExitOnKeypress = chkExitKeypress->isChecked();
  options.Palette = Palette();
  return options;
}

void TMainWnd::cboColourChange() {
  pbxTopBorder->repaint();
  pbxBottomBorder->repaint();
}

void TMainWnd::opt48KTimingsClick() { cmdSaveTAP->setText(QStringLiteral("Save TAP...")); }

void TMainWnd::optSAMTimingsClick() { cmdSaveTAP->setText(QStringLiteral("Save DSK...")); }

// Sees every key before the control with the focus and never consumes it.
// The open list of a drop-down belongs to the window; keys sent to a
// dialog's controls belong to that dialog and are left alone.
bool TMainWnd::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Shortcut) return PressSharedAccessKey(watched, static_cast<QShortcutEvent*>(event));
  if (event->type() != QEvent::KeyPress) return false;
  if (!BelongsToThisWindow(qobject_cast<QWidget*>(watched))) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key == Qt::Key_F5) optColourMode->setChecked(true);
  if (key == Qt::Key_F6) optSizeMode->setChecked(true);
  return false;
}

// Alt+L and Alt+S each belong to a button of both pictures. Qt only moves
// the focus between buttons that share an access key; here the key presses
// the top picture's button, as an access key of one button would.
bool TMainWnd::PressSharedAccessKey(QObject* watched, const QShortcutEvent* event) {
  if (!event->isAmbiguous()) return false;
  QPushButton* pressed = nullptr;
  if (watched == cmdLoad || watched == cmdLoadBottom) pressed = cmdLoad;
  if (watched == cmdSave || watched == cmdSaveBottom) pressed = cmdSave;
  if (pressed == nullptr) return false;
  pressed->click();
  return true;
}

bool TMainWnd::BelongsToThisWindow(const QWidget* widget) const {
  while (widget != nullptr && widget->window() != this) {
    const QWidget* top = widget->window();
    if (top->windowType() != Qt::Popup) return false;
    widget = top->parentWidget();
  }
  return widget != nullptr;
}

// The frame cannot be dragged to another size: minimum and maximum are the
// client size in the normal state. Maximised, the limit is lifted so the
// window can fill the screen, and the anchors place the controls.
void TMainWnd::FixFrameSize(bool fixed) {
  if (fixed) {
    setFixedSize(kClientWidth, kClientHeight);
  } else {
    setMinimumSize(kClientWidth, kClientHeight);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
}

void TMainWnd::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange)
    FixFrameSize(!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)));
  QWidget::changeEvent(event);
}

void TMainWnd::resizeEvent(QResizeEvent* event) {
  anchors_.Apply(size());
  QWidget::resizeEvent(event);
}

}  // namespace qf::gui

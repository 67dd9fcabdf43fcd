#include "frmMainWnd.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcutEvent>

#include "CreatePanel.h"
#include "DesignFiles.h"
#include "DesignWindow.h"
#include "EmulatorRun.h"
#include "FileCommands.h"
#include "MainWindowTips.h"
#include "PaintChoicesPanel.h"
#include "PalettePanel.h"
#include "PreviewWindow.h"
#include "QtDialogSeam.h"
#include "ReadoutLine.h"
#include "StripPanel.h"
#include "StripView.h"
#include "WindowFont.h"
#include "WindowPlace.h"

namespace qf::gui {
namespace {

// The two strips differ only in names and rows: label, Clear, Load, Save, view.
const StripControls kTopStrip = {"lblTopBorder",  "Top Border:", {8, 152, 57, 13}, "cmdClear",
                                 "cmdLoad",       "cmdSave",     146,               "pbxTopBorder",
                                 171};
const StripControls kBottomStrip = {"lblBottomBorder", "Bottom Border:", {8, 244, 73, 13}, "cmdClearBottom",
                                    "cmdLoadBottom",   "cmdSaveBottom",  238,              "pbxBottomBorder",
                                    263};

}  // namespace

TMainWnd::TMainWnd(std::unique_ptr<DialogSeam> dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window),
      TopBorder(document_.Picture(Strip::Top)),
      BottomBorder(document_.Picture(Strip::Bottom)),
      dialogs_(std::move(dialogs)) {
  if (!dialogs_) dialogs_ = std::make_unique<QtDialogSeam>(this);
  setObjectName(QStringLiteral("MainWnd"));
  setWindowTitle(QString::fromLatin1(kApplicationTitle));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);

  CreateParts();
  CreateActions();
  SetTabOrder();
  SetAnchors();
  ApplyWindowFont(this);
  SetMainWindowTips(this);
  document_.Subscribe([this](unsigned change) { DocumentChanged(change); });
  ConnectParts();
  ApplyRememberedSettings();
  UpdateTitle();
  UpdateActions();
  FixFrameSize(true);
  // The top-left corner of the screen, clear of a panel there.
  move(InsideArea(QRect(QPoint(0, 0), size()), QMargins(), AvailableArea()).topLeft());
  // Key preview: whichever control has the focus, F5 and F6 switch the edit
  // mode and F7 opens the TV Preview.
  qApp->installEventFilter(this);
}

// The preview listens to the document, which goes before the child windows do.
TMainWnd::~TMainWnd() {
  qApp->removeEventFilter(this);
  // The base class still moves the focus while it closes the window.
  disconnect(qApp, &QApplication::focusChanged, this, nullptr);
  delete preview_;
  delete design_;
}

void TMainWnd::CreateParts() {
  palette_ = std::make_unique<PalettePanel>(this, document_);
  choices_ = std::make_unique<PaintChoicesPanel>(this);
  top_ = std::make_unique<StripPanel>(this, Strip::Top, kTopStrip, document_, *choices_);
  readout_ = std::make_unique<ReadoutLine>(this, document_);
  bottom_ = std::make_unique<StripPanel>(this, Strip::Bottom, kBottomStrip, document_, *choices_);
  create_ = std::make_unique<CreatePanel>(this, document_);
  files_ = std::make_unique<FileCommands>(document_, *dialogs_, settings_);
  designs_ = new DesignFiles(document_, *dialogs_, settings_, *files_, this);
}

void TMainWnd::CreateActions() {
  actUndo = new QAction(QStringLiteral("Undo"), this);
  actUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  actRedo = new QAction(QStringLiteral("Redo"), this);
  actRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  // The function keys come through the key preview, which lets the focused
  // control have the key too; the actions carry no shortcut of their own.
  actColourMode = new QAction(QStringLiteral("Colour Mode"), this);
  actSizeMode = new QAction(QStringLiteral("Size Mode"), this);
  actPreview = new QAction(QStringLiteral("TV Preview"), this);
  actDesign = new QAction(QStringLiteral("Design"), this);
  actDesign->setObjectName(QStringLiteral("actDesign"));
  actDesign->setShortcut(Qt::Key_F8);
  addActions({actUndo, actRedo, actColourMode, actSizeMode, actPreview, actDesign});
  // Ctrl+O, Ctrl+S and Ctrl+Shift+S work here with no button of their own.
  addActions({designs_->actOpenDesign, designs_->actSaveDesign, designs_->actSaveDesignAs});
  actRunInEmulator = AddRunInEmulatorAction(*this, document_, *dialogs_, settings_);
  connect(actUndo, &QAction::triggered, this, &TMainWnd::EditUndo);
  connect(actRedo, &QAction::triggered, this, &TMainWnd::EditRedo);
  connect(actColourMode, &QAction::triggered, this, [this] { choices_->SetMode(EditMode::Colour); });
  connect(actSizeMode, &QAction::triggered, this, [this] { choices_->SetMode(EditMode::Size); });
  connect(actPreview, &QAction::triggered, this, &TMainWnd::cmdPreviewClick);
  connect(actDesign, &QAction::triggered, this, &TMainWnd::cmdDesignClick);
  connect(qApp, &QApplication::focusChanged, this, &TMainWnd::UpdateActions);
}

void TMainWnd::ConnectParts() {
  for (StripPanel* strip : {top_.get(), bottom_.get()}) {
    connect(strip, &StripPanel::ClearClicked, files_.get(), &FileCommands::ClearPicture);
    connect(strip, &StripPanel::LoadClicked, files_.get(), &FileCommands::LoadPicture);
    connect(strip, &StripPanel::SaveClicked, files_.get(), &FileCommands::SavePicture);
    connect(strip, &StripPanel::FilesDropped, files_.get(), &FileCommands::DropOnStrip);
    connect(strip, &StripPanel::PointerAt, readout_.get(), &ReadoutLine::ShowPointer);
    connect(strip, &StripPanel::PointerLeft, readout_.get(), &ReadoutLine::PointerLeft);
  }
  connect(create_.get(), &CreatePanel::SaveListingClicked, files_.get(), &FileCommands::SaveListing);
  connect(create_.get(), &CreatePanel::SaveImageClicked, this, &TMainWnd::cmdSaveTAPClick);
  connect(create_.get(), &CreatePanel::PreviewClicked, this, &TMainWnd::cmdPreviewClick);
  connect(create_.get(), &CreatePanel::DesignClicked, this, &TMainWnd::cmdDesignClick);
  connect(files_.get(), &FileCommands::Written, readout_.get(), &ReadoutLine::ShowReport);
  connect(choices_.get(), &PaintChoicesPanel::SlotsChosen, this,
          [this](int left, int right) { settings_.RememberMouseButtons(left, right); });
}

// Groups in the order grpPalette, grpMouseButtons, grpCreate, the top
// strip's buttons, grpEditMode, the bottom strip's buttons; within a group
// its controls in their own order, cmdDesign and cmdPreview after the ones
// they joined.
void TMainWnd::SetTabOrder() {
  QWidget* chain[] = {palette_->lists[0],       palette_->lists[1],     palette_->lists[2],
                      palette_->lists[3],       palette_->lists[4],     palette_->lists[5],
                      choices_->cboMBLeft,      choices_->cboMBRight,   create_->txtOrg,
                      create_->cmdSaveASM,      create_->cmdSaveTAP,    create_->chkExitKeypress,
                      create_->opt48KTimings,   create_->opt128KTimings, create_->optPentagonTimings,
                      create_->optSAMTimings,   create_->cmdDesign,     create_->cmdPreview,
                      top_->cmdClear,
                      top_->cmdLoad,            top_->cmdSave,          choices_->optColourMode,
                      choices_->optSizeMode,    bottom_->cmdClear,      bottom_->cmdLoad,
                      bottom_->cmdSave};
  for (size_t i = 1; i < std::size(chain); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TMainWnd::SetAnchors() {
  anchors_.Add(palette_->grpPalette, Anchors(Anchor::Left) | Anchor::Top | Anchor::Right);
  anchors_.Add(create_->grpCreate, Anchors(Anchor::Left) | Anchor::Bottom);
  const Anchors topRight = Anchors(Anchor::Top) | Anchor::Right;
  for (StripPanel* strip : {top_.get(), bottom_.get()}) {
    for (QPushButton* button : {strip->cmdClear, strip->cmdLoad, strip->cmdSave}) anchors_.Add(button, topRight);
  }
}

void TMainWnd::LoadTopBorderFile(const QString& name) { files_->LoadPictureFrom(Strip::Top, name); }

void TMainWnd::LoadBottomBorderFile(const QString& name) { files_->LoadPictureFrom(Strip::Bottom, name); }

void TMainWnd::OpenDesignFile(const QString& name) { designs_->OpenDesignFrom(name); }

void TMainWnd::DocumentChanged(unsigned change) {
  if (change & kPaletteChanged) {
    palette_->ShowPalette();
    choices_->ShowPalette(document_.Palette());
  }
  if (change & kOptionsChanged) {
    create_->ShowOptions();
    settings_.RememberOptions(document_.Options());
  }
  if (change & (kModifiedChanged | kDesignFileChanged)) UpdateTitle();
  readout_->DocumentChanged();
  UpdateActions();
}

// While a text field has the focus the keys undo and redo its typing, which
// the document's history knows nothing of.
void TMainWnd::UpdateActions() {
  const bool field = qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr;
  actUndo->setEnabled(field || document_.CanUndo());
  actRedo->setEnabled(field || document_.CanRedo());
}

// A design file is named after the title; the mark of unsaved work ends it
// either way. Qt takes "[*]" in a title for the place of its own modified
// mark and shows "[*][*]" as "[*]", so a file name's "[*]" is doubled.
void TMainWnd::UpdateTitle() {
  QString title = QString::fromLatin1(kApplicationTitle);
  if (!document_.DesignPath().empty()) {
    QString name = QFileInfo(QFile::decodeName(QByteArray::fromStdString(document_.DesignPath()))).fileName();
    title += QStringLiteral(" - ") + name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  }
  setWindowTitle(document_.IsModified() ? title + QLatin1Char('*') : title);
}

// The timing model decides at click time; the caption plays no part. The
// top picture is merged first, and both strips are shown as exported.
void TMainWnd::cmdSaveTAPClick() {
  document_.MergeTopSpacerRuns();
  top_->view->repaint();
  bottom_->view->repaint();
  files_->SaveImage();
}

void TMainWnd::cmdPreviewClick() {
  if (!preview_) {
    preview_ = new PreviewWindow(document_, *dialogs_, this);
    new WindowPlace(preview_, settings_, QStringLiteral("preview"), preview_->size());
    // Undo, redo, F8 and Ctrl+R work while the preview has the focus.
    preview_->addActions({actUndo, actRedo, actDesign, designs_->actOpenDesign, designs_->actSaveDesign,
                          designs_->actSaveDesignAs, actRunInEmulator});
  }
  preview_->show();
  preview_->raise();
  preview_->activateWindow();
}

void TMainWnd::cmdDesignClick() {
  if (!design_) {
    PaintChoicesPanel& choices = *choices_;
    PaintControls controls;
    controls.slot = [&choices](Qt::MouseButton button) {
      return choices.SlotFor(button == Qt::RightButton ? Qt::RightButton : Qt::LeftButton).value_or(-1);
    };
    controls.setSlot = [&choices](Qt::MouseButton button, int slot) { choices.SetSlot(button, slot); };
    controls.colourMode = [&choices] { return choices.Mode() == EditMode::Colour; };
    controls.setColourMode = [&choices](bool colour) { choices.SetMode(colour ? EditMode::Colour : EditMode::Size); };
    design_ = new DesignWindow(document_, std::move(controls), this);
    new WindowPlace(design_, settings_, QStringLiteral("design"), design_->size());
    design_->AddDesignMenu({designs_->actOpenDesign, designs_->actSaveDesign, designs_->actSaveDesignAs},
                           designs_->menuRecentDesigns);
    // From the canvas, F7 shows the routine on the TV and Ctrl+R runs it in
    // the emulator, as they do from the main window. The main window's F7
    // comes through its key preview, so the canvas has an action of its own.
    auto* preview = new QAction(QStringLiteral("TV Preview"), design_);
    preview->setObjectName(QStringLiteral("actDesignPreview"));
    preview->setShortcut(Qt::Key_F7);
    connect(preview, &QAction::triggered, actPreview, &QAction::trigger);
    design_->addActions({preview, actRunInEmulator});
  }
  design_->show();
  design_->raise();
  design_->activateWindow();
}

void TMainWnd::EditUndo() { StepHistory(false); }

void TMainWnd::EditRedo() { StepHistory(true); }

void TMainWnd::EndDrags() {
  top_->EndDrag();
  bottom_->EndDrag();
}

// A text field keeps its own undo: the keys edit the text there, as users expect.
void TMainWnd::StepHistory(bool forward) {
  if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
    forward ? field->redo() : field->undo();
    return;
  }
  EndDrags();
  forward ? document_.Redo() : document_.Undo();
  UpdateActions();
}

// Closing asks before unsaved work is lost.
void TMainWnd::closeEvent(QCloseEvent* event) {
  EndDrags();
  if (designs_->ConfirmLosingWork(QStringLiteral("closing")))
    event->accept();
  else
    event->ignore();
}

// A value the settings do not hold, or hold out of range, keeps the start-up state.
void TMainWnd::ApplyRememberedSettings() {
  const RememberedSettings remembered = settings_.Read();
  files_->SetFolders(remembered.loadFolder, remembered.saveFolder, remembered.exportFolder);
  if (remembered.timing) document_.SetTiming(*remembered.timing);
  if (remembered.org) document_.SetOrgText(remembered.org->toStdString());
  if (remembered.exitOnKeypress) document_.SetExitOnKeypress(*remembered.exitOnKeypress);
  if (remembered.leftButtonSlot) choices_->cboMBLeft->setCurrentIndex(*remembered.leftButtonSlot);
  if (remembered.rightButtonSlot) choices_->cboMBRight->setCurrentIndex(*remembered.rightButtonSlot);
  designs_->SetRecent(remembered.recentDesigns);
  // The user starts with nothing to undo.
  document_.ForgetHistory();
}

// Sees every key before the control with the focus and never consumes it.
// The open list of a drop-down belongs to the window; keys sent to a
// dialog's controls belong to that dialog and are left alone.
bool TMainWnd::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Shortcut) return PressSharedAccessKey(watched, static_cast<QShortcutEvent*>(event));
  if (event->type() != QEvent::KeyPress) return false;
  if (!BelongsToThisWindow(qobject_cast<QWidget*>(watched))) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key == Qt::Key_F5) actColourMode->trigger();
  if (key == Qt::Key_F6) actSizeMode->trigger();
  if (key == Qt::Key_F7) actPreview->trigger();
  return false;
}

// Alt+L and Alt+S each belong to a button of both pictures. Qt only moves
// the focus between buttons that share an access key; here the key presses
// the top picture's button, as an access key of one button would.
bool TMainWnd::PressSharedAccessKey(QObject* watched, const QShortcutEvent* event) {
  if (!event->isAmbiguous()) return false;
  QPushButton* pressed = nullptr;
  if (watched == top_->cmdLoad || watched == bottom_->cmdLoad) pressed = top_->cmdLoad;
  if (watched == top_->cmdSave || watched == bottom_->cmdSave) pressed = top_->cmdSave;
  if (pressed == nullptr) return false;
  pressed->click();
  return true;
}

bool TMainWnd::BelongsToThisWindow(const QWidget* widget) const {
  while (widget != nullptr && widget->window() != this && widget->window() != preview_) {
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

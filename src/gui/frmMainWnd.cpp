#include "frmMainWnd.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcutEvent>
#include <QToolBar>
#include <QToolButton>
#include <vector>

#include "CreatePanel.h"
#include "DesignCanvas.h"
#include "DesignFiles.h"
#include "DesignWindow.h"
#include "DocumentTitle.h"
#include "EmulatorRun.h"
#include "FileCommands.h"
#include "HelpWindow.h"
#include "MainWindowTips.h"
#include "PaintChoicesPanel.h"
#include "PalettePanel.h"
#include "PreviewWindow.h"
#include "QtDialogSeam.h"
#include "ReadoutLine.h"
#include "StripPanel.h"
#include "StripView.h"
#include "CommandTable.h"
#include "WindowFont.h"
#include "WindowPlace.h"

namespace qf::gui {
namespace {

// The main window, the Design window and the TV Preview offer every shared command.
constexpr std::initializer_list<Command> kEveryWindowsCommands = {
    Command::Undo,          Command::Redo,       Command::ColourMode, Command::SizeMode,
    Command::Preview,       Command::Design,     Command::RunInEmulator, Command::OpenDesign,
    Command::SaveDesign,    Command::SaveDesignAs, Command::Help,     Command::About};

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
  // Alt+L and Alt+S: the access keys the two pictures' buttons share.
  qApp->installEventFilter(this);
}

// The preview listens to the document, which goes before the child windows do.
TMainWnd::~TMainWnd() {
  qApp->removeEventFilter(this);
  // The base class still moves the focus while it closes the window.
  disconnect(qApp, &QApplication::focusChanged, this, nullptr);
  // The child windows remember their places in the settings as they close.
  delete preview_;
  delete design_;
  delete help_;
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
  CommandHandlers handlers;
  handlers.undo = [this] { StepHistory(false); };
  handlers.redo = [this] { StepHistory(true); };
  handlers.colourMode = [this] { choices_->SetMode(EditMode::Colour); };
  handlers.sizeMode = [this] { choices_->SetMode(EditMode::Size); };
  handlers.preview = [this] { cmdPreviewClick(); };
  handlers.design = [this] { cmdDesignClick(); };
  handlers.runInEmulator = [this] { RunRoutineInEmulator(document_, *dialogs_, settings_); };
  handlers.openDesign = [this] { designs_->OpenDesign(); };
  handlers.saveDesign = [this] { designs_->SaveDesign(); };
  handlers.saveDesignAs = [this] { designs_->SaveDesignAs(); };
  handlers.help = [this] { ShowHelp(); };
  handlers.about = [this] { dialogs_->ShowAbout(AboutText()); };
  commands_ = new CommandTable(handlers, this);
  actUndo = commands_->Action(Command::Undo);
  actRedo = commands_->Action(Command::Redo);
  actColourMode = commands_->Action(Command::ColourMode);
  actSizeMode = commands_->Action(Command::SizeMode);
  actPreview = commands_->Action(Command::Preview);
  actDesign = commands_->Action(Command::Design);
  actRunInEmulator = commands_->Action(Command::RunInEmulator);
  commands_->AddTo(this, kEveryWindowsCommands);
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
  std::vector<QWidget*> chain = {palette_->lists[0],  palette_->lists[1],  palette_->lists[2], palette_->lists[3],
                                 palette_->lists[4],  palette_->lists[5],  choices_->cboMBLeft, choices_->cboMBRight,
                                 create_->txtOrg,     create_->cmdSaveASM, create_->cmdSaveTAP, create_->chkExitKeypress};
  for (const auto& [button, model] : create_->timingButtons) chain.push_back(button);
  chain.insert(chain.end(), {create_->cmdDesign, create_->cmdPreview, top_->cmdClear, top_->cmdLoad, top_->cmdSave,
                             choices_->optColourMode, choices_->optSizeMode, bottom_->cmdClear, bottom_->cmdLoad,
                             bottom_->cmdSave});
  for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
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

void TMainWnd::UpdateTitle() { setWindowTitle(DocumentTitle(QString::fromLatin1(kApplicationTitle), document_)); }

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
    commands_->AddTo(preview_, kEveryWindowsCommands);
    preview_->AddMenuButton(commands_->MakeHelpButton(preview_));
  }
  preview_->show();
  preview_->raise();
  preview_->activateWindow();
}

void TMainWnd::ShowHelp() {
  if (!help_) {
    help_ = new HelpWindow(this);
    new WindowPlace(help_, settings_, QStringLiteral("help"), help_->size());
  }
  help_->show();
  help_->raise();
  help_->activateWindow();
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
    design_ = new DesignWindow(document_, std::move(controls), *commands_, *dialogs_, this);
    new WindowPlace(design_, settings_, QStringLiteral("design"), design_->size());
    design_->AddDesignMenu({commands_->Action(Command::OpenDesign), commands_->Action(Command::SaveDesign),
                            commands_->Action(Command::SaveDesignAs)},
                           designs_->menuRecentDesigns);
    commands_->AddTo(design_, kEveryWindowsCommands);
    design_->toolBar->addSeparator();
    design_->toolBar->addWidget(commands_->MakeHelpButton(design_));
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
  if (design_) design_->canvas->EndDrag();
}

// One behaviour in every window: a text field keeps its own undo (the keys
// edit the text there, as users expect); otherwise a drag under way ends
// first, as one step, and is the step undone.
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

// The shortcuts of the window's own buttons; the commands' keys are the
// command table's.
bool TMainWnd::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Shortcut) return PressSharedAccessKey(watched, static_cast<QShortcutEvent*>(event));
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

/*
 * Builds the window around one DesignCanvas: its tool bar, menu, frame bar and status lines, and
 * the commands that work on the canvas's row selection. The selection and the zoom live in the
 * canvas and the picture in the document; the window keeps the copied rows and the last design it
 * measured. Row edits go through EditRows to the document, whose notice comes back to
 * DocumentChanged; that refreshes the actions and the title and restarts the timer that leads to
 * ShowSize. Actions and labels must exist before the window subscribes to the document, because
 * that notice uses them.
 */
#include "DesignWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QScrollArea>
#include <QTimer>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "CellReadout.h"
#include "DesignCanvas.h"
#include "DesignExports.h"
#include "DocumentTitle.h"
#include "FrameBar.h"
#include "FrameImageImport.h"
#include "CommandTable.h"
#include "MachineMenu.h"
#include "OrgRules.h"
#include "WindowText.h"

namespace qf::gui {
namespace {

// The zoom steps, in pixels per row: from the whole frame on a small screen to a cell a finger wide.
constexpr std::array<int, 13> kZooms = {1, 2, 3, 4, 6, 8, 10, 12, 16, 20, 24, 28, 32};
// How long the edits must pause before the code is measured again, in milliseconds.
constexpr int kSizeDelay = 150;
// Room beyond a text's own width, for the label's margins.
constexpr int kTextSlack = 8;
// What the size line says in red: code that does not fit, an Org that is refused.
const QString kWarningStyle = QStringLiteral("color: #d01010;");

// Numbers as the command line writes them, without separators: "Code 3975 of 35024 bytes".
QString SizeText(const DesignSize& size) {
  // The two endings move together: 1 gives "1 frame fits", 3 gives "3 frames fit" and 0 gives "0
  // frames fit".
  return QStringLiteral("Code %1 of %2 bytes \u00b7 %3 frame%4 fit%5")
      .arg(size.codeBytes)
      .arg(size.roomBytes)
      .arg(size.framesThatFit)
      .arg(size.framesThatFit == 1 ? "" : "s", size.framesThatFit == 1 ? "s" : "");
}

// What the size line says of the Org beside the code's size, and why.
struct OrgNote {
  // Empty when there is nothing to say, which is how ShowSize knows to hide the label.
  QString text;
  QString reason;
};

// A fallback is reported first, since the address is then the one fallen back to; only without a
// fallback is the address tested for refusal. With neither, both strings stay empty.
OrgNote OrgNoteFor(const Design& design) {
  const int32_t org = design.org.address;
  if (design.org.fallbackReason)
    return {QStringLiteral("\u00b7 Org falls back to %1").arg(org), WindowText(*design.org.fallbackReason)};
  const std::optional<std::string> refused = OrgRefusal(design.timing, org);
  if (!refused) return {};
  // Comparing with the text of ContendedOrgReason tells this refusal from the others, so the short
  // note can name the cause. The full reason goes to the tooltip in either case.
  const bool contended = refused == ContendedOrgReason(design.timing, org);
  return {QStringLiteral("\u00b7 Org %1 is refused%2").arg(org).arg(contended ? ": contended memory" : ""),
          WindowText(*refused)};
}

}  // namespace

// Qt::Window makes this a window of its own although it may have a parent, which then still owns
// it. The order below matters: the scroller and the frame bar come before CreateStatus, which lays
// them out, and the labels and actions come before the connections, the subscription and
// UpdateActions, which use them.
DesignWindow::DesignWindow(BorderDocument& document, PaintControls controls, CommandTable& commands,
                           DialogSeam& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window),
      document_(document),
      controls_(std::move(controls)),
      commands_(commands),
      dialogs_(dialogs),
      importDialog_(ImportImageDialog()) {
  setObjectName(QStringLiteral("DesignWnd"));
  UpdateTitle();
  toolBar = new QToolBar(this);
  toolBar->setObjectName(QStringLiteral("tbrDesign"));
  toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // Made without a parent: setWidget below hands it to the scroll area, which then owns it.
  canvas = new DesignCanvas(document_, controls_);
  scroller = new QScrollArea(this);
  scroller->setObjectName(QStringLiteral("scrDesign"));
  // Lets the canvas stretch to the viewport's width, from which it works out its layout; the
  // minimum size it sets for itself decides when scroll bars appear.
  scroller->setWidgetResizable(true);
  scroller->setWidget(canvas);
  frameBar = new FrameBar(document_, this);
  menuDesign = new QMenu(QStringLiteral("Design"), this);
  menuDesign->setObjectName(QStringLiteral("mnuDesign"));
  btnDesignMenu = new QToolButton(this);
  btnDesignMenu->setObjectName(QStringLiteral("btnDesignMenu"));
  btnDesignMenu->setText(QStringLiteral("Design"));
  btnDesignMenu->setMenu(menuDesign);
  btnDesignMenu->setPopupMode(QToolButton::InstantPopup);
  btnDesignMenu->setToolTip(QStringLiteral("Open and save the whole design, or import a frame picture"));
  actImportImage = MakeAction(this, QStringLiteral("actImportImage"), QStringLiteral("Import Image..."), {},
                              QStringLiteral("fits a PNG of the TV frame (as the TV Preview saves it) to this "
                                             "frame's every line and palette"));
  connect(actImportImage, &QAction::triggered, this, &DesignWindow::ImportImage);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 0, 4, 2);
  layout->setSpacing(1);
  layout->addWidget(toolBar);
  CreateStatus(layout);

  toolBar->addWidget(btnDesignMenu);
  // Every machine of the table, the +2A/+3 among them, which has no button in the main window.
  toolBar->addWidget((new MachineMenu(document_, this))->MakeButton(QStringLiteral("btnMachineMenu"), this));
  // This is the command table's action, not a new one, so its text, key and enabled state are the
  // same wherever it is shown.
  actRunInEmulator = commands_.Action(Command::RunInEmulator);
  toolBar->addAction(actRunInEmulator);
  toolBar->addSeparator();
  CreateToolActions();
  toolBar->addSeparator();
  CreateRowActions();
  toolBar->addSeparator();
  CreateViewActions();

  connect(canvas, &DesignCanvas::PointerOver, lblCellInfo, &QLabel::setText);
  connect(canvas, &DesignCanvas::NothingChanged, this, &DesignWindow::TellNothingChanged);
  connect(canvas, &DesignCanvas::SelectionChanged, this, &DesignWindow::UpdateActions);
  connect(canvas, &DesignCanvas::ZoomSteps, this, &DesignWindow::ZoomBy);
  sizeTimer_ = new QTimer(this);
  // Starting a running timer begins the wait anew, so a burst of edits is measured once, 150 ms
  // after the last of them.
  sizeTimer_->setSingleShot(true);
  sizeTimer_->setInterval(kSizeDelay);
  connect(sizeTimer_, &QTimer::timeout, this, &DesignWindow::ShowSize);
  subscription_ = document_.Subscribe([this](unsigned change) { DocumentChanged(change); });
  // The lines above the paper, the top strip's band among them, at the default zoom on a 1280 x 800 screen.
  resize(1240, 740);
  UpdateActions();
}

// The readout has a line of its own, as wide as its longest words, with the
// zoom; the legend and the size of the code share the line below. The
// readout's width is fixed, so a longer readout never moves the canvas
// under the pointer; the legend wraps onto a second line rather than be
// cut when the window is narrower than both.
void DesignWindow::CreateStatus(QVBoxLayout* layout) {
  lblCellInfo = new QLabel(this);
  lblCellInfo->setObjectName(QStringLiteral("lblDesignCellInfo"));
  lblZoom = new QLabel(this);
  lblZoom->setObjectName(QStringLiteral("lblDesignZoom"));
  lblDesignSize = new QLabel(this);
  lblDesignSize->setObjectName(QStringLiteral("lblDesignSize"));
  lblDesignOrg = new QLabel(this);
  lblDesignOrg->setObjectName(QStringLiteral("lblDesignOrg"));
  lblDesignOrg->setStyleSheet(kWarningStyle);
  lblDesignOrg->hide();
  lblLegend = new QLabel(QStringLiteral("green: seen on the TV \u00b7 dashes: no cell starts after \u00b7 "
                                        "hatched: never written \u00b7 red: line end"),
                         this);
  lblLegend->setObjectName(QStringLiteral("lblDesignLegend"));
  // Disabled only for its look: the style draws the text greyed, behind the live readings beside
  // it.
  lblLegend->setEnabled(false);
  lblLegend->setWordWrap(true);
  const QFontMetrics metrics = lblCellInfo->fontMetrics();
  int readoutWidth = 0;
  // Widths are measured in the label's own font, not judged by the number of letters, since in a
  // proportional font the longer text can be the narrower one.
  for (const QString& text : WidestReadouts()) readoutWidth = std::max(readoutWidth, metrics.horizontalAdvance(text));
  lblCellInfo->setMinimumWidth(readoutWidth + 2 * kTextSlack);
  // Ignored makes the layout disregard the text's own width, so the minimum set above is what
  // counts when the readout changes.
  lblCellInfo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  lblZoom->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("32 px per row")) + kTextSlack);
  // Two lines at the most.
  lblLegend->setMinimumWidth(lblLegend->fontMetrics().horizontalAdvance(lblLegend->text()) / 2 + 4 * kTextSlack);
  auto* readout = new QHBoxLayout;
  readout->addWidget(lblCellInfo, 1);
  readout->addSpacing(12);
  readout->addWidget(lblZoom);
  auto* status = new QHBoxLayout;
  status->addWidget(lblLegend, 1);
  status->addSpacing(12);
  status->addWidget(lblDesignSize);
  status->addWidget(lblDesignOrg);
  // From the top: frames, canvas, readout, status. The scroller alone has a stretch factor, so it
  // takes the spare height when the window grows.
  layout->addWidget(frameBar);
  layout->addWidget(scroller, 1);
  layout->addLayout(readout);
  layout->addLayout(status);
}

// The listener captures this, so it has to go before the window does. The child widgets are
// deleted afterwards, by the base class.
DesignWindow::~DesignWindow() { document_.Unsubscribe(subscription_); }

void DesignWindow::AddDesignMenu(const QList<QAction*>& actions, QMenu* recent) {
  menuDesign->addActions(actions);
  menuDesign->addSeparator();
  menuDesign->addAction(actImportImage);
  menuDesign->addSeparator();
  // addMenu does not take ownership: the recent menu stays with its owner, and the same menu can
  // hang in other windows too.
  menuDesign->addMenu(recent);
  menuDesign->addSeparator();
  menuDesign->addAction(actRunInEmulator);
  // The keys reach the actions from any control of this window.
  addActions(actions);
}

// Only the saved-or-not flag and the file's name leave the code as it was.
void DesignWindow::DocumentChanged(unsigned change) {
  UpdateActions();
  if (change & (kModifiedChanged | kDesignFileChanged)) UpdateTitle();
  // A hidden window starts no timer, since showEvent measures anyway. A notice with
  // kModifiedChanged alone leaves zero after the mask and starts none either.
  if ((change & ~static_cast<unsigned>(kModifiedChanged | kDesignFileChanged)) && isVisible()) sizeTimer_->start();
}

void DesignWindow::UpdateTitle() { setWindowTitle(DocumentTitle(QStringLiteral("Design"), document_)); }

void DesignWindow::showEvent(QShowEvent* event) {
  // Measured at once and not through the timer: edits made while the window was hidden started
  // none, so the size line may be out of date.
  ShowSize();
  QWidget::showEvent(event);
}

void DesignWindow::ShowSize() {
  // This measurement covers whatever a waiting timer was started for.
  sizeTimer_->stop();
  Design design = document_.CurrentDesign();
  // An edit undone within the wait ends at the design already measured. The labels still hold for
  // it, so the work of measuring is spared.
  if (measured_ == design) return;
  measured_ = design;
  const OrgNote note = OrgNoteFor(design);
  lblDesignOrg->setText(note.text);
  lblDesignOrg->setToolTip(note.reason);
  lblDesignOrg->setHidden(note.text.isEmpty());
  const DesignSize size = MeasureDesign(design);
  // No code at all: the exports refuse the routine for a reason other than its size.
  if (size.codeBytes == 0) {
    lblDesignSize->setText(QStringLiteral("No code"));
    lblDesignSize->setStyleSheet(kWarningStyle);
    // The routine is assembled here only for the error text, which says in words why there is no
    // code.
    lblDesignSize->setToolTip(WindowText(AssembleDesign(design).outcome.error));
    return;
  }
  lblDesignSize->setText(SizeText(size));
  // The empty style sheet takes the red off again once the code fits.
  lblDesignSize->setStyleSheet(size.Fits() ? QString() : kWarningStyle);
  lblDesignSize->setToolTip(size.Fits() ? QString()
                                         : QStringLiteral("The code does not fit the machine's memory from this Org: "
                                                          "the exports refuse it."));
}

// Makes one checkable tool button. It listens to triggered, which a click or a key fires but
// setChecked does not, so checking an action from code leaves the canvas's tool as it is.
QAction* DesignWindow::AddTool(CanvasTool tool, const QString& name, const QString& text, Qt::Key key,
                               const QString& tip) {
  QAction* action = AddToolAction(toolBar, name, text, QKeySequence(key), tip);
  action->setCheckable(true);
  // An action group is exclusive by default, so choosing one tool unchecks the one before. The
  // group must exist by now, which is why CreateToolActions makes it before its first tool.
  tools_->addAction(action);
  connect(action, &QAction::triggered, this, [this, tool] { canvas->SetTool(tool); });
  return action;
}

void DesignWindow::CreateToolActions() {
  actUndo = commands_.Action(Command::Undo);
  actRedo = commands_.Action(Command::Redo);
  toolBar->addActions({actUndo, actRedo});
  toolBar->addSeparator();
  tools_ = new QActionGroup(this);
  actPencil = AddTool(CanvasTool::Pencil, "actPencil", "Pencil", Qt::Key_P, "paints every cell the pointer crosses");
  actLine = AddTool(CanvasTool::Line, "actLine", "Line", Qt::Key_L, "paints every cell on a straight line");
  actRectangle = AddTool(CanvasTool::Rectangle, "actRectangle", "Rectangle", Qt::Key_R,
                         "paints the colour cells of a rectangle; spacers stay");
  actFill = AddTool(CanvasTool::Fill, "actFill", "Fill", Qt::Key_F,
                    "paints the connected region of one colour, across rows");
  actPicker = AddTool(CanvasTool::Picker, "actPicker", "Pick", Qt::Key_I,
                      "sets the button's slot to the colour of the cell");
  actSelectRows = AddTool(CanvasTool::SelectRows, "actSelectRows", "Rows", Qt::Key_S,
                          "selects whole lines of the frame for the row operations");
  // Checking from code does not tell the canvas. It agrees with the tool the canvas starts with,
  // also Pencil; a change to one needs the same change to the other.
  actPencil->setChecked(true);
}

void DesignWindow::CreateRowActions() {
  actCopy = AddToolAction(toolBar, "actCopy", "Copy", QKeySequence::Copy, "copies the selected rows");
  actCut = AddToolAction(toolBar, "actCut", "Cut", QKeySequence::Cut, "copies the selected rows and clears them to Background");
  actPaste = AddToolAction(toolBar, "actPaste", "Paste", QKeySequence::Paste,
                       "puts the copied rows over the selected ones, anywhere in the frame");
  actShiftLeft = AddToolAction(toolBar, "actShiftLeft", "\u2190 Unit", QKeySequence(Qt::Key_BracketLeft),
                           "every cell one unit earlier: a leading spacer goes, a leading colour cell becomes two spacers");
  actShiftRight = AddToolAction(toolBar, "actShiftRight", "Unit \u2192", QKeySequence(Qt::Key_BracketRight),
                            "every cell one unit later: a spacer goes in first, column 47 is lost");
  actMirror = AddToolAction(toolBar, "actMirror", "Mirror", QKeySequence(Qt::Key_M),
                        "reverses the cells the routine writes in each row");
  actFlip = AddToolAction(toolBar, "actFlip", "Flip", QKeySequence(Qt::Key_U), "turns the selected rows upside down");
  actRollUp = AddToolAction(toolBar, "actRollUp", "Roll \u2191", QKeySequence(Qt::ALT | Qt::Key_Up),
                        "moves the rows up by one; the first goes to the bottom");
  actRollDown = AddToolAction(toolBar, "actRollDown", "Roll \u2193", QKeySequence(Qt::ALT | Qt::Key_Down),
                          "moves the rows down by one; the last goes to the top");
  // Operations that need just the image and the rows share EditSelection. Copy edits nothing, Cut
  // has to copy first, Paste needs the clipboard and Mirror the timing model, so these four have
  // methods of their own.
  connect(actCopy, &QAction::triggered, this, &DesignWindow::CopySelection);
  connect(actCut, &QAction::triggered, this, &DesignWindow::CutSelection);
  connect(actPaste, &QAction::triggered, this, &DesignWindow::PasteAtSelection);
  connect(actShiftLeft, &QAction::triggered, this, [this] { EditSelection(ShiftRowsLeft); });
  connect(actShiftRight, &QAction::triggered, this, [this] { EditSelection(ShiftRowsRight); });
  connect(actMirror, &QAction::triggered, this, &DesignWindow::MirrorSelection);
  connect(actFlip, &QAction::triggered, this, [this] { EditSelection(FlipRows); });
  connect(actRollUp, &QAction::triggered, this, [this] { EditSelection(RollRowsUp); });
  connect(actRollDown, &QAction::triggered, this, [this] { EditSelection(RollRowsDown); });
}

void DesignWindow::CreateViewActions() {
  actZoomIn = AddToolAction(toolBar, "actZoomIn", "Zoom In", QKeySequence::ZoomIn, "taller rows");
  actZoomOut = AddToolAction(toolBar, "actZoomOut", "Zoom Out", QKeySequence::ZoomOut, "lower rows");
  actFit = AddToolAction(toolBar, "actFit", "Fit", QKeySequence(Qt::CTRL | Qt::Key_0), "the whole frame as tall as the window allows");
  actGrid = AddToolAction(toolBar, "actGrid", "Grid", QKeySequence(Qt::Key_G), "lines between the cells and rows");
  actGrid->setCheckable(true);
  // Set before toggled is connected below, so the canvas does not hear of it; the canvas's own
  // starting grid mark has to agree with this one.
  actGrid->setChecked(true);
  actOnionSkin = AddToolAction(toolBar, "actOnionSkin", "Onion Skin", QKeySequence(Qt::Key_O),
                           "the frame before this one shows faintly through it");
  actOnionSkin->setCheckable(true);
  // It belongs with the frames, where the tool bar has room.
  toolBar->removeAction(actOnionSkin);
  // removeAction only detaches the action and does not delete it, so the same object can go on the
  // frame bar.
  frameBar->toolBar->addAction(actOnionSkin);
  connect(actOnionSkin, &QAction::toggled, canvas, &DesignCanvas::SetOnionSkin);
  connect(actZoomIn, &QAction::triggered, this, [this] { ZoomBy(1); });
  connect(actZoomOut, &QAction::triggered, this, [this] { ZoomBy(-1); });
  connect(actFit, &QAction::triggered, this, &DesignWindow::FitToWindow);
  connect(actGrid, &QAction::toggled, canvas, &DesignCanvas::SetGrid);
}

// Moves one entry along kZooms; only the sign of steps counts. From 10, up gives 12 and down gives
// 8. From 11, which is not in the table, up gives 12 and down gives 10. At either end the search
// finds no neighbour and the zoom stays, so 32 cannot grow and 1 cannot shrink.
void DesignWindow::ZoomBy(int steps) {
  const int now = canvas->RowPixels();
  int zoom = now;
  if (steps > 0) {
    const auto next = std::upper_bound(kZooms.begin(), kZooms.end(), now);
    if (next != kZooms.end()) zoom = *next;
  } else if (steps < 0) {
    const auto previous = std::lower_bound(kZooms.begin(), kZooms.end(), now);
    if (previous != kZooms.begin()) zoom = *(previous - 1);
  }
  canvas->SetRowPixels(zoom);
  UpdateActions();
}

void DesignWindow::FitToWindow() {
  // The viewport's height is what is left after any scroll bar and frame. The result need not be
  // an entry of kZooms; ZoomBy steps on from a height between two entries.
  canvas->SetRowPixels(CanvasLayout::RowPixelsToFit(scroller->viewport()->height()));
  UpdateActions();
}

// Runs one operation on the selected rows, as one edit of the whole picture; without a selection
// it does nothing. The operation is a plain function pointer, so it can carry no extra values of
// its own.
void DesignWindow::EditSelection(void (*operation)(BorderImage&, RowRange)) {
  const std::optional<RowSelection> selection = canvas->Selection();
  if (!selection) return;
  EditRows([&](BorderImage& whole) { operation(whole, selection->rows); });
}

// An operation that leaves the rows as they were makes no undo step; the
// readout line says so, or the next undo would seem to undo it.
void DesignWindow::EditRows(const std::function<void(BorderImage&)>& change) {
  const BorderImage before = document_.WholePicture();
  document_.EditWhole(change);
  // The comparison comes after the edit, so the message also lands after any readout the canvas
  // shows in answer to the document's notice, and is not overwritten by it.
  if (document_.WholePicture() == before) TellNothingChanged();
}

// What the import did stays on the readout line until the pointer next moves over the canvas.
void DesignWindow::ImportImage() {
  // No value means there is nothing to report, and the readout line keeps what it had.
  if (const std::optional<QString> said = ImportFrameImage(document_, dialogs_, importDialog_)) {
    lblCellInfo->setText(QStringLiteral("Imported: ") + *said);
  }
}

// Stays until the pointer next moves over the canvas.
void DesignWindow::TellNothingChanged() {
  lblCellInfo->setText(QStringLiteral("Nothing changed: the picture is as it was, and there is no step to undo."));
}

void DesignWindow::CopySelection() {
  // Without a selection the earlier clipboard is kept. Copying does not touch the document, so no
  // notice comes back, and UpdateActions is called here to enable Paste.
  if (const std::optional<RowSelection> selection = canvas->Selection())
    clipboard_ = CopyRows(document_.WholePicture(), selection->rows);
  UpdateActions();
}

void DesignWindow::CutSelection() {
  // The copy has to come first, since ClearRows overwrites the cells it takes. Both steps do
  // nothing without a selection.
  CopySelection();
  EditSelection(ClearRows);
}

// The copied rows go in from the selection's first row, and become the selection.
void DesignWindow::PasteAtSelection() {
  const std::optional<RowSelection> selection = canvas->Selection();
  // Past this line the clipboard holds at least one row, so last below cannot come before first as
  // long as first is a row of the frame.
  if (!selection || clipboard_.empty()) return;
  const int first = selection->rows.first;
  EditRows([&](BorderImage& whole) { PasteRows(whole, first, clipboard_); });
  // Eight rows pasted at row 40 select rows 40 to 47, however many were selected before. A paste
  // that would run past the frame's end has its selection cut at the last line.
  const int last = std::min(kFrameLines - 1, first + static_cast<int>(clipboard_.size()) - 1);
  canvas->SetSelection(RowSelection{RowRange{first, last}});
}

void DesignWindow::MirrorSelection() {
  const std::optional<RowSelection> selection = canvas->Selection();
  if (!selection) return;
  // MirrorRows needs the model as well as the rows, which the operations of EditSelection have no
  // place for, so this method builds its own edit.
  const TimingModel model = document_.Timing();
  EditRows([&](BorderImage& whole) { MirrorRows(whole, selection->rows, model); });
}

// Derives the enabled states and the zoom label from the canvas's selection and row height and
// from the clipboard. Nothing here is remembered, so it must run after a change to any of these:
// SelectionChanged brings it for the selection, while the zoom and copy methods call it
// themselves.
void DesignWindow::UpdateActions() {
  const bool selected = canvas->Selection().has_value();
  for (QAction* action : {actCopy, actCut, actShiftLeft, actShiftRight, actMirror, actFlip, actRollUp, actRollDown})
    action->setEnabled(selected);
  // Paste needs a selection too, because its first row is where the copied rows go.
  actPaste->setEnabled(selected && !clipboard_.empty());
  actZoomIn->setEnabled(canvas->RowPixels() < kMaxRowPixels);
  actZoomOut->setEnabled(canvas->RowPixels() > kMinRowPixels);
  lblZoom->setText(QStringLiteral("%1 px per row").arg(canvas->RowPixels()));
}

}  // namespace qf::gui

#pragma once
// The Design window: the design canvas in a scroll area under a tool bar
// of actions (undo and redo, the drawing tools, the row operations on a
// selection, zoom, grid and onion skin) and the frame bar, with the readout
// of the cell under the pointer and the size of the design's code. Its menu
// holds the design file commands and Import Image... Every action's enabled
// state follows the document and the selection.

#include <QWidget>
#include <functional>
#include <optional>

#include "BorderDocument.h"
#include "DialogSeam.h"
#include "PaintControls.h"
#include "PictureTools.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QToolButton;
class QScrollArea;
class QTimer;
class QToolBar;
class QVBoxLayout;

namespace qf::gui {

class DesignCanvas;
class FrameBar;
class CommandTable;
enum class CanvasTool;

class DesignWindow : public QWidget {
  Q_OBJECT

 public:
  // Undo, Redo and Run in Emulator on the tool bar are the shared commands'.
  // Import Image asks for its picture through `dialogs`.
  DesignWindow(BorderDocument& document, PaintControls controls, CommandTable& commands, DialogSeam& dialogs,
               QWidget* parent = nullptr);
  ~DesignWindow() override;

  // The largest zoom at which every line of the frame fits the window's height.
  void FitToWindow();
  void ZoomBy(int steps);
  // The design file commands, in the window's menu; their keys work here too.
  void AddDesignMenu(const QList<QAction*>& actions, QMenu* recent);
  // Import Image...: a PNG of the TV frame fitted to the current frame, as
  // one undo step; the readout line says how many pixels differ.
  void ImportImage();
  // Measures the design's code now, as the window does a moment after a change.
  void ShowSize();

  QToolBar* toolBar = nullptr;
  QScrollArea* scroller = nullptr;
  DesignCanvas* canvas = nullptr;
  // The readout of the cell under the pointer, or what the last edit did, on a line of its own.
  QLabel* lblCellInfo = nullptr;
  // What the guides on the canvas mean.
  QLabel* lblLegend = nullptr;
  QLabel* lblZoom = nullptr;
  // "Code 12345 of 25024 bytes · 16 frames fit", red when the code does not fit.
  QLabel* lblDesignSize = nullptr;
  // Beside it, in the same red: an Org the machine's image refuses ("· Org 30000 is refused:
  // contended memory") or the one a text without an address falls back to; the reason is its tooltip.
  QLabel* lblDesignOrg = nullptr;
  // The design file commands' menu, first on the tool bar.
  QToolButton* btnDesignMenu = nullptr;
  QMenu* menuDesign = nullptr;
  FrameBar* frameBar = nullptr;

  // The shared commands', enabled by the main window for every window alike.
  QAction* actUndo = nullptr;
  QAction* actRedo = nullptr;
  QAction* actRunInEmulator = nullptr;
  QAction* actImportImage = nullptr;
  QAction* actPencil = nullptr;
  QAction* actLine = nullptr;
  QAction* actRectangle = nullptr;
  QAction* actFill = nullptr;
  QAction* actPicker = nullptr;
  QAction* actSelectRows = nullptr;
  QAction* actCopy = nullptr;
  QAction* actCut = nullptr;
  QAction* actPaste = nullptr;
  QAction* actShiftLeft = nullptr;
  QAction* actShiftRight = nullptr;
  QAction* actMirror = nullptr;
  QAction* actFlip = nullptr;
  QAction* actRollUp = nullptr;
  QAction* actRollDown = nullptr;
  QAction* actZoomIn = nullptr;
  QAction* actZoomOut = nullptr;
  QAction* actFit = nullptr;
  QAction* actGrid = nullptr;
  QAction* actOnionSkin = nullptr;

 protected:
  // The size is measured only while the window is shown.
  void showEvent(QShowEvent* event) override;

 private:
  void CreateStatus(QVBoxLayout* layout);
  void CreateToolActions();
  void CreateRowActions();
  void CreateViewActions();
  QAction* AddTool(CanvasTool tool, const QString& name, const QString& text, Qt::Key key, const QString& tip);
  // Runs a row operation on the selected lines as one edit of the frame.
  void EditSelection(void (*operation)(BorderImage&, RowRange));
  void EditRows(const std::function<void(BorderImage&)>& change);
  void TellNothingChanged();
  void CopySelection();
  void CutSelection();
  void PasteAtSelection();
  void MirrorSelection();
  void UpdateActions();
  // The design's name and the mark of unsaved work, as the main window shows them.
  void UpdateTitle();
  void DocumentChanged(unsigned change);

  BorderDocument& document_;
  PaintControls controls_;
  CommandTable& commands_;
  DialogSeam& dialogs_;
  FileDialogSettings importDialog_;  // keeps the picture imported last
  BorderDocument::ListenerId subscription_ = 0;
  QActionGroup* tools_ = nullptr;
  RowBlock clipboard_;
  // Measuring assembles the design: it waits until the edits pause.
  QTimer* sizeTimer_ = nullptr;
  std::optional<Design> measured_;  // the design the size line shows; choosing a frame keeps it
};

}  // namespace qf::gui

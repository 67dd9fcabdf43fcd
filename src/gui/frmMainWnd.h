#pragma once
// The main window: it owns the document and puts its parts together: the
// palette panel, the paint choices, a strip panel for each picture, the
// Create panel, the readout line and the file commands. The window itself
// keeps the frame, the keys, the undo and redo actions and the question
// before unsaved work is lost on closing.

#include <QWidget>
#include <memory>

#include "Anchors.h"
#include "BorderDocument.h"
#include "DialogSeam.h"
#include "Listing.h"
#include "Palette.h"
#include "WindowSettings.h"

class QAction;
class QShortcutEvent;

namespace qf::gui {

class CreatePanel;
class DesignFiles;
class DesignWindow;
class HelpWindow;
class FileCommands;
class PaintChoicesPanel;
class PalettePanel;
class PreviewWindow;
class ReadoutLine;
class StripPanel;
class CommandTable;

inline constexpr int kClientWidth = 734;
inline constexpr int kClientHeight = 411;

class TMainWnd : public QWidget {
  Q_OBJECT

  // Declared first: the pictures and the parts below refer into it.
  BorderDocument document_;

 public:
  // Without a seam the window uses the real Qt dialogs.
  explicit TMainWnd(std::unique_ptr<DialogSeam> dialogs = nullptr, QWidget* parent = nullptr);
  ~TMainWnd() override;

  BorderDocument& Document() { return document_; }
  const BorderDocument& Document() const { return document_; }

  // The document's palette, which the six drop-downs show.
  PaletteColours Palette() const { return document_.Palette(); }
  void SetPalette(const PaletteColours& palette) { document_.SetPalette(palette); }
  // The generator inputs the document holds now.
  ListingOptions CurrentListingOptions() const { return document_.Options(); }

  // Load a named border file as the Load buttons do once the dialog has
  // given a name: the same checks, error messages and merge.
  void LoadTopBorderFile(const QString& name);
  void LoadBottomBorderFile(const QString& name);
  // Opens a named design file as Open Design does once it has a name.
  void OpenDesignFile(const QString& name);

  // The parts, for views that paint with the same choices and commands.
  PaintChoicesPanel& PaintChoices() { return *choices_; }
  StripPanel& StripPanelOf(Strip strip) { return strip == Strip::Top ? *top_ : *bottom_; }
  FileCommands& Files() { return *files_; }
  DesignFiles& Designs() { return *designs_; }
  // The commands every window offers.
  CommandTable& Commands() { return *commands_; }

  // The TV Preview window, once F7 or cmdPreview opened it.
  PreviewWindow* Preview() const { return preview_; }
  // The Design window, once F8 or cmdDesign opened it.
  DesignWindow* Design() const { return design_; }
  // The user guide, once F1 opened it.
  HelpWindow* Help() const { return help_; }

  // Ctrl+Z; Ctrl+Shift+Z or Ctrl+Y. Enabled while the document has a step to take.
  QAction* actUndo = nullptr;
  QAction* actRedo = nullptr;
  // F5, F6 and F7, from any control of the window, the Design window or the TV Preview.
  QAction* actColourMode = nullptr;
  QAction* actSizeMode = nullptr;
  QAction* actPreview = nullptr;
  // F8. These and the design file commands are the command table's, which every window offers.
  QAction* actDesign = nullptr;
  // Ctrl+R: runs the routine in the emulator set for the machine.
  QAction* actRunInEmulator = nullptr;

 public slots:
  // F7 and cmdPreview: opens the TV Preview, or brings it to the front.
  void cmdPreviewClick();
  // F8 and cmdDesign: opens the Design window, or brings it to the front.
  void cmdDesignClick();
  // A text field with the focus undoes and redoes its own typing instead.
  void EditUndo();
  void EditRedo();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateParts();
  void CreateActions();
  void SetTabOrder();
  void SetAnchors();
  void ConnectParts();
  void FixFrameSize(bool fixed);
  // An access key shared by the two pictures' Load (or Save) buttons.
  bool PressSharedAccessKey(QObject* watched, const QShortcutEvent* event);

  // The controls follow the document, whoever changed it.
  void DocumentChanged(unsigned change);
  void UpdateActions();
  void UpdateTitle();
  void ApplyRememberedSettings();
  void EndDrags();
  void StepHistory(bool forward);
  // F1: the user guide's window, made once.
  void ShowHelp();
  // The Save TAP/DSK button: both strips are shown merged before the dialog.
  void cmdSaveTAPClick();

  std::unique_ptr<DialogSeam> dialogs_;
  WindowSettings settings_;
  // The parts live as long as the document they listen to.
  std::unique_ptr<PalettePanel> palette_;
  std::unique_ptr<PaintChoicesPanel> choices_;
  std::unique_ptr<StripPanel> top_;
  std::unique_ptr<StripPanel> bottom_;
  std::unique_ptr<ReadoutLine> readout_;
  std::unique_ptr<CreatePanel> create_;
  std::unique_ptr<FileCommands> files_;
  DesignFiles* designs_ = nullptr;
  CommandTable* commands_ = nullptr;
  PreviewWindow* preview_ = nullptr;
  DesignWindow* design_ = nullptr;
  HelpWindow* help_ = nullptr;
  AnchorLayout anchors_{QSize(kClientWidth, kClientHeight)};
};

}  // namespace qf::gui

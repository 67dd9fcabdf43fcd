#pragma once
// The main window: the two border pictures, the palette and options held in
// its controls, and the wiring of every command. The work itself is done by
// the picture model, the border file, the export flows and the strip views.

#include <QWidget>
#include <memory>

#include "Anchors.h"
#include "BorderImage.h"
#include "DialogSeam.h"
#include "Listing.h"
#include "Palette.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QShortcutEvent;

namespace qf {
struct ExportResult;
}

namespace qf::gui {

class StripView;

inline constexpr int kClientWidth = 734;
inline constexpr int kClientHeight = 411;

class TMainWnd : public QWidget {
  Q_OBJECT

 public:
  // Without a seam the window uses the real Qt dialogs.
  explicit TMainWnd(std::unique_ptr<DialogSeam> dialogs = nullptr, QWidget* parent = nullptr);
  ~TMainWnd() override;

  BorderImage TopBorder;
  BorderImage BottomBorder;
  // 0 no painting drag, 1 left-button drag, 2 right-button drag.
  int MouseButton = 0;

  // The palette as the six drop-downs show it; a list with nothing selected
  // gives kNoColour.
  PaletteColours Palette() const;
  // Selects each slot's colour in its drop-down; kNoColour and other values
  // outside 0 to 7 leave the drop-down with nothing selected.
  void SetPalette(const PaletteColours& palette);
  // The generator inputs as the controls hold them now.
  ListingOptions CurrentListingOptions() const;

  // Load a named border file as the Load buttons do once the dialog has
  // given a name: the same checks, error messages and merge.
  void LoadTopBorderFile(const QString& name) { LoadBorderFileInto(TopBorder, pbxTopBorder, name); }
  void LoadBottomBorderFile(const QString& name) { LoadBorderFileInto(BottomBorder, pbxBottomBorder, name); }

  // The shared file dialogs; each keeps the name chosen last.
  FileDialogSettings dlgLoad;
  FileDialogSettings dlgSave;

  QGroupBox* grpPalette = nullptr;
  QLabel* lblColourA = nullptr;
  QComboBox* cboColourA = nullptr;
  QLabel* lblColourB = nullptr;
  QComboBox* cboColourB = nullptr;
  QLabel* lblColourD = nullptr;
  QComboBox* cboColourD = nullptr;
  QLabel* lblColourE = nullptr;
  QComboBox* cboColourE = nullptr;
  QLabel* lblColourH = nullptr;
  QComboBox* cboColourH = nullptr;
  QLabel* lblColourL = nullptr;
  QComboBox* cboColourL = nullptr;
  QGroupBox* grpMouseButtons = nullptr;
  QLabel* lblMBLeft = nullptr;
  QComboBox* cboMBLeft = nullptr;
  QLabel* lblMBRight = nullptr;
  QComboBox* cboMBRight = nullptr;
  QGroupBox* grpEditMode = nullptr;
  QRadioButton* optColourMode = nullptr;
  QRadioButton* optSizeMode = nullptr;
  QLabel* lblTopBorder = nullptr;
  QPushButton* cmdClear = nullptr;
  QPushButton* cmdLoad = nullptr;
  QPushButton* cmdSave = nullptr;
  StripView* pbxTopBorder = nullptr;
  QLabel* lblBottomBorder = nullptr;
  QPushButton* cmdClearBottom = nullptr;
  QPushButton* cmdLoadBottom = nullptr;
  QPushButton* cmdSaveBottom = nullptr;
  StripView* pbxBottomBorder = nullptr;
  QGroupBox* grpCreate = nullptr;
  QLabel* lblOrg = nullptr;
  QLineEdit* txtOrg = nullptr;
  QPushButton* cmdSaveASM = nullptr;
  QPushButton* cmdSaveTAP = nullptr;
  QCheckBox* chkExitKeypress = nullptr;
  QRadioButton* opt48KTimings = nullptr;
  QRadioButton* opt128KTimings = nullptr;
  QRadioButton* optPentagonTimings = nullptr;
  QRadioButton* optSAMTimings = nullptr;

 public slots:
  void cboColourChange();
  void cmdClearClick();
  void cmdLoadClick();
  void cmdSaveClick();
  void cmdClearBottomClick();
  void cmdLoadBottomClick();
  void cmdSaveBottomClick();
  void cmdSaveASMClick();
  void cmdSaveTAPClick();
  void opt48KTimingsClick();
  void optSAMTimingsClick();
  void pbxTopBorderMouseDown(Qt::MouseButton button, int x, int y);
  void pbxBottomBorderMouseDown(Qt::MouseButton button, int x, int y);
  void pbxTopBorderMouseMove(int x, int y);
  void pbxBottomBorderMouseMove(int x, int y);
  void pbxTopBorderMouseUp();
  void pbxTopBorderMouseLeave();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateControls();
  void CreatePaletteGroup();
  void CreateMouseButtonsGroup();
  void CreateEditModeGroup();
  void CreateStripRows();
  void CreateCreateGroup();
  void SetTabOrder();
  void ConnectEvents();
  void FixFrameSize(bool fixed);
  // The window itself, its controls, and popups they opened (a drop-down's list).
  bool BelongsToThisWindow(const QWidget* widget) const;
  // An access key shared by the two pictures' Load (or Save) buttons.
  bool PressSharedAccessKey(QObject* watched, const QShortcutEvent* event);

  void ClearPicture(BorderImage& picture, StripView* view, const QString& question);
  void LoadPicture(BorderImage& picture, StripView* view);
  void LoadBorderFileInto(BorderImage& picture, StripView* view, const QString& name);
  void SavePicture(const BorderImage& picture);
  void StripMouseDown(BorderImage& picture, StripView* view, Qt::MouseButton button, int x, int y);
  void StripMouseMove(BorderImage& picture, StripView* view, int x, int y);
  void MergeTopBorder();
  // Shows the save dialog with the given settings; remembers the chosen name.
  std::optional<std::string> AskSaveName(const QString& title, const QString& filter, const QString& suffix);
  void SaveSamDisk(const ListingOptions& options);
  void ReportExport(const ExportResult& result);

  std::unique_ptr<DialogSeam> dialogs_;
  AnchorLayout anchors_{QSize(kClientWidth, kClientHeight)};
};

}  // namespace qf::gui

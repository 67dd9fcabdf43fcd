#pragma once
// The "Create" group: the routine's options (Org, the keypress exit, the
// timing model) and the buttons that make something of the document: the
// listing, the machine image, the TV Preview and the Design window. The
// controls show the document's options, and what the user changes goes
// into the document.

#include <QObject>

#include <utility>
#include <vector>

#include "BorderDocument.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace qf::gui {

class CreatePanel : public QObject {
  Q_OBJECT

 public:
  CreatePanel(QWidget* window, BorderDocument& document);

  // Catches up with the document without telling it back.
  void ShowOptions();

  QGroupBox* grpCreate = nullptr;
  QLineEdit* txtOrg = nullptr;
  QPushButton* cmdSaveASM = nullptr;
  QPushButton* cmdSaveTAP = nullptr;
  QCheckBox* chkExitKeypress = nullptr;
  // A button for each machine of the table, in its order: opt48KTimings,
  // opt128KTimings, optPentagonTimings, optSAMTimings, and any entry added.
  std::vector<std::pair<QRadioButton*, TimingModel>> timingButtons;
  QPushButton* cmdPreview = nullptr;
  QPushButton* cmdDesign = nullptr;

 signals:
  void SaveListingClicked();
  void SaveImageClicked();
  void PreviewClicked();
  void DesignClicked();

 private:
  // The export button names the image the timing model makes.
  void opt48KTimingsClick();
  void optSAMTimingsClick();
  void TimingButtonToggled(bool selected);
  void CreateTimingButtons();
  TimingModel TimingInControls() const;
  // While the Org text gives no address of its own, or one the machine's
  // image refuses, the field says so.
  void ShowOrgMark();

  BorderDocument& document_;
  QLabel* lblOrg = nullptr;
};

}  // namespace qf::gui

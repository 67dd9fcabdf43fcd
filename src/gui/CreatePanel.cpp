#include "CreatePanel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>
#include <array>
#include <span>
#include <utility>
#include <vector>

#include "ControlFactory.h"
#include "MainWindowTips.h"
#include "Machines.h"
#include "WindowText.h"

namespace qf::gui {

CreatePanel::CreatePanel(QWidget* window, BorderDocument& document) : document_(document) {
  grpCreate = MakeGroup(window, "grpCreate", "Create", {8, 324, 720, 83});
  QWidget* g = grpCreate;
  lblOrg = MakeLabel(g, "lblOrg", "Org:", {58, 24, 22, 13}, true);
  txtOrg = MakeEdit(g, "txtOrg", "40000", {86, 20, 47, 21});
  cmdSaveASM = MakeButton(g, "cmdSaveASM", "Save ASM...", {157, 16, 84, 25});
  cmdSaveTAP = MakeButton(g, "cmdSaveTAP", "Save TAP...", {253, 16, 84, 25});
  chkExitKeypress = MakeCheck(g, "chkExitKeypress", "Exit border routine on keypress", {364, 12, 197, 17}, true);
  opt48KTimings = MakeRadio(g, "opt48KTimings", "48K Spectrum Timings", {543, 10, 134, 17}, true);
  opt128KTimings = MakeRadio(g, "opt128KTimings", "128K Spectrum Timings", {543, 26, 134, 17}, false);
  optPentagonTimings = MakeRadio(g, "optPentagonTimings", "Pentagon Timings", {543, 42, 134, 17}, false);
  optSAMTimings = MakeRadio(g, "optSAMTimings", QString::fromUtf8("SAM Coup\u00e9 Timings"), {543, 58, 134, 17},
                            false);
  // In the free space below the check box: it moves no control.
  cmdPreview = MakeButton(g, "cmdPreview", "TV Preview [F7]", {364, 46, 110, 25});
  // Beside it, under Save TAP: the only free place of the group that size.
  cmdDesign = MakeButton(g, "cmdDesign", "Design [F8]", {253, 46, 84, 25});

  connect(cmdSaveASM, &QPushButton::clicked, this, &CreatePanel::SaveListingClicked);
  connect(cmdSaveTAP, &QPushButton::clicked, this, &CreatePanel::SaveImageClicked);
  connect(cmdPreview, &QPushButton::clicked, this, &CreatePanel::PreviewClicked);
  connect(cmdDesign, &QPushButton::clicked, this, &CreatePanel::DesignClicked);
  for (QRadioButton* timing : {opt48KTimings, opt128KTimings, optPentagonTimings, optSAMTimings})
    connect(timing, &QRadioButton::toggled, this, &CreatePanel::TimingButtonToggled);
  connect(txtOrg, &QLineEdit::textChanged, this,
          [this](const QString& text) { document_.SetOrgText(text.toStdString()); });
  connect(chkExitKeypress, &QCheckBox::toggled, this, [this](bool exit) { document_.SetExitOnKeypress(exit); });
  ShowOptions();
}

void CreatePanel::ShowOptions() {
  const QString org = QString::fromStdString(document_.OrgText());
  if (txtOrg->text() != org) {
    const QSignalBlocker quiet(txtOrg);
    txtOrg->setText(org);
  }
  ShowOrgFallback();
  {
    const QSignalBlocker quiet(chkExitKeypress);
    chkExitKeypress->setChecked(document_.ExitOnKeypress());
  }
  const auto buttons = TimingButtons();
  const bool shown = std::any_of(buttons.begin(), buttons.end(), [this](const auto& pair) {
    return pair.second == document_.Timing() && pair.first->isChecked();
  });
  if (!shown) {
    // A machine without a button (chosen in the Machine menus) leaves all
    // of them clear, which exclusive buttons allow only while not exclusive.
    for (const auto& [button, model] : buttons) {
      const QSignalBlocker quiet(button);
      button->setAutoExclusive(false);
      button->setChecked(model == document_.Timing());
      button->setAutoExclusive(true);
    }
  }
  if (document_.ExportImageKind() == ImageKind::Disk)
    optSAMTimingsClick();
  else
    opt48KTimingsClick();
}

void CreatePanel::ShowOrgFallback() {
  const std::optional<std::string>& reason = document_.Options().Org.fallbackReason;
  // The field's own colours come back once the text gives an address again.
  QPalette colours = txtOrg->parentWidget()->palette();
  if (reason) {
    colours.setColor(QPalette::Base, QColor(0xFF, 0xE0, 0x80));
    colours.setColor(QPalette::Text, Qt::black);
  }
  txtOrg->setPalette(colours);
  txtOrg->setToolTip(reason ? WindowText(*reason) : MainWindowTip(txtOrg->objectName()));
  txtOrg->setProperty("orgFallback", reason.has_value());
}

// The timing buttons, each with the machine it picks, in the table's order.
std::vector<std::pair<QRadioButton*, TimingModel>> CreatePanel::TimingButtons() const {
  const std::array<QRadioButton*, 4> buttons = {opt48KTimings, opt128KTimings, optPentagonTimings, optSAMTimings};
  std::vector<std::pair<QRadioButton*, TimingModel>> pairs;
  const std::span<const MachineDescription> machines = Machines();
  for (size_t i = 0; i < buttons.size() && i < machines.size(); ++i) pairs.emplace_back(buttons[i], machines[i].model);
  return pairs;
}

TimingModel CreatePanel::TimingInControls() const {
  for (const auto& [button, model] : TimingButtons()) {
    if (button->isChecked()) return model;
  }
  return Machines().front().model;
}

void CreatePanel::TimingButtonToggled(bool selected) {
  if (selected) document_.SetTiming(TimingInControls());
}

void CreatePanel::opt48KTimingsClick() { cmdSaveTAP->setText(QStringLiteral("Save TAP...")); }

void CreatePanel::optSAMTimingsClick() { cmdSaveTAP->setText(QStringLiteral("Save DSK...")); }

}  // namespace qf::gui

#include "CreatePanel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "ControlFactory.h"
#include "DesignExports.h"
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
  CreateTimingButtons();
  // In the free space below the check box: it moves no control.
  cmdPreview = MakeButton(g, "cmdPreview", "TV Preview [F7]", {364, 46, 110, 25});
  // Beside it, under Save TAP: the only free place of the group that size.
  cmdDesign = MakeButton(g, "cmdDesign", "Design [F8]", {253, 46, 84, 25});

  connect(cmdSaveASM, &QPushButton::clicked, this, &CreatePanel::SaveListingClicked);
  connect(cmdSaveTAP, &QPushButton::clicked, this, &CreatePanel::SaveImageClicked);
  connect(cmdPreview, &QPushButton::clicked, this, &CreatePanel::PreviewClicked);
  connect(cmdDesign, &QPushButton::clicked, this, &CreatePanel::DesignClicked);
  for (const auto& [button, model] : timingButtons)
    connect(button, &QRadioButton::toggled, this, &CreatePanel::TimingButtonToggled);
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
  ShowOrgMark();
  {
    const QSignalBlocker quiet(chkExitKeypress);
    chkExitKeypress->setChecked(document_.ExitOnKeypress());
  }
  const bool shown = std::any_of(timingButtons.begin(), timingButtons.end(), [this](const auto& pair) {
    return pair.second == document_.Timing() && pair.first->isChecked();
  });
  if (!shown) {
    // A machine without a button (chosen in the Machine menus) leaves all
    // of them clear, which exclusive buttons allow only while not exclusive.
    for (const auto& [button, model] : timingButtons) {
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

// The field is amber, with the reason as its tooltip, while its text gives
// no address (the code goes to the fallback) or its address is one the
// chosen machine's image refuses: the options change with the machine too,
// so a switch of machine marks or clears it.
void CreatePanel::ShowOrgMark() {
  const std::optional<std::string>& fallback = document_.Options().Org.fallbackReason;
  const std::optional<std::string> refused = OrgRefusal(document_.Timing(), document_.OrgValue());
  const std::optional<std::string>& reason = fallback ? fallback : refused;
  // The field's own colours come back once the text gives an address that is placed well.
  QPalette colours = txtOrg->parentWidget()->palette();
  if (reason) {
    colours.setColor(QPalette::Base, QColor(0xFF, 0xE0, 0x80));
    colours.setColor(QPalette::Text, Qt::black);
  }
  txtOrg->setPalette(colours);
  txtOrg->setToolTip(reason ? WindowText(*reason) : MainWindowTip(txtOrg->objectName()));
  txtOrg->setProperty("orgFallback", fallback.has_value());
  txtOrg->setProperty("orgRefused", !fallback && refused.has_value());
}

// A button for each entry of the machine table that has one, one under the
// other, named after the machine: a machine added to the table reaches the
// window as it reaches the command line. The group's fixed layout holds
// four; the others are offered by the Machine menus. The first is chosen,
// as the document starts.
void CreatePanel::CreateTimingButtons() {
  const auto text = [](std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); };
  for (const MachineDescription& machine : Machines()) {
    if (!machine.mainWindowButton) continue;
    const MachineNames& names = machine.names;
    const int row = static_cast<int>(timingButtons.size());
    const QByteArray name = QStringLiteral("opt%1Timings").arg(text(names.shortName)).remove(QLatin1Char(' ')).toLatin1();
    const QRect place(543, 10 + 16 * row, 134, 17);
    QRadioButton* button = MakeRadio(grpCreate, name.constData(), text(names.window) + QStringLiteral(" Timings"), place, row == 0);
    timingButtons.emplace_back(button, machine.model);
  }
}

TimingModel CreatePanel::TimingInControls() const {
  for (const auto& [button, model] : timingButtons) {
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

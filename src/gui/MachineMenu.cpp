#include "MachineMenu.h"

#include <QActionGroup>
#include <QToolButton>

#include "Machines.h"

namespace qf::gui {

MachineMenu::MachineMenu(BorderDocument& document, QWidget* parent)
    : QMenu(QStringLiteral("Machine"), parent), document_(document) {
  setObjectName(QStringLiteral("mnuMachine"));
  group_ = new QActionGroup(this);
  group_->setExclusive(true);
  for (const MachineDescription& machine : Machines()) {
    const TimingModel model = machine.model;
    QAction* action = addAction(QString::fromUtf8(machine.names.window.data(),
                                                  static_cast<qsizetype>(machine.names.window.size())));
    action->setObjectName(QStringLiteral("actMachine_") + QString::fromLatin1(machine.names.commandLine.data(),
                                                   static_cast<qsizetype>(machine.names.commandLine.size())));
    action->setCheckable(true);
    action->setData(static_cast<int>(model));
    group_->addAction(action);
    connect(action, &QAction::triggered, this, [this, model] { document_.SetTiming(model); });
  }
  subscription_ = document_.Subscribe([this](unsigned change) {
    if (change & kOptionsChanged) ShowChosen();
  });
  ShowChosen();
}

MachineMenu::~MachineMenu() { document_.Unsubscribe(subscription_); }

QToolButton* MachineMenu::MakeButton(const QString& objectName, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(objectName);
  button->setText(title());
  button->setMenu(this);
  button->setPopupMode(QToolButton::InstantPopup);
  button->setToolTip(QStringLiteral("The machine the routine is timed for"));
  return button;
}

void MachineMenu::ShowChosen() {
  for (QAction* action : group_->actions()) {
    action->setChecked(action->data().toInt() == static_cast<int>(document_.Timing()));
  }
}

}  // namespace qf::gui

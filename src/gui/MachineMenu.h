#pragma once
// The "Machine" menu of the Design window and the TV Preview: every machine
// of the table, the document's own checked. It offers the machines the main
// window's fixed layout has no timing button for, and picks any of them.

#include <QMenu>

#include "BorderDocument.h"

class QActionGroup;
class QToolButton;

namespace qf::gui {

class MachineMenu : public QMenu {
  Q_OBJECT

 public:
  MachineMenu(BorderDocument& document, QWidget* parent);
  ~MachineMenu() override;
  MachineMenu(const MachineMenu&) = delete;
  MachineMenu& operator=(const MachineMenu&) = delete;

  // A tool button named `objectName` that opens the menu, for a window's tool row.
  QToolButton* MakeButton(const QString& objectName, QWidget* parent);

 private:
  void ShowChosen();

  BorderDocument& document_;
  QActionGroup* group_ = nullptr;
  BorderDocument::ListenerId subscription_ = 0;
};

}  // namespace qf::gui

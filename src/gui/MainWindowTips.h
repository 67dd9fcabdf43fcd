#pragma once
// What each control of the main window does, and its key where it has one,
// shown as its tooltip. The captions and places stay as the window lays
// them out; the controls are found by their names.

#include <QString>

class QWidget;

namespace qf::gui {

// The tip of the control named `name`; empty for a name without one.
QString MainWindowTip(const QString& name);

// Gives every named control of the window its tip.
void SetMainWindowTips(QWidget* window);

}  // namespace qf::gui

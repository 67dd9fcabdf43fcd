#pragma once
// The commands of design files (.qfd): Open Design, Save Design, Save Design
// As and the Recent Designs menu, which the main window, the Design window
// and the TV Preview share. Before work would be lost (opening
// another design, closing the window) it asks, as the close prompt always
// did: about the design once the document holds one, about the border
// pictures while it is a still picture.

#include <QObject>
#include <QString>
#include <QStringList>

#include "BorderDocument.h"
#include "DialogSeam.h"

class QAction;
class QMenu;
class QWidget;

namespace qf::gui {

class FileCommands;
class WindowSettings;

// The settings of the Open Design and Save Design dialogs.
FileDialogSettings OpenDesignDialog();
FileDialogSettings SaveDesignDialog();

class DesignFiles : public QObject {
  Q_OBJECT

 public:
  DesignFiles(BorderDocument& document, DialogSeam& dialogs, WindowSettings& settings, FileCommands& files,
              QWidget* parent);

  // Newest first, as the settings gave them.
  void SetRecent(const QStringList& names);
  const QStringList& Recent() const { return recent_; }

  void OpenDesign();
  // Loads a named design as Open Design does once it has a name, without
  // asking about unsaved work first; false when the file was refused.
  bool OpenDesignFrom(const QString& name);
  // Save Design writes to the design's file, or asks for a name when it has none.
  bool SaveDesign();
  bool SaveDesignAs();
  // Asks before unsaved work would be lost by `doing` ("closing"); Save
  // saves it first. False when the user cancelled or the save failed.
  bool ConfirmLosingWork(const QString& doing);

  // Open, Save and Save As are the command table's (CommandTable), which run these.
  QMenu* menuRecentDesigns = nullptr;

 private:
  bool SaveDesignTo(const QString& name);
  void Remember(const QString& name);
  void OpenRecent(const QString& name);
  void RebuildRecentMenu();

  BorderDocument& document_;
  DialogSeam& dialogs_;
  WindowSettings& settings_;
  FileCommands& files_;
  QStringList recent_;
  QString folder_;  // where the last design was opened or saved
};

}  // namespace qf::gui

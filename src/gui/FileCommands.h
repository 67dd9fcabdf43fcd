#pragma once
// The commands that read or write files, and Clear, which would lose work
// as a load does: each goes through the dialog seam. Every kind of save
// remembers the name it wrote last and offers it again with its own
// extension; a folder is remembered only once a load or save in it worked.

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <array>
#include <optional>
#include <string>

#include "BorderDocument.h"
#include "DialogSeam.h"

namespace qf {
struct ExportResult;
}

namespace qf::gui {

class WindowSettings;

enum class SaveKind { TopPicture, BottomPicture, Listing, Tape, Disk };

// The settings a save dialog shows for one kind of file.
FileDialogSettings SaveDialogFor(SaveKind kind);
// The same for the image export, whose tape dialog also offers the TR-DOS
// disks of a machine that has them (.trd, .scl).
FileDialogSettings SaveImageDialogFor(SaveKind kind, bool trdosDisk);

// The name offered again under a dialog whose default suffix is `suffix`:
// the name with its extension made `suffix`.
QString WithSuffix(const QString& name, const QString& suffix);

class FileCommands : public QObject {
  Q_OBJECT

 public:
  FileCommands(BorderDocument& document, DialogSeam& dialogs, WindowSettings& settings, QObject* parent = nullptr);

  // Folders read from the settings at start-up.
  void SetFolders(const QString& load, const QString& save, const QString& exportFolder);

  void ClearPicture(Strip strip);
  void LoadPicture(Strip strip);
  // Loads a chosen, dropped or named file as Load does once it has a name.
  bool LoadPictureFrom(Strip strip, const QString& name);
  void DropOnStrip(Strip strip, const QList<QUrl>& urls);
  // Asks before work on the picture would be lost; false when the user cancelled.
  bool ConfirmReplacing(Strip strip);
  // True once the picture is written.
  bool SavePicture(Strip strip);
  void SaveListing();
  // A tape for the Spectrum models, a disk for the SAM: the timing model
  // decides. A machine with TR-DOS (the Pentagon) also offers its disks,
  // chosen by the name's extension (.trd, .scl).
  void SaveImage();

 signals:
  // What a save wrote, for the user to see without a dialog to dismiss.
  void Written(const QString& report);

 private:
  std::optional<QString> AskSaveName(SaveKind kind, QString& folder, bool trdosDisk = false);
  void Remember(SaveKind kind, const QString& name, QString& folder);
  QString CodeReport(const QString& name, size_t codeBytes, int32_t org) const;

  BorderDocument& document_;
  DialogSeam& dialogs_;
  WindowSettings& settings_;
  // The last name each kind of save wrote, and the last name that loaded.
  std::array<QString, 5> savedNames_;
  QString loadedName_;
  QString loadFolder_;
  QString saveFolder_;
  QString exportFolder_;
};

}  // namespace qf::gui

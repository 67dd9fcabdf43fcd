/*
 * Opens and saves whole designs through the document and keeps the list of recent ones in step
 * with the settings and the menu. The open commands ask through ConfirmLosingWork before they
 * replace the document; OpenDesignFrom is the exception and leaves the asking to its caller.
 * Remember runs only after the document has accepted the file, so a refused open or a failed save
 * leaves the folder and the list as they were. The list runs newest first, and RebuildRecentMenu
 * has to follow a change to it, or the menu would show old entries.
 */
#include "DesignFiles.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QWidget>

#include "FileCommands.h"
#include "WindowSettings.h"

namespace qf::gui {
namespace {

// The document takes its paths as bytes in the file system's encoding; QFile::decodeName is the
// way back where DesignPath is used in a dialog or a save.
std::string FileSystemPath(const QString& name) { return QFile::encodeName(name).toStdString(); }

const QString kDesignFilter = QStringLiteral("Quillframe Designs (*.qfd);;All Files (*)");

}  // namespace

FileDialogSettings OpenDesignDialog() {
  return {QStringLiteral("Open Design File"), kDesignFilter, QStringLiteral("qfd"), {}, {}};
}

FileDialogSettings SaveDesignDialog() {
  return {QStringLiteral("Save Design File"), kDesignFilter, QStringLiteral("qfd"), {}, {}};
}

DesignFiles::DesignFiles(BorderDocument& document, DialogSeam& dialogs, WindowSettings& settings,
                         FileCommands& files, QWidget* parent)
    : QObject(parent), document_(document), dialogs_(dialogs), settings_(settings), files_(files) {
  menuRecentDesigns = new QMenu(QStringLiteral("&Recent Designs"), parent);
  menuRecentDesigns->setObjectName(QStringLiteral("menuRecentDesigns"));
  RebuildRecentMenu();
}

void DesignFiles::SetRecent(const QStringList& names) {
  recent_ = names.mid(0, kMostRecentDesigns);
  RebuildRecentMenu();
}

void DesignFiles::OpenDesign() {
  if (!ConfirmLosingWork(QStringLiteral("opening a design"))) return;
  FileDialogSettings dialog = OpenDesignDialog();
  dialog.fileName = QFile::decodeName(QByteArray::fromStdString(document_.DesignPath()));
  dialog.directory = folder_;
  if (const std::optional<QString> name = dialogs_.OpenFile(dialog)) OpenDesignFrom(*name);
}

bool DesignFiles::OpenDesignFrom(const QString& name) {
  const Outcome outcome = document_.LoadDesign(FileSystemPath(name));
  if (!outcome.ok()) {
    const QString reason = QString::fromStdString(outcome.error);
    // The name is added only when the reason lacks it, so the user does not read it twice.
    dialogs_.ShowError(reason.contains(name) ? reason : QStringLiteral("Cannot open \"%1\": %2").arg(name, reason));
    return false;
  }
  Remember(name);
  return true;
}

bool DesignFiles::SaveDesign() {
  if (document_.DesignPath().empty()) return SaveDesignAs();
  return SaveDesignTo(QFile::decodeName(QByteArray::fromStdString(document_.DesignPath())));
}

bool DesignFiles::SaveDesignAs() {
  FileDialogSettings dialog = SaveDesignDialog();
  dialog.fileName = QFile::decodeName(QByteArray::fromStdString(document_.DesignPath()));
  dialog.directory = folder_;
  const std::optional<QString> name = dialogs_.SaveFile(dialog);
  return name && SaveDesignTo(*name);
}

bool DesignFiles::SaveDesignTo(const QString& name) {
  const Outcome outcome = document_.SaveDesign(FileSystemPath(name));
  if (!outcome.ok()) {
    dialogs_.ShowError(QString::fromStdString(outcome.error));
    return false;
  }
  Remember(name);
  return true;
}

// A still picture is saved as it always was, picture by picture: each one
// with changes (the top one when only the palette changed).
bool DesignFiles::ConfirmLosingWork(const QString& doing) {
  if (!document_.IsModified()) return true;
  if (document_.HoldsDesign()) {
    const UnsavedAnswer answer = dialogs_.AskSaveDiscardCancel(
        QStringLiteral("The design has unsaved changes. Save it before %1?").arg(doing));
    if (answer == UnsavedAnswer::Cancel) return false;
    // Discard goes on at once. Save goes on only if SaveDesign succeeded, which includes the user
    // choosing a name when the design has none.
    return answer == UnsavedAnswer::Discard || SaveDesign();
  }
  const UnsavedAnswer answer = dialogs_.AskSaveDiscardCancel(
      QStringLiteral("The border pictures have unsaved changes. Save them before %1?").arg(doing));
  if (answer == UnsavedAnswer::Cancel) return false;
  if (answer == UnsavedAnswer::Discard) return true;
  // With only the palette changed neither strip is modified, so bottomOnly is false and the top
  // picture is saved. With both modified the top goes first, and a false from its save ends here
  // before the bottom is tried.
  const bool bottomOnly = document_.IsModified(Strip::Bottom) && !document_.IsModified(Strip::Top);
  if (!bottomOnly && !files_.SavePicture(Strip::Top)) return false;
  return !document_.IsModified(Strip::Bottom) || files_.SavePicture(Strip::Bottom);
}

void DesignFiles::Remember(const QString& name) {
  // The absolute path lets removeAll find a file that was named relatively this time. Taking it
  // out and putting it in front moves it up instead of listing it twice.
  const QString path = QFileInfo(name).absoluteFilePath();
  folder_ = QFileInfo(path).absolutePath();
  recent_.removeAll(path);
  recent_.prepend(path);
  recent_ = recent_.mid(0, kMostRecentDesigns);
  settings_.RememberRecentDesigns(recent_);
  RebuildRecentMenu();
}

// A design that is no longer there leaves the list, with a word why.
void DesignFiles::OpenRecent(const QString& name) {
  // Checked before the question about unsaved work, so the user is not asked to save for the sake
  // of a file that is gone.
  if (!QFileInfo::exists(name)) {
    recent_.removeAll(name);
    settings_.RememberRecentDesigns(recent_);
    RebuildRecentMenu();
    dialogs_.ShowError(
        QStringLiteral("The design file \"%1\" is no longer there. It was taken off the recent designs.").arg(name));
    return;
  }
  if (!ConfirmLosingWork(QStringLiteral("opening a design"))) return;
  OpenDesignFrom(name);
}

// The entry that was chosen may be the one asking for this: the old entries
// go once it is done. Its number is its access key; an '&' in the file name
// is doubled, or the menu would hide it and take the letter after it as a key.
void DesignFiles::RebuildRecentMenu() {
  for (QAction* old : menuRecentDesigns->actions()) {
    menuRecentDesigns->removeAction(old);
    old->deleteLater();
  }
  for (int i = 0; i < recent_.size(); ++i) {
    const QString name = recent_[i];
    // As the first entry, a&b.qfd becomes "&1 a&&b.qfd". The file name is filled in last, so a %1
    // inside it is left alone.
    const QString shown = QFileInfo(name).fileName().replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* entry = menuRecentDesigns->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
    entry->setToolTip(name);
    entry->setData(name);
    // The path is captured by copy, since opening the entry reorders recent_ while this slot is
    // still running.
    connect(entry, &QAction::triggered, this, [this, name] { OpenRecent(name); });
  }
  menuRecentDesigns->setEnabled(!recent_.isEmpty());
}

}  // namespace qf::gui

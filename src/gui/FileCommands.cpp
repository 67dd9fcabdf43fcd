#include "FileCommands.h"

#include <QFile>
#include <QFileInfo>

#include "DesignExports.h"
#include "Machines.h"
#include "TrdosDisk.h"
#include "WindowSettings.h"

namespace qf::gui {
namespace {

std::string FileSystemPath(const QString& name) { return QFile::encodeName(name).toStdString(); }

QString Text(const std::string& text) { return QString::fromStdString(text); }

QString StripName(Strip strip) { return strip == Strip::Top ? QStringLiteral("top") : QStringLiteral("bottom"); }

// A refused load names its file, so the user knows which one failed when
// several were named (the command line, a drop).
QString LoadFailureText(const QString& name, const std::string& error) {
  const QString reason = Text(error);
  return reason.contains(name) ? reason : QStringLiteral("Cannot load \"%1\": %2").arg(name, reason);
}

SaveKind PictureKind(Strip strip) { return strip == Strip::Top ? SaveKind::TopPicture : SaveKind::BottomPicture; }

}  // namespace

FileDialogSettings SaveDialogFor(SaveKind kind) {
  const QString borderFilter = QStringLiteral("Spectrum Border (*.bdr);;All Files (*)");
  switch (kind) {
    case SaveKind::TopPicture:
      return {QStringLiteral("Save Top Border File"), borderFilter, QStringLiteral("bdr"), {}, {}};
    case SaveKind::BottomPicture:
      return {QStringLiteral("Save Bottom Border File"), borderFilter, QStringLiteral("bdr"), {}, {}};
    case SaveKind::Listing:
      return {QStringLiteral("Save Assembly Listing"), QStringLiteral("Assembler Files (*.asm);;All Files (*)"),
              QStringLiteral("asm"), {}, {}};
    case SaveKind::Tape:
      return {QStringLiteral("Save TAP File"), QStringLiteral("Spectrum TAP Files (*.tap);;All Files (*)"),
              QStringLiteral("tap"), {}, {}};
    case SaveKind::Disk:
      break;
  }
  return {QStringLiteral("Save DSK File"), QStringLiteral("SAM DSK Files (*.dsk);;All Files (*)"),
          QStringLiteral("dsk"), {}, {}};
}

FileDialogSettings SaveImageDialogFor(SaveKind kind, bool trdosDisk) {
  FileDialogSettings dialog = SaveDialogFor(kind);
  // A machine with TR-DOS is offered its disks beside its tape; the name's extension chooses.
  if (kind == SaveKind::Tape && trdosDisk) {
    dialog.filter = QStringLiteral(
        "Spectrum TAP Files (*.tap);;TR-DOS Disk Images (*.trd);;TR-DOS File Archives (*.scl);;All Files (*)");
  }
  return dialog;
}

QString WithSuffix(const QString& name, const QString& suffix) {
  if (name.isEmpty() || suffix.isEmpty()) return name;
  const QFileInfo file(name);
  const QString leaf = file.fileName();
  const qsizetype dot = leaf.lastIndexOf(QLatin1Char('.'));
  // A leaf that is only an extension (".asm") keeps it as its name.
  const QString stem = dot > 0 ? leaf.left(dot) : leaf;
  const QString folder = name.left(name.size() - leaf.size());
  return folder + stem + QLatin1Char('.') + suffix;
}

FileCommands::FileCommands(BorderDocument& document, DialogSeam& dialogs, WindowSettings& settings, QObject* parent)
    : QObject(parent), document_(document), dialogs_(dialogs), settings_(settings) {}

void FileCommands::SetFolders(const QString& load, const QString& save, const QString& exportFolder) {
  loadFolder_ = load;
  saveFolder_ = save;
  exportFolder_ = exportFolder;
}

void FileCommands::ClearPicture(Strip strip) {
  if (!dialogs_.AskOkCancel(QStringLiteral("Clear %1 border image?").arg(StripName(strip)))) return;
  document_.ClearPicture(strip);
}

void FileCommands::LoadPicture(Strip strip) {
  if (!ConfirmReplacing(strip)) return;
  FileDialogSettings dialog{QStringLiteral("Load Border File"), QStringLiteral("Quillframe Files (*.bdr);;All Files (*)"),
                            QStringLiteral("bdr"), loadedName_, loadFolder_};
  const std::optional<QString> name = dialogs_.OpenFile(dialog);
  if (name) LoadPictureFrom(strip, *name);
}

// Only a file that loaded becomes the name and folder offered next: a
// refused name may lead into a folder no dialog should open in again.
bool FileCommands::LoadPictureFrom(Strip strip, const QString& name) {
  const Outcome outcome = document_.LoadPicture(strip, FileSystemPath(name));
  if (!outcome.ok()) {
    dialogs_.ShowError(LoadFailureText(name, outcome.error));
    return false;
  }
  loadedName_ = name;
  loadFolder_ = QFileInfo(name).absolutePath();
  settings_.RememberFolders(loadFolder_, {}, {});
  // A later save of this picture offers the file it came from.
  savedNames_[static_cast<size_t>(PictureKind(strip))] = name;
  return true;
}

// A border file dropped on a strip goes where its Load button would put it.
void FileCommands::DropOnStrip(Strip strip, const QList<QUrl>& urls) {
  const bool oneBorderFile = urls.size() == 1 && urls[0].isLocalFile() &&
                             urls[0].toLocalFile().endsWith(QStringLiteral(".bdr"), Qt::CaseInsensitive);
  if (!oneBorderFile) {
    dialogs_.ShowError(QStringLiteral("Only a border file (.bdr) can be dropped on a strip, one at a time. "
                                      "Nothing was changed."));
    return;
  }
  if (!ConfirmReplacing(strip)) return;
  LoadPictureFrom(strip, urls[0].toLocalFile());
}

bool FileCommands::ConfirmReplacing(Strip strip) {
  if (!document_.IsModified(strip)) return true;
  switch (dialogs_.AskSaveDiscardCancel(
      QStringLiteral("The %1 border picture has unsaved changes. Save them before loading another picture?")
          .arg(StripName(strip)))) {
    case UnsavedAnswer::Save:
      return SavePicture(strip);
    case UnsavedAnswer::Discard:
      return true;
    default:
      return false;
  }
}

bool FileCommands::SavePicture(Strip strip) {
  // The merge stays even when the dialog is then cancelled.
  document_.MergeTopSpacerRuns();
  const SaveKind kind = PictureKind(strip);
  const std::optional<QString> name = AskSaveName(kind, saveFolder_);
  if (!name) return false;
  const Outcome outcome = document_.SavePicture(strip, FileSystemPath(*name));
  if (!outcome.ok()) {
    dialogs_.ShowError(Text(outcome.error));
    return false;
  }
  Remember(kind, *name, saveFolder_);
  return true;
}

void FileCommands::SaveListing() {
  document_.MergeTopSpacerRuns();
  const std::optional<QString> name = AskSaveName(SaveKind::Listing, exportFolder_);
  if (!name) return;
  const ExportResult saved = SaveDesignListing(document_.CurrentDesign(), FileSystemPath(*name));
  if (!saved.outcome.ok()) {
    dialogs_.ShowError(Text(saved.outcome.error));
    return;
  }
  Remember(SaveKind::Listing, *name, exportFolder_);
  // The code is counted as the exports would make it, where they would.
  emit Written(!saved.codeRefusal ? CodeReport(*name, static_cast<size_t>(saved.codeLength), saved.org)
                                  : QStringLiteral("Wrote %1: the listing for Org %2.")
                                        .arg(QFileInfo(*name).fileName())
                                        .arg(saved.org));
  // The user may relocate a listing or edit its colours, so it is written;
  // what it holds still needs telling.
  std::string warned;
  for (const std::string& warning : saved.warnings) warned += warning + " ";
  if (!warned.empty()) dialogs_.ShowWarning(Text(warned + "The listing was written as asked."));
}

void FileCommands::SaveImage() {
  const bool disk = document_.ExportImageKind() == ImageKind::Disk;
  const SaveKind kind = disk ? SaveKind::Disk : SaveKind::Tape;
  const bool trdosDisk = MachineFor(document_.Timing()).trdosDisk;
  // A routine the image would refuse is refused before a name is asked
  // for, in the words the export would use (the check merges the spacer
  // runs as the export does, in its own copy); only a TR-DOS disk's own
  // rule waits for the name that chooses it.
  if (const Outcome checked = CheckImageExport(document_.CurrentDesign()); !checked.ok()) {
    dialogs_.ShowError(Text(checked.error));
    return;
  }
  const std::optional<QString> name = AskSaveName(kind, exportFolder_, trdosDisk);
  if (!name) return;
  document_.MergeTopSpacerRuns();
  const std::string path = FileSystemPath(*name);
  const Design design = document_.CurrentDesign();
  const bool trdos = trdosDisk && TrdosFormatFor(path).has_value();
  const ExportResult result = trdos ? ExportDesignTrdos(design, path) : ExportDesignImage(design, path);
  // A failed export names its cause; when the assembly failed, the text
  // carries the assembler's error lines with their line numbers.
  if (!result.outcome.ok()) {
    dialogs_.ShowError(Text(result.outcome.error));
    return;
  }
  Remember(kind, *name, exportFolder_);
  QString report = CodeReport(*name, static_cast<size_t>(result.codeLength), result.org);
  // The disk carries the routine and no DOS: SimCoupé lends its own, a real SAM does not.
  if (disk) report += QStringLiteral(" With only this disk, a real SAM answers BOOT with \"53 No DOS\".");
  emit Written(report);
}

std::optional<QString> FileCommands::AskSaveName(SaveKind kind, QString& folder, bool trdosDisk) {
  FileDialogSettings dialog = SaveImageDialogFor(kind, trdosDisk);
  // A TR-DOS disk's name is offered again as it was written, not as a tape.
  const QString& last = savedNames_[static_cast<size_t>(kind)];
  const bool keepDisk = trdosDisk && TrdosFormatFor(FileSystemPath(last)).has_value();
  dialog.fileName = keepDisk ? last : WithSuffix(last, dialog.defaultSuffix);
  dialog.directory = folder;
  return dialogs_.SaveFile(dialog);
}

void FileCommands::Remember(SaveKind kind, const QString& name, QString& folder) {
  savedNames_[static_cast<size_t>(kind)] = name;
  folder = QFileInfo(name).absolutePath();
  settings_.RememberFolders({}, saveFolder_, exportFolder_);
}

QString FileCommands::CodeReport(const QString& name, size_t codeBytes, int32_t org) const {
  return QStringLiteral("Wrote %1: %2 bytes of code at Org %3.").arg(QFileInfo(name).fileName()).arg(codeBytes).arg(org);
}

}  // namespace qf::gui

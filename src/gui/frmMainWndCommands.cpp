// The commands of the window's buttons: Clear, Load and Save for each
// picture, and the exports of the Create group.

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QPushButton>
#include <QRadioButton>

#include "ExportFlows.h"
#include "StripView.h"
#include "frmMainWnd.h"

namespace qf::gui {
namespace {

std::string FileSystemPath(const QString& name) { return QFile::encodeName(name).toStdString(); }

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

void TMainWnd::cmdClearClick() { ClearPicture(Strip::Top, pbxTopBorder, QStringLiteral("Clear top border image?")); }

void TMainWnd::cmdClearBottomClick() {
  ClearPicture(Strip::Bottom, pbxBottomBorder, QStringLiteral("Clear bottom border image?"));
}

void TMainWnd::cmdLoadClick() { LoadPicture(Strip::Top, pbxTopBorder); }

void TMainWnd::cmdLoadBottomClick() { LoadPicture(Strip::Bottom, pbxBottomBorder); }

void TMainWnd::cmdSaveClick() { SavePicture(Strip::Top); }

void TMainWnd::cmdSaveBottomClick() { SavePicture(Strip::Bottom); }

void TMainWnd::ClearPicture(Strip strip, StripView* view, const QString& question) {
  if (!dialogs_->AskOkCancel(question)) return;
  document_.ClearPicture(strip);
  view->repaint();
}

void TMainWnd::LoadPicture(Strip strip, StripView* view) {
  if (!ConfirmReplacing(strip)) return;
  if (dlgLoad.fileName.isEmpty()) dlgLoad.directory = loadFolder_;
  const std::optional<QString> name = dialogs_->OpenFile(dlgLoad);
  if (!name) return;
  loadFolder_ = QFileInfo(*name).absolutePath();
  settings_.RememberFolders(loadFolder_, {}, {});
  LoadPictureFrom(strip, view, *name);
}

// The name becomes the one the next Load dialog offers, however it came.
void TMainWnd::LoadPictureFrom(Strip strip, StripView* view, const QString& name) {
  dlgLoad.fileName = name;
  const Outcome outcome = document_.LoadPicture(strip, FileSystemPath(name));
  if (!outcome.ok()) {
    dialogs_->ShowError(Text(outcome.error));
    return;
  }
  view->repaint();
  repaint();
}

// A border file dropped on a strip goes where its Load button would put it.
void TMainWnd::DropOnStrip(Strip strip, StripView* view, const QList<QUrl>& urls) {
  const bool oneBorderFile = urls.size() == 1 && urls[0].isLocalFile() &&
                             urls[0].toLocalFile().endsWith(QStringLiteral(".bdr"), Qt::CaseInsensitive);
  if (!oneBorderFile) {
    dialogs_->ShowError(QStringLiteral("Only a border file (.bdr) can be dropped on a strip, one at a time. "
                                       "Nothing was changed."));
    return;
  }
  if (!ConfirmReplacing(strip)) return;
  LoadPictureFrom(strip, view, urls[0].toLocalFile());
}

bool TMainWnd::ConfirmReplacing(Strip strip) {
  if (!document_.IsModified(strip)) return true;
  const QString which = strip == Strip::Top ? QStringLiteral("top") : QStringLiteral("bottom");
  switch (dialogs_->AskSaveDiscardCancel(
      QStringLiteral("The %1 border picture has unsaved changes. Save them before loading another picture?")
          .arg(which))) {
    case UnsavedAnswer::Save:
      return SavePicture(strip);
    case UnsavedAnswer::Discard:
      return true;
    default:
      return false;
  }
}

bool TMainWnd::SavePicture(Strip strip) {
  // The merge stays even when the dialog is then cancelled.
  MergeTopBorder();
  const auto path = AskSaveName(QStringLiteral("Save Border File"),
                                QStringLiteral("Spectrum Border (*.bdr);;All Files (*)"), QStringLiteral("bdr"),
                                saveFolder_);
  if (!path) return false;
  const Outcome outcome = document_.SavePicture(strip, *path);
  if (!outcome.ok()) dialogs_->ShowError(Text(outcome.error));
  return outcome.ok();
}

void TMainWnd::cmdSaveASMClick() {
  MergeTopBorder();
  const auto path = AskSaveName(QStringLiteral("Save Assembly Listing"),
                                QStringLiteral("Assembler Files (*.asm);;All Files (*)"), QStringLiteral("asm"),
                                exportFolder_);
  if (!path) return;
  const Outcome outcome = SaveDocumentListing(document_, *path);
  if (!outcome.ok()) {
    dialogs_->ShowError(Text(outcome.error));
    return;
  }
  // The user may relocate a listing, so it is written; the reason still needs telling.
  if (const auto warning = document_.PlacementWarning())
    dialogs_->ShowWarning(Text(*warning + " The listing was written as asked."));
}

// The timing model decides at click time; the caption plays no part.
void TMainWnd::cmdSaveTAPClick() {
  MergeTopBorder();
  pbxBottomBorder->repaint();
  if (document_.ExportImageKind() == ImageKind::Disk) {
    SaveImage(QStringLiteral("Save DSK File"), QStringLiteral("SAM DSK Files (*.dsk);;All Files (*)"),
              QStringLiteral("dsk"));
  } else {
    SaveImage(QStringLiteral("Save TAP File"), QStringLiteral("Spectrum TAP Files (*.tap);;All Files (*)"),
              QStringLiteral("tap"));
  }
}

void TMainWnd::SaveImage(const QString& title, const QString& filter, const QString& suffix) {
  const auto path = AskSaveName(title, filter, suffix, exportFolder_);
  if (!path) return;
  ReportExport(ExportDocumentImage(document_, *path));
}

void TMainWnd::MergeTopBorder() {
  document_.MergeTopSpacerRuns();
  pbxTopBorder->repaint();
}

std::optional<std::string> TMainWnd::AskSaveName(const QString& title, const QString& filter, const QString& suffix,
                                                  QString& folder) {
  // The same dialog serves every save; it keeps the name chosen last, and
  // opens in the folder last used for this kind of file while it has none.
  dlgSave.title = title;
  dlgSave.filter = filter;
  dlgSave.defaultSuffix = suffix;
  dlgSave.directory = folder;
  const std::optional<QString> name = dialogs_->SaveFile(dlgSave);
  if (!name) return std::nullopt;
  dlgSave.fileName = *name;
  folder = QFileInfo(*name).absolutePath();
  settings_.RememberFolders({}, saveFolder_, exportFolder_);
  return FileSystemPath(*name);
}

// A failed export names its cause; when the assembly failed, the text
// carries the assembler's error lines with their line numbers.
void TMainWnd::ReportExport(const ExportResult& result) {
  if (!result.outcome.ok()) dialogs_->ShowError(Text(result.outcome.error));
}

}  // namespace qf::gui

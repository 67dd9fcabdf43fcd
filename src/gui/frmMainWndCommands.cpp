// The commands of the window's buttons: Clear, Load and Save for each
// picture, and the exports of the Create group.

#include <QFile>
#include <QPushButton>
#include <QRadioButton>

#include "BorderFile.h"
#include "ExportFlows.h"
#include "StripView.h"
#include "frmMainWnd.h"

namespace qf::gui {
namespace {

std::string FileSystemPath(const QString& name) { return QFile::encodeName(name).toStdString(); }

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

void TMainWnd::cmdClearClick() { ClearPicture(TopBorder, pbxTopBorder, QStringLiteral("Clear top border image?")); }

void TMainWnd::cmdClearBottomClick() {
  ClearPicture(BottomBorder, pbxBottomBorder, QStringLiteral("Clear bottom border image?"));
}

void TMainWnd::cmdLoadClick() { LoadPicture(TopBorder, pbxTopBorder); }

void TMainWnd::cmdLoadBottomClick() { LoadPicture(BottomBorder, pbxBottomBorder); }

void TMainWnd::cmdSaveClick() { SavePicture(TopBorder); }

void TMainWnd::cmdSaveBottomClick() { SavePicture(BottomBorder); }

void TMainWnd::ClearPicture(BorderImage& picture, StripView* view, const QString& question) {
  if (!dialogs_->AskOkCancel(question)) return;
  picture.ClearImage();
  view->repaint();
}

void TMainWnd::LoadPicture(BorderImage& picture, StripView* view) {
  const std::optional<QString> name = dialogs_->OpenFile(dlgLoad);
  if (!name) return;
  LoadBorderFileInto(picture, view, *name);
}

void TMainWnd::LoadBorderFileInto(BorderImage& picture, StripView* view, const QString& name) {
  dlgLoad.fileName = name;
  PaletteColours palette = Palette();
  const Outcome outcome = LoadBorderFile(FileSystemPath(name), picture, palette);
  if (!outcome.ok()) {
    dialogs_->ShowError(Text(outcome.error));
    return;
  }
  SetPalette(palette);
  // Any border file, loaded into either picture, leaves the top one merged.
  TopBorder.MergeSpacerRuns();
  view->repaint();
  repaint();
}

void TMainWnd::SavePicture(const BorderImage& picture) {
  // The merge stays even when the dialog is then cancelled.
  MergeTopBorder();
  const auto path = AskSaveName(QStringLiteral("Save Border File"),
                                QStringLiteral("Spectrum Border (*.bdr);;All Files (*)"), QStringLiteral("bdr"));
  if (!path) return;
  const Outcome outcome = SaveBorderFile(*path, picture, Palette());
  if (!outcome.ok()) dialogs_->ShowError(Text(outcome.error));
}

void TMainWnd::cmdSaveASMClick() {
  MergeTopBorder();
  const ListingOptions options = CurrentListingOptions();
  const auto path = AskSaveName(QStringLiteral("Save Assembly Listing"),
                                QStringLiteral("Assembler Files (*.asm);;All Files (*)"), QStringLiteral("asm"));
  if (!path) return;
  const Outcome outcome = SaveListing(*path, TopBorder, BottomBorder, options);
  if (!outcome.ok()) dialogs_->ShowError(Text(outcome.error));
}

// The timing buttons decide at click time; the caption plays no part.
void TMainWnd::cmdSaveTAPClick() {
  MergeTopBorder();
  pbxBottomBorder->repaint();
  const ListingOptions options = CurrentListingOptions();
  if (optSAMTimings->isChecked()) {
    SaveSamDisk(options);
    return;
  }
  const auto path = AskSaveName(QStringLiteral("Save TAP File"),
                                QStringLiteral("Spectrum TAP Files (*.tap);;All Files (*)"), QStringLiteral("tap"));
  if (!path) return;
  ReportExport(ExportTape(*path, TopBorder, BottomBorder, options));
}

void TMainWnd::SaveSamDisk(const ListingOptions& options) {
  const auto path = AskSaveName(QStringLiteral("Save DSK File"),
                                QStringLiteral("SAM DSK Files (*.dsk);;All Files (*)"), QStringLiteral("dsk"));
  if (!path) return;
  ReportExport(::qf::SaveSamDisk(*path, TopBorder, BottomBorder, options));
}

void TMainWnd::MergeTopBorder() {
  TopBorder.MergeSpacerRuns();
  pbxTopBorder->repaint();
}

std::optional<std::string> TMainWnd::AskSaveName(const QString& title, const QString& filter,
                                                  const QString& suffix) {
  // The same dialog serves every save; it keeps the name chosen last.
  dlgSave.title = title;
  dlgSave.filter = filter;
  dlgSave.defaultSuffix = suffix;
  const std::optional<QString> name = dialogs_->SaveFile(dlgSave);
  if (!name) return std::nullopt;
  dlgSave.fileName = *name;
  return FileSystemPath(*name);
}

// A failed export names its cause; when the assembly failed, the text
// carries the assembler's error lines with their line numbers.
void TMainWnd::ReportExport(const ExportResult& result) {
  if (!result.outcome.ok()) dialogs_->ShowError(Text(result.outcome.error));
}

}  // namespace qf::gui

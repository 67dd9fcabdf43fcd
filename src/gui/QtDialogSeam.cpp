#include "QtDialogSeam.h"

#include <QFileDialog>
#include <QMessageBox>

namespace qf::gui {
namespace {

std::optional<QString> RunFileDialog(QWidget* parent, const FileDialogSettings& settings,
                                     QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent, settings.title);
  dialog.setAcceptMode(mode);
  // The open dialog accepts typed names of files that do not exist: the
  // load then refuses them with its own message.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(settings.filter);
  dialog.setDefaultSuffix(settings.defaultSuffix);
  dialog.setOption(QFileDialog::ReadOnly, false);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  dialog.setSizeGripEnabled(true);
  if (!settings.fileName.isEmpty())
    dialog.selectFile(settings.fileName);
  else if (!settings.directory.isEmpty())
    dialog.setDirectory(settings.directory);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
  return AppendDefaultSuffix(chosen.first(), settings.defaultSuffix);
}

}  // namespace

std::optional<QString> QtDialogSeam::OpenFile(const FileDialogSettings& settings) {
  return RunFileDialog(parent_, settings, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogSeam::SaveFile(const FileDialogSettings& settings) {
  return RunFileDialog(parent_, settings, QFileDialog::AcceptSave);
}

bool QtDialogSeam::AskOkCancel(const QString& text) {
  QMessageBox box(QMessageBox::Question, QString::fromLatin1(kApplicationTitle), text,
                  QMessageBox::Ok | QMessageBox::Cancel, parent_);
  return box.exec() == QMessageBox::Ok;
}

UnsavedAnswer QtDialogSeam::AskSaveDiscardCancel(const QString& text) {
  QMessageBox box(QMessageBox::Warning, QString::fromLatin1(kApplicationTitle), text,
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent_);
  box.setDefaultButton(QMessageBox::Save);
  switch (box.exec()) {
    case QMessageBox::Save:
      return UnsavedAnswer::Save;
    case QMessageBox::Discard:
      return UnsavedAnswer::Discard;
    default:
      return UnsavedAnswer::Cancel;
  }
}

void QtDialogSeam::ShowError(const QString& text) {
  QMessageBox box(QMessageBox::Critical, QString::fromLatin1(kApplicationTitle), text, QMessageBox::Ok,
                  parent_);
  box.exec();
}

void QtDialogSeam::ShowWarning(const QString& text) {
  QMessageBox box(QMessageBox::Warning, QString::fromLatin1(kApplicationTitle), text, QMessageBox::Ok, parent_);
  box.exec();
}

}  // namespace qf::gui

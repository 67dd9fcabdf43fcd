#include "QtDialogSeam.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QMessageBox>
#include <QMimeDatabase>

#include "WindowText.h"

namespace qf::gui {
namespace {

// Tells a file's icon and kind from its name and the file system's facts
// alone. The stock provider reads the first bytes of files whose names say
// nothing, to guess their type: on a file like /proc/kmsg that read never
// returns, and the dialog hangs for good.
class NameOnlyIconProvider : public QFileIconProvider {
 public:
  NameOnlyIconProvider() { setOptions(DontUseCustomDirectoryIcons); }

  QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
  QIcon icon(const QFileInfo& info) const override {
    if (info.isRoot()) return icon(Drive);
    return icon(info.isDir() ? Folder : File);
  }
  QString type(const QFileInfo& info) const override {
    if (info.isDir()) return QStringLiteral("Folder");
    const QMimeType byName = QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    return byName.isDefault() ? QStringLiteral("File") : byName.comment();
  }
};

std::optional<QString> RunFileDialog(QWidget* parent, QAbstractFileIconProvider* icons,
                                     const FileDialogSettings& settings, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent, settings.title);
  dialog.setOption(QFileDialog::DontUseCustomDirectoryIcons);
  dialog.setIconProvider(icons);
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

QtDialogSeam::QtDialogSeam(QWidget* parent) : parent_(parent), icons_(std::make_unique<NameOnlyIconProvider>()) {}

QtDialogSeam::~QtDialogSeam() = default;

std::optional<QString> QtDialogSeam::OpenFile(const FileDialogSettings& settings) {
  return RunFileDialog(parent_, icons_.get(), settings, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogSeam::SaveFile(const FileDialogSettings& settings) {
  return RunFileDialog(parent_, icons_.get(), settings, QFileDialog::AcceptSave);
}

bool QtDialogSeam::AskOkCancel(const QString& text) {
  QMessageBox box(QMessageBox::Question, QString::fromLatin1(kApplicationTitle), WindowText(text),
                  QMessageBox::Ok | QMessageBox::Cancel, parent_);
  return box.exec() == QMessageBox::Ok;
}

UnsavedAnswer QtDialogSeam::AskSaveDiscardCancel(const QString& text) {
  QMessageBox box(QMessageBox::Warning, QString::fromLatin1(kApplicationTitle), WindowText(text),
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
  QMessageBox box(QMessageBox::Critical, QString::fromLatin1(kApplicationTitle), WindowText(text), QMessageBox::Ok,
                  parent_);
  box.exec();
}

void QtDialogSeam::ShowWarning(const QString& text) {
  QMessageBox box(QMessageBox::Warning, QString::fromLatin1(kApplicationTitle), WindowText(text), QMessageBox::Ok, parent_);
  box.exec();
}

void QtDialogSeam::ShowAbout(const QString& text) {
  QMessageBox::about(parent_, QStringLiteral("About %1").arg(QString::fromLatin1(kApplicationTitle)), text);
}

}  // namespace qf::gui

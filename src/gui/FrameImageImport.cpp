#include "FrameImageImport.h"

#include <QFile>

#include "FrameImport.h"
#include "WindowText.h"

namespace qf::gui {

FileDialogSettings ImportImageDialog() {
  return {QStringLiteral("Import Image"), QStringLiteral("PNG Pictures (*.png);;All Files (*)"), QStringLiteral("png"),
          {}, {}};
}

std::optional<QString> ImportFrameImage(BorderDocument& document, DialogSeam& dialogs, FileDialogSettings& dialog) {
  const std::optional<QString> name = dialogs.OpenFile(dialog);
  if (!name) return std::nullopt;
  dialog.fileName = *name;
  const TimingModel model = document.Options().Timing;
  preview::ImportedFrame imported;
  const Outcome read = preview::ImportFramePng(QFile::encodeName(*name).toStdString(), model, imported);
  if (!read.ok()) {
    dialogs.ShowError(WindowText(read.error));
    return std::nullopt;
  }
  const DesignFrame& fitted = imported.fit.frame;
  document.BeginStep();
  document.EditWhole([&fitted](BorderImage& whole) { whole = fitted.Whole(); });
  document.SetPalette(fitted.palette);
  document.EndStep();
  return WindowText(preview::ImportSummary(imported, model));
}

}  // namespace qf::gui

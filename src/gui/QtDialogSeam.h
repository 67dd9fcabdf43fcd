#pragma once
// The real dialogs: QFileDialog and QMessageBox, captioned with the
// application title. The file dialogs never read a file to list it.

#include <memory>

#include "DialogSeam.h"

class QAbstractFileIconProvider;
class QWidget;

namespace qf::gui {

inline constexpr const char* kApplicationTitle = "Quillframe 3000";

class QtDialogSeam : public DialogSeam {
 public:
  explicit QtDialogSeam(QWidget* parent);
  ~QtDialogSeam() override;

  std::optional<QString> OpenFile(const FileDialogSettings& settings) override;
  std::optional<QString> SaveFile(const FileDialogSettings& settings) override;
  bool AskOkCancel(const QString& text) override;
  UnsavedAnswer AskSaveDiscardCancel(const QString& text) override;
  void ShowError(const QString& text) override;
  void ShowWarning(const QString& text) override;
  void ShowAbout(const QString& text) override;

 private:
  QWidget* parent_;
  // The file dialogs list files without reading them.
  std::unique_ptr<QAbstractFileIconProvider> icons_;
};

}  // namespace qf::gui

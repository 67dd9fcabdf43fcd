#pragma once
// The window's only door to modal dialogs: file dialogs and message boxes.
// The window talks to this interface so that its commands can be driven by
// a script in tests and by real Qt dialogs in the program.

#include <QString>
#include <optional>

namespace qf::gui {

// The settings of one file dialog. The window keeps one of these per dialog
// (dlgLoad, dlgSave); fileName is the name chosen last, offered again.
struct FileDialogSettings {
  QString title;
  QString filter;         // Qt form: "Text (*.ext);;All Files (*)"
  QString defaultSuffix;  // appended to a chosen name that has no extension
  QString fileName;
  QString directory;      // where the dialog opens while there is no fileName
};

// The answer to a question about unsaved work.
enum class UnsavedAnswer { Save, Discard, Cancel };

// Adds "." + suffix to a file name whose last path element has no extension.
QString AppendDefaultSuffix(const QString& fileName, const QString& suffix);

class DialogSeam {
 public:
  virtual ~DialogSeam() = default;
  // The chosen file name, or nothing when the user cancelled.
  virtual std::optional<QString> OpenFile(const FileDialogSettings& settings) = 0;
  // Asks before replacing an existing file; nothing when the user cancelled.
  virtual std::optional<QString> SaveFile(const FileDialogSettings& settings) = 0;
  // A question with OK and Cancel; true when OK was pressed.
  virtual bool AskOkCancel(const QString& text) = 0;
  // A question about unsaved work, with Save, Discard and Cancel buttons.
  virtual UnsavedAnswer AskSaveDiscardCancel(const QString& text) = 0;
  // A refusal or failure, with an OK button and an error icon.
  virtual void ShowError(const QString& text) = 0;
  // Work done with a caution, with an OK button and a warning icon.
  virtual void ShowWarning(const QString& text) = 0;
  // The About box: the program's icon, the text and an OK button.
  virtual void ShowAbout(const QString& text) = 0;
};

}  // namespace qf::gui

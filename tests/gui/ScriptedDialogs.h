#pragma once
// A dialog seam driven by the test: answers are queued beforehand, and every
// dialog shown is recorded with its settings.

#include <deque>
#include <optional>
#include <vector>

#include "DialogSeam.h"

namespace qf::gui::test {

struct ScriptedDialogs : DialogSeam {
  std::deque<QString> fileAnswers;  // a null name or an empty queue: the dialog is cancelled
  std::deque<bool> questionAnswers;                // empty queue: Cancel
  std::vector<FileDialogSettings> openDialogs;
  std::vector<FileDialogSettings> saveDialogs;
  std::vector<QString> questions;
  // Questions about unsaved work; an empty queue answers Discard, so tests
  // that edit a fixture and then load or close go on as before.
  std::deque<UnsavedAnswer> unsavedAnswers;
  std::vector<QString> unsavedQuestions;
  std::vector<QString> errors;
  std::vector<QString> warnings;
  std::vector<QString> abouts;

  std::optional<QString> OpenFile(const FileDialogSettings& settings) override {
    openDialogs.push_back(settings);
    return NextFile();
  }
  std::optional<QString> SaveFile(const FileDialogSettings& settings) override {
    saveDialogs.push_back(settings);
    return NextFile();
  }
  bool AskOkCancel(const QString& text) override {
    questions.push_back(text);
    if (questionAnswers.empty()) return false;
    const bool answer = questionAnswers.front();
    questionAnswers.pop_front();
    return answer;
  }
  UnsavedAnswer AskSaveDiscardCancel(const QString& text) override {
    unsavedQuestions.push_back(text);
    if (unsavedAnswers.empty()) return UnsavedAnswer::Discard;
    const UnsavedAnswer answer = unsavedAnswers.front();
    unsavedAnswers.pop_front();
    return answer;
  }
  void ShowError(const QString& text) override { errors.push_back(text); }
  void ShowWarning(const QString& text) override { warnings.push_back(text); }
  void ShowAbout(const QString& text) override { abouts.push_back(text); }

 private:
  std::optional<QString> NextFile() {
    if (fileAnswers.empty()) return std::nullopt;
    const QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    if (answer.isNull()) return std::nullopt;
    return answer;
  }
};

}  // namespace qf::gui::test

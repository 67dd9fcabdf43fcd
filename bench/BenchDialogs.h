#pragma once
// The dialogs of a window the benchmarks run: none is ever answered.

#include <optional>

#include "DialogSeam.h"

namespace qf::bench {

struct NoDialogs : gui::DialogSeam {
  std::optional<QString> OpenFile(const gui::FileDialogSettings&) override { return std::nullopt; }
  std::optional<QString> SaveFile(const gui::FileDialogSettings&) override { return std::nullopt; }
  bool AskOkCancel(const QString&) override { return false; }
  gui::UnsavedAnswer AskSaveDiscardCancel(const QString&) override { return gui::UnsavedAnswer::Cancel; }
  void ShowError(const QString&) override {}
  void ShowWarning(const QString&) override {}
  void ShowAbout(const QString&) override {}
};

}  // namespace qf::bench

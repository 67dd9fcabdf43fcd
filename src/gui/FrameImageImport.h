#pragma once
// Import Image...: a PNG of the TV frame, asked for through the dialog seam,
// fitted to the current frame's every line and palette as one undo step.

#include <QString>
#include <optional>

#include "BorderDocument.h"
#include "DialogSeam.h"

namespace qf::gui {

// The settings of the Import Image dialog.
FileDialogSettings ImportImageDialog();

// Asks for a picture (offering `dialog`, which keeps the name chosen) and
// puts its fit in place of the current frame's lines and palette, keeping
// its hold; a refused picture is shown as an error and changes nothing.
// Gives what the import says (how many pixels differ, how it was scaled),
// or nothing when the dialog was cancelled or the picture refused.
std::optional<QString> ImportFrameImage(BorderDocument& document, DialogSeam& dialogs, FileDialogSettings& dialog);

}  // namespace qf::gui

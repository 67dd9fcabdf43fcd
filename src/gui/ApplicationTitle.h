#pragma once
// The application title: the caption of every message box and the name the
// window system knows the program by.

namespace qf::gui {

// Names the application "Quillframe 3000". No display name is set: Qt adds
// an explicit display name to the title of every other window, so the file
// dialogs would read "Load Border File — Quillframe 3000".
void SetApplicationTitle();

}  // namespace qf::gui

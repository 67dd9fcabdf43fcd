#pragma once
// "Run in Emulator": the document's routine written where an emulator can
// open it (a snapshot of a Spectrum model, the SAM's disk image) and the
// emulator chosen for the machine started beside the window.

#include <QString>
#include <QStringList>
#include <optional>

#include "BorderDocument.h"


namespace qf::gui {

// The command that opens a file for a machine: the configured command line
// as the user wrote it (split like a shell's; "%f" stands for the file,
// which is otherwise added last); else Fuse (fuse-sdl, then fuse) on the
// PATH for the Spectrum models, with FuseRomOptions, and SimCoupé
// (simcoupe, booting the disk) for the SAM. Nothing when none is there.
std::optional<QStringList> EmulatorCommandLine(TimingModel model, const QString& configured);

// When a ROM the model's machine needs is missing from the folders Debian
// installs ROMs in (spectrum-roms, fuse, under the XDG data folders) and the
// OpenSE BASIC ROM (opense-basic) is there, Fuse's --rom options that put it
// in each of the machine's slots: without them Fuse stops at a prompt before
// it runs the snapshot. Nothing otherwise.
QStringList FuseRomOptions(TimingModel model);

struct EmulatorRunRequest {
  QString configuredCommand;  // the setting's text, empty when unset
  QString settingName;        // named in the message when no emulator is found
  QString settingsFile;
  QString scratchFolder;      // where the file the emulator opens is written
};

// Writes the file and starts the emulator, detached. Returns the text to
// show the user, empty when the emulator started. When no emulator is
// found nothing is written and the document is left as it was.
QString RunInEmulator(BorderDocument& document, const EmulatorRunRequest& request);

// The folder of the files the window hands to emulators, in the user's cache.
QString EmulatorScratchFolder();

class DialogSeam;
class WindowSettings;

// The windows' "Run in Emulator" command (Ctrl+R): runs the document with
// the machine's command from the settings and shows what went wrong.
void RunRoutineInEmulator(BorderDocument& document, DialogSeam& dialogs, const WindowSettings& settings);

}  // namespace qf::gui

/*
 * Turns the document's current design into a file an emulator can open and starts that emulator as
 * a separate process. RunRoutineInEmulator collects the settings and shows whatever text comes
 * back, while RunInEmulator does the work in a fixed order: check the design, choose the command,
 * make the folder, export, start. Each step that fails ends the run with its message, and an empty
 * string means the emulator started. The machine's image kind decides the scratch file's name, the
 * emulator searched for and the export used, so these three stay in step.
 */
#include "EmulatorRun.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <vector>

#include "DialogSeam.h"
#include "DesignExports.h"
#include "Machines.h"
#include "SnapshotImage.h"
#include "WindowSettings.h"

namespace qf::gui {
namespace {

bool BootsFromDisk(TimingModel model) { return MachineFor(model).image == ImageKind::Disk; }

// Fuse opens a .z80 of every Spectrum model; a machine that boots from a disk runs its disk.
QString ScratchFileName(TimingModel model) {
  return BootsFromDisk(model) ? QStringLiteral("routine.dsk") : QStringLiteral("routine.z80");
}

QString NoEmulatorText(TimingModel model, const EmulatorRunRequest& request) {
  const std::string_view name = MachineFor(model).names.window;
  QString text = QStringLiteral("No emulator for the %1 was found")
                     .arg(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  text += BootsFromDisk(model) ? QStringLiteral(": simcoupe is not on the PATH.")
                               : QStringLiteral(": neither fuse-sdl nor fuse is on the PATH.");
  // "%f" survives here because arg() replaces only numbered places. The closing sentence holds
  // because RunInEmulator returns this text before it makes the folder or merges the spacer runs.
  return text + QStringLiteral(" Set the emulator's command as %1 in the settings file %2 (\"%f\" stands for the "
                               "file to open). Nothing was written.")
                    .arg(request.settingName, request.settingsFile);
}

// For the error message only: the process is given the list itself, so these quotes are never
// parsed again.
QString Joined(const QStringList& command) {
  QStringList quoted;
  for (const QString& part : command) {
    quoted << (part.contains(QLatin1Char(' ')) ? QLatin1Char('"') + part + QLatin1Char('"') : part);
  }
  return quoted.join(QLatin1Char(' '));
}

// Replaces "%f" wherever it occurs, also inside a longer argument: {"emu", "--disk=%f"} becomes
// {"emu", "--disk=/tmp/routine.dsk"}. Without a "%f" the file becomes the last argument, so
// {"emu", "-x"} ends as {"emu", "-x", file}.
QStringList WithFile(QStringList command, const QString& file) {
  bool placed = false;
  for (QString& part : command) {
    if (part.contains(QStringLiteral("%f"))) {
      part.replace(QStringLiteral("%f"), file);
      placed = true;
    }
  }
  if (!placed) command << file;
  return command;
}

// The ROM slots Fuse fills for the machine a snapshot names, each with the
// file it looks for (fuse(1), --rom-48 and the like).
struct FuseRom {
  const char* option;
  const char* file;
};

std::vector<FuseRom> FuseRomsOf(SnapshotMachine machine) {
  switch (machine) {
    case SnapshotMachine::Spectrum48K:
      return {{"--rom-48", "48.rom"}};
    case SnapshotMachine::Spectrum128K:
      return {{"--rom-128-0", "128-0.rom"}, {"--rom-128-1", "128-1.rom"}};
    case SnapshotMachine::Pentagon128:
      return {{"--rom-pentagon-0", "128p-0.rom"}, {"--rom-pentagon-1", "128p-1.rom"}, {"--rom-pentagon-2", "trdos.rom"}};
    case SnapshotMachine::Spectrum2A:
      // Fuse's +2A takes the +3's ROM files.
      return {{"--rom-plus2a-0", "plus3-0.rom"},
              {"--rom-plus2a-1", "plus3-1.rom"},
              {"--rom-plus2a-2", "plus3-2.rom"},
              {"--rom-plus2a-3", "plus3-3.rom"}};
    case SnapshotMachine::None:
      break;
  }
  // An empty list counts as nothing missing in FuseRomOptions, so no options are added.
  return {};
}

// Where Debian puts Spectrum ROMs (spectrum-roms, opense-basic) and Fuse its own.
QString FindRom(const QString& file) {
  for (const char* folder : {"spectrum-roms", "fuse"}) {
    const QString found = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                 QString::fromLatin1(folder) + QLatin1Char('/') + file);
    if (!found.isEmpty()) return found;
  }
  return {};
}

}  // namespace

QStringList FuseRomOptions(TimingModel model) {
  const std::vector<FuseRom> roms = FuseRomsOf(MachineFor(model).snapshot);
  // One missing file is enough to replace the whole set. If a 128K lacks only 128-1.rom, both
  // --rom-128-0 and --rom-128-1 get the OpenSE ROM, so the slots never mix two ROM sets.
  const bool missing = std::any_of(roms.begin(), roms.end(),
                                   [](const FuseRom& rom) { return FindRom(QString::fromLatin1(rom.file)).isEmpty(); });
  const QString openSe = FindRom(QStringLiteral("opense.rom"));
  QStringList options;
  if (!missing || openSe.isEmpty()) return options;
  for (const FuseRom& rom : roms) options << QString::fromLatin1(rom.option) << openSe;
  return options;
}

std::optional<QStringList> EmulatorCommandLine(TimingModel model, const QString& configured) {
  // Blank text splits into an empty list and leads to the search below. A configured command is
  // returned without a look at whether its program exists; that shows only when RunInEmulator
  // starts it.
  const QStringList split = QProcess::splitCommand(configured);
  if (!split.isEmpty()) return split;
  if (BootsFromDisk(model)) {
    // SimCoupé boots the disk it is given.
    if (QStandardPaths::findExecutable(QStringLiteral("simcoupe")).isEmpty()) return std::nullopt;
    return QStringList{QStringLiteral("simcoupe"), QStringLiteral("-autoboot"), QStringLiteral("1")};
  }
  for (const QString& fuse : {QStringLiteral("fuse-sdl"), QStringLiteral("fuse")}) {
    if (!QStandardPaths::findExecutable(fuse).isEmpty()) return QStringList{fuse} + FuseRomOptions(model);
  }
  return std::nullopt;
}

QString RunInEmulator(BorderDocument& document, const EmulatorRunRequest& request) {
  const TimingModel model = document.Timing();
  // A routine the export would refuse is told first: no emulator is looked
  // for, no folder made, nothing changed, written or started.
  if (const Outcome checked = CheckImageExport(document.CurrentDesign()); !checked.ok())
    return QString::fromStdString(checked.error);
  const std::optional<QStringList> emulator = EmulatorCommandLine(model, request.configuredCommand);
  if (!emulator) return NoEmulatorText(model, request);

  if (!QDir().mkpath(request.scratchFolder)) {
    return QStringLiteral("Could not make the folder %1 for the emulator's file.").arg(request.scratchFolder);
  }
  // The name depends only on the kind of image, so later runs in the same folder reuse the same
  // path.
  const QString file = QDir(request.scratchFolder).filePath(ScratchFileName(model));
  const std::string path = QDir::toNativeSeparators(file).toStdString();
  // Every export merges the top picture's spacer runs in the document too.
  document.MergeTopSpacerRuns();
  // Taken again after the merge, so that the exported design matches what the document now holds.
  const Design design = document.CurrentDesign();
  const ExportResult written = BootsFromDisk(model) ? ExportDesignImage(design, path)
                                                    : ExportDesignSnapshot(design, path, SnapshotFormat::Z80);
  if (!written.outcome.ok()) return QString::fromStdString(written.outcome.error);

  // The list has at least the program in it, since EmulatorCommandLine returns no empty list, so
  // front() below is valid.
  const QStringList command = WithFile(*emulator, file);
  QProcess process;
  process.setProgram(command.front());
  process.setArguments(command.mid(1));
  process.setStandardInputFile(QProcess::nullDevice());
  // A detached process outlives the local QProcess, whose destructor would otherwise kill it.
  if (!process.startDetached()) {
    QString reason = process.errorString();
    if (reason.isEmpty() || reason == QLatin1String("Unknown error")) {
      // findExecutable looks up a bare name on the PATH; the second test also accepts a path
      // relative to the current folder.
      const bool found = !QStandardPaths::findExecutable(command.front()).isEmpty() ||
                         QFileInfo(command.front()).isExecutable();
      reason = found ? QStringLiteral("the system gave no reason") : QStringLiteral("no such program");
    }
    // Both values go into one arg() call, so a "%2" inside the user's command is not taken for a
    // place to fill.
    return QStringLiteral("Could not start the emulator with the command: %1\nReason: %2").arg(Joined(command), reason);
  }
  return {};
}

QString EmulatorScratchFolder() {
  // The generic cache location leaves out the application's name, so the subfolder is spelled out
  // here.
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
      .filePath(QStringLiteral("Quillframe3000/run"));
}

void RunRoutineInEmulator(BorderDocument& document, DialogSeam& dialogs, const WindowSettings& settings) {
  const TimingModel model = document.Timing();
  // The values follow the field order of EmulatorRunRequest. All four are strings, so the compiler
  // would not notice two of them swapped.
  const QString problem = RunInEmulator(document, {settings.EmulatorCommand(model),
                                                   WindowSettings::EmulatorSettingName(model), settings.FileName(),
                                                   EmulatorScratchFolder()});
  if (!problem.isEmpty()) dialogs.ShowError(problem);
}

}  // namespace qf::gui

#include "EmulatorRun.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "DialogSeam.h"
#include "ExportFlows.h"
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
  QString text = QStringLiteral("No emulator for the %1 was found")
                     .arg(QString::fromLatin1(MachineFor(model).names.message.data(),
                                              static_cast<qsizetype>(MachineFor(model).names.message.size())));
  text += BootsFromDisk(model) ? QStringLiteral(".") : QStringLiteral(": neither fuse-sdl nor fuse is on the PATH.");
  return text + QStringLiteral(" Set the emulator's command as %1 in the settings file %2 (\"%f\" stands for the "
                               "file to open). Nothing was written.")
                    .arg(request.settingName, request.settingsFile);
}

QString Joined(const QStringList& command) {
  QStringList quoted;
  for (const QString& part : command) {
    quoted << (part.contains(QLatin1Char(' ')) ? QLatin1Char('"') + part + QLatin1Char('"') : part);
  }
  return quoted.join(QLatin1Char(' '));
}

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

}  // namespace

std::optional<QStringList> EmulatorCommandLine(TimingModel model, const QString& configured) {
  const QStringList split = QProcess::splitCommand(configured);
  if (!split.isEmpty()) return split;
  if (BootsFromDisk(model)) return std::nullopt;
  for (const QString& fuse : {QStringLiteral("fuse-sdl"), QStringLiteral("fuse")}) {
    if (!QStandardPaths::findExecutable(fuse).isEmpty()) return QStringList{fuse};
  }
  return std::nullopt;
}

QString RunInEmulator(BorderDocument& document, const EmulatorRunRequest& request) {
  const TimingModel model = document.Timing();
  const std::optional<QStringList> emulator = EmulatorCommandLine(model, request.configuredCommand);
  if (!emulator) return NoEmulatorText(model, request);

  if (!QDir().mkpath(request.scratchFolder)) {
    return QStringLiteral("Could not make the folder %1 for the emulator's file.").arg(request.scratchFolder);
  }
  const QString file = QDir(request.scratchFolder).filePath(ScratchFileName(model));
  const std::string path = QDir::toNativeSeparators(file).toStdString();
  const ExportResult written = BootsFromDisk(model) ? ExportDocumentImage(document, path)
                                                    : ExportDocumentSnapshot(document, path, SnapshotFormat::Z80);
  if (!written.outcome.ok()) return QString::fromStdString(written.outcome.error);

  const QStringList command = WithFile(*emulator, file);
  QProcess process;
  process.setProgram(command.front());
  process.setArguments(command.mid(1));
  process.setStandardInputFile(QProcess::nullDevice());
  if (!process.startDetached()) {
    QString reason = process.errorString();
    if (reason.isEmpty() || reason == QLatin1String("Unknown error")) {
      const bool found = !QStandardPaths::findExecutable(command.front()).isEmpty() ||
                         QFileInfo(command.front()).isExecutable();
      reason = found ? QStringLiteral("the system gave no reason") : QStringLiteral("no such program");
    }
    return QStringLiteral("Could not start the emulator with the command: %1\nReason: %2").arg(Joined(command), reason);
  }
  return {};
}

QString EmulatorScratchFolder() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
      .filePath(QStringLiteral("Quillframe3000/run"));
}

void RunRoutineInEmulator(BorderDocument& document, DialogSeam& dialogs, const WindowSettings& settings) {
  const TimingModel model = document.Timing();
  const QString problem = RunInEmulator(document, {settings.EmulatorCommand(model),
                                                   WindowSettings::EmulatorSettingName(model), settings.FileName(),
                                                   EmulatorScratchFolder()});
  if (!problem.isEmpty()) dialogs.ShowError(problem);
}

}  // namespace qf::gui

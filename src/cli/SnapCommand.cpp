// quillframe snap: an emulator snapshot of the machine the tape's loader
// leaves, so an emulator runs the routine at once. The format follows the
// output file's extension.

#include <CLI/CLI.hpp>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "Cli.h"
#include "Commands.h"
#include "DesignExports.h"
#include "DocumentArguments.h"
#include "Machines.h"
#include "SnapshotImage.h"

namespace qf::cli {
namespace {

// A machine without a snapshot is run from its disk image instead.
bool RefuseMachineWithoutSnapshot(TimingModel timing, std::ostream& err, const std::string& prefix) {
  const MachineDescription& machine = MachineFor(timing);
  if (machine.snapshot != SnapshotMachine::None) return false;
  err << prefix << "the " << machine.names.message << " has no snapshot; use 'quillframe dsk' and open the disk image in a "
      << machine.names.shortName << " emulator.\n";
  return true;
}

int RunSnap(DocumentRequest& request, std::ostream& out, std::ostream& err) {
  const std::string prefix = "quillframe snap: ";
  // Options typed on the line are checked before the output's name; a
  // design file's are known only once it is read.
  if (!FromDesignFile(request) && RefuseMachineWithoutSnapshot(request.options.Timing, err, prefix)) return kExitUsage;
  const auto format = SnapshotFormatForPath(request.outputFile);
  if (!format) {
    err << prefix << "'" << request.outputFile
        << "' does not end in .z80, .sna or .szx, which name the snapshot format; try 'quillframe snap --help'.\n";
    return kExitUsage;
  }
  const std::optional<Design> design = DesignOrReport(request, err, prefix);
  if (!design) return kExitFailed;
  if (RefuseMachineWithoutSnapshot(design->timing, err, prefix)) return kExitUsage;
  return ReportImageExport(ExportDesignSnapshot(*design, request.outputFile, *format), request.outputFile, out, err,
                           prefix);
}

}  // namespace

Command AddSnapCommand(CLI::App& app) {
  CLI::App* command = app.add_subcommand("snap", "Write an emulator snapshot that runs the routine at once");
  command->footer(
      "Writes an emulator snapshot: the machine as the tape's loader leaves it, with the routine at Org about to\n"
      "run. The extension of -o names the format: .z80, .sna or .szx; a 128K routine needs .z80 or .szx.\n\n"
      "Exit status: 0 written, 1 the file could not be made, 2 bad usage.");
  auto request = std::make_shared<DocumentRequest>();
  AddDocumentOptions(*command, *request,
                     TimingModelHelp(ImageKind::Tape) + "; the SAM Coupe runs its disk image (dsk)");
  return {command, [request](std::ostream& out, std::ostream& err) { return RunSnap(*request, out, err); }};
}

}  // namespace qf::cli

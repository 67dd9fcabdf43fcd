// quillframe asm|tap|dsk|trd: the window's Save ASM and Save TAP/DSK commands
// without the window. The defaults are the window's start-up state.

#include <CLI/CLI.hpp>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Cli.h"
#include "Commands.h"
#include "DesignExports.h"
#include "DocumentArguments.h"
#include "Machines.h"
#include "TrdosDisk.h"
#include "TrdosSteps.h"

namespace qf::cli {
namespace {

struct ExportTexts {
  const char* summary;  // the line in quillframe --help, and the head of the command's help
  const char* details;  // the foot of the command's help
  std::string modelHelp;
};

ExportTexts TextsFor(const std::string& kind) {
  if (kind == "tap") {
    return {"Write a self-starting Spectrum tape image",
            "Writes a Spectrum tape image: a self-starting BASIC loader and the routine as CODE.",
            TimingModelHelp(ImageKind::Tape) + "; the SAM Coupe makes a disk image (dsk)"};
  }
  if (kind == "trd") {
    return {"Write a self-starting TR-DOS disk (.trd or .scl) for the Pentagon",
            "Writes a TR-DOS disk that boots the routine: a 655360-byte disk image when OUT ends in .trd, its files\n"
            "as an archive when OUT ends in .scl. It holds a BASIC program named boot that loads the routine as CODE\n"
            "and calls it.",
            "The Pentagon timings are always used for a TR-DOS disk; another model is ignored with a note"};
  }
  if (kind == "dsk") {
    return {"Write a bootable SAM Coupe disk image",
            "Writes an 819200-byte SAM Coupe disk image holding the routine as an auto-starting CODE file.",
            std::string("The SAM Coupe timings are always used for a disk image; another model is ignored with a note")};
  }
  return {"Write the border routine as an assembly listing",
          "Writes the border routine as an assembly listing (CR LF lines).",
          TimingModelHelp()};
}

// A disk image always uses the disk machine's timings, with a note when
// the user asked for another (`asked` names what is ignored); a machine
// without a tape has no tape image. The status when the command ends here.
std::optional<int> SettleImageTiming(const std::string& kind, TimingModel& timing, const std::string& asked,
                                     std::ostream& err, const std::string& prefix) {
  if (kind == "dsk") {
    const MachineDescription& disk = FirstMachineWithImage(ImageKind::Disk);
    if (!asked.empty() && MachineFor(timing).image != ImageKind::Disk) {
      err << prefix << "note: a disk image always uses the " << disk.names.message << " timings; " << asked
          << " is ignored.\n";
    }
    timing = disk.model;
  }
  if (kind == "trd") {
    const MachineDescription& trdos = exportsteps::FirstTrdosMachine();
    if (!asked.empty() && !MachineFor(timing).trdosDisk) {
      err << prefix << "note: a TR-DOS disk always uses the " << trdos.names.message << " timings; " << asked
          << " is ignored.\n";
    }
    if (!MachineFor(timing).trdosDisk) timing = trdos.model;
  }
  if (kind == "tap" && MachineFor(timing).image != ImageKind::Tape) {
    err << prefix << "the " << MachineFor(timing).names.message
        << " has no tape image; use 'quillframe dsk' for a disk image.\n";
    return kExitUsage;
  }
  return std::nullopt;
}

int ReportListing(const ExportResult& saved, const std::string& path, std::ostream& out, std::ostream& err,
                  const std::string& prefix) {
  if (!saved.outcome.ok()) {
    ReportError(err, prefix, saved.outcome.error);
    return kExitFailed;
  }
  for (const std::string& warning : saved.warnings) ReportError(err, prefix + "warning: ", warning);
  out << "Wrote " << path << ".\n";
  return kExitOk;
}

int RunExport(const std::string& kind, DocumentRequest& request, std::ostream& out, std::ostream& err) {
  const std::string prefix = "quillframe " + kind + ": ";
  if (kind == "trd" && !TrdosFormatFor(request.outputFile)) {
    err << prefix << "the output must end in .trd (a disk image) or .scl (a file archive); try 'quillframe trd --help'.\n";
    return kExitUsage;
  }
  // Options typed on the line are settled before the border files are
  // read; a design file's are known only once it is.
  const std::string asked = request.modelText.empty() ? "" : "--model " + request.modelText;
  if (!FromDesignFile(request)) {
    if (const auto status = SettleImageTiming(kind, request.options.Timing, asked, err, prefix)) return *status;
  }
  std::optional<Design> design = DesignOrReport(request, err, prefix);
  if (!design) return kExitFailed;
  if (FromDesignFile(request)) {
    // A model the design names was chosen as surely as one given with --model.
    const std::string named = "the design's model " + std::string(MachineFor(design->timing).names.commandLine);
    if (const auto status = SettleImageTiming(kind, design->timing, asked.empty() ? named : asked, err, prefix))
      return *status;
  }
  const std::string& path = request.outputFile;
  if (kind == "asm") return ReportListing(SaveDesignListing(*design, path), path, out, err, prefix);
  const ExportResult result = kind == "trd" ? ExportDesignTrdos(*design, path) : ExportDesignImage(*design, path);
  return ReportImageExport(result, path, out, err, prefix);
}

}  // namespace

Command AddExportCommand(CLI::App& app, const std::string& kind) {
  const ExportTexts texts = TextsFor(kind);
  CLI::App* command = app.add_subcommand(kind, texts.summary);
  command->footer(std::string(texts.details) + "\n\nExit status: 0 written, 1 the file could not be made, 2 bad usage.");
  auto request = std::make_shared<DocumentRequest>();
  AddDocumentOptions(*command, *request, texts.modelHelp);
  return {command, [kind, request](std::ostream& out, std::ostream& err) { return RunExport(kind, *request, out, err); }};
}

}  // namespace qf::cli

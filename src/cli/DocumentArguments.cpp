/*
 * Turns the shell options shared by the document commands into a Design. AddDocumentOptions, or
 * AddRoutineOptions for the routine options alone, binds CLI11 options to a DocumentRequest, and
 * parsing fills it. DesignOrReport then either reads the design file and lays the given options
 * over it, or builds a one-frame design from the two border files. Failures are written to the
 * error stream and come back as an empty optional, so callers only choose an exit status.
 */
#include "DocumentArguments.h"

#include <CLI/CLI.hpp>

#include <utility>
#include <vector>
#include <ostream>

#include "Cli.h"
#include "BorderFile.h"
#include "DesignFile.h"
#include "Machines.h"

namespace qf::cli {
namespace {

using ModelName = std::pair<std::string, TimingModel>;

// The names --model takes, in the machine table's order, which the help
// lists; any case is accepted.
std::vector<ModelName> ModelNames() {
  std::vector<ModelName> names;
  for (const MachineDescription& machine : Machines()) {
    names.emplace_back(std::string(machine.names.commandLine), machine.model);
    for (std::string_view other : machine.names.otherNames) {
      // Empty entries are skipped because an empty name in the list would make an empty --model
      // value acceptable.
      if (!other.empty()) names.emplace_back(std::string(other), machine.model);
    }
  }
  return names;
}

// Loads like the window's Load buttons: the file's palette replaces the
// current one, and the top picture's spacer runs are merged.
Outcome LoadPicture(DesignFrame& frame, Strip strip, const std::string& path) {
  // An option left out is no error: the strip stays as StillDesign made it and the palette is
  // untouched.
  if (path.empty()) return Outcome::Success();
  BorderImage& picture = strip == Strip::Top ? frame.top : frame.bottom;
  const Outcome loaded = LoadBorderFile(path, picture, frame.palette);
  if (loaded.ok()) {
    // Runs after either strip loads, and always on the top picture, so the bottom picture's runs
    // are never merged.
    frame.top.MergeSpacerRuns();
    return loaded;
  }
  const char* which = strip == Strip::Top ? "top" : "bottom";
  return Outcome::Failure("cannot load the " + std::string(which) + " picture " + path + ": " + loaded.error);
}

// The two border files as a design of one frame.
std::optional<Design> StillDesignOrReport(const DocumentRequest& request, std::ostream& err,
                                          const std::string& prefix) {
  Design design = StillDesign(BorderImage{}, BorderImage{}, request.options);
  // A reference into design.frames, so the vector must not grow while the loads below write
  // through it.
  DesignFrame& frame = design.frames.front();
  Outcome loaded = LoadPicture(frame, Strip::Top, request.topFile);
  // The bottom file comes second so that its palette is the one that stays; with no bottom file
  // the top's palette does. A failed top load skips this step, so only the first error is
  // reported.
  if (loaded.ok()) loaded = LoadPicture(frame, Strip::Bottom, request.bottomFile);
  if (!loaded.ok()) {
    ReportError(err, prefix, loaded.error);
    return std::nullopt;
  }
  return design;
}

std::optional<Design> LoadDesignOrReport(const DocumentRequest& request, std::ostream& err,
                                         const std::string& prefix) {
  Design design;
  if (const Outcome loaded = LoadDesignFile(request.designFile, design); !loaded.ok()) {
    ReportError(err, prefix, loaded.error);
    return std::nullopt;
  }
  // Tests the typed text, since options.Timing holds a value even when --model was not given and
  // would overwrite the design's own. The two flags below serve the same end.
  if (!request.modelText.empty()) design.timing = request.options.Timing;
  if (request.orgGiven) design.org = request.options.Org;
  if (request.noExitGiven) design.exitOnKeypress = false;
  return design;
}

}  // namespace

std::string TimingModelHelp(std::optional<ImageKind> image) {
  std::vector<std::string> names;
  for (const MachineDescription& machine : Machines()) {
    // Without an image kind every machine is listed.
    if (!image || machine.image == *image) names.emplace_back(machine.names.commandLine);
  }
  std::string text = "Timing model: ";
  for (size_t i = 0; i < names.size(); ++i) {
    // Three names come out as "a (the default), b or c". The default mark goes by position, so it
    // depends on the order of the machine table.
    if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
    text += names[i];
    if (i == 0) text += " (the default)";
  }
  return text;
}

void AddRoutineOptions(CLI::App& command, DocumentRequest& request, const std::string& modelHelp) {
  command.add_option("--model", request.modelText, modelHelp)
      ->type_name("MODEL")
      ->transform(CLI::IsMember(ModelNames(), CLI::ignore_case))
      ->each([&request](const std::string& name) {
        // The parser has already turned the text into one of the names.
        if (const MachineDescription* machine = MachineNamed(name)) request.options.Timing = machine->model;
      });
  command.add_option("--org", request.orgText,
                     "Load address as typed in the window (default 40000): decimal, or hexadecimal after $, x or "
                     "0x; a text that is not a number from 0 to 65023 gives 40000, with a warning")
      ->type_name("TEXT")
      ->each([&request](const std::string& text) {
        request.options.Org = Org::Parse(text);
        request.orgGiven = true;
      });
  command.add_flag_function(
      "--no-exit",
      [&request](std::int64_t count) {
        // A flag has no value to lose, but every option is taken once.
        if (count > 1) throw CLI::ArgumentMismatch::AtMost("--no-exit", 1, static_cast<std::size_t>(count));
        request.options.ExitOnKeypress = false;
        request.noExitGiven = true;
      },
      "Do not leave the routine on a keypress")
      // A value after "=" is refused as bad usage: CLI11 would throw on one it cannot read as a count.
      ->disable_flag_override();
}

void AddDocumentOptions(CLI::App& command, DocumentRequest& request, const std::string& modelHelp) {
  AddRoutineOptions(command, request, modelHelp);
  CLI::Option* top = command.add_option("--top", request.topFile, "Load the top border picture (its palette is used)")
      ->type_name("FILE.bdr");
  CLI::Option* bottom = command.add_option("--bottom", request.bottomFile,
                     "Load the bottom border picture (its palette is used; loaded after the top picture)")
      ->type_name("FILE.bdr");
  command
      .add_option("--design", request.designFile,
                  "Use a design (its frames, palettes and options) in place of --top and --bottom; --model, --org "
                  "and --no-exit given with it replace the design's own")
      ->type_name("FILE.qfd")
      ->excludes(top)
      ->excludes(bottom);
  // AddPreviewCommand looks this option up as --output and lifts the requirement, because --gif
  // can take its place.
  command.add_option("-o,--output", request.outputFile, "The file to write (replaced only when complete)")
      ->type_name("FILE")
      ->required();
}

std::optional<Design> DesignOrReport(const DocumentRequest& request, std::ostream& err, const std::string& prefix) {
  std::optional<Design> design =
      FromDesignFile(request) ? LoadDesignOrReport(request, err, prefix) : StillDesignOrReport(request, err, prefix);
  // Checks the Org the design ends up with, so a design file's fallback that --org has replaced
  // gives no warning.
  if (design) WarnOfOrgFallback(err, prefix, design->org);
  return design;
}

int ReportImageExport(const ExportResult& result, const std::string& path, std::ostream& out, std::ostream& err,
                      const std::string& prefix) {
  if (!result.outcome.ok()) {
    ReportError(err, prefix, result.outcome.error);
    return kExitFailed;
  }
  out << "Wrote " << path << ": " << result.codeLength << " bytes of code at " << result.org << ".\n";
  return kExitOk;
}

void WarnOfOrgFallback(std::ostream& err, const std::string& prefix, const Org& org) {
  if (org.fallbackReason) ReportError(err, prefix + "warning: ", *org.fallbackReason);
}

void ReportError(std::ostream& err, const std::string& prefix, const std::string& text) {
  // Works on a copy and blanks each line-break character singly, so a CR LF pair becomes two
  // spaces. The prefix is written as it stands and must hold no line break itself.
  std::string line = text;
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  err << prefix << line << "\n";
}

}  // namespace qf::cli

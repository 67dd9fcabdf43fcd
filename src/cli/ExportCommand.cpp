// quillframe asm|tap|dsk: the window's Save ASM and Save TAP/DSK commands
// without the window. The defaults are the window's start-up state.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "BorderDocument.h"
#include "Cli.h"
#include "ExportFlows.h"

namespace qf::cli {
namespace {

struct ExportRequest {
  ListingOptions options;
  bool modelGiven = false;
  std::string modelText;
  std::string topFile;
  std::string bottomFile;
  std::string outputFile;
  bool help = false;
};

std::string HelpText(const std::string& kind) {
  std::string what;
  if (kind == "asm") what = "Writes the border routine as an assembly listing (CR LF lines).";
  if (kind == "tap") what = "Writes a Spectrum tape image: a self-starting BASIC loader and the routine as CODE.";
  if (kind == "dsk") what = "Writes an 819200-byte SAM Coupe disk image holding the routine as an auto-starting CODE file.";
  std::string text = "Usage: quillframe " + kind + " [OPTIONS] -o OUT." + kind + "\n" + what + "\n\nOptions:\n";
  if (kind == "dsk") {
    text += "  --model sam                      the SAM Coupe timings (always used for a disk image)\n";
  } else if (kind == "tap") {
    text += "  --model 48k|128k|pentagon        timing model (default 48k)\n";
  } else {
    text += "  --model 48k|128k|pentagon|sam    timing model (default 48k)\n";
  }
  text +=
      "  --org TEXT                       load address as typed in the window (default 40000);\n"
      "                                   40000 is used when it is not a number from 0 to 65023\n"
      "  --no-exit                        do not leave the routine on a keypress\n"
      "  --top FILE.bdr                   load the top border picture (its palette is used)\n"
      "  --bottom FILE.bdr                load the bottom border picture (its palette is used;\n"
      "                                   loaded after the top picture)\n"
      "  -o FILE                          the file to write (replaced only when complete)\n"
      "  -h, --help                       show this help\n"
      "\nExit status: 0 written, 1 the file could not be made, 2 bad usage.\n";
  return text;
}

std::optional<TimingModel> ParseModel(const std::string& text) {
  if (text == "48k" || text == "48K") return TimingModel::Spectrum48K;
  if (text == "128k" || text == "128K") return TimingModel::Spectrum128K;
  if (text == "pentagon") return TimingModel::Pentagon;
  if (text == "sam") return TimingModel::SamCoupe;
  return std::nullopt;
}

// Reads the arguments; returns the usage error text, empty when they are fine.
std::string ParseArguments(const std::vector<std::string>& args, ExportRequest& request) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-h" || arg == "--help") {
      request.help = true;
      return {};
    }
    if (arg == "--no-exit") {
      request.options.ExitOnKeypress = false;
      continue;
    }
    const bool takesValue = arg == "--model" || arg == "--org" || arg == "--top" || arg == "--bottom" ||
                            arg == "-o" || arg == "--output";
    if (!takesValue) {
      if (!arg.empty() && arg[0] == '-') return "unknown option '" + arg + "'";
      return "unexpected argument '" + arg + "'";
    }
    if (i + 1 >= args.size()) return "option " + arg + " needs a value";
    const std::string& value = args[++i];
    if (arg == "--model") {
      const auto model = ParseModel(value);
      if (!model) return "unknown model '" + value + "' (use 48k, 128k, pentagon or sam)";
      request.options.Timing = *model;
      request.modelGiven = true;
      request.modelText = value;
    } else if (arg == "--org") {
      request.options.Org = value;
    } else if (arg == "--top") {
      request.topFile = value;
    } else if (arg == "--bottom") {
      request.bottomFile = value;
    } else {
      request.outputFile = value;
    }
  }
  if (request.outputFile.empty()) return "no output file; give it with -o FILE";
  return {};
}

// Loads like the window's Load buttons: the file's palette replaces the
// current one, and the document merges the top picture's spacer runs.
Outcome LoadPicture(BorderDocument& document, Strip strip, const std::string& path) {
  if (path.empty()) return Outcome::Success();
  const Outcome loaded = document.LoadPicture(strip, path);
  if (loaded.ok()) return loaded;
  const char* which = strip == Strip::Top ? "top" : "bottom";
  return Outcome::Failure("cannot load the " + std::string(which) + " picture " + path + ": " + loaded.error);
}

// The document the window would hold after the same choices and loads.
void ApplyOptions(const ListingOptions& options, BorderDocument& document) {
  document.SetOrgText(options.Org);
  document.SetTiming(options.Timing);
  document.SetExitOnKeypress(options.ExitOnKeypress);
}

// Every error goes out as one line, so scripts can read it line by line; a
// failed assembly's report joins the assembler's messages with blanks.
void ReportError(std::ostream& err, const std::string& prefix, const std::string& text) {
  std::string line = text;
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  err << prefix << line << "\n";
}

}  // namespace

int RunExportCommand(const std::string& kind, const std::vector<std::string>& args, std::ostream& out,
                     std::ostream& err) {
  const std::string prefix = "quillframe " + kind + ": ";
  ExportRequest request;
  if (const std::string usage = ParseArguments(args, request); !usage.empty()) {
    err << prefix << usage << "; try 'quillframe " << kind << " --help'.\n";
    return kExitUsage;
  }
  if (request.help) {
    out << HelpText(kind);
    return kExitOk;
  }
  BorderDocument document;
  if (kind == "dsk") {
    if (request.modelGiven && ImageKindFor(request.options.Timing) != ImageKind::Disk) {
      err << prefix << "note: a disk image always uses the SAM Coupe timings; --model " << request.modelText
          << " is ignored.\n";
    }
    request.options.Timing = TimingModel::SamCoupe;
  }
  ApplyOptions(request.options, document);
  if (kind == "tap" && document.ExportImageKind() != ImageKind::Tape) {
    err << prefix << "the SAM Coupe has no tape image; use 'quillframe dsk' for a disk image.\n";
    return kExitUsage;
  }

  Outcome loaded = LoadPicture(document, Strip::Top, request.topFile);
  if (loaded.ok()) loaded = LoadPicture(document, Strip::Bottom, request.bottomFile);
  if (!loaded.ok()) {
    ReportError(err, prefix, loaded.error);
    return kExitFailed;
  }

  const std::string& path = request.outputFile;
  if (kind == "asm") {
    const Outcome saved = SaveDocumentListing(document, path);
    if (!saved.ok()) {
      ReportError(err, prefix, saved.error);
      return kExitFailed;
    }
    if (const auto warning = document.PlacementWarning()) err << prefix << "warning: " << *warning << "\n";
    out << "Wrote " << path << ".\n";
    return kExitOk;
  }
  const ExportResult result = ExportDocumentImage(document, path);
  if (!result.outcome.ok()) {
    ReportError(err, prefix, result.outcome.error);
    return kExitFailed;
  }
  out << "Wrote " << path << ": " << result.codeLength << " bytes of code at " << ListingOrgValue(document.OrgText())
      << ".\n";
  return kExitOk;
}

}  // namespace qf::cli

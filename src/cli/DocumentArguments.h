#pragma once
// The options shared by every command that runs a design from the shell
// (asm, tap, dsk, snap, preview): the timing model, the Org, the exit
// setting, the two border files or a design file, and the output file. The
// defaults are the window's start-up state. Two border files are a design
// of one frame, made here where the options enter.

#include <iosfwd>
#include <optional>
#include <string>

#include "Machines.h"
#include "Design.h"
#include "DesignExports.h"
#include "Listing.h"
#include "MarrowUtils.h"

namespace CLI {
class App;
}

namespace qf::cli {

struct DocumentRequest {
  ListingOptions options;  // the Org read from --org's text as it was given
  std::string orgText;     // --org as typed
  std::string modelText;  // as given, empty when --model was not given
  bool orgGiven = false;
  bool noExitGiven = false;
  std::string topFile;
  std::string bottomFile;
  std::string designFile;  // empty when the document comes from --top and --bottom
  std::string outputFile;
};

// Adds --model, --org and --no-exit to a subcommand, bound to `request`,
// which must outlive the parse. `modelHelp` says what the timing model means
// for this command. Each option may be given once; --model takes a model's
// name in any case.
void AddRoutineOptions(CLI::App& command, DocumentRequest& request, const std::string& modelHelp);

// "Timing model: 48k (the default), 128k, pentagon, sam or plus2a": the
// machine table's command-line names, only those whose exports make `image`
// when one is given, for the help of --model.
std::string TimingModelHelp(std::optional<ImageKind> image = std::nullopt);

// AddRoutineOptions, then --top, --bottom, --design (which excludes both)
// and -o/--output.
void AddDocumentOptions(CLI::App& command, DocumentRequest& request, const std::string& modelHelp);

// Whether the routine options come from a design file, known only once it is read.
inline bool FromDesignFile(const DocumentRequest& request) { return !request.designFile.empty(); }

// The design the command runs. With --design, the design file's, with the
// routine options given beside it in place of its own: the user who types
// --org 30000 means that Org. Else the one-frame design the window would
// hold after the same choices and loads: the options, then the top and the
// bottom file, each file's palette replacing the current one, the top
// picture's runs of three spacers merged. A file that cannot be read is
// reported (nothing: the command fails), and an Org text that gives no
// address of its own is warned of.
std::optional<Design> DesignOrReport(const DocumentRequest& request, std::ostream& err, const std::string& prefix);

// The end of an image export: its refusal on the error stream and status 1,
// or the file, the code's length and the address it went to on the output and status 0.
int ReportImageExport(const ExportResult& result, const std::string& path, std::ostream& out, std::ostream& err,
                      const std::string& prefix);

// An Org text that gives no address of its own puts the code at 40000; the
// user hears why on the error stream, one line, whatever the command does.
void WarnOfOrgFallback(std::ostream& err, const std::string& prefix, const Org& org);

// Every error goes out as one line, so scripts can read it line by line; a
// failed assembly's report joins the assembler's messages with blanks.
void ReportError(std::ostream& err, const std::string& prefix, const std::string& text);

}  // namespace qf::cli

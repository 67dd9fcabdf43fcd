// quillframe design: a design file built from border files, one pair of
// pictures a frame, each frame held for as many TV frames as the --hold
// after it says. Each frame's palette is its top picture's file's, as the
// top picture was the one painted with it.

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "BorderFile.h"
#include "Cli.h"
#include "Commands.h"
#include "DesignExports.h"
#include "DesignFile.h"
#include "DocumentArguments.h"
#include "Machines.h"
#include "WholeNumber.h"

namespace qf::cli {
namespace {

constexpr const char* kPrefix = "quillframe design: ";

struct DesignRequest {
  DocumentRequest routine;  // the routine options and -o; no pictures
  std::vector<std::pair<std::string, std::string>> frameFiles;  // top and bottom of each --frame, in order
  std::vector<int> holds;                                       // every --hold, in order
  std::vector<int> holdOfFrame;                                 // each frame's hold, once the line is read
};

// Each --hold holds the --frame before it; the parser keeps every option
// occurrence's values in the order they were typed.
std::vector<int> HoldsOfFrames(const CLI::App& command, const CLI::Option* frameOption,
                               const CLI::Option* holdOption, const DesignRequest& request) {
  std::vector<int> holdOfFrame(request.frameFiles.size(), kMinHold);
  std::vector<bool> held(request.frameFiles.size(), false);
  size_t frameValues = 0, nextHold = 0;
  for (const CLI::Option* option : command.parse_order()) {
    if (option == frameOption) ++frameValues;  // two values, the top and the bottom file, a frame
    if (option != holdOption) continue;
    const int hold = request.holds.at(nextHold++);
    const size_t frames = frameValues / 2;
    if (frames == 0) {
      throw CLI::ValidationError("--hold " + std::to_string(hold) +
                                 " comes before any --frame (a --hold holds the --frame before it)");
    }
    if (held[frames - 1]) throw CLI::ValidationError("frame " + std::to_string(frames) + " is given --hold twice");
    held[frames - 1] = true;
    holdOfFrame[frames - 1] = hold;
  }
  return holdOfFrame;
}

// --frame takes two values whatever they look like, so "--frame top.bdr -o
// x.qfd" would read -o as the bottom file; such a slip is named at once.
CLI::Validator NotAnOption() {
  return CLI::Validator(
      [](const std::string& text) -> std::string {
        if (text.size() > 1 && text[0] == '-') return "'" + text + "' is an option, not a border file (give TOP.bdr BOTTOM.bdr)";
        return {};
      },
      "");
}

// Loads one picture of a frame; the refusal names the frame and the file.
Outcome LoadFramePicture(const std::string& path, size_t frame, const char* which, BorderImage& picture,
                         PaletteColours& palette) {
  const Outcome loaded = LoadBorderFile(path, picture, palette);
  if (loaded.ok()) return loaded;
  return Outcome::Failure("cannot load the " + std::string(which) + " picture of frame " + std::to_string(frame + 1) +
                          ", " + path + ": " + loaded.error);
}

Outcome BuildDesign(const DesignRequest& request, Design& design) {
  design.frames.clear();
  design.org = request.routine.options.Org;
  design.timing = request.routine.options.Timing;
  design.exitOnKeypress = request.routine.options.ExitOnKeypress;
  for (size_t n = 0; n < request.frameFiles.size(); ++n) {
    DesignFrame frame;
    frame.hold = request.holdOfFrame[n];
    PaletteColours bottomPalette{};  // the frame keeps its top file's palette
    Outcome loaded = LoadFramePicture(request.frameFiles[n].first, n, "top", frame.top, frame.palette);
    if (loaded.ok()) loaded = LoadFramePicture(request.frameFiles[n].second, n, "bottom", frame.bottom, bottomPalette);
    if (!loaded.ok()) return loaded;
    design.frames.push_back(std::move(frame));
  }
  return Outcome::Success();
}

// A design is kept even when its code would not fit its machine, so it can
// be cut down later; the user hears how much fits now.
void WarnIfTooBig(const Design& design, std::ostream& err) {
  const DesignSize size = MeasureDesign(design);
  if (size.Fits()) return;
  err << kPrefix << "warning: the routine takes " << size.codeBytes << " bytes and the "
      << MachineFor(design.timing).names.message << " has room for " << size.roomBytes << " from its Org; "
      << size.framesThatFit << " of the " << design.frames.size() << " frames would fit.\n";
}

int RunDesign(const DesignRequest& request, std::ostream& out, std::ostream& err) {
  Design design;
  if (const Outcome built = BuildDesign(request, design); !built.ok()) {
    ReportError(err, kPrefix, built.error);
    return kExitFailed;
  }
  WarnOfOrgFallback(err, kPrefix, design.org);
  const std::string& path = request.routine.outputFile;
  if (const Outcome saved = SaveDesignFile(path, design); !saved.ok()) {
    ReportError(err, kPrefix, saved.error);
    return kExitFailed;
  }
  WarnIfTooBig(design, err);
  out << "Wrote " << path << ": " << design.frames.size() << (design.frames.size() == 1 ? " frame" : " frames")
      << ", a loop of " << design.LoopLength()
      << (design.LoopLength() == 1 ? " TV frame" : " TV frames") << ".\n";
  return kExitOk;
}

}  // namespace

Command AddDesignCommand(CLI::App& app) {
  CLI::App* command = app.add_subcommand("design", "Write a design file from border files, one pair a frame");
  command->footer(
      "Writes a design file (.qfd): the frames of an effect, played in a loop, and the routine's options.\n"
      "Each --frame takes its palette from its top file; a --hold N after it shows it for N TV frames.\n\n"
      "Exit status: 0 written, 1 a border file could not be loaded or the file could not be written, 2 bad usage.");
  auto request = std::make_shared<DesignRequest>();
  CLI::Option* frame = command
                           ->add_option("--frame", request->frameFiles,
                                        "A frame: its top and bottom border pictures (the top file's palette is the "
                                        "frame's); give one --frame for each frame, in the order they play")
                           ->type_name("TOP.bdr BOTTOM.bdr")
                           ->required()
                           ->check(NotAnOption());
  CLI::Option* hold = command
                          ->add_option("--hold", request->holds,
                                       "Show the --frame before it for N TV frames (default 1)")
                          ->type_name("N")
                          ->transform(WholeNumberIn(kMinHold, kMaxHold));
  AddRoutineOptions(*command, request->routine, TimingModelHelp());
  command->add_option("-o,--output", request->routine.outputFile, "The design file to write (replaced only when complete)")
      ->type_name("FILE.qfd")
      ->required();
  command->parse_complete_callback([command, frame, hold, request] {
    // CLI11 would make up an empty bottom file for a --frame given one file.
    if (frame->results().size() % 2 != 0) {
      throw CLI::ValidationError("--frame", "each frame takes two border files, TOP.bdr BOTTOM.bdr; " +
                                                std::to_string(frame->results().size()) + " files were given");
    }
    if (request->frameFiles.size() > static_cast<size_t>(kMaxDesignFrames)) {
      throw CLI::ValidationError("a design holds at most " + std::to_string(kMaxDesignFrames) + " frames");
    }
    request->holdOfFrame = HoldsOfFrames(*command, frame, hold, *request);
  });
  return {command, [request](std::ostream& out, std::ostream& err) { return RunDesign(*request, out, err); }};
}

}  // namespace qf::cli

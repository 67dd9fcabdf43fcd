// quillframe design: a design file built from border files, one pair of
// pictures a frame, and from frame pictures (PNG) fitted to whole frames,
// in the order they are typed, each frame held for as many TV frames as the
// --hold after it says. A border-file frame's palette is its top picture's
// file's, as the top picture was the one painted with it.

#include <CLI/CLI.hpp>

#include <memory>
#include <optional>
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
#include "FrameImport.h"
#include "Machines.h"
#include "WholeNumber.h"

namespace qf::cli {
namespace {

constexpr const char* kPrefix = "quillframe design: ";

// Where a frame comes from: a pair of border files, or a frame picture.
struct FrameSource {
  std::optional<std::pair<std::string, std::string>> borderFiles;
  std::string picture;
  int hold = kMinHold;
};

struct DesignRequest {
  DocumentRequest routine;  // the routine options and -o; no pictures
  std::vector<std::pair<std::string, std::string>> frameFiles;  // top and bottom of each --frame, in order
  std::vector<std::string> pictureFiles;                        // every --image, in order
  std::vector<int> holds;                                       // every --hold, in order
  std::vector<FrameSource> frames;                              // each frame with its hold, once the line is read
};

struct FrameOptions {
  const CLI::Option* frame;
  const CLI::Option* image;
  const CLI::Option* hold;
};

// The frames in the order they were typed, each --hold holding the --frame
// or --image before it; the parser keeps every option occurrence's values
// in the order they were typed.
std::vector<FrameSource> FramesInOrder(const CLI::App& command, const FrameOptions& options,
                                       const DesignRequest& request) {
  std::vector<FrameSource> frames;
  std::vector<bool> held;
  size_t frameValues = 0, nextPicture = 0, nextHold = 0;
  for (const CLI::Option* option : command.parse_order()) {
    // A --frame's two values, the top and the bottom file, come one at a time.
    if (option == options.frame && ++frameValues % 2 == 0) {
      frames.push_back(FrameSource{request.frameFiles.at(frameValues / 2 - 1), {}});
      held.push_back(false);
    }
    if (option == options.image) {
      frames.push_back(FrameSource{std::nullopt, request.pictureFiles.at(nextPicture++)});
      held.push_back(false);
    }
    if (option != options.hold) continue;
    const int hold = request.holds.at(nextHold++);
    if (frames.empty()) {
      throw CLI::ValidationError("--hold " + std::to_string(hold) +
                                 " comes before any --frame or --image (a --hold holds the frame before it)");
    }
    if (held.back()) throw CLI::ValidationError("frame " + std::to_string(frames.size()) + " is given --hold twice");
    held.back() = true;
    frames.back().hold = hold;
  }
  return frames;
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

Outcome LoadBorderFrame(const std::pair<std::string, std::string>& files, size_t n, DesignFrame& frame) {
  PaletteColours bottomPalette{};  // the frame keeps its top file's palette
  Outcome loaded = LoadFramePicture(files.first, n, "top", frame.top, frame.palette);
  if (loaded.ok()) loaded = LoadFramePicture(files.second, n, "bottom", frame.bottom, bottomPalette);
  return loaded;
}

// Fits a frame picture to a whole frame of the design's machine; `said`
// gets what the fit left different.
Outcome ImportFrame(const std::string& path, size_t n, TimingModel model, DesignFrame& frame, std::string& said) {
  preview::ImportedFrame imported;
  if (const Outcome read = preview::ImportFramePng(path, model, imported); !read.ok()) {
    return Outcome::Failure("cannot import the picture of frame " + std::to_string(n + 1) + ", " + path + ": " +
                            read.error);
  }
  frame = imported.fit.frame;
  said = "Frame " + std::to_string(n + 1) + ", " + path + ": " + preview::ImportSummary(imported, model) + "\n";
  return Outcome::Success();
}

// `said` gets a line for each frame picture.
Outcome BuildDesign(const DesignRequest& request, Design& design, std::string& said) {
  design.frames.clear();
  design.org = request.routine.options.Org;
  design.timing = request.routine.options.Timing;
  design.exitOnKeypress = request.routine.options.ExitOnKeypress;
  for (size_t n = 0; n < request.frames.size(); ++n) {
    const FrameSource& source = request.frames[n];
    DesignFrame frame;
    std::string fitted;
    const Outcome built = source.borderFiles ? LoadBorderFrame(*source.borderFiles, n, frame)
                                             : ImportFrame(source.picture, n, design.timing, frame, fitted);
    if (!built.ok()) return built;
    frame.hold = source.hold;
    said += fitted;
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
  std::string fitted;
  if (const Outcome built = BuildDesign(request, design, fitted); !built.ok()) {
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
  out << fitted << "Wrote " << path << ": " << design.frames.size() << (design.frames.size() == 1 ? " frame" : " frames")
      << ", a loop of " << design.LoopLength()
      << (design.LoopLength() == 1 ? " TV frame" : " TV frames") << ".\n";
  return kExitOk;
}

}  // namespace

Command AddDesignCommand(CLI::App& app) {
  CLI::App* command =
      app.add_subcommand("design", "Write a design file from border files, one pair a frame, and frame pictures");
  command->footer(
      "Writes a design file (.qfd): the frames of an effect, played in a loop, and the routine's options.\n"
      "Each --frame takes its palette from its top file; each --image is fitted to a whole frame of the\n"
      "model's, with the six colours that fit it best. A --hold N after either shows it for N TV frames.\n\n"
      "Exit status: 0 written, 1 a border file or picture could not be read or the file could not be written,\n"
      "2 bad usage.");
  auto request = std::make_shared<DesignRequest>();
  CLI::Option* frame = command
                           ->add_option("--frame", request->frameFiles,
                                        "A frame: its top and bottom border pictures (the top file's palette is the "
                                        "frame's); give one --frame for each frame, in the order they play")
                           ->type_name("TOP.bdr BOTTOM.bdr")
                           ->check(NotAnOption());
  CLI::Option* image = command
                           ->add_option("--image", request->pictureFiles,
                                        "A frame from a PNG picture of the TV frame (as preview writes it; another "
                                        "size is scaled to it): every line becomes a row of the model's cells")
                           ->type_name("FRAME.png");
  CLI::Option* hold = command
                          ->add_option("--hold", request->holds,
                                       "Show the --frame or --image before it for N TV frames (default 1)")
                          ->type_name("N")
                          ->transform(WholeNumberIn(kMinHold, kMaxHold));
  AddRoutineOptions(*command, request->routine, TimingModelHelp());
  command->add_option("-o,--output", request->routine.outputFile, "The design file to write (replaced only when complete)")
      ->type_name("FILE.qfd")
      ->required();
  command->parse_complete_callback([command, frame, image, hold, request] {
    // CLI11 would make up an empty bottom file for a --frame given one file.
    if (frame->results().size() % 2 != 0) {
      throw CLI::ValidationError("--frame", "each frame takes two border files, TOP.bdr BOTTOM.bdr; " +
                                                std::to_string(frame->results().size()) + " files were given");
    }
    request->frames = FramesInOrder(*command, FrameOptions{frame, image, hold}, *request);
    if (request->frames.empty()) throw CLI::RequiredError("--frame or --image");
    if (request->frames.size() > static_cast<size_t>(kMaxDesignFrames)) {
      throw CLI::ValidationError("a design holds at most " + std::to_string(kMaxDesignFrames) + " frames");
    }
  });
  return {command, [request](std::ostream& out, std::ostream& err) { return RunDesign(*request, out, err); }};
}

}  // namespace qf::cli

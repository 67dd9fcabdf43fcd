// quillframe preview: the window's TV Preview without the window. The
// document is built as for tap and dsk, or a design is loaded; one frame is
// written as a PNG, or a design's whole loop as a looping GIF.

#include <CLI/CLI.hpp>

#include <iomanip>
#include <memory>
#include <numeric>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Cli.h"
#include "Commands.h"
#include "DesignExports.h"
#include "DocumentArguments.h"
#include "DocumentPreview.h"
#include "GifWriter.h"
#include "Machines.h"
#include "PngWriter.h"
#include "WholeNumber.h"

namespace qf::cli {
namespace {

constexpr int kMaxScale = 8;
// Some five and a half hours of TV frames: past any design's loop.
constexpr int kMaxTvFrame = 1'000'000;
constexpr const char* kPrefix = "quillframe preview: ";

struct PreviewRequest {
  DocumentRequest document;
  int frame = preview::kDefaultPreviewFrame;
  int scale = 1;
  std::string gifFile;  // empty unless the whole loop is written as a GIF
};

// The frame as a PNG, and what was written in words; `design` names the
// design frame shown, for a design.
int WriteFramePng(const PreviewRequest& request, const preview::DocumentFrame& shown, TimingModel model,
                  const std::string& design, std::ostream& out, std::ostream& err) {
  Outcome written = shown.outcome;
  if (written.ok()) written = preview::WritePng(request.document.outputFile, shown.run.frame, request.scale);
  if (!written.ok()) {
    ReportError(err, kPrefix, written.error);
    return kExitFailed;
  }
  out << "Wrote " << request.document.outputFile << ": frame " << request.frame << " of the "
      << MachineFor(model).names.message << design << ", " << shown.run.frame.width * request.scale << " x "
      << shown.run.frame.height * request.scale << " pixels.\n";
  return kExitOk;
}

// TV frame `tvFrame` of the design's run: emulated to it where the preview
// runs that far, else as the loop shows it once it has run a pass.
preview::DocumentFrame ShownFrame(const Design& design, int tvFrame) {
  if (tvFrame <= preview::kMaxPreviewFrame) return preview::PreviewDesign(design, AssembleDesign(design), tvFrame);
  return preview::PreviewLoopFrame(design, AssembleDesign(EachFrameHeldOnce(design)), tvFrame);
}

// One pass of the design's loop, TV frames 1 to its length, each shown for
// as long as the machine shows a frame; a frame held on the TV is one GIF
// frame shown for the whole hold.
int WriteLoopGif(const PreviewRequest& request, const Design& design, std::ostream& out, std::ostream& err) {
  if (static_cast<int64_t>(design.frames.size()) > preview::kMaxGifFrames) {
    err << kPrefix << "the design has " << design.frames.size() << " frames, more than the "
        << preview::kMaxGifFrames << " a GIF is made of; take some frames out.\n";
    return kExitFailed;
  }
  // One TV frame of each design frame is emulated; the loop is made of them.
  const std::vector<preview::DocumentFrame> shown =
      preview::PreviewEachDesignFrame(design, AssembleDesign(EachFrameHeldOnce(design)));
  Outcome written = shown.empty() ? Outcome::Failure("The design gave no frames to show.") : Outcome::Success();
  for (const preview::DocumentFrame& frame : shown) {
    if (written.ok()) written = frame.outcome;
  }
  if (!written.ok()) {
    ReportError(err, kPrefix, written.error);
    return kExitFailed;
  }
  const int64_t tvFrames = design.LoopLength();
  std::vector<const preview::Frame*> frames;
  frames.reserve(static_cast<size_t>(tvFrames));
  for (int64_t tv = 1; tv <= tvFrames; ++tv) {
    frames.push_back(&shown[static_cast<size_t>(design.FrameShownIn(tv))].run.frame);
  }
  const MachineFrame& machine = MachineFor(design.timing).frame;
  std::vector<int> delays = preview::GifDelays(frames.size(), machine.FrameLength(), machine.clockHz);
  const int64_t hundredths = std::accumulate(delays.begin(), delays.end(), int64_t{0});
  preview::MergeRepeatedFrames(frames, delays);
  written = preview::WriteGif(request.gifFile, frames, delays, request.scale);
  if (!written.ok()) {
    ReportError(err, kPrefix, written.error);
    return kExitFailed;
  }
  out << "Wrote " << request.gifFile << ": " << tvFrames << " TV frames of the "
      << MachineFor(design.timing).names.message << " in " << frames.size() << " GIF frames, looping every "
      << hundredths / 100 << "." << std::setfill('0') << std::setw(2) << hundredths % 100 << " s, "
      << frames.front()->width * request.scale << " x " << frames.front()->height * request.scale << " pixels.\n";
  return kExitOk;
}

int RunPreview(const PreviewRequest& request, std::ostream& out, std::ostream& err) {
  const std::optional<Design> design = DesignOrReport(request.document, err, kPrefix);
  if (!design) return kExitFailed;
  if (!request.gifFile.empty()) return WriteLoopGif(request, *design, out, err);
  const preview::DocumentFrame shown = ShownFrame(*design, request.frame);
  // A design file's frames are named; two border files are a picture, not frames.
  const std::string which = !FromDesignFile(request.document)
                                ? ""
                                : " (design frame " + std::to_string(design->FrameShownIn(request.frame) + 1) +
                                      " of " + std::to_string(design->frames.size()) + ")";
  return WriteFramePng(request, shown, design->timing, which, out, err);
}

}  // namespace

Command AddPreviewCommand(CLI::App& app) {
  CLI::App* command = app.add_subcommand(
      "preview", "Write the TV frame the routine draws on an emulated machine as a PNG, or a design's loop as a GIF");
  command->footer(
      "Runs the routine on an emulated machine and writes the TV frame it draws, or with --gif the whole loop of\n"
      "a design as an animated GIF at the machine's frame rate.\n\n"
      "Exit status: 0 written, 1 the routine cannot be previewed or the file could not be written, 2 bad usage.");
  auto request = std::make_shared<PreviewRequest>();
  AddDocumentOptions(*command, request->document, TimingModelHelp());
  CLI::Option* frame =
      command
          ->add_option("--frame", request->frame,
                       "The TV frame to draw: 0 is the frame the routine starts in, and a design's loop plays from "
                       "frame 1 (default " +
                           std::to_string(preview::kDefaultPreviewFrame) + "); past frame " +
                           std::to_string(preview::kMaxPreviewFrame) +
                           " it is drawn as the loop shows it once it has run a pass")
          ->type_name("K")
          ->transform(WholeNumberIn(0, kMaxTvFrame));
  command->add_option("--scale", request->scale, "Draw each pixel as an S x S block (default 1)")
      ->type_name("S")
      ->transform(WholeNumberIn(1, kMaxScale));
  CLI::Option* output = command->get_option("--output");
  command
      ->add_option("--gif", request->gifFile,
                   "Write TV frames 1 to the end of the design's loop as a looping GIF, in place of -o")
      ->type_name("OUT.gif")
      ->excludes(output)
      ->excludes(frame);
  output->required(false);
  command->parse_complete_callback([request] {
    if (request->document.outputFile.empty() && request->gifFile.empty()) {
      throw CLI::RequiredError("--output or --gif");
    }
  });
  return {command, [request](std::ostream& out, std::ostream& err) { return RunPreview(*request, out, err); }};
}

}  // namespace qf::cli

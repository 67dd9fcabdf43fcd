#include "DocumentPreview.h"

#include <algorithm>

#include "DesignListing.h"
#include "ListingOuts.h"

namespace qf::preview {
namespace {

size_t StripIndex(Strip strip) { return strip == Strip::Top ? 0 : 1; }

// A fault stops the preview: a frame drawn past it would not be what the
// machine shows. Returning to BASIC cannot happen with no key held, and a
// routine that never returns is the normal case.
Outcome FaultOutcome(const PreviewResult& run) {
  if (run.faults.empty()) return Outcome::Success();
  return Outcome::Failure(run.faults.front().message);
}

// The writes of the shown frame are the listing's border writes in order,
// once each; where they are, each row's block starts at its first write's
// T-state less that write's place in the block.
void PlaceRows(const ListingRecords& records, int picture, DocumentFrame& preview) {
  const std::vector<ListingOut> outs = ListingOuts(records, picture);
  std::vector<const BorderWrite*> writes;
  for (const BorderWrite& write : preview.run.borderWrites) {
    if (write.frame == preview.run.frameNumber) writes.push_back(&write);
  }
  if (writes.size() != outs.size()) return;  // a frame the routine did not run whole: no cells to name
  for (size_t i = 0; i < outs.size(); ++i) {
    if (!outs[i].strip) continue;
    std::optional<int64_t>& start = preview.rowStart[StripIndex(*outs[i].strip)][static_cast<size_t>(outs[i].row)];
    if (!start) start = writes[i]->tState - outs[i].blockOffset;
  }
}

DocumentFrame RunRoutine(const AssembledRoutine& routine, TimingModel model, int frame, int picture) {
  DocumentFrame preview;
  preview.model = model;
  preview.outcome = routine.outcome;
  if (!preview.outcome.ok()) return preview;
  PreviewInput input;
  input.code = routine.code;
  input.org = routine.org;
  input.timing = model;
  input.frames = frame;
  preview.run = RunFrames(input);
  preview.outcome = FaultOutcome(preview.run);
  if (preview.outcome.ok()) PlaceRows(routine.records, picture, preview);
  return preview;
}

// The pictures of design frame `frame`, as the user painted them.
void ShowPictures(const DesignFrame& frame, DocumentFrame& preview) {
  preview.top = frame.top;
  preview.bottom = frame.bottom;
  preview.palette = frame.palette;
}

}  // namespace

DocumentFrame PreviewRoutine(const AssembledRoutine& routine, TimingModel model, int frame) {
  return RunRoutine(routine, model, frame, 0);
}

DocumentFrame PreviewDesign(const Design& design, const AssembledRoutine& routine, int frame) {
  if (design.frames.empty()) {
    DocumentFrame nothing;
    nothing.model = design.timing;
    nothing.outcome = Outcome::Failure("The design has no frames.");
    return nothing;
  }
  // The routine's picture codes are those of the exported design, whose merged
  // top pictures may make two frames share one.
  const std::vector<int> pictures = DesignPictureCodes(ExportedDesign(design));
  const int shown = design.FrameShownIn(frame);
  DocumentFrame preview = RunRoutine(routine, design.timing, frame, pictures[static_cast<size_t>(shown)]);
  ShowPictures(design.frames[static_cast<size_t>(shown)], preview);
  return preview;
}

std::vector<DocumentFrame> PreviewDesignFrames(const Design& design, const AssembledRoutine& routine, int64_t first,
                                               int64_t last) {
  if (last > kMaxPreviewFrame) {
    DocumentFrame tooLong;
    tooLong.model = design.timing;
    tooLong.outcome = Outcome::Failure("The design's loop takes " + std::to_string(design.LoopLength()) +
                                       " TV frames; the preview plays loops of at most " +
                                       std::to_string(kMaxPreviewFrame) + ".");
    return {std::move(tooLong)};
  }
  DocumentFrame whole = PreviewDesign(design, routine, static_cast<int>(last));
  if (!whole.outcome.ok()) return {std::move(whole)};
  const std::vector<int> pictures = DesignPictureCodes(ExportedDesign(design));
  std::vector<DocumentFrame> frames;
  frames.reserve(static_cast<size_t>(std::max<int64_t>(0, last - first + 1)));
  const std::vector<BorderWrite>& log = whole.run.borderWrites;
  uint8_t colourBefore = 0;  // the loader's BORDER 0 is in force until the routine's first write
  size_t next = 0;
  for (int64_t tv = 0; tv <= last; ++tv) {
    const size_t begin = next;
    while (next < log.size() && log[next].frame == tv) ++next;
    if (tv >= first) {
      // Each frame keeps only its own writes: the whole log in every frame
      // would grow with the square of the loop's length.
      DocumentFrame shown;
      shown.model = design.timing;
      shown.run.timing = whole.run.timing;
      shown.run.frameNumber = static_cast<int>(tv);
      shown.run.borderWrites.assign(log.begin() + static_cast<std::ptrdiff_t>(begin),
                                    log.begin() + static_cast<std::ptrdiff_t>(next));
      shown.run.frame = RenderFrame(shown.run.timing, shown.run.borderWrites, static_cast<int>(tv), colourBefore);
      const int designFrame = design.FrameShownIn(tv);
      ShowPictures(design.frames[static_cast<size_t>(designFrame)], shown);
      PlaceRows(routine.records, pictures[static_cast<size_t>(designFrame)], shown);
      frames.push_back(std::move(shown));
    }
    if (next > begin) colourBefore = log[next - 1].colour;
  }
  return frames;
}

std::vector<DocumentFrame> PreviewDesignLoop(const Design& design, const AssembledRoutine& routine) {
  return PreviewDesignFrames(design, routine, 1, design.LoopLength());
}

namespace {

std::optional<DocumentFrame> TooManyToPreview(const Design& design) {
  if (static_cast<int64_t>(design.frames.size()) <= kMaxPreviewDesignFrames) return std::nullopt;
  DocumentFrame tooMany;
  tooMany.model = design.timing;
  tooMany.outcome = Outcome::Failure("The design has " + std::to_string(design.frames.size()) +
                                     " frames; the preview plays designs of at most " +
                                     std::to_string(kMaxPreviewDesignFrames) + ".");
  return tooMany;
}

}  // namespace

std::vector<DocumentFrame> PreviewEachDesignFrame(const Design& design, const AssembledRoutine& routine) {
  if (std::optional<DocumentFrame> refused = TooManyToPreview(design)) return {std::move(*refused)};
  // The first pass may still carry the phase the routine was entered at: a
  // picture without a bottom part is not realigned to the video chip until
  // a frame with one has run. The second pass has run them all.
  const int64_t frames = static_cast<int64_t>(design.frames.size());
  return PreviewDesignFrames(EachFrameHeldOnce(design), routine, frames + 1, 2 * frames);
}

DocumentFrame PreviewLoopFrame(const Design& design, const AssembledRoutine& routine, int64_t tvFrame) {
  if (std::optional<DocumentFrame> refused = TooManyToPreview(design)) return std::move(*refused);
  const int64_t secondPass = static_cast<int64_t>(design.frames.size()) + 1 + design.FrameShownIn(tvFrame);
  return std::move(PreviewDesignFrames(EachFrameHeldOnce(design), routine, secondPass, secondPass).front());
}

std::optional<VisibleSpan> VisibleBlockSpan(const DocumentFrame& preview, Strip strip) {
  const std::optional<int64_t>& start = preview.rowStart[StripIndex(strip)][0];
  if (!preview.outcome.ok() || !start) return std::nullopt;
  const MachineTiming& timing = preview.run.timing;
  // The block's start within its line, taken nearest the visible left edge:
  // a Spectrum line's left border is drawn in the last T-states of the line before.
  const int line = timing.tStatesPerLine;
  const int64_t lowest = timing.visibleLeftT - line / 2;
  const int inLine = static_cast<int>(((*start - lowest) % line + line) % line + lowest);
  const int from = timing.visibleLeftT - inLine;
  return VisibleSpan{from, from + timing.visibleWidthT};
}

std::optional<FramePoint> PointAt(const DocumentFrame& preview, int x, int y) {
  const Frame& frame = preview.run.frame;
  if (!preview.outcome.ok() || x < 0 || y < 0 || x >= frame.width || y >= frame.height) return std::nullopt;
  const MachineTiming& timing = preview.run.timing;
  FramePoint point;
  point.line = timing.visibleTopLine + y;
  point.tState = timing.TStateAtPixel(x, y);
  point.paper = frame.IsPaper(x, y);
  if (point.paper) return point;
  // The pixel shows the colour in force at the end of its border cell.
  const int64_t shown = timing.BorderCellEnd(point.tState);
  for (Strip strip : {Strip::Top, Strip::Bottom}) {
    const auto& starts = preview.rowStart[StripIndex(strip)];
    for (int row = 0; row < kRows; ++row) {
      const std::optional<int64_t>& start = starts[static_cast<size_t>(row)];
      if (!start || shown < *start || shown >= *start + timing.tStatesPerLine) continue;
      point.strip = strip;
      point.row = row;
      const BorderImage& picture = strip == Strip::Top ? preview.top : preview.bottom;
      point.column = CellAtBlockOffset(picture, row, static_cast<int>(shown - *start), preview.model);
      return point;
    }
  }
  return point;
}

}  // namespace qf::preview

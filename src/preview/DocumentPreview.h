#pragma once
// The preview of a design, as both front ends show it (a still picture is a
// design of one frame): its routine assembled by the export rules and run on
// the emulated machine of its timing model, or the reason in words why it
// cannot be previewed. The
// rule of what can be previewed is written here once.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "Design.h"
#include "AssembledRoutine.h"
#include "MarrowUtils.h"
#include "Preview.h"

namespace qf::preview {

// The routine is entered in frame 0 and sets up its interrupt there; frame
// 1 is its first whole frame. Frame 2 is drawn by default, so the HALT's
// wake-up jitter of the entry frame is behind it.
inline constexpr int kDefaultPreviewFrame = 2;
// More frames than this take longer to emulate than a user waits for.
inline constexpr int kMaxPreviewFrame = 1000;
// The most design frames the preview plays: each frame shown is held in
// memory as a whole picture (some 400 KB) while the loop plays, and two
// passes of them are emulated.
inline constexpr int kMaxPreviewDesignFrames = 500;
static_assert(2 * kMaxPreviewDesignFrames <= kMaxPreviewFrame);

struct DocumentFrame {
  // Why there is no frame to show: an export rule refused the routine, or
  // the emulated machine met a fault. Empty when `run.frame` is the picture.
  Outcome outcome;
  PreviewResult run;
  TimingModel model = TimingModel::Spectrum48K;
  // The pictures as the user painted them (the top one unmerged), so that
  // a point of the frame names the cell the user sees.
  BorderImage top;
  BorderImage bottom;
  PaletteColours palette = kDefaultPalette;
  // Frame T-state at which the block of each strip row starts, where the
  // frame's writes could be matched with the listing's out lines.
  std::array<std::array<std::optional<int64_t>, kRows>, 2> rowStart{};
};

// A design's routine, as AssembleDesign gives it, run to TV frame `frame`
// (0 to kMaxPreviewFrame). The caller assembles, so the preview stays beside
// the exports rather than above them. The pictures and palette are those of
// the design frame shown in it
// (Design::FrameShownIn), and its rows are placed from that frame's blocks.
DocumentFrame PreviewDesign(const Design& design, const AssembledRoutine& routine, int frame = kDefaultPreviewFrame);

// TV frames `first` to `last` of one run of the design's routine, each as
// PreviewDesign would give it (but without the emulation started again for
// each, and with only its own TV frame's border writes in run.borderWrites).
// A refused routine, a fault or a `last` beyond kMaxPreviewFrame (each
// frame holds its whole picture) gives one frame holding the reason.
std::vector<DocumentFrame> PreviewDesignFrames(const Design& design, const AssembledRoutine& routine, int64_t first,
                                               int64_t last);

// TV frames 1 to design.LoopLength(): one whole pass of the loop.
std::vector<DocumentFrame> PreviewDesignLoop(const Design& design, const AssembledRoutine& routine);

// One TV frame of each design frame, in order, for a loop played with its
// holds: `routine` is AssembleDesign(EachFrameHeldOnce(design)), run for two
// passes, and the second pass is returned; frame FrameShownIn(t) of the
// result stands for TV frame t of the loop once it has run a pass. (A
// one-frame design is the still routine, which realigns to the video chip
// only in its bottom part: without one, its frames may differ by a few
// T-states from each other, and the frame returned is its second.) A
// refused routine, a fault or more than kMaxPreviewDesignFrames frames
// gives one frame holding the reason.
std::vector<DocumentFrame> PreviewEachDesignFrame(const Design& design, const AssembledRoutine& routine);

// TV frame `tvFrame` of the loop, at any distance into it, as the loop
// shows it once it has run a pass: the frame of design frame
// FrameShownIn(tvFrame) in the second pass of `routine`, which is
// AssembleDesign(EachFrameHeldOnce(design)), as PreviewEachDesignFrame
// takes it. A refused routine, a fault or more than kMaxPreviewDesignFrames
// frames gives the frame holding the reason.
DocumentFrame PreviewLoopFrame(const Design& design, const AssembledRoutine& routine, int64_t tvFrame);

// The same for a routine already assembled (its listing made by
// GenerateListing for `model`); a refused routine is not run.
DocumentFrame PreviewRoutine(const AssembledRoutine& routine, TimingModel model, int frame);

// The part of a strip row's block the TV shows, in T-states from the
// block's start (either end may lie outside the block): each row's block is
// one scan line long, placed on the line where the frame found the strip's
// first row. Nothing where the frame placed no rows.
struct VisibleSpan {
  int from = 0;
  int to = 0;
};
std::optional<VisibleSpan> VisibleBlockSpan(const DocumentFrame& preview, Strip strip);

// What a pixel of the frame shows.
struct FramePoint {
  int line = 0;        // the scan line the pixel is on, counted from the frame interrupt
  int64_t tState = 0;  // frame T-state at which the beam draws the pixel
  bool paper = false;
  // The painted cell whose colour the pixel shows: the strip row whose
  // block covers the end of the pixel's border cell, and the column of the
  // cell there; no column once the row's cells have ended (the fill).
  std::optional<Strip> strip;
  int row = 0;
  std::optional<int> column;
};

// The point at pixel (x, y) of the frame; nothing outside it or without a frame.
std::optional<FramePoint> PointAt(const DocumentFrame& preview, int x, int y);

}  // namespace qf::preview

#pragma once
// The TV frames the TV Preview plays, kept from one change of the design to
// the next: one TV frame of each design frame, as PreviewEachDesignFrame
// gives them, with only the design frames a change touched emulated again.
//
// What a design frame's TV frame shows is decided by the frame's own
// content (its pictures on every line, its palette), the routine's options
// (machine, Org, keypress exit) and the phase the HALT wakes at. The
// routine of several frames wakes at one phase in every TV frame: the one
// a frame that realigns to the video chip sets, or else the one it was
// entered at. So a frame emulated in a routine of its own that plays it
// twice draws what the whole loop draws when it wakes at the loop's phase;
// one that wakes at another may take its phase from the frames before it,
// or change the loop's, and the whole loop is run again. The colour in
// force when a frame starts is the last one the frame before it wrote, so
// a frame is drawn again when the frame before it changed that. A design
// of one frame is the still routine, which keeps no phase of its own, and
// is emulated whole every time.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "AssembledRoutine.h"
#include "Design.h"
#include "DocumentPreview.h"

namespace qf::preview {

// The design's routine assembled by the export rules (the front ends pass
// AssembleDesign: the preview sits beside the exports, not above them).
using DesignAssembler = std::function<AssembledRoutine(const Design&)>;

class FrameCache {
 public:
  explicit FrameCache(DesignAssembler assemble);

  // One TV frame of each design frame, as
  // PreviewEachDesignFrame(design, assemble(EachFrameHeldOnce(design)))
  // gives them, or the one frame that says why there are none. Frames whose
  // content an earlier call saw are kept; the others are emulated alone
  // when they are few, else the whole loop is run again.
  const std::vector<DocumentFrame>& Update(const Design& design);
  const std::vector<DocumentFrame>& Frames() const { return frames_; }

  // How many design frames the last Update emulated: each one alone, or the
  // whole design's when the whole loop was run.
  int Emulated() const { return emulated_; }
  // Whether the whole design's routine was assembled for the frames shown.
  // Frames emulated alone leave a rule of the whole routine unchecked: that
  // its code, every frame together, fits the machine's memory.
  bool WholeChecked() const { return wholeChecked_; }
  // Assembles the whole routine if it was not; where the exports refuse
  // it, the frames become the one that says why. Whether they did.
  bool CheckWhole();

 private:
  // A frame's TV frame, the colour in force when it was drawn (none when
  // it was drawn in a routine of its own), and how many frames of the
  // design being made show it.
  struct Kept {
    DocumentFrame frame;
    std::optional<uint8_t> drawnAfter;
    int uses = 0;
  };
  // Orders frames by what their TV frame shows: every cell and the palette.
  struct ByContent {
    bool operator()(const DesignFrame& a, const DesignFrame& b) const;
  };
  using Pool = std::map<DesignFrame, Kept, ByContent>;

  void RunWhole(const Design& design);
  bool SameRoutineOptions(const Design& design) const;
  // The frames kept, by content, leaving none.
  Pool TakeKept();
  // Counts in the pool the frames of the design that show each content,
  // taking back the spares it shows again; gives the contents held
  // nowhere, once each, put in the pool to be emulated.
  std::vector<const DesignFrame*> Gather(const Design& design, Pool& pool);
  // The design's frames from the pool, each in its place in the loop.
  void MakeLoop(const Design& design, Pool& pool);
  // The frame's TV frame from a routine playing it twice; the reason where
  // that routine is refused or faults.
  DocumentFrame EmulateAlone(const Design& design, const DesignFrame& frame) const;
  // Numbers each frame as the whole loop's second pass does and draws again
  // those whose starting colour changed.
  void PlaceInLoop();

  DesignAssembler assemble_;
  Design design_;  // the design the frames are of
  std::vector<DocumentFrame> frames_;
  std::vector<DesignFrame> keys_;      // each frame's content; empty when frames_ may not be kept
  std::vector<std::optional<uint8_t>> drawnAfter_;  // the colour in force when each frame was drawn
  Pool spare_;                         // frames the design before held and this one does not
  std::optional<int64_t> phase_;       // the wake-up every frame of the whole loop's run shares
  int emulated_ = 0;
  bool wholeChecked_ = false;
};

}  // namespace qf::preview

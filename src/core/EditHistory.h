#pragma once
// The undo history of a document: each step keeps only what it changed (the
// cells of one frame, on any of its lines, and the options when they
// changed; a frame only when one was put in or taken out), so a long history
// of small edits stays small.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "BorderImage.h"
#include "Design.h"
#include "Listing.h"

namespace qf {

// The parts of a document a step can touch, as bits.
enum DocumentPart : unsigned {
  kTopPart = 1u << 0,
  kBottomPart = 1u << 1,
  kPalettePart = 1u << 2,
  kOptionsPart = 1u << 3,
  kFramesPart = 1u << 4,  // the list of frames or a frame's hold
  kOuterPart = 1u << 5,   // the lines outside the strips: above, beside the paper, below
};

// A change to the list of a design's frames: a frame put in or taken out at
// `at`, a frame moved from `at` to `to`, or the hold of frame `at`. The
// frames selected before and after let undo show the frame it changes.
struct FrameListChange {
  enum class Kind { Insert, Remove, Move, Hold };
  Kind kind = Kind::Insert;
  int at = 0;
  int to = 0;
  // The frame put in or taken out; none for a move or a hold, which keep no frame.
  std::shared_ptr<const DesignFrame> frame;
  int holdBefore = kMinHold;
  int holdAfter = kMinHold;
  int selectedBefore = 0;
  int selectedAfter = 0;

  // Puts the list (and the selected frame) as it was before (undo) or after (redo) the change.
  void Apply(std::vector<DesignFrame>& frames, int& selected, bool forward) const;
};

// Everything a step can change, as it stood when the step began: every line
// of the frame, kept as the frame keeps its parts, so taking a state copies
// each part whole rather than a cell at a time.
struct DocumentState {
  BorderImage above{kRows};
  BorderImage top;
  BorderImage beside{kPaperLines};
  BorderImage bottom;
  BorderImage below{kRows};
  ListingOptions options;

  // The lines of a frame, with these options.
  static DocumentState Of(const DesignFrame& frame, const ListingOptions& options);
};

// What kind of edit a step is. Only steps of one kind may merge, as a
// command's id decides in Qt's and Krita's undo stacks.
enum class StepKind {
  Cells,      // cells or the palette of one frame, maybe with options
  OrgText,    // the Org text and nothing else
  Options,    // the timing model or the keypress exit
  FrameList,  // a frame put in, taken out or moved
  Hold,       // one frame's hold
};

struct EditStep {
  struct Cell {
    // 0 to 13823: the storage order of the frame's parts from the top of the
    // TV frame down (above, top strip, beside, bottom strip, below), one after another.
    uint16_t index;
    uint8_t before;
    uint8_t after;
  };
  std::vector<Cell> cells;
  std::optional<ListingOptions> optionsBefore;  // both set when the palette or an option changed
  std::optional<ListingOptions> optionsAfter;
  unsigned parts = 0;
  int frame = 0;  // the frame whose cells and palette the step changed
  // Shared, not copied: most steps have none, and a frame is large.
  std::shared_ptr<const FrameListChange> frames;

  // What changed from `before` to `after`; an empty step when nothing did.
  static EditStep Between(const DocumentState& before, const DocumentState& after);
  bool Empty() const { return parts == 0; }
  StepKind Kind() const;
  // Takes `next`, made right after this step, into this one when the two
  // are one edit to the user: the keys typed in the Org field, or the keys
  // and arrow clicks of one frame's hold box. False leaves both as they are.
  bool MergeWith(const EditStep& next);
  // Puts the values before (undo) or after (redo) the step into the lines
  // of the frame it was made on and the options: the cells, the palette
  // when the step changed it, the other options when it changed them. Only
  // the cells it keeps are written, so a step of a few cells costs a few
  // writes. The frame list is the document's to apply.
  void Apply(DesignFrame& frame, ListingOptions& options, bool forward) const;
  size_t Bytes() const;
};

// Steps in order, with the position between the undone and the done ones.
// Positions count every step ever recorded, so a position stays valid while
// the oldest steps are dropped.
class EditHistory {
 public:
  // The oldest steps are dropped once more than this are kept.
  static constexpr size_t kMaxSteps = 5000;

  // Drops the undone steps, then appends the step, or merges it into the
  // last one when that step takes it (EditStep::MergeWith) and nothing came
  // between them: no undo, redo or EndRun.
  void Record(EditStep step);
  // The last step recorded, as merged.
  const EditStep& LastStep() const { return steps_.back(); }
  // Whatever is recorded next is a step of its own: the user saved, and an
  // edit from here is a change from the file, or turned to another frame.
  void EndRun() { runStart_ = position_; }

  bool CanUndo() const { return position_ > first_; }
  bool CanRedo() const { return position_ < first_ + steps_.size(); }
  // The step that Undo or Redo would apply, moving the position.
  const EditStep& StepBack();
  const EditStep& StepForward();

  size_t StepCount() const { return steps_.size(); }
  size_t Bytes() const;

 private:
  std::deque<EditStep> steps_;
  uint64_t first_ = 0;     // the position before steps_[0]
  uint64_t position_ = 0;  // steps before it are done, steps from it are undone
  uint64_t runStart_ = 0;  // a step may merge only into one recorded after this position
};

}  // namespace qf

/*
 * Turns the difference between two document states into a compact step, plays steps backward or
 * forward, and keeps them in a bounded line. Between numbers cells across the five parts of a
 * frame, and Apply walks the same parts in the same order, so both depend on PartsOf. Record
 * merges or appends a finished step; StepBack and StepForward only move the position and hand the
 * step out, leaving the caller to apply it.
 */
#include "EditHistory.h"

#include <array>

namespace qf {
namespace {

// Leaves the palette out, because Between gives a palette change its own part bit.
bool SameOptions(const ListingOptions& a, const ListingOptions& b) {
  return a.Org == b.Org && a.Timing == b.Timing && a.ExitOnKeypress == b.ExitOnKeypress;
}

// The state's parts in the order their cells are numbered, from the top of
// the TV frame down, and the part bit a change to each touches.
template <typename State>
auto PartsOf(State& state) {
  return std::array{&state.above, &state.top, &state.beside, &state.bottom, &state.below};
}
// Must stay in step with PartsOf: entry i is the bit for its part i.
constexpr std::array<unsigned, 5> kPartBits = {kOuterPart, kTopPart, kOuterPart, kBottomPart, kOuterPart};

void AddCells(const BorderImage& before, const BorderImage& after, size_t offset, EditStep& step, unsigned part) {
  const BorderImage::Cells& was = before.StorageOrder();
  const BorderImage::Cells& is = after.StorageOrder();
  if (was == is) return;  // most edits leave most of the frame's parts alone
  for (size_t i = 0; i < was.size(); ++i) {
    if (was[i] == is[i]) continue;
    step.cells.push_back({static_cast<uint16_t>(offset + i), was[i], is[i]});
    step.parts |= part;
  }
}

}  // namespace

// The palette kept is the one in `options`; the frame's own is not read.
DocumentState DocumentState::Of(const DesignFrame& frame, const ListingOptions& options) {
  return {frame.above, frame.top, frame.beside, frame.bottom, frame.below, options};
}

EditStep EditStep::Between(const DocumentState& before, const DocumentState& after) {
  EditStep step;
  const auto was = PartsOf(before);
  const auto is = PartsOf(after);
  size_t offset = 0;
  for (size_t part = 0; part < was.size(); ++part) {
    AddCells(*was[part], *is[part], offset, step, kPartBits[part]);
    offset += was[part]->StorageOrder().size();
  }
  if (before.options.Palette != after.options.Palette) step.parts |= kPalettePart;
  if (!SameOptions(before.options, after.options)) step.parts |= kOptionsPart;
  // Either change stores both option sets whole; the part bits tell Apply which fields to write
  // back.
  if (step.parts & (kPalettePart | kOptionsPart)) {
    step.optionsBefore = before.options;
    step.optionsAfter = after.options;
  }
  step.cells.shrink_to_fit();
  return step;
}

void EditStep::Apply(DesignFrame& frame, ListingOptions& state, bool forward) const {
  const auto lines = PartsOf(frame);
  for (const Cell& cell : cells) {
    // The part that holds the cell, and the cell's place in it.
    size_t index = cell.index, part = 0;
    while (index >= lines[part]->StorageOrder().size()) index -= lines[part++]->StorageOrder().size();
    lines[part]->StorageOrder()[index] = forward ? cell.after : cell.before;
  }
  // A step without options changed cells at most, so the options stay as they are.
  if (!optionsBefore) return;
  // A step's options carry the palette of the frame it was made on; another
  // frame's palette must not come back with an Org typed there.
  const ListingOptions& options = forward ? *optionsAfter : *optionsBefore;
  if (parts & kPalettePart) state.Palette = options.Palette;
  if (parts & kOptionsPart) {
    state.Org = options.Org;
    state.Timing = options.Timing;
    state.ExitOnKeypress = options.ExitOnKeypress;
  }
}

void FrameListChange::Apply(std::vector<DesignFrame>& frames, int& selected, bool forward) const {
  const auto position = [&frames](int index) { return frames.begin() + index; };
  switch (kind) {
    case Kind::Insert:
    case Kind::Remove:
      // Redoing an insert and undoing a removal both put the frame in; the other two cases take it
      // out. The list gets a copy, so the step can be applied again.
      if ((kind == Kind::Insert) == forward)
        frames.insert(position(at), *frame);
      else
        frames.erase(position(at));
      break;
    case Kind::Move: {
      // `into` counts places after the frame is taken out. Moving 1 to 3 in A B C D gives A C D,
      // then A C D B; undo takes out 3 and inserts at 1, restoring A B C D.
      const int from = forward ? at : to, into = forward ? to : at;
      DesignFrame moved = std::move(frames[static_cast<size_t>(from)]);
      frames.erase(position(from));
      frames.insert(position(into), std::move(moved));
      break;
    }
    case Kind::Hold:
      frames[static_cast<size_t>(at)].hold = forward ? holdAfter : holdBefore;
      break;
  }
  selected = forward ? selectedAfter : selectedBefore;
}

namespace {

// A frame's lines are held apart from the frame itself.
size_t FrameBytes(const DesignFrame& frame) {
  size_t bytes = sizeof(DesignFrame);
  for (const BorderImage* part : PartsOf(frame)) bytes += part->StorageOrder().capacity();
  return bytes;
}

}  // namespace

// An estimate from capacities; a shared frame counts in full for each step that holds it.
size_t EditStep::Bytes() const {
  size_t bytes = sizeof(EditStep) + cells.capacity() * sizeof(Cell);
  if (optionsBefore) bytes += optionsBefore->Org.text.capacity() + optionsAfter->Org.text.capacity();
  if (frames) bytes += sizeof(FrameListChange) + (frames->frame ? FrameBytes(*frames->frame) : 0);
  return bytes;
}

StepKind EditStep::Kind() const {
  if (frames) return frames->kind == FrameListChange::Kind::Hold ? StepKind::Hold : StepKind::FrameList;
  // Options changed together with cells or the palette count as Cells, which never merges. Past
  // this line both option sets are present.
  if (parts != kOptionsPart) return StepKind::Cells;
  const bool orgOnly = optionsBefore->Timing == optionsAfter->Timing &&
                       optionsBefore->ExitOnKeypress == optionsAfter->ExitOnKeypress;
  return orgOnly ? StepKind::OrgText : StepKind::Options;
}

// Keeps this step's "before" values and takes the "after" values of `next`, so one undo goes back
// to the start of the run.
bool EditStep::MergeWith(const EditStep& next) {
  if (next.Kind() != Kind()) return false;
  switch (Kind()) {
    case StepKind::OrgText:
      optionsAfter = next.optionsAfter;
      return true;
    case StepKind::Hold: {
      if (next.frames->at != frames->at) return false;
      // The change is shared and const, so the merge edits a copy and swaps it in.
      auto joined = std::make_shared<FrameListChange>(*frames);
      joined->holdAfter = next.frames->holdAfter;
      joined->selectedAfter = next.frames->selectedAfter;
      frames = std::move(joined);
      return true;
    }
    case StepKind::Cells:
    case StepKind::Options:
    case StepKind::FrameList:
      break;
  }
  return false;
}

void EditHistory::Record(EditStep step) {
  // Past runStart_ the last step is the one just done: nothing was undone since.
  if (position_ > runStart_ && !CanRedo() && steps_.back().MergeWith(step)) return;
  while (CanRedo()) steps_.pop_back();
  steps_.push_back(std::move(step));
  ++position_;
  // Dropping the oldest step raises first_ and leaves position_ alone: after step 5001 first_ is
  // 1, and the newest step is at index 5001 - 1 - 1 = 4999.
  while (steps_.size() > kMaxSteps) {
    steps_.pop_front();
    ++first_;
  }
}

// Call only when CanUndo. With first_ 2 and position_ 7, the position becomes 6 and steps_[4] is
// returned. Moving runStart_ keeps the next recorded step from merging.
const EditStep& EditHistory::StepBack() {
  --position_;
  runStart_ = position_;
  return steps_[position_ - first_];
}

// Call only when CanRedo. The position moves first, so the step just passed is one below it.
const EditStep& EditHistory::StepForward() {
  ++position_;
  runStart_ = position_;
  return steps_[position_ - 1 - first_];
}

size_t EditHistory::Bytes() const {
  size_t bytes = sizeof(EditHistory);
  for (const EditStep& step : steps_) bytes += step.Bytes();
  return bytes;
}

}  // namespace qf

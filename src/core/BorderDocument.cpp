#include "BorderDocument.h"

#include <algorithm>

#include "BorderFile.h"
#include "DesignFile.h"
#include "OrgRules.h"

namespace qf {

ImageKind ImageKindFor(TimingModel model) { return MachineFor(model).image; }

unsigned PictureChange(Strip strip) { return strip == Strip::Top ? kTopPictureChanged : kBottomPictureChanged; }

namespace {

unsigned PicturePart(Strip strip) { return strip == Strip::Top ? kTopPart : kBottomPart; }

constexpr unsigned kPictureParts = kTopPart | kBottomPart | kPalettePart;
// What showing another frame changes for the listeners: the pictures, the
// palette, and which frame is current.
constexpr unsigned kShownFrameParts = kPictureParts | kFramesPart;
constexpr unsigned kSavedParts[] = {kTopPart, kBottomPart, kPalettePart, kPictureParts | kOptionsPart | kFramesPart};

}  // namespace

BorderDocument::ListenerId BorderDocument::Subscribe(Listener listener) {
  listeners_.push_back({nextListenerId_, std::move(listener)});
  return nextListenerId_++;
}

void BorderDocument::Unsubscribe(ListenerId id) {
  std::erase_if(listeners_, [id](const Subscription& s) { return s.id == id; });
}

void BorderDocument::Notify(unsigned change) {
  if (change == 0) return;
  // A listener may subscribe or unsubscribe while it is told.
  const std::vector<Subscription> listeners = listeners_;
  for (const Subscription& subscription : listeners) subscription.listener(change);
}

std::optional<std::string> BorderDocument::PlacementWarning() const {
  return ContendedOrgReason(options_.Timing, OrgValue());
}

// --- The modified flags, kept as positions in the history ---

bool BorderDocument::Modified(SavedKind kind) const {
  return (openParts_ & kSavedParts[kind]) || history_.TouchedBetween(savedAt_[kind], history_.Position(), kSavedParts[kind]);
}

bool BorderDocument::IsModified() const {
  if (HoldsDesign()) return Modified(kSavedDesign);
  return Modified(kSavedTop) || Modified(kSavedBottom) || Modified(kSavedPalette);
}

bool BorderDocument::IsModified(Strip strip) const { return Modified(strip == Strip::Top ? kSavedTop : kSavedBottom); }

bool BorderDocument::IsPaletteModified() const { return Modified(kSavedPalette); }

void BorderDocument::MarkSaved(SavedKind kind) {
  savedAt_[kind] = history_.Position();
  history_.SealLast();
}

unsigned BorderDocument::ChangeBits(unsigned parts, bool wasModified) const {
  unsigned change = 0;
  if (parts & kTopPart) change |= kTopPictureChanged;
  if (parts & kBottomPart) change |= kBottomPictureChanged;
  if (parts & kPalettePart) change |= kPaletteChanged;
  if (parts & kOptionsPart) change |= kOptionsChanged;
  if (parts & kFramesPart) change |= kFramesChanged;
  if (wasModified != IsModified()) change |= kModifiedChanged;
  return change;
}

// --- Steps ---

void BorderDocument::BeginStep() {
  if (stepDepth_++ > 0) return;
  stepStart_ = State();
  openParts_ = 0;
}

void BorderDocument::EndStep() {
  if (stepDepth_ == 0) return;
  const bool wasModified = IsModified();
  if (--stepDepth_ > 0) return;
  CloseStep();
  Notify(ChangeBits(0, wasModified));
}

namespace {

// A step that changed the Org text and nothing else.
bool OrgOnly(const EditStep& step) {
  return step.parts == kOptionsPart && step.optionsBefore->Timing == step.optionsAfter->Timing &&
         step.optionsBefore->ExitOnKeypress == step.optionsAfter->ExitOnKeypress;
}

// A step that changed one frame's hold and nothing else.
bool HoldStep(const EditStep& step) { return step.frames && step.frames->kind == FrameListChange::Kind::Hold; }

}  // namespace

void BorderDocument::CloseStep() {
  EditStep step = EditStep::Between(stepStart_, State());
  step.frame = current_;
  openParts_ = 0;
  if (step.Empty()) return;
  // Typing in the Org field is one step, however many keys it takes.
  if (OrgOnly(step) && history_.LastStepExtendable() && OrgOnly(history_.LastStep())) {
    history_.ExtendLast(step);
    return;
  }
  Record(std::move(step));
}

void BorderDocument::Record(EditStep step) {
  // A saved state among the undone steps about to be dropped is gone for good.
  for (uint64_t& saved : savedAt_) {
    if (saved != EditHistory::kLost && saved > history_.Position()) saved = EditHistory::kLost;
  }
  history_.Record(std::move(step));
}

void BorderDocument::Undo() {
  if (stepDepth_ > 0 || !history_.CanUndo()) return;
  const bool wasModified = IsModified();
  ApplyStep(history_.StepBack(), false, wasModified);
}

void BorderDocument::Redo() {
  if (!CanRedo()) return;
  const bool wasModified = IsModified();
  ApplyStep(history_.StepForward(), true, wasModified);
}

// An edit of another frame's cells or palette shows that frame first, so
// the user sees what undo or redo changed. Whenever another frame comes to
// be shown, the listeners are told what choosing it tells them (a hold
// step's own parts leave out the pictures and palette it now shows).
void BorderDocument::ApplyStep(const EditStep& step, bool forward, bool wasModified) {
  unsigned parts = step.parts;
  if (step.frames) {
    const int shown = current_;
    StoreCurrentFrame();
    step.frames->Apply(frames_, current_, forward);
    ShowCurrentFrame();
    if (current_ != shown) parts |= kShownFrameParts;
    Notify(ChangeBits(parts, wasModified));
    return;
  }
  if ((parts & kPictureParts) && step.frame != current_ && step.frame < FrameCount()) {
    StoreCurrentFrame();
    current_ = step.frame;
    ShowCurrentFrame();
    parts |= kShownFrameParts;
  }
  DocumentState state = State();
  step.Apply(state, forward);
  top_ = state.top;
  bottom_ = state.bottom;
  options_ = state.options;
  Notify(ChangeBits(parts, wasModified));
}

void BorderDocument::ForgetHistory() {
  const bool wasModified = IsModified();
  history_ = EditHistory();
  stepDepth_ = 0;
  openParts_ = 0;
  for (uint64_t& saved : savedAt_) saved = history_.Position();
  Notify(ChangeBits(0, wasModified));
}

// --- Border files ---

Outcome BorderDocument::LoadPicture(Strip strip, const std::string& path) {
  BorderImage picture = Picture(strip);
  PaletteColours palette = options_.Palette;
  if (Outcome loaded = LoadBorderFile(path, picture, palette); !loaded.ok()) return loaded;
  const bool wasModified = IsModified();
  const DocumentState before = State();
  BeginStep();
  PictureRef(strip) = picture;
  options_.Palette = palette;
  top_.MergeSpacerRuns();
  const unsigned parts = EditStep::Between(before, State()).parts | PicturePart(strip);
  if (--stepDepth_ == 0) CloseStep();
  // The picture is as its file holds it, up to the merge, and the palette is the file's.
  MarkSaved(strip == Strip::Top ? kSavedTop : kSavedBottom);
  MarkSaved(kSavedPalette);
  Notify(ChangeBits(parts, wasModified));
  return Outcome::Success();
}

Outcome BorderDocument::SavePicture(Strip strip, const std::string& path) {
  Outcome saved = SaveBorderFile(path, Picture(strip), options_.Palette);
  if (!saved.ok()) return saved;
  const bool wasModified = IsModified();
  MarkSaved(strip == Strip::Top ? kSavedTop : kSavedBottom);
  MarkSaved(kSavedPalette);
  Notify(ChangeBits(0, wasModified));
  return saved;
}

// --- Edits ---

// Runs an edit of one picture inside a step and tells the listeners when it changed anything.
void BorderDocument::EditPicture(Strip strip, const std::function<void(BorderImage&)>& change) {
  BeginStep();
  const BorderImage before = Picture(strip);
  change(PictureRef(strip));
  if (Picture(strip) != before) {
    const bool wasModified = IsModified();
    openParts_ |= PicturePart(strip);
    Notify(ChangeBits(PicturePart(strip), wasModified));
  }
  EndStep();
}

void BorderDocument::ClearPicture(Strip strip) {
  EditPicture(strip, [](BorderImage& picture) { picture.ClearImage(); });
}

void BorderDocument::PaintCell(Strip strip, int row, int unit, uint8_t slot) {
  EditPicture(strip, [=](BorderImage& picture) { picture.PaintCell(row, unit, slot); });
}

void BorderDocument::InsertSpacer(Strip strip, int row, int unit) {
  EditPicture(strip, [=](BorderImage& picture) { picture.InsertSpacer(row, unit); });
}

void BorderDocument::RemoveSpacer(Strip strip, int row, int unit) {
  EditPicture(strip, [=](BorderImage& picture) { picture.RemoveSpacer(row, unit); });
}

namespace {

// The crossed cells are found first: painting a spacer moves the cells after it.
void PaintCells(BorderImage& picture, RowPosition from, RowPosition to, uint8_t slot, bool startCell) {
  const std::vector<CellRef> cells = CellsAlongLine(picture, from, to);
  for (size_t i = startCell ? 0 : 1; i < cells.size(); ++i) picture.SetCell(cells[i].column, cells[i].row, slot);
}

}  // namespace

void BorderDocument::PaintStroke(Strip strip, RowPosition from, RowPosition to, uint8_t slot) {
  EditPicture(strip, [=](BorderImage& picture) { PaintCells(picture, from, to, slot, true); });
}

void BorderDocument::ContinueStroke(Strip strip, RowPosition from, RowPosition to, uint8_t slot) {
  EditPicture(strip, [=](BorderImage& picture) { PaintCells(picture, from, to, slot, false); });
}

void BorderDocument::ReplacePicture(Strip strip, const BorderImage& picture) {
  EditPicture(strip, [&picture](BorderImage& target) { target = picture; });
}

// A merge keeps what the routine does, but it changes the cells, so it is a
// step like any other: undoing an older edit must find the cells it left.
void BorderDocument::MergeTopSpacerRuns() {
  EditPicture(Strip::Top, [](BorderImage& picture) { picture.MergeSpacerRuns(); });
}

void BorderDocument::SetOptions(const ListingOptions& options) {
  BeginStep();
  const bool wasModified = IsModified();
  unsigned parts = 0;
  if (options.Palette != options_.Palette) parts |= kPalettePart;
  if (options.Org != options_.Org || options.Timing != options_.Timing ||
      options.ExitOnKeypress != options_.ExitOnKeypress)
    parts |= kOptionsPart;
  options_ = options;
  openParts_ |= parts;
  Notify(parts ? ChangeBits(parts, wasModified) : 0u);
  EndStep();
}

void BorderDocument::SetPaletteSlot(int slot, int colour) {
  if (slot < 0 || slot >= kSlotCount) return;
  PaletteColours palette = options_.Palette;
  palette[slot] = colour;
  SetPalette(palette);
}

void BorderDocument::SetPalette(const PaletteColours& palette) {
  ListingOptions options = options_;
  options.Palette = palette;
  SetOptions(options);
}

// The options are the user's settings for the routine, not part of a border
// file, so changing them leaves the pictures saved.
void BorderDocument::SetOrgText(const std::string& text) {
  ListingOptions options = options_;
  options.Org = Org::Parse(text);
  SetOptions(options);
}

void BorderDocument::SetTiming(TimingModel model) {
  ListingOptions options = options_;
  options.Timing = model;
  SetOptions(options);
}

void BorderDocument::SetExitOnKeypress(bool exit) {
  ListingOptions options = options_;
  options.ExitOnKeypress = exit;
  SetOptions(options);
}

BorderImage BorderDocument::ExportedTop() const {
  BorderImage merged = top_;
  merged.MergeSpacerRuns();
  return merged;
}

}  // namespace qf

namespace qf {

// --- Frames ---

void BorderDocument::StoreCurrentFrame() {
  DesignFrame& frame = frames_[static_cast<size_t>(current_)];
  frame.top = top_;
  frame.bottom = bottom_;
  frame.palette = options_.Palette;
}

void BorderDocument::ShowCurrentFrame() {
  const DesignFrame& frame = frames_[static_cast<size_t>(current_)];
  top_ = frame.top;
  bottom_ = frame.bottom;
  options_.Palette = frame.palette;
}

DesignFrame BorderDocument::Frame(int frame) const {
  DesignFrame copy = frames_.at(static_cast<size_t>(frame));
  if (frame == current_) {
    copy.top = top_;
    copy.bottom = bottom_;
    copy.palette = options_.Palette;
  }
  return copy;
}

// An open step (a drag) is recorded on the frame it was made on, and goes
// on afterwards on the frame now shown.
void BorderDocument::SelectFrame(int frame) {
  if (frame < 0 || frame >= FrameCount() || frame == current_) return;
  const bool wasModified = IsModified();
  const bool open = stepDepth_ > 0;
  if (open) CloseStep();
  // A run of holds ends with its frame shown: back on it, a hold is a step of its own.
  if (history_.LastStepExtendable() && HoldStep(history_.LastStep())) history_.SealLast();
  StoreCurrentFrame();
  current_ = frame;
  ShowCurrentFrame();
  if (open) stepStart_ = State();
  Notify(ChangeBits(kShownFrameParts, wasModified));
}

void BorderDocument::ChangeFrames(FrameListChange change) {
  const bool wasModified = IsModified();
  const bool open = stepDepth_ > 0;
  if (open) CloseStep();
  // The hold box sets a hold at every key and arrow click; like typing in
  // the Org field, a run of them on one frame is one step.
  const bool holdRun = change.kind == FrameListChange::Kind::Hold && history_.LastStepExtendable() &&
                       HoldStep(history_.LastStep()) && history_.LastStep().frames->at == change.at;
  change.selectedBefore = current_;
  StoreCurrentFrame();
  EditStep step;
  step.frame = current_;
  // A hold leaves the pictures shown as they are; every other change may show another frame.
  step.parts = kFramesPart | (change.kind == FrameListChange::Kind::Hold ? 0u : kPictureParts);
  change.Apply(frames_, current_, true);
  step.frames = std::make_shared<const FrameListChange>(std::move(change));
  ShowCurrentFrame();
  if (holdRun)
    history_.ExtendLast(step);
  else
    Record(std::move(step));
  if (open) stepStart_ = State();
  Notify(ChangeBits(history_.LastStep().parts, wasModified));
}

void BorderDocument::AddFrame() {
  if (FrameCount() >= kMaxDesignFrames) return;
  FrameListChange change;
  change.kind = FrameListChange::Kind::Insert;
  change.at = current_ + 1;
  DesignFrame empty;
  empty.palette = options_.Palette;
  empty.hold = frames_[static_cast<size_t>(current_)].hold;
  change.frame = std::make_shared<const DesignFrame>(std::move(empty));
  change.selectedAfter = change.at;
  ChangeFrames(std::move(change));
}

void BorderDocument::DuplicateFrame() {
  if (FrameCount() >= kMaxDesignFrames) return;
  FrameListChange change;
  change.kind = FrameListChange::Kind::Insert;
  change.at = current_ + 1;
  change.frame = std::make_shared<const DesignFrame>(Frame(current_));
  change.selectedAfter = change.at;
  ChangeFrames(std::move(change));
}

void BorderDocument::DeleteFrame() {
  if (FrameCount() <= 1) return;
  FrameListChange change;
  change.kind = FrameListChange::Kind::Remove;
  change.at = current_;
  change.frame = std::make_shared<const DesignFrame>(Frame(current_));
  change.selectedAfter = std::min(current_, FrameCount() - 2);
  ChangeFrames(std::move(change));
}

// The current frame stays current wherever the move takes it.
void BorderDocument::MoveFrame(int from, int to) {
  const int count = FrameCount();
  if (from < 0 || from >= count || to < 0 || to >= count || from == to) return;
  FrameListChange change;
  change.kind = FrameListChange::Kind::Move;
  change.at = from;
  change.to = to;
  if (current_ == from)
    change.selectedAfter = to;
  else if (from < current_ && to >= current_)
    change.selectedAfter = current_ - 1;
  else if (from > current_ && to <= current_)
    change.selectedAfter = current_ + 1;
  else
    change.selectedAfter = current_;
  ChangeFrames(std::move(change));
}

void BorderDocument::SetHold(int frame, int hold) {
  if (frame < 0 || frame >= FrameCount() || hold < kMinHold || hold > kMaxHold) return;
  const int before = frames_[static_cast<size_t>(frame)].hold;
  if (before == hold) return;
  FrameListChange change;
  change.kind = FrameListChange::Kind::Hold;
  change.at = frame;
  change.holdBefore = before;
  change.holdAfter = hold;
  change.selectedAfter = current_;
  ChangeFrames(std::move(change));
}

Design BorderDocument::CurrentDesign() const {
  Design design;
  design.frames = frames_;
  design.frames[static_cast<size_t>(current_)] = Frame(current_);
  design.org = options_.Org;
  design.timing = options_.Timing;
  design.exitOnKeypress = options_.ExitOnKeypress;
  return design;
}

// --- Design files ---

Outcome BorderDocument::LoadDesign(const std::string& path) {
  Design design;
  if (Outcome loaded = LoadDesignFile(path, design); !loaded.ok()) return loaded;
  if (design.frames.empty()) return Outcome::Failure("The design file \"" + path + "\" holds no frame.");
  frames_ = std::move(design.frames);
  current_ = 0;
  options_ = ListingOptions{};
  options_.Org = design.org;
  options_.Timing = design.timing;
  options_.ExitOnKeypress = design.exitOnKeypress;
  ShowCurrentFrame();
  designPath_ = path;
  history_ = EditHistory();
  stepDepth_ = 0;
  openParts_ = 0;
  for (uint64_t& saved : savedAt_) saved = history_.Position();
  Notify(kTopPictureChanged | kBottomPictureChanged | kPaletteChanged | kOptionsChanged | kModifiedChanged |
         kFramesChanged | kDesignFileChanged);
  return Outcome::Success();
}

Outcome BorderDocument::SaveDesign(const std::string& path) {
  Outcome saved = SaveDesignFile(path, CurrentDesign());
  if (!saved.ok()) return saved;
  const bool wasModified = IsModified();
  const bool renamed = path != designPath_;
  designPath_ = path;
  // The design file holds the pictures and palette too: no question about them before a load.
  for (SavedKind kind : {kSavedTop, kSavedBottom, kSavedPalette, kSavedDesign}) MarkSaved(kind);
  Notify(ChangeBits(0, wasModified) | (renamed ? kDesignFileChanged : 0u));
  return saved;
}

}  // namespace qf

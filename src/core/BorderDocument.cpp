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

constexpr unsigned kPictureParts = kTopPart | kBottomPart | kOuterPart | kPalettePart;
// What showing another frame changes for the listeners: the pictures, the
// palette, and which frame is current.
constexpr unsigned kShownFrameParts = kPictureParts | kFramesPart;

// The listeners' words for the parts of a document a step touched.
unsigned ChangeOf(unsigned parts) {
  unsigned change = 0;
  if (parts & kTopPart) change |= kTopPictureChanged;
  if (parts & kBottomPart) change |= kBottomPictureChanged;
  if (parts & kPalettePart) change |= kPaletteChanged;
  if (parts & kOptionsPart) change |= kOptionsChanged;
  if (parts & kFramesPart) change |= kFramesChanged;
  if (parts & kOuterPart) change |= kOuterLinesChanged;
  return change;
}

}  // namespace

// One change of the document, as the listeners hear of it: whatever the
// change touched, told once when it is complete, with kModifiedChanged when
// it turned the modified flag. Every public call that changes the document
// makes one of these first.
class BorderDocument::Change {
 public:
  explicit Change(BorderDocument& document) : document_(document), wasModified_(document.IsModified()) {}
  Change(const Change&) = delete;
  Change& operator=(const Change&) = delete;
  ~Change() {
    if (document_.IsModified() != wasModified_) told_ |= kModifiedChanged;
    document_.Notify(told_);
  }
  void Touched(unsigned parts) { told_ |= ChangeOf(parts); }
  void Tell(unsigned change) { told_ |= change; }

 private:
  BorderDocument& document_;
  const bool wasModified_;
  unsigned told_ = 0;
};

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
  return ContendedOrgReason(design_.timing, OrgValue());
}

// --- The modified flag, by content ---

bool BorderDocument::IsModified() const {
  if (HoldsDesign()) return design_ != savedDesign_;
  return IsModified(Strip::Top) || IsModified(Strip::Bottom) || IsPaletteModified();
}

bool BorderDocument::IsModified(Strip strip) const {
  return Picture(strip) != (strip == Strip::Top ? savedTop_ : savedBottom_);
}

bool BorderDocument::IsPaletteModified() const { return Palette() != savedPalette_; }

// A border file holds one picture and the palette. Typing on after a save
// is a change from the file, so it starts a step of its own.
void BorderDocument::MarkPictureSaved(Strip strip) {
  (strip == Strip::Top ? savedTop_ : savedBottom_) = Picture(strip);
  savedPalette_ = Palette();
  history_.EndRun();
}

void BorderDocument::MarkAllSaved() {
  savedDesign_ = design_;
  MarkPictureSaved(Strip::Top);
  MarkPictureSaved(Strip::Bottom);
}

// --- Steps ---

void BorderDocument::PutOptions(const ListingOptions& options) {
  Shown().palette = options.Palette;
  design_.org = options.Org;
  design_.timing = options.Timing;
  design_.exitOnKeypress = options.ExitOnKeypress;
}

void BorderDocument::BeginStep() {
  if (stepDepth_++ > 0) return;
  stepStart_ = State();
}

void BorderDocument::EndStep() {
  if (stepDepth_ == 0) return;
  if (--stepDepth_ == 0) CloseStep();
}

void BorderDocument::CloseStep() {
  EditStep step = EditStep::Between(stepStart_, State());
  step.frame = current_;
  if (!step.Empty()) history_.Record(std::move(step));
}

void BorderDocument::Undo() {
  if (stepDepth_ > 0 || !history_.CanUndo()) return;
  Change change(*this);
  change.Touched(ApplyStep(history_.StepBack(), false));
}

void BorderDocument::Redo() {
  if (!CanRedo()) return;
  Change change(*this);
  change.Touched(ApplyStep(history_.StepForward(), true));
}

// An edit of another frame's cells or palette shows that frame first, so
// the user sees what undo or redo changed. Whenever another frame comes to
// be shown, the listeners are told what choosing it tells them (a hold
// step's own parts leave out the pictures and palette it now shows).
unsigned BorderDocument::ApplyStep(const EditStep& step, bool forward) {
  const int shown = current_;
  if (step.frames) {
    step.frames->Apply(design_.frames, current_, forward);
  } else {
    if ((step.parts & kPictureParts) && step.frame < FrameCount()) current_ = step.frame;
    ListingOptions options = Options();
    step.Apply(Shown(), options, forward);
    PutOptions(options);
  }
  return step.parts | (current_ != shown ? kShownFrameParts : 0u);
}

void BorderDocument::ForgetHistory() {
  Change change(*this);
  history_ = EditHistory();
  stepDepth_ = 0;
  MarkAllSaved();
}

// --- Border files ---

Outcome BorderDocument::LoadPicture(Strip strip, const std::string& path) {
  BorderImage picture = Picture(strip);
  PaletteColours palette = Palette();
  if (Outcome loaded = LoadBorderFile(path, picture, palette); !loaded.ok()) return loaded;
  Change change(*this);
  BeginStep();
  const DocumentState before = State();
  PictureRef(strip) = picture;
  Shown().palette = palette;
  Shown().top.MergeSpacerRuns();
  change.Touched(EditStep::Between(before, State()).parts | PicturePart(strip));
  EndStep();
  // The picture is as its file holds it, up to the merge, and the palette is the file's.
  MarkPictureSaved(strip);
  return Outcome::Success();
}

Outcome BorderDocument::SavePicture(Strip strip, const std::string& path) {
  Outcome saved = SaveBorderFile(path, Picture(strip), Palette());
  if (!saved.ok()) return saved;
  Change change(*this);
  MarkPictureSaved(strip);
  return saved;
}

// --- Edits ---

// Runs an edit of one picture inside a step; the listeners hear of it when it changed anything.
void BorderDocument::EditPicture(Strip strip, const std::function<void(BorderImage&)>& edit) {
  Change change(*this);
  BeginStep();
  const BorderImage before = Picture(strip);
  edit(PictureRef(strip));
  if (Picture(strip) != before) change.Touched(PicturePart(strip));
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

// The edit works on a copy, so a refused one leaves the frame as it was.
void BorderDocument::EditWhole(const std::function<void(BorderImage&)>& edit) {
  BorderImage whole = WholePicture();
  edit(whole);
  DesignFrame changed = Shown();
  changed.SetWhole(whole);
  Change change(*this);
  BeginStep();
  const DocumentState before = State();
  Shown() = std::move(changed);
  change.Touched(EditStep::Between(before, State()).parts);
  EndStep();
}

void BorderDocument::PaintFrameStroke(RowPosition from, RowPosition to, uint8_t slot) {
  EditWhole([=](BorderImage& whole) { PaintCells(whole, from, to, slot, true); });
}

void BorderDocument::ContinueFrameStroke(RowPosition from, RowPosition to, uint8_t slot) {
  EditWhole([=](BorderImage& whole) { PaintCells(whole, from, to, slot, false); });
}

// A merge keeps what the routine does, but it changes the cells, so it is a
// step like any other: undoing an older edit must find the cells it left.
void BorderDocument::MergeTopSpacerRuns() {
  EditPicture(Strip::Top, [](BorderImage& picture) { picture.MergeSpacerRuns(); });
}

void BorderDocument::SetOptions(const ListingOptions& options) {
  Change change(*this);
  BeginStep();
  // Only the options differ: states without lines say which of them did.
  DocumentState before, after;
  before.options = Options();
  after.options = options;
  change.Touched(EditStep::Between(before, after).parts);
  PutOptions(options);
  EndStep();
}

void BorderDocument::SetPaletteSlot(int slot, int colour) {
  if (slot < 0 || slot >= kSlotCount) return;
  PaletteColours palette = Palette();
  palette[slot] = colour;
  SetPalette(palette);
}

void BorderDocument::SetPalette(const PaletteColours& palette) {
  ListingOptions options = Options();
  options.Palette = palette;
  SetOptions(options);
}

// The options are the user's settings for the routine, not part of a border
// file, so changing them leaves the pictures saved.
void BorderDocument::SetOrgText(const std::string& text) {
  ListingOptions options = Options();
  options.Org = Org::Parse(text);
  SetOptions(options);
}

void BorderDocument::SetTiming(TimingModel model) {
  ListingOptions options = Options();
  options.Timing = model;
  SetOptions(options);
}

void BorderDocument::SetExitOnKeypress(bool exit) {
  ListingOptions options = Options();
  options.ExitOnKeypress = exit;
  SetOptions(options);
}

BorderImage BorderDocument::ExportedTop() const {
  BorderImage merged = Picture(Strip::Top);
  merged.MergeSpacerRuns();
  return merged;
}

// --- Frames ---

// An open step (a drag) is recorded on the frame it was made on, and goes
// on afterwards on the frame now shown. A run of holds or Org keys ends
// here too: back on this frame, a hold is a step of its own.
void BorderDocument::SelectFrame(int frame) {
  if (frame < 0 || frame >= FrameCount() || frame == current_) return;
  Change change(*this);
  const bool open = stepDepth_ > 0;
  if (open) CloseStep();
  history_.EndRun();
  current_ = frame;
  if (open) stepStart_ = State();
  change.Touched(kShownFrameParts);
}

void BorderDocument::ChangeFrames(FrameListChange frames) {
  Change change(*this);
  const bool open = stepDepth_ > 0;
  if (open) CloseStep();
  frames.selectedBefore = current_;
  EditStep step;
  step.frame = current_;
  // A hold leaves the pictures shown as they are; every other change may show another frame.
  step.parts = kFramesPart | (frames.kind == FrameListChange::Kind::Hold ? 0u : kPictureParts);
  frames.Apply(design_.frames, current_, true);
  step.frames = std::make_shared<const FrameListChange>(std::move(frames));
  change.Touched(step.parts);
  // The hold box sets a hold at every key and arrow click; the step merges them.
  history_.Record(std::move(step));
  if (open) stepStart_ = State();
}

void BorderDocument::AddFrame() {
  if (FrameCount() >= kMaxDesignFrames) return;
  FrameListChange change;
  change.kind = FrameListChange::Kind::Insert;
  change.at = current_ + 1;
  DesignFrame empty;
  empty.palette = Palette();
  empty.hold = Shown().hold;
  change.frame = std::make_shared<const DesignFrame>(std::move(empty));
  change.selectedAfter = change.at;
  ChangeFrames(std::move(change));
}

void BorderDocument::DuplicateFrame() {
  if (FrameCount() >= kMaxDesignFrames) return;
  FrameListChange change;
  change.kind = FrameListChange::Kind::Insert;
  change.at = current_ + 1;
  change.frame = std::make_shared<const DesignFrame>(Shown());
  change.selectedAfter = change.at;
  ChangeFrames(std::move(change));
}

void BorderDocument::DeleteFrame() {
  if (FrameCount() <= 1) return;
  FrameListChange change;
  change.kind = FrameListChange::Kind::Remove;
  change.at = current_;
  change.frame = std::make_shared<const DesignFrame>(Shown());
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
  const int before = Frame(frame).hold;
  if (before == hold) return;
  FrameListChange change;
  change.kind = FrameListChange::Kind::Hold;
  change.at = frame;
  change.holdBefore = before;
  change.holdAfter = hold;
  change.selectedAfter = current_;
  ChangeFrames(std::move(change));
}

// --- Design files ---

Outcome BorderDocument::LoadDesign(const std::string& path) {
  Design design;
  if (Outcome loaded = LoadDesignFile(path, design); !loaded.ok()) return loaded;
  if (design.frames.empty()) return Outcome::Failure("The design file \"" + path + "\" holds no frame.");
  Change change(*this);
  design_ = std::move(design);
  current_ = 0;
  designPath_ = path;
  history_ = EditHistory();
  stepDepth_ = 0;
  MarkAllSaved();
  change.Tell(kTopPictureChanged | kBottomPictureChanged | kOuterLinesChanged | kPaletteChanged | kOptionsChanged |
              kModifiedChanged | kFramesChanged | kDesignFileChanged);
  return Outcome::Success();
}

Outcome BorderDocument::SaveDesign(const std::string& path) {
  Outcome saved = SaveDesignFile(path, design_);
  if (!saved.ok()) return saved;
  Change change(*this);
  if (path != designPath_) change.Tell(kDesignFileChanged);
  designPath_ = path;
  // The design file holds the pictures and palette too: no question about them before a load.
  MarkAllSaved();
  return saved;
}

}  // namespace qf

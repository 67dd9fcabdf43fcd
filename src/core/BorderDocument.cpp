#include "BorderDocument.h"

#include <algorithm>

#include "BorderFile.h"
#include "OrgRules.h"

namespace qf {

ImageKind ImageKindFor(TimingModel model) {
  return model == TimingModel::SamCoupe ? ImageKind::Disk : ImageKind::Tape;
}

unsigned PictureChange(Strip strip) { return strip == Strip::Top ? kTopPictureChanged : kBottomPictureChanged; }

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

Outcome BorderDocument::LoadPicture(Strip strip, const std::string& path) {
  BorderImage picture = Picture(strip);
  PaletteColours palette = options_.Palette;
  if (Outcome loaded = LoadBorderFile(path, picture, palette); !loaded.ok()) return loaded;
  const bool wasModified = IsModified();
  unsigned change = PictureChange(strip);
  if (palette != options_.Palette) change |= kPaletteChanged;
  PictureRef(strip) = picture;
  options_.Palette = palette;
  const BorderImage topBefore = top_;
  top_.MergeSpacerRuns();
  if (top_ != topBefore) change |= kTopPictureChanged;
  // The picture is as its file holds it, up to the merge, and the palette is the file's.
  ModifiedRef(strip) = false;
  modifiedPalette_ = false;
  if (wasModified != IsModified()) change |= kModifiedChanged;
  Notify(change);
  return Outcome::Success();
}

Outcome BorderDocument::SavePicture(Strip strip, const std::string& path) {
  Outcome saved = SaveBorderFile(path, Picture(strip), options_.Palette);
  if (!saved.ok()) return saved;
  const bool wasModified = IsModified();
  ModifiedRef(strip) = false;
  modifiedPalette_ = false;
  Notify(wasModified != IsModified() ? kModifiedChanged : 0u);
  return saved;
}

void BorderDocument::PictureEdited(Strip strip, const BorderImage& before) {
  if (Picture(strip) == before) return;
  const bool wasModified = IsModified();
  ModifiedRef(strip) = true;
  Notify(PictureChange(strip) | (wasModified != IsModified() ? kModifiedChanged : 0u));
}

void BorderDocument::ClearPicture(Strip strip) {
  const BorderImage before = Picture(strip);
  PictureRef(strip).ClearImage();
  PictureEdited(strip, before);
}

void BorderDocument::PaintCell(Strip strip, int row, int unit, uint8_t slot) {
  const BorderImage before = Picture(strip);
  PictureRef(strip).PaintCell(row, unit, slot);
  PictureEdited(strip, before);
}

void BorderDocument::InsertSpacer(Strip strip, int row, int unit) {
  const BorderImage before = Picture(strip);
  PictureRef(strip).InsertSpacer(row, unit);
  PictureEdited(strip, before);
}

void BorderDocument::RemoveSpacer(Strip strip, int row, int unit) {
  const BorderImage before = Picture(strip);
  PictureRef(strip).RemoveSpacer(row, unit);
  PictureEdited(strip, before);
}

void BorderDocument::ReplacePicture(Strip strip, const BorderImage& picture) {
  const BorderImage before = Picture(strip);
  PictureRef(strip) = picture;
  PictureEdited(strip, before);
}

void BorderDocument::SetPaletteSlot(int slot, int colour) {
  if (slot < 0 || slot >= kSlotCount) return;
  PaletteColours palette = options_.Palette;
  palette[slot] = colour;
  SetPalette(palette);
}

void BorderDocument::SetPalette(const PaletteColours& palette) {
  if (palette == options_.Palette) return;
  const bool wasModified = IsModified();
  options_.Palette = palette;
  modifiedPalette_ = true;
  Notify(kPaletteChanged | (wasModified != IsModified() ? kModifiedChanged : 0u));
}

// The options are the user's settings for the routine, not part of a border
// file, so changing them leaves the pictures saved.
void BorderDocument::SetOrgText(const std::string& text) {
  if (text == options_.Org) return;
  options_.Org = text;
  Notify(kOptionsChanged);
}

void BorderDocument::SetTiming(TimingModel model) {
  if (model == options_.Timing) return;
  options_.Timing = model;
  Notify(kOptionsChanged);
}

void BorderDocument::SetExitOnKeypress(bool exit) {
  if (exit == options_.ExitOnKeypress) return;
  options_.ExitOnKeypress = exit;
  Notify(kOptionsChanged);
}

void BorderDocument::MergeTopSpacerRuns() {
  const BorderImage before = top_;
  top_.MergeSpacerRuns();
  // A merge keeps what the routine does; it is no edit of the user's.
  if (top_ != before) Notify(kTopPictureChanged);
}

BorderImage BorderDocument::ExportedTop() const {
  BorderImage merged = top_;
  merged.MergeSpacerRuns();
  return merged;
}

}  // namespace qf

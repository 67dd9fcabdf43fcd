#pragma once
// The document a user edits: the two border pictures, the palette they
// share, the options of the routine, and whether any of it has changed since
// it was last loaded or saved. Both front ends work on one of these, so the
// document's rules (the spacer merge, which image a timing model makes) are
// written here once.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BorderImage.h"
#include "Listing.h"
#include "MarrowUtils.h"
#include "Palette.h"

namespace qf {

enum class Strip { Top, Bottom };

// The machine image an export makes: Spectrum models load from tape, the SAM
// Coupé boots from disk.
enum class ImageKind { Tape, Disk };
ImageKind ImageKindFor(TimingModel model);

// What a change touched; listeners get the union of these bits.
enum DocumentChange : unsigned {
  kTopPictureChanged = 1u << 0,
  kBottomPictureChanged = 1u << 1,
  kPaletteChanged = 1u << 2,
  kOptionsChanged = 1u << 3,
  kModifiedChanged = 1u << 4,
};

unsigned PictureChange(Strip strip);

class BorderDocument {
 public:
  using Listener = std::function<void(unsigned change)>;
  using ListenerId = int;

  BorderDocument() = default;
  BorderDocument(const BorderDocument&) = delete;
  BorderDocument& operator=(const BorderDocument&) = delete;

  // Listeners hear of every change after it was made, in the order they subscribed.
  ListenerId Subscribe(Listener listener);
  void Unsubscribe(ListenerId id);

  const BorderImage& Picture(Strip strip) const { return strip == Strip::Top ? top_ : bottom_; }
  const PaletteColours& Palette() const { return options_.Palette; }
  const std::string& OrgText() const { return options_.Org; }
  TimingModel Timing() const { return options_.Timing; }
  bool ExitOnKeypress() const { return options_.ExitOnKeypress; }
  // The generator inputs besides the pictures.
  const ListingOptions& Options() const { return options_; }
  ImageKind ExportImageKind() const { return ImageKindFor(options_.Timing); }
  // The address the routine is assembled for.
  int32_t OrgValue() const { return ListingOrgValue(options_.Org); }
  // Why the routine at this Org would lose its timing on the chosen machine;
  // an image export refuses it, a listing is written with this warning.
  std::optional<std::string> PlacementWarning() const;

  // Unsaved changes: to either picture, or to the palette since a border
  // file last brought or took it.
  bool IsModified() const { return modifiedTop_ || modifiedBottom_ || modifiedPalette_; }
  bool IsModified(Strip strip) const { return strip == Strip::Top ? modifiedTop_ : modifiedBottom_; }

  // Reads a border file into one picture, its palette replacing the current
  // one. A refused or unreadable file changes nothing.
  Outcome LoadPicture(Strip strip, const std::string& path);
  // Writes one picture with the palette; the picture and the palette count
  // as saved once the file is written.
  Outcome SavePicture(Strip strip, const std::string& path);

  void ClearPicture(Strip strip);
  void PaintCell(Strip strip, int row, int unit, uint8_t slot);
  void InsertSpacer(Strip strip, int row, int unit);
  void RemoveSpacer(Strip strip, int row, int unit);
  // Puts a whole picture in place, as an undo step or a test fixture does.
  void ReplacePicture(Strip strip, const BorderImage& picture);

  void SetPaletteSlot(int slot, int colour);
  void SetPalette(const PaletteColours& palette);
  void SetOrgText(const std::string& text);
  void SetTiming(TimingModel model);
  void SetExitOnKeypress(bool exit);

  // The top picture keeps no run of three spacers: a border file loaded into
  // either picture, and every save or export, merge such runs into colour
  // cells first. The bottom picture is never merged.
  void MergeTopSpacerRuns();
  // The top picture as it will be exported: merged, without changing the document.
  BorderImage ExportedTop() const;

 private:
  BorderImage& PictureRef(Strip strip) { return strip == Strip::Top ? top_ : bottom_; }
  bool& ModifiedRef(Strip strip) { return strip == Strip::Top ? modifiedTop_ : modifiedBottom_; }
  // Sets the picture's flag after an edit that changed it, and tells the listeners.
  void PictureEdited(Strip strip, const BorderImage& before);
  void Notify(unsigned change);

  BorderImage top_;
  BorderImage bottom_;
  ListingOptions options_;
  bool modifiedTop_ = false;
  bool modifiedBottom_ = false;
  bool modifiedPalette_ = false;
  struct Subscription {
    ListenerId id;
    Listener listener;
  };
  std::vector<Subscription> listeners_;
  ListenerId nextListenerId_ = 1;
};

}  // namespace qf

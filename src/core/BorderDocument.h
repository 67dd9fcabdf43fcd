#pragma once
// The document a user edits: a design of one or more frames, each with two
// border pictures, the palette they share and its hold; the options of the
// routine; and whether any of it has changed since it was last loaded or
// saved. One frame is the current one: its pictures and palette are what
// Picture, Palette and every edit work on, so a one-frame document is the
// still design it always was. The document holds its design and nothing
// beside it: each frame is kept once, the current one included. Both front ends work on one of these, so the
// document's rules (the spacer merge, which image a timing model makes) are
// written here once.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BorderImage.h"
#include "Design.h"
#include "EditHistory.h"
#include "Listing.h"
#include "Machines.h"
#include "MarrowUtils.h"
#include "Palette.h"
#include "Stroke.h"

namespace qf {

// The machine image an export makes, as the model's entry says.
ImageKind ImageKindFor(TimingModel model);

// What a change touched; listeners get the union of these bits.
enum DocumentChange : unsigned {
  kTopPictureChanged = 1u << 0,
  kBottomPictureChanged = 1u << 1,
  kPaletteChanged = 1u << 2,
  kOptionsChanged = 1u << 3,
  kModifiedChanged = 1u << 4,
  kFramesChanged = 1u << 5,       // the list of frames, a hold, or which frame is current
  kDesignFileChanged = 1u << 6,   // the design file the document was loaded from or saved to
  // Lines of the current frame outside the strips: above them, beside the
  // paper, below them. The two picture bits keep meaning a strip's band.
  kOuterLinesChanged = 1u << 7,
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

  // The current frame's pictures and palette.
  const BorderImage& Picture(Strip strip) const { return strip == Strip::Top ? Shown().top : Shown().bottom; }
  const PaletteColours& Palette() const { return Shown().palette; }
  const std::string& OrgText() const { return design_.org.text; }
  TimingModel Timing() const { return design_.timing; }
  bool ExitOnKeypress() const { return design_.exitOnKeypress; }
  // The generator inputs besides the pictures, with the current frame's palette.
  ListingOptions Options() const { return design_.OptionsFor(current_); }
  ImageKind ExportImageKind() const { return ImageKindFor(design_.timing); }
  // The address the routine is assembled for.
  int32_t OrgValue() const { return design_.org.address; }
  // Why the routine at this Org would lose its timing on the chosen machine;
  // an image export refuses it, a listing is written with this warning.
  std::optional<std::string> PlacementWarning() const;

  // Unsaved changes, told by content, not by history: whatever edits and
  // undos led here, the document is modified when it differs from what was
  // last loaded or saved. A document that holds a design (HoldsDesign) is
  // compared whole with its last design load or save, options included. A
  // still one compares each picture, and the palette, with what a border
  // file last brought or took. Lines painted outside the strips make the
  // document a design, as no border file can hold them.
  bool IsModified() const;
  bool IsModified(Strip strip) const;
  bool IsPaletteModified() const;

  // --- The design's frames ---
  int FrameCount() const { return static_cast<int>(design_.frames.size()); }
  int CurrentFrame() const { return current_; }
  const DesignFrame& Frame(int frame) const { return design_.frames.at(static_cast<size_t>(frame)); }
  // Makes another frame the one the pictures and palette show. Not an undo
  // step: it changes what the user looks at, not the design.
  void SelectFrame(int frame);
  // Each of these is one undo step and selects the frame it made or moved.
  // A new empty frame after the current one, with its palette and hold.
  void AddFrame();
  // A copy of the current frame after it.
  void DuplicateFrame();
  // The current frame goes, unless it is the only one; the next one (or the
  // one before the last) becomes current.
  void DeleteFrame();
  void MoveFrame(int from, int to);
  // A hold outside kMinHold to kMaxHold is refused. Holds of one frame in a
  // row are one undo step, until another change, another frame chosen, an
  // undo or a save comes between.
  void SetHold(int frame, int hold);

  // The whole design as painted: every frame, the options.
  const Design& CurrentDesign() const { return design_; }
  // The design as the exports make it (every top picture merged).
  Design ExportedDesign() const { return qf::ExportedDesign(CurrentDesign()); }
  // Whether the document is a design rather than a still picture: a design
  // file was loaded or saved, it has more than one frame, or its frame
  // paints lines outside the strips, which only a design file holds.
  bool HoldsDesign() const {
    return !designPath_.empty() || design_.frames.size() > 1 || !Shown().PaintsOnlyStrips();
  }
  // The design file last loaded or saved, empty when none was.
  const std::string& DesignPath() const { return designPath_; }
  // Reads a design file; a refused file changes nothing. The design starts
  // a new history, counted as saved, on its first frame.
  Outcome LoadDesign(const std::string& path);
  // Writes the design; it counts as saved once the file is written.
  Outcome SaveDesign(const std::string& path);

  // Groups every edit until the matching EndStep into one undo step (one
  // drag of the mouse). Steps nest; an edit outside any is a step of its own.
  void BeginStep();
  void EndStep();
  bool CanUndo() const { return history_.CanUndo() || stepDepth_ > 0; }
  bool CanRedo() const { return history_.CanRedo() && stepDepth_ == 0; }
  // Each tells the listeners what the step touched.
  void Undo();
  void Redo();
  const EditHistory& History() const { return history_; }
  // Starts a new history with the document as it stands counted as saved.
  void ForgetHistory();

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
  // Paints every cell a straight line from `from` to `to` crosses, as the
  // picture stood before it: a drag between two mouse events, or the line tool.
  void PaintStroke(Strip strip, RowPosition from, RowPosition to, uint8_t slot);
  // The same for a drag going on: the cell at `from` was painted by the
  // mouse event before, maybe with another slot, and keeps what it got.
  void ContinueStroke(Strip strip, RowPosition from, RowPosition to, uint8_t slot);
  // Changes one picture by an operation of the picture model (PictureTools),
  // as one edit: undone in one step, told to the listeners once.
  void EditPicture(Strip strip, const std::function<void(BorderImage&)>& change);
  // Puts a whole picture in place, as an undo step or a test fixture does.
  void ReplacePicture(Strip strip, const BorderImage& picture);

  // --- The current frame's every line (kFrameLines of them, from the top of
  // the TV frame), of which the strips are two bands: an edit here on a
  // band's line is an edit of that strip's picture, and the reverse.
  BorderImage WholePicture() const { return Shown().Whole(); }
  // Changes the whole frame's picture as one edit: undone in one step, told
  // to the listeners once with every part it changed. A change that leaves
  // the picture with another number of lines is a fault of the caller
  // (std::invalid_argument) and changes nothing.
  void EditWhole(const std::function<void(BorderImage&)>& change);
  // PaintStroke and ContinueStroke over the whole frame, rows being frame lines.
  void PaintFrameStroke(RowPosition from, RowPosition to, uint8_t slot);
  void ContinueFrameStroke(RowPosition from, RowPosition to, uint8_t slot);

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
  class Change;

  const DesignFrame& Shown() const { return design_.frames[static_cast<size_t>(current_)]; }
  DesignFrame& Shown() { return design_.frames[static_cast<size_t>(current_)]; }
  BorderImage& PictureRef(Strip strip) { return strip == Strip::Top ? Shown().top : Shown().bottom; }
  DocumentState State() const { return DocumentState::Of(Shown(), Options()); }
  // Puts the options' palette into the current frame, the others into the design.
  void PutOptions(const ListingOptions& options);
  // Records the open step once the outermost EndStep is reached.
  void CloseStep();
  // Records and makes one change of the frame list.
  void ChangeFrames(FrameListChange change);
  // Puts a step's values before (undo) or after (redo) into the document;
  // returns the parts the listeners must hear of.
  unsigned ApplyStep(const EditStep& step, bool forward);
  // What was last loaded or saved, for IsModified to compare with.
  void MarkPictureSaved(Strip strip);
  void MarkAllSaved();
  void SetOptions(const ListingOptions& options);
  void Notify(unsigned change);

  Design design_;
  int current_ = 0;
  EditHistory history_;
  int stepDepth_ = 0;
  DocumentState stepStart_;
  // The last loaded or saved content: each picture and the palette as a
  // border file held them, and the whole design as a design file held it.
  BorderImage savedTop_;
  BorderImage savedBottom_;
  PaletteColours savedPalette_ = kDefaultPalette;
  Design savedDesign_;
  std::string designPath_;
  struct Subscription {
    ListenerId id;
    Listener listener;
  };
  std::vector<Subscription> listeners_;
  ListenerId nextListenerId_ = 1;
};

}  // namespace qf

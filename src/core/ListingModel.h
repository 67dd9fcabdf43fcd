#pragma once
// What sets one machine's listing apart from another's. Every generator fills
// a ListingModel and hands it to AppendModelListing, which lays out the
// sections common to all machines: header, origin, register set-up, frame
// start, top rows, bottom part, end of frame and interrupt set-up.

#include <cstdint>
#include <string>

#include "BorderImage.h"
#include "Listing.h"
#include "ListingRows.h"

namespace qf {
struct MachineDescription;
}

namespace qf::listing {

// The labels of one picture's code: the still routine's, or those of one
// of a design's picture codes.
struct PictureLabels {
  std::string frameStart = "BorderLoop";
  std::string firstWait = "WaitLoop1";
  std::string bottomWait = "WaitLoop2";
};

struct ListingModel {
  // The SAM listing credits the contributor of its timings in the header.
  bool creditsSamTimings = false;
  // Machines that decode the paging port from address bits 15 and 1 need C
  // set to the border port before the first out, or that out pages memory.
  bool setsPortBeforeFirstOut = false;
  // The first wait, from its "ld bc" line to the set-up of the row registers.
  ListingRecords firstWait;
  // The wait between the top and bottom rows, used when the bottom picture is not empty.
  ListingRecords bottomWait;
  // T-states from the acknowledge of the frame interrupt to the first row
  // block (the handler, the HALT's exit, the Background out and the first
  // wait) by the instruction times alone; the ASIC's slots stretch the
  // SAM's. A design's routine keeps each frame that has no bottom part (and
  // so nothing that realigns it to the video chip) a whole number of 4 T
  // long from it, so its HALT wakes at the same phase every frame.
  int frameStartTime = 0;
  // For a picture that paints the whole frame, on the clock of the video
  // chip (CodeClock), the HALT accepted on T-state 0: the frame T-state at
  // which the still routine's first wait starts, and at which its first top
  // row block starts.
  int waitStartT = 0;
  int rowsStartT = 0;
  // The line of the BASIC return that sets the I register back.
  std::string restoreInterruptRegister;
  // Without the keypress exit: whether a is reloaded with Background before
  // the jump back to the frame start.
  bool reloadsBackgroundBeforeLoop = false;
  // Two lines of the interrupt set-up whose wording differs between machines.
  std::string handlerComment;
  std::string handlerFirstByte;
};

// The listing models of the machines the program ships.
ListingModel Spectrum48KListingModel(const PaletteColours& palette, const PictureLabels& labels = {});
ListingModel Spectrum128KListingModel(const PaletteColours& palette, const PictureLabels& labels = {});
ListingModel Spectrum2AListingModel(const PaletteColours& palette, const PictureLabels& labels = {});
ListingModel PentagonListingModel(const PaletteColours& palette, const PictureLabels& labels = {});
ListingModel SamListingModel(const PaletteColours& palette, const PictureLabels& labels = {});

// The still routine of a picture that paints the whole frame (kFrameLines
// lines): as AppendModelListing, with the whole frame's code in place of the
// strips' (WholeFrameCode.h). Throws WholeFrameError when the machine
// cannot draw it.
void AppendWholeFrameListing(const BorderImage& whole, const ListingOptions& options, const ListingModel& model,
                             const MachineDescription& machine, ListingRecords& listing);
// Pads with "cp 0" (7 T) so that a picture's code ending at `end` and the
// frame's end after it reach the HALT on a multiple of 4 T, where the HALT
// takes the next interrupt on the T-state it is raised; gives the new end.
int64_t PadToHaltPhase(int64_t end, int frameEndTime, ListingRecords& listing);
// Why the machine cannot end a frame whose code runs this late.
std::string TooLateText(const MachineDescription& machine);

// The rows are laid out with `rows`, the row timing of the machine's entry.
void AppendModelListing(const BorderImage& TopBorder, const BorderImage& BottomBorder,
                        const ListingOptions& options, const ListingModel& model, const RowTiming& rows,
                        ListingRecords& listing);

// The sections of a listing, for the generators that lay them out in
// another order (a design's routine).
void AppendHeader(const ListingModel& model, ListingRecords& listing);
void AppendOrigin(const ListingOptions& options, ListingRecords& listing);
// The timed code of one picture: from the frame start's label and HALT to
// the end of its last row block (top rows, and the bottom part when the
// bottom picture is not empty).
void AppendPictureCode(const BorderImage& TopBorder, const BorderImage& BottomBorder, const ListingModel& model,
                       const RowTiming& rows, const PictureLabels& labels, ListingRecords& listing);
void AppendReturnToBasic(const ListingModel& model, ListingRecords& listing);
void AppendInterruptSetup(const ListingModel& model, ListingRecords& listing);

// The still routine's time from the return of SetupIntHandler to its first
// HALT, and from the end of its last row to its HALT, from the records of
// those lines (ListingLine::setupTStates).
int StartTime(const ListingModel& model, const PaletteColours& palette);
int FrameEndTime(const ListingModel& model, const ListingOptions& options);

// A border write outside the row blocks: the frame start's, or a wait's.
ListingLine BorderOutLine(std::string text);

// Lines shared by several machines' waits.
// "WaitLoopN:        djnz  WaitLoopN", "dec   c", "jr    nz,WaitLoopN".
void AppendCountdownLoop(const std::string& label, ListingRecords& listing);
// "ld    bc,$" with Colour 1 in B and the border port $FE in C.
ListingLine PortAndColour1Line(const PaletteColours& palette);
// "ld    a," with the Background colour in two hex digits.
ListingLine BackgroundHexLoadLine(const PaletteColours& palette);

inline constexpr const char* kSpectrumHandlerComment = "; Put an NOP, EI, RET at $FFF4";
inline constexpr const char* kSpectrumHandlerFirstByte = "ld    (hl),$00";
inline constexpr const char* kPlainHandlerComment = "; Put a NOP, EI, RET at $FFF4";
inline constexpr const char* kPlainHandlerFirstByte = "ld    (hl),0";

}  // namespace qf::listing

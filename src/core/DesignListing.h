#pragma once
// The routine that plays a design. Every TV frame draws the rows of the
// design frame on screen exactly as that frame's still routine draws them;
// the move to the next design frame is made between TV frames. A design of
// one frame gives the still listing, line for line.
//
// The routine of several frames holds one picture code per distinct pair of
// pictures: the still routine's timed part (HALT, Background, first wait,
// top rows, bottom wait and rows) with its labels of its own. Frames that
// differ only in their palette share it: after the last row, an untimed step
// counts the frame's hold down, and for the frame to show next patches the
// palette operands of the picture code's waits (Colour 1, Background), loads
// the palette registers and jumps to the picture code's HALT. Every way
// through the step takes the same time, and the step as a whole takes the
// still routine's end of frame plus a multiple of 8 T-states, so each HALT
// is entered at the phase the still routine enters it.

#include <optional>
#include <string>
#include <vector>

#include "Design.h"
#include "Listing.h"

namespace qf {

// The records of the design's routine, for the machine of design.timing. The
// pictures are taken as they are: the caller passes ExportedDesign(design).
ListingRecords GenerateDesignRecords(const Design& design);

// Why the routine of a design that paints more than the strips cannot be
// laid out on its machine, or nothing. GenerateDesignRecords throws
// listing::WholeFrameError for such a design; the exports ask this first.
std::optional<std::string> WholeFrameRefusal(const Design& design);

// The text of GenerateDesignRecords.
Listing GenerateDesignListing(const Design& design);

// What a listing of the design is written with, but its user must be told:
// an Org whose memory would stretch the routine's timing on its machine.
// (A palette slot without a colour is refused, as the exports refuse it.)
std::vector<std::string> ListingWarnings(const Design& design);

// For each design frame, the picture code that draws it, as the routine's
// lines name it (ListingLine::picture): 0 for a one-frame design (the still
// routine), else 1 to the number of distinct picture pairs, numbered in the
// order the frames first show them.
std::vector<int> DesignPictureCodes(const Design& design);

// The labels that measure the routine of several frames: picture code n
// starts at PictureCodeLabel(n), design frame f's record (f counted from 0)
// at FrameRecordLabel(f), picture n's patch table at PictureTableLabel(n).
// The picture codes come one after another, then the records, then the
// tables, so the routine of the first k frames (k of 2 or more) is the
// whole routine less the records after k and the pictures (and their
// tables) that only later frames show.
// RoutineEnd follows the last byte, so it gives the code's length even
// where the code is too long for the assembler's buffer.
inline constexpr const char* kRoutineEndLabel = "RoutineEnd";
std::string PictureCodeLabel(int picture);
std::string FrameRecordLabel(int frame);
std::string PictureTableLabel(int picture);

}  // namespace qf

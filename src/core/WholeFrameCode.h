#pragma once
// The timed code of a picture that paints the whole TV frame, not just the
// two strips. Each line shows what a strip row of the same cells shows: the
// same writes at the same T-states of its scan line. Writes no TV shows are
// left out: those behind the paper become one write of the colour in force
// at the paper's right edge, those past the visible right edge one write of
// Background for the next line's start. Equal rows in a row run as a loop,
// counted in the alternate B register, and unpainted lines as a wait. Where
// the video chip holds the CPU (the ULA's port beside the paper, the SAM's
// slots everywhere), every instruction is laid out by the chip's clock
// (CodeClock), so each write lands where the strip row would put it.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "BorderImage.h"
#include "Listing.h"
#include "ListingModel.h"
#include "Machines.h"

namespace qf::listing {

// The code cannot be laid out on this machine (a line too crowded for a
// write the TV needs, or a frame that leaves no time for its end).
class WholeFrameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Appends the picture code of `whole` (kFrameLines lines): the frame
// start's label, HALT and Background out, a first wait to line 0, then the
// lines. Gives the frame T-state (the HALT accepted on T-state 0) at which
// the code ends. The first wait ends by loading Colour 1 and the port, a
// palette operand as in the strip code's first wait.
int64_t AppendWholeFrameCode(const BorderImage& whole, const PaletteColours& palette, const ListingModel& model,
                             const MachineDescription& machine, int32_t org, const PictureLabels& labels,
                             ListingRecords& listing);

// The last frame T-state by which a picture's code must end so that the
// frame's end (`endTime` T-states) reaches the HALT before the next frame
// interrupt, with room for the HALT's own fetch.
int64_t LatestPictureEnd(const MachineDescription& machine, int endTime);

}  // namespace qf::listing

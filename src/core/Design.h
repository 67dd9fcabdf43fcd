#pragma once
// A design: the frames of a border effect, played in a loop, and the options
// of the routine that plays them. Each frame holds both pictures and its own
// palette, and is shown for a number of TV frames. A design of one frame is
// a still picture, and its routine is the still routine byte for byte.

#include <cstdint>
#include <utility>
#include <string>
#include <vector>

#include "BorderImage.h"
#include "Listing.h"
#include "Palette.h"
#include "WholeFrame.h"

namespace qf {

inline constexpr int kMinHold = 1;
inline constexpr int kMaxHold = 255;
// Far more than any machine's memory holds; it bounds what a file may ask for.
inline constexpr int kMaxDesignFrames = 1024;

// One frame of a design: the whole TV frame's lines, its palette and hold.
// The strips' bands are kept as the pictures a border file and the main
// window know; the lines around them beside them.
struct DesignFrame {
  DesignFrame() = default;
  // A frame that paints the strips alone.
  DesignFrame(BorderImage topStrip, BorderImage bottomStrip, PaletteColours colours = kDefaultPalette,
              int holdFor = 1)
      : top(std::move(topStrip)), bottom(std::move(bottomStrip)), palette(colours), hold(holdFor) {}

  BorderImage top;     // the 24 lines right above the paper
  BorderImage bottom;  // the 24 lines right below the paper
  PaletteColours palette = kDefaultPalette;
  int hold = 1;  // TV frames the frame stays on screen, kMinHold to kMaxHold
  BorderImage above{kRows};         // the 24 lines above the top strip
  BorderImage beside{kPaperLines};  // the paper's lines, whose cells show left and right of it
  BorderImage below{kRows};         // the 24 lines below the bottom strip

  // All kFrameLines lines as one picture, from the top of the TV frame.
  BorderImage Whole() const;
  // Puts a picture of kFrameLines lines in place; any other is refused as a
  // fault of the caller (std::invalid_argument).
  void SetWhole(const BorderImage& whole);
  // Whether every painted cell lies in the strips, as in a design from border files.
  bool PaintsOnlyStrips() const;

  bool operator==(const DesignFrame&) const = default;
};

struct Design {
  std::vector<DesignFrame> frames{DesignFrame{}};  // 1 to kMaxDesignFrames
  Org org;
  TimingModel timing = TimingModel::Spectrum48K;
  bool exitOnKeypress = true;

  // Whether no frame paints a line outside the two strips' bands.
  bool PaintsOnlyStrips() const;

  bool operator==(const Design&) const = default;

  // The generator options of one frame: the design's options with its palette.
  ListingOptions OptionsFor(int frame) const;
  // TV frames one pass of the loop takes: the sum of the holds.
  int64_t LoopLength() const;
  // The design frame the routine draws in TV frame `tvFrame` of a run. Frame
  // 0 is the one the routine is entered in; from frame 1 on the loop plays,
  // frame 0 of the design first, each for its hold.
  int FrameShownIn(int64_t tvFrame) const;
};

// The design as it is exported: every frame's top picture with its runs of
// three spacers merged, as the still exports merge the top picture.
Design ExportedDesign(Design design);

// The design with every frame held for one TV frame. Its routine is the
// design's own but for the hold bytes, and it draws each frame's one TV
// frame as the design's routine draws every TV frame of that frame's hold.
// So a preview of the whole loop emulates a TV frame per design frame, not
// per TV frame of the loop: TV frame t of the loop shows what TV frame
// FrameShownIn(t) + 1 of this design's run shows.
Design EachFrameHeldOnce(Design design);

// A design of one frame from two pictures and the options (with their palette).
Design StillDesign(const BorderImage& top, const BorderImage& bottom, const ListingOptions& options);

}  // namespace qf

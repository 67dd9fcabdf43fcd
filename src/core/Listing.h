#pragma once
// The generated assembly source and the options the generators read. A
// generator makes records (ListingLine): each line's text with what it does
// in the frame; the text of the .asm file is one rendering of them.

#include <optional>
#include <string>
#include <vector>

#include "BorderImage.h"
#include "MarrowUtils.h"
#include "Org.h"
#include "Palette.h"
#include "TimingModel.h"

namespace qf {

// Text lines without terminators.
using Listing = std::vector<std::string>;

// Where a line of a strip row's block stands in that block.
struct RowPlace {
  Strip strip = Strip::Top;
  int row = 0;
  // The column of the picture the generator read (the merged top picture)
  // whose cell or spacer the line spends time on; none for the fill after
  // the row's cells.
  std::optional<int> column;
  int blockOffset = 0;  // T-states from the start of the block to the line's start
  int tStates = 0;      // T-states the line takes
  // In a routine that paints the whole frame: the frame line (0 to 287) of
  // the block, and how many lines in a row run it (a loop); the strip and
  // row name the band line, if it is one.
  std::optional<int> frameLine;
  int repeats = 1;
};

// A palette colour that an instruction holds as an operand (the still
// routine loads it; a design's routine patches it for each design frame).
struct PaletteOperand {
  int slot = 0;        // the palette slot whose colour the operand holds
  int byteOffset = 0;  // the operand's byte, counted from the instruction's first byte
};

// One line of a generated listing.
struct ListingLine {
  ListingLine() = default;
  // A line the frame does not need to know about (a label, a comment, a
  // wait, the set-up): text alone. Implicit, so text lines build records.
  ListingLine(std::string line) : text(std::move(line)) {}  // NOLINT(google-explicit-constructor)
  ListingLine(const char* line) : text(line) {}            // NOLINT(google-explicit-constructor)
  std::string text;          // as the .asm file holds it
  bool writesBorder = false; // an "out" that sets the border colour once a frame
  std::optional<RowPlace> place;
  // The picture code the line belongs to: 0 in a still listing and in a
  // design routine's untimed parts; 1 to n for a design's n picture codes.
  int picture = 0;
  std::optional<PaletteOperand> operand;
  // T-states of an instruction outside the row blocks whose time a design's
  // routine must match: the set-up before the first HALT and the frame's
  // end up to the jump back. 0 for every other line.
  int setupTStates = 0;
};

using ListingRecords = std::vector<ListingLine>;

// The label of the routine's first instruction, which the listing places at the Org.
inline constexpr const char* kStartLabel = "Start";

// The text of the records: each line as the .asm file holds it.
Listing ListingText(const ListingRecords& records);

struct ListingOptions {
  qf::Org Org;
  TimingModel Timing = TimingModel::Spectrum48K;
  bool ExitOnKeypress = true;
  PaletteColours Palette = kDefaultPalette;
};

// Makes the records of options.Timing's machine, laid out by its entry's listing model.
ListingRecords GenerateListingRecords(const BorderImage& TopBorder, const BorderImage& BottomBorder,
                                      const ListingOptions& options);

// The text of GenerateListingRecords.
Listing GenerateListing(const BorderImage& TopBorder, const BorderImage& BottomBorder,
                        const ListingOptions& options);

// Where a cell's colour is written in its row's block: the T-state at which
// its "out" starts, counted from the first line of the block, as the
// generator of `model` lays the block out. Nothing for a spacer, a column
// past the row's end, or a cell the block leaves out.
std::optional<int> CellWriteOffset(const BorderImage& picture, int row, int column, TimingModel model);

// Writes every line followed by CR LF, 8-bit text, no byte-order mark; the
// target is replaced only when every byte is written.
Outcome WriteListingFile(const std::string& path, const Listing& listing);

}  // namespace qf

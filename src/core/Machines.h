#pragma once
// One description per machine: everything the generators, the exports, the
// front ends and the emulated machine need to know about a model, in one
// record per model, in the manner of an emulator's machine table. Nothing
// outside Machines.cpp decides anything by the timing model; each reads the
// entry. A new machine is one entry here plus the ListingModel its
// generator lays out.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ListingRows.h"
#include "Palette.h"
#include "TimingModel.h"

namespace qf {

namespace listing {
struct ListingModel;
struct PictureLabels;
}

// The machine image an export makes: Spectrum models load from tape, the SAM
// Coupé boots from disk.
enum class ImageKind { Tape, Disk };

struct MachineNames {
  std::string_view window;       // captions of the window and the preview (UTF-8): "SAM Coupé"
  std::string_view message;      // 7-bit text of messages and the command line's output: "SAM Coupe"
  std::string_view commandLine;  // the --model value, also the remembered setting: "sam"
  std::string_view shortName;    // how a message names the machine in passing: "128K", "Pentagon"
  // Other names the command line takes for it ("+3" for the +2A/+3); empty ones are none.
  std::array<std::string_view, 3> otherNames{};
};

// The frame as the routine sees it. Frame T-state 0 is the moment the frame
// interrupt is raised; the TV picture is what a television shows of it.
struct MachineFrame {
  int tStatesPerLine = 0;
  int linesPerFrame = 0;
  int interruptLength = 0;   // T-states the frame interrupt stays raised
  int clockHz = 0;           // the real CPU clock, for speed comparisons

  int firstPaperLine = 0;    // scan line of the paper's top row
  int paperLines = 192;
  int paperLeftT = 0;        // T-state within a line of the paper's left edge
  int paperWidthT = 0;       // T-states the paper takes on each line

  int visibleTopLine = 0;    // first scan line the TV shows
  int visibleLines = 0;
  int visibleLeftT = 0;      // T-state within a line of the leftmost visible pixel
  int visibleWidthT = 0;
  int pixelsPerT = 0;        // horizontal pixels drawn in one T-state
  // T-state within a line (counted as paperLeftT is) from which the colour
  // a row writes at its unit 0 shows: where the routine's waits put the
  // rows on the TV picture. Before it a line shows Background.
  int rowLeftT = 0;

  // Frame T-state at which the pixel at (column x, row y) of the visible
  // picture is drawn.
  int64_t TStateAtPixel(int x, int y) const {
    return static_cast<int64_t>(visibleTopLine + y) * tStatesPerLine + visibleLeftT + x / pixelsPerT;
  }
  // T-states from one frame interrupt to the next.
  int FrameLength() const { return tStatesPerLine * linesPerFrame; }
  int FrameWidth() const { return visibleWidthT * pixelsPerT; }
  int FrameHeight() const { return visibleLines; }
  // The column of the visible picture where a row's unit 0 starts (it may lie left of it).
  int RowLeftPixel() const { return (rowLeftT - visibleLeftT) * pixelsPerT; }
};

// Why this machine cannot load or run code at `org`, in its own words, or nothing.
using OrgRule = std::optional<std::string> (*)(int32_t org);

// Where the routine may be placed on this machine.
struct PlacementRules {
  int32_t lowestOrg = 0;        // the image's loader cannot place code lower
  // Addresses [contendedFrom, contendedTo) where the video chip holds the
  // CPU back while it draws the screen, so cycle-counted code there runs
  // late. Empty when contendedTo is not above contendedFrom.
  int32_t contendedFrom = 0;
  int32_t contendedTo = 0;
  // The machine's own rule for the Orgs it refuses, lowestOrg's among them;
  // without one, an Org below lowestOrg is refused in the tape loader's words.
  OrgRule orgRule = nullptr;
  bool HasContendedRange() const { return contendedTo > contendedFrom; }
};

enum class MemoryContentionKind {
  None,
  // The ULA holds a cycle off by a fixed pattern through each 8 T-state
  // group of a paper line's fetches.
  UlaPattern,
  // The ASIC lets the CPU in only at fixed slots: one access in `slot`
  // T-states, one in `screenSlot` while it fetches the screen.
  AsicSlots,
};

struct MemoryContention {
  MemoryContentionKind kind = MemoryContentionKind::None;
  std::array<int, 8> pattern{};  // UlaPattern: the wait of a cycle starting at each place of a group
  int firstContendedT = 0;       // UlaPattern: frame T-state of the first contended cycle
  unsigned contendedPages = 0;   // bit n: the 16K page at n * 16384 is contended whatever is paged
  unsigned contendedBanks = 0;   // bit n: RAM bank n is contended when paged in at $C000
  // The ULA also stretches the internal T-states an instruction spends with
  // a contended address on the bus (taken relative jumps, CALL).
  bool internalCycles = false;
  int slot = 0;           // AsicSlots
  int screenSlot = 0;     // AsicSlots, over the screen area
  int slotPhase = 0;      // AsicSlots: a cycle starts only this many T-states into a slot
  int waitDecidedAt = 0;  // AsicSlots: T-states into the cycle at which its wait is decided
  int screenLeadT = 0;    // AsicSlots: the screen's slots begin this long before the paper
};

enum class IoContentionKind {
  None,
  // The ULA's: the high byte decides whether the address alone is
  // contended, the low bit whether the ULA itself answers.
  Ula,
  // The ASIC's own ports (low byte from asicPortsFrom on) are reached at
  // one slot in `slot` T-states; the others freely.
  AsicPorts,
};

struct IoContention {
  IoContentionKind kind = IoContentionKind::None;
  uint8_t asicPortsFrom = 0;
  int slot = 0;
  int slotPhase = 0;  // an I/O cycle starts only this many T-states into a slot
  int waitAt = 0;     // T-states into the cycle at which its wait comes
};

// A port the hardware decodes from some address lines alone: a write or
// read reaches it when (port & mask) == value.
struct PortMatch {
  uint16_t mask = 0;
  uint16_t value = 0;
  bool Matches(uint16_t port) const { return (port & mask) == value; }
};

struct PortDecoding {
  PortMatch border;
  PortMatch keyboard;
  // 128K-style memory paging: bits 0-2 choose the bank at $C000, bit 5 locks.
  std::optional<PortMatch> paging;
  // The +2A/+3's second paging port ($1FFD): the ROM's high bit, and the
  // all-RAM modes that would take the interrupt table away from $C000.
  std::optional<PortMatch> romPaging{};
};

// How a border write reaches the picture.
struct BorderBehaviour {
  // The T-state of the OUT's I/O cycle at which the video chip takes the
  // new colour, counted from the cycle's start without the waits before it.
  int changeT = 1;
  // The width of the cells in which the chip draws the border: a change
  // colours the whole cell it falls in; cells count from the paper's left edge.
  int cellT = 1;
  // The display colour (0xRRGGBB) of border colours 0 to 7.
  std::array<uint32_t, 8> colours{};
};

// The machine type an emulator snapshot names, for the machines a snapshot
// can start; the SAM has none and runs from its disk.
enum class SnapshotMachine { None, Spectrum48K, Spectrum128K, Pentagon128, Spectrum2A };

// Makes the parts of a listing that differ from one machine to another.
using ListingModelMaker = listing::ListingModel (*)(const PaletteColours& palette,
                                                     const listing::PictureLabels& labels);

struct MachineDescription {
  TimingModel model;  // the key the document and the settings hold
  MachineNames names;
  MachineFrame frame;
  // The listing: its row timing and the maker of its waits and set-up.
  listing::RowTiming rows;
  ListingModelMaker listingModel;
  ImageKind image;
  PlacementRules placement;
  MemoryContention memory;
  IoContention io;
  PortDecoding ports;
  BorderBehaviour border;
  SnapshotMachine snapshot;
  // Its disk interface runs TR-DOS: besides its tape, the exports write a
  // TR-DOS disk (.trd or .scl) that boots the routine.
  bool trdosDisk = false;
  // Whether the main window has a timing button for it: its fixed layout
  // holds four; the others are offered by the Design window's and the TV
  // Preview's Machine menu.
  bool mainWindowButton = true;
};

// Every machine, in the order the front ends offer them.
std::span<const MachineDescription> Machines();

// The entry of a timing model. A model without an entry is a fault of the
// caller (every model a user can pick comes from the table), so this throws
// std::out_of_range rather than answering for another machine.
const MachineDescription& MachineFor(TimingModel model);

// The entry whose command-line name, or one of its other names, is `name`
// (ASCII letters in any case).
const MachineDescription* MachineNamed(std::string_view name);

// The first machine whose exports make `image`.
const MachineDescription& FirstMachineWithImage(ImageKind image);

// The command-line names joined for a usage message: "48k, 128k, pentagon, sam or plus2a".
std::string MachineNameChoices();

// Adds an entry while it lives, for a machine the program does not ship
// (tests show that everything follows the table). Its key must be new.
class ScopedMachineEntry {
 public:
  explicit ScopedMachineEntry(const MachineDescription& machine);
  ~ScopedMachineEntry();
  ScopedMachineEntry(const ScopedMachineEntry&) = delete;
  ScopedMachineEntry& operator=(const ScopedMachineEntry&) = delete;

 private:
  TimingModel model_;
};

}  // namespace qf

#include "Machines.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

#include "ListingModel.h"
#include "OrgRules.h"

// Sources, and the choices made where they are thin:
// - 48K and 128K: line length, frame length, interrupt length (32 T and
//   36 T) and the first contended T-state 14335 and 14361 are the figures
//   of the World of Spectrum FAQ "128K/48K timings" and Fuse's machine
//   tables; the TV shows 48 border lines above and below the paper and 48
//   pixels (24 T) left and right. The paper's first pixel is 1 T after the
//   first contended T-state on both, 14336 and 14362: libspectrum's
//   top-left pixel, from which Fuse counts its 4 T border cells. (The FAQ's
//   14364 for the 128K is where the floating bus first returns a byte,
//   2 T after the pixel, as 14338 is on the 48K.) A routine that meets the
//   ULA's contention beside the paper runs on the contention's clock, and
//   in Fuse its writes fall in the cells this puts them in, to the pixel.
// - Pentagon: 320 lines of 224 T (16 sync, 16 hidden and 48 visible top
//   border lines, 192 paper, 48 bottom), interrupt about 36 T, from the
//   Pentagon-128 timing notes at hype.retroscene.org/blog/773; the paper's
//   left edge 68 T after the line start (first paper pixel at 17988) is the
//   figure emulators use (Fuse draws the Pentagon's border 3 T further left
//   of the paper than this); no memory or I/O contention.
// - SAM Coupé: 384 T lines, 312 lines, 68 top border lines, the frame
//   interrupt held for 128 T, and the ASIC's raster one side border (64 T)
//   behind the interrupt's count (line L shows its left border from
//   L * 384 + 64, its paper from L * 384 + 128) are SimCoupe's constants
//   (SAM.h: TOP_BORDER_LINES, CPU_CYCLES_INTERRUPT_ACTIVE,
//   CPU_CYCLES_ASIC_TO_FRAME_OFFSET); the memory slots (one access in 4 T,
//   one in 8 T over the screen in modes 3 and 4) and the ASIC port slots
//   (one in 8 T) are from Simon Owen's SAM timing notes
//   (simonowen.com/sam/timings). The slots' phases are SimCoupe's, whose
//   author measured them on the machine and notes that memory and I/O
//   accesses sit at different places in a slot: a memory cycle starts only
//   3 T into a slot, an I/O cycle to the ASIC only 2 T into one, whose wait
//   comes 3 T into the cycle; a memory cycle's wait is decided 2 T into it,
//   and screen contention starts 4 T before the paper.
// - +2A/+3: 228 T x 311 lines, a 32 T interrupt and the first paper pixel
//   at 14365, 3 T after the 128K's 14362, are libspectrum's timings table
//   (timings.c, timings_frame_amstrad_asic against ferranti_7c): 1 T into
//   line 63. Memory contention 1,0,7,6,5,4,3,2 from 14361 on memory cycles
//   only, banks 4 to 7 contended, no I/O contention ("No contended
//   ports") and the ports $7FFD (A15, A14, A1) and $1FFD (A15 to A12, A1)
//   are Fuse's
//   (machines/specplus3.c: spectrum_contend_delay_76543210, none without
//   MREQ; machines_periph.c). Fuse 1.6 running this machine's snapshot
//   shows the preview's border on every pixel.
//
// How a border write reaches the picture (BorderBehaviour):
// - 48K, 128K and +2A/+3: the ULA takes the value when IORQ and WR go active, 1 T
//   into the OUT's I/O cycle, and changes the border only on 4 T (8 pixel)
//   boundaries counted from the paper's left edge: a change colours the
//   whole 4 T cell it falls in. The World of Spectrum FAQ (an OUT ending
//   14339 to 14342 T-states after the interrupt, so writing the port at
//   14336 to 14339, changes the border where byte 16384 of the screen is
//   drawn) and Fuse's border drawing agree.
// - Pentagon: no 4 T cells; the new colour shows 3 T into the I/O cycle,
//   where Unreal Speccy, ZEsarUX and the per-T-state forks of Fuse put it.
// - SAM Coupe: the ASIC takes the value at the end of the I/O cycle, 4 T
//   in, and draws the border in 8 T cells (the left border's start and the
//   paper's edge both begin one); the colours are those of the palette the
//   ROM sets at boot: the Spectrum's eight colours on the high bit of each
//   gun (4/7 of full), white with the palette's half-step BRIGHT bit too
//   (5/7). All three are SimCoupe's (its CPU core's I/O cycle, its frame's
//   8 T cells, its palette levels with the ROM's boot palette); the
//   palette's bit layout is the SAM technical manual's (worldofsam.org
//   "Palette").

// Where the rows show (MachineFrame::rowLeftT): the listing's waits put a
// row's unit 0 there, 24 T left of the paper on the 48K (the visible
// picture's left edge), 28 T on the 128K and +2A/+3, 23 T on the Pentagon
// and 56 T (seven units) on the SAM; the preview's tests hold the entry and
// the routine to the same place.

namespace qf {
namespace {

// The TV shows 48 border lines above and below the paper on every model.
constexpr int kVisibleBorderLines = 48;

// The ULA counts a line from the paper's left edge: the left border of a
// line is drawn in the last 24 T-states of the line before.
constexpr MachineFrame SpectrumFrame(int tStatesPerLine, int lines, int interruptLength, int firstPaperLine) {
  MachineFrame frame;
  frame.tStatesPerLine = tStatesPerLine;
  frame.linesPerFrame = lines;
  frame.interruptLength = interruptLength;
  frame.clockHz = 3500000;
  frame.firstPaperLine = firstPaperLine;
  frame.paperLeftT = 0;
  frame.paperWidthT = 128;
  frame.visibleTopLine = firstPaperLine - kVisibleBorderLines;
  frame.visibleLines = 192 + 2 * kVisibleBorderLines;
  frame.visibleLeftT = -24;
  frame.visibleWidthT = 24 + 128 + 24;
  frame.pixelsPerT = 2;
  frame.rowLeftT = -24;
  return frame;
}

// 16 sync lines and 16 hidden border lines come before the 48 visible ones;
// the line starts with 68 T-states of blanking and left border.
constexpr MachineFrame PentagonFrame() {
  MachineFrame frame = SpectrumFrame(224, 320, 36, 80);
  frame.paperLeftT = 68;
  frame.visibleLeftT = 68 - 32;
  frame.visibleWidthT = 32 + 128 + 32;
  frame.rowLeftT = 68 - 23;
  return frame;
}

// The ASIC's raster runs one side border (64 T) behind the interrupt's
// count: line L shows its left border from L * 384 + 64 and its paper from
// L * 384 + 128; all 64 T of each side border are shown, one pixel per
// T-state (the paper is 256 pixels wide as in screen mode 4).
constexpr MachineFrame SamFrame() {
  MachineFrame frame;
  frame.tStatesPerLine = 384;
  frame.linesPerFrame = 312;
  frame.interruptLength = 128;
  frame.clockHz = 6000000;
  frame.firstPaperLine = 68;
  frame.paperLeftT = 128;
  frame.paperWidthT = 256;
  frame.visibleTopLine = 68 - kVisibleBorderLines;
  frame.visibleLines = 192 + 2 * kVisibleBorderLines;
  frame.visibleLeftT = 64;
  frame.visibleWidthT = 64 + 256 + 64;
  frame.pixelsPerT = 1;
  frame.rowLeftT = 64 + 8;
  return frame;
}

// A tape's BASIC loader must CLEAR below the code and keep RAMTOP above the
// program and its workspace (from 23755 on). On the 48K and 128K the ULA
// holds the CPU back on every access to 16384 to 32767 while it draws the
// screen. (The 128K's other contended banks never sit at $C000 after the
// tape loader, which leaves bank 0 there.)
constexpr PlacementRules kUlaTapePlacement{kLowestTapeOrg, kContendedStart, kLowestUncontendedOrg};
constexpr PlacementRules kTapePlacement{kLowestTapeOrg, 0, 0};
// The disk boots the code wherever it was assembled for, above the ROM and
// the system area (SamOrgReason); nothing is known of the SAM's
// contention's effect on this routine's placement.
constexpr PlacementRules kDiskPlacement{kLowestSamOrg, 0, 0, SamOrgReason};

// Within each 8 T-state group of the 128 T-states of a paper line, a cycle
// that starts at position k waits this long while the ULA fetches the
// paper's bitmap and attribute bytes.
constexpr std::array<int, 8> kUlaPattern = {6, 5, 4, 3, 2, 1, 0, 0};

// The first contended cycle is one T-state before the paper's first pixel.
constexpr MemoryContention UlaMemory(const MachineFrame& frame, int earlier, unsigned contendedBanks) {
  MemoryContention memory;
  memory.kind = MemoryContentionKind::UlaPattern;
  memory.pattern = kUlaPattern;
  memory.firstContendedT = frame.firstPaperLine * frame.tStatesPerLine + frame.paperLeftT - earlier;
  memory.contendedPages = 1u << 1;  // 16384 to 32767
  memory.contendedBanks = contendedBanks;
  memory.internalCycles = true;
  return memory;
}

// Internal RAM: one access in 4 T-states, one in 8 while the ASIC fetches
// the screen (screen mode 4, as SAM BASIC leaves it); the ROM is not contended.
constexpr MemoryContention SamMemory() {
  MemoryContention memory;
  memory.kind = MemoryContentionKind::AsicSlots;
  memory.contendedPages = 0b1110;
  memory.slot = 4;
  memory.screenSlot = 8;
  memory.slotPhase = 3;
  memory.waitDecidedAt = 2;
  memory.screenLeadT = 4;
  return memory;
}

// The Spectrums' ULA answers every even port; the 128K's paging port $7FFD
// is decoded from A15 and A1 alone, and the Pentagon's likewise. The SAM
// decodes its border and keyboard port $FE from the whole low byte.
constexpr PortMatch kEvenPort{0x0001, 0x0000};
constexpr PortMatch kPagingPort{0x8002, 0x0000};
constexpr PortMatch kSamBorderPort{0x00FF, 0x00FE};

// Black, blue, red, magenta, green, cyan, yellow and white with every gun
// that is on at `level`.
constexpr std::array<uint32_t, 8> EightColours(uint32_t level) {
  std::array<uint32_t, 8> colours{};
  for (uint32_t c = 0; c < 8; ++c) {
    colours[c] = ((c & 2) ? level << 16 : 0) | ((c & 4) ? level << 8 : 0) | ((c & 1) ? level : 0);
  }
  return colours;
}

// The Spectrums' border is never bright: each gun at about 84% (0xD7).
constexpr BorderBehaviour kUlaBorder{1, 4, EightColours(0xD7)};
constexpr BorderBehaviour kPentagonBorder{3, 1, EightColours(0xD7)};

// The ROM's boot palette: each gun's high bit, round(4 / 7 * 255); white
// also has the BRIGHT half step, round(5 / 7 * 255).
constexpr BorderBehaviour SamBorder() {
  BorderBehaviour border{4, 8, EightColours(0x92)};
  border.colours[7] = 0xB6B6B6;
  return border;
}

constexpr MachineFrame k48KFrame = SpectrumFrame(224, 312, 32, 64);
// The 128K's paper starts 2 T before line 63's count (14362), and its rows
// a unit earlier than the 48K's, relative to the paper.
constexpr MachineFrame Spectrum128KFrame() {
  MachineFrame frame = SpectrumFrame(228, 311, 36, 63);
  frame.paperLeftT = -2;
  frame.visibleLeftT = frame.paperLeftT - 24;
  frame.rowLeftT = frame.paperLeftT - 28;
  return frame;
}
constexpr MachineFrame k128KFrame = Spectrum128KFrame();

// The +2A/+3: the 128K's lines and frame, a 32 T interrupt, and the paper
// 3 T further into the line than the 128K's (libspectrum's first paper
// pixel, 14365 against 14362), so its 4 T border cells fall 3 T later.
constexpr MachineFrame Spectrum2AFrame() {
  MachineFrame frame = SpectrumFrame(228, 311, 32, 63);
  frame.paperLeftT = k128KFrame.paperLeftT + 3;
  frame.visibleLeftT = frame.paperLeftT - 24;
  frame.rowLeftT = frame.paperLeftT - 28;
  return frame;
}

// The gate array holds only the CPU's memory cycles, never its internal
// T-states or its I/O, by 1,0,7,6,5,4,3,2 from T-state 14361 (as the
// 128K's pattern starts) over the 128 T of each paper line; $4000-$7FFF
// and banks 4 to 7 at $C000 are contended.
constexpr MemoryContention Spectrum2AMemory() {
  MemoryContention memory;
  memory.kind = MemoryContentionKind::UlaPattern;
  memory.pattern = {1, 0, 7, 6, 5, 4, 3, 2};
  memory.firstContendedT = 14361;
  memory.contendedPages = 1u << 1;
  memory.contendedBanks = 0b11110000;
  memory.internalCycles = false;
  return memory;
}

// The +2A/+3 decode more address lines than the 128K: $7FFD from A15, A14
// and A1, $1FFD from A15 to A12 and A1.
constexpr PortMatch k2APagingPort{0xC002, 0x4000};
constexpr PortMatch k2ARomPagingPort{0xF002, 0x1000};

// Room for entries added while the program runs, so that adding one never
// moves the others that callers hold references to.
constexpr size_t kTableRoom = 16;

std::vector<MachineDescription> ShippedMachines() {
  std::vector<MachineDescription> table = {
      {TimingModel::Spectrum48K,
       {"48K Spectrum", "48K Spectrum", "48k", "48K"},
       k48KFrame,
       listing::kSpectrum48KRows,
       listing::Spectrum48KListingModel,
       ImageKind::Tape,
       kUlaTapePlacement,
       UlaMemory(k48KFrame, 1, 0),
       {IoContentionKind::Ula, 0, 0, 0, 0},
       {kEvenPort, kEvenPort, std::nullopt},
       kUlaBorder,
       SnapshotMachine::Spectrum48K},
      {TimingModel::Spectrum128K,
       {"128K Spectrum", "128K Spectrum", "128k", "128K"},
       k128KFrame,
       listing::kSpectrum128KRows,
       listing::Spectrum128KListingModel,
       ImageKind::Tape,
       kUlaTapePlacement,
       UlaMemory(k128KFrame, 1, 0b10101010),  // the odd banks
       {IoContentionKind::Ula, 0, 0, 0, 0},
       {kEvenPort, kEvenPort, kPagingPort},
       kUlaBorder,
       SnapshotMachine::Spectrum128K},
      {TimingModel::Pentagon,
       {"Pentagon", "Pentagon", "pentagon", "Pentagon"},
       PentagonFrame(),
       listing::kSpectrum48KRows,
       listing::PentagonListingModel,
       ImageKind::Tape,
       kTapePlacement,
       {},
       {},
       {kEvenPort, kEvenPort, kPagingPort},
       kPentagonBorder,
       SnapshotMachine::Pentagon128,
       /*trdosDisk=*/true},
      {TimingModel::SamCoupe,
       {"SAM Coup\u00e9", "SAM Coupe", "sam", "SAM"},
       SamFrame(),
       listing::kSamRows,
       listing::SamListingModel,
       ImageKind::Disk,
       kDiskPlacement,
       SamMemory(),
       {IoContentionKind::AsicPorts, 0xF8, 8, 2, 3},
       {kSamBorderPort, kSamBorderPort, std::nullopt},
       SamBorder(),
       SnapshotMachine::None},
      {TimingModel::Spectrum2A,
       {"+2A/+3 Spectrum", "+2A/+3 Spectrum", "plus2a", "+2A", {"+2a", "plus3", "+3"}},
       Spectrum2AFrame(),
       listing::kSpectrum128KRows,
       listing::Spectrum2AListingModel,
       ImageKind::Tape,
       kUlaTapePlacement,
       Spectrum2AMemory(),
       {},
       {kEvenPort, kEvenPort, k2APagingPort, k2ARomPagingPort},
       kUlaBorder,
       SnapshotMachine::Spectrum2A,
       /*trdosDisk=*/false,
       /*mainWindowButton=*/false},
  };
  table.reserve(kTableRoom);
  return table;
}

std::vector<MachineDescription>& Table() {
  static std::vector<MachineDescription> table = ShippedMachines();
  return table;
}

bool SameLetters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::span<const MachineDescription> Machines() { return Table(); }

const MachineDescription& MachineFor(TimingModel model) {
  for (const MachineDescription& machine : Table()) {
    if (machine.model == model) return machine;
  }
  throw std::out_of_range("no machine description for timing model " + std::to_string(static_cast<int>(model)));
}

const MachineDescription* MachineNamed(std::string_view name) {
  for (const MachineDescription& machine : Table()) {
    if (SameLetters(machine.names.commandLine, name)) return &machine;
    for (std::string_view other : machine.names.otherNames) {
      if (!other.empty() && SameLetters(other, name)) return &machine;
    }
  }
  return nullptr;
}

const MachineDescription& FirstMachineWithImage(ImageKind image) {
  for (const MachineDescription& machine : Table()) {
    if (machine.image == image) return machine;
  }
  throw std::out_of_range("no machine makes this image kind");
}

std::string MachineNameChoices() {
  std::string text;
  const std::span<const MachineDescription> machines = Machines();
  for (size_t i = 0; i < machines.size(); ++i) {
    if (i > 0) text += i + 1 == machines.size() ? " or " : ", ";
    text += machines[i].names.commandLine;
  }
  return text;
}

ScopedMachineEntry::ScopedMachineEntry(const MachineDescription& machine) : model_(machine.model) {
  for (const MachineDescription& known : Table()) {
    if (known.model == machine.model) throw std::invalid_argument("the timing model already has an entry");
  }
  if (Table().size() == kTableRoom) throw std::length_error("the machine table is full");
  Table().push_back(machine);
}

ScopedMachineEntry::~ScopedMachineEntry() {
  std::erase_if(Table(), [this](const MachineDescription& machine) { return machine.model == model_; });
}

}  // namespace qf

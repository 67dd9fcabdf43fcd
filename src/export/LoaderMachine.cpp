#include "LoaderMachine.h"

#include <initializer_list>

#include "Machines.h"
#include "TapeImage.h"

namespace qf {
namespace {

// Where BASIC keeps its areas once the loader program is in memory: the
// channel table right after the system variables, the program after it.
constexpr uint16_t kChannels = 0x5CB6;
constexpr uint16_t kProgram = 0x5CCB;
constexpr uint16_t kLoaderLength = 124;
constexpr uint16_t kVariables = kProgram + kLoaderLength;  // holds only the $80 end marker
constexpr uint16_t kEditLine = kVariables + 1;             // an empty line: $0D, $80
constexpr uint16_t kWorkspace = kEditLine + 2;
// The $0D that ends line 60, where the interpreter stands while USR runs.
constexpr uint16_t kEndOfUsrLine = kProgram + kLoaderLength - 1;

constexpr uint16_t kSystemVariables = 0x5C3A;  // IY while BASIC runs
constexpr uint16_t kCalculatorReturn = 0x2758;  // H'L' while BASIC runs
constexpr uint16_t kUsrReturn = 0x2D2B;         // HL as the ROM's USR leaves it
constexpr uint8_t kBasicInterruptPage = 0x3F;
constexpr uint8_t kPaperWhiteInkBlack = 0x38;  // PAPER 7: INK 0
constexpr uint8_t kLowerScreenAttribute = 0x07;  // BORDER 0 leaves white ink on black below
constexpr uint8_t kBasicPaging = 0x10;           // the 48 BASIC ROM, bank 0 at $C000, screen in bank 5
constexpr uint8_t kBasicRomPaging = 0x04;        // +2A/+3 $1FFD: ROM 3 (48 BASIC) with kBasicPaging, normal map

// The bank each 16K quarter of the address space shows (the ROM in the first).
constexpr int kBankAt[4] = {-1, 5, 2, 0};

class Ram {
 public:
  explicit Ram(LoaderMachine& machine) : machine_(machine) {}
  // A write to the ROM changes nothing, as on the machine.
  void Poke(uint16_t address, uint8_t value) {
    if (address >= 0x4000) Byte(address) = value;
  }
  void PokeWord(uint16_t address, uint16_t value) {
    Poke(address, static_cast<uint8_t>(value));
    Poke(static_cast<uint16_t>(address + 1), static_cast<uint8_t>(value >> 8));
  }
  void PokeBytes(uint16_t address, std::initializer_list<uint8_t> bytes) {
    for (uint8_t byte : bytes) Poke(address++, byte);
  }

 private:
  uint8_t& Byte(uint16_t address) {
    return machine_.banks[kBankAt[address >> 14]][address & 0x3FFF];
  }
  LoaderMachine& machine_;
};

// The screen after CLS: no pixels, the main screen in the permanent colours
// and the two lower lines in the border's.
void ClearScreen(Ram& ram) {
  for (uint16_t row = 0; row < 24; ++row) {
    for (uint16_t column = 0; column < 32; ++column) {
      ram.Poke(static_cast<uint16_t>(0x5800 + row * 32 + column), row < 22 ? kPaperWhiteInkBlack : kLowerScreenAttribute);
    }
  }
}

// The system variables as the ROM keeps them while line 60 runs; Org decides
// RAMTOP (CLEAR Org - 1) and the error stack pointer below it.
void SetSystemVariables(Ram& ram, uint16_t ramtop, uint16_t errorStack) {
  ram.PokeBytes(0x5C00, {0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0x0D, 35, 5});  // KSTATE, LAST_K, REPDEL, REPPER
  ram.PokeBytes(0x5C10, {1, 0, 6, 0, 11, 0, 1, 0, 1, 0, 6, 0, 16, 0});  // streams -3 to 3: K S R K K S P
  ram.PokeWord(0x5C36, 0x3C00);                                         // CHARS
  ram.PokeBytes(0x5C38, {0x40, 0, 0xFF, 0xCC, 0});                      // RASP PIP ERR_NR FLAGS TV_FLAG
  ram.PokeWord(0x5C3D, errorStack);                                     // ERR_SP
  ram.PokeWord(0x5C42, 60);                                             // NEWPPC
  ram.Poke(0x5C44, 0xFF);                                               // NSPPC: no jump pending
  ram.PokeWord(0x5C45, 60);                                             // PPC: line 60
  ram.Poke(0x5C47, 1);                                                  // SUBPPC: its first statement
  ram.Poke(0x5C48, kLowerScreenAttribute);                              // BORDCR after BORDER 0
  ram.PokeWord(0x5C4B, kVariables);                                     // VARS
  ram.PokeWord(0x5C4F, kChannels);                                      // CHANS
  ram.PokeWord(0x5C51, kChannels + 5);                                  // CURCHL: the screen, after CLS
  ram.PokeWord(0x5C53, kProgram);                                       // PROG
  ram.PokeWord(0x5C55, kVariables);                                     // NXTLIN: line 60 is the last
  ram.PokeWord(0x5C57, kProgram - 1);                                   // DATADD
  ram.PokeWord(0x5C59, kEditLine);                                      // E_LINE
  ram.PokeWord(0x5C5B, kEditLine);                                      // K_CUR
  ram.PokeWord(0x5C5D, kEndOfUsrLine);                                  // CH_ADD
  for (uint16_t pointer : {0x5C61, 0x5C63, 0x5C65}) ram.PokeWord(pointer, kWorkspace);  // WORKSP STKBOT STKEND
  ram.PokeWord(0x5C68, 0x5C92);                                         // MEM: the calculator's MEMBOT
  ram.Poke(0x5C6B, 2);                                                  // DF_SZ
  ram.PokeWord(0x5C7B, 0xFF58);                                         // UDG
  ram.PokeBytes(0x5C7F, {33, 0x00, 0x5B, 33, 24});                      // P_POSN PR_CC ECHO_E
  ram.PokeWord(0x5C84, 0x4000);                                         // DF_CC: CLS put the cursor home
  ram.PokeWord(0x5C86, 0x50E0);                                         // DF_CCL
  ram.PokeBytes(0x5C88, {33, 24, 33, 23, 1});                           // S_POSN S_POSNL SCR_CT
  ram.PokeBytes(0x5C8D, {kPaperWhiteInkBlack, 0, kPaperWhiteInkBlack, 0, 0});  // ATTR_P MASK_P ATTR_T MASK_T P_FLAG
  ram.PokeWord(0x5CB2, ramtop);                                         // RAMTOP
  ram.PokeWord(0x5CB4, 0xFFFF);                                         // P_RAMT
  // The channels K, S, R and P: output and input routines in the ROM.
  ram.PokeBytes(kChannels, {0xF4, 0x09, 0xA8, 0x10, 'K', 0xF4, 0x09, 0xC4, 0x15, 'S', 0x81, 0x0F, 0xC4, 0x15, 'R',
                            0xF4, 0x09, 0xC4, 0x15, 'P', 0x80});
}

void PlaceLoaderProgram(Ram& ram, int32_t org) {
  // The program data block of the tape, less its length, flag and checksum.
  const std::string loader = BuildTapeLoader(org);
  for (uint16_t i = 0; i < kLoaderLength; ++i) ram.Poke(kProgram + i, static_cast<uint8_t>(loader[24 + i]));
  ram.Poke(kVariables, 0x80);
  ram.PokeBytes(kEditLine, {0x0D, 0x80});
}

}  // namespace

LoaderMachine MachineAfterLoader(TimingModel model, std::span<const uint8_t> code, int32_t org) {
  LoaderMachine machine;
  machine.model = model;
  // A machine with a paging port has all eight banks; the 48K has 5, 2 and 0 only.
  const bool paged = MachineFor(model).ports.paging.has_value();
  for (int bank = 0; bank < 8; ++bank) {
    if (paged || bank == 5 || bank == 2 || bank == 0) machine.banks[bank].assign(kBankSize, 0);
  }
  const auto address = static_cast<uint16_t>(org);
  const auto ramtop = static_cast<uint16_t>(org - 1);
  // CLEAR leaves the GO SUB stack's end marker at RAMTOP and the ROM's
  // error return below it, where ERR_SP points. The routine enters with that
  // return on top, so its final RET reports and stops as the loader does.
  const auto errorStack = static_cast<uint16_t>(org - 4);
  Ram ram(machine);
  ClearScreen(ram);
  SetSystemVariables(ram, ramtop, errorStack);
  if (paged) ram.Poke(0x5B5C, kBasicPaging);  // BANK_M
  if (MachineFor(model).ports.romPaging) ram.Poke(0x5B67, kBasicRomPaging);  // BANK678, the +2A/+3's copy of $1FFD
  PlaceLoaderProgram(ram, org);
  ram.Poke(ramtop, 0x3E);
  ram.PokeWord(errorStack, kBasicReportAddress);
  // USR jumps to the routine by pushing its address and returning, so the
  // address stays just below the stack.
  ram.PokeWord(static_cast<uint16_t>(errorStack - 2), address);
  for (size_t i = 0; i < code.size(); ++i) ram.Poke(static_cast<uint16_t>(address + i), code[i]);

  CpuState& cpu = machine.cpu;
  cpu.pc = address;
  cpu.sp = errorStack;
  cpu.bc = address;
  cpu.hl = kUsrReturn;
  cpu.hlAlt = kCalculatorReturn;
  cpu.iy = kSystemVariables;
  cpu.i = kBasicInterruptPage;
  cpu.im = 1;
  // BASIC runs with interrupts on, but the routine's first call turns them
  // off before it waits for a frame. A snapshot starts at the frame's first
  // T-state, where an interrupt would always be taken before that call and
  // shift the routine's phase in the frame; entering with them off starts it
  // in the phase the preview shows, in every emulator and format.
  cpu.interruptsEnabled = false;
  machine.border = 0;
  machine.pagingPort = paged ? kBasicPaging : 0;
  // On the +2A/+3 bit 2 of $1FFD is the ROM's high bit: with bit 4 of $7FFD
  // it pages ROM 3, the 48 BASIC; bit 0 clear keeps the normal map, with
  // the interrupt table's bank at $C000.
  if (MachineFor(model).ports.romPaging) machine.romPagingPort = kBasicRomPaging;
  return machine;
}

uint8_t PeekRam(const LoaderMachine& machine, uint16_t address) {
  if (address < 0x4000) return 0;
  const std::vector<uint8_t>& bank = machine.banks[kBankAt[address >> 14]];
  return bank.empty() ? 0 : bank[address & 0x3FFF];
}

}  // namespace qf

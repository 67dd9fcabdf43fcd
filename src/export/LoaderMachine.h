#pragma once
// The machine a Spectrum tape's loader leaves when it calls the routine: the
// RAM of a 48K BASIC system that ran the loader (system variables, channels,
// the loader program itself, a cleared screen, the stack CLEAR made below
// Org), the routine at Org, and the CPU as RANDOMIZE USR enters it
// (interrupt mode 1, I = $3F, IY at the system variables, the 48 BASIC ROM
// and bank 0 paged in).
// A snapshot of it starts the routine at once, in any emulator, with any ROM.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "Listing.h"

namespace qf {

inline constexpr size_t kBankSize = 16384;

struct CpuState {
  uint16_t af = 0, bc = 0, de = 0, hl = 0;
  uint16_t afAlt = 0, bcAlt = 0, deAlt = 0, hlAlt = 0;
  uint16_t ix = 0, iy = 0, sp = 0, pc = 0;
  uint8_t i = 0, r = 0, im = 0;
  bool interruptsEnabled = false;
};

struct LoaderMachine {
  TimingModel model = TimingModel::Spectrum48K;
  // The RAM banks of the 128K numbering; the 48K's RAM is banks 5, 2 and 0
  // ($4000, $8000, $C000). Banks no model uses stay empty.
  std::array<std::vector<uint8_t>, 8> banks;
  CpuState cpu;
  uint8_t border = 0;      // the colour the loader's BORDER 0 set
  uint8_t pagingPort = 0;  // $7FFD on the 128K and the Pentagon
  uint8_t romPagingPort = 0;  // $1FFD on the +2A/+3
};

// The BASIC return address the routine's final RET goes to: the ROM's
// report step, which prints "0 OK, 60:1" and waits in the editor as it
// does when the tape's loader ends.
inline constexpr uint16_t kBasicReportAddress = 0x1303;

// The routine's code (already checked to fit below $FE00 and above the
// loader) placed at org on a Spectrum model.
LoaderMachine MachineAfterLoader(TimingModel model, std::span<const uint8_t> code, int32_t org);

// The byte at a 16-bit address in the RAM the CPU sees (0 in the ROM).
uint8_t PeekRam(const LoaderMachine& machine, uint16_t address);

}  // namespace qf

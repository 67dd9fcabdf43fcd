#pragma once
// The emulated machine behind RunFrames: z80ex for the CPU, the memory map
// and paging of each model, the border and keyboard ports, the frame
// interrupt and the contention that stretches memory and I/O cycles.

#include <array>
#include <cstdint>
#include <vector>

#include "Contention.h"
#include "Preview.h"

struct _z80_cpu_context;

namespace qf::preview {

class Machine {
 public:
  explicit Machine(const PreviewInput& input);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // Runs until the end of the last frame asked for, or until the routine
  // returns or runs away.
  void Run();
  PreviewResult TakeResult();

  // The z80ex callbacks.
  uint8_t ReadMemory(uint16_t address, bool opcodeFetch);
  void WriteMemory(uint16_t address, uint8_t value);
  uint8_t ReadPort(uint16_t port);
  void WritePort(uint16_t port, uint8_t value);

 private:
  using Page = std::array<uint8_t, 16384>;

  void LoadState(const PreviewInput& input);
  void MapPages();
  // Stores a byte without taking time, as the loader left it; the ROM stays unchanged.
  void Poke(uint16_t address, uint8_t value);
  bool IsContended(uint16_t address) const;
  int64_t Now() const;
  void Wait(int tStates);
  int64_t MemoryCycleStart(bool opcodeFetch);
  void ContendInternalCycles(uint16_t operandAddress);
  bool JumpTaken() const;
  bool InsideRoutine(uint16_t pc) const;
  void AddFault(FaultKind kind, uint16_t pc, uint16_t port, uint8_t value, std::string message);
  void PagingWrite(uint16_t port, uint8_t value);
  void RomPagingWrite(uint16_t port, uint8_t value);
  void ApplyPaging(uint8_t value);
  std::string Describe(uint16_t pc) const;

  const PreviewInput& input_;
  MachineDescription machine_;  // a copy: the table may grow while a machine runs
  MachineTiming timing_;
  Contention contention_;
  _z80_cpu_context* cpu_ = nullptr;

  std::vector<Page> ram_;   // eight 16K banks; the 48K and the SAM use banks 5, 2 and 0
  Page rom_{};
  std::array<uint8_t*, 4> read_{};
  std::array<bool, 4> writable_{};
  int pagedBank_ = 0;       // the bank at $C000 on the 128K and Pentagon
  bool pagingLocked_ = false;

  int64_t stepStart_ = 0;   // absolute T-state at which the current step began
  int64_t cycleEnd_ = 0;    // absolute T-state at which the last memory cycle ended
  uint16_t instructionPc_ = 0;
  bool inPrefix_ = false;   // the last step fetched a prefix byte
  int opcode_ = -1;         // the unprefixed opcode being executed, -1 after a prefix
  uint16_t opcodeAddress_ = 0;
  int64_t end_ = 0;
  uint8_t border_ = 0;
  PreviewResult result_;
};

}  // namespace qf::preview

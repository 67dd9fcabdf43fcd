#include "CodeClock.h"

namespace qf {

namespace {

// The 128K-style loaders leave RAM bank 0 at $C000.
constexpr unsigned kBankAtTop = 0;
// The routines write the border through C = $FE on every machine.
constexpr uint16_t kBorderPort = 0x00FE;

}  // namespace

CodeClock::CodeClock(const MachineDescription& machine, bool codeContended, int64_t start)
    : contention_(machine),
      codeContended_(codeContended),
      internalCycles_(machine.memory.internalCycles),
      now_(start) {}

int CodeClock::MemoryWait(int64_t t) const { return codeContended_ ? contention_.MemoryDelay(t) : 0; }

void CodeClock::MemoryCycle(int length) { now_ += MemoryWait(now_) + length; }

std::optional<int64_t> CodeClock::Run(TimedOp op, bool jumps) {
  switch (op) {
    case TimedOp::Nop:
      MemoryCycle(4);
      return std::nullopt;
    case TimedOp::LongFetch:
      MemoryCycle(5);
      return std::nullopt;
    case TimedOp::LoadN:
      MemoryCycle(4);
      MemoryCycle(3);
      return std::nullopt;
    case TimedOp::Jump:
      MemoryCycle(4);
      MemoryCycle(3);
      MemoryCycle(3);
      return std::nullopt;
    case TimedOp::Djnz:
    case TimedOp::JumpRelative: {
      MemoryCycle(op == TimedOp::Djnz ? 5 : 4);
      MemoryCycle(3);
      if (jumps) {
        // The 5 T of the jump keep the offset's address on the bus, which
        // the ULA holds like memory cycles of one T-state.
        for (int i = 0; i < 5; ++i) now_ += (internalCycles_ ? MemoryWait(now_) : 0) + 1;
      }
      return std::nullopt;
    }
    case TimedOp::LoadIndex:
      MemoryCycle(4);
      MemoryCycle(4);
      MemoryCycle(3);
      MemoryCycle(3);
      return std::nullopt;
    case TimedOp::CompareScreen:
      MemoryCycle(4);
      MemoryCycle(4);
      MemoryCycle(3);
      now_ += 5;
      now_ += contention_.MemoryDelay(now_) + 3;
      return std::nullopt;
    case TimedOp::Out: {
      MemoryCycle(4);
      MemoryCycle(4);
      const Contention::IoCycle cycle = contention_.Io(now_, kBorderPort, false);
      const int64_t write = now_ + cycle.writeAt;
      now_ += 4 + cycle.waits;
      return write;
    }
  }
  return std::nullopt;
}

bool CodeContended(const MachineDescription& machine, int32_t org) {
  const unsigned page = static_cast<unsigned>(org) >> 14;
  if ((machine.memory.contendedPages >> page) & 1u) return true;
  return page == 3 && ((machine.memory.contendedBanks >> kBankAtTop) & 1u);
}

}  // namespace qf

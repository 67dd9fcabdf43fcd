#pragma once
// The time the instructions of a border routine take on one machine, with
// the waits its video chip adds, cycle by cycle, as the machine's entry
// describes them. The rows of the lines beside the paper run while the chip
// fetches the screen: there a write's time, and everything after it, depends
// on the T-state at which each cycle starts, so the generator lays such code
// out by this clock rather than by instruction times alone.

#include <cstdint>
#include <optional>

#include "Contention.h"
#include "Machines.h"

namespace qf {

// The instructions the timed parts of a routine are made of, by the cycles they run.
enum class TimedOp {
  Nop,     // nop, exx, dec r, scf: one opcode fetch
  LongFetch,  // ret cc that does not return: a fetch one T-state longer
  LoadN,   // ld r,n, cp n: the fetch and an operand read
  Jump,    // jp nn, jp cc,nn: the fetch and two operand reads, taken or not
  Djnz,    // a fetch one T-state longer, the offset, then 5 T when it jumps
  JumpRelative,  // jr e, jr cc,e: the fetch, the offset, then 5 T when it jumps
  Out,     // out (c),r: two fetches, then the I/O cycle
  LoadIndex,     // ld ix,nn: two fetches and two operand reads
  // cp (ix+d) with IX on the screen's attributes: two fetches, the offset,
  // 5 T, then a read of memory the video chip contends whatever the code's.
  CompareScreen,
};

class CodeClock {
 public:
  // `codeContended`: whether the code's memory is memory the chip holds.
  // Border writes go to the border port with a colour (0 to 7) as the high
  // byte, which no machine contends as an address.
  CodeClock(const MachineDescription& machine, bool codeContended, int64_t start);

  int64_t Now() const { return now_; }
  // Where the next instruction's fetch really starts: on memory the chip
  // holds, a wait that Now() does not count yet comes before it.
  int64_t FetchStart() const { return now_ + MemoryWait(now_); }
  // Whether the chip ever holds the code's own fetches and reads; without,
  // every instruction but an out or a read of the screen takes its Z80 time.
  bool CodeContended() const { return codeContended_; }
  // The same clock standing at `t`.
  CodeClock At(int64_t t) const {
    CodeClock moved = *this;
    moved.now_ = t;
    return moved;
  }
  // Runs one instruction from Now(); for an out, gives the frame T-state at
  // which the video chip takes the colour.
  std::optional<int64_t> Run(TimedOp op, bool jumps = false);

 private:
  // A memory cycle of `length` T-states from the later of Now() and the end of the last one.
  void MemoryCycle(int length);
  // T-states the chip holds a cycle of the code's memory that starts at `t`.
  int MemoryWait(int64_t t) const;

  Contention contention_;
  bool codeContended_;
  bool internalCycles_;
  int64_t now_;
};

// Whether code at `org` sits in memory the machine's video chip contends,
// with its memory mapped as the machine's loader leaves it.
bool CodeContended(const MachineDescription& machine, int32_t org);

}  // namespace qf

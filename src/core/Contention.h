#pragma once
// The wait states a machine adds to a memory or I/O cycle, given the frame
// T-state at which the cycle starts, as its entry's contention describes.

#include <cstdint>

#include "Machines.h"

namespace qf {

class Contention {
 public:
  explicit Contention(const MachineDescription& machine);

  // Wait states for a memory cycle that starts at frameT on an address the
  // machine contends (the caller knows which addresses those are).
  int MemoryDelay(int64_t frameT) const;

  // The timing of one I/O cycle that starts at frameT.
  struct IoCycle {
    int waits = 0;      // T-states beyond the Z80's 4
    int writeAt = 0;    // T-states after the cycle's start at which the port sees the value
  };
  IoCycle Io(int64_t frameT, uint16_t port, bool highByteContended) const;

 private:
  int UlaDelay(int64_t frameT) const;
  int SlotDelay(int64_t frameT, int slot, int phase) const;
  bool InScreen(int64_t frameT) const;
  IoCycle UlaIo(int64_t frameT, uint16_t port, bool highByteContended) const;

  MachineFrame frame_;
  MemoryContention memory_;
  IoContention io_;
  int borderChangeT_ = 1;
};

}  // namespace qf

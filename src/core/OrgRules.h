#pragma once
// Where a routine may be placed. The generators assemble for the Org's
// address (Org.h); these rules say whether code at that address can
// be loaded and can keep its timing on the chosen machine. Each machine's
// entry (Machines.h) holds the figures.

#include <cstdint>
#include <optional>
#include <string>

#include "Listing.h"

namespace qf {

struct MachineDescription;

// The lowest load address a tape accepts: the loader's CLEAR must leave RAMTOP
// above the BASIC program and its workspace (from 23755 on), and lower
// addresses hold the ROM, the screen and the system variables.
inline constexpr int32_t kLowestTapeOrg = 24000;

// The ULA's contended range on the 48K and 128K, 16384 to 32767.
inline constexpr int32_t kContendedStart = 16384;
inline constexpr int32_t kLowestUncontendedOrg = 32768;

// The SAM Coupe as its ROM leaves it for a booted CODE file: ROM 0 at 0 to
// 16383, RAM page 0 at 16384 to 32767, pages 1 and 2 above. Page 0 holds
// the machine stack (near 20214), the system variables (up to 23733) and
// BASIC's channels, program and the BOOT line being run (up to 24376); code
// over them stops the machine or leaves BASIC broken when the routine returns
// to it on a keypress. So the lowest Org a disk's code may use is the first
// byte above them.
inline constexpr int32_t kSamRomEnd = 16384;
inline constexpr int32_t kLowestSamOrg = 24377;

// Why code at `org` cannot be loaded and run on the SAM Coupe, or nothing.
std::optional<std::string> SamOrgReason(int32_t org);

bool HasContendedMemory(const MachineDescription& machine);
bool HasContendedMemory(TimingModel model);

// Why code of `length` bytes at `org` would lose its timing on the machine,
// or nothing when it runs from uncontended memory. Code never reaches the
// contended range from above, so in practice this refuses an Org below its end.
std::optional<std::string> ContendedPlacementReason(const MachineDescription& machine, int32_t org, size_t length);
std::optional<std::string> ContendedPlacementReason(TimingModel model, int32_t org, size_t length);

// The same for a listing whose length is not known yet: any Org below the range's end.
std::optional<std::string> ContendedOrgReason(TimingModel model, int32_t org);

}  // namespace qf

#pragma once
// The Pentagon's TR-DOS disk of a routine: a BASIC program named "boot",
// which TR-DOS runs when the disk is started, and the routine as a CODE
// file. The boot program does what the tape's loader does (TapeImage.h):
//
//   10 CLEAR VAL "org-1"
//   20 RANDOMIZE USR 15619: REM : LOAD "Quillfrm" CODE
//   30 BORDER 0: PAPER 7: INK 0: CLS
//   40 RANDOMIZE USR VAL "org"
//
// Line 20 is how a BASIC program asks TR-DOS to run one of its commands:
// USR 15619 enters TR-DOS, which takes the command after "REM :" and goes
// back to BASIC. The CODE file loads at the address in its catalogue entry.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "MarrowUtils.h"
#include "TrdosImage.h"

namespace qf {

inline constexpr const char* kTrdosBootName = "boot";
inline constexpr const char* kTrdosCodeName = "Quillfrm";
inline constexpr const char* kTrdosLabel = "Quillfrm";
inline constexpr uint16_t kTrdosBootLine = 10;
// A TR-DOS file holds at most 255 sectors.
inline constexpr size_t kMaxTrdosCodeLength = kTrdosMaxFileSectors * kTrdosSectorSize;
// The lowest Org the boot program can CLEAR below. TR-DOS keeps 112 bytes
// of its own variables below BASIC's channels, so the program starts at
// 23867 (not 23755 as after a tape) and the boot program, its variables'
// end and the edit line reach 23965. CLEAR refuses a RAMTOP less than 50
// bytes above the calculator stack, and TR-DOS runs its commands on the
// machine stack below RAMTOP: 24576 ($6000) leaves some 600 bytes for them.
inline constexpr int32_t kLowestTrdosOrg = 24576;

enum class TrdosFormat { Trd, Scl };

// The format a file name asks for by its extension (.trd or .scl, in any case), or nothing.
std::optional<TrdosFormat> TrdosFormatFor(const std::string& path);

// The boot program's lines for a routine at org, as BASIC holds them
// (without the variables' end marker and the autostart line TR-DOS adds).
std::vector<uint8_t> TrdosBootProgram(int32_t org);

// The two files of the disk: the boot program and the routine's code.
std::vector<TrdosFile> TrdosDiskFiles(std::span<const uint8_t> code, int32_t org);

// The disk in `format`, replacing path only when every byte is written;
// code longer than kMaxTrdosCodeLength is refused.
Outcome WriteTrdosDisk(const std::string& path, std::span<const uint8_t> code, int32_t org, TrdosFormat format);
// The same in the format path's extension names (a .trd where it names neither).
Outcome WriteTrdosDiskFile(const std::string& path, std::span<const uint8_t> code, int32_t org);

}  // namespace qf

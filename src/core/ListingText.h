#pragma once
// Building blocks for the text of generated listings: the fixed indent of
// instruction lines, label lines and the two number formats.

#include <string>
#include <string_view>

namespace qf::listing {

// Instructions and inner comments start in column 18.
inline constexpr int kInstructionColumn = 18;

// An instruction (or inner comment) line: 18 spaces, then the text.
std::string Code(std::string_view text);
// A label line: "Label:" padded with spaces to column 18, then the instruction.
std::string Labelled(std::string_view label, std::string_view instruction);

// Decimal digits, with "-" before a negative value.
std::string DecimalText(int value);
// At least two upper-case hexadecimal digits of the 32-bit two's complement,
// so a colour 0 to 7 gives "00" to "07" and -1 gives "FFFFFFFF".
std::string TwoHexText(int value);

}  // namespace qf::listing

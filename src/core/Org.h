#pragma once
// The routine's load address, read once where the user gives it (the
// window's field, the command line, a design file): the text as typed, which
// the window shows and a design file keeps, and the address everything else
// uses. A text that gives no address of its own puts the code at 40000, and
// says why.

#include <cstdint>
#include <optional>
#include <string>

namespace qf {

inline constexpr int32_t kDefaultOrg = 40000;
// The highest load address that keeps the routine below the vector table at $FE00.
inline constexpr int32_t kHighestOrg = 0xFDFF;

struct Org {
  std::string text = "40000";
  int32_t address = kDefaultOrg;
  // Why `text` does not give its own address, in words for the user; nothing
  // when the text is an Org the generators use as it stands.
  std::optional<std::string> fallbackReason;

  // The text as an integer (decimal, or hexadecimal after $, x or 0x), or
  // 40000 when it does not convert or lies outside 0 to kHighestOrg.
  static Org Parse(std::string text);

  bool operator==(const Org&) const = default;
};

}  // namespace qf

#include "Org.h"

#include "MarrowUtils.h"

namespace qf {

Org Org::Parse(std::string text) {
  Org org;
  const std::optional<int32_t> value = TextToInteger(text);
  const std::string fallback = "the code goes to " + std::to_string(kDefaultOrg) + ".";
  if (!value) {
    org.fallbackReason = "Org \"" + text + "\" is not a number (decimal, or hexadecimal after $, x or 0x): " + fallback;
  } else if (*value < 0 || *value > kHighestOrg) {
    org.fallbackReason = "Org \"" + text + "\" is outside 0 to " + std::to_string(kHighestOrg) +
                         ", the range that keeps the code below the interrupt table at $FE00: " + fallback;
  } else {
    org.address = *value;
  }
  org.text = std::move(text);
  return org;
}

}  // namespace qf

#include <span>

#include "Listing.h"

namespace qf {

Outcome WriteListingFile(const std::string& path, const Listing& listing) {
  std::string text;
  for (const std::string& line : listing) {
    text += line;
    text += "\r\n";
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  return WriteFileAtomically(path, std::span<const uint8_t>(bytes, text.size()));
}

}  // namespace qf

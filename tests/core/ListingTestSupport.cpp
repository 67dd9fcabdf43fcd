#include "ListingTestSupport.h"

#include <algorithm>
#include <sstream>

namespace qf::test {

namespace {

std::string LineForToken(const std::string& token) {
  if (token == "n") return Code("nop");
  if (token == "H") return kHidden;
  return Code("out   (c)," + token);
}

}  // namespace

std::vector<std::string> ExpandRow(const std::string& notation) {
  std::vector<std::string> lines;
  std::istringstream words(notation);
  std::string word;
  while (words >> word) {
    const size_t star = word.find('*');
    const int count = star == std::string::npos ? 1 : std::stoi(word.substr(star + 1));
    const std::string line = LineForToken(word.substr(0, star));
    lines.insert(lines.end(), count, line);
  }
  return lines;
}

std::vector<std::string> Section(const Listing& listing, const std::string& first, const std::string& last) {
  const auto begin = std::find(listing.begin(), listing.end(), first);
  if (begin == listing.end()) return {};
  const auto end = std::find(begin + 1, listing.end(), last);
  if (end == listing.end()) return {};
  return {begin, end + 1};
}

std::vector<std::string> Tail(const Listing& listing, size_t count) {
  if (count > listing.size()) return listing;
  return {listing.end() - static_cast<std::ptrdiff_t>(count), listing.end()};
}

std::vector<std::string> RowBlock(const Listing& listing, const std::string& captionPrefix, int row) {
  std::vector<std::string> block = Section(listing, Code(captionPrefix + std::to_string(row)), "");
  if (block.size() < 2) return {};
  return {block.begin() + 1, block.end() - 1};
}

}  // namespace qf::test

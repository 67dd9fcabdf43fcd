#pragma once
// Helpers for the listing tests: building expected lines from a short
// notation and cutting sections out of a Listing.

#include <string>
#include <vector>

#include "Listing.h"

namespace qf::test {

inline const std::string kIndent(18, ' ');
inline std::string Code(const std::string& text) { return kIndent + text; }
inline const std::string kHidden = kIndent + "out   (c),a  ; HIDDEN - Background";

// Expands a space-separated notation: a b d e h l are "out (c),r" lines,
// n is a nop, H the hidden fill line; "x*N" repeats a token N times.
std::vector<std::string> ExpandRow(const std::string& notation);

// The lines from the first line equal to `first` up to the next line equal
// to `last`, both included; empty when either is missing.
std::vector<std::string> Section(const Listing& listing, const std::string& first, const std::string& last);

// The last `count` lines.
std::vector<std::string> Tail(const Listing& listing, size_t count);

// The lines of a picture's row block: after its caption, before its empty line.
std::vector<std::string> RowBlock(const Listing& listing, const std::string& captionPrefix, int row);

}  // namespace qf::test

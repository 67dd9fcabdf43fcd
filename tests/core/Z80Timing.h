#pragma once
// An independent count of the T-states that a generated listing takes: a
// table of the Z80's instruction times, written down from the Z80's own
// timing tables for just the instructions the border routines use, and a
// small runner that steps through listing text the way the Z80 would
// (following djnz and the relative jumps) so that wait loops are counted too.
// It shares nothing with the generators: it reads only their text.

#include <map>
#include <optional>
#include <string>

#include "Listing.h"

namespace qf::test {

// The T-states of "out (c),r": 12 on the Spectrums; the SAM Coupe's ASIC
// holds every port access to 16.
inline constexpr int kSpectrumOutTime = 12;
inline constexpr int kSamOutTime = 16;

// A line with its label and comment removed and its spaces squeezed:
// "WaitLoop1:        djnz  WaitLoop1" gives "djnz WaitLoop1"; empty when the
// line holds no instruction.
std::string InstructionOf(const std::string& line);

// The T-states of an instruction that never jumps ("nop", "out (c),b",
// "ld a,(22528)", ...); nothing when the table does not know it or it jumps.
std::optional<int> StraightTime(const std::string& instruction, int outTime);

// The sum of StraightTime over listing lines [first, last); a line the table
// does not know is reported through `unknown` and counts nothing.
int StraightCount(const Listing& listing, size_t first, size_t last, int outTime, std::string* unknown);

// Runs listing text from one line to another, keeping B, C and the zero and
// carry flags, and counts the T-states.
class ListingRunner {
 public:
  ListingRunner(const Listing& listing, int outTime);

  // Runs from line `from` until control reaches line `to`. Returns the
  // T-states, or nothing when it met a line it cannot run (the reason in Error()).
  std::optional<long> Run(size_t from, size_t to);

  int B() const { return b_; }
  int C() const { return c_; }
  const std::string& Error() const { return error_; }

 private:
  // Runs one instruction; returns its T-states and sets `next` to the line after it.
  std::optional<int> Step(const std::string& instruction, size_t& next);
  std::optional<size_t> LabelLine(const std::string& label);

  const Listing& listing_;
  int outTime_;
  std::map<std::string, size_t> labels_;
  int b_ = 0, c_ = 0;
  bool zero_ = false, carry_ = false;
  std::string error_;
};

}  // namespace qf::test

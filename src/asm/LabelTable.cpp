#include "Assemb.h"

namespace qf::assembler {

namespace {

// Free slots added whenever a new label finds the array full.
constexpr int32_t kGrowth = 20;

}  // namespace

void LabelTable::Empty() {
  slots_.clear();
  labelCount_ = 0;
  index_.clear();
}

void LabelTable::TrimToCount() {
  slots_.resize(static_cast<size_t>(labelCount_) + 1);
  slots_.shrink_to_fit();
}

const TASMEquates* LabelTable::Find(std::string_view label) const {
  const auto found = index_.find(std::string(label));
  return found == index_.end() ? nullptr : &slots_[static_cast<size_t>(found->second)];
}

void LabelTable::Append(std::string label, int32_t value) {
  const int32_t slot = labelCount_ + 1;
  if (static_cast<size_t>(slot) >= slots_.size()) slots_.resize(static_cast<size_t>(slot + kGrowth));
  labelCount_ = slot;
  // The first definition stays the one found, as a search in slot order would.
  index_.emplace(label, slot);
  slots_[static_cast<size_t>(slot)] = TASMEquates{std::move(label), value};
}

}  // namespace qf::assembler

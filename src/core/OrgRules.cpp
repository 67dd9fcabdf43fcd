#include "OrgRules.h"

namespace qf {
namespace {

const char* ModelName(TimingModel model) {
  return model == TimingModel::Spectrum128K ? "the 128K Spectrum" : "the 48K Spectrum";
}

std::string Reason(TimingModel model, int32_t org) {
  return "Org " + std::to_string(org) + " puts the routine in contended memory (16384-32767) on " + ModelName(model) +
         ": the ULA delays it while the screen is drawn, so its colours land late and the bottom strip is lost. "
         "The lowest Org that works is " + std::to_string(kLowestUncontendedOrg) + ".";
}

}  // namespace

bool HasContendedMemory(TimingModel model) {
  return model == TimingModel::Spectrum48K || model == TimingModel::Spectrum128K;
}

std::optional<std::string> ContendedPlacementReason(TimingModel model, int32_t org, size_t length) {
  if (!HasContendedMemory(model) || org >= kLowestUncontendedOrg) return std::nullopt;
  if (static_cast<int64_t>(org) + static_cast<int64_t>(length) <= kContendedStart) return std::nullopt;
  return Reason(model, org);
}

std::optional<std::string> ContendedOrgReason(TimingModel model, int32_t org) {
  if (!HasContendedMemory(model) || org >= kLowestUncontendedOrg) return std::nullopt;
  return Reason(model, org);
}

}  // namespace qf

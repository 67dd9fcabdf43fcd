#pragma once
// The words a 48K or 128K routine placed in contended memory is refused or
// warned with, as the user reads them. Kept once, so the tests of the
// library and of both front ends pin one sentence.

#include <string>

namespace qf::testsupport {

// `machine` is "48K" or "128K".
inline std::string ContendedOrgSentence(const std::string& org, const std::string& machine) {
  return "Org " + org + " puts the routine in contended memory (16384-32767) on the " + machine +
         " Spectrum: the ULA delays it while the screen is drawn, so its colours land late and the bottom strip is "
         "lost. The lowest Org that works is 32768.";
}

}  // namespace qf::testsupport

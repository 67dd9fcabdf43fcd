// The window spells each machine as its captions do, in every message the
// libraries write in 7-bit text, but never inside a quoted file name.

#include <gtest/gtest.h>

#include "WindowText.h"

namespace qf::gui::test {
namespace {

TEST(WindowTextTest, TheSamIsSpeltAsTheWindowSpellsItOutsideQuotedNames) {
  const struct {
    const char* message;
    QString shown;
  } cases[] = {
      {"Org 16383 lies in the SAM Coupe's ROM (0-16383).", QString::fromUtf8("Org 16383 lies in the SAM Coupé's ROM (0-16383).")},
      {"Cannot write \"/tmp/SAM Coupe/x.dsk\": the SAM Coupe disk is full.",
       QString::fromUtf8("Cannot write \"/tmp/SAM Coupe/x.dsk\": the SAM Coupé disk is full.")},
      {"The 48K Spectrum and the 128K Spectrum stay as they are.",
       QStringLiteral("The 48K Spectrum and the 128K Spectrum stay as they are.")},
  };
  for (const auto& c : cases) EXPECT_EQ(WindowText(std::string(c.message)), c.shown) << c.message;
}

}  // namespace
}  // namespace qf::gui::test

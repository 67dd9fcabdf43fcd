// The window refuses a 48K or 128K tape in contended memory with an error
// box, and writes such a listing with a warning.

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "WindowFixture.h"

namespace qf::gui::test {
namespace {

QString Reason(const char* machine) {
  return QStringLiteral("Org 30000 puts the routine in contended memory (16384-32767) on the %1 Spectrum: the ULA "
                        "delays it while the screen is drawn, so its colours land late and the bottom strip is lost. "
                        "The lowest Org that works is 32768.")
      .arg(QString::fromLatin1(machine));
}

class ContendedOrgWindowTest : public WindowFixture {
 protected:
  QString Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
  QTemporaryDir folder;
};

TEST_F(ContendedOrgWindowTest, SaveTapShowsTheReasonAndWritesNothing) {
  const struct {
    QRadioButton* WindowControls::*timing;
    const char* machine;
  } cases[] = {{&WindowControls::opt48KTimings, "48K"}, {&WindowControls::opt128KTimings, "128K"}};
  ui->txtOrg->setText(QStringLiteral("30000"));
  for (const auto& c : cases) {
    dialogs->errors.clear();
    (ui.get()->*c.timing)->click();
    dialogs->fileAnswers = {Path("low.tap")};
    ui->cmdSaveTAP->click();
    ASSERT_EQ(dialogs->errors.size(), 1u) << c.machine;
    EXPECT_EQ(dialogs->errors[0], Reason(c.machine) + QStringLiteral(" No file was written."));
    EXPECT_FALSE(QFile::exists(Path("low.tap")));
  }
  ui->optPentagonTimings->click();
  dialogs->errors.clear();
  dialogs->fileAnswers = {Path("pentagon.tap")};
  ui->cmdSaveTAP->click();
  EXPECT_TRUE(dialogs->errors.empty());
  EXPECT_TRUE(QFile::exists(Path("pentagon.tap")));
}

TEST_F(ContendedOrgWindowTest, SaveAsmWritesTheListingAndWarnsOnlyWhereTheMachineIsContended) {
  ui->txtOrg->setText(QStringLiteral("30000"));
  dialogs->fileAnswers = {Path("low.asm")};
  ui->cmdSaveASM->click();
  EXPECT_TRUE(QFile::exists(Path("low.asm")));
  EXPECT_TRUE(dialogs->errors.empty());
  ASSERT_EQ(dialogs->warnings.size(), 1u);
  EXPECT_EQ(dialogs->warnings[0], Reason("48K") + QStringLiteral(" The listing was written as asked."));

  dialogs->warnings.clear();
  ui->txtOrg->setText(QStringLiteral("32768"));
  dialogs->fileAnswers = {Path("high.asm")};
  ui->cmdSaveASM->click();
  ui->txtOrg->setText(QStringLiteral("30000"));
  ui->optPentagonTimings->click();
  dialogs->fileAnswers = {Path("pentagon.asm")};
  ui->cmdSaveASM->click();
  EXPECT_TRUE(QFile::exists(Path("pentagon.asm")));
  EXPECT_TRUE(dialogs->warnings.empty());
}

// Whatever else a listing needs telling comes in the same box.
TEST_F(ContendedOrgWindowTest, SaveAsmNamesASlotWithoutAColourBesideTheOrgsReason) {
  ui->txtOrg->setText(QStringLiteral("30000"));
  window->Document().SetPaletteSlot(4, kNoColour);
  dialogs->fileAnswers = {Path("gap.asm")};
  ui->cmdSaveASM->click();
  EXPECT_TRUE(QFile::exists(Path("gap.asm")));
  ASSERT_EQ(dialogs->warnings.size(), 1u);
  EXPECT_EQ(dialogs->warnings[0],
            Reason("48K") + QStringLiteral(" The palette slot Colour 4 has no colour (its border file held a value "
                                           "above 7): the listing holds -1 for it, which gives no colour and in most "
                                           "places does not assemble. The listing was written as asked."));
}

}  // namespace
}  // namespace qf::gui::test

// The window refuses a 48K or 128K tape in contended memory with an error
// box before it asks for a name, and writes such a listing with a warning; a listing that could not
// run at all is refused as the tape is.

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "DesignExports.h"
#include "WindowFixture.h"
#include "support/ContendedOrg.h"

namespace qf::gui::test {
namespace {

QString Reason(const char* machine) {
  return QString::fromStdString(testsupport::ContendedOrgSentence("30000", machine));
}

class ContendedOrgWindowTest : public WindowFixture {
 protected:
  QString Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
  QTemporaryDir folder;
};

// The refusal comes before any name is asked for, in the words the export itself uses.
TEST_F(ContendedOrgWindowTest, SaveTapShowsTheReasonAtOnceAsksNoNameAndWritesNothing) {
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
    EXPECT_EQ(dialogs->errors[0],
              QString::fromStdString(ExportDesignImage(window->Document().CurrentDesign(), Path("low.tap").toStdString())
                                         .outcome.error))
        << c.machine << ": the words of the export itself";
    EXPECT_TRUE(dialogs->saveDialogs.empty()) << c.machine << ": no name is asked for";
    EXPECT_FALSE(QFile::exists(Path("low.tap")));
  }
  ui->optPentagonTimings->click();
  dialogs->errors.clear();
  dialogs->fileAnswers = {Path("pentagon.tap")};
  ui->cmdSaveTAP->click();
  EXPECT_TRUE(dialogs->errors.empty());
  EXPECT_EQ(dialogs->saveDialogs.size(), 1u);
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

// A slot without a colour refuses the listing as it refuses the tape, in an
// error box; the Org's warning is not shown for a file not written.
TEST_F(ContendedOrgWindowTest, SaveAsmRefusesASlotWithoutAColourInsteadOfWarning) {
  ui->txtOrg->setText(QStringLiteral("30000"));
  window->Document().SetPaletteSlot(4, kNoColour);
  dialogs->fileAnswers = {Path("gap.asm")};
  ui->cmdSaveASM->click();
  EXPECT_FALSE(QFile::exists(Path("gap.asm")));
  EXPECT_TRUE(dialogs->warnings.empty());
  ASSERT_EQ(dialogs->errors.size(), 1u);
  EXPECT_EQ(dialogs->errors[0], QStringLiteral("The palette slot Colour 4 has no colour (its border file held a value "
                                               "above 7); choose a colour for it. No file was written."));
}

}  // namespace
}  // namespace qf::gui::test

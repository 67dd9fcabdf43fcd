// The Org field says so while its text gives no address of its own and the
// code goes to 40000, or while the chosen machine's image refuses its
// address: a warning colour and a tooltip with the reason. What is written
// does not change.

#include <QLineEdit>
#include <QRadioButton>

#include "DesignExports.h"
#include "MainWindowTips.h"
#include "WindowFixture.h"
#include "WindowText.h"
#include "support/ContendedOrg.h"

namespace qf::gui::test {
namespace {

using OrgFieldTest = WindowFixture;

TEST_F(OrgFieldTest, TheFieldIsMarkedWhileItsTextGivesTheFallback) {
  const QColor plain = ui->txtOrg->palette().color(QPalette::Base);
  const char* fallbacks[] = {"abc", "70000", "65024", "-1", "4O000", "32768 ", "#8000", "8000h", "1e4", ""};
  const char* addresses[] = {"40000", "32768", "$8000", "0x8000", "65023", "$C000"};
  for (const char* text : fallbacks) {
    ui->txtOrg->setText(QString::fromLatin1(text));
    const std::optional<std::string> reason = Org::Parse(text).fallbackReason;
    ASSERT_TRUE(reason.has_value()) << '"' << text << '"';
    EXPECT_EQ(window->Document().OrgValue(), 40000) << text;
    EXPECT_EQ(ui->txtOrg->toolTip(), QString::fromStdString(*reason)) << text;
    EXPECT_TRUE(ui->txtOrg->toolTip().contains(QStringLiteral("40000"))) << text;
    EXPECT_NE(ui->txtOrg->palette().color(QPalette::Base), plain) << text;
    EXPECT_EQ(ui->txtOrg->text(), QString::fromLatin1(text)) << "the text stays as typed";
  }
  for (const char* text : addresses) {
    ui->txtOrg->setText(QString::fromLatin1(text));
    EXPECT_EQ(ui->txtOrg->toolTip(), MainWindowTip(QStringLiteral("txtOrg"))) << text << ": the field's own tip";
    EXPECT_EQ(ui->txtOrg->palette().color(QPalette::Base), plain) << text;
  }
}

// An address the chosen machine's image refuses is marked as the fallback
// is, with the refusal as the tip; the mark follows a change of machine.
TEST_F(OrgFieldTest, TheFieldIsMarkedWhileTheMachineRefusesItsAddress) {
  const QColor plain = ui->txtOrg->palette().color(QPalette::Base);
  const struct {
    QRadioButton* WindowControls::*machine;
    const char* org;
    bool refused;
  } cases[] = {
      {&WindowControls::opt48KTimings, "30000", true},      {&WindowControls::opt128KTimings, "30000", true},
      {&WindowControls::optPentagonTimings, "30000", false}, {&WindowControls::opt48KTimings, "32768", false},
      {&WindowControls::opt48KTimings, "23999", true},      {&WindowControls::optPentagonTimings, "23999", true},
      {&WindowControls::optSAMTimings, "30000", false},      {&WindowControls::optSAMTimings, "24376", true},
  };
  for (const auto& c : cases) {
    ui->txtOrg->setText(QString::fromLatin1(c.org));
    (ui.get()->*c.machine)->click();
    const BorderDocument& document = window->Document();
    const std::optional<std::string> reason = OrgRefusal(document.Timing(), document.OrgValue());
    const std::string where = std::string(c.org) + " on " + (ui.get()->*c.machine)->text().toStdString();
    ASSERT_EQ(reason.has_value(), c.refused) << where;
    EXPECT_EQ(ui->txtOrg->property("orgRefused").toBool(), c.refused) << where;
    EXPECT_FALSE(ui->txtOrg->property("orgFallback").toBool()) << where;
    EXPECT_EQ(ui->txtOrg->palette().color(QPalette::Base) != plain, c.refused) << where;
    EXPECT_EQ(ui->txtOrg->toolTip(), reason ? WindowText(*reason) : MainWindowTip(QStringLiteral("txtOrg")))
        << where;
  }
  // The 48K's contended memory, in the words its exports refuse it with; the Pentagon has none.
  ui->txtOrg->setText(QStringLiteral("30000"));
  ui->opt48KTimings->click();
  EXPECT_EQ(ui->txtOrg->toolTip(), QString::fromStdString(testsupport::ContendedOrgSentence("30000", "48K")));
  ui->optPentagonTimings->click();
  EXPECT_EQ(ui->txtOrg->palette().color(QPalette::Base), plain);
}

// The mark follows the document, also when an undo brings a text back.
TEST_F(OrgFieldTest, TheMarkFollowsTheDocumentsOrgText) {
  window->Document().SetOrgText("8000h");
  EXPECT_EQ(ui->txtOrg->text(), QStringLiteral("8000h"));
  EXPECT_FALSE(ui->txtOrg->toolTip().isEmpty());
  window->Document().Undo();
  EXPECT_EQ(ui->txtOrg->text(), QStringLiteral("40000"));
  EXPECT_EQ(ui->txtOrg->toolTip(), MainWindowTip(QStringLiteral("txtOrg")));
}

}  // namespace
}  // namespace qf::gui::test

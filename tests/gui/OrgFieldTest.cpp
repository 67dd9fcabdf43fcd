// The Org field says so while its text gives no address of its own and the
// code goes to 40000: a warning colour and a tooltip with the reason. What
// is written does not change.

#include <QLineEdit>

#include "MainWindowTips.h"
#include "WindowFixture.h"

namespace qf::gui::test {
namespace {

using OrgFieldTest = WindowFixture;

TEST_F(OrgFieldTest, TheFieldIsMarkedWhileItsTextGivesTheFallback) {
  const QColor plain = ui->txtOrg->palette().color(QPalette::Base);
  const char* fallbacks[] = {"abc", "70000", "65024", "-1", "4O000", "32768 ", "#8000", "8000h", "1e4", ""};
  const char* addresses[] = {"40000", "32768", "$8000", "0x8000", "65023", "0"};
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

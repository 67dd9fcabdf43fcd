// Every control of the main window says what it does in a tooltip, with its
// key where it has one; the Org field's tip gives way to why its text gives
// no address, and comes back.

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include "StripView.h"
#include "WindowFixture.h"

namespace qf::gui::test {
namespace {

using MainWindowTipsTest = WindowFixture;

TEST_F(MainWindowTipsTest, EveryControlHasATip) {
  int controls = 0;
  for (QWidget* control : window->findChildren<QWidget*>()) {
    const bool isControl = qobject_cast<QAbstractButton*>(control) || qobject_cast<QComboBox*>(control) ||
                           qobject_cast<QLineEdit*>(control) || qobject_cast<StripView*>(control);
    if (!isControl || control->window() != window.get() || control->objectName().isEmpty()) continue;
    ++controls;
    EXPECT_FALSE(control->toolTip().isEmpty()) << control->objectName().toStdString();
  }
  EXPECT_GE(controls, 28);
  EXPECT_TRUE(ui->optColourMode->toolTip().contains(QStringLiteral("F5")));
  EXPECT_TRUE(ui->cmdDesign->toolTip().contains(QStringLiteral("F8")));
}

TEST_F(MainWindowTipsTest, TheOrgTipGivesWayToTheFallbackReasonAndComesBack) {
  const QString tip = ui->txtOrg->toolTip();
  ui->txtOrg->setText(QStringLiteral("hello"));
  EXPECT_NE(ui->txtOrg->toolTip(), tip);
  ui->txtOrg->setText(QStringLiteral("40000"));
  EXPECT_EQ(ui->txtOrg->toolTip(), tip);
}

}  // namespace
}  // namespace qf::gui::test

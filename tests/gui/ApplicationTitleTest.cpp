// The application's title and what the window system shows of it.

#include <QGuiApplication>
#include <gtest/gtest.h>

#include "ApplicationTitle.h"

namespace qf::gui {
namespace {

TEST(ApplicationTitle, NamesTheApplicationAndLeavesDialogTitlesAsTheyAre) {
  const QString before = QCoreApplication::applicationName();
  SetApplicationTitle();
  EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Quillframe 3000"));
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Quillframe 3000"));
  // Only a display name that was set explicitly outlives a change of the
  // name, and only such a one is appended by Qt to every window title.
  QCoreApplication::setApplicationName(QStringLiteral("renamed"));
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("renamed"))
      << "a display name is set; the file dialogs' titles would carry it";
  QCoreApplication::setApplicationName(before);
}

}  // namespace
}  // namespace qf::gui

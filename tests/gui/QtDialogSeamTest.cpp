// The real dialogs behind the seam: the file dialogs carry the window's
// settings and return the chosen name with its default extension; the
// message boxes carry the application title, the right icon and buttons.

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "QtDialogSeam.h"

namespace qf::gui {
namespace {

// Runs `answer` on the modal dialog once it is shown.
void WhenModalShown(std::function<void(QWidget*)> answer) {
  QTimer::singleShot(0, [answer] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
      ADD_FAILURE() << "no modal dialog";
      return;
    }
    answer(modal);
  });
}

class QtDialogSeamTest : public ::testing::Test {
 protected:
  QWidget owner;
  QtDialogSeam seam{&owner};
  QTemporaryDir folder;
};

TEST_F(QtDialogSeamTest, SaveDialogCarriesTheSettingsAndAddsTheDefaultExtension) {
  const FileDialogSettings settings{"Save TAP File", "Spectrum TAP Files (*.tap);;All Files (*)", "tap",
                                    folder.filePath("last.tap"), {}};
  WhenModalShown([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Save TAP File"));
    EXPECT_EQ(dialog->nameFilters(), (QStringList{"Spectrum TAP Files (*.tap)", "All Files (*)"}));
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("tap"));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_FALSE(dialog->testOption(QFileDialog::ReadOnly));
    EXPECT_TRUE(dialog->isSizeGripEnabled());
    dialog->selectFile(folder.filePath("border"));
    static_cast<QDialog*>(dialog)->accept();  // as the dialog's own Save/Open button does
  });
  const std::optional<QString> chosen = seam.SaveFile(settings);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, folder.filePath("border.tap"));
}

TEST_F(QtDialogSeamTest, OpenDialogAcceptsANameThatDoesNotExistAndCancelGivesNothing) {
  const FileDialogSettings settings{"Load Border File", "Quillframe Files (*.bdr);;All Files (*)", "bdr", {}, {}};
  WhenModalShown([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Load Border File"));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
    dialog->selectFile(folder.filePath("missing.bdr"));
    static_cast<QDialog*>(dialog)->accept();  // as the dialog's own Save/Open button does
  });
  EXPECT_EQ(seam.OpenFile(settings).value_or(QString()), folder.filePath("missing.bdr"));

  WhenModalShown([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  EXPECT_FALSE(seam.OpenFile(settings).has_value());
}

TEST_F(QtDialogSeamTest, QuestionHasOkCancelAndAQuestionIcon) {
  for (QMessageBox::StandardButton press : {QMessageBox::Ok, QMessageBox::Cancel}) {
    WhenModalShown([press](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->windowTitle(), QStringLiteral("Quillframe 3000"));
      EXPECT_EQ(box->text(), QStringLiteral("Clear top border image?"));
      EXPECT_EQ(box->icon(), QMessageBox::Question);
      EXPECT_EQ(box->standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
      box->button(press)->click();
    });
    EXPECT_EQ(seam.AskOkCancel(QStringLiteral("Clear top border image?")), press == QMessageBox::Ok);
  }
}

TEST_F(QtDialogSeamTest, ErrorHasAnOkButtonAndAnErrorIcon) {
  bool shown = false;
  WhenModalShown([&shown](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Quillframe 3000"));
    EXPECT_EQ(box->text(), QStringLiteral("Invalid border file. Wrong file size."));
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    shown = true;
    box->button(QMessageBox::Ok)->click();
  });
  seam.ShowError(QStringLiteral("Invalid border file. Wrong file size."));
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace qf::gui

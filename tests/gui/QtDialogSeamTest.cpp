// The real dialogs behind the seam: the file dialogs carry the window's
// settings and return the chosen name with its default extension; the
// message boxes carry the application title, the right icon and buttons.

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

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

// Ends the whole run when the test's thread is stuck longer than a dialog
// may take, so a hang shows as a failure instead of a run that never ends.
class Watchdog {
 public:
  explicit Watchdog(const char* what) : what_(what), thread_([this] { Watch(); }) {}
  ~Watchdog() {
    done_ = true;
    thread_.join();
  }

 private:
  void Watch() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done_) {
      if (std::chrono::steady_clock::now() > end) {
        std::fprintf(stderr, "%s did not return within 20 s\n", what_);
        std::abort();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  const char* what_;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

// Waits until the dialog's list holds the folder's entries, then asks for
// each entry's kind and icon as the list's columns do.
void ListEveryEntry(QFileDialog* dialog, const QString& folder, int& listed) {
  auto* model = dialog->findChild<QFileSystemModel*>();
  ASSERT_NE(model, nullptr);
  const QModelIndex root = model->index(folder);
  // /proc holds dozens of entries; they arrive a few at a time.
  ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(root) > 10; }, 5000)) << folder.toStdString();
  for (int row = 0; row < model->rowCount(root); ++row) {
    const QModelIndex entry = model->index(row, 0, root);
    model->type(entry);
    model->fileIcon(entry);
    ++listed;
  }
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

// A file's kind comes from its name: the dialog does not open the file to
// look inside, which on files like /proc/kmsg would never return.
TEST_F(QtDialogSeamTest, TheFileDialogsTellAFilesKindWithoutReadingIt) {
  QFile pdf(folder.filePath("report"));
  ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
  pdf.write("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
  pdf.close();
  const FileDialogSettings settings{"Load Border File", "All Files (*)", "bdr", {}, folder.path()};
  QString kind;
  WhenModalShown([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    auto* model = dialog->findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const QModelIndex entry = model->index(folder.filePath("report"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return entry.isValid() && model->fileInfo(entry).exists(); }, 5000));
    kind = model->type(entry);
    dialog->reject();
  });
  EXPECT_FALSE(seam.OpenFile(settings).has_value());
  EXPECT_FALSE(kind.isEmpty());
  EXPECT_FALSE(kind.contains(QStringLiteral("PDF"), Qt::CaseInsensitive)) << kind.toStdString();
}

TEST_F(QtDialogSeamTest, DialogsOpenedOnProcListItAndReturn) {
  if (!QFile::exists(QStringLiteral("/proc/version"))) GTEST_SKIP() << "no /proc here";
  const FileDialogSettings load{"Load Border File", "Quillframe Files (*.bdr);;All Files (*)", "bdr", {}, "/proc"};
  const FileDialogSettings save{"Save Assembly Listing", "Assembler Files (*.asm);;All Files (*)", "asm",
                                "/proc/version", {}};
  for (const FileDialogSettings& settings : {load, save}) {
    const Watchdog watchdog("a file dialog opened on /proc");
    int listed = 0;
    WhenModalShown([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      ListEveryEntry(dialog, QStringLiteral("/proc"), listed);
      dialog->reject();
    });
    const bool save = settings.fileName.isEmpty() ? seam.OpenFile(settings).has_value()
                                                  : seam.SaveFile(settings).has_value();
    EXPECT_FALSE(save);
    EXPECT_GT(listed, 10) << settings.title.toStdString();
  }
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

// The libraries' 7-bit "SAM Coupe" is spelt as the window spells it.
TEST_F(QtDialogSeamTest, AMessageSpellsTheSamAsTheWindowDoes) {
  QString shown;
  WhenModalShown([&shown](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    shown = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  seam.ShowError(QStringLiteral("No emulator for the SAM Coupe was found."));
  EXPECT_EQ(shown, QString::fromUtf8("No emulator for the SAM Coup\u00e9 was found."));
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

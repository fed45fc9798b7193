// The windows of the real dialog service. Messages: a list of ten thousand names stays inside
// the screen with its buttons in reach and scrolls; short texts keep the standard message box;
// the pressed button's result comes back through the service. File dialogs: a short title, the
// sentence of what to choose below the list, and columns that show their texts whole.
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "headless/texts/TextCatalogue.h"
#include "shell/app/DialogService.h"
#include "support/InterfaceLanguageScope.h"
#include "support/TestSupport.h"

namespace quillon::test {
namespace {

TMessageDialog ignoredFiles(int count) {
  QStringList lines = {QStringLiteral("Following files have been ignored."), QString(),
                       QStringLiteral("--- Unsupported chapter format ---")};
  for (int i = 1; i <= count; ++i) lines << QStringLiteral("f%1.txt").arg(i, 5, 10, QLatin1Char('0'));
  return {TMsgDlgType::Error,
          QStringLiteral("Loading errors"),
          lines.join(QStringLiteral("\r\n")),
          {{mrOk, QStringLiteral("OK")}, {mrCancel, QStringLiteral("Cancel")}}};
}

QPushButton *button(QWidget *window, const QString &label) {
  for (QPushButton *candidate : window->findChildren<QPushButton *>())
    if (candidate->text() == label)
      return candidate;
  return nullptr;
}

TEST(MessageWindowTest, LongListScrollsInsideTheScreenWithItsButtonsInReach) {
  const std::unique_ptr<QDialog> window = BuildMessageWindow(ignoredFiles(10000), nullptr);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  const QRect area = window->screen()->availableGeometry();
  EXPECT_TRUE(area.contains(window->frameGeometry())) << window->frameGeometry().height();

  // The heading stands above the list, which holds every name and scrolls.
  auto *heading = window->findChild<QLabel *>(QStringLiteral("messageHeading"));
  ASSERT_TRUE(heading);
  EXPECT_EQ(heading->text(), QStringLiteral("Following files have been ignored."));
  auto *list = window->findChild<QPlainTextEdit *>(QStringLiteral("messageText"));
  ASSERT_TRUE(list);
  EXPECT_EQ(list->document()->blockCount(), 10001);
  EXPECT_TRUE(list->toPlainText().endsWith(QStringLiteral("f10000.txt")));
  EXPECT_GT(list->verticalScrollBar()->maximum(), 0);

  QPushButton *ok = button(window.get(), QStringLiteral("OK"));
  ASSERT_TRUE(ok);
  ASSERT_TRUE(ok->isVisible());
  const QRect okOnScreen(ok->mapToGlobal(QPoint(0, 0)), ok->size());
  EXPECT_TRUE(area.contains(okOnScreen));
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(MessageWindowResult(*window), mrOk);
}

TEST(MessageWindowTest, ShortTextKeepsTheMessageBox) {
  const std::unique_ptr<QDialog> window = BuildMessageWindow(ignoredFiles(3), nullptr);
  auto *box = qobject_cast<QMessageBox *>(window.get());
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->text().endsWith(QStringLiteral("f00003.txt")));
  // Closed without a button (Escape, the window's close button): answered as its Cancel button.
  EXPECT_EQ(MessageWindowResult(*window), mrCancel);
}

// Enter presses the button the dialog names as its default (a question that could replace a
// save makes it "Cancel"), in the message box and in the scrolling window alike.
TEST(MessageWindowTest, EnterPressesTheDefaultButton) {
  for (const int count : {3, 10000}) {
    for (const int defaultResult : {int(mrCancel), int(mrOk)}) {
      SCOPED_TRACE(testing::Message() << count << " lines, default " << defaultResult);
      TMessageDialog dialog = ignoredFiles(count);
      dialog.defaultResult = defaultResult;
      const std::unique_ptr<QDialog> window = BuildMessageWindow(dialog, nullptr);
      window->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
      window->activateWindow();
      QWidget *focused = window->focusWidget() ? window->focusWidget() : window.get();
      QTest::keyClick(focused, Qt::Key_Return);
      EXPECT_FALSE(window->isVisible());
      EXPECT_EQ(MessageWindowResult(*window), defaultResult);
    }
  }
}

// The real service shows the window modally and answers with the pressed button's result.
TEST(MessageWindowTest, ServiceReturnsThePressedButton) {
  for (const int count : {3, 10000}) {
    SCOPED_TRACE(count);
    // Runs once the modal window's own event loop is under way.
    QTimer::singleShot(0, qApp, [] {
      QWidget *modal = QApplication::activeModalWidget();
      QPushButton *cancel = modal ? button(modal, QStringLiteral("Cancel")) : nullptr;
      if (cancel) {
        cancel->click();
        return;
      }
      ADD_FAILURE() << "no modal window with a Cancel button";
      for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QDialog *>(top); dialog && dialog->isVisible())
          dialog->reject();
    });
    EXPECT_EQ(Dialogs().showMessage(ignoredFiles(count)), mrCancel);
  }
}

TEST(FileDialogWindowTest, ShortTitleHintBelowTheListAndWholeColumns) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  writeFile(folder.filePath(QStringLiteral("chapters.xml")), "<Chapters/>");
  writeFile(folder.filePath(QStringLiteral("notes.txt")), QByteArray(123456, 'x'));
  struct Case {
    TFileDialogRequest::Kind kind;
    bool multiSelect;
    QString title;
  };
  const Case cases[] = {
      {TFileDialogRequest::Kind::Open, true, GetDlgText(Dlg::OpenFiles)},
      {TFileDialogRequest::Kind::Open, false, GetDlgText(Dlg::OpenFile)},
      {TFileDialogRequest::Kind::Save, false, GetDlgText(Dlg::SaveFile)},
      {TFileDialogRequest::Kind::Folder, false, GetDlgText(Dlg::ChooseFolder)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.title.toStdString());
    TFileDialogRequest request;
    request.kind = c.kind;
    request.multiSelect = c.multiSelect;
    request.title = GetDlgText(
        Dlg::UsingOneMoreFilesProcessed);  // "Using one or more files which can be processed into chapters."
    request.initialDir = folder.path();
    request.filter = QStringLiteral("All (*)");
    const std::unique_ptr<QFileDialog> dialog = BuildFileDialog(request, nullptr);
    auto *files = dialog->findChild<QFileSystemModel *>();
    ASSERT_TRUE(files);
    QSignalSpy loaded(files, &QFileSystemModel::directoryLoaded);
    EXPECT_EQ(dialog->windowTitle(), c.title);
    auto *hint = dialog->findChild<QLabel *>(QStringLiteral("fileDialogHint"));
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->text(), GetDlgText(Dlg::UsingOneMoreFilesProcessed));

    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    EXPECT_TRUE(hint->isVisible());
    auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    ASSERT_TRUE(details);
    ASSERT_TRUE(details->isVisible());
    ASSERT_TRUE(!loaded.isEmpty() || loaded.wait(60000));
    // Size, type and date show whole at the starting size; the name takes what is left.
    QHeaderView *header = details->header();
    const QAbstractItemView *view = details;  // the width each column's texts need
    auto whole = [&] {
      for (int column = 1; column < header->count(); ++column)
        if (!header->isSectionHidden(column) && header->sectionSize(column) < view->sizeHintForColumn(column))
          return false;
      return header->length() <= details->viewport()->width();
    };
    QTRY_VERIFY_WITH_TIMEOUT(whole(), 60000);
    EXPECT_GT(header->sectionSize(0), header->sectionSize(1));
    dialog->reject();
  }
}

// Names typed into the open dialog's name field all come back, also one whose type the filter
// does not list (the toolkit leaves it out): the loader opens it or names it, nothing is
// dropped unseen.
TEST(FileDialogWindowTest, EveryTypedNameComesBack) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  writeFile(folder.filePath(QStringLiteral("a.xml")), "<Chapters/>");
  writeFile(folder.filePath(QStringLiteral("pot.pbf")), "[Bookmark]");
  TFileDialogRequest request;
  request.kind = TFileDialogRequest::Kind::Open;
  request.multiSelect = true;
  request.initialDir = folder.path();
  request.filter = QStringLiteral("Chapters (*.xml)");
  const std::unique_ptr<QFileDialog> dialog = BuildFileDialog(request, nullptr);
  auto *files = dialog->findChild<QFileSystemModel *>();
  ASSERT_TRUE(files);
  QSignalSpy loaded(files, &QFileSystemModel::directoryLoaded);
  dialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
  ASSERT_TRUE(!loaded.isEmpty() || loaded.wait(60000));
  auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
  ASSERT_TRUE(name);
  name->setFocus();
  QTest::keyClicks(name, QStringLiteral("\"a.xml\" \"pot.pbf\""));
  const QStringList chosen = ChosenFiles(*dialog);
  EXPECT_TRUE(chosen.contains(folder.filePath(QStringLiteral("a.xml")))) << chosen.join(u'|').toStdString();
  EXPECT_TRUE(chosen.contains(folder.filePath(QStringLiteral("pot.pbf")))) << chosen.join(u'|').toStdString();
  EXPECT_EQ(chosen.size(), 2);
  dialog->reject();
}

// Qt's own texts of the file dialog (the folder box's label, the name field's label, the
// buttons) follow the interface language, and go back to English with it.
TEST(FileDialogWindowTest, QtsOwnTextsFollowTheInterfaceLanguage) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  TFileDialogRequest request;
  request.kind = TFileDialogRequest::Kind::Open;
  request.initialDir = folder.path();
  request.filter = QStringLiteral("All (*)");
  auto texts = [&] {
    const std::unique_ptr<QFileDialog> dialog = BuildFileDialog(request, nullptr);
    QStringList shown;
    for (const char *name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
      shown << dialog->findChild<QLabel *>(QLatin1String(name))->text();
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) shown << button->text();
    return shown;
  };
  const QStringList english = texts();
  ASSERT_TRUE(english.contains(QStringLiteral("Look in:")));
  ASSERT_TRUE(english.contains(QStringLiteral("&Open")));

  InterfaceLanguageScope language;
  for (const char *code : {"de", "it"}) {
    SCOPED_TRACE(code);
    ASSERT_TRUE(language.Switch(QString::fromLatin1(code)));
    const QStringList translated = texts();
    EXPECT_TRUE(translated.contains(QCoreApplication::translate("QFileDialog", "Look in:")));
    EXPECT_FALSE(translated.contains(QStringLiteral("Look in:"))) << translated.join(u'|').toStdString();
    EXPECT_FALSE(translated.contains(QStringLiteral("File &name:"))) << translated.join(u'|').toStdString();
    EXPECT_FALSE(translated.contains(QStringLiteral("&Open"))) << translated.join(u'|').toStdString();
    EXPECT_FALSE(translated.contains(QStringLiteral("Cancel"))) << translated.join(u'|').toStdString();
  }
  ASSERT_TRUE(language.Switch(QStringLiteral("en")));
  EXPECT_EQ(texts(), english);
}

}  // namespace
}  // namespace quillon::test

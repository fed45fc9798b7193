// Files dropped on the started window from another program: the drop is finished (accepted and
// returned to the window system) before any message or question of what the files start is
// shown. A box opened while the drop is delivered would keep the program the files were dragged
// from waiting until the box is closed. The files are loaded all the same, right after.
#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaTab.h"
#include "editors/ogg/OggEditor.h"
#include "headless/texts/TextCatalogue.h"
#include "mkvtools/tags/TagsEditor.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/LoadSystemHosts.h"
#include "support/FixturePage.h"
#include "support/TwoChapterXml.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <functional>

namespace quillon::test {
namespace {

// Notes for every message it is asked for whether a drop was being delivered at that moment.
class DropWatchingDialogs : public ScriptedDialogs {
public:
  int showMessage(const TMessageDialog &dialog) override {
    askedDuringDrop << dropping;
    return ScriptedDialogs::showMessage(dialog);
  }
  bool dropping = false;
  QList<bool> askedDuringDrop;
};

class DropsFinishFirstTest : public StartedWindowTest {
protected:
  void SetUp() override {
    StartedWindowTest::SetUp();
    auto watching = std::make_unique<DropWatchingDialogs>();
    m_dialogs = watching.get();
    SetDialogService(std::move(watching));
  }
  // The file dragged over `receiver` and dropped there, as the window system delivers it;
  // whether the drop was accepted.
  bool drop(QWidget *receiver, const QString &file) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    const QPoint at = receiver->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(receiver, &enter);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    m_dialogs->dropping = true;
    QCoreApplication::sendEvent(receiver, &dropped);
    m_dialogs->dropping = false;
    return enter.isAccepted() && dropped.isAccepted();
  }
  DropWatchingDialogs &dialogs() { return *m_dialogs; }

private:
  DropWatchingDialogs *m_dialogs = nullptr;
};

// The chapters of a file dropped on the tab they came from are appended as a further edition;
// its EditionUID is taken, so it gets a new one, and the warning that says so comes once the
// drop is over.
TEST_F(DropsFinishFirstTest, TheWarningOfNewUidsComesAfterTheDrop) {
  SwitchToEditor(MainWindow, QStringLiteral("qnMatroska"));
  const QString file = homeFile(QStringLiteral("film.xml"));
  writeFile(file, kTwoChapterXml);
  HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(file);
  TMatroska *matroska = WindowPage<TMatroska>();
  ASSERT_NE(matroska->CurrentTab(), nullptr);
  ASSERT_TRUE(dialogs().askedDuringDrop.isEmpty());

  ASSERT_TRUE(drop(matroska->CurrentTab()->Tree->viewport(), file));
  EXPECT_TRUE(dialogs().askedDuringDrop.isEmpty()) << "a box was shown while the drop was delivered";
  ASSERT_TRUE(waitUntil([&] { return !dialogs().askedDuringDrop.isEmpty(); }));
  EXPECT_EQ(dialogs().askedDuringDrop, QList<bool>{false});
  EXPECT_TRUE(dialogs().shown[0].text.contains(QStringLiteral("123456789")))
      << dialogs().shown[0].text.toStdString();
  EXPECT_EQ(matroska->TabCount(), 1);
  EXPECT_EQ(matroska->CurrentTab()->Chapters->Count(), 2);
}

// Every kind of file drop that ends in a box: the box waits for the drop to be over.
TEST_F(DropsFinishFirstTest, EveryDropShowsItsBoxesAfterTheDrop) {
  writeFile(homeFile(QStringLiteral("broken.xml")), "<Chapters><EditionEntry>");
  writeFile(homeFile(QStringLiteral("broken.tags.xml")), "<Tags><Tag>");
  struct Case {
    const char *editor;
    const char *file;
    std::function<QWidget *()> receiver;
  };
  const Case cases[] = {
      {"qnMatroska", "broken.xml", [this] { return comp("PgC_uvo"); }},
      {"qnOGG", "broken.xml", [this] { return comp("PgC_uvo"); }},
      {"qnMTTags", "broken.tags.xml", [this] { return comp("PgC_uvo"); }},
      {"qnAVCHD", "broken.xml", [this] { return static_cast<QWidget *>(&window()); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.editor) + " " + c.file);
    SwitchToEditor(MainWindow, QLatin1String(c.editor));
    dialogs().askedDuringDrop.clear();
    EXPECT_TRUE(drop(c.receiver(), homeFile(QLatin1String(c.file))));
    EXPECT_TRUE(dialogs().askedDuringDrop.isEmpty()) << "a box was shown while the drop was delivered";
    ASSERT_TRUE(waitUntil([&] { return !dialogs().askedDuringDrop.isEmpty(); }));
    EXPECT_EQ(dialogs().askedDuringDrop, QList<bool>{false});
  }
}

}  // namespace
}  // namespace quillon::test

// The multi-file page in the started main window, driven as a user does: a film analysed,
// editions built from its parts, written and undone; a multi-edition file split; a folder
// joined and a join stopped; editions and parts moved by dropping them; and the page's
// answers to files it cannot use.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include "editors/matroska/MatroskaEditor.h"
#include "editors/matroska/MatroskaTab.h"
#include "headless/texts/TextCatalogue.h"
#include "mkvtools/MatroskaToolsPage.h"
#include "mkvtools/multimkv/MultiMKVPage.h"
#include "mkvtools/multimkv/MultiMKVTrees.h"
#include "model/base/FileHelpers.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/tags/MatroskaTags.h"
#include "services/mkvtools/multimkv/MultiMKV.h"
#include "services/mkvtools/multimkv/MultiMKVTestSupport.h"
#include "services/mkvtools/multimkv/MultiMkvSettings.h"
#include "shell/FavoritesPanelStandIn.h"
#include "shell/NamedControls.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/app/ShellDispatch.h"
#include "shell/app/StatusDialogs.h"
#include "shell/app/TagSetHost.h"
#include "shell/settings/SettingsFrame.h"
#include "shell/stores/Favorites.h"
#include "shell/tabs/ManagedTabs.h"
#include "shell/window/ButtonBars.h"
#include "support/FixturePage.h"
#include "support/InterfaceLanguageScope.h"
#include "support/StatusHelpProbe.h"

namespace quillon::test {
namespace {

const QString kThreeParts = QStringLiteral("E One@0 Two@10 Three@20");

class MultiMKVPageTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    MultiMkvSettings() = TMultiMkvSettings{};
    dialogs = scriptDialogs();
    SetDocumentOpener([this](const QString &path) {
      opened << path;
      return true;
    });
    TFrm_uvo &form = window();
    ASSERT_TRUE(form.FormCreate());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    click("SpB_Sidebar_Matroska");
    click("SpB_MToolBar_MultiMKV");
    ASSERT_EQ(ActiveEditorOf(&window()), aeMTMultiMKV);
    ASSERT_NE(page(), nullptr);
    ASSERT_TRUE(page()->Bound());
  }
  void TearDown() override {
    SetDocumentOpener([](const QString &) { return false; });
    SetMKVToolNixFolder(QString());
    MultiMkvSettings() = TMultiMkvSettings{};
    ShellTest::TearDown();
  }

  TMT_MultiMKV *page() { return WindowPage<TMT_MultiMKV>(); }
  template <class T = QWidget>
  T *comp(const char *name) {
    T *found = window().comp<T>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void click(const char *button) {
    auto *control = comp<TSpeedButton>(button);
    ASSERT_TRUE(control->isEnabled()) << button;
    QTest::mouseClick(control, Qt::LeftButton);
  }
  void setPath(const QString &path) { comp<TLabeledEdit>("LaE_MT_MultiMKV_PathMKV")->edit()->setText(path); }
  // A film of three parts whose Multi-MKV file makes two editions: parts 1 and 2, and part 3.
  // Empty when it could not be made.
  QString makeTwoEditionFilm() {
    const QString film = makeFilm(home(), QStringLiteral("Movie.mkv"), withChapters(kThreeParts));
    TMultiMKV create(false);
    if (!create.Load(film))
      return QString();
    create.AddMultiEdition(create.GetPart(0))->Parts.append(create.GetPart(1));
    create.AddMultiEdition(create.GetPart(2));
    return create.WriteToFile(QString()) ? film : QString();
  }
  void selectParts(std::initializer_list<int> rows) {
    auto *tree = comp<QTreeView>("VST_MT_MultiMKV_Parts");
    tree->selectionModel()->clearSelection();
    for (int row : rows)
      tree->selectionModel()->select(tree->model()->index(row, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  QString statusText() { return comp<TStatusBar>("StB_uvo")->panelText(); }
  QStringList messages() {
    QStringList texts;
    for (const TMessageDialog &dialog : dialogs->shown) texts << dialog.text;
    return texts;
  }
  // Waits until the running split or join has ended and its result is shown.
  bool waitForJob() {
    QSignalSpy ended(page(), &TMT_MultiMKV::jobEnded);
    return page()->JobRunning() ? ended.wait(120000) : true;
  }
  // Which editions hold which parts, by the page's tree.
  QString editionsTree() {
    QAbstractItemModel *model = comp<QTreeView>("VST_MT_MultiMKV_Editions")->model();
    QStringList editions;
    for (int e = 0; e < model->rowCount(); ++e) {
      const QModelIndex edition = model->index(e, 0);
      QStringList parts;
      for (int p = 0; p < model->rowCount(edition); ++p)
        parts << model->index(p, 1, edition).data().toString();
      editions << model->index(e, 1).data().toString() + QStringLiteral(": ") + parts.join(QLatin1Char(','));
    }
    return editions.join(QStringLiteral(" | "));
  }

  ScriptedDialogs *dialogs = nullptr;
  QStringList opened;
};

TEST_F(MultiMKVPageTest, EditionsBuiltFromTheFilmsPartsAreWrittenAndUndone) {
  const QString film = makeFilm(home(), QStringLiteral("Movie.mkv"), withChapters(kThreeParts));
  const QString original = dumpSet(*extractChapters(film));
  setPath(film);
  click("SpB_MT_MultiMKVStart");
  ASSERT_NE(page()->Model(), nullptr);
  EXPECT_FALSE(comp("SpB_MT_MultiMKVStart")->isEnabled());
  EXPECT_FALSE(comp("LaE_MT_MultiMKV_PathMKV")->isEnabled());
  EXPECT_EQ(comp<QTreeView>("VST_MT_MultiMKV_Parts")->model()->rowCount(), 3);
  EXPECT_EQ(comp<TLabeledEdit>("LaE_MT_MultiMKV_EndTimeMKV")->edit()->text(),
            QStringLiteral("00:00:29.500000000"));

  selectParts({0, 1, 2});
  click("SpB_MT_MultiMKVAddEdition");
  selectParts({2});
  click("SpB_MT_MultiMKVAddEdition");
  selectParts({0});
  click("SpB_MT_MultiMKVAddPart");  // into the focused (second) edition
  auto *tree = comp<QTreeView>("VST_MT_MultiMKV_Editions");
  tree->setCurrentIndex(tree->model()->index(1, 0));
  comp<TLabeledEdit>("LaE_MT_MultiMKV_EditionName")->edit()->setText(QStringLiteral("Short"));
  click("SpB_MT_MultiMKV_EditionDef");
  comp<QComboBox>("CBE_MT_MultiMKV_ChapOptions")->setCurrentIndex(TMultiMKV::coVisible);
  EXPECT_EQ(editionsTree(), "Edition entry 1: One,Two,Three | Short: Three,One");

  click("SpB_MT_MultiMKV_Create");
  EXPECT_TRUE(awaitMatroskaWrite()) << "the write ran on the window's thread";
  EXPECT_EQ(messages(), QStringList{GetDlgText(Dlg::MultiMkvFileCreatedSuccessfully)});
  EXPECT_EQ(dumpSet(*extractChapters(film)),
            "E1 o =29.5\n  1.1 0-10 One\n  1.2 10-20 Two\n  1.3 20-29.5 Three\n"
            "E2 o d =10\n  2.1 20-29.5 Three\n  2.2 0-10 One\n"
            "E3 o h =29.5\n  3.1 0-10\n  3.2 10-20\n  3.3 20-29.5\n");
  EXPECT_EQ(titleValues(*extractTags(film)), QStringList({"Edition entry 1", "Short"}));
  // The written chapters open in a new tab of the Matroska editor, not bound to a file.
  ASSERT_NE(WindowPage<TMatroska>(), nullptr);
  const TMatroskaTab *tab = WindowPage<TMatroska>()->GetMatroskaTab(WindowPage<TMatroska>()->TabCount() - 1);
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->Caption(), QStringLiteral("chapters.xml"));
  EXPECT_FALSE(tab->HasFile);
  EXPECT_EQ(tab->Chapters->Count(), 3);
  // The written tags open in a new tab of the tags editor.
  TTagSetHost *tagSets = window().Hosts().Find<TTagSetHost>();
  ASSERT_NE(tagSets, nullptr);
  const int tagTabs = tagSets->TagSetCount();
  ASSERT_GE(tagTabs, 1);
  EXPECT_EQ(tagSets->TagSetCaption(tagTabs - 1), QStringLiteral("tags.xml"));
  ASSERT_NE(tagSets->TagSetAt(tagTabs - 1), nullptr);
  EXPECT_EQ(titleValues(*tagSets->TagSetAt(tagTabs - 1)), QStringList({"Edition entry 1", "Short"}));

  // Undo with the left button restores the file and analyses it again.
  click("SpB_MT_MultiMKV_Undo");
  EXPECT_TRUE(awaitMatroskaWrite()) << "the write ran on the window's thread";
  EXPECT_EQ(messages().last(), GetDlgText(Dlg::OriginalChaptersTagsSuccessfully));
  EXPECT_EQ(dumpSet(*extractChapters(film)), original);
  ASSERT_NE(page()->Model(), nullptr);
  EXPECT_EQ(page()->Model()->EditionCount(), 0);

  click("SpB_MT_MultiMKVReset");
  EXPECT_EQ(page()->Model(), nullptr);
  EXPECT_TRUE(comp("LaE_MT_MultiMKV_PathMKV")->isEnabled());
  EXPECT_EQ(comp<QTreeView>("VST_MT_MultiMKV_Parts")->model()->rowCount(), 0);
}

// The chapter editor and the tags editor save into the film after its analysis: Create then
// writes nothing built on what the analysis read, says why and analyses the file again; an undo
// that would replace such a save asks first, naming the backup's date, with "Cancel" for Enter;
// and Start on a film already analysed reads it again.
TEST_F(MultiMKVPageTest, ACreateOrUndoNeverReplacesWhatAnEditorSavedSinceTheAnalysis) {
  struct Editor {
    const char *name;
    int code;
    const char *switchName;
    TPageGroup group;
    bool tags;
    int addKind;
    int addAt;  // where the element goes (a chapter inside the film, so that its part can be played)
  };
  const Editor editors[] = {
      {"chapter editor", aeMatroska, "qnMatroska", TPageGroup::Chapters, false, ekChapter, epFirst},
      {"tags editor", aeMTTags, "qnMTTags", TPageGroup::MatroskaTools, true, ekTags, epLast},
  };
  int number = 0;
  for (const Editor &editor : editors) {
    SCOPED_TRACE(editor.name);
    const QString film =
        makeFilm(home(), QStringLiteral("Movie%1.mkv").arg(++number), withChapters(kThreeParts));
    const QString original = dumpSet(*extractChapters(film));
    // What the editor's part of the film holds, as mkvextract reads it.
    const auto held = [&] {
      QByteArray extracted;
      EXPECT_EQ(runProgram(QStringLiteral("mkvextract"),
                           {film, editor.tags ? QStringLiteral("tags") : QStringLiteral("chapters"),
                            QStringLiteral("-")},
                           &extracted),
                0);
      return extracted;
    };
    bool opened = false;
    // The editor adds an element to the film's tab and saves it into the film.
    const auto saveFromEditor = [&] {
      SideBarSelectGroup(&window(), editor.group);
      SwitchToEditor(&window(), QLatin1String(editor.switchName));
      ASSERT_EQ(ActiveEditorOf(&window()), editor.code);
      if (!opened) {
        if (editor.tags)
          HostOf<TTagsLoadHost>(MainWindow)->LoadTagsFileToTab(film);
        else
          HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(film);
        opened = true;
      }
      const QByteArray before = held();
      // The film's own tab (a Create opens its results in new tabs of the editors).
      ManagedTabsOf(&window(), editor.code).Pages->setCurrentIndex(0);
      ASSERT_TRUE(EditorsOf(&window()).Call(editor.code, &TElementEditor::AddElementAt, editor.addAt,
                                            editor.addKind));
      dialogs->answers = {mrYes};  // the Multi-MKV page's own write may have come between
      ASSERT_TRUE(DispatchMenuItem(MenuItemNamed("Mit_uvo_Editors_SaveFile")));
      EXPECT_TRUE(awaitMatroskaWrite());
      ASSERT_NE(held(), before) << "the editor saved into the film";
      dialogs->answers.clear();
      click("SpB_Sidebar_Matroska");
      click("SpB_MToolBar_MultiMKV");
    };
    const auto buildAndCreate = [&] {
      selectParts({0, 1});
      click("SpB_MT_MultiMKVAddEdition");
      click("SpB_MT_MultiMKV_Create");
    };

    setPath(film);
    click("SpB_MT_MultiMKVStart");
    ASSERT_NE(page()->Model(), nullptr);
    saveFromEditor();
    const QByteArray saved = held();
    dialogs->shown.clear();
    buildAndCreate();
    EXPECT_FALSE(awaitMatroskaWrite()) << "nothing may be written over the save";
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_TRUE(dialogs->shown[0].text.contains(film + QStringLiteral("\n") +
                                                GetDlgText(Dlg::MultiMkvChangedSinceAnalysis)))
        << dialogs->shown[0].text.toStdString();
    EXPECT_EQ(held(), saved);
    // Analysed again: the page shows the film as it is now.
    ASSERT_NE(page()->Model(), nullptr);
    EXPECT_EQ(page()->Model()->EditionCount(), 0);
    EXPECT_EQ(comp<QTreeView>("VST_MT_MultiMKV_Parts")->model()->rowCount(), editor.tags ? 3 : 4);

    // Built on the film as it is now, Create writes, once the user agreed to write over a state
    // the backups do not hold (it is kept beside the film).
    dialogs->shown.clear();
    dialogs->answers = {mrYes};
    buildAndCreate();
    EXPECT_TRUE(awaitMatroskaWrite());
    ASSERT_EQ(dialogs->shown.size(), 2);
    EXPECT_EQ(dialogs->shown[0].buttons.value(0).label, GetCmpText(Cmp::CreateMultiMkv));
    EXPECT_EQ(dialogs->shown[0].defaultResult, mrCancel);
    EXPECT_TRUE(messages().last().startsWith(GetDlgText(Dlg::MultiMkvFileCreatedSuccessfully)));

    // An undo over a later save asks first, naming when the backup was made.
    saveFromEditor();
    const QByteArray savedAgain = held();
    dialogs->shown.clear();
    dialogs->answers = {mrCancel};
    click("SpB_MT_MultiMKV_Undo");
    EXPECT_FALSE(awaitMatroskaWrite());
    ASSERT_EQ(dialogs->shown.size(), 1);
    const QDateTime backupTime = QFileInfo(TMultiMKV::ChaptersBackupPath(film)).lastModified();
    EXPECT_EQ(dialogs->shown[0].text, film + QStringLiteral("\n\n") +
                                          GetDlgText(Dlg::MultiMkvUndoReplacesOthers)
                                              .arg(QLocale().toString(backupTime, QLocale::ShortFormat)));
    EXPECT_EQ(dialogs->shown[0].defaultResult, mrCancel);
    EXPECT_EQ(held(), savedAgain);
    dialogs->answers = {mrYes};
    click("SpB_MT_MultiMKV_Undo");
    EXPECT_TRUE(awaitMatroskaWrite());
    EXPECT_EQ(messages().last(), GetDlgText(Dlg::OriginalChaptersTagsSuccessfully));
    EXPECT_EQ(dumpSet(*extractChapters(film)), original);
    ASSERT_NE(page()->Model(), nullptr) << "analysed again after the undo";

    // Start on a film already analysed reads it again.
    saveFromEditor();
    page()->StartTool();
    ASSERT_NE(page()->Model(), nullptr);
    TMultiMKV fresh(false);
    ASSERT_TRUE(fresh.Load(film));
    EXPECT_EQ(page()->Model()->Chapters->XmlFingerprint(), fresh.Chapters->XmlFingerprint());
    ASSERT_NE(fresh.Tags, nullptr);
    ASSERT_NE(page()->Model()->Tags, nullptr);
    EXPECT_EQ(page()->Model()->Tags->XmlFingerprint(), fresh.Tags->XmlFingerprint());

    click("SpB_MT_MultiMKVReset");
    for (const Editor &each : editors) {
      SideBarSelectGroup(&window(), each.group);
      SwitchToEditor(&window(), QLatin1String(each.switchName));
      dialogs->answers = {mrNo, mrNo, mrNo};
      DispatchMenuItem(MenuItemNamed("Mit_PgCTabCloseAll"));
    }
    click("SpB_Sidebar_Matroska");
    click("SpB_MToolBar_MultiMKV");
    dialogs->answers.clear();
  }
}

// What mkvextract finds of a film's chapters or tags, as a digest.
QByteArray extractedSha1(const QString &film, const char *what) {
  QByteArray extracted;
  EXPECT_EQ(
      runProgram(QStringLiteral("mkvextract"), {film, QLatin1String(what), QStringLiteral("-")}, &extracted),
      0);
  return QCryptographicHash::hash(extracted, QCryptographicHash::Sha1).toHex();
}
// A film's chapters as mkvextract writes them and its tags as mkvextract gives them to the tags
// reader (a tags XML of the program's own writer puts mkvextract's defaults in other words).
QByteArray filmState(const QString &film) {
  const std::unique_ptr<TMkTags> tags = extractTags(film);
  return extractedSha1(film, "chapters") + '/' +
         QCryptographicHash::hash(tags ? tags->XmlFingerprint() : QByteArray(), QCryptographicHash::Sha1)
             .toHex();
}

// The files that keep a film's state from before a Create, chapters and tags in turn.
QStringList stateBackups(const QString &film) {
  const QFileInfo info(film);
  QStringList found;
  for (const QString &kind : {QStringLiteral(".chapters_"), QStringLiteral(".tags_")})
    for (const QString &name :
         QDir(info.absolutePath())
             .entryList({info.fileName() + kind + QStringLiteral("2*.xml")}, QDir::Files))
      found << info.absolutePath() + u'/' + name;
  return found;
}

// The state a file of kept chapters and tags gives a copy of the film, as mkvextract reads it.
QByteArray stateOfKept(const QString &film, const QString &chapters, const QString &tags,
                       const QString &copy) {
  QFile::remove(copy);
  EXPECT_TRUE(QFile::copy(film, copy));
  EXPECT_LT(
      runProgram(QStringLiteral("mkvpropedit"), {copy, QStringLiteral("--chapters"), chapters,
                                                 QStringLiteral("--tags"), QStringLiteral("all:") + tags}),
      2);
  return filmState(copy);
}

// A Create keeps what the film held before it: beside the film under names of its own when the
// backups (the first analysis's state, which the undo puts back) hold something else; then it
// asks first, naming the backup's date, and so does an undo that would not give back what the
// film held just before the Create it takes back. Each state is read back with mkvextract.
TEST_F(MultiMKVPageTest, ACreateKeepsTheFilmsStateAndTheUndoSaysWhenItPutsBackAnother) {
  const auto buildAndCreate = [&] {
    if (page()->Model()->EditionCount() == 0) {
      selectParts({0, 1});
      click("SpB_MT_MultiMKVAddEdition");
    }
    click("SpB_MT_MultiMKV_Create");
  };
  const auto backupDate = [](const QString &film) {
    return QLocale().toString(QFileInfo(TMultiMKV::ChaptersBackupPath(film)).lastModified(),
                              QLocale::ShortFormat);
  };

  {
    SCOPED_TRACE("analysis, Create and undo");
    const QString film = makeFilm(home(), QStringLiteral("Plain.mkv"), withChapters(kThreeParts, "Plain"));
    const QByteArray original = filmState(film);
    setPath(film);
    click("SpB_MT_MultiMKVStart");
    buildAndCreate();
    EXPECT_TRUE(awaitMatroskaWrite());
    EXPECT_NE(filmState(film), original);
    click("SpB_MT_MultiMKV_Undo");
    EXPECT_TRUE(awaitMatroskaWrite());
    EXPECT_EQ(messages(), QStringList({GetDlgText(Dlg::MultiMkvFileCreatedSuccessfully),
                                       GetDlgText(Dlg::OriginalChaptersTagsSuccessfully)}));
    EXPECT_EQ(filmState(film), original);
    EXPECT_EQ(stateBackups(film), QStringList()) << "the backups hold the state before the Create";
    click("SpB_MT_MultiMKVReset");
  }
  {
    SCOPED_TRACE("another program changed the chapters after the first analysis");
    const QString film = makeFilm(home(), QStringLiteral("Changed.mkv"), withChapters(kThreeParts));
    const QByteArray original = filmState(film);
    setPath(film);
    click("SpB_MT_MultiMKVStart");  // the backups are made here
    click("SpB_MT_MultiMKVReset");
    const QString other = homeFile(QStringLiteral("other.xml"));
    ASSERT_TRUE(buildSet(QStringLiteral("E Alpha@0 Beta@15"))->SaveToXML(other, false).isEmpty());
    ASSERT_LT(runProgram(QStringLiteral("mkvpropedit"), {film, QStringLiteral("--chapters"), other}), 2);
    const QByteArray changed = filmState(film);
    ASSERT_NE(changed, original);

    click("SpB_MT_MultiMKVStart");
    dialogs->shown.clear();
    dialogs->answers = {mrCancel};
    buildAndCreate();
    EXPECT_FALSE(awaitMatroskaWrite());
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].text, film + QStringLiteral("\n\n") +
                                          GetDlgText(Dlg::MultiMkvUndoReplacesOthers).arg(backupDate(film)));
    EXPECT_EQ(dialogs->shown[0].buttons.value(0).label, GetCmpText(Cmp::CreateMultiMkv));
    EXPECT_EQ(dialogs->shown[0].defaultResult, mrCancel);
    EXPECT_EQ(filmState(film), changed);
    EXPECT_EQ(stateBackups(film), QStringList());

    dialogs->answers = {mrYes};
    buildAndCreate();
    EXPECT_TRUE(awaitMatroskaWrite());
    const QStringList kept = stateBackups(film);
    ASSERT_EQ(kept.size(), 2);
    // The message of the Create says where the film's state from before it is kept.
    EXPECT_EQ(messages().last(), GetDlgText(Dlg::MultiMkvFileCreatedSuccessfully) + QStringLiteral("\n\n") +
                                     GetDlgText(Dlg::KeptWhatTheFileHeldIn) + u'\n' + kept.join(u'\n'));
    const QByteArray created = filmState(film);
    ASSERT_NE(created, changed);

    dialogs->shown.clear();
    dialogs->answers = {mrCancel};
    click("SpB_MT_MultiMKV_Undo");
    EXPECT_FALSE(awaitMatroskaWrite());
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].text, film + QStringLiteral("\n\n") +
                                          GetDlgText(Dlg::MultiMkvUndoReplacesOthers).arg(backupDate(film)) +
                                          QStringLiteral("\n\n") + GetDlgText(Dlg::KeptWhatTheFileHeldIn) +
                                          u'\n' + kept.join(u'\n'));
    EXPECT_EQ(dialogs->shown[0].defaultResult, mrCancel);
    EXPECT_EQ(filmState(film), created);
    dialogs->answers = {mrYes};
    click("SpB_MT_MultiMKV_Undo");
    EXPECT_TRUE(awaitMatroskaWrite());
    EXPECT_EQ(filmState(film), original) << "the first analysis's state is back";
    // And what the film held before the Create is not lost.
    EXPECT_EQ(stateOfKept(film, kept[0], kept[1], homeFile(QStringLiteral("copy.mkv"))), changed);
    click("SpB_MT_MultiMKVReset");
  }
  {
    SCOPED_TRACE("repeated Creates");
    const QString film = makeFilm(home(), QStringLiteral("Again.mkv"), withChapters(kThreeParts, "Again"));
    setPath(film);
    click("SpB_MT_MultiMKVStart");
    dialogs->shown.clear();
    buildAndCreate();
    EXPECT_TRUE(awaitMatroskaWrite());
    EXPECT_EQ(dialogs->shown.size(), 1) << "the first Create over the backed-up state asks nothing";
    QList<QByteArray> before;
    QStringList keptBefore;
    for (int again = 0; again < 2; ++again) {
      before << filmState(film);
      dialogs->shown.clear();
      dialogs->answers = {mrYes};
      buildAndCreate();
      EXPECT_TRUE(awaitMatroskaWrite());
      ASSERT_EQ(dialogs->shown.size(), 2);
      EXPECT_EQ(dialogs->shown[0].buttons.value(0).label, GetCmpText(Cmp::CreateMultiMkv));
      const QStringList kept = stateBackups(film);
      ASSERT_EQ(kept.size(), 2 * (again + 1));
      QStringList added = kept;
      for (const QString &file : keptBefore) added.removeAll(file);
      ASSERT_EQ(added.size(), 2);
      EXPECT_EQ(stateOfKept(film, added[0], added[1], homeFile(QStringLiteral("copy.mkv"))), before.last());
      keptBefore = kept;
    }
    EXPECT_NE(before[0], before[1]) << "each Create wrote editions of its own";
    click("SpB_MT_MultiMKVReset");
  }
}

// A Create opens what it wrote in the chapter and tags editors, captioned "chapters.xml" and
// "tags.xml". Those files were never written beside the film, so a Save of such a tab asks for a
// name: a "chapters.xml" or "tags.xml" there (the user's, or one saved earlier) stays as it was.
TEST_F(MultiMKVPageTest, TheTabsOfACreateNeverSaveOverAFileBesideTheFilm) {
  enum class There { Nothing, UsersFile, EarlierSave };
  const struct {
    const char *name;
    int code;
    const char *switchName;
    TPageGroup group;
    const char *file;
  } tabs[] = {{"chapters tab", aeMatroska, "qnMatroska", TPageGroup::Chapters, "chapters.xml"},
              {"tags tab", aeMTTags, "qnMTTags", TPageGroup::MatroskaTools, "tags.xml"}};
  const struct {
    const char *name;
    There there;
  } cases[] = {{"no file there", There::Nothing},
               {"a file of the user's there", There::UsersFile},
               {"a file saved from an earlier Create's tab there", There::EarlierSave}};
  int run = 0;
  for (const auto &tab : tabs) {
    for (const auto &row : cases) {
      SCOPED_TRACE(std::string(tab.name) + ", " + row.name);
      const QString folder = homeFile(QStringLiteral("film%1").arg(++run));
      QDir().mkpath(folder);
      const QString film = makeFilm(folder, QStringLiteral("Movie.mkv"), withChapters(kThreeParts, "Movie"));
      const QString beside = folder + u'/' + QLatin1String(tab.file);
      if (row.there == There::UsersFile)
        writeFile(beside, "the user's own");
      setPath(film);
      click("SpB_MT_MultiMKVStart");
      selectParts({0, 1});
      click("SpB_MT_MultiMKVAddEdition");
      // Saves the tab the last Create opened, answering its file dialog with `name` (none: cancel).
      const auto saveTab = [&](const QString &name) {
        SideBarSelectGroup(&window(), tab.group);
        SwitchToEditor(&window(), QLatin1String(tab.switchName));
        ASSERT_EQ(ActiveEditorOf(&window()), tab.code);
        QTabWidget *pages = ManagedTabsOf(&window(), tab.code).Pages;
        pages->setCurrentIndex(pages->count() - 1);
        ASSERT_EQ(pages->tabText(pages->count() - 1), QLatin1String(tab.file));
        if (!name.isEmpty())
          dialogs->fileAnswers.push_back({name});
        const int requests = dialogs->fileRequests.size();
        ASSERT_TRUE(DispatchMenuItem(MenuItemNamed("Mit_uvo_Editors_SaveFile")));
        ASSERT_EQ(dialogs->fileRequests.size(), requests + 1) << "Save asks for a name";
        EXPECT_EQ(dialogs->fileRequests.last().kind, TFileDialogRequest::Kind::Save);
        click("SpB_Sidebar_Matroska");
        click("SpB_MToolBar_MultiMKV");
      };
      const auto createAgain = [&] {
        dialogs->answers = {mrYes};  // a Create after the first writes over a state the backups do not hold
        click("SpB_MT_MultiMKV_Create");
        ASSERT_TRUE(awaitMatroskaWrite());
        dialogs->answers.clear();
      };
      createAgain();
      if (row.there == There::EarlierSave) {
        saveTab(beside);
        ASSERT_TRUE(QFileInfo::exists(beside));
        createAgain();
      }
      const QByteArray before = sha1Of(beside);
      saveTab(QString());
      EXPECT_EQ(sha1Of(beside), before);
      EXPECT_EQ(QFileInfo::exists(beside), row.there != There::Nothing);
      click("SpB_MT_MultiMKVReset");
    }
  }
}

// A split writes its job files into the edition folders beside the film, a join beside the
// joined files. A file of the user's under one of those names is asked about first, with
// "Cancel" for Enter, and stays unless the user agrees; the job files of the page's own earlier
// run are replaced without a question.
TEST_F(MultiMKVPageTest, TheJobFilesOfASplitOrAJoinReplaceOnlyFilesThePageWroteItself) {
  enum class There { Nothing, UsersFile, OwnEarlierFile };
  const struct {
    const char *name;
    There there;
  } cases[] = {{"no file there", There::Nothing},
               {"a file of the user's there", There::UsersFile},
               {"the page's own earlier file there", There::OwnEarlierFile}};
  QString userFile;
  // The questions that name the job file of the user's name.
  const auto asked = [&] {
    QStringList found;
    for (const TMessageDialog &dialog : dialogs->shown)
      if (dialog.text.contains(userFile))
        found << dialog.text;
    return found;
  };
  int run = 0;
  for (const bool split : {true, false}) {
    for (const auto &row : cases) {
      SCOPED_TRACE(std::string(split ? "split" : "join") + ", " + row.name);
      const QString folder = homeFile(QStringLiteral("run%1").arg(++run));
      QDir().mkpath(folder);
      std::function<void()> go;
      std::function<bool()> done;
      if (split) {
        const QString film = makeFilm(folder, QStringLiteral("Movie.mkv"), withChapters(kThreeParts));
        TMultiMKV create(false);
        ASSERT_TRUE(create.Load(film));
        create.AddMultiEdition(create.GetPart(0))->Parts.append(create.GetPart(1));
        create.AddMultiEdition(create.GetPart(2));
        ASSERT_TRUE(create.WriteToFile(QString()));
        userFile = folder + QStringLiteral("/1/chapters.xml");
        comp<QCheckBox>("ChB_MT_MultiMKV_Split")->setChecked(true);
        setPath(film);
        click("SpB_MT_MultiMKVStart");
        ASSERT_NE(page()->Model(), nullptr);
        go = [&] { click("SpB_MT_MultiMKV_Create"); };
        done = [&, folder] {
          return waitForJob() && QFileInfo::exists(folder + QStringLiteral("/1/Movie.mkv"));
        };
      } else {
        makeFilm(folder, QStringLiteral("a.mkv"), lasting(3, true));
        makeFilm(folder, QStringLiteral("b.mkv"), lasting(2, true));
        userFile = folder + u'/' + MTXOptionsJoinFileName;
        go = [&, folder] {
          dialogs->fileAnswers.push_back({folder});
          click("SpB_MT_MultiMKV_Join");
        };
        done = [&, folder] {
          return waitForJob() && QFileInfo::exists(folder + QStringLiteral("/a_Final.mkv"));
        };
      }
      if (row.there == There::UsersFile) {
        QDir().mkpath(QFileInfo(userFile).absolutePath());
        writeFile(userFile, "the user's own");
      } else if (row.there == There::OwnEarlierFile) {
        go();
        ASSERT_TRUE(done()) << messages().join(u'\n').toStdString() << " / " << statusText().toStdString();
        ASSERT_TRUE(QFileInfo::exists(userFile));
        dialogs->answers = {mrOk};  // the earlier run's results are replaced
      }
      dialogs->shown.clear();
      if (row.there == There::UsersFile) {
        dialogs->answers = {mrCancel};
        go();
        EXPECT_FALSE(page()->JobRunning());
        ASSERT_EQ(asked().size(), 1);
        EXPECT_TRUE(asked()[0].contains(userFile));
        EXPECT_EQ(dialogs->shown.last().defaultResult, mrCancel);
        EXPECT_EQ(readFile(userFile), "the user's own");
        dialogs->shown.clear();
        dialogs->answers = {mrOk};
      }
      go();
      ASSERT_TRUE(done()) << messages().join(u'\n').toStdString() << " / " << statusText().toStdString();
      EXPECT_EQ(asked().size(), row.there == There::UsersFile ? 1 : 0) << messages().join('\n').toStdString();
      EXPECT_NE(readFile(userFile), "the user's own");
      dialogs->answers.clear();
      if (split)
        click("SpB_MT_MultiMKVReset");
      comp<QCheckBox>("ChB_MT_MultiMKV_Split")->setChecked(false);
    }
  }
}

TEST_F(MultiMKVPageTest, EditionsAndPartsMoveWhereTheyAreDropped) {
  setPath(makeFilm(home(), QStringLiteral("Movie.mkv"), withChapters(kThreeParts)));
  click("SpB_MT_MultiMKVStart");
  page()->AddEdition({0, 1});
  page()->AddEdition({2});
  page()->Model()->DefaultEdition = 0;
  TMultiMKVEditionsModel *editions = page()->EditionsModel();
  TMultiMKVPartsModel *parts = page()->PartsModel();
  auto drop = [&](QMimeData *data, int row, const QModelIndex &parent) {
    std::unique_ptr<QMimeData> owned(data);
    const bool allowed = editions->canDropMimeData(data, Qt::CopyAction, row, 0, parent);
    return allowed && editions->dropMimeData(data, Qt::CopyAction, row, 0, parent);
  };
  auto part = [&](int row) { return parts->mimeData({parts->index(row, 0)}); };

  // Parts dropped on an edition join it; dropped on empty space they make a new one.
  EXPECT_TRUE(drop(part(2), -1, editions->EditionIndex(0)));
  EXPECT_TRUE(drop(part(1), -1, {}));
  EXPECT_EQ(editionsTree(), "Edition entry 1: One,Two,Three | Edition entry 2: Three | Edition entry 3: Two");

  // An edition dropped on another takes its place; the default edition stays the same edition.
  EXPECT_TRUE(drop(editions->mimeData({editions->EditionIndex(0)}), -1, editions->EditionIndex(2)));
  EXPECT_EQ(editionsTree(), "Edition entry 2: Three | Edition entry 3: Two | Edition entry 1: One,Two,Three");
  EXPECT_EQ(page()->Model()->DefaultEdition, 2);

  // A part moves only within its edition: above its edition it becomes the first part.
  const QModelIndex three = editions->PartIndex(2, 2);
  EXPECT_FALSE(drop(editions->mimeData({three}), -1, editions->EditionIndex(0)));
  EXPECT_TRUE(drop(editions->mimeData({three}), 2, {}));
  EXPECT_EQ(editionsTree(), "Edition entry 2: Three | Edition entry 3: Two | Edition entry 1: Three,One,Two");
  EXPECT_TRUE(drop(editions->mimeData({editions->PartIndex(2, 0)}), -1, editions->PartIndex(2, 2)));
  EXPECT_EQ(editionsTree(), "Edition entry 2: Three | Edition entry 3: Two | Edition entry 1: One,Two,Three");
  // A drop that would change nothing is refused.
  EXPECT_FALSE(drop(editions->mimeData({editions->PartIndex(2, 0)}), 1, editions->EditionIndex(2)));
}

TEST_F(MultiMKVPageTest, DeletingKeepsTheLastPartAndTheDefaultEdition) {
  setPath(makeFilm(home(), QStringLiteral("Movie.mkv"), withChapters(kThreeParts)));
  click("SpB_MT_MultiMKVStart");
  page()->AddEdition({0});
  page()->AddEdition({1});
  page()->AddEdition({2});
  page()->Model()->DefaultEdition = 2;
  auto *tree = comp<QTreeView>("VST_MT_MultiMKV_Editions");

  tree->setCurrentIndex(page()->EditionsModel()->PartIndex(0, 0));
  click("SpB_MT_MultiMKV_Del");
  EXPECT_EQ(statusText(),
            GetDlgText(Dlg::LastRemainingChapterSegment));  // the only part of its edition stays
  EXPECT_EQ(page()->Model()->GetEdition(0)->Count(), 1);

  tree->setCurrentIndex(page()->EditionsModel()->EditionIndex(0));
  click("SpB_MT_MultiMKV_Del");
  EXPECT_EQ(editionsTree(), "Edition entry 2: Two | Edition entry 3: Three");
  EXPECT_EQ(page()->Model()->DefaultEdition, 1);

  click("SpB_MT_MultiMKV_Clear");
  EXPECT_EQ(page()->Model()->EditionCount(), 0);
  EXPECT_FALSE(comp("VST_MT_MultiMKV_Editions")->isEnabled());
}

TEST_F(MultiMKVPageTest, EditionNameFavouritesNameTheFocusedEdition) {
  TFavorites store(homeFile(QStringLiteral("Favorites.qnf")));
  Favorites = &store;
  ScriptedFavoritesPanel panel(store, &window());
  int &category = panel.category;
  QString &chosen = panel.chosen;
  EXPECT_FALSE(comp("SpB_MT_MultiMKV_EditionNameFavs")->isEnabled()) << "no editions";
  setPath(makeFilm(home(), QStringLiteral("Movie.mkv"), withChapters(kThreeParts)));
  click("SpB_MT_MultiMKVStart");
  page()->AddEdition({0, 1});
  comp<QTreeView>("VST_MT_MultiMKV_Editions")->setCurrentIndex(page()->EditionsModel()->EditionIndex(0));
  chosen = QStringLiteral("Director's Cut");
  click("SpB_MT_MultiMKV_EditionNameFavs");
  EXPECT_EQ(category, 4);
  EXPECT_EQ(page()->Model()->GetEdition(0)->Name, QStringLiteral("Director's Cut"));
  EXPECT_TRUE(comp<TLabeledEdit>("LaE_MT_MultiMKV_EditionName")->edit()->hasFocus());
  // With the append option the favourite follows the name; a closed panel changes nothing.
  store.SetAppend(true);
  chosen = QStringLiteral(" (extended)");
  click("SpB_MT_MultiMKV_EditionNameFavs");
  EXPECT_EQ(page()->Model()->GetEdition(0)->Name, QStringLiteral("Director's Cut (extended)"));
  chosen.clear();
  click("SpB_MT_MultiMKV_EditionNameFavs");
  EXPECT_EQ(page()->Model()->GetEdition(0)->Name, QStringLiteral("Director's Cut (extended)"));
  Favorites = nullptr;
}

TEST_F(MultiMKVPageTest, FilesThePageCannotUseAreNamedInTheStatusBar) {
  writeFile(homeFile(QStringLiteral("text.mkv")), "no Matroska here");
  setPath(homeFile(QStringLiteral("text.mkv")));
  click("SpB_MT_MultiMKVStart");
  EXPECT_EQ(page()->Model(), nullptr);
  EXPECT_TRUE(statusText().contains(QStringLiteral("not a Matroska file")));
  EXPECT_EQ(RunState().StatusColor, WindowOptions().ColorError);

  setPath(makeFilm(home(), QStringLiteral("Bare.mkv"), lasting(3)));
  click("SpB_MT_MultiMKVStart");
  EXPECT_EQ(page()->Model(), nullptr);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::NoChaptersPresent));

  // Split mode needs two editions to split.
  setPath(makeFilm(home(), QStringLiteral("Single.mkv"), withChapters(QStringLiteral("Eo A@0-1 B@1-2"))));
  comp<QCheckBox>("ChB_MT_MultiMKV_Split")->setChecked(true);
  click("SpB_MT_MultiMKVStart");
  EXPECT_EQ(page()->Model(), nullptr);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::NotEnoughMultiEditionsFound));

  // A path that does not exist starts nothing.
  setPath(homeFile(QStringLiteral("missing.mkv")));
  click("SpB_MT_MultiMKVStart");
  EXPECT_EQ(page()->Model(), nullptr);
}

// A part that would end before it starts (a chapter past the end of the film, or an end time
// typed too small) is named in the status bar, with its times.
TEST_F(MultiMKVPageTest, APartEndingBeforeItStartsIsNamed) {
  setPath(makeFilm(home(), QStringLiteral("Movie.mkv"), withChapters(QStringLiteral("E A@0 B@10 C@40"))));
  click("SpB_MT_MultiMKVStart");
  ASSERT_NE(page()->Model(), nullptr) << statusText().toStdString();
  EXPECT_EQ(RunState().StatusColor, WindowOptions().ColorWarning);
  EXPECT_TRUE(statusText().startsWith(GetDlgText(Dlg::PartsEndBeforeStart) + QStringLiteral(" 3 (00:00:40")))
      << statusText().toStdString();

  ShowStatus(nullptr, clBtnFace, QString(), false);
  QLineEdit *end = comp<TLabeledEdit>("LaE_MT_MultiMKV_EndTimeMKV")->edit();
  end->selectAll();
  QTest::keyClicks(end, QStringLiteral("00:00:05"));
  EXPECT_TRUE(statusText().contains(QStringLiteral("3 (00:00:40.000000000 - 00:00:05.000000000)")))
      << statusText().toStdString();
}

// Create refuses while a part ends before it starts or starts after the end of the film, names
// them, and writes nothing into the film: mkvextract finds the chapters it had.
TEST_F(MultiMKVPageTest, CreateRefusesPartsThatCannotBePlayed) {
  const QString film = makeFilm(home(), QStringLiteral("Movie.mkv"),
                                withChapters(QStringLiteral("Eo A@0-10 B@600-119.96 C@40-50")));
  const QByteArray before = readFile(film);
  const QString chapters = dumpSet(*extractChapters(film));
  setPath(film);
  click("SpB_MT_MultiMKVStart");
  ASSERT_NE(page()->Model(), nullptr) << statusText().toStdString();
  const QString endsEarly =
      GetDlgText(Dlg::PartsEndBeforeStart) + QStringLiteral(" 2 (00:10:00.000000000 - 00:01:59.960000000)");
  const QString startsLate = GetDlgText(Dlg::PartsStartAfterFileEnd) +
                             QStringLiteral(
                                 " 2 (00:10:00.000000000 - 00:01:59.960000000), 3 (00:00:40.000000000 - "
                                 "00:00:50.000000000)");
  EXPECT_EQ(statusText(), endsEarly + u' ' + startsLate);

  selectParts({0, 1, 2});
  click("SpB_MT_MultiMKVAddEdition");
  selectParts({0});
  click("SpB_MT_MultiMKVAddEdition");
  click("SpB_MT_MultiMKV_Create");
  EXPECT_FALSE(awaitMatroskaWrite()) << "mkvpropedit was started";
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].endsWith(endsEarly + u'\n' + startsLate)) << messages()[0].toStdString();
  EXPECT_EQ(readFile(film), before);
  EXPECT_EQ(dumpSet(*extractChapters(film)), chapters);
}

// The end time typed over, key by key, in each language: a refused text (a letter, a time past
// the largest one) leaves the end from before the edit in use, says why, keeps Create from
// writing, and gives that end back when the field is left.
TEST_F(MultiMKVPageTest, ARefusedEndTimeGivesBackTheEndFromBeforeTheEdit) {
  QApplication::setActiveWindow(&window());
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  const QString film = makeFilm(home(), QStringLiteral("Movie.mkv"), withChapters(kThreeParts));
  const QByteArray before = readFile(film);
  setPath(film);
  click("SpB_MT_MultiMKVStart");
  ASSERT_NE(page()->Model(), nullptr) << statusText().toStdString();
  selectParts({0, 1, 2});
  click("SpB_MT_MultiMKVAddEdition");
  const int64_t end = page()->Model()->EndTime;
  ASSERT_EQ(end, 29'500'000'000);
  QLineEdit *edit = comp<TLabeledEdit>("LaE_MT_MultiMKV_EndTimeMKV")->edit();
  InterfaceLanguageScope language;
  for (const char *code : {"en", "de", "it"}) {
    ASSERT_TRUE(language.Switch(QString::fromLatin1(code)));
    for (const auto &[typed, tooLarge] :
         {std::pair{"00:00:2O", false}, std::pair{"2562047:47:17", true}, std::pair{"9223372037", true}}) {
      SCOPED_TRACE(std::string(code) + " " + typed);
      QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
      QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(edit, QLatin1String(typed));
      EXPECT_EQ(page()->Model()->EndTime, end);
      const QString status = statusText();
      EXPECT_TRUE(status.startsWith(GetDlgText(Dlg::IncorrectTimeFormat))) << status.toStdString();
      EXPECT_TRUE(status.contains(GetDlgText(tooLarge ? Dlg::TimeTooLarge : Dlg::TimeFormatHhMmSs)))
          << status.toStdString();
      click("SpB_MT_MultiMKV_Create");
      EXPECT_FALSE(awaitMatroskaWrite()) << "mkvpropedit was started";
      EXPECT_EQ(readFile(film), before);
      EXPECT_TRUE(statusText().startsWith(GetDlgText(Dlg::IncorrectTimeFormat)))
          << statusText().toStdString();
      QTest::keyClick(edit, Qt::Key_Tab);
      EXPECT_EQ(edit->text(), QStringLiteral("00:00:29.500000000"));
      EXPECT_EQ(page()->Model()->EndTime, end);
    }
  }
}

TEST_F(MultiMKVPageTest, TheChosenEditionsOfAMultiEditionFileAreSplitWithTheirLog) {
  const QString film = makeTwoEditionFilm();
  ASSERT_FALSE(film.isEmpty());
  comp<QCheckBox>("ChB_MT_MultiMKV_Split")->setChecked(true);
  EXPECT_FALSE(comp("Pan_SpB_MT_MultiMKV_Undo")->isVisible());
  setPath(film);
  click("SpB_MT_MultiMKVStart");
  ASSERT_NE(page()->Model(), nullptr);
  auto *tree = comp<QTreeView>("VST_MT_MultiMKV_Editions");
  ASSERT_EQ(tree->model()->rowCount(), 2);
  // The right button takes the second edition out of the split.
  const QRect second = tree->visualRect(tree->model()->index(1, 1));
  QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, second.center());
  EXPECT_FALSE(page()->Model()->GetEdition(1)->Selected);

  click("SpB_MT_MultiMKV_Create");
  ASSERT_TRUE(waitForJob());
  const QString log = comp<QPlainTextEdit>("Mem_MT_MultiMKV_EditionsSplit")->toPlainText();
  EXPECT_TRUE(log.startsWith(GetDlgText(Dlg::SplitStartMKVToolNixFilesChapters))) << log.toStdString();
  EXPECT_EQ(log.count(GetDlgText(Dlg::EditionExtractedSuccessfully)), 1) << log.toStdString();
  EXPECT_NEAR(durationSeconds(home() + QStringLiteral("/1/Movie.mkv")), 20, 0.6);
  EXPECT_FALSE(QFileInfo::exists(home() + QStringLiteral("/2")));
  EXPECT_TRUE(comp("SpB_MT_MultiMKV_Create")->isEnabled());

  // With manual splitting the job files are written and nothing runs.
  MultiMkvSettings().ManuallySplitMux = true;
  page()->Model()->GetEdition(1)->Selected = true;
  click("SpB_MT_MultiMKV_Create");
  EXPECT_FALSE(page()->JobRunning());
  EXPECT_TRUE(comp<QPlainTextEdit>("Mem_MT_MultiMKV_EditionsSplit")
                  ->toPlainText()
                  .endsWith(GetDlgText(Dlg::AllNeededMKVToolNixFilesManual)));
  EXPECT_TRUE(QFileInfo::exists(home() + QStringLiteral("/2/mtxOptions.json")));
  EXPECT_FALSE(QFileInfo::exists(home() + QStringLiteral("/2/Movie.mkv")));
}

// A split replaces what an earlier split of its editions made only when the user says so, as a
// join does. Closing the window while it runs leaves none of the numbered part files mkvmerge
// was writing under their names, and the earlier parts are as they were.
TEST_F(MultiMKVPageTest, ASplitAsksBeforeReplacingEarlierPartsAndAClosedWindowLeavesNoCutOffPart) {
  const QString film = makeTwoEditionFilm();
  ASSERT_FALSE(film.isEmpty());
  comp<QCheckBox>("ChB_MT_MultiMKV_Split")->setChecked(true);
  setPath(film);
  click("SpB_MT_MultiMKVStart");
  ASSERT_NE(page()->Model(), nullptr);
  comp<QComboBox>("CBE_MT_MultiMKV_SpliOptions")->setCurrentIndex(TMultiMKV::soPartsOnce);
  const QString first = home() + QStringLiteral("/1/1.mkv");
  const QStringList parts{first, home() + QStringLiteral("/1/2.mkv"), home() + QStringLiteral("/2/3.mkv")};

  click("SpB_MT_MultiMKV_Create");
  ASSERT_TRUE(waitForJob());
  EXPECT_TRUE(dialogs->shown.empty()) << messages().join('\n').toStdString();
  for (const QString &part : parts) EXPECT_NEAR(durationSeconds(part), 10, 0.6) << part.toStdString();

  // Asked again, the user keeps the earlier parts: nothing runs.
  writeFile(first, "an earlier split's part");
  dialogs->answers.push_back(mrCancel);
  click("SpB_MT_MultiMKV_Create");
  EXPECT_FALSE(page()->JobRunning());
  ASSERT_EQ(dialogs->shown.size(), 1u);
  EXPECT_TRUE(messages().last().startsWith(GetDlgText(Dlg::FileAlreadyExists)));
  for (const QString &part : parts) EXPECT_TRUE(messages().last().contains(part)) << part.toStdString();
  EXPECT_EQ(readFile(first), "an earlier split's part");

  // Agreed, the new parts take their places.
  dialogs->answers.push_back(mrOk);
  click("SpB_MT_MultiMKV_Create");
  ASSERT_TRUE(waitForJob());
  EXPECT_NEAR(durationSeconds(first), 10, 0.6);
  const QStringList finished =
      QDir(home() + QStringLiteral("/1")).entryList({"*.mkv"}, QDir::Files | QDir::Hidden);
  EXPECT_EQ(finished, QStringList({"1.mkv", "2.mkv"}));
  const QByteArray earlierPart = readFile(first);

  const QString mark = homeFile(QStringLiteral("muxing"));
  writeCrawlingMkvmerge(homeFile(QStringLiteral("crawling")), MKVmergePath(), mark);
  SetMKVToolNixFolder(homeFile(QStringLiteral("crawling")));
  dialogs->answers.push_back(mrOk);
  click("SpB_MT_MultiMKV_Create");
  ASSERT_TRUE(page()->JobRunning());
  ASSERT_TRUE(waitForFile(mark));
  // mkvmerge writes the first part under a name of the run's own before it is renamed.
  ASSERT_TRUE(waitUntil([&] {
    return !QDir(home() + QStringLiteral("/1"))
                .entryList({".Movie.*-001.mkv"}, QDir::Files | QDir::Hidden)
                .isEmpty();
  }));
  EXPECT_TRUE(closeWindow());
  EXPECT_EQ(QDir(home() + QStringLiteral("/1")).entryList({"*.mkv"}, QDir::Files | QDir::Hidden), finished);
  EXPECT_EQ(readFile(first), earlierPart);
}

// A split or a join run again writes its result over a file that may be open in a chapter tab
// (the result of the run before). The tab takes that for this page's write, never another
// program's: its next save asks, naming the page's command, with "Cancel" for Enter and Escape,
// and the file keeps what the run wrote.
TEST_F(MultiMKVPageTest, TheTabsOfASplitsOrAJoinsResultFollowItsWrite) {
  struct Route {
    const char *name;
    Cmp writer;
    std::function<QString()> prepare;  // makes the sources; gives the file the run writes
    std::function<void()> start;
  };
  const QString folder = homeFile(QStringLiteral("join"));
  const Route routes[] = {
      {"split", Cmp::SplitMultiMkv,
       [this] {
         const QString film = makeTwoEditionFilm();
         comp<QCheckBox>("ChB_MT_MultiMKV_Split")->setChecked(true);
         setPath(film);
         click("SpB_MT_MultiMKVStart");
         return page()->Model() ? home() + QStringLiteral("/1/Movie.mkv") : QString();
       },
       [this] { click("SpB_MT_MultiMKV_Create"); }},
      {"join", Cmp::MultiMkv,
       [&] {
         QDir().mkpath(folder);
         FilmOptions options = withChapters(kThreeParts);
         options.audio = true;
         makeFilm(folder, QStringLiteral("a.mkv"), options);
         makeFilm(folder, QStringLiteral("b.mkv"), options);
         return folder + QStringLiteral("/a_Final.mkv");
       },
       [&] {
         dialogs->fileAnswers.push_back({folder});
         click("SpB_MT_MultiMKV_Join");
       }},
  };
  TMatroska *editor = WindowPage<TMatroska>();
  ASSERT_NE(editor, nullptr);
  for (const Route &route : routes) {
    SCOPED_TRACE(route.name);
    const QString output = route.prepare();
    ASSERT_FALSE(output.isEmpty());
    route.start();
    ASSERT_TRUE(waitForJob());
    ASSERT_TRUE(QFileInfo::exists(output));
    SideBarSelectGroup(&window(), TPageGroup::Chapters);
    SwitchToEditor(&window(), QStringLiteral("qnMatroska"));
    HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(output);
    const int tab = editor->TabCount() - 1;
    ASSERT_GE(tab, 0);
    ASSERT_EQ(editor->CurrentTab()->FilePath(), output);
    ASSERT_TRUE(editor->ChangeChapterSet(
        tab, [](TMkChapters &chapters) { chapters.AddEdition(chapters.Count(), false, false, false, 0); }));
    click("SpB_Sidebar_Matroska");
    click("SpB_MToolBar_MultiMKV");

    // Run again over its own result (the question whether to replace it answered yes).
    dialogs->shown.clear();
    dialogs->answers = {mrOk};
    route.start();
    ASSERT_TRUE(waitForJob());
    const QByteArray written = mkvextractChaptersAndTags(output);
    ASSERT_FALSE(written.isEmpty());

    for (const int key : {ScriptedDialogs::kEnter, ScriptedDialogs::kEscape}) {
      SCOPED_TRACE(key == ScriptedDialogs::kEnter ? "Enter" : "Escape");
      dialogs->shown.clear();
      dialogs->answers = {key};
      editor->Save(false);
      while (awaitMatroskaWrite()) {
      }
      ASSERT_EQ(dialogs->shown.size(), 1) << messages().join('\n').toStdString();
      EXPECT_EQ(dialogs->shown[0].caption, GetDlgText(Dlg::FileChangedByThisProgram));
      EXPECT_TRUE(dialogs->shown[0].text.contains(
          GetDlgText(Dlg::FileChangedByThisProgramSince).arg(GetCmpText(route.writer))))
          << dialogs->shown[0].text.toStdString();
      EXPECT_EQ(dialogs->shown[0].defaultResult, mrCancel);
      EXPECT_EQ(mkvextractChaptersAndTags(output), written) << "the file keeps what the run wrote";
      EXPECT_TRUE(editor->CurrentTab()->Modified());
    }
    editor->CloseTab(tab, editor->TabCount());
    dialogs->answers.clear();
    if (comp<TSpeedButton>("SpB_MT_MultiMKVReset")->isEnabled())
      click("SpB_MT_MultiMKVReset");
    comp<QCheckBox>("ChB_MT_MultiMKV_Split")->setChecked(false);
  }
}

TEST_F(MultiMKVPageTest, AFolderIsJoinedAndTheResultOpened) {
  const QString folder = homeFile(QStringLiteral("join"));
  QDir().mkpath(folder);
  makeFilm(folder, QStringLiteral("a.mkv"), lasting(4, true));
  makeFilm(folder, QStringLiteral("b.mkv"), lasting(3, true));
  dialogs->fileAnswers.push_back({folder});
  click("SpB_MT_MultiMKV_Join");
  ASSERT_TRUE(waitForJob());
  const QString output = folder + QStringLiteral("/a_Final.mkv");
  EXPECT_EQ(statusText(), GetDlgText(Dlg::MkvFileSuccessfullyCreated));
  EXPECT_EQ(opened, QStringList{output});
  EXPECT_EQ(page()->PathMKV(), output);
  EXPECT_NEAR(durationSeconds(output), 7, 0.1);

  // A second join would replace that result: only when the user says so.
  dialogs->fileAnswers.push_back({folder});
  dialogs->answers.push_back(mrCancel);
  click("SpB_MT_MultiMKV_Join");
  EXPECT_FALSE(page()->JobRunning());
  EXPECT_EQ(messages().last(), GetDlgText(Dlg::FileAlreadyExists));

  // A folder with one Matroska file has nothing to join.
  const QString lonely = homeFile(QStringLiteral("lonely"));
  QDir().mkpath(lonely);
  makeFilm(lonely, QStringLiteral("a.mkv"), lasting(2));
  dialogs->fileAnswers.push_back({lonely});
  click("SpB_MT_MultiMKV_Join");
  EXPECT_TRUE(messages().last().endsWith(GetDlgText(Dlg::NotEnoughMatroskaFiles2)))
      << messages().last().toStdString();
}

// No program opens the joined file: the box says that the join succeeded and, apart, why the
// file could not be opened; it is no error box.
TEST_F(MultiMKVPageTest, AJoinedFileThatCannotBeOpenedIsStillReportedAsJoined) {
  SetDocumentOpener([](const QString &) { return false; });
  const QString folder = homeFile(QStringLiteral("join"));
  QDir().mkpath(folder);
  makeFilm(folder, QStringLiteral("ep-001.mkv"), lasting(2, true));
  makeFilm(folder, QStringLiteral("ep-002.mkv"), lasting(2, true));
  dialogs->fileAnswers.push_back({folder});
  click("SpB_MT_MultiMKV_Join");
  ASSERT_TRUE(waitForJob());
  const QString output = folder + QStringLiteral("/ep-001_Final.mkv");
  EXPECT_NEAR(durationSeconds(output), 4, 0.1);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::MkvFileSuccessfullyCreated));
  ASSERT_EQ(dialogs->shown.size(), 1);
  const TMessageDialog &box = dialogs->shown.front();
  EXPECT_EQ(box.kind, TMsgDlgType::Warning);
  EXPECT_EQ(box.caption, GetCmpText(Cmp::MultiMkv));
  const QStringList paragraphs = box.text.split(QStringLiteral("\r\n\r\n"));
  ASSERT_EQ(paragraphs.size(), 2) << box.text.toStdString();
  EXPECT_EQ(paragraphs[0], GetDlgText(Dlg::MkvFileSuccessfullyCreated) + QStringLiteral(":\r\n") + output);
  EXPECT_EQ(paragraphs[1], OpenFailureReason(output));
  EXPECT_TRUE(paragraphs[1].contains(QStringLiteral(".mkv"))) << paragraphs[1].toStdString();
}

TEST_F(MultiMKVPageTest, ASecondClickOnJoinStopsIt) {
  const QString tools = homeFile(QStringLiteral("tools"));
  QDir().mkpath(tools);
  const QString started = homeFile(QStringLiteral("started"));
  FakeToolOptions slow;
  slow.stdoutText = "Progress: 45%\r";
  slow.sleepMilliseconds = kStoppedToolSeconds * 1000;
  slow.createFile = started;
  writeFakeTool(tools, QStringLiteral("mkvmerge"), slow);
  SetMKVToolNixFolder(tools);
  const QString folder = homeFile(QStringLiteral("join"));
  QDir().mkpath(folder);
  const QByteArray ebml = QByteArray::fromHex("1A45DFA3");
  writeFile(folder + QStringLiteral("/a.mkv"), ebml);
  writeFile(folder + QStringLiteral("/b.mkv"), ebml);

  dialogs->fileAnswers.push_back({folder});
  click("SpB_MT_MultiMKV_Join");
  ASSERT_TRUE(page()->JoinRunning());
  ASSERT_TRUE(waitForFile(started));
  // The progress mkvmerge reports shows in the status bar.
  EXPECT_TRUE(waitUntil([&] { return statusText() == QStringLiteral("Progress: 45%"); }))
      << statusText().toStdString();
  click("SpB_MT_MultiMKV_Join");
  ASSERT_TRUE(waitForJob());
  EXPECT_FALSE(page()->JoinRunning());
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_EQ(statusText(), QString());
  EXPECT_TRUE(comp("SpB_MT_MultiMKVStart")->isEnabled());
}

// The known fault: closing the window during a join left a cut-off "a_Final.mkv" that looked
// finished. Closing now ends the join as its stop does before the close returns: the cut-off
// file goes, and a file of that name the user agreed to replace comes back.
TEST_F(MultiMKVPageTest, ClosingTheWindowDuringAJoinLeavesNoCutOffResult) {
  const QString folder = homeFile(QStringLiteral("join"));
  QDir().mkpath(folder);
  makeFilm(folder, QStringLiteral("a.mkv"), lasting(4));
  makeFilm(folder, QStringLiteral("b.mkv"), lasting(3));
  const QString output = folder + QStringLiteral("/a_Final.mkv");
  const QString mark = homeFile(QStringLiteral("muxing"));
  writeSlowMkvmerge(homeFile(QStringLiteral("mkvtoolnix")), MKVmergePath(), mark);
  SetMKVToolNixFolder(homeFile(QStringLiteral("mkvtoolnix")));
  for (const QByteArray &earlier : {QByteArray(), QByteArray("an earlier join")}) {
    SCOPED_TRACE(earlier.isEmpty() ? "first join" : "replacing an earlier join");
    QFile::remove(mark);
    if (!earlier.isEmpty()) {
      writeFile(output, earlier);
      dialogs->answers.push_back(mrOk);  // replace it
    }
    dialogs->fileAnswers.push_back({folder});
    click("SpB_MT_MultiMKV_Join");
    ASSERT_TRUE(page()->JoinRunning());
    ASSERT_TRUE(waitForFile(mark));
    EXPECT_TRUE(closeWindow());
    EXPECT_EQ(QFileInfo::exists(output), !earlier.isEmpty());
    if (!earlier.isEmpty()) {
      EXPECT_EQ(readFile(output), earlier);
    }
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden), QStringList());
    ASSERT_TRUE(waitForJob());
    EXPECT_TRUE(opened.isEmpty());
    window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  }
}

// The page's settings section: read at start-up onto the page, written back at the end.
TEST_F(ShellTest, MultiMKVSettingsAreReadOntoThePageAndWrittenBack) {
  MultiMkvSettings() = TMultiMkvSettings{};
  writeFile(ProgramFolders().SettingsFile,
            "[Quillon]\r\n[Matroska_MultiMKV]\r\nLngIETF=de\r\nPathMkFile=/films/Movie.mkv\r\n"
            "ManuallySplitMux=1\r\n");
  ASSERT_TRUE(window().FormCreate());
  ASSERT_NE(WindowPage<TMT_MultiMKV>(), nullptr);
  window().BuildPage(MkToolsMultiMKVPartKey);
  EXPECT_EQ(window().comp<TLabeledEdit>(QStringLiteral("LaE_MT_MultiMKV_PathMKV"))->edit()->text(),
            QStringLiteral("/films/Movie.mkv"));
  EXPECT_EQ(MultiMkvSettings().LngIETF, QStringLiteral("de"));
  EXPECT_TRUE(MultiMkvSettings().ManuallySplitMux);
  EXPECT_TRUE(MultiMkvSettings().LoadChapTagsToEditor);  // the default

  window()
      .comp<TLabeledEdit>(QStringLiteral("LaE_MT_MultiMKV_PathMKV"))
      ->edit()
      ->setText(QStringLiteral("/b.mkv"));
  ASSERT_TRUE(WriteSettings());
  // The file keeps its keys where they were; the missing ones are added.
  const QByteArray text = readFile(ProgramFolders().SettingsFile);
  for (const char *line : {"LngIETF=de\r\n", "MTXChapNameTemplate=Part <NUM:2>\r\n", "PathMkFile=/b.mkv\r\n",
                           "LoadChapTagsToEditor=1\r\n", "ManuallySplitMux=1\r\n"})
    EXPECT_TRUE(text.contains(line)) << line;
  MultiMkvSettings() = TMultiMkvSettings{};
}

TEST_F(MultiMKVPageTest, ControlsShowTheirStatusHelpAndEditsAndLabelsTellDifferentThings) {
  auto editOf = [this](const char *name) { return comp<TLabeledEdit>(name)->edit(); };
  auto labelOf = [this](const char *name) -> QWidget * { return comp<TLabeledEdit>(name)->editLabel(); };
  const struct {
    const char *name;
    QWidget *control;
    QString help;
    bool forced;
  } rows[] = {
      {"SpB_MT_MultiMKV_PathMKV", comp("SpB_MT_MultiMKV_PathMKV"),
       GetHlpText(Hlp::LoadMatroskaFileRightClick), false},
      {"PathMKV edit", editOf("LaE_MT_MultiMKV_PathMKV"), GetHlpText(Hlp::MatroskaFileChaptersUsedSegments),
       true},
      {"EndTimeMKV label", labelOf("LaE_MT_MultiMKV_EndTimeMKV"), GetHlpText(Hlp::LastEndTimeStampEnd), true},
      {"ChapterXML label", labelOf("LaE_MT_MultiMKV_ChapterXML"),
       GetHlpText(Hlp::ManyEditionsExternalXmlChapter), true},
      {"ChapterXML edit", editOf("LaE_MT_MultiMKV_ChapterXML"), GetHlpText(Hlp::IfNoValidXmlChapters), true},
      {"SpB_MT_MultiMKV_ChapterXML", comp("SpB_MT_MultiMKV_ChapterXML"),
       GetDlgText(Dlg::LoadXmlMatroskaChapterFile), false},
      {"SpB_MT_MultiMKV_EditionDef", comp("SpB_MT_MultiMKV_EditionDef"),
       GetHlpText(Hlp::UseSelectedEditionDefaultEdition), true},
      {"SpB_MT_MultiMKV_Clear", comp("SpB_MT_MultiMKV_Clear"), GetHlpText(Hlp::DeleteAll), false},
  };
  for (bool helpOn : {true, false}) {
    WindowOptions().ShowHelpStB = helpOn;
    for (const auto &row : rows)
      EXPECT_EQ(StatusHelpOnEnter(window(), row.control), helpOn || row.forced ? row.help : QString())
          << row.name << (helpOn ? " on" : " off");
  }
  // The labels without a help of their own show nothing.
  WindowOptions().ShowHelpStB = true;
  EXPECT_EQ(StatusHelpOnEnter(window(), labelOf("LaE_MT_MultiMKV_PathMKV")), QString());
  EXPECT_EQ(StatusHelpOnEnter(window(), editOf("LaE_MT_MultiMKV_EndTimeMKV")), QString());
}

}  // namespace
}  // namespace quillon::test

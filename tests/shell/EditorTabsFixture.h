// The started window with a file open in one of the four tab editors (Matroska, OGG/OGM,
// multiAVCHD, tags), as the tests of tab questions drive it: where each editor's file comes
// from and how a user changes a tab.
#pragma once

#include <QTest>

#include "headless/texts/TextCatalogue.h"
#include "shell/NamedControls.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/app/ShellDispatch.h"
#include "shell/tabs/ManagedTabs.h"
#include "shell/tabs/TabChanges.h"
#include "shell/window/ButtonBars.h"
#include "support/ChapterSetBuilder.h"
#include "support/FixturePage.h"

namespace quillon::test {

inline constexpr char kEditorTabsTagsXml[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tags><Tag><Targets><TargetTypeValue>50</TargetTypeValue>"
    "</Targets><Simple><Name>TITLE</Name><String>Film</String></Simple></Tag></Tags>\n";

struct EditorCase {
  const char *name;
  int code;
  const char *switchName;
  const char *fileName;
  bool tags;  // opened by the tags loader
  int addKind;
};

inline const EditorCase kEditors[] = {
    {"Matroska", aeMatroska, "qnMatroska", "film.xml", false, ekChapter},
    {"OGG/OGM", aeOGG, "qnOGG", "film.txt", false, ekChapter},
    {"multiAVCHD", aeAVCHD, "qnAVCHD", "film.avchd.txt", false, ekChapter},
    {"tags", aeMTTags, "qnMTTags", "film.tags.xml", true, ekTags},
};

class EditorTabsTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    dialogs = scriptDialogs();
    TFrm_uvo &form = window();
    ASSERT_TRUE(form.FormCreate());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }

  QString writeSource(const EditorCase &editor) {
    const QString path = homeFile(QLatin1String(editor.fileName));
    switch (editor.code) {
      case aeMatroska:
        EXPECT_TRUE(buildSet(QStringLiteral("E Intro@0 Middle@60"))->SaveToXML(path, false).isEmpty());
        break;
      case aeOGG:
        writeFile(path,
                  "CHAPTER01=00:00:00.000\r\nCHAPTER01NAME=Intro\r\n"
                  "CHAPTER02=00:01:00.000\r\nCHAPTER02NAME=Middle\r\n");
        break;
      case aeAVCHD:
        writeFile(path, "00:00:00.000\t \tIntro\t00:00:10.000\r\n00:01:00.000\t \tMiddle\t00:01:10.000\r\n");
        break;
      default:
        writeFile(path, kEditorTabsTagsXml);
        break;
    }
    return path;
  }
  // Shows the editor's page, as the side bar and the editor bar do.
  void show(const EditorCase &editor) {
    SideBarSelectGroup(&window(), editor.tags ? TPageGroup::MatroskaTools : TPageGroup::Chapters);
    SwitchToEditor(&window(), QLatin1String(editor.switchName));
    EXPECT_EQ(ActiveEditorOf(&window()), editor.code) << editor.name;
  }
  // Opens the editor's file into a new tab of that editor, which becomes the active one.
  QString open(const EditorCase &editor) {
    show(editor);
    const QString path = writeSource(editor);
    if (editor.tags)
      HostOf<TTagsLoadHost>(MainWindow)->LoadTagsFileToTab(path);
    else
      HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(path);
    return path;
  }
  // Makes a Matroska file named `name` holding `chapters` (or, for the tags editor, `tagsXml`) and
  // opens it into a new tab of the editor.
  QString openMatroska(const EditorCase &editor, const QString &name, const QString &chapters,
                       const QString &tagsXml) {
    const QString file = makeMatroskaFile(
        homeFile(name), {{editor.tags ? QStringLiteral("--global-tags") : QStringLiteral("--chapters"),
                          editor.tags ? tagsXml : chapters}});
    if (editor.tags)
      HostOf<TTagsLoadHost>(MainWindow)->LoadTagsFileToTab(file);
    else
      HostOf<TFileImportHost>(MainWindow)->LoadChapterFile(file);
    return file;
  }
  void change(const EditorCase &editor) {
    EXPECT_TRUE(
        EditorsOf(&window()).Call(editor.code, &TElementEditor::AddElementAt, int(epLast), editor.addKind));
  }
  TManagedTabs tabs(const EditorCase &editor) { return ManagedTabsOf(&window(), editor.code); }
  int pageCount(const EditorCase &editor) { return tabs(editor).Pages->count(); }
  int current(const EditorCase &editor) { return tabs(editor).Pages->currentIndex(); }
  bool modified(const EditorCase &editor) {
    const TManagedTabs t = tabs(editor);
    const int page = t.Pages->currentIndex();
    return t.Changes(page)->Differs(t.Content(page));
  }
  void menu(const char *item) { ASSERT_TRUE(DispatchMenuItem(MenuItemNamed(item))) << item; }

  ScriptedDialogs *dialogs = nullptr;
};

}  // namespace quillon::test

// The interface texts fit at the window's default size, in English and in German: the captions
// of buttons, check boxes, labels and page tabs are not cut, elided or scrolled away, and no
// control reaches past the window.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <iostream>
#include <vector>

#include "headless/texts/LanguageSwitch.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/settings/SettingsPage.h"
#include "shell/texts/Recaption.h"

namespace quillon::test {
namespace {

const QString kShippedLanguages = QStringLiteral(QUILLON_FIXTURES_DIR "/../../languages");

bool switchLanguage(const QString &word) {
  const GettextReadScope reading;
  return SetLanguage(word);
}

bool shown(const QWidget *widget, const QWidget *window) {
  return widget->isVisibleTo(window) && widget->width() > 0 && widget->height() > 0;
}

// Every shown control of the window whose caption does not fit (narrower than its caption,
// tabs scrolled out of sight, outside the window), as "name: reason".
QStringList CutCaptions(QWidget *window) {
  QStringList cut;
  const QRect area = window->rect();
  const auto nameOf = [](const QWidget *w) {
    QString name = w->objectName();
    for (const QWidget *p = w->parentWidget(); name.isEmpty() && p; p = p->parentWidget())
      if (!p->objectName().isEmpty())
        name = QStringLiteral("(in %1)").arg(p->objectName());
    return name + QStringLiteral(" [") + QLatin1String(w->metaObject()->className()) + u']';
  };
  for (QWidget *widget : window->findChildren<QWidget *>()) {
    if (!shown(widget, window))
      continue;
    QString text;
    bool narrow = false;
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
      text = button->text();
      if (auto *tool = qobject_cast<QToolButton *>(widget);
          tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
        text.clear();
      // A speed button may put a caption of several words on two lines (its minimum width).
      const int needed = qobject_cast<QToolButton *>(widget) ? button->minimumSizeHint().width()
                                                             : button->sizeHint().width();
      narrow = !text.isEmpty() && button->width() < needed;
    } else if (auto *label = qobject_cast<QLabel *>(widget)) {
      text = label->text();
      narrow = !text.isEmpty() && !label->wordWrap() &&
               label->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored &&
               label->width() < label->sizeHint().width();
    } else if (auto *rows = qobject_cast<TTabRows *>(widget)) {
      for (const QRect &tab : rows->TabRects())
        if (!tab.isEmpty() && !rows->rect().contains(tab))
          cut << nameOf(widget) + QStringLiteral(": a tab outside its rows");
      continue;
    } else if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
      int needed = 0;
      for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i))
          needed += tabs->tabRect(i).width();
      if (needed > tabs->width())
        cut << nameOf(widget) + QStringLiteral(": tabs need %1, have %2").arg(needed).arg(tabs->width());
      continue;
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
      text = combo->currentText();
      const int needed =
          combo->fontMetrics().horizontalAdvance(text) +
          (combo->itemIcon(combo->currentIndex()).isNull() ? 0 : combo->iconSize().width() + 4) + 26;
      narrow = !text.isEmpty() && !combo->isEditable() && combo->width() < needed;
    } else {
      continue;
    }
    if (narrow)
      cut << nameOf(widget) + QStringLiteral(": \"%1\" %2 < %3")
                                  .arg(text)
                                  .arg(widget->width())
                                  .arg(widget->sizeHint().width());
    // What a scroll area holds may lie outside the window: it is scrolled to.
    bool scrolled = false;
    for (const QWidget *p = widget->parentWidget(); p && !scrolled; p = p->parentWidget())
      scrolled = p->objectName() == QLatin1String("qt_scrollarea_viewport");
    const QRect inWindow(widget->mapTo(window, QPoint(0, 0)), widget->size());
    if (!text.isEmpty() && !scrolled && !area.contains(inWindow))
      cut << nameOf(widget) + QStringLiteral(": \"%1\" outside the window").arg(text);
  }
  return cut;
}

class InterfaceTextsFitTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    scriptDialogs();
    SetTranslationFolder(kShippedLanguages);
    InstallRecaptionHandler();
    {
      const GettextReadScope reading;
      ASSERT_TRUE(window().FormCreate());
    }
    window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  }
  void TearDown() override {
    SetRecaptionHandler({});
    SetTranslationFolder(QString());
    ShellTest::TearDown();
  }
  // Lets the layouts take the new captions and sizes.
  static void settle() {
    for (int i = 0; i < 4; ++i) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
  }
  // Shows a page: an editor by its settings name, "settings:" and a settings sheet, or "sheet:"
  // and a sheet of the chapter editors' settings column with all its panels.
  void show(const QString &page) {
    if (page.startsWith(QLatin1String("settings:"))) {
      if (ActiveEditor() != aeSettings)
        ShowSettingsPage();
      auto *sheets = window().findChild<QStackedWidget *>(QStringLiteral("PgC_Settings"));
      ASSERT_NE(sheets, nullptr);
      sheets->setCurrentWidget(window().findChild<QWidget *>(page.mid(9)));
    } else if (page.startsWith(QLatin1String("sheet:"))) {
      SwitchToEditor(QStringLiteral("qnMatroska"));
      auto *sheets = window().findChild<QTabWidget *>(QStringLiteral("PgC_ChapSettings"));
      auto *sheet = window().findChild<QWidget *>(page.mid(6));
      ASSERT_TRUE(sheets && sheet);
      sheets->setTabVisible(sheets->indexOf(sheet), true);
      sheets->setCurrentWidget(sheet);
      for (QWidget *panel : sheet->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) panel->show();
    } else {
      if (ActiveEditor() == aeSettings)
        ShowSettingsPage();  // back to the editors
      SwitchToEditor(page);
    }
    settle();
  }
};

}  // namespace

// Every page in English, German and Italian at the default window size: nothing cut, elided, scrolled
// out of a tab row or outside the window; the controls that needed a new layout are shown.
TEST_F(InterfaceTextsFitTest, EveryCaptionFitsAtTheDefaultSizeInEveryLanguage) {
  const struct {
    const char *page;
    std::vector<const char *> mended;
  } pages[] = {
      {"qnMatroska",
       {"SpB_qN_FiBa_Open_Files", "SpB_qN_FiBa_Open_DiskFolder", "SpB_qN_FiBa_Files_save_as",
        "SpB_qN_FiBa_Files_save"}},
      {"qnOGG", {}},
      {"qnAVCHD", {}},
      {"qnConverter", {"SpB_qN_FiBa_Files_save_as", "ChB_qN_Convert_DirectSave", "LaE_qN_Convert_OutFolder"}},
      {"qnMTTags",
       {"SpB_MT_FiBa_OpenFiles", "SpB_MT_FiBa_OpenFolder", "SpB_MT_FiBa_FileSaveAs", "SpB_MT_FiBa_FileSave"}},
      {"qnMTMultiMKV", {}},
      {"qnMTMenu", {}},
      {"qnDVD2mkv",
       {"Lbl_D2m_DVD_Mode", "CBE_D2m_DVD_Mode", "ChB_D2m_DVD_UseMenu", "ChB_D2m_DVD_FileNameAsSubFolder"}},
      {"qnBD2mkv",
       {"Lbl_D2m_BD_Mode", "CBE_D2m_BD_Mode", "ChB_D2m_BD_TrackEditing", "ChB_D2m_BD_FileNameAsSubFolder",
        "PgC_D2m_BD_InfoLog"}},
      {"qnDatabase", {}},
      {"sheet:TaS_ChapSet_Matroska", {"PgC_ChapSet_Matroska_Chapter"}},
      {"sheet:TaS_ChapSet_Naming",
       {"ChB_ChapNaming_SkipHidden", "ChB_ChapNaming_SkipDisabled", "Lbl_ChapNaming_MinNumbers",
        "ChB_ChapNaming_NameFirst"}},
      {"sheet:TaS_ChapSet_MultiChaps", {}},
      {"sheet:TaS_ChapSet_TimeEdit", {}},
      {"sheet:TaS_ChapSet_SplitChaps", {}},
      {"settings:TaS_Set_GUI", {}},
      {"settings:TaS_Set_ChapEdits", {}},
      {"settings:TaS_Set_ChapMatroska", {"Lbl_Set_QNs_MatroskaSegLinkTime"}},
      {"settings:TaS_Set_ChapOGG", {}},
      {"settings:TaS_Set_ChapAVCHD", {}},
      {"settings:TaS_Set_Database", {}},
      {"settings:TaS_Set_Disc2mkv",
       {"Lbl_Set_Disc2mkv_MinPlayDuration", "ChB_Set_D2m_RemoveDialNorm", "ChB_Set_D2m_Log_MTXTabInFront"}},
      {"settings:TaS_Set_MkT_Tags", {}},
      {"settings:TaS_Set_MkT_Menu", {}},
      {"settings:TaS_Set_MkT_MultiMKV", {}},
      {"settings:TaS_Set_ExternTools", {}},
  };
  for (const char *language : {"en", "de", "it"}) {
    ASSERT_TRUE(switchLanguage(QLatin1String(language)));
    for (const auto &page : pages) {
      SCOPED_TRACE(std::string(language) + " " + page.page);
      show(QLatin1String(page.page));
      EXPECT_EQ(window().size(), QSize(990, 620));
      for (const char *name : page.mended) {
        auto *control = window().findChild<QWidget *>(QLatin1String(name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_TRUE(shown(control, &window())) << name;
      }
      const QStringList cut = CutCaptions(&window());
      EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    }
  }
}

// A tab row too narrow for its captions wraps into rows; the current tab's row is the one
// next to the page, and a click on a tab shows its page.
TEST_F(InterfaceTextsFitTest, LogTabsWrapIntoRowsAndSwitchPages) {
  ASSERT_TRUE(switchLanguage(QStringLiteral("de")));
  show(QStringLiteral("qnBD2mkv"));
  auto *logs = window().findChild<QTabWidget *>(QStringLiteral("PgC_D2m_BD_InfoLog"));
  auto *rows = window().findChild<TTabRows *>();
  ASSERT_TRUE(logs && rows);
  rows = qobject_cast<TTabRows *>(logs->parentWidget()->findChildren<TTabRows *>().value(0));
  ASSERT_NE(rows, nullptr);
  EXPECT_FALSE(logs->tabBar()->isVisible());
  QList<QRect> tabs = rows->TabRects();
  ASSERT_EQ(tabs.size(), logs->count());
  QSet<int> tops;
  for (const QRect &tab : tabs) tops.insert(tab.top());
  EXPECT_GE(tops.size(), 2);  // the five captions need more than one row in German
  const int lastRow = *std::max_element(tops.begin(), tops.end());
  EXPECT_EQ(tabs[logs->currentIndex()].top(), lastRow);
  const int other = tabs[logs->currentIndex()].top() == tabs[0].top() ? logs->count() - 1 : 0;
  QTest::mouseClick(rows, Qt::LeftButton, {}, tabs[other].center());
  EXPECT_EQ(logs->currentIndex(), other);
  settle();
  EXPECT_EQ(rows->TabRects()[other].top(), lastRow);
  // A caption change reaches the rows.
  const int before = rows->heightForWidth(rows->width());
  logs->setTabText(0, QString(200, QLatin1Char('x')));
  settle();
  EXPECT_GT(rows->heightForWidth(rows->width()), before);
}

// A speed button puts a caption of several words on two lines when its bar is short of room,
// and on one line when the bar has room.
TEST_F(InterfaceTextsFitTest, BarButtonsBreakLongCaptionsOnlyWhenShortOfRoom) {
  auto *button = window().findChild<TSpeedButton *>(QStringLiteral("SpB_qN_FiBa_Files_save_as"));
  ASSERT_NE(button, nullptr);
  for (const char *language : {"en", "de"}) {
    ASSERT_TRUE(switchLanguage(QLatin1String(language)));
    show(QStringLiteral("qnMatroska"));
    const bool twoLines = button->shownCaption().contains(QLatin1Char('\n'));
    EXPECT_EQ(twoLines, button->width() < button->sizeHint().width()) << language;
    EXPECT_GE(button->width(), button->minimumSizeHint().width()) << language;
  }
  EXPECT_TRUE(button->shownCaption().contains(QLatin1Char('\n')));  // "Speichern unter" in German
  ASSERT_TRUE(switchLanguage(QStringLiteral("en")));
  show(QStringLiteral("qnMatroska"));
  EXPECT_EQ(button->shownCaption(), button->text());
}

}  // namespace quillon::test

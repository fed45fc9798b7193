// The window is usable at its default size in English, German and Italian: the captions of
// buttons, check boxes, labels and page tabs are not cut, elided or scrolled away, no control
// reaches past the window, and every control of every page, panel and settings sheet is as high
// as it needs, apart from the others and drawn whole where the user can reach it.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <iostream>
#include <memory>
#include <vector>

#include "app/OwnedPages.h"
#include "editors/avchd/AvchdEditor.h"
#include "editors/import/FileImport.h"
#include "editors/matroska/MatroskaOptions.h"
#include "headless/texts/LanguageSwitch.h"
#include "headless/texts/TextCatalogue.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/settings/SettingsBindings.h"
#include "shell/settings/SettingsPage.h"
#include "shell/stores/HotKeys.h"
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

// ---- Layout: every control drawn whole, where the user can reach it

bool namedAsFocusButton(const QWidget *widget) {
  return widget->objectName().startsWith(QLatin1String("Btn_Focus_"));
}

// Parts that a composite control draws itself (the edit of a combo box, the viewport and
// scroll bars of a list or of a scroll area, the buttons of a menu bar) are judged with their
// control, not alone.
bool innerPart(const QWidget *widget, const QWidget *window) {
  for (const QWidget *w = widget; w && w != window; w = w->parentWidget()) {
    const QString name = w->objectName();
    if (name == QLatin1String("qt_scrollarea_hcontainer") ||
        name == QLatin1String("qt_scrollarea_vcontainer"))
      return true;
    if (w != widget && (qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QComboBox *>(w) ||
                        qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QTabBar *>(w) ||
                        qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w)))
      return true;
    if (qobject_cast<const QMenuBar *>(w) || qobject_cast<const QStatusBar *>(w))
      return true;
  }
  return false;
}

enum class ControlKind { None, Input, Text, Area };

ControlKind kindOf(const QWidget *widget) {
  if (namedAsFocusButton(widget))
    return ControlKind::None;  // it sits behind its bar on purpose, where it still takes the focus
  if (qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QLineEdit *>(widget) ||
      qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget))
    return ControlKind::Input;
  if (auto *label = qobject_cast<const QLabel *>(widget))
    return label->text().isEmpty() && label->pixmap().isNull() ? ControlKind::None : ControlKind::Text;
  if (auto *tabs = qobject_cast<const QTabBar *>(widget); tabs && tabs->count() == 0)
    return ControlKind::None;  // an editor without tabs shows an empty tab row
  if (qobject_cast<const QAbstractItemView *>(widget) || qobject_cast<const QPlainTextEdit *>(widget) ||
      qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QTabBar *>(widget) ||
      qobject_cast<const TTabRows *>(widget))
    return ControlKind::Area;
  return ControlKind::None;
}

QString nameOf(const QWidget *w) {
  QString name = w->objectName();
  for (const QWidget *p = w->parentWidget(); name.isEmpty() && p; p = p->parentWidget())
    if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
      name = QStringLiteral("(in %1)").arg(p->objectName());
  return name + QStringLiteral(" [") + QLatin1String(w->metaObject()->className()) + u']';
}

bool layoutHolds(const QLayout *layout, const QWidget *widget) {
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem *item = layout->itemAt(i);
    if (item->widget() == widget)
      return true;
    if (item->layout() && layoutHolds(item->layout(), widget))
      return true;
  }
  return false;
}

// How high a control must be to show what it holds: an input or a caption its size hint (a
// caption that wraps its lines the height of those lines), a list or tab rows their minimum or
// the height their width needs. A speed button is a flat picture with its caption and no frame
// of its own: it needs the room of its picture and caption lines.
int neededHeight(const QWidget *widget, ControlKind kind) {
  if (auto *speed = qobject_cast<const TSpeedButton *>(widget)) {
    const bool picture = !speed->icon().isNull() && speed->toolButtonStyle() != Qt::ToolButtonTextOnly;
    const bool caption = !speed->text().isEmpty() && speed->toolButtonStyle() != Qt::ToolButtonIconOnly;
    const int icon = picture ? speed->iconSize().height() : 0;
    const int lines = caption ? int(speed->shownCaption().count(QLatin1Char('\n'))) + 1 : 0;
    const int text = lines * speed->fontMetrics().height();
    return speed->toolButtonStyle() == Qt::ToolButtonTextUnderIcon ? icon + text : std::max(icon, text);
  }
  if (widget->hasHeightForWidth())
    return widget->heightForWidth(widget->width());
  if (kind == ControlKind::Area)
    return std::max(widget->minimumHeight(), widget->minimumSizeHint().height());
  return widget->sizeHint().height();
}

// The part of a widget that its parents let show, in window coordinates.
QRect visiblePart(const QWidget *widget, const QWidget *window) {
  QRect part(widget->mapTo(window, QPoint(0, 0)), widget->size());
  for (const QWidget *p = widget->parentWidget(); p; p = p->parentWidget()) {
    part &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    if (p == window)
      break;
  }
  return part;
}

// The innermost scroll area that moves the widget, if any.
QScrollArea *scrollAreaOf(const QWidget *widget) {
  for (QWidget *p = widget->parentWidget(); p; p = p->parentWidget())
    if (auto *area = qobject_cast<QScrollArea *>(p);
        area && area->widget() && area->widget()->isAncestorOf(widget))
      return area;
  return nullptr;
}

// Scrolls every scroll area around the widget so that as much of it shows as can (the whole
// widget, not only its text cursor or current row).
void scrollIntoView(QWidget *widget) {
  QWidget *inner = widget;
  while (QScrollArea *area = scrollAreaOf(inner)) {
    const QRect rect(inner->mapTo(area->widget(), QPoint(0, 0)), inner->size());
    area->ensureVisible(rect.center().x(), rect.center().y(), rect.width() / 2 + 1, rect.height() / 2 + 1);
    inner = area;
  }
}

// What is wrong with the layout of the shown page, as "name: fault". Every shown control (an
// input, a caption, a list) must be
// - at least as high as its size hint (an input or caption) or its minimum (a list), so no text
//   is clipped and no list squashed;
// - apart from every other control;
// - painted whole: scrolled into view, each corner and the middle of it are the control itself
//   when the window is hit there (not a sibling lying on top of it, not cut off by its parent,
//   not outside a scroll area's content);
// and every shown widget sits in the layout of its parent when that parent has one (a widget
// left out of the layout is never moved to where its page expects it).
QStringList LayoutFaults(QWidget *window) {
  QStringList faults;
  struct Control {
    QWidget *widget;
    ControlKind kind;
  };
  std::vector<Control> controls;
  for (QWidget *widget : window->findChildren<QWidget *>()) {
    if (!widget->isVisibleTo(window) || widget->isWindow() || innerPart(widget, window))
      continue;
    QWidget *parent = widget->parentWidget();
    if (parent && parent->layout() && !namedAsFocusButton(widget) &&
        !widget->objectName().startsWith(QLatin1String("qt_")) && !layoutHolds(parent->layout(), widget))
      faults << nameOf(widget) + QStringLiteral(": not in the layout of ") + nameOf(parent);
    const ControlKind kind = kindOf(widget);
    if (kind != ControlKind::None)
      controls.push_back({widget, kind});
  }
  for (const Control &c : controls) {
    const int needed = neededHeight(c.widget, c.kind);
    if (c.widget->height() < needed)
      faults << nameOf(c.widget) + QStringLiteral(": %1 high, needs %2").arg(c.widget->height()).arg(needed);
  }
  // Overlaps, judged where the controls show before anything is scrolled.
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const QRect a = visiblePart(controls[i].widget, window);
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      QWidget *first = controls[i].widget;
      QWidget *second = controls[j].widget;
      if (first->isAncestorOf(second) || second->isAncestorOf(first))
        continue;
      if (a.intersects(visiblePart(second, window)))
        faults << nameOf(first) + QStringLiteral(" overlaps ") + nameOf(second);
    }
  }
  for (const Control &c : controls) {
    QWidget *w = c.widget;
    if (w->testAttribute(Qt::WA_TransparentForMouseEvents))
      continue;
    scrollIntoView(w);
    const QRect whole(w->mapTo(window, QPoint(0, 0)), w->size());
    const QRect part = visiblePart(w, window);
    QScrollArea *area = scrollAreaOf(w);
    const bool fitsItsView =
        !area || (w->height() <= area->viewport()->height() && w->width() <= area->viewport()->width());
    if (part.isEmpty() || (fitsItsView && part != whole)) {
      faults << nameOf(w) + QStringLiteral(": cut to %1 of %2 by its parents")
                                .arg(QDebug::toString(part), QDebug::toString(whole));
      continue;
    }
    const QRect inner = part.adjusted(2, 2, -2, -2);
    for (const QPoint &point :
         {inner.center(), inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight()}) {
      QWidget *hit = window->childAt(point);
      if (hit != w && !w->isAncestorOf(hit)) {
        faults << nameOf(w) + QStringLiteral(": covered by ") +
                      (hit ? nameOf(hit) : QStringLiteral("nothing"));
        break;
      }
    }
  }
  return faults;
}

// A Matroska chapter file: an edition with nested chapters, for the pages that show their
// panels only with a file loaded.
const char kChapters[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Chapters>
  <EditionEntry>
    <EditionUID>1234567890</EditionUID>
    <ChapterAtom>
      <ChapterUID>111111111</ChapterUID>
      <ChapterTimeStart>00:00:00.000000000</ChapterTimeStart>
      <ChapterDisplay><ChapterString>Opening</ChapterString><ChapterLanguage>eng</ChapterLanguage></ChapterDisplay>
    </ChapterAtom>
    <ChapterAtom>
      <ChapterUID>222222222</ChapterUID>
      <ChapterTimeStart>00:05:00.000000000</ChapterTimeStart>
      <ChapterDisplay><ChapterString>Middle</ChapterString><ChapterLanguage>eng</ChapterLanguage></ChapterDisplay>
      <ChapterAtom>
        <ChapterUID>333333333</ChapterUID>
        <ChapterTimeStart>00:06:00.000000000</ChapterTimeStart>
        <ChapterDisplay><ChapterString>Nested</ChapterString><ChapterLanguage>eng</ChapterLanguage></ChapterDisplay>
      </ChapterAtom>
    </ChapterAtom>
  </EditionEntry>
</Chapters>
)";

class InterfaceTextsFitTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    scriptDialogs();
    SetTranslationFolder(kShippedLanguages);
    InstallRecaptionHandler();
    beforeCreate();
    {
      const GettextReadScope reading;
      ASSERT_TRUE(window().FormCreate());
    }
    beforeShow();
    window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  }
  void TearDown() override {
    SetRecaptionHandler({});
    SetTranslationFolder(QString());
    HotKeys = nullptr;
    ShellTest::TearDown();
    keyStore.reset();  // after the window, whose Hotkeys lists point into it
  }
  std::unique_ptr<THotKeys> keyStore;  // for a test that shows the Hotkeys page
  // The file import start-up made for the window.
  TFileImport &fileImport() {
    TFileImport *made = TOwnedPages::Of(window()).Find<TFileImport>();
    EXPECT_NE(made, nullptr);
    return *made;
  }
  // What a test puts into the home before the window reads its settings, and what it opens
  // before the window is first shown (as files named on the command line are).
  virtual void beforeCreate() {}
  virtual void beforeShow() {}
  // Lets the layouts take the new captions and sizes.
  static void settle() {
    for (int i = 0; i < 4; ++i) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
  }
  template <class T = QWidget>
  T *comp(const QString &name) {
    return window().findChild<T *>(name);
  }
  void click(const QString &name) {
    auto *button = comp<QAbstractButton>(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // The tree of the current tab of an editor's tab page control.
  QTreeView *currentTree(const char *pages) {
    auto *tabs = comp<QTabWidget>(QLatin1String(pages));
    return tabs && tabs->currentWidget() ? tabs->currentWidget()->findChild<QTreeView *>() : nullptr;
  }
  // Clicks the row of the tree that the path of row numbers leads to.
  void clickRow(QTreeView *tree, std::initializer_list<int> path) {
    ASSERT_NE(tree, nullptr);
    QModelIndex index;
    for (int row : path) {
      index = tree->model()->index(row, 0, index);
      tree->expand(index.parent());
    }
    ASSERT_TRUE(index.isValid());
    tree->scrollTo(index);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
  }
  // Opens the chapter file in the active editor once.
  void loadChapters(const char *editor) {
    SwitchToEditor(&window(), QLatin1String(editor));
    if (m_loaded.contains(QLatin1String(editor)))
      return;
    const QString file = homeFile(QStringLiteral("chapters.xml"));
    writeFile(file, kChapters);
    fileImport().LoadChapterFile(file);
    m_loaded << QLatin1String(editor);
  }
  // Shows a page in one of its states:
  //   "EDITOR"                      an editor, tool or page by its settings name, as it opens;
  //   "EDITOR:chapter", ":edition"  with the chapter file loaded and that row focused;
  //   "qnMatroska:chapter/SHEET"    ... and that sheet of the chapter panel;
  //   "qnAVCHD:thumbnails"          with the thumbnail time generator open;
  //   "qnAVCHD:naming"              with the chapter naming tool open over its chapters;
  //   "qnConverter:cue"             with the chapter file loaded and CUE chosen as output;
  //   "qnMTTags:ROW,ROW"            with the tags file loaded and that row focused;
  //   "tool:BUTTON"                 the chapter tool of a feature bar button, over the loaded
  //                                 Matroska chapters;
  //   "settings:SHEET[/INNER]"      a settings sheet (and a sheet of its own page control).
  void show(const QString &page) {
    const QString state = page.section(u':', 1);
    if (page.startsWith(QLatin1String("settings:"))) {
      if (ActiveEditorOf(&window()) != aeSettings)
        ShowSettingsPage(window());
      auto *sheets = comp<QStackedWidget>(QStringLiteral("PgC_Settings"));
      ASSERT_NE(sheets, nullptr);
      QWidget *sheet = comp(state.section(u'/', 0, 0));
      ASSERT_NE(sheet, nullptr) << page.toStdString();
      sheets->setCurrentWidget(sheet);
      if (const QString inner = state.section(u'/', 1); !inner.isEmpty()) {
        QWidget *held = comp(inner);
        ASSERT_NE(held, nullptr) << page.toStdString();
        for (QWidget *p = held->parentWidget(); p; p = p->parentWidget())
          if (auto *tabs = qobject_cast<QTabWidget *>(p)) {
            tabs->setCurrentWidget(held);
            break;
          }
      }
      settle();
      return;
    }
    if (ActiveEditorOf(&window()) == aeSettings)
      ShowSettingsPage(window());  // back to the editors
    // A chapter tool or the thumbnail generator left open by the page before is closed first.
    for (const char *exit : {"BiB_ChapNaming_Exit", "BiB_MultiChaps_Exit", "BiB_TimeEdit_Exit",
                             "BiB_SplitChaps_Exit", "BiB_AVCHD_Thumbnail_Exit"}) {
      if (auto *button = comp<QAbstractButton>(QLatin1String(exit)); button && button->isVisible())
        QTest::mouseClick(button, Qt::LeftButton);
    }
    const QString editor = page.section(u':', 0, 0);
    if (editor == QLatin1String("tool")) {
      loadChapters("qnMatroska");
      clickRow(currentTree("PgC_ChapsMatroska"), {0, 0});
      click(state);
    } else if (state.isEmpty()) {
      SwitchToEditor(&window(), editor);
    } else if (editor == QLatin1String("qnMTTags")) {
      SwitchToEditor(&window(), editor);
      if (!m_loaded.contains(editor)) {
        const QString file = homeFile(QStringLiteral("tags.xml"));
        QFile::copy(QStringLiteral(QUILLON_FIXTURES_DIR "/tags/RoundTrip.xml"), file);
        fileImport().RunTagsLoader({file}, false);
        m_loaded << editor;
      }
      std::vector<int> rows;
      for (const QString &row : state.split(u',')) rows.push_back(row.toInt());
      QTreeView *tree = currentTree("PgC_MT_Edit_Tags");
      ASSERT_NE(tree, nullptr);
      QModelIndex index;
      for (int row : rows) {
        index = tree->model()->index(row, 0, index);
        tree->expand(index.parent());
      }
      ASSERT_TRUE(index.isValid()) << page.toStdString();
      tree->scrollTo(index);
      QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
    } else {
      loadChapters(editor.toLatin1().constData());
      const char *pages = editor == QLatin1String("qnOGG")     ? "PgC_ChapsOGG"
                          : editor == QLatin1String("qnAVCHD") ? "PgC_ChapsAVCHD"
                                                               : "PgC_ChapsMatroska";
      if (state == QLatin1String("cue")) {
        auto *formats = comp<QComboBox>(QStringLiteral("CoB_qN_Convert_OutFormat"));
        ASSERT_NE(formats, nullptr);
        formats->setCurrentIndex(formats->findText(QStringLiteral("CUE"), Qt::MatchContains));
      } else if (state == QLatin1String("edition")) {
        clickRow(currentTree(pages), {0});
      } else {
        clickRow(currentTree(pages), editor == QLatin1String("qnMatroska") ? std::initializer_list<int>{0, 0}
                                                                           : std::initializer_list<int>{0});
        if (state == QLatin1String("thumbnails"))
          click(QStringLiteral("SpB_AVCHD_ThumbnailGenerator"));
        if (state == QLatin1String("naming"))
          click(QStringLiteral("SpB_qN_FeatBa_ChapNaming"));
        if (state.startsWith(QLatin1String("chapter")) && editor == QLatin1String("qnMatroska")) {
          QString sheet = state.section(u'/', 1);
          if (sheet.isEmpty())
            sheet = QStringLiteral("TaS_ChapSet_Matroska_ChapterMain");
          auto *chapter = comp<QTabWidget>(QStringLiteral("PgC_ChapSet_Matroska_Chapter"));
          ASSERT_NE(chapter, nullptr);
          chapter->setCurrentWidget(comp(sheet));
        }
      }
    }
    settle();
  }

private:
  QStringList m_loaded;
};

}  // namespace

// Every page, panel and settings sheet in English, German and Italian at the default window
// size, which is its minimum size: no caption cut, elided, scrolled out of a tab row or outside
// the window; every control as high as it needs, apart from the others and drawn whole (a sheet
// with more rows than room scrolls); the controls that needed a new layout are shown.
TEST_F(InterfaceTextsFitTest, EveryPageFitsAtTheDefaultSizeInEveryLanguage) {
  const char *toolFolders[] = {"LaE_Set_ExT_PathMTX",         "LaE_Set_ExT_Patheac3to",
                               "LaE_Set_ExT_PathPgcDemuxMod", "LaE_Set_ExT_PathDGIndexNV",
                               "LaE_Set_ExT_PathBDSup2Sub",   "LaE_Set_ExT_PathJava",
                               "LaE_Set_ExT_PathtsMuxeR"};
  const struct {
    const char *page;
    std::vector<const char *> mended;
  } pages[] = {
      {"qnMatroska",
       {"SpB_qN_FiBa_Open_Files", "SpB_qN_FiBa_Open_DiskFolder", "SpB_qN_FiBa_Files_save_as",
        "SpB_qN_FiBa_Files_save"}},
      {"qnMatroska:edition",
       {"LaE_qN_XML_Edition_UID", "VST_qN_XML_EditionDisplays", "Edt_qN_XML_EditionDisplay_Name"}},
      {"qnMatroska:chapter",
       {"PgC_ChapSet_Matroska_Chapter", "LaE_ChapSet_Matroska_Chapter_Start",
        "LaE_ChapSet_Matroska_Chapter_End", "LaE_ChapSet_Matroska_Chapter_UID",
        "LaE_ChapSet_Matroska_Chapter_UIDString", "LaE_ChapSet_Matroska_Chapter_SegmentUID",
        "LaE_ChapSet_Matroska_Chapter_SegmentEditionUID", "VST_ChapSet_Matroska_ChapterNames",
        "Edt_ChapSet_Matroska_ChapterNamesName"}},
      {"qnMatroska:chapter/TaS_ChapSet_Matroska_ChapterTrackUIDs", {"VST_ChapSet_Matroska_ChapterTrackUIDs"}},
      {"qnMatroska:chapter/TaS_ChapSet_Matroska_ChapterProcess", {"VST_ChapSet_Matroska_ChapterProcess"}},
      {"qnMatroska:chapter/TaS_ChapSet_Matroska_ChapterComments", {"LaE_ChapSet_Matroska_Chapter_Comment"}},
      {"qnOGG", {}},
      {"qnOGG:chapter", {"LaE_qN_OGG_ChapTime", "LaE_qN_OGG_ChapName"}},
      {"qnAVCHD", {}},
      {"qnAVCHD:chapter", {"LaE_qN_AVCHD_ChapTime", "LaE_qN_AVCHD_ChapName4"}},
      {"qnAVCHD:thumbnails", {"LaE_AVCHD_Thumbnail_Variable", "BiB_AVCHD_Thumbnail_Exit"}},
      {"qnAVCHD:naming", {"Lbl_ChapNaming_NamesChangesFor", "ChB_ChapNaming_NamesChangesFor_Line4"}},
      {"qnConverter", {"SpB_qN_FiBa_Files_save_as", "ChB_qN_Convert_DirectSave", "LaE_qN_Convert_OutFolder"}},
      {"qnConverter:cue",
       {"CoB_qN_Convert_XML_Editions", "LaE_qN_Convert_Out_Cue_Audio", "LaE_qN_Convert_Out_Cue_AlbumTitle",
        "LaE_qN_Convert_Out_Cue_Performer", "LaE_qN_Convert_Out_CueComment_Genre"}},
      {"qnMTTags",
       {"SpB_MT_FiBa_OpenFiles", "SpB_MT_FiBa_OpenFolder", "SpB_MT_FiBa_FileSaveAs", "SpB_MT_FiBa_FileSave"}},
      {"qnMTTags:0", {"Pan_MT_Edit_Tags"}},
      {"qnMTTags:0,0,0", {"Pan_MT_Edit_TagTarget"}},
      {"qnMTTags:0,0,1", {"Pan_MT_Edit_TagSimpleTag"}},
      {"qnMTMultiMKV", {}},
      {"qnMTMenu", {}},
      {"qnDVD2mkv",
       {"Lbl_D2m_DVD_Mode", "CBE_D2m_DVD_Mode", "ChB_D2m_DVD_UseMenu", "ChB_D2m_DVD_FileNameAsSubFolder"}},
      {"qnBD2mkv",
       {"Lbl_D2m_BD_Mode", "CBE_D2m_BD_Mode", "ChB_D2m_BD_TrackEditing", "ChB_D2m_BD_FileNameAsSubFolder",
        "PgC_D2m_BD_InfoLog"}},
      {"qnDatabase", {}},
      {"tool:SpB_qN_FeatBa_ChapNaming",
       {"ChB_ChapNaming_SkipHidden", "ChB_ChapNaming_SkipDisabled", "Lbl_ChapNaming_MinNumbers",
        "ChB_ChapNaming_NameFirst", "DvB_ChapNaming_Matroska_Set_Lng"}},
      {"tool:SpB_qN_FeatBa_MultiChaps", {"TaS_ChapSet_MultiChaps"}},
      {"tool:SpB_qN_FeatBa_ChapTimeEdit", {"TaS_ChapSet_TimeEdit"}},
      {"tool:SpB_qN_FeatBa_ChapSplit", {"TaS_ChapSet_SplitChaps"}},
      {"settings:TaS_Set_GUI", {}},
      {"settings:TaS_Set_GUI_XBars", {}},
      {"settings:TaS_Set_GUI_OftenSelections", {}},
      {"settings:TaS_Set_GUI_Hotkeys/TaS_Set_GUI_HKs_Comps", {"VST_Set_GUI_HKs_Comps"}},
      {"settings:TaS_Set_ChapEdits", {}},
      {"settings:TaS_Set_ChapMatroska", {"Lbl_Set_QNs_MatroskaSegLinkTime"}},
      {"settings:TaS_Set_ChapOGG", {}},
      {"settings:TaS_Set_ChapAVCHD", {}},
      {"settings:TaS_Set_Database",
       {"Lbl_Set_DB_TabSelect", "LaE_Set_DB_DownloadFolder", "SpB_Set_DB_DownloadFolder",
        "Lbl_Set_DB_Server"}},
      {"settings:TaS_Set_Disc2mkv",
       {"Lbl_Set_Disc2mkv_MinPlayDuration", "ChB_Set_D2m_RemoveDialNorm", "ChB_Set_D2m_Log_MTXTabInFront"}},
      {"settings:TaS_Set_Disc2mkv/TaS_Set_Disc2mkv_DVD", {}},
      {"settings:TaS_Set_Disc2mkv/TaS_Set_Disc2mkv_Attachments", {}},
      {"settings:TaS_Set_MkT_Tags", {"LaE_Set_MkT_Tags_ProfilesFolder", "SpB_Set_MkT_Tags_ProfilesFolder"}},
      {"settings:TaS_Set_MkT_Menu", {}},
      {"settings:TaS_Set_MkT_MultiMKV", {}},
      {"settings:TaS_Set_ExternTools", {std::begin(toolFolders), std::end(toolFolders)}},
  };
  EXPECT_EQ(window().minimumSize(), window().size());
  for (const char *language : {"en", "de", "it"}) {
    ASSERT_TRUE(switchLanguage(QLatin1String(language)));
    for (const auto &page : pages) {
      SCOPED_TRACE(std::string(language) + " " + page.page);
      show(QLatin1String(page.page));
      EXPECT_EQ(window().size(), QSize(990, 620));
      for (const char *name : page.mended) {
        auto *control = window().findChild<QWidget *>(QLatin1String(name));
        EXPECT_TRUE(control && shown(control, &window())) << name;
      }
      const QStringList cut = CutCaptions(&window());
      EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
      const QStringList faults = LayoutFaults(&window());
      EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
  }
}

// Whether the whole control lies in the visible part of the scroll area around it.
bool inView(const QWidget *control) {
  const QScrollArea *area = nullptr;
  for (const QWidget *p = control->parentWidget(); p && !area; p = p->parentWidget())
    area = qobject_cast<const QScrollArea *>(p);
  if (!area || !control->isVisible())
    return false;
  const QRect place(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
  return area->viewport()->rect().contains(place);
}

// The chapter panel, scrolled down to its last rows, then its Comment sheet chosen on the tab
// row: the sheet shows from the top, its tab row and its field in view, and stays so for the
// next chapter clicked while it is chosen.
TEST_F(InterfaceTextsFitTest, TheCommentSheetShowsItsFieldWhereverThePanelWasScrolled) {
  for (const char *language : {"de", "it"}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(switchLanguage(QLatin1String(language)));
    show(QStringLiteral("qnMatroska:chapter"));
    auto *chapter = comp<QTabWidget>(QStringLiteral("PgC_ChapSet_Matroska_Chapter"));
    ASSERT_NE(chapter, nullptr);
    QScrollArea *area = nullptr;
    for (QWidget *p = chapter->parentWidget(); p && !area; p = p->parentWidget())
      area = qobject_cast<QScrollArea *>(p);
    ASSERT_NE(area, nullptr);
    ASSERT_GT(area->verticalScrollBar()->maximum(), 0) << "the chapter panel fits: nothing to scroll";
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    settle();

    TTabRows *tabRows = nullptr;
    for (TTabRows *rows : window().findChildren<TTabRows *>())
      if (rows->Pages() == chapter)
        tabRows = rows;
    ASSERT_NE(tabRows, nullptr);
    const int comments = chapter->indexOf(comp(QStringLiteral("TaS_ChapSet_Matroska_ChapterComments")));
    const QRect tab = tabRows->TabRects().value(comments);
    ASSERT_FALSE(tab.isEmpty());
    QTest::mouseClick(tabRows, Qt::LeftButton, {}, tab.center());
    settle();
    ASSERT_EQ(chapter->currentIndex(), comments);
    auto *comment = comp<TLabeledEdit>(QStringLiteral("LaE_ChapSet_Matroska_Chapter_Comment"));
    EXPECT_TRUE(inView(tabRows));
    EXPECT_TRUE(inView(comment->edit()));

    clickRow(currentTree("PgC_ChapsMatroska"), {0, 1});
    settle();
    EXPECT_TRUE(inView(tabRows));
    EXPECT_TRUE(inView(comment->edit()));
    chapter->setCurrentIndex(0);
  }
}

// Column captions longer in Italian than the stored widths ("Marca temporale" of the OGG/OGM
// and multiAVCHD lists, "Tasto di scelta rapida" of the hotkeys) show whole: each column but
// the one taking the rest of the width is at least as wide as its caption needs.
TEST_F(InterfaceTextsFitTest, ColumnCaptionsShowWholeInItalian) {
  // The Hotkeys page lists the commands of the program's key store, as in the started program.
  keyStore = std::make_unique<THotKeys>(homeFile(QStringLiteral("Hotkeys.qnh")));
  HotKeys = keyStore.get();
  ASSERT_TRUE(switchLanguage(QStringLiteral("it")));
  const auto cutColumns = [](QTreeView *tree, int restColumn) {
    QStringList cut;
    QHeaderView *header = tree->header();
    for (int column = 0; column < header->count(); ++column)
      if (column != restColumn && !header->isSectionHidden(column) &&
          header->sectionSize(column) < header->sectionSizeHint(column))
        cut << tree->model()->headerData(column, Qt::Horizontal).toString();
    return cut.join(u',');
  };
  struct ChapterList {
    const char *page;
    const char *pages;
    int restColumn;
  };
  for (const ChapterList &c : {ChapterList{"qnOGG:chapter", "PgC_ChapsOGG", 2},
                               ChapterList{"qnAVCHD:chapter", "PgC_ChapsAVCHD", acName1}}) {
    SCOPED_TRACE(c.pages);
    show(QLatin1String(c.page));
    QTreeView *list = currentTree(c.pages);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(cutColumns(list, c.restColumn), QString());
  }
  show(QStringLiteral("settings:TaS_Set_GUI_Hotkeys/TaS_Set_GUI_HKs_Comps"));
  auto *hotkeys = comp<QTreeView>(QStringLiteral("VST_Set_GUI_HKs_Comps"));
  ASSERT_NE(hotkeys, nullptr);
  EXPECT_EQ(cutColumns(hotkeys, 0), QString());
  // The group column ("Gruppo") lies whole in the visible width, not behind a scroll bar with its
  // first letter showing, and its caption and signs explain what the signs are.
  QHeaderView *header = hotkeys->header();
  EXPECT_LE(header->sectionViewportPosition(2) + header->sectionSize(2), hotkeys->viewport()->width());
  EXPECT_EQ(hotkeys->model()->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(),
            GetHlpText(Hlp::HotkeyGroupSignLegend));
  // The sign of "Add Chapter first", wherever its list stands among the groups.
  QString signTip;
  QAbstractItemModel *model = hotkeys->model();
  for (int group = 0; group < model->rowCount() && signTip.isEmpty(); ++group) {
    const QModelIndex groupIndex = model->index(group, 0);
    for (int list = 0; list < model->rowCount(groupIndex) && signTip.isEmpty(); ++list) {
      const QModelIndex listIndex = model->index(list, 0, groupIndex);
      for (int row = 0; row < model->rowCount(listIndex) && signTip.isEmpty(); ++row) {
        const QModelIndex sign = model->index(row, 2, listIndex);
        if (sign.data().toString() == QLatin1String("[acf]"))
          signTip = sign.data(Qt::ToolTipRole).toString();
      }
    }
  }
  EXPECT_EQ(signTip, GetHlpText(Hlp::HotkeyGroupSignLegend));
  EXPECT_TRUE(signTip.contains(QLatin1String("[acf]"))) << signTip.toStdString();
}

// The server of the chapter database has no field on its sheet: the sheet tells, in the
// interface language, where it is set and that the file is edited only while Quillon is closed
// (Quillon writes the file over at its end). The German to Italian step is a live switch.
TEST_F(InterfaceTextsFitTest, DatabaseSheetSaysWhereTheServerIsSet) {
  const std::pair<const char *, const char *> cases[] = {
      {"en", "edit that file only while Quillon is closed"},
      {"de", "nur, während Quillon geschlossen ist"},
      {"it", "solo mentre Quillon è chiuso"},
  };
  for (const auto &[language, words] : cases) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(switchLanguage(QLatin1String(language)));
    show(QStringLiteral("settings:TaS_Set_Database"));
    auto *server = comp<QLabel>(QStringLiteral("Lbl_Set_DB_Server"));
    ASSERT_TRUE(server && shown(server, &window()));
    EXPECT_TRUE(server->text().contains(QLatin1String("Chapter_Database")));
    EXPECT_TRUE(server->text().contains(QString::fromUtf8(words))) << server->text().toStdString();
  }
}

// The settings page opened from an editor appears with that editor's sheet: the help in the
// status bar, shown for the control under the resting pointer, belongs to a control on screen
// (not to the control of the first sheet that was under the pointer for a moment).
TEST_F(InterfaceTextsFitTest, SettingsPageOpensWithTheHelpOfAShownControl) {
  ASSERT_TRUE(switchLanguage(QStringLiteral("de")));
  // Where the first sheet has a control with help: the pointer rests there.
  show(QStringLiteral("settings:TaS_Set_GUI"));
  auto *looping = comp(QStringLiteral("ChB_Set_GUI_GeneralLooping"));
  ASSERT_TRUE(looping && looping->isVisible());
  const QPoint rest = looping->mapToGlobal(looping->rect().center());
  show(QStringLiteral("qnMatroska"));
  auto *status = comp<TStatusBar>(QStringLiteral("StB_uvo"));
  ASSERT_NE(status, nullptr);
  QCursor::setPos(rest);
  settle();
  status->setPanelText(QString());
  click(QStringLiteral("SpB_qN_FeatBa_Settings"));
  settle();
  ASSERT_EQ(ActiveEditorOf(&window()), aeSettings);
  EXPECT_FALSE(looping->isVisible());  // the Matroska sheet is shown
  const QString help = status->panelText();
  if (help.isEmpty())
    return;
  QStringList owners;
  for (const TSettingBinding &b : SettingBindings()) {
    QWidget *control = b.help ? comp(QLatin1String(b.control)) : nullptr;
    if (control && GetHlpText(b.help()) == help)
      owners << QLatin1String(b.control) + (control->isVisible() ? QString() : QStringLiteral(" (hidden)"));
  }
  EXPECT_TRUE(std::any_of(owners.begin(), owners.end(), [](const QString &o) { return !o.endsWith(u')'); }))
      << help.toStdString() << ": " << owners.join(u',').toStdString();
}

// The Name column of the Matroska tree is fitted to the editor's width as soon as the window
// opens at its stored size, with the files of the command line in it: as wide as the same
// window gives it after a resize.
class NameColumnAtStartTest : public InterfaceTextsFitTest {
protected:
  void beforeCreate() override {
    writeFile(homeFile(QStringLiteral("Quillon.ini")), "[Quillon]\r\nFrmHeight=800\r\nFrmWidht=1600\r\n");
  }
  void beforeShow() override {
    const QString file = homeFile(QStringLiteral("chapters.xml"));
    writeFile(file, kChapters);
    fileImport().LoadCommandLineFiles({file});
  }
  int nameWidth() {
    QTreeView *tree = currentTree("PgC_ChapsMatroska");
    return tree ? tree->header()->sectionSize(mcName) : -1;
  }
};

TEST_F(NameColumnAtStartTest, IsFittedWhenTheWindowOpens) {
  ASSERT_EQ(window().size(), QSize(1600, 800));
  settle();
  const int atStart = nameWidth();
  window().resize(1610, 800);
  settle();
  window().resize(1600, 800);
  settle();
  EXPECT_EQ(atStart, nameWidth());
  EXPECT_GT(atStart, MatroskaOptions().ColWidthNameUserSet);  // more than the narrowest it may get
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

// A speed button puts a caption of several words (or a compound word) on two lines, beside a
// tall picture or under its picture, when its bar is short of room, and on one line when the bar
// has room: the file bar's buttons, and the side bar, which gets narrower so that the pages
// beside it keep the room their captions need.
TEST_F(InterfaceTextsFitTest, BarButtonsBreakLongCaptionsOnlyWhenShortOfRoom) {
  auto *saveAs = window().findChild<TSpeedButton *>(QStringLiteral("SpB_qN_FiBa_Files_save_as"));
  ASSERT_NE(saveAs, nullptr);
  for (const char *language : {"en", "de", "it"}) {
    ASSERT_TRUE(switchLanguage(QLatin1String(language)));
    show(QStringLiteral("qnMatroska"));
    for (const char *name : {"SpB_qN_FiBa_Files_save_as", "SpB_qN_FiBa_Open_DiskFolder",
                             "SpB_Sidebar_chapters", "SpB_Sidebar_Disk2mkv", "SpB_Sidebar_Matroska"}) {
      auto *button = window().findChild<TSpeedButton *>(QLatin1String(name));
      ASSERT_NE(button, nullptr) << name;
      const bool twoLines = button->shownCaption().contains(QLatin1Char('\n'));
      EXPECT_EQ(twoLines, button->width() < button->sizeHint().width()) << language << " " << name;
      EXPECT_GE(button->width(), button->minimumSizeHint().width()) << language << " " << name;
      EXPECT_GE(button->height(), button->minimumSizeHint().height()) << language << " " << name;
    }
    if (QLatin1String(language) == QLatin1String("de")) {
      EXPECT_TRUE(saveAs->shownCaption().contains(QLatin1Char('\n')));  // "Speichern unter"
    }
  }
  ASSERT_TRUE(switchLanguage(QStringLiteral("en")));
  show(QStringLiteral("qnMatroska"));
  EXPECT_EQ(saveAs->shownCaption(), saveAs->text());
}

}  // namespace quillon::test

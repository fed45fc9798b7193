// Files dropped on the controls that take a file for a purpose of their own: a real drop event
// on the control (where the window system delivers it) reaches the routine behind it, the
// routine acts on the file, and after start-up every routine a drop can lead to is served.
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

#include <functional>
#include <set>

#include "editors/import/FileImport.h"
#include "editors/matroska/MatroskaEditor.h"
#include "editors/naming/ChapNamingPage.h"
#include "headless/import/ChapterImport.h"
#include "headless/texts/LanguageSwitch.h"
#include "model/chapters/SimpleChapters.h"
#include "services/editors/converter/ConverterCore.h"
#include "shell/RoutineRecorder.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/ShellDispatch.h"
#include "shell/window/PageKeys.h"
#include "shell/window/PageNavigation.h"
#include "support/ChapterSetBuilder.h"
#include "support/FixturePage.h"

namespace quillon::test {
namespace {

// The controls that take a dropped file for a purpose of their own, and the purpose each stands for.
struct NamedTarget {
  const char *name;
  TDropTarget target;
};
const NamedTarget kNamedTargets[] = {
    {"LaE_MultiChaps_Depend_TimeMovie", TDropTarget::MultiChapsMovie},
    {"SpB_MultiChaps_Depend_TimeMovie", TDropTarget::MultiChapsMovie},
    {"BiB_ChapNaming_Namelist", TDropTarget::NamingList},
    {"CoB_ChapNaming_Name1", TDropTarget::NamingList},
    {"Lbl_ChapNaming_Name", TDropTarget::NamingList},
    {"LaE_qN_XML_Edition_Duration", TDropTarget::EditionDuration},
    {"SpB_qN_XML_Edition_Duration", TDropTarget::EditionDuration},
    {"LaE_ChapSet_Matroska_Chapter_SegmentUID", TDropTarget::SegmentUID},
    {"SpB_ChapSet_Matroska_Chapter_SegmentUIDLoad", TDropTarget::SegmentUID},
    {"SpB_ChapSet_Matroska_Chapter_SegmentLinkingOpen", TDropTarget::SegmentUID},
    {"VST_ChapSet_Matroska_ChapterTrackUIDs", TDropTarget::ChapterTracks},
    {"SpB_ChapSet_Matroska_ChapterTrackUIDsLoad", TDropTarget::ChapterTracks},
    {"LaE_AVCHD_Thumbnail_Movie", TDropTarget::ThumbnailMovie},
    {"SpB_AVCHD_Thumbnail_Movie", TDropTarget::ThumbnailMovie},
    {"LaE_qN_Convert_OutFolder", TDropTarget::ConverterOutFolder},
    {"SpB_qN_Convert_OutFolder", TDropTarget::ConverterOutFolder},
    {"ChB_qN_Convert_OutFolderUseAlways", TDropTarget::ConverterOutFolder},
    {"LaE_D2m_BD_PathSource", TDropTarget::BluraySource},
    {"SpB_D2m_BD_PathBD", TDropTarget::BluraySource},
    {"SpB_D2m_BD_Pathmpls", TDropTarget::BluraySource},
    {"LaE_D2m_BD_PathTarget", TDropTarget::BlurayTarget},
    {"SpB_D2m_BD_PathTarget", TDropTarget::BlurayTarget},
    {"LaE_D2m_DVD_PathSource", TDropTarget::DvdSource},
    {"SpB_D2m_DVD_PathDVD", TDropTarget::DvdSource},
    {"SpB_D2m_DVD_PathIFO", TDropTarget::DvdSource},
    {"LaE_D2m_DVD_PathTarget", TDropTarget::DvdTarget},
    {"SpB_D2m_DVD_PathTarget", TDropTarget::DvdTarget},
};

// The names of the drop targets the pages of the window have declared.
QStringList declaredDropTargets(const TFrm_uvo &form) {
  QStringList names;
  ForEachDropTarget([&](QWidget *control, TDropTarget) {
    if (form.isAncestorOf(control))
      names << control->objectName();
  });
  names.sort();
  return names;
}

// The part of a control that the pointer is over when a file is dropped on its middle: the
// edit of a labelled edit or an editable list, the viewport of a list.
QWidget *dropReceiver(QWidget *control) {
  if (auto *labeled = qobject_cast<TLabeledEdit *>(control))
    return labeled->edit();
  if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit())
    return combo->lineEdit();
  if (auto *area = qobject_cast<QAbstractScrollArea *>(control))
    return area->viewport();
  return control;
}

// Brings the page that holds a control to the front of every page control and stack around it,
// as the user does before dropping on it.
void showPlaceOf(QWidget *control) {
  for (QWidget *page = control; page && page->parentWidget(); page = page->parentWidget()) {
    auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget());
    if (!stack)
      continue;
    if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
      tabs->setCurrentWidget(page);
    else
      stack->setCurrentWidget(page);
  }
}

// Counts the drops that reach the window itself (those no control took).
class WindowDrops : public QObject {
public:
  explicit WindowDrops(QWidget *window) { window->installEventFilter(this); }
  int count = 0;

protected:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::Drop)
      ++count;
    return false;
  }
};

// A drag entering `receiver` and dropped there, as the window system sends them; whether the
// drag was taken and the drop accepted.
struct DropResult {
  bool entered = false;
  bool dropped = false;
};
DropResult dropOn(QWidget *receiver, const QMimeData &data) {
  const QPoint at = receiver->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(receiver, &enter);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(receiver, &drop);
  // The event loop goes on once the drop is delivered: what the files start runs then.
  QCoreApplication::sendPostedEvents();
  return {enter.isAccepted(), drop.isAccepted()};
}
DropResult dropFile(QWidget *receiver, const QString &fileName) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(fileName)});
  return dropOn(receiver, data);
}

class FileDropTargetsTest : public ShownWindowTest {
protected:
  QWidget *control(const char *name) {
    auto *widget = window().comp<QWidget>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
};

// Every control the routing knows is declared by its page for its purpose, and no other; each
// takes a dropped file as a drop on itself; other drags keep their old handling (an edit still
// takes dropped text).
TEST_F(FileDropTargetsTest, EveryNamedTargetTakesADroppedFile) {
  buildEveryPage();
  QStringList dropped;
  RecordingFileImport fileImport(dropped, &window());
  WindowDrops windowDrops(&window());
  const QString file = homeFile(QStringLiteral("dropped.mkv"));
  QStringList expected;
  for (const NamedTarget &row : kNamedTargets) {
    SCOPED_TRACE(row.name);
    auto *target = window().comp<QWidget>(QLatin1String(row.name));
    ASSERT_NE(target, nullptr);
    expected << QLatin1String(row.name);
    EXPECT_EQ(DropTargetOf(target), row.target);
    // As the user finds it when it can be used.
    QList<QWidget *> disabled;
    for (QWidget *widget = target; widget; widget = widget->parentWidget())
      if (!widget->isEnabledTo(widget->parentWidget()))
        disabled << widget;
    for (QWidget *widget : disabled) widget->setEnabled(true);
    dropped.clear();
    windowDrops.count = 0;
    window().DropTarget = nullptr;
    const DropResult result = dropFile(dropReceiver(target), file);
    for (QWidget *widget : disabled) widget->setEnabled(false);
    EXPECT_TRUE(result.entered);
    EXPECT_TRUE(result.dropped);
    EXPECT_EQ(dropped, QStringList{CallText(QStringLiteral("load"), "DropFiles", file)});
    EXPECT_EQ(windowDrops.count, 0);
    // The routing sees the control among the controls from the drop target outwards.
    bool named = false;
    for (QObject *object = window().DropTarget.data(); object; object = object->parent())
      named = named || object == target;
    EXPECT_TRUE(named);
  }
  expected.sort();
  EXPECT_EQ(declaredDropTargets(window()), expected);

  QLineEdit *edit = qobject_cast<TLabeledEdit *>(control("LaE_D2m_DVD_PathTarget"))->edit();
  edit->clear();
  dropped.clear();
  QMimeData text;
  text.setText(QStringLiteral("typed elsewhere"));
  EXPECT_TRUE(dropOn(edit, text).dropped);
  EXPECT_EQ(edit->text(), QStringLiteral("typed elsewhere"));
  EXPECT_TRUE(dropped.isEmpty());
}

// The four targets of the Matroska editor's panels and the naming page act on the file: a real
// Matroska file for the segment UID, the chapter tracks and the playing time, a text file of
// names for the name list.
TEST_F(FileDropTargetsTest, DroppedFilesReachTheEditorAndNamingRoutines) {
  const QString movie = makeMatroskaFile(homeFile(QStringLiteral("movie.mkv")), {{}, 1});
  const QString names = homeFile(QStringLiteral("names.txt"));
  writeFile(names, "Anfang\r\nMitte\r\nEnde\r\n");
  struct Case {
    const char *target;
    ChapterPath focus;  // the element of a new Matroska tab shown in the panel
    bool naming;        // the naming page is open
    QString file;
    // What the drop changed, read from the tab's set and the naming page.
    std::function<bool(TMatroskaTab &)> changed;
  };
  auto segmentUID = [](TMatroskaTab &tab) {
    return tab.Chapters->AtomOfPath({0, 0})->ChapterSegmentUID.size() == 32;
  };
  auto tracks = [](TMatroskaTab &tab) { return tab.Chapters->AtomOfPath({0, 0})->Tracks.Count() == 1; };
  auto duration = [](TMatroskaTab &tab) { return tab.Chapters->GetEdition(0)->DurationNs > 0; };
  auto nameList = [](TMatroskaTab &) {
    return WindowPage<TChapNaming>()->NameList ==
           QStringList{QStringLiteral("Anfang"), QStringLiteral("Mitte"), QStringLiteral("Ende")};
  };
  const Case cases[] = {
      {"LaE_ChapSet_Matroska_Chapter_SegmentUID", {0, 0}, false, movie, segmentUID},
      {"SpB_ChapSet_Matroska_Chapter_SegmentUIDLoad", {0, 0}, false, movie, segmentUID},
      {"SpB_ChapSet_Matroska_Chapter_SegmentLinkingOpen", {0, 0}, false, movie, segmentUID},
      {"VST_ChapSet_Matroska_ChapterTrackUIDs", {0, 0}, false, movie, tracks},
      {"SpB_ChapSet_Matroska_ChapterTrackUIDsLoad", {0, 0}, false, movie, tracks},
      {"LaE_qN_XML_Edition_Duration", {0}, false, movie, duration},
      {"SpB_qN_XML_Edition_Duration", {0}, false, movie, duration},
      {"BiB_ChapNaming_Namelist", {0, 0}, true, names, nameList},
      {"CoB_ChapNaming_Name1", {0, 0}, true, names, nameList},
      {"Lbl_ChapNaming_Name", {0, 0}, true, names, nameList},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.target);
    SwitchToEditor(MainWindow, QStringLiteral("qnMatroska"));
    ASSERT_EQ(ActiveEditorOf(MainWindow), aeMatroska);
    TMatroskaTab *tab = WindowPage<TMatroska>()->NewEmptyTab();
    tab->Chapters = buildSet(QStringLiteral("E A@0-10 B@10-20"));
    tab->FillTree(false);
    tab->FocusPath(c.focus);
    if (c.naming) {
      OpenChapterNaming(MainWindow);
      ASSERT_EQ(RunState().OpenFeatureSheet, 2);
    }
    ASSERT_FALSE(c.changed(*tab));
    QWidget *target = control(c.target);
    ASSERT_NE(target, nullptr);
    showPlaceOf(target);
    EXPECT_TRUE(dropFile(dropReceiver(target), c.file).dropped);
    EXPECT_TRUE(c.changed(*tab));
    if (c.naming)
      OpenChapterNaming(MainWindow);  // closes it again
  }
}

// A dropped file the routing names an edit for lands in that edit of the page that shows: a
// WAV file in the converter's cue sheet audio, a playlist or a title set in a disc page's source.
TEST_F(FileDropTargetsTest, DroppedNamesFillTheEditsThePagesDeclared) {
  struct Case {
    const char *editor;
    const char *file;
    const char *edit;
  };
  const Case cases[] = {
      {"qnConverter", "album.wav", "LaE_qN_Convert_Out_Cue_Audio"},
      {"qnBD2mkv", "00001.mpls", "LaE_D2m_BD_PathSource"},
      {"qnDVD2mkv", "VTS_01_0.IFO", "LaE_D2m_DVD_PathSource"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.edit);
    SwitchToEditor(MainWindow, QLatin1String(c.editor));
    if (QLatin1String(c.editor) == QLatin1String("qnConverter")) {
      auto *format = window().comp<QComboBox>(QStringLiteral("CoB_qN_Convert_OutFormat"));
      ASSERT_NE(format, nullptr);
      format->setCurrentIndex(ConverterFormatIndex(ChapterFormat::Cue));
    }
    auto *edit = qobject_cast<TLabeledEdit *>(control(c.edit));
    ASSERT_NE(edit, nullptr);
    edit->edit()->clear();
    const QString file = homeFile(QLatin1String(c.file));
    writeFile(file, "");
    window().FilesDroppedOn(nullptr, {file});
    EXPECT_EQ(QDir::fromNativeSeparators(edit->edit()->text()), file);
  }
}

// After start-up no drop can lead to an unserved routine: every routine the routing names is
// served by a page, and every edit it puts a name into exists.
TEST_F(FileDropTargetsTest, EveryRouteOfADropFindsItsRoutineServed) {
  buildEveryPage();
  EXPECT_TRUE(UnservedDropRoutines(window()).isEmpty())
      << UnservedDropRoutines(window()).join(u' ').toStdString();

  std::set<TDropTool> routines;
  std::set<TDropEdit> edits;
  QList<QList<TDropTarget>> targets = {{}};
  for (const NamedTarget &named : kNamedTargets) {
    const auto target = DropTargetOf(window().comp<QWidget>(QLatin1String(named.name)));
    ASSERT_TRUE(target) << named.name;
    targets.append({*target});
  }
  const char *const names[] = {"a.mkv", "a.wav", "a.mpls", "a.ifo", "a.srt", "a.txt"};
  for (int editor = 0; editor <= 12; ++editor)
    for (int sheet = 0; sheet <= 4; ++sheet)
      for (const QList<TDropTarget> &target : targets)
        for (const char *first : names)
          for (int flags = 0; flags < 16; ++flags) {
            TDropSituation situation;
            situation.ActiveEditor = editor;
            situation.OpenFeatureSheet = sheet;
            situation.Targets = target;
            situation.TargetIsEditorTree = target.isEmpty() && (flags & 8);
            situation.FirstName = QLatin1String(first);
            situation.FirstIsFolder = flags & 1;
            situation.DiscParsed = flags & 2;
            situation.FolderIsBluray = situation.FolderIsDvd = flags & 4;
            situation.ConverterFormat = (flags & 8) ? ChapterFormat::Cue : 0;
            const TDropRoute route = DecideDrop(situation);
            if (route.action == TDropRoute::ToolRoutine)
              routines.insert(*route.Tool);
            else if (route.action == TDropRoute::SetEditText)
              edits.insert(*route.Edit);
          }
  const QList<TDropTool> known = DropTools();
  EXPECT_EQ(qsizetype(routines.size()), known.size());
  for (TDropTool routine : routines) EXPECT_TRUE(known.contains(routine)) << int(routine);
  for (TDropEdit edit : edits) EXPECT_NE(DropEditControl(edit), nullptr) << int(edit);
}

}  // namespace
}  // namespace quillon::test

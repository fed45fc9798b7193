// The hotkey components and drop targets a page declares beside its controls: those of a page or
// part of a page built after the window are watched once it is built, a key pressed in one
// reaches the active page, and a file dropped on a declared drop target is a drop on that control.
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <functional>

#include "shell/PageStandIn.h"
#include "shell/RoutineRecorder.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/app/ProgramComposition.h"
#include "shell/settings/SettingsPage.h"
#include "shell/window/PageKeys.h"

namespace quillon::test {
namespace {

// A part of the chapter editors page built after the page itself, when it is asked for by its
// name: a panel with a path edit and its button.
struct TLaterPanel {
  TControlRef<TLabeledEdit> LaE_Later_Path;
  TControlRef<TSpeedButton> SpB_Later_Path;
};

constexpr THotkeyComponentRow<TLaterPanel> kLaterPanelHotkeyComponents[] = {
    {ControlOf<&TLaterPanel::LaE_Later_Path>},
};
constexpr TDropTargetRow<TLaterPanel> kLaterPanelDropTargets[] = {
    {ControlOf<&TLaterPanel::LaE_Later_Path>, TDropTarget::ConverterOutFolder},
    {ControlOf<&TLaterPanel::SpB_Later_Path>, TDropTarget::ConverterOutFolder},
};

void DeclareSheet(const TLaterPanel &panel) {
  DeclareHotkeyComponents(panel, kLaterPanelHotkeyComponents);
  DeclareDropTargets(panel, kLaterPanelDropTargets);
}

constexpr TWindowSheet kLaterPart{"Pan_Later"};

TLaterPanel buildLaterPanel(QWidget *panel) {
  auto *row = new QHBoxLayout(panel);
  auto *edit = new TLabeledEdit(panel);
  edit->setObjectName(QStringLiteral("LaE_Later_Path"));
  auto *button = new TSpeedButton(panel);
  button->setObjectName(QStringLiteral("SpB_Later_Path"));
  row->addWidget(edit);
  row->addWidget(button);
  return {.LaE_Later_Path = edit, .SpB_Later_Path = button};
}

QWidget *buildLaterPart(TFrm_uvo *form) {
  auto *panel = new QWidget(form->centralWidget());
  panel->setObjectName(QString(kLaterPart.Name()));
  form->PublishControls(Declared(buildLaterPanel(panel)));
  panel->show();
  return panel;
}

// The program's composition with the later part added to its parts.
class WithLaterPart : public TProgramComposition {
public:
  explicit WithLaterPart(const TProgramComposition &program) : m_program(program) {}

  std::vector<TAppObject> AppObjects() const override { return m_program.AppObjects(); }
  void SetUpWindowLayout(TFrm_uvo *form) const override { m_program.SetUpWindowLayout(form); }
  void CreateWindowBoundObjects(TFrm_uvo *form) const override { m_program.CreateWindowBoundObjects(form); }
  void InstallDeferredObjectCommands(TFrm_uvo *form) const override {
    m_program.InstallDeferredObjectCommands(form);
  }
  TChapEditsPageBuilt BuildFirstPage(TFrm_uvo *form) const override { return m_program.BuildFirstPage(form); }
  std::vector<TDeferredPageEntry> DeferredPages() const override { return m_program.DeferredPages(); }
  std::vector<TDeferredPartEntry> DeferredParts() const override {
    std::vector<TDeferredPartEntry> parts = m_program.DeferredParts();
    parts.push_back({kLaterPart, ChapEditsPageKey, buildLaterPart});
    return parts;
  }
  void RegisterSettingsSections() const override { m_program.RegisterSettingsSections(); }
  std::vector<TSettingBinding> SettingBindingRows() const override { return m_program.SettingBindingRows(); }
  TManagedTabs ManagedTabsOf(const TFrm_uvo &window, int code) const override {
    return m_program.ManagedTabsOf(window, code);
  }
  void ShowEditorPage(TFrm_uvo &window, int code) const override { m_program.ShowEditorPage(window, code); }
  TPageControl *EditorPageControl(const TFrm_uvo &window, int code) const override {
    return m_program.EditorPageControl(window, code);
  }
  void FillFrameRateLists(TFrm_uvo &window) const override { m_program.FillFrameRateLists(window); }
  void LoadCommandLineFiles(const QStringList &parameters, const QStringList &unreadable) const override {
    m_program.LoadCommandLineFiles(parameters, unreadable);
  }

private:
  const TProgramComposition &m_program;
};

// The part of a control the user types into or drops on.
QWidget *typedInto(QWidget *control) {
  if (auto *labeled = qobject_cast<TLabeledEdit *>(control))
    return labeled->edit();
  if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit())
    return combo->lineEdit();
  return control;
}

// A drag of the file entering `receiver` and dropped there, as the window system sends them;
// whether the drop was accepted.
bool dropFile(QWidget *receiver, const QString &fileName) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(fileName)});
  const QPoint at = receiver->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(receiver, &enter);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(receiver, &drop);
  // The event loop goes on once the drop is delivered: what the files start runs then.
  QCoreApplication::sendPostedEvents();
  return enter.isAccepted() && drop.isAccepted();
}

bool isOrHolds(QWidget *control, QObject *part) {
  for (QObject *object = part; object; object = object->parent())
    if (object == control)
      return true;
  return false;
}

// The started window of a program whose composition has the later part too.
class PageKeysTest : public StartedWindowTest {
protected:
  void beforeStart() override { SetProgramComposition(m_withLaterPart); }
  void TearDown() override {
    StartedWindowTest::TearDown();
    SetProgramComposition(m_program);
  }

private:
  const TProgramComposition &m_program = ProgramComposition();
  const WithLaterPart m_withLaterPart{m_program};
};

TEST_F(PageKeysTest, ControlsDeclaredByAPageBuiltLaterTakeKeysAndDrops) {
  struct Case {
    const char *what;
    // Builds the page or panel after the window and brings it to the front.
    std::function<void(TFrm_uvo &)> build;
    const char *hotkeyComponent;
    const char *dropTarget;  // nullptr: the page declares none to try
  };
  const Case cases[] = {
      {"the disc page, built on its first showing",
       [](TFrm_uvo &form) {
         EXPECT_FALSE(form.PageBuilt(DiscPageKey));
         SwitchToEditor(MainWindow, QStringLiteral("qnBD2mkv"));
         EXPECT_TRUE(form.PageBuilt(DiscPageKey));
       },
       "LaE_D2m_BD_PathSource", "SpB_D2m_BD_PathBD"},
      {"the settings page, built on its first showing",
       [](TFrm_uvo &form) {
         EXPECT_FALSE(form.PageBuilt(SettingsPageKey));
         ShowSettingsPage(form);
         EXPECT_TRUE(form.PageBuilt(SettingsPageKey));
       },
       "LaE_Set_ExT_PathMTX", nullptr},
      {"a part of a page, built when it is asked for by its name",
       [](TFrm_uvo &form) {
         EXPECT_FALSE(form.PageBuilt(kLaterPart));
         EXPECT_EQ(form.findChild<QWidget *>(QStringLiteral("LaE_Later_Path")), nullptr);
         EXPECT_NE(form.component(QString(kLaterPart.Name())), nullptr);
         EXPECT_TRUE(form.PageBuilt(kLaterPart));
       },
       "LaE_Later_Path", "SpB_Later_Path"},
  };
  TFrm_uvo &form = window();
  QStringList dropped;
  RecordingFileImport fileImport(dropped, &form);
  const QString file = homeFile(QStringLiteral("dropped.mkv"));
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    c.build(form);

    auto *component = form.findChild<QWidget *>(QLatin1String(c.hotkeyComponent));
    ASSERT_NE(component, nullptr);
    QList<QObject *> reached;
    PageStandIn page(*MainWindow, ActiveEditorOf(MainWindow));
    page.Key = [&reached](QObject *sender, int &, Qt::KeyboardModifiers) {
      reached << sender;
      return false;
    };
    QSignalSpy reported(&form, &TFrm_uvo::componentKeyDown);
    QTest::keyClick(typedInto(component), Qt::Key_F12);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0][0].value<QObject *>(), component);
    EXPECT_EQ(reached, QList<QObject *>{component});

    if (!c.dropTarget)
      continue;
    auto *target = form.findChild<QWidget *>(QLatin1String(c.dropTarget));
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(DropTargetOf(target));
    dropped.clear();
    form.DropTarget = nullptr;
    EXPECT_TRUE(dropFile(typedInto(target), file));
    EXPECT_EQ(dropped, QStringList{CallText(QStringLiteral("load"), "DropFiles", file)});
    EXPECT_TRUE(isOrHolds(target, form.DropTarget));
  }
}

}  // namespace
}  // namespace quillon::test

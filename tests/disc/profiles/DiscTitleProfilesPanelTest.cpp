// The disc title profiles panel, driven offscreen through its components: loading per disc kind,
// add mode, the rating pictures, the track memo, applying, deleting, renaming (also by hotkey),
// reordering by drops, and the error box of a store that cannot be read.
#include "disc/profiles/DiscTitleProfilesPanel.h"
#include "headless/texts/TextCatalogue.h"
#include "services/disc/DiscTestSupport.h"
#include "shell/ProgramFolderSetter.h"
#include "shell/app/AppCore.h"
#include "shell/app/DialogService.h"
#include "shell/stores/HotKeys.h"
#include "shell/window/Controls.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

namespace quillon::test {
namespace {

class RecordedDialogs : public DialogService {
public:
  int showMessage(const TMessageDialog &dialog) override {
    shown.append(dialog);
    return mrOk;
  }
  QList<TMessageDialog> shown;
};

constexpr uint8_t V = TTitleTrack::ttVideo, A = TTitleTrack::ttAudio, S = TTitleTrack::ttSubtitle;

class DiscTitleProfilesPanelTest : public QuillonHomeTest {
protected:
  void SetUp() override {
    QuillonHomeTest::SetUp();
    SetProgramFolder(&TProgramFolders::App, home() + u'/');
  }
  void TearDown() override {
    shared.Free();
    m_page = aeNone;
    SetDialogService(nullptr);
    HotKeys = nullptr;
    SetProgramFolder(&TProgramFolders::App, {});
    QuillonHomeTest::TearDown();
  }
  // The disc page the profiles are shown for.
  int m_page = aeNone;
  static std::unique_ptr<TTitleProfile> profile(const QString &name, const QList<uint8_t> &types) {
    auto result = std::make_unique<TTitleProfile>();
    result->Name = name;
    for (uint8_t type : types) result->AddTrack(type, QStringLiteral("t%1").arg(type), "en");
    return result;
  }
  // Stores DVD profiles (and one Blu-ray profile) in the file.
  void storeProfiles(const QList<std::pair<QString, QList<uint8_t>>> &dvd) {
    TDiscTitleProfiles store(home());
    ASSERT_TRUE(store.LoadProfiles(dkDVD));
    for (const auto &[name, types] : dvd) store.AddProfile(profile(name, types), false);
    ASSERT_TRUE(store.SaveProfiles());
    ASSERT_TRUE(store.LoadProfiles(dkBluray));
    store.AddProfile(profile("Blu-ray", {V}), false);
    ASSERT_TRUE(store.SaveProfiles());
  }
  TDisc_Title_Profiles &panel() {
    if (!shared.Panel()) {
      // The first showing makes the controller; without a window to show nothing blocks.
      m_page = aeDVD2mkv;
      QTimer::singleShot(0, [this] { shared.Panel()->Window()->reject(); });
      shared.Show(nullptr, false, m_page, nullptr);
    }
    return *shared.Panel();
  }
  static QStringList treeTexts(const TDisc_Title_Profiles &controller) {
    QStringList texts;
    for (int row = 0; row < controller.Model()->rowCount(); ++row)
      texts << controller.Model()->index(row).data().toString();
    return texts;
  }
  static int imageOf(const TDisc_Title_Profiles &controller, int row) {
    return controller.Model()->index(row).data(TDiscTitleProfilesModel::ImageIndexRole).toInt();
  }
  // Runs the panel modally and does `action` once it is up.
  void showAndDo(std::unique_ptr<TTitleProfile> reference, bool addMode,
                 const std::function<void()> &action) {
    QTimer::singleShot(0, action);
    shared.Show(std::move(reference), addMode, m_page, nullptr);
  }
  static QPoint rowCenter(const TDisc_Title_Profiles &controller, int row) {
    return controller.Tree->visualRect(controller.Model()->index(row)).center();
  }

  // The panel as the disc pages share it.
  TSharedTitleProfiles shared;
};

TEST_F(DiscTitleProfilesPanelTest, ListsTheKindOfTheActivePageAndKeepsItUntilTheKindChanges) {
  storeProfiles({{"one", {V}}, {"two", {V, A}}, {"three", {V, A, S}}});
  TDisc_Title_Profiles &controller = panel();
  EXPECT_EQ(controller.Window()->objectName(), "Frm_DiscTitleProfiles");
  EXPECT_EQ(controller.Window()->windowTitle(), "Disc Title Profiles: DVD");
  EXPECT_EQ(treeTexts(controller), (QStringList{"one", "two", "three"}));
  // The first profile is focused and shown.
  EXPECT_EQ(controller.Current, controller.Store->GetProfile(0));
  EXPECT_EQ(controller.Window()->findChild<TLabeledEdit *>("LaE_DTProfiles_Name")->edit()->text(), "one");

  // Apply the second by a right click.
  showAndDo(nullptr, false, [&] {
    QTest::mouseClick(controller.Tree->viewport(), Qt::RightButton, {}, rowCenter(controller, 1));
  });
  EXPECT_TRUE(controller.Applied);
  EXPECT_EQ(controller.Chosen, controller.Store->GetProfile(1));
  EXPECT_FALSE(controller.Window()->isVisible());

  // The same kind again: the list and the chosen profile stay; closing without applying leaves
  // Applied off.
  controller.Store->MoveProfile(0, 2);
  showAndDo(nullptr, false, [&] { controller.Window()->reject(); });
  EXPECT_FALSE(controller.Applied);
  EXPECT_EQ(treeTexts(controller), (QStringList{"two", "three", "one"}));
  EXPECT_EQ(controller.Chosen->Name, "two");

  // The other kind reloads and drops the chosen profile.
  m_page = aeBD2mkv;
  showAndDo(nullptr, false, [&] { controller.Window()->reject(); });
  EXPECT_EQ(controller.Window()->windowTitle(), "Disc Title Profiles: Blu-ray");
  EXPECT_EQ(treeTexts(controller), QStringList{"Blu-ray"});
  EXPECT_EQ(controller.Chosen, nullptr);
}

// The pictures tell how well each profile fits the title; a profile added from the title is
// first, focused, and fits itself.
TEST_F(DiscTitleProfilesPanelTest, AddModePutsTheNewProfileFirstAndRatesEveryProfile) {
  storeProfiles({{"same", {V, A, S}}, {"none", {A, S, V}}, {"half", {V, S}}});
  TDisc_Title_Profiles &controller = panel();
  EXPECT_EQ(imageOf(controller, 0), -1);  // rated without reference: no picture

  auto fromTitle = profile("New profile", {V, A, S});
  TTitleProfile *added = fromTitle.get();
  showAndDo(std::move(fromTitle), true, [&] { controller.Window()->reject(); });
  EXPECT_EQ(treeTexts(controller), (QStringList{"New profile", "same", "none", "half"}));
  EXPECT_EQ(controller.Current, added);
  EXPECT_EQ(controller.Tree->currentIndex().row(), 0);
  EXPECT_EQ(imageOf(controller, 0), 63);
  EXPECT_EQ(imageOf(controller, 1), 63);
  EXPECT_EQ(imageOf(controller, 2), 125);
  EXPECT_EQ(imageOf(controller, 3), 123);  // 1 of 3 places: 67
  EXPECT_TRUE(controller.Store->Modified);
  ASSERT_TRUE(controller.SaveProfiles());
  TDiscTitleProfiles reread(home());
  ASSERT_TRUE(reread.LoadProfiles(dkDVD));
  EXPECT_EQ(reread.GetProfile(0)->Name, "New profile");
}

// An empty list is no dead end: the panel opened for a title offers to add it as a profile, and
// does so once.
TEST_F(DiscTitleProfilesPanelTest, AnEmptyListOffersToAddTheTitle) {
  TDisc_Title_Profiles &controller = panel();
  ASSERT_EQ(controller.Model()->rowCount(), 0);
  auto *add = controller.Window()->findChild<QAbstractButton *>("SpB_DTProfiles_Add");
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->text(), GetCmpText(Cmp::AddNewProfile));
  bool enabledWhenShown = false;
  showAndDo(profile("Title 1", {V, A}), false, [&] {
    enabledWhenShown = add->isVisible() && add->isEnabled();
    QTest::mouseClick(add, Qt::LeftButton);
    controller.Window()->reject();
  });
  EXPECT_TRUE(enabledWhenShown);
  EXPECT_EQ(treeTexts(controller), QStringList{"Title 1"});
  EXPECT_EQ(controller.Current, controller.Store->GetProfile(0));
  EXPECT_FALSE(add->isEnabled());
  ASSERT_TRUE(controller.SaveProfiles());
  TDiscTitleProfiles reread(home());
  ASSERT_TRUE(reread.LoadProfiles(dkDVD));
  EXPECT_EQ(reread.GetProfile(0)->Name, "Title 1");
  // Opened without a title there is nothing to add.
  showAndDo(nullptr, false, [&] { controller.Window()->reject(); });
  EXPECT_FALSE(add->isEnabled());
}

TEST_F(DiscTitleProfilesPanelTest, RatingPicturesByMismatch) {
  const std::pair<int, int> cases[] = {{0, 63},   {1, 120},   {30, 120}, {31, 121}, {45, 121},
                                       {46, 122}, {55, 122},  {56, 123}, {70, 123}, {71, 124},
                                       {99, 124}, {100, 125}, {111, -1}};
  for (const auto &[mismatch, image] : cases)
    EXPECT_EQ(MismatchImageIndex(uint8_t(mismatch)), image) << mismatch;
}

TEST_F(DiscTitleProfilesPanelTest, TheMemoListsTheFocusedProfilesTracks) {
  TDiscTitleProfiles store(home());
  ASSERT_TRUE(store.LoadProfiles(dkDVD));
  auto layout = std::make_unique<TTitleProfile>();
  layout->Name = "Layout";
  layout->AddTrack(V, "Main", "en");
  layout->AddTrack(A, "Deutsch", "de")->Delay = "-20";
  TTitleTrack *sub = layout->AddTrack(S, "Forced", "en");
  sub->DefaultFlag = 1;
  sub->Compression = 255;
  sub->Forced = true;
  store.AddProfile(std::move(layout), false);
  ASSERT_TRUE(store.SaveProfiles());

  TDisc_Title_Profiles &controller = panel();
  const QString expected =
      "1.Video: Main [en]\r\n2.Audio: Deutsch [de], Delay=-20\r\n"
      "3.Subtitle: Forced [en], default=yes, compressed=undetermined, forced=yes";
  EXPECT_EQ(controller.TrackMemoText(0), expected);
  EXPECT_EQ(controller.Window()->findChild<QPlainTextEdit *>("Mem_DTProfiles_Tracks")->toPlainText(),
            QString(expected).replace("\r\n", "\n"));
}

// Deleting: the next profile takes the focus; deleting the applied one forgets it; deleting the
// last one closes the window without applying.
TEST_F(DiscTitleProfilesPanelTest, DeletingMovesTheFocusAndTheLastDeletionCloses) {
  storeProfiles({{"one", {V}}, {"two", {V}}});
  TDisc_Title_Profiles &controller = panel();
  showAndDo(nullptr, false, [&] { controller.ApplyProfile(); });
  ASSERT_EQ(controller.Chosen->Name, "one");

  showAndDo(nullptr, false, [&] {
    QTest::mouseClick(controller.Tree->viewport(), Qt::MiddleButton, {}, rowCenter(controller, 0));
    EXPECT_EQ(controller.Chosen, nullptr);
    EXPECT_EQ(treeTexts(controller), QStringList{"two"});
    EXPECT_EQ(controller.Current->Name, "two");
    EXPECT_TRUE(controller.Window()->isVisible());
    QTest::mouseClick(controller.Tree->viewport(), Qt::MiddleButton, {}, rowCenter(controller, 0));
  });
  EXPECT_FALSE(controller.Applied);
  EXPECT_FALSE(controller.Window()->isVisible());
  EXPECT_EQ(controller.Store->Count(), 0);
  EXPECT_EQ(controller.Current, nullptr);
  // Applying with nothing focused does nothing.
  controller.ApplyProfile();
  EXPECT_FALSE(controller.Applied);
}

// Renaming by the button and by the name edit's hotkey; an empty name changes nothing.
TEST_F(DiscTitleProfilesPanelTest, RenamingTakesTheEditedNameButNeverAnEmptyOne) {
  storeProfiles({{"one", {V}}, {"two", {V}}});
  THotKeys hotKeys(homeFile("Hotkeys.qnh"));
  HotKeys = &hotKeys;
  TDisc_Title_Profiles &controller = panel();
  QLineEdit *edit = controller.Window()->findChild<TLabeledEdit *>("LaE_DTProfiles_Name")->edit();
  edit->setText("");
  QTest::mouseClick(controller.ChangeNameButton, Qt::LeftButton);
  EXPECT_EQ(controller.Store->GetProfile(0)->Name, "one");
  EXPECT_FALSE(controller.Store->Modified);

  edit->setText("first");
  QTest::mouseClick(controller.ChangeNameButton, Qt::LeftButton);
  EXPECT_EQ(treeTexts(controller), (QStringList{"first", "two"}));

  controller.Tree->setCurrentIndex(controller.Model()->index(1));
  EXPECT_EQ(edit->text(), "two");
  edit->setText("second");
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(treeTexts(controller), (QStringList{"first", "second"}));
  EXPECT_TRUE(controller.Store->Modified);

  // The tree's hotkeys: Delete removes the focused profile.
  QTest::keyClick(controller.Tree, Qt::Key_Delete);
  EXPECT_EQ(treeTexts(controller), QStringList{"first"});
}

// Drops: the first of three below the third goes to the end, onto no node likewise; a drop on
// the focused profile itself moves nothing.
TEST_F(DiscTitleProfilesPanelTest, DropsMoveTheFocusedProfile) {
  struct Case {
    int focused;
    int target;
    TProfileDropMode mode;
    bool moves;
    QStringList order;
  };
  const Case cases[] = {
      {0, 2, TProfileDropMode::Below, true, {"b", "c", "a"}},
      {0, -1, TProfileDropMode::NoNode, true, {"b", "c", "a"}},
      {0, 2, TProfileDropMode::Above, true, {"b", "a", "c"}},
      {2, 0, TProfileDropMode::Above, true, {"c", "a", "b"}},
      {2, 0, TProfileDropMode::Below, true, {"a", "c", "b"}},
      {0, 2, TProfileDropMode::OnNode, true, {"b", "c", "a"}},
      {0, 0, TProfileDropMode::OnNode, false, {"a", "b", "c"}},
      {0, 1, TProfileDropMode::Above, false, {"a", "b", "c"}},
      {2, -1, TProfileDropMode::NoNode, false, {"a", "b", "c"}},
  };
  storeProfiles({{"a", {V}}, {"b", {V}}, {"c", {V}}});
  TDisc_Title_Profiles &controller = panel();
  for (const Case &c : cases) {
    ASSERT_TRUE(controller.Store->LoadProfiles(dkDVD));
    controller.Model()->Reset();
    controller.Tree->setCurrentIndex(controller.Model()->index(c.focused));
    EXPECT_EQ(controller.CanDrop(c.target, c.mode), c.moves) << c.focused << "->" << c.target;
    controller.DropProfile(c.target, c.mode);
    EXPECT_EQ(treeTexts(controller), c.order) << c.focused << "->" << c.target;
    // The dragged profile keeps the focus, wherever it went.
    const QString dragged = QStringList{"a", "b", "c"}[c.focused];
    EXPECT_EQ(controller.Current->Name, dragged);
    EXPECT_EQ(controller.Tree->currentIndex().row(), c.order.indexOf(dragged));
  }
}

TEST_F(DiscTitleProfilesPanelTest, AStoreThatCannotBeReadShowsTheErrorInsteadOfTheWindow) {
  writeFile(homeFile(kDiscTitleProfilesFileName), "{ broken");
  auto recorder = std::make_unique<RecordedDialogs>();
  RecordedDialogs *dialogs = recorder.get();
  SetDialogService(std::move(recorder));
  m_page = aeDVD2mkv;
  shared.Show(nullptr, false, m_page, nullptr);
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_EQ(dialogs->shown[0].kind, TMsgDlgType::Error);
  EXPECT_TRUE(dialogs->shown[0].text.contains(shared.Panel()->Store->ErrorText));
  EXPECT_FALSE(shared.Panel()->Window()->isVisible());
}

}  // namespace
}  // namespace quillon::test

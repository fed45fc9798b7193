// Tag profiles: the store on disk with its order file, and the panel that applies and appends
// profiles to the tabs of the tags editor.
#include "headless/texts/TextCatalogue.h"
#include "mkvtools/TagsEditorTestSupport.h"
#include "mkvtools/tags/TagsProfilesPanel.h"
#include "services/mkvtools/tags/TagsSettings.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace quillon::test {
namespace {

void writeProfile(const QString &folder, const QString &fileName, const QString &tags) {
  QString error;
  tagsFrom(tags)->SaveToXML(folder + u'/' + fileName, error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
}

void writeText(const QString &path, const QByteArray &text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}

QStringList names(const TMatroskaTagsProfiles &store) {
  QStringList list;
  for (const TMatroskaTagsProfile *profile : store.Profiles) list << profile->FileName;
  return list;
}

QStringList orderFile(const QString &folder) {
  QFile file(folder + u'/' + QLatin1String(TMatroskaTagsProfiles::OrderFileName));
  if (!file.open(QIODevice::ReadOnly))
    return {QStringLiteral("(none)")};
  return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

TEST(TagsProfilesStoreTest, OrderFileKeepsTheUsersOrder) {
  QTemporaryDir dir;
  const QString folder = dir.path();
  for (const char *name : {"a.xml", "b.xml", "c.xml", "Notes.XML"})
    writeProfile(folder, name, "S|T 50|. TITLE=x");
  writeText(folder + "/Notes.txt", "not a profile");
  {
    // Without an order file the files come alphabetically last first, and the file is made.
    TMatroskaTagsProfiles store(folder);
    EXPECT_EQ(names(store), (QStringList{"Notes.XML", "c.xml", "b.xml", "a.xml"}));
    EXPECT_EQ(orderFile(folder), names(store));
    EXPECT_EQ(store.GetProfile(0)->Name, "Notes");
  }
  // An order file naming b and a, a later c and a line for a deleted file.
  QFile::remove(folder + "/Notes.XML");
  writeText(folder + u'/' + QLatin1String(TMatroskaTagsProfiles::OrderFileName),
            "b.xml\r\ngone.xml\na.xml\r\n");
  {
    TMatroskaTagsProfiles store(folder);
    EXPECT_EQ(names(store), (QStringList{"c.xml", "b.xml", "a.xml"}));
    EXPECT_EQ(orderFile(folder), names(store)) << "rewritten without the deleted file";

    // Rename, move and delete change the order, written when the store goes.
    EXPECT_FALSE(store.RenameProfile(store.GetProfile(1), "b")) << "the same name";
    EXPECT_TRUE(store.RenameProfile(store.GetProfile(1), "Concert"));
    EXPECT_TRUE(QFile::exists(folder + "/Concert.xml"));
    EXPECT_FALSE(QFile::exists(folder + "/b.xml"));
    EXPECT_FALSE(store.RenameProfile(store.GetProfile(0), "a")) << "never over another profile's file";
    store.MoveProfile(0, 2);
    store.DeleteProfile(0);
    EXPECT_FALSE(QFile::exists(folder + "/Concert.xml"));
    EXPECT_EQ(names(store), (QStringList{"a.xml", "c.xml"}));
  }
  EXPECT_EQ(orderFile(folder), (QStringList{"a.xml", "c.xml"}));
  TMatroskaTagsProfiles reread(folder);
  EXPECT_EQ(names(reread), (QStringList{"a.xml", "c.xml"}));
}

// Two copies of the program with the same folder open: each writes its own changes of the order
// into the order file as the other left it, and neither takes back the other's.
TEST(TagsProfilesStoreTest, EachCopyWritesOnlyItsOwnChangesOfTheOrder) {
  QTemporaryDir dir;
  const QString folder = dir.path();
  for (const char *name : {"a.xml", "b.xml", "c.xml"}) writeProfile(folder, name, "S|T 50|. TITLE=x");
  auto mine = std::make_unique<TMatroskaTagsProfiles>(folder);
  auto other = std::make_unique<TMatroskaTagsProfiles>(folder);
  ASSERT_EQ(orderFile(folder), (QStringList{"c.xml", "b.xml", "a.xml"}));

  ASSERT_NE(other->AddProfile("theirs", *tagsFrom("S|T 50|. TITLE=y")), nullptr);
  other->MoveProfile(3, 0);  // a first
  other.reset();
  EXPECT_EQ(orderFile(folder), (QStringList{"a.xml", "theirs.xml", "c.xml", "b.xml"}));

  ASSERT_NE(mine->AddProfile("mine", *tagsFrom("S|T 50|. TITLE=z")), nullptr);
  mine->DeleteProfile(1);  // c
  EXPECT_TRUE(mine->RenameProfile(mine->GetProfile(1), "bee"));
  mine.reset();
  EXPECT_EQ(orderFile(folder), (QStringList{"mine.xml", "a.xml", "theirs.xml", "bee.xml"}));
  TMatroskaTagsProfiles reread(folder);
  EXPECT_EQ(names(reread), (QStringList{"mine.xml", "a.xml", "theirs.xml", "bee.xml"}));
}

TEST(TagsProfilesStoreTest, AddProfileWritesAndRoundTrips) {
  QTemporaryDir dir;
  TMatroskaTagsProfiles store(dir.path());
  // A tags file holds one group; an empty language is written as "und".
  const auto tags = tagsFrom("S|T 30 TRACK E:9|. ARTIST=Someone @en *|.. URL=x @und|T 50|. TITLE=y @und");
  TMatroskaTagsProfile *added = store.AddProfile("Concert", *tags);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(store.IndexOf(added), 0);
  EXPECT_EQ(store.AddProfile("Concert", *tags), nullptr) << "the file exists";
  for (const char *unsafe : {"../up", "a/b", ""}) {
    EXPECT_EQ(store.AddProfile(unsafe, *tags), nullptr) << unsafe;
  }
  EXPECT_EQ(QDir(dir.path()).entryList({"*.xml"}, QDir::Files), QStringList{"Concert.xml"});
  EXPECT_TRUE(store.SaveOrder());
  TMatroskaTagsProfiles reread(dir.path());
  ASSERT_EQ(reread.Count(), 1);
  EXPECT_EQ(tagsDump(*reread.GetProfile(0)->Tags), tagsDump(*tags));
  // A broken profile is left out and named; the others load.
  writeText(dir.path() + "/broken.xml", "<Tags><Tag>");
  TMatroskaTagsProfiles withBroken(dir.path());
  EXPECT_EQ(withBroken.Count(), 1);
  EXPECT_TRUE(withBroken.ErrorText.contains("broken.xml"));
  // A folder that does not exist is an empty store, and adding there fails with a reason.
  TMatroskaTagsProfiles missing(dir.path() + "/none");
  EXPECT_EQ(missing.Count(), 0);
  EXPECT_EQ(missing.AddProfile("x", *tags), nullptr);
  EXPECT_FALSE(missing.ErrorText.isEmpty());
}

class TagsProfilesPanelTest : public TagsEditorTest {
protected:
  void SetUp() override {
    TagsEditorTest::SetUp();
    TagsProfilesSettings().Folder = m_dir.path();
  }
  void TearDown() override {
    TagsEditorTest::TearDown();
    TagsProfilesSettings() = {};
  }
  TMkTagsProfiles &open() {
    TMkTagsProfiles *panel = OpenTagsProfiles(&window(), &editor(), WindowOptions());
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  QTemporaryDir m_dir;
};

TEST_F(TagsProfilesPanelTest, ApplyAndAppendProfiles) {
  writeProfile(m_dir.path(), "Show.xml",
               "S|T 70 COLLECTION|. TITLE=Show @en|T 60|. TITLE=Season @en|T 10|. TITLE=Ep @und");
  TMT_TagsTab *first = tabWith("S|T 50|. TITLE=one @de|. COMMENT=c|T 50|. TITLE=two|S|T 50|. TITLE=three");
  TMkTagsProfiles &panel = open();
  EXPECT_TRUE(comp<QWidget>("Pan_MkTagsProfilesStart")->isHidden());
  ASSERT_EQ(panel.Store->Count(), 1);
  EXPECT_TRUE(comp<QPlainTextEdit>("Mem_MkTagsProfiles_Info")->toPlainText().startsWith("Tags\n+Tag"));

  // Only the Targets and their TargetType: the profile's 3 Tags meet the tab's 2; the tab's
  // second group has no partner.
  TUseTagValues &use = *panel.UseTagValues;
  for (int item = 0; item < 10; ++item) *UseTagValuesFlag(use, item) = item == 6 || item == 8;
  panel.ApplyProfile(false);
  const QString typeOnly =
      "S|T 50 COLLECTION|. TITLE=one @de|. COMMENT=c|T 50|. TITLE=two|S|T 50|. TITLE=three";
  EXPECT_EQ(currentTags(), typeOnly);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::ProfileDataSuccessfullyApplied));
  // Both masters off change nothing but still report.
  *UseTagValuesFlag(use, 6) = false;
  panel.ApplyProfile(false);
  EXPECT_EQ(currentTags(), typeOnly);
  // The start values: every SimpleTag value and the Targets' level and type.
  *panel.UseTagValues = TUseTagValues();
  panel.ApplyProfile(true);
  EXPECT_EQ(currentTags(),
            "S|T 70 COLLECTION|. TITLE=Show @en|. COMMENT=c|T 60|. TITLE=Season @en|S|T 50|. TITLE=three");

  // Append into all tabs.
  TMT_TagsTab *second = tabWith("S|T 50");
  comp<QCheckBox>("ChB_MkTagsProfiles_ActRngALL")->setChecked(true);
  panel.AppendProfile(true);
  EXPECT_EQ(tagsDump(*second->Tags),
            "S|T 50|S|T 70 COLLECTION|. TITLE=Show @en|T 60|. TITLE=Season @en|T 10|. TITLE=Ep @und");
  EXPECT_EQ(first->Tags->Count(), 3);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::TagsProfileSuccessfullyAppended));
  EXPECT_TRUE(tabsInStep());

  // Deleting the last used profile: "use last" does nothing any more.
  panel.DeleteProfile();
  EXPECT_EQ(panel.Store->Count(), 0);
  EXPECT_EQ(panel.LastUsedProfile, nullptr);
  const QString before = currentTags();
  panel.ApplyProfile(true);
  EXPECT_EQ(currentTags(), before);
}

TEST_F(TagsProfilesPanelTest, AddRenameAndReorderFromThePanel) {
  tabWith("S|T 50|. TITLE=x");
  TMkTagsProfiles &panel = open();
  auto *name = comp<TLabeledEdit>("LaE_MkTagsProfiles_Name");
  name->edit()->setText("a/b");
  QTest::mouseClick(comp<TSpeedButton>("SpB_MkTagsProfiles_Add"), Qt::LeftButton);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::ProfileNameNotContainCharacters));
  for (const char *profile : {"One", "Two", "Three"}) {
    name->edit()->setText(profile);
    QTest::mouseClick(comp<TSpeedButton>("SpB_MkTagsProfiles_Add"), Qt::LeftButton);
    EXPECT_EQ(statusText(), GetDlgText(Dlg::CurrentMatroskaTagsAddedProfile));
  }
  name->edit()->setText("Two");
  QTest::mouseClick(comp<TSpeedButton>("SpB_MkTagsProfiles_Add"), Qt::LeftButton);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::ProfileNameExistsProfileName));
  EXPECT_EQ(names(*panel.Store), (QStringList{"Three.xml", "Two.xml", "One.xml"}));
  EXPECT_EQ(panel.SelectedIndex, 0) << "the new profile is selected";

  name->edit()->setText("Four");
  QTest::mouseClick(comp<TSpeedButton>("SpB_MkTagsProfiles_NameChange"), Qt::LeftButton);
  EXPECT_EQ(statusText(), GetDlgText(Dlg::ProfileNameChangedSuccessfully));
  EXPECT_EQ(names(*panel.Store), (QStringList{"Four.xml", "Two.xml", "One.xml"}));

  // Dropping a row below its next row moves it one place down, and it stays selected.
  EXPECT_TRUE(panel.CanDrop(1, 1));
  EXPECT_FALSE(panel.CanDrop(0, 0)) << "onto itself";
  panel.DropProfile(1, 1);
  EXPECT_EQ(names(*panel.Store), (QStringList{"Two.xml", "Four.xml", "One.xml"}));
  EXPECT_EQ(panel.SelectedProfile->Name, "Four");
  // Deleting selects the next row.
  QTest::mouseClick(comp<TSpeedButton>("SpB_MkTagsProfiles_Del"), Qt::LeftButton);
  EXPECT_EQ(panel.SelectedProfile->Name, "One");
  panel.Store->SaveOrder();
  EXPECT_EQ(orderFile(m_dir.path()), (QStringList{"Two.xml", "One.xml"}));
}

TEST_F(TagsProfilesPanelTest, TheDefaultFolderIsMadeInTheHome) {
  TagsProfilesSettings().Folder.clear();
  TMkTagsProfiles &panel = open();
  EXPECT_TRUE(TagsProfilesSettings().Folder.endsWith("Data/Matroska/Tags/Profiles"));
  EXPECT_TRUE(QDir(TagsProfilesSettings().Folder).exists());
  EXPECT_EQ(panel.Store->Count(), 0);
}

}  // namespace
}  // namespace quillon::test

/*
 * Checks the THotKeys store in three respects: the table of default hotkeys, lookups from a key
 * press to a command, and how the file is read, rebuilt and saved. Creating a store does the
 * loading: it writes the defaults if no file exists, rebuilds a file of another version with the
 * user's keys carried over, and falls back to the defaults in memory when the file is unusable.
 * Edits go through the global setters or straight into Data followed by SetChanged, and
 * SaveHotkeys writes only after such a change. Global entries are addressed by position, so order
 * is checked throughout.
 */
#include "shell/stores/HotKeys.h"

#include "shell/stores/HotKeysDefaults.h"
#include "shell/stores/VirtualKeys.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace quillon;
using namespace quillon::test;
using nlohmann::ordered_json;

namespace {

class HotKeysStore : public QuillonHomeTest {
protected:
  QString hotkeysFile() const { return homeFile(QStringLiteral("Hotkeys.qnh")); }
  // Parses the file as it is on disk at the time of the call; text that is not JSON throws and
  // fails the test.
  ordered_json fileDocument() const { return ordered_json::parse(readFile(hotkeysFile()).toStdString()); }
};

// Gives the reference text for comparing the file with a document, so the indent of two has to
// match the store's own writer.
std::string dumped(const ordered_json &document) {
  return document.dump(2);
}

// A document of another version in the current layout, as an earlier release wrote it.
ordered_json olderDocument(int version) {
  // Only the version number differs from the defaults. Callers then alter single entries to see
  // what a rebuild keeps, and one passes 15 to get a newer file.
  ordered_json document = DefaultHotkeysDocument();
  document["Quillon Hotkeys"]["version"] = version;
  return document;
}

}  // namespace

TEST_F(HotKeysStore, MissingFileIsWrittenWithTheDefaultsInTwoSpaceLayout) {
  THotKeys store(hotkeysFile());
  ASSERT_TRUE(QFileInfo::exists(hotkeysFile())) << store.ErrorText().toStdString();
  EXPECT_TRUE(store.ErrorText().isEmpty());
  // Writing the defaults is not a change by the user, so nothing is left to save.
  EXPECT_FALSE(store.Changed());

  const QByteArray text = readFile(hotkeysFile());
  // Pins the member order within an entry as well as the values. KEY holds a letter as its
  // character code: 80 is P, and with ALT set "Open Settings" is Alt+P.
  const QByteArray head =
      "{\n"
      "  \"Quillon Hotkeys\": {\n"
      "    \"version\": 14\n"
      "  },\n"
      "  \"Global GUI ShortCuts\": {\n"
      "    \"Open Settings\": {\n"
      "      \"Caption ID\": 341,\n"
      "      \"KEY\": 80,\n"
      "      \"SHIFT\": false,\n"
      "      \"CTRL\": false,\n"
      "      \"ALT\": true\n"
      "    },\n"
      "    \"Auto Focus\": {\n"
      "      \"Caption ID\": 423,\n"
      "      \"KEY\": 70,\n"
      "      \"SHIFT\": false,\n"
      "      \"CTRL\": true,\n"
      "      \"ALT\": true\n"
      "    },\n";
  EXPECT_TRUE(text.startsWith(head)) << text.left(600).toStdString();
  // Component entries lie two levels deeper than global ones, under group and component, and carry
  // "Group Sign" as a sixth member.
  const QByteArray componentsHead =
      "  \"Component Hotkeys\": {\n"
      "    \"Matroska Chapters\": {\n"
      "      \"VST - Chapters\": {\n"
      "        \"Add Edition first\": {\n"
      "          \"Caption ID\": 112,\n"
      "          \"KEY\": 81,\n"
      "          \"SHIFT\": true,\n"
      "          \"CTRL\": false,\n"
      "          \"ALT\": false,\n"
      "          \"Group Sign\": \"\"\n"
      "        },\n"
      "        \"Add Edition before\": {\n";
  EXPECT_TRUE(text.contains(componentsHead));
  // Ends at the closing brace, so a final newline would fail the check.
  const QByteArray tail =
      "        \"Add Tags Profile\": {\n"
      "          \"Caption ID\": 887,\n"
      "          \"KEY\": 13,\n"
      "          \"SHIFT\": false,\n"
      "          \"CTRL\": true,\n"
      "          \"ALT\": false,\n"
      "          \"Group Sign\": \"\"\n"
      "        }\n"
      "      }\n"
      "    }\n"
      "  }\n"
      "}";
  EXPECT_TRUE(text.endsWith(tail)) << text.right(400).toStdString();
  EXPECT_FALSE(text.contains('\r'));
  EXPECT_FALSE(text.contains('\t'));
  // The whole file is exactly the two-space rendering of the document it holds.
  EXPECT_EQ(text.toStdString(), dumped(ordered_json::parse(text.toStdString())));
  // What the store holds in memory and what it wrote must agree from the start.
  EXPECT_EQ(ordered_json::parse(text.toStdString()), store.Data());
}

TEST_F(HotKeysStore, DefaultTableHasItsCountsAndOrder) {
  const ordered_json defaults = DefaultHotkeysDocument();
  ASSERT_EQ(defaults.size(), 3u);
  // Walks the parts by iterator, because access by name would pass in a wrong order too. The store
  // relies on that order: a file with its parts swapped is rebuilt.
  auto part = defaults.begin();
  EXPECT_EQ(part.key(), "Quillon Hotkeys");
  EXPECT_EQ((++part).key(), "Global GUI ShortCuts");
  EXPECT_EQ((++part).key(), "Component Hotkeys");

  const ordered_json &globals = defaults["Global GUI ShortCuts"];
  ASSERT_EQ(globals.size(), 35u);
  // First and last names fix both ends of the list that is addressed by position, 0 to 34.
  EXPECT_EQ(globals.begin().key(), "Open Settings");
  EXPECT_EQ(std::prev(globals.end()).key(), "Exit Form2");
  for (const auto &[name, entry] : globals.items()) {
    // A global entry has the caption, the key and three modifier flags. Signs belong to component
    // entries alone.
    EXPECT_EQ(entry.size(), 5u) << name;
    EXPECT_FALSE(entry.contains("Group Sign")) << name;
  }

  // Group, component and entry count, in file order.
  const std::vector<std::tuple<std::string, std::string, size_t>> expected = {
      {"Matroska Chapters", "VST - Chapters", 42},
      {"Matroska Chapters", "Edit - Edition UID", 3},
      {"Matroska Chapters", "Edit - Edition Duration", 4},
      {"Matroska Chapters", "Edit - Chapter Name", 5},
      {"Matroska Chapters", "Edit - Chapter Time", 3},
      {"Matroska Chapters", "Edit - Chapter SegmentUID", 7},
      {"OGG-OGM Chapters", "VST - Chapters", 25},
      {"OGG-OGM Chapters", "Edit - Chapter Name", 4},
      {"OGG-OGM Chapters", "Edit - Chapter Time", 3},
      {"multiAVCHD Chapters", "VST - Chapters", 26},
      {"multiAVCHD Chapters", "Edit - Chapter Name", 4},
      {"multiAVCHD Chapters", "Edit - Chapter Time", 3},
      {"Chapter Naming", "ComboBox - Chapter Name", 5},
      {"Chapter Converter", "Edit - Alternate Folder", 1},
      {"Chapter Converter", "Edit - Load WAV File", 1},
      {"Chapter Converter", "Edit - Album Title", 1},
      {"Chapter Converter", "Edit - Main Performer", 2},
      {"Bluray To mkv", "Edit - Source", 2},
      {"Bluray To mkv", "Edit - Target", 1},
      {"Bluray To mkv", "VST - BD2mkv", 23},
      {"Bluray To mkv", "Edit - Track Name", 1},
      {"Bluray To mkv", "Edit - Edition Name", 1},
      {"Bluray To mkv", "Edit - eac3to Options", 1},
      {"DVD To mkv", "Edit - Source", 2},
      {"DVD To mkv", "Edit - Target", 1},
      {"DVD To mkv", "VST - DVD2mkv", 13},
      {"DVD To mkv", "Edit - Track Name", 1},
      {"DVD To mkv", "Edit - Edition Name", 1},
      {"Matroska Tags", "VST - Tags", 25},
      {"Matroska Tags", "Edit - TagElementUID", 12},
      {"Matroska Tags", "Edit - TagStringBinary", 8},
      {"Matroska Tags", "ComboBox - TagName", 1},
      {"Matroska Menu", "ComboBox - Source", 2},
      {"Matroska Menu", "ComboBox - Matroska-Linking Mode", 1},
      {"Matroska Menu", "VST - Source Files", 16},
      {"Matroska Menu", "Edit - Edition Name", 6},
      {"Matroska Menu", "ComboBox - File Editions", 2},
      {"Matroska Menu", "VST - Menu Editions", 7},
      {"Source FPS Files", "List - FPS Files", 7},
      {"Disc Files", "VST - MPLS Files", 6},
      {"Disc Files", "VST - IFO Files", 6},
      {"Text Favorites", "List - Text Favorites", 2},
      {"Text Favorites", "Edit - Text Favorite", 7},
      {"Chapter Segment Linking", "VST - Chapter Segment Linking", 1},
      {"Tab Management", "VST - Tab Management", 2},
      {"Disc Title Proflies", "VST - Title Profiles", 2},
      {"Disc Title Proflies", "LaE - Profile Name", 1},
      {"Matroska Tags Profile", "VST - Tags Profiles", 3},
      {"Matroska Tags Profile", "LaE - Profile Name", 2},
  };
  // Collected in iteration order, which for ordered_json is file order. Comparing the two vectors
  // therefore checks the order of groups and components together with the counts.
  std::vector<std::tuple<std::string, std::string, size_t>> actual;
  size_t componentEntries = 0;
  std::set<std::string> groups;
  for (const auto &[group, components] : defaults["Component Hotkeys"].items()) {
    groups.insert(group);
    for (const auto &[component, entries] : components.items()) {
      actual.emplace_back(group, component, entries.size());
      componentEntries += entries.size();
      for (const auto &[command, entry] : entries.items()) {
        // Six members: the five of a global entry and the sign, which must be text even where it
        // is empty.
        EXPECT_EQ(entry.size(), 6u) << command;
        EXPECT_TRUE(entry.at("Group Sign").is_string()) << command;
      }
    }
  }
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(groups.size(), 16u);
  // The sum of the counts listed above. A new default entry needs both its row and this total
  // changed.
  EXPECT_EQ(componentEntries, 305u);
}

TEST_F(HotKeysStore, DefaultEntriesCarryTheirKeysCaptionsAndSigns) {
  const ordered_json defaults = DefaultHotkeysDocument();
  const ordered_json &chapters = defaults["Component Hotkeys"]["Matroska Chapters"]["VST - Chapters"];
  // Compares the whole entry, so a missing or additional member fails as well as a wrong value.
  EXPECT_EQ(chapters["Expand Nodes"], (ordered_json{{"Caption ID", 432},
                                                    {"KEY", 187},
                                                    {"SHIFT", false},
                                                    {"CTRL", false},
                                                    {"ALT", false},
                                                    {"Group Sign", "[noe]"}}));
  EXPECT_EQ(chapters["Focus - Chapter SegmentUID"], (ordered_json{{"Caption ID", 443},
                                                                  {"KEY", 13},
                                                                  {"SHIFT", false},
                                                                  {"CTRL", false},
                                                                  {"ALT", true},
                                                                  {"Group Sign", ""}}));
  EXPECT_EQ(chapters.begin().key(), "Add Edition first");
  EXPECT_EQ(std::prev(chapters.end()).key(), "Video Play");
  const ordered_json &globals = defaults["Global GUI ShortCuts"];
  // KEY 0 means no key is assigned. The entry still exists with its caption, and its shortcut
  // comes out empty.
  EXPECT_EQ(
      globals["Clear"],
      (ordered_json{{"Caption ID", 346}, {"KEY", 0}, {"SHIFT", false}, {"CTRL", false}, {"ALT", false}}));
  // The character compares as its number, so 'C' stands for 67.
  EXPECT_EQ(globals["Remove Chapters"]["KEY"], 'C');
  EXPECT_TRUE(globals["Remove Chapters"]["ALT"].get<bool>());
  EXPECT_TRUE(globals["Remove Chapters"]["SHIFT"].get<bool>());
  const ordered_json &naming = defaults["Component Hotkeys"]["Chapter Naming"]["ComboBox - Chapter Name"];
  // The UP and DOWN commands of this box share key 123 and differ only in CTRL; the lookup test
  // finds DOWN for the bare key.
  EXPECT_EQ(naming["Change Action Range UP"]["KEY"], 123);
  EXPECT_TRUE(naming["Change Action Range UP"]["CTRL"].get<bool>());
  const ordered_json &uid = defaults["Component Hotkeys"]["Matroska Tags"]["Edit - TagElementUID"];
  EXPECT_EQ(uid["Change TagUID Type DOWN"]["KEY"], 34);
  EXPECT_EQ(uid["Change TargetValue UP"]["Group Sign"], "[ipc2]");
}

// Entries that share a group sign are rebound together; each sign must therefore stand for one
// command per component, or changing one command would silently rebind another.
TEST_F(HotKeysStore, NoGroupSignNamesTwoCommandsOfOneComponent) {
  const ordered_json defaults = DefaultHotkeysDocument();
  for (const auto &[group, components] : defaults["Component Hotkeys"].items())
    for (const auto &[component, entries] : components.items()) {
      // Created anew for each component, since the same sign may appear in several components;
      // only repeats inside one component count.
      std::map<std::string, std::set<std::string>> commandsBySign;
      for (const auto &[command, entry] : entries.items())
        if (const auto sign = entry["Group Sign"].get<std::string>(); !sign.empty())
          commandsBySign[sign].insert(command);
      for (const auto &[sign, commands] : commandsBySign) {
        // U and H stand for the edition or chapter variant of one flag command.
        if (sign == "[fde]" || sign == "[fhi]")
          continue;
        // Command names are unique within a component, so two entries with one sign make a set of
        // two and fail here.
        EXPECT_EQ(commands.size(), 1u) << group << " / " << component << " " << sign;
      }
    }
  // In one component these two commands need different signs, while the same command in another
  // group shares its sign. That sharing is what lets a rebinding reach all variants of the
  // command.
  const ordered_json &ogg = defaults["Component Hotkeys"]["OGG-OGM Chapters"]["VST - Chapters"];
  EXPECT_NE(ogg["Chapter Naming"]["Group Sign"], ogg["Focus - Chapter Name"]["Group Sign"]);
  EXPECT_EQ(ogg["Focus - Chapter Name"]["Group Sign"],
            defaults["Component Hotkeys"]["Matroska Chapters"]["VST - Chapters"]["Focus - Chapter Name"]
                    ["Group Sign"]);
  EXPECT_EQ(
      ogg["Chapter Naming"]["Group Sign"],
      defaults["Component Hotkeys"]["multiAVCHD Chapters"]["VST - Chapters"]["Chapter Naming"]["Group Sign"]);
}

TEST_F(HotKeysStore, LookupMatchesKeyAndExactModifiers) {
  THotKeys store(hotkeysFile());
  struct Case {
    const char *group;
    const char *component;
    quint16 key;
    Qt::KeyboardModifiers shift;
    // An empty text means that no command may be found.
    const char *command;
  };
  // The first four rows use one key: Shift+M moves up, M alone moves down, and Ctrl+M or
  // Shift+Alt+M find nothing. Modifiers must match exactly, because Ctrl+Alt and Ctrl with key 13
  // are two different commands in "List - FPS Files". The last two rows show that an unknown
  // component or group gives an empty answer, not an error.
  const Case cases[] = {
      {"Matroska Chapters", "VST - Chapters", 'M', Qt::ShiftModifier, "Move Element UP"},
      {"Matroska Chapters", "VST - Chapters", 'M', Qt::NoModifier, "Move Element DOWN"},
      {"Matroska Chapters", "VST - Chapters", 'M', Qt::ControlModifier, ""},
      {"Matroska Chapters", "VST - Chapters", 'M', Qt::ShiftModifier | Qt::AltModifier, ""},
      {"Matroska Chapters", "VST - Chapters", 'U', Qt::NoModifier, "Edition Default"},
      {"Matroska Chapters", "VST - Chapters", 'H', Qt::NoModifier, "Edition Hidden"},
      {"Matroska Chapters", "VST - Chapters", 13, Qt::AltModifier, "Focus - Chapter SegmentUID"},
      {"Matroska Chapters", "VST - Chapters", 187, Qt::NoModifier, "Expand Nodes"},
      // Keypad and meta bits are no part of a hotkey.
      {"Matroska Chapters", "VST - Chapters", 'M', Qt::ShiftModifier | Qt::KeypadModifier, "Move Element UP"},
      {"Matroska Chapters", "VST - Chapters", 'M', Qt::MetaModifier, "Move Element DOWN"},
      {"Source FPS Files", "List - FPS Files", 13, Qt::ControlModifier | Qt::AltModifier, "Load All Files"},
      {"Source FPS Files", "List - FPS Files", 13, Qt::ControlModifier, "Load Checked Files"},
      {"Matroska Tags", "Edit - TagElementUID", 34, Qt::ControlModifier, "Change TagUID Type DOWN"},
      {"OGG-OGM Chapters", "VST - Chapters", '4', Qt::ShiftModifier, "FPS Files - Append Mode"},
      {"Chapter Naming", "ComboBox - Chapter Name", 123, Qt::NoModifier, "Change Action Range DOWN"},
      {"Chapter Naming", "ComboBox - Chapter Name", 'Z', Qt::NoModifier, ""},
      {"Chapter Naming", "No Such Component", 123, Qt::NoModifier, ""},
      {"No Such Group", "VST - Chapters", 'M', Qt::NoModifier, ""},
  };
  for (const Case &c : cases)
    EXPECT_EQ(
        store.FindHotkeyCommand(QString::fromUtf8(c.group), QString::fromUtf8(c.component), c.key, c.shift),
        QString::fromUtf8(c.command))
        << c.group << " / " << c.component << " key " << c.key;
}

TEST_F(HotKeysStore, GlobalEntriesByNameAndPosition) {
  THotKeys store(hotkeysFile());
  EXPECT_EQ(store.GlobalHotkeyCount(), 35);
  // The stored key number and the three flags are turned into one Qt key sequence.
  EXPECT_EQ(store.GetGlobalShortcut(QStringLiteral("Open Settings")), QKeySequence(Qt::ALT | Qt::Key_P));
  EXPECT_EQ(store.GetGlobalShortcut(QStringLiteral("Save All")),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  EXPECT_EQ(store.GetGlobalShortcut(QStringLiteral("Special Tools OK only")),
            QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Return));
  // "Clear" has KEY 0. An unassigned command and a name that does not exist both give an empty
  // sequence, so a caller cannot tell them apart by it.
  EXPECT_TRUE(store.GetGlobalShortcut(QStringLiteral("Clear")).isEmpty());
  EXPECT_TRUE(store.GetGlobalShortcut(QStringLiteral("Exit")).isEmpty());
  EXPECT_TRUE(store.GetGlobalShortcut(QStringLiteral("No Such Command")).isEmpty());

  EXPECT_EQ(store.GetGlobalCaptionID(0), 341);
  // 34 is the last of the 35 positions. One past it and -1 both give -1, which no real caption
  // uses.
  EXPECT_EQ(store.GetGlobalHotkeyCaptionID(34), 498);
  EXPECT_EQ(store.GetGlobalCaptionID(35), -1);
  EXPECT_EQ(store.GetGlobalCaptionID(-1), -1);

  EXPECT_FALSE(store.Changed());
  // The keypad bit is dropped before storing, as it is in lookups; the result is plain
  // Ctrl+Shift+L.
  store.SetGlobalHotkey(18, 'L', Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier);  // "Clear"
  EXPECT_TRUE(store.Changed());
  EXPECT_EQ(store.GetGlobalShortcut(QStringLiteral("Clear")), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
  // Clearing sets KEY to 0 and the flags to false but keeps the entry and its caption. Removing it
  // would shift the positions of the entries after it.
  store.ClearGlobalHotkey(0);
  EXPECT_TRUE(store.GetGlobalShortcut(QStringLiteral("Open Settings")).isEmpty());
  EXPECT_EQ(
      store.Data()["Global GUI ShortCuts"]["Open Settings"],
      (ordered_json{{"Caption ID", 341}, {"KEY", 0}, {"SHIFT", false}, {"CTRL", false}, {"ALT", false}}));
  store.SetGlobalHotkey(99, 'L', Qt::NoModifier);  // no such entry: nothing happens
  EXPECT_EQ(store.GlobalHotkeyCount(), 35);
}

TEST_F(HotKeysStore, SaveWritesOnlyWhenChanged) {
  {
    THotKeys store(hotkeysFile());
    // With the file gone, a write by the save could not go unnoticed. An unchanged store reports
    // success and writes nothing.
    QFile::remove(hotkeysFile());
    EXPECT_TRUE(store.SaveHotkeys());
    EXPECT_FALSE(QFileInfo::exists(hotkeysFile()));
  }
  {
    // The file is missing at this point, so this store begins by writing the defaults again.
    THotKeys store(hotkeysFile());
    // Data gives direct access to the document, and an edit made this way is announced with
    // SetChanged so that SaveHotkeys writes it.
    store.Data()["Component Hotkeys"]["Matroska Chapters"]["VST - Chapters"]["Save File"]["KEY"] = 'K';
    store.SetChanged();
    EXPECT_TRUE(store.SaveHotkeys());
  }
  THotKeys reread(hotkeysFile());
  EXPECT_FALSE(reread.Changed());
  // Only KEY was edited, so the entry keeps its SHIFT flag and is found with Shift+K.
  EXPECT_EQ(reread.FindHotkeyCommand(QStringLiteral("Matroska Chapters"), QStringLiteral("VST - Chapters"),
                                     'K', Qt::ShiftModifier),
            QStringLiteral("Save File"));
  EXPECT_EQ(readFile(hotkeysFile()).toStdString(), dumped(reread.Data()));
}

TEST_F(HotKeysStore, OlderVersionIsRebuiltWithTheUsersKeysCarriedOver) {
  // Each edit below stands for one situation the rebuild must handle: changed, retired, missing
  // and unusable entries.
  ordered_json old = olderDocument(13);
  // The caption 1 differs from the default on purpose: key and flags belong to the user, while the
  // caption must come from the defaults as 341.
  old["Global GUI ShortCuts"]["Open Settings"] = {
      {"Caption ID", 1}, {"KEY", 'Q'}, {"SHIFT", true}, {"CTRL", true}, {"ALT", false}};
  // The defaults have no such command, so the rebuild drops it together with its key.
  old["Global GUI ShortCuts"]["Retired Command"] = {
      {"Caption ID", 5}, {"KEY", 'Z'}, {"SHIFT", false}, {"CTRL", true}, {"ALT", false}};
  old["Global GUI ShortCuts"].erase("Exit Form2");  // new in this version: keeps its default
  ordered_json &chapters = old["Component Hotkeys"]["OGG-OGM Chapters"]["VST - Chapters"];
  // A component entry whose caption and sign are both out of date, to show that only the key and
  // flags are taken from it.
  chapters["Chapter Naming"] = {{"Caption ID", 999}, {"KEY", 'N'},   {"SHIFT", false},
                                {"CTRL", true},      {"ALT", false}, {"Group Sign", "[old]"}};
  chapters["Delete Element"]["KEY"] = "Del";  // unusable value: the default stays
  // A whole group that the defaults do not have, which the rebuild must leave out.
  old["Component Hotkeys"]["Retired Group"] = {{"List", {{"Go", {{"KEY", 'G'}}}}}};
  writeFile(hotkeysFile(), QByteArray::fromStdString(old.dump(2)));

  THotKeys store(hotkeysFile());
  // The store counts as changed after a rebuild, although the rebuilt file has already been
  // written.
  EXPECT_TRUE(store.Changed());
  const ordered_json &data = store.Data();
  EXPECT_EQ(data["Quillon Hotkeys"]["version"], 14);
  EXPECT_EQ(
      data["Global GUI ShortCuts"]["Open Settings"],
      (ordered_json{{"Caption ID", 341}, {"KEY", 'Q'}, {"SHIFT", true}, {"CTRL", true}, {"ALT", false}}));
  EXPECT_FALSE(data["Global GUI ShortCuts"].contains("Retired Command"));
  // 27 is the default key, used because the old file had no entry to carry over.
  EXPECT_EQ(data["Global GUI ShortCuts"]["Exit Form2"]["KEY"], 27);
  // The count returns to 35: one retired entry dropped, one missing entry filled in.
  EXPECT_EQ(data["Global GUI ShortCuts"].size(), 35u);
  const ordered_json &newChapters = data["Component Hotkeys"]["OGG-OGM Chapters"]["VST - Chapters"];
  // Caption 152 and sign "[fnm]" come from the defaults, key N with CTRL from the old file.
  EXPECT_EQ(newChapters["Chapter Naming"], (ordered_json{{"Caption ID", 152},
                                                         {"KEY", 'N'},
                                                         {"SHIFT", false},
                                                         {"CTRL", true},
                                                         {"ALT", false},
                                                         {"Group Sign", "[fnm]"}}));
  // The text "Del" is no key number, so the default 46 is used instead of failing the whole
  // rebuild.
  EXPECT_EQ(newChapters["Delete Element"]["KEY"], 46);
  EXPECT_FALSE(data["Component Hotkeys"].contains("Retired Group"));
  // The order is the defaults' order, not the old file's.
  EXPECT_EQ(std::prev(data["Global GUI ShortCuts"].end()).key(), "Exit Form2");

  // The rebuilt file already holds the carried-over keys.
  EXPECT_EQ(readFile(hotkeysFile()).toStdString(), dumped(data));
  // The lookup works on the carried-over key at once, without loading the file again.
  EXPECT_EQ(store.FindHotkeyCommand(QStringLiteral("OGG-OGM Chapters"), QStringLiteral("VST - Chapters"), 'N',
                                    Qt::ControlModifier),
            QStringLiteral("Chapter Naming"));
}

TEST_F(HotKeysStore, NewerVersionIsRebuiltToo) {
  // 14 is the version the store writes. A higher number is handled like a lower one: rebuilt as
  // 14, with the keys kept.
  ordered_json newer = olderDocument(15);
  newer["Global GUI ShortCuts"]["New"]["KEY"] = 'J';
  writeFile(hotkeysFile(), QByteArray::fromStdString(newer.dump(2)));
  THotKeys store(hotkeysFile());
  EXPECT_EQ(store.Data()["Quillon Hotkeys"]["version"], 14);
  EXPECT_EQ(store.Data()["Global GUI ShortCuts"]["New"]["KEY"], 'J');
}

// A file of this version written with the earlier sign table (one sign for two commands) gets
// the current signs, and its keys stay as they are.
TEST_F(HotKeysStore, CurrentVersionKeepsKeysAndTakesTheDefaultSigns) {
  ordered_json file = DefaultHotkeysDocument();
  // Puts the same outdated sign into all three chapter groups; the check below looks at the first
  // of them.
  for (const char *group : {"Matroska Chapters", "OGG-OGM Chapters", "multiAVCHD Chapters"})
    file["Component Hotkeys"][group]["VST - Chapters"]["Chapter Naming"]["Group Sign"] = "[fcn]";
  file["Component Hotkeys"]["Matroska Chapters"]["VST - Chapters"]["Video Play"]["KEY"] = 'G';
  file["Component Hotkeys"]["Matroska Chapters"]["Extra Component"] = {{"Extra", {{"KEY", 1}}}};
  writeFile(hotkeysFile(), QByteArray::fromStdString(file.dump(2)));
  const QByteArray before = readFile(hotkeysFile());

  THotKeys store(hotkeysFile());
  // The signs are corrected in memory only. The store is not marked as changed, and the file keeps
  // its old signs byte for byte.
  EXPECT_FALSE(store.Changed());
  EXPECT_EQ(readFile(hotkeysFile()), before);
  const ordered_json &chapters = store.Data()["Component Hotkeys"]["Matroska Chapters"]["VST - Chapters"];
  EXPECT_EQ(chapters["Chapter Naming"]["Group Sign"], "[fnm]");
  EXPECT_EQ(chapters["Video Play"]["KEY"], 'G');
  // A file of the current version is not rebuilt, so a component unknown to the defaults stays,
  // unlike in the rebuild of an older file.
  EXPECT_TRUE(store.Data()["Component Hotkeys"]["Matroska Chapters"].contains("Extra Component"));
}

// Files the store cannot use: each leaves an error text, the defaults serve every lookup, and
// the file stays as it was until the user changes a key.
TEST_F(HotKeysStore, UnusableFilesGiveAnErrorAndTheDefaults) {
  // 300 bytes end in the middle of the document, which leaves JSON that cannot be parsed.
  const QByteArray validHead = QByteArray::fromStdString(DefaultHotkeysDocument().dump(2)).left(300);
  ordered_json noVersion = DefaultHotkeysDocument();
  noVersion["Quillon Hotkeys"].erase("version");
  ordered_json textVersion = DefaultHotkeysDocument();
  // The right digits, but as text: the version has to be a number.
  textVersion["Quillon Hotkeys"]["version"] = "14";
  const std::vector<std::pair<const char *, QByteArray>> files = {
      {"empty", QByteArray()},
      {"truncated", validHead},
      {"not JSON", QByteArray("Hotkeys\r\n")},
      {"array", QByteArray("[1, 2, 3]")},
      {"no version", QByteArray::fromStdString(noVersion.dump(2))},
      {"text version", QByteArray::fromStdString(textVersion.dump(2))},
  };
  for (const auto &[label, content] : files) {
    writeFile(hotkeysFile(), content);
    THotKeys store(hotkeysFile());
    EXPECT_FALSE(store.ErrorText().isEmpty()) << label;
    // Falling back to the defaults is not a change. That is why the save below succeeds without
    // writing and the unusable file stays as it was.
    EXPECT_FALSE(store.Changed()) << label;
    EXPECT_EQ(store.Data(), DefaultHotkeysDocument()) << label;
    EXPECT_EQ(store.FindHotkeyCommand(QStringLiteral("Matroska Chapters"), QStringLiteral("VST - Chapters"),
                                      'M', Qt::ShiftModifier),
              QStringLiteral("Move Element UP"))
        << label;
    // The global part is served from the defaults too, 341 being the caption of the first entry.
    EXPECT_EQ(store.GetGlobalCaptionID(0), 341) << label;
    EXPECT_TRUE(store.SaveHotkeys()) << label;
    EXPECT_EQ(readFile(hotkeysFile()), content) << label;
  }
}

// A file of this version whose parts stand in another order cannot be read by position; its
// keys are carried over into a rebuilt file.
TEST_F(HotKeysStore, ReorderedPartsAreRebuilt) {
  const ordered_json defaults = DefaultHotkeysDocument();
  // ordered_json keeps the order of assignment, so these three statements put the component part
  // before the global one.
  ordered_json reordered = ordered_json::object();
  reordered["Quillon Hotkeys"] = defaults["Quillon Hotkeys"];
  reordered["Component Hotkeys"] = defaults["Component Hotkeys"];
  reordered["Global GUI ShortCuts"] = defaults["Global GUI ShortCuts"];
  reordered["Global GUI ShortCuts"]["Reload"]["KEY"] = 'F';
  writeFile(hotkeysFile(), QByteArray::fromStdString(reordered.dump(2)));

  THotKeys store(hotkeysFile());
  // After the rebuild the global part is second again, right behind the version part.
  EXPECT_EQ(std::next(store.Data().begin()).key(), "Global GUI ShortCuts");
  // The key F comes from the reordered file, and CTRL was left as the defaults have it.
  EXPECT_EQ(store.GetGlobalShortcut(QStringLiteral("Reload")), QKeySequence(Qt::CTRL | Qt::Key_F));
  EXPECT_EQ(store.FindHotkeyCommand(QStringLiteral("Tab Management"), QStringLiteral("VST - Tab Management"),
                                    'C', Qt::NoModifier),
            QStringLiteral("Compare Tabs"));
}

TEST_F(HotKeysStore, EntriesWithMissingOrOddMembersNeverMatchAndNeverFail) {
  ordered_json file = DefaultHotkeysDocument();
  ordered_json &list = file["Component Hotkeys"]["Tab Management"]["VST - Tab Management"];
  // The version is current, so the file is taken without a rebuild and the lookups meet these odd
  // entries themselves.
  list["Delete Tab(s)"].erase("KEY");
  list["Compare Tabs"]["SHIFT"] = "yes";
  list["Odd"] = 5;
  file["Global GUI ShortCuts"]["New"] = "Ctrl+N";
  writeFile(hotkeysFile(), QByteArray::fromStdString(file.dump(2)));

  THotKeys store(hotkeysFile());
  const QString group = QStringLiteral("Tab Management"), component = QStringLiteral("VST - Tab Management");
  EXPECT_TRUE(store.FindHotkeyCommand(group, component, 46, Qt::NoModifier).isEmpty());
  // "yes" is not a true flag, so SHIFT counts as not set: C alone finds the command, and Shift+C
  // does not.
  EXPECT_EQ(store.FindHotkeyCommand(group, component, 'C', Qt::NoModifier), QStringLiteral("Compare Tabs"));
  EXPECT_TRUE(store.FindHotkeyCommand(group, component, 'C', Qt::ShiftModifier).isEmpty());
  EXPECT_TRUE(store.GetGlobalShortcut(QStringLiteral("New")).isEmpty());
  // "New" is at position 17. Its value is a text and not an entry, so there is no caption to
  // return.
  EXPECT_EQ(store.GetGlobalCaptionID(17), -1);
  // Nothing is expected of these two calls except that they return; an entry that is not an object
  // must not make them throw.
  store.SetGlobalHotkey(17, 'N', Qt::ControlModifier);
  store.ClearGlobalHotkey(17);
}

TEST_F(HotKeysStore, FailedWritesLeaveTheErrorText) {
  // The folder is not created, so writing the defaults fails. The store must still be usable with
  // the defaults in memory.
  const QString folder = homeFile(QStringLiteral("no-such-folder"));
  THotKeys store(folder + QStringLiteral("/Hotkeys.qnh"));
  EXPECT_FALSE(store.ErrorText().isEmpty());
  EXPECT_EQ(store.Data(), DefaultHotkeysDocument());
  // Needed before the save: an unchanged store would report success without trying to write.
  store.ClearGlobalHotkey(3);
  EXPECT_FALSE(store.SaveHotkeys());
  EXPECT_FALSE(store.ErrorText().isEmpty());
}

TEST_F(HotKeysStore, ByteOrderMarkIsAccepted) {
  ordered_json file = DefaultHotkeysDocument();
  file["Global GUI ShortCuts"]["Close"]["KEY"] = 'Q';
  // The mark precedes the JSON text and has to be skipped, not reported as an unusable file.
  writeFile(hotkeysFile(), QByteArray("\xEF\xBB\xBF") + QByteArray::fromStdString(file.dump(2)));
  THotKeys store(hotkeysFile());
  EXPECT_TRUE(store.ErrorText().isEmpty()) << store.ErrorText().toStdString();
  // Only the key was changed to Q; CTRL is still the default's.
  EXPECT_EQ(store.GetGlobalShortcut(QStringLiteral("Close")), QKeySequence(Qt::CTRL | Qt::Key_Q));
}

// The keys a copy changed go into the file as it is when it saves: another copy's keys stay.
// Where the file is gone or no hotkeys file of this version any more, the copy's whole data are
// written, as at its first save.
TEST_F(HotKeysStore, ASaveWritesOnlyThisCopysKeysIntoTheFileAsItIsThen) {
  struct Case {
    const char *what;
    // Runs between this copy's change and its save, and stands for whatever else happens to the
    // file in that time.
    std::function<void(const QString &file)> meanwhile;
    bool otherKeyStays;
  };
  const std::vector<Case> cases = {
      {"another copy changed another key",
       [](const QString &file) {
         THotKeys other(file);
         // Position 1 is "Auto Focus". The other copy changes one global and one component key, so
         // both parts of the file are covered.
         other.SetGlobalHotkey(1, 'W', Qt::ControlModifier);
         other.Data()["Component Hotkeys"]["Tab Management"]["VST - Tab Management"]["Compare Tabs"]["KEY"] =
             'X';
         other.SetChanged();
         // ASSERT leaves only the lambda when it fails, and it compiles here because the lambda
         // returns nothing.
         ASSERT_TRUE(other.SaveHotkeys());
       },
       true},
      {"the file was removed", [](const QString &file) { QFile::remove(file); }, false},
      {"the file is of another version",
       [](const QString &file) { writeFile(file, QByteArray::fromStdString(olderDocument(13).dump(2))); },
       false},
  };
  const QString group = QStringLiteral("Tab Management"), component = QStringLiteral("VST - Tab Management");
  for (const Case &item : cases) {
    SCOPED_TRACE(item.what);
    // Each case starts from freshly written defaults, not from what the case before left behind.
    QFile::remove(hotkeysFile());
    THotKeys store(hotkeysFile());
    // Position 0 is "Open Settings", which no case changes from outside, so the two copies never
    // compete for the same key.
    store.SetGlobalHotkey(0, 'Q', Qt::ControlModifier);
    item.meanwhile(hotkeysFile());
    ASSERT_TRUE(store.SaveHotkeys()) << store.ErrorText().toStdString();

    THotKeys reread(hotkeysFile());
    EXPECT_EQ(reread.GetGlobalShortcut(QStringLiteral("Open Settings")), QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Ctrl+W is the other copy's key; Ctrl+Alt+F is the default that comes back when this copy's
    // whole data are written.
    EXPECT_EQ(reread.GetGlobalShortcut(QStringLiteral("Auto Focus")),
              item.otherKeyStays ? QKeySequence(Qt::CTRL | Qt::Key_W)
                                 : QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F));
    EXPECT_EQ(reread.FindHotkeyCommand(group, component, 'X', Qt::NoModifier),
              item.otherKeyStays ? QStringLiteral("Compare Tabs") : QString());
    // Here the save merges nothing. The file must be the full dump of this copy's document, even
    // where a file of version 13 was present.
    if (!item.otherKeyStays)
      EXPECT_EQ(readFile(hotkeysFile()).toStdString(), dumped(store.Data()));
  }
}

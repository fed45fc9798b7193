/*
 * Builds the default hotkeys document from compiled-in tables. Rows are grouped into lists by
 * small functions, joined with operator+, and turned into JSON by entriesObject() and
 * entryObject(); DefaultHotkeysDocument() puts the version block, the global part and the
 * component part together in the order THotKeys looks them up by position. Since ordered_json
 * keeps insertion order, the order of rows here is the order in a newly written file.
 * GlobalShortcutCommand() searches the same global table the other way, from caption number to
 * command name.
 */
#include "shell/stores/HotKeysDefaults.h"

#include <QtGlobal>

#include "headless/texts/TextNames.h"

#include <initializer_list>
#include <vector>

namespace quillon {

namespace {

using nlohmann::ordered_json;

// Bits that a row joins with |, so kCtrl | kAlt is 2 + 4 = 6. The joined value is a plain unsigned
// number that does not convert back to this enum by itself, which is why Entry keeps it as
// unsigned.
enum Modifier : unsigned { kNone = 0, kShift = 1, kCtrl = 2, kAlt = 4 };

// Stored key codes of the named keys; letters and digits are their own characters.
constexpr quint16 kEnter = 13, kEsc = 27, kSpace = 32, kPgUp = 33, kPgDn = 34, kUp = 38, kDown = 40,
                  kIns = 45, kDel = 46, kF12 = 123, kPlus = 187, kMinus = 189, kNoKey = 0;

// One default shortcut. The rows of the tables fill the members by position, so a member added or
// moved here shifts the meaning of every row; only the last one may be left out.
struct Entry {
  // Becomes the member name in the file, and an older file's keys are carried over by exact name.
  // Changing one letter makes a different entry: at the next rebuild the user's key for the former
  // name is dropped and the default applies. It must also be unique within its list.
  const char *command;
  // Letters are given as capitals, so 'P' is stored as 80. 0 means no key, for which
  // GetGlobalShortcut() returns an empty sequence. A new default here does not reach a user who
  // has a usable stored key for the command, because loading keeps that key even when the version
  // changes.
  quint16 key;
  unsigned modifiers;
  // Written as a number. A file of the current version keeps the numbers it was written with; only
  // a rebuild for another version takes them from here again, so renumbering these captions calls
  // for a new kHotkeysVersion.
  Cmp caption;
  // Unlike key and caption, a changed sign reaches existing files without a new version, because
  // applyDefaultGroupSigns() overwrites the stored one at each successful load of a current file.
  // Rows of different lists may carry the same sign, as "[due]" does in the chapter and tag lists.
  const char *groupSign = "";
};
using Entries = std::vector<Entry>;

// Joins two lists, the second one's rows following the first one's. Nothing checks for repeated
// commands or keys: a repeated command later keeps its first position but takes the last row's
// values, and of two rows with the same key FindHotkeyCommand() returns the earlier.
Entries operator+(Entries first, const Entries &second) {
  // `first` was passed by value, so the caller's list stays as it was even when it is a named one.
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Makes the JSON form of one row, with the member names that the matching and copying code of the
// store reads. For {"Save All", 'S', kCtrl | kShift, ...} that is KEY 83, SHIFT true, CTRL true
// and ALT false.
ordered_json entryObject(const Entry &entry, bool withGroupSign) {
  ordered_json object = ordered_json::object();
  object["Caption ID"] = int(entry.caption);  // the file keeps the number
  object["KEY"] = entry.key;
  // The comparison with 0 makes a real JSON boolean. A number such as 2 would not do: flagOf()
  // counts anything but a boolean as false, and copyKeys() refuses to carry it over.
  object["SHIFT"] = (entry.modifiers & kShift) != 0;
  object["CTRL"] = (entry.modifiers & kCtrl) != 0;
  object["ALT"] = (entry.modifiers & kAlt) != 0;
  // Component entries get the member even when the sign is empty, because applyDefaultGroupSigns()
  // fetches it with at(), which throws when the member is absent.
  if (withGroupSign)
    object["Group Sign"] = entry.groupSign;
  return object;
}

// Turns a list into an object keyed by command, in row order. The flag goes to every row alike:
// false for the global list, true for component lists.
ordered_json entriesObject(const Entries &entries, bool withGroupSign) {
  // Starting from an explicit object makes an empty list give {} and not null, which the
  // is_object() tests of the store would reject.
  ordered_json object = ordered_json::object();
  for (const Entry &entry : entries) object[entry.command] = entryObject(entry, withGroupSign);
  return object;
}

// The global table, shared by the default document and the caption search. Being a function-local
// static it is built once, at the first call, and the returned reference stays valid while the
// program runs.
const Entries &globalShortcuts() {
  // Row order matters: THotKeys addresses global entries by position in its document, and a
  // document made from the defaults has "Open Settings" at 0 and "Auto Focus" at 1. Apart from the
  // two rows with kNoKey, no two rows share a key with the same modifiers; keep it so, since Qt
  // treats equal shortcuts in one context as ambiguous. Captions must differ as well, because
  // GlobalShortcutCommand() stops at the first match.
  static const Entries entries = {
      {"Open Settings", 'P', kAlt, Cmp::Preferences},
      {"Auto Focus", 'F', kCtrl | kAlt, Cmp::AutofocusInputFieldsOff},
      {"Chapter Editors", 'C', kAlt, Cmp::ChapterEditors},
      {"Chapter Editor - Matroska", 'M', kCtrl | kShift, Cmp::ChapterEditorMatroska},
      {"Chapter Editor - OGG-OGM", 'O', kCtrl | kShift, Cmp::ChapterEditorOggOgm},
      {"Chapter Editor - multiAVCHD", 'A', kCtrl | kShift, Cmp::ChapterEditorMultiAVCHD},
      {"Chapter Editor - Converter", 'C', kCtrl | kShift, Cmp::ChapterEditorConverter},
      {"Multi Chapters", '1', kCtrl, Cmp::MultiChapters},
      {"Chapter Naming", '2', kCtrl, Cmp::ChapterNaming},
      {"Time Adjustment", '3', kCtrl, Cmp::TimeAdjustments},
      {"Split Chapters", '4', kCtrl, Cmp::SplitChapters},
      {"Special Tools OK and Exit", kEnter, kCtrl, Cmp::SpecialToolsActionExit},
      {"Special Tools OK only", kEnter, kCtrl | kAlt, Cmp::SpecialToolsActionOnly},
      {"Chapter Database", 'B', kAlt, Cmp::ChapterDatabase},
      {"Disc2mkv", 'D', kAlt, Cmp::Disc2mkvBluRayDvd},
      {"Matroska Tools", 'M', kAlt, Cmp::MatroskaTools},
      {"Matroska Tags", 'T', kCtrl | kAlt, Cmp::MatroskaToolsMatroskaTags},
      {"New", 'N', kCtrl, Cmp::New},
      {"Clear", kNoKey, kNone, Cmp::Clear},
      {"Open Files", 'O', kCtrl, Cmp::OpenFiles},
      {"Open Disc - Folder", 'O', kCtrl | kAlt, Cmp::OpenDiscOrFolder},
      {"Append Files", 'I', kCtrl, Cmp::AppendFiles},
      {"Append Disc - Folder", 'I', kCtrl | kAlt, Cmp::AppendDiscOrFolder},
      {"Reload", 'R', kCtrl, Cmp::Reload},
      {"Tabmanagement Open", 'T', kAlt, Cmp::TabManagement},
      {"Save File As", 'S', kCtrl | kAlt, Cmp::SaveFileAs},
      {"Save File", 'S', kCtrl, Cmp::SaveFile},
      {"Save All", 'S', kCtrl | kShift, Cmp::SaveFilesAllTabs},
      {"Close", 'W', kCtrl, Cmp::Close},
      {"Remove Chapters", 'C', kAlt | kShift, Cmp::RemoveChaptersMatroskaFiles},
      {"Remove Tags", 'T', kAlt | kShift, Cmp::RemoveTagsMatroskaFiles},
      {"Remove Track Statistics Tags", 'S', kAlt | kShift, Cmp::RemoveTrackStatisticsTagsMatroska},
      {"Add Track Statistics Tags", 'A', kAlt | kShift, Cmp::AddTrackStatisticsTagsMatroska},
      {"Exit", kNoKey, kNone, Cmp::QuillonExit},
      {"Exit Form2", kEsc, kShift, Cmp::ExitWindow2},
  };
  return entries;
}

// Moving between the fields of a panel and back to the page's main list.
Entries navigationBlock(bool withTextFavorites) {
  // With false the block leaves Enter unbound, which suits fields that have no favourites, such as
  // "Edit - Chapter Time". A field that gives Enter another meaning, such as "Edit - Edition
  // Duration", spells out its rows instead of using this block.
  Entries entries = {{"Select Prior Element", kUp, kNone, Cmp::SelectPriorChapter, "[spe]"},
                     {"Select Next Element", kDown, kNone, Cmp::SelectNextChapter, "[sne]"}};
  // Added before the Esc row, so that row ends the block in both forms: three rows with false,
  // four with true.
  if (withTextFavorites)
    entries.push_back({"Open Text Favorites", kEnter, kNone, Cmp::OpenTextFavorites, "[cft]"});
  entries.push_back({"Back To Main Component", kEsc, kNone, Cmp::FocusChapterVst, "[bmc]"});
  return entries;
}

// Options shared by the lists that load files from a selection. The block is appended to lists
// that already have their own rows, so those rows must leave L, R and E without modifiers free;
// otherwise the earlier row would win the lookup and the option would not be reached.
Entries loadingBlock() {
  return {{"Load Files Immediately", 'L', kNone, Cmp::LoadFilesImmediatelyToggle, "[lfi]"},
          {"Remove Files After Loading", 'R', kNone, Cmp::RemoveFilesAfterLoadingOff, "[rfl]"},
          {"Exit After Loading", 'E', kNone, Cmp::ExitAfterLoadingOff, "[eal]"}};
}

// "Chapter Naming" opens the naming tool and "Focus - Chapter Name" moves into the name field:
// two different commands, so they carry different group signs and can be rebound separately.
Entries flatChapterListBlock() {
  // Used for both the OGG-OGM and the multiAVCHD list, so a row added here appears in both. The
  // latter appends its own row on plain T, which therefore has to stay unused here. Many keys come
  // in pairs where Shift selects a variant: 4 is "FPS Files" and Shift+4 is its append mode.
  return {
      {"Add Chapter first", 'Q', kNone, Cmp::InsertChapterBeginning, "[acf]"},
      {"Add Chapter before", 'W', kNone, Cmp::InsertChapterBeforeSelected, "[acb]"},
      {"Add Chapter after", 'E', kNone, Cmp::InsertChapterAfterSelected, "[aca]"},
      {"Add Chapter last", 'R', kNone, Cmp::InsertChapterEnd, "[acl]"},
      {"Duplicate Element", 'D', kNone, Cmp::DuplicateSelectedChapter, "[due]"},
      {"Move Element UP", 'M', kShift, Cmp::MoveSelectedChapterOneUp, "[mvu]"},
      {"Move Element DOWN", 'M', kNone, Cmp::MoveSelectedChapterOneDown, "[mvd]"},
      {"Delete Element", kDel, kNone, Cmp::DeleteSelectedChapter, "[dee]"},
      {"Multi Chapters", '1', kNone, Cmp::MultiChapters, "[fmc]"},
      {"Chapter Naming", '2', kNone, Cmp::ChapterNaming, "[fnm]"},
      {"Time Adjustment", '3', kNone, Cmp::TimeAdjustments, "[fta]"},
      {"FPS Files", '4', kNone, Cmp::SourceFpsFiles, "[ffo]"},
      {"FPS Files - Append Mode", '4', kShift, Cmp::SourceFpsFilesAppendMode, "[ffa]"},
      {"Disc Files", '5', kNone, Cmp::DiscFiles, "[dfo]"},
      {"Disc Files - Append Mode", '5', kShift, Cmp::DiscFilesAppendMode, "[dfa]"},
      {"Copy Element", 'C', kNone, Cmp::CopyChapter, "[coe]"},
      {"Cut Element", 'X', kNone, Cmp::CutChapter, "[cue]"},
      {"Paste Element", 'V', kNone, Cmp::PasteChapter, "[pel]"},
      {"Focus - Chapter Name", kEnter, kNone, Cmp::FocusChapterName, "[fcn]"},
      {"Focus - Chapter Time", kEnter, kShift, Cmp::FocusChapterTime, "[fct]"},
      {"Duplicate Tab", 'D', kShift, Cmp::DuplicateTab, "[dut]"},
      {"Append Files", 'A', kNone, Cmp::AppendFiles, "[afi]"},
      {"Append Disc Or Folder", 'A', kShift, Cmp::AppendFilesDiscFolder, "[adf]"},
      {"Save File As", 'S', kNone, Cmp::SaveFileAs, "[sfa]"},
      {"Save File", 'S', kShift, Cmp::SaveFile, "[svf]"},
  };
}

// A list with one row, used alone for plain text fields and as the left side of + where a field
// has more commands. The "[cft]" sign is also given to other commands on plain Enter, such as
// "Select Alternate Folder".
Entries openTextFavorites() {
  return {{"Open Text Favorites", kEnter, kNone, Cmp::OpenTextFavorites, "[cft]"}};
}

// The list for chapters with editions and sub-chapters. On Q, W, E and R, Shift turns the chapter
// command into the matching edition command: Q is "Add Chapter first", Shift+Q is "Add Edition
// first". Rows that the flat list also has keep the same key and sign there, though the caption
// may differ.
Entries matroskaChapterList() {
  // U and H each occur twice, once for an edition and once for a chapter, with equal signs.
  // FindHotkeyCommand() returns the first match in file order, so with these defaults U gives
  // "Edition Default" and H gives "Edition Hidden". Moving the chapter rows above the edition rows
  // would change both answers.
  return {
      {"Add Edition first", 'Q', kShift, Cmp::InsertEditionBeginning},
      {"Add Edition before", 'W', kShift, Cmp::InsertEditionBeforeSelected},
      {"Add Edition after", 'E', kShift, Cmp::InsertEditionAfterSelected},
      {"Add Edition last", 'R', kShift, Cmp::InsertEditionEnd},
      {"Add Chapter first", 'Q', kNone, Cmp::InsertChapterBeginning, "[acf]"},
      {"Add Chapter before", 'W', kNone, Cmp::InsertChapterBeforeSelected, "[acb]"},
      {"Add Chapter after", 'E', kNone, Cmp::InsertChapterAfterSelected, "[aca]"},
      {"Add Chapter last", 'R', kNone, Cmp::InsertChapterEnd, "[acl]"},
      {"Add Sub-Chapter first", 'Y', kShift, Cmp::InsertChapterFirstSubChapter},
      {"Add Sub-Chapter last", 'Y', kNone, Cmp::InsertChapterLastSubChapter},
      {"Duplicate Element", 'D', kNone, Cmp::DuplicateSelectedElement, "[due]"},
      {"Move Element UP", 'M', kShift, Cmp::MoveSelectedElementOneUp, "[mvu]"},
      {"Move Element DOWN", 'M', kNone, Cmp::MoveSelectedElementOneDown, "[mvd]"},
      {"Delete Element", kDel, kNone, Cmp::DeleteSelectedElement, "[dee]"},
      {"Create Matroska Tags", 'T', kNone, Cmp::CreateMatroskaTags},
      {"Multi Chapters", '1', kNone, Cmp::MultiChapters, "[fmc]"},
      {"Chapter Naming", '2', kNone, Cmp::ChapterNaming, "[fnm]"},
      {"Time Adjustment", '3', kNone, Cmp::TimeAdjustments, "[fta]"},
      {"FPS Files", '4', kNone, Cmp::SourceFpsFiles, "[ffo]"},
      {"FPS Files - Append Mode", '4', kShift, Cmp::SourceFpsFilesAppendMode, "[ffa]"},
      {"Disc Files", '5', kNone, Cmp::DiscFiles, "[dfo]"},
      {"Disc Files - Append Mode", '5', kShift, Cmp::DiscFilesAppendMode, "[dfa]"},
      {"Expand Nodes", kPlus, kNone, Cmp::ExpandAllNodes, "[noe]"},
      {"Collapse Nodes", kMinus, kNone, Cmp::CollapseAllNodes, "[noc]"},
      {"Copy Element", 'C', kNone, Cmp::CopyElement, "[coe]"},
      {"Cut Element", 'X', kNone, Cmp::CutElement, "[cue]"},
      {"Paste Element", 'V', kNone, Cmp::PasteElement, "[pel]"},
      {"Paste Sub-Element", 'B', kNone, Cmp::PasteAsSubChapter, "[pes]"},
      {"Edition Default", 'U', kNone, Cmp::EditionDefaultOnOff, "[fde]"},
      {"Edition Hidden", 'H', kNone, Cmp::EditionHiddenOnOff, "[fhi]"},
      {"Edition Ordered", 'O', kNone, Cmp::EditionOrderedOnOff},
      {"Chapter Enabled", 'U', kNone, Cmp::ChapterEnabledOnOff, "[fde]"},
      {"Chapter Hidden", 'H', kNone, Cmp::ChapterHiddenOnOff, "[fhi]"},
      {"Focus - Chapter Name", kEnter, kNone, Cmp::FocusChapterName, "[fcn]"},
      {"Focus - Chapter Time", kEnter, kShift, Cmp::FocusChapterTime, "[fct]"},
      {"Focus - Chapter SegmentUID", kEnter, kAlt, Cmp::FocusChapterSegmentUID},
      {"Duplicate Tab", 'D', kShift, Cmp::DuplicateTab, "[dut]"},
      {"Append Files", 'A', kNone, Cmp::AppendFiles, "[afi]"},
      {"Append Disc Or Folder", 'A', kShift, Cmp::AppendFilesDiscFolder, "[adf]"},
      {"Save File As", 'S', kNone, Cmp::SaveFileAs, "[sfa]"},
      {"Save File", 'S', kShift, Cmp::SaveFile, "[svf]"},
      {"Video Play", 'P', kNone, Cmp::PlayOpenFile, "[pof]"},
  };
}

// Every signed row here has a counterpart in dvdTitleList() with the same key, modifiers and sign,
// even where the command is named differently: Space is "Use mpls" here and "Use Title" there. The
// rows without a sign exist only in this list. A key changed on a signed row should be changed in
// both lists to keep them alike.
Entries blurayTitleList() {
  return {
      {"Use mpls", kSpace, kNone, Cmp::UseMplsOnOff, "[dtu]"},
      {"Ready For Batch", kSpace, kCtrl, Cmp::ReadyBatchOff, "[drb]"},
      {"Run Batch", 'B', kNone, Cmp::RunBatchProcess, "[dbs]"},
      {"Multi Edition Prepare", 'D', kNone, Cmp::PrepareMultiEditions, "[dme]"},
      {"Load Subtitle File", 'S', kNone, Cmp::LoadSubtitleFile, "[dls]"},
      {"Load Empty Subtitle", 'S', kShift, Cmp::LoadEmptySubtitleFile, "[des]"},
      {"Create MKV", 'M', kNone, Cmp::CreateMkv, "[dmc]"},
      {"Text Favs - Tracks", kEnter, kNone, Cmp::TextFavoritesTrackName, "[dtf]"},
      {"Cutting", 'C', kNone, Cmp::CuttingAndJoin, "[dcj]"},
      {"Play-Open Files", 'P', kNone, Cmp::PlayOpenFiles, "[dpo]"},
      {"Open eac3to Options", 'E', kNone, Cmp::Eac3toFavoritesOptions},
      {"eac3to Output Format", 'A', kNone, Cmp::Eac3toChangeAudioFormat},
      {"Audio Convert", 'A', kShift, Cmp::ConvertAudio},
      {"Extract All Subs", 'X', kNone, Cmp::ExtractAllSubtitles},
      {"Only Checked Subs", 'Y', kNone, Cmp::OnlyCheckedSubtitlesOff},
      {"Extract Track", 'T', kNone, Cmp::ExtractTrack},
      {"Extract Tracks", 'T', kShift, Cmp::ExtractTracks2},
      {"Remove Duplicate m2ts", 'R', kNone, Cmp::RemoveDuplicateM2tsOff},
      {"Ignore First m2ts", 'F', kNone, Cmp::IgnoreFirstM2tsFileOff},
      {"Ignore Last m2ts", 'L', kNone, Cmp::IgnoreLastM2tsFileOff},
      {"Open Disc Title Profiles", 'Q', kCtrl, Cmp::OpenDiscTitleProfiles, "[tpo]"},
      {"Add Title Profile", 'Q', kAlt, Cmp::AddNewProfile, "[tpa]"},
      {"Use Last Profile", 'Q', kNone, Cmp::ApplyLastUsedProfile, "[tpl]"},
  };
}

// The DVD counterpart of the Blu-ray list, without its eac3to, extraction and m2ts rows. All rows
// carry a sign, and each sign is found in the Blu-ray list too.
Entries dvdTitleList() {
  return {
      {"Use Title", kSpace, kNone, Cmp::UseTitleMenuOff, "[dtu]"},
      {"Ready For Batch", kSpace, kCtrl, Cmp::ReadyBatchOff, "[drb]"},
      {"Run Batch", 'B', kNone, Cmp::RunBatchProcess, "[dbs]"},
      {"Multi Edition Demux", 'D', kNone, Cmp::MultiEditionDemux, "[dme]"},
      {"Load Subtitle File", 'S', kNone, Cmp::LoadSubtitleFile, "[dls]"},
      {"Load Empty Subtitle", 'S', kShift, Cmp::LoadEmptySubtitleFile, "[des]"},
      {"Create MKV", 'M', kNone, Cmp::CreateMkv, "[dmc]"},
      {"Text Favs - Tracks", kEnter, kNone, Cmp::TextFavoritesTrackName, "[dtf]"},
      {"Cutting", 'C', kNone, Cmp::CuttingAndJoin, "[dcj]"},
      {"Play-Open Files", 'P', kNone, Cmp::PlayOpenFiles, "[dpo]"},
      {"Open Disc Title Profiles", 'Q', kCtrl, Cmp::OpenDiscTitleProfiles, "[tpo]"},
      {"Add Title Profile", 'Q', kAlt, Cmp::AddNewProfile, "[tpa]"},
      {"Use Last Profile", 'Q', kNone, Cmp::ApplyLastUsedProfile, "[tpl]"},
  };
}

// Q, W, E and R add an element one level deeper each time: Tags, Tag, SimpleTag and Sub-SimpleTag.
// "Use Last Profile" is on Y here but on Q in the disc title lists; the two are independent
// entries, because lookup and carry-over go by group and component as well as by command.
Entries tagsList() {
  return {
      {"Add Tags Last", 'Q', kNone, Cmp::InsertTagsEnd},
      {"Add Tag Last", 'W', kNone, Cmp::InsertTagEnd},
      {"Add SimpleTag Last", 'E', kNone, Cmp::InsertSimpleTagEnd},
      {"Add Sub-SimpleTag Last", 'R', kNone, Cmp::InsertSubSimpleTagEnd},
      {"Consolidate SimpleTag", 'C', kShift, Cmp::ConsolidateSimpleTagElements},
      {"Duplicate Element", 'D', kNone, Cmp::DuplicateSelectedElement, "[due]"},
      {"Move Element UP", 'M', kShift, Cmp::MoveSelectedElementOneUp, "[mvu]"},
      {"Move Element DOWN", 'M', kNone, Cmp::MoveSelectedElementOneDown, "[mvd]"},
      {"Delete Element", kDel, kNone, Cmp::DeleteSelectedElement, "[dee]"},
      {"Copy Element", 'C', kNone, Cmp::CopyElement, "[coe]"},
      {"Cut Element", 'X', kNone, Cmp::CutElement, "[cue]"},
      {"Paste Element", 'V', kNone, Cmp::PasteElement, "[pel]"},
      {"Paste Sub-Element", 'B', kNone, Cmp::PasteSimpleTagAsSubSimpleTag, "[pes]"},
      {"Focus - Tag Main Edit", kEnter, kNone, Cmp::FocusTagStringBinaryTagElementUID},
      {"Expand Nodes", kPlus, kNone, Cmp::ExpandAllNodes, "[noe]"},
      {"Collapse Nodes", kMinus, kNone, Cmp::CollapseAllNodes, "[noc]"},
      {"Duplicate Tab", 'D', kShift, Cmp::DuplicateTab, "[dut]"},
      {"Append Files", 'A', kNone, Cmp::AppendFiles, "[afi]"},
      {"Append Disc Or Folder", 'A', kShift, Cmp::AppendFilesFolder, "[adf]"},
      {"Save File As", 'S', kNone, Cmp::SaveFileAs, "[sfa]"},
      {"Save File", 'S', kShift, Cmp::SaveFile, "[svf]"},
      {"Video Play", 'P', kNone, Cmp::PlayOpenFile, "[pof]"},
      {"Open Tags Profiles", 'Y', kCtrl, Cmp::OpenTagsProfiles},
      {"Use Last Profile", 'Y', kNone, Cmp::ApplyLastUsedProfile},
      {"Append Last Profile", 'Y', kShift, Cmp::AppendLastUsedProfile},
  };
}

// One pair of arrow keys serves three purposes, told apart by modifiers: plain moves between
// elements, Ctrl changes the TargetTypeValue and Alt the TargetValue. This works because
// entryMatches() compares all three flags exactly, so Ctrl+Up does not also match the plain Up
// row.
Entries tagElementUidEdit() {
  return {
      {"Select Prior Element", kUp, kNone, Cmp::SelectPriorElement, "[spe]"},
      {"Select Next Element", kDown, kNone, Cmp::SelectNextElement, "[sne]"},
      {"Change TargetTypeValue UP", kUp, kCtrl, Cmp::TargetTypeValueUp, "[ipc1]"},
      {"Change TargetTypeValue DOWN", kDown, kCtrl, Cmp::TargetTypeValueDown, "[inc1]"},
      {"Change TargetValue UP", kUp, kAlt, Cmp::TargetValueUp, "[ipc2]"},
      {"Change TargetValue DOWN", kDown, kAlt, Cmp::TargetValueDown, "[inc2]"},
      {"Change TagUID Type UP", kPgUp, kCtrl, Cmp::TagUIDTypeUp},
      {"Change TagUID Type DOWN", kPgDn, kCtrl, Cmp::TagUIDTypeDown},
      {"Add TagElementUID", kEnter, kNone, Cmp::AddTagElementUID},
      {"Edit TagElement And UID", kEnter, kShift, Cmp::EditTagElementAndUid},
      {"Delete TagElementUID", kDel, kShift, Cmp::DeleteTagElementUID},
      {"Back To Main Component", kEsc, kNone, Cmp::FocusTagsVst, "[bmc]"},
  };
}

// Ctrl and Alt with the arrows have the same signs as in the UID field, "[ipc1]" to "[inc2]", but
// change the tag name and the tag language here. Plain Enter differs too: it opens the favourites,
// while the UID field adds an element.
Entries tagStringBinaryEdit() {
  return {
      {"Select Prior Element", kUp, kNone, Cmp::SelectPriorElement, "[spe]"},
      {"Select Next Element", kDown, kNone, Cmp::SelectNextElement, "[sne]"},
      {"Open Text Favorites", kEnter, kNone, Cmp::OpenTextFavorites, "[cft]"},
      {"Change TagName UP", kUp, kCtrl, Cmp::TagNameUp, "[ipc1]"},
      {"Change TagName DOWN", kDown, kCtrl, Cmp::TagNameDown, "[inc1]"},
      {"Change TagLanguage UP", kUp, kAlt, Cmp::TagLanguageUp, "[ipc2]"},
      {"Change TagLanguage DOWN", kDown, kAlt, Cmp::TagLanguageDown, "[inc2]"},
      {"Back To Main Component", kEsc, kNone, Cmp::FocusTagsVst, "[bmc]"},
  };
}

// None of these rows has a group sign, not even "Video Play", which carries "[pof]" in the chapter
// and tag lists. All of them therefore store an empty sign in the file.
Entries menuSourceFiles() {
  return {
      {"Video Play", 'P', kNone, Cmp::PlayOpenFile},
      {"Create Main Play File", 'P', kAlt, Cmp::CreateManPlayFile},
      {"Main Video Play", 'P', kShift, Cmp::PlayMainFile},
      {"Setup Hard-Linking", 'H', kNone, Cmp::SetUpHardLinking},
      {"Delete Hard-Linking", 'H', kShift, Cmp::DeleteHardLinking},
      {"Medium-Linking Chapter Option", 'C', kNone, Cmp::MediumLinkingSimpleToggleChapter},
      {"Create Medium-Linking: Simple", 'M', kNone, Cmp::CreateSimpleMediumLinking},
      {"Add Menu Edition", 'E', kNone, Cmp::AddMenuEdition},
      {"Add File To Menu Edition", 'F', kNone, Cmp::AddFileMenuEdition},
      {"Menu Auto Task", 'A', kNone, Cmp::ToggleAutomaticTask},
      {"Menu Auto Task File Edition", 'Y', kNone, Cmp::AutomaticTaskToggleFileEdition},
      {"Menu Auto Task Start All", 'Q', kNone, Cmp::ExecuteAutomaticTaskAllFiles},
      {"Menu Auto Task Start Selected", 'Q', kShift, Cmp::ExecuteAutomaticTaskSelected},
      {"Focus VST menu", 'V', kNone, Cmp::FocusOnMenuVst},
      {"Focus Menu-Editon Name", 'N', kNone, Cmp::FocusMenuEditionName},
      {"Exit Matroska Menu", kEsc, kShift, Cmp::ExitMatroskaMenu},
  };
}

// A control and its shortcuts. The name must equal, character for character, the one its key
// handler passes to FindHotkeyCommand(); otherwise the lookup finds no component and returns an
// empty command.
struct Component {
  const char *name;
  Entries entries;
};
// A page or window with its controls. Component names need to be unique only within a group: "VST
// - Chapters" stands in three groups, and the group name tells them apart.
struct Group {
  const char *name;
  std::vector<Component> components;
};

// The whole component part as nested lists. It is built anew on every call, unlike the global
// table, and that includes loading a file of the current version, since the group signs are taken
// from a fresh default document. A group, component or command added here appears in existing
// files only after kHotkeysVersion changes, because a current file receives nothing but signs.
std::vector<Group> componentHotkeys() {
  // Written out instead of using navigationBlock(), because Enter has three meanings in this
  // field: plain opens the chapter selection, Shift links by UID only and Alt links by UID and
  // duration.
  const Entries segmentUidEdit = {
      {"Select Prior Element", kUp, kNone, Cmp::SelectPriorChapter, "[spe]"},
      {"Select Next Element", kDown, kNone, Cmp::SelectNextChapter, "[sne]"},
      {"Load Matroska File", 'M', kNone, Cmp::LoadMatroskaFile, "[lmf]"},
      {"Open Chapter Selection", kEnter, kNone, Cmp::OpenChapterSelection},
      {"Segment-Linking UID Only", kEnter, kShift, Cmp::ChapterLinkingUidOnly},
      {"Segment-Linking UID + Duration", kEnter, kAlt, Cmp::ChapterLinkingUidFileDuration},
      {"Back To Main Component", kEsc, kNone, Cmp::FocusChapterVst, "[bmc]"},
  };
  // The braces nest as group, component and row. Where lists are joined, the left or right side
  // must say Entries{...}, since a bare braced list cannot be an operand of +. Group and component
  // names are also path parts for carrying over keys, so renaming one resets the user's keys for
  // everything below it at the next rebuild.
  return {
      {"Matroska Chapters",
       {
           {"VST - Chapters", matroskaChapterList()},
           {"Edit - Edition UID", navigationBlock(false)},
           {"Edit - Edition Duration",
            {{"Select Prior Element", kUp, kNone, Cmp::SelectPriorChapter, "[spe]"},
             {"Select Next Element", kDown, kNone, Cmp::SelectNextChapter, "[sne]"},
             {"Extract File Duration", kEnter, kNone, Cmp::ExtractDurationFromFiles, "[cft]"},
             {"Back To Main Component", kEsc, kNone, Cmp::FocusChapterVst, "[bmc]"}}},
           {"Edit - Chapter Name",
            Entries{{"Add Chapter Name", kIns, kCtrl, Cmp::NewChapterName}} + navigationBlock(true)},
           {"Edit - Chapter Time", navigationBlock(false)},
           {"Edit - Chapter SegmentUID", segmentUidEdit},
       }},
      {"OGG-OGM Chapters",
       {
           {"VST - Chapters", flatChapterListBlock()},
           {"Edit - Chapter Name", navigationBlock(true)},
           {"Edit - Chapter Time", navigationBlock(false)},
       }},
      {"multiAVCHD Chapters",
       {
           {"VST - Chapters", flatChapterListBlock() + Entries{{"Thumbnail Time Generator", 'T', kNone,
                                                                Cmp::OpenThumbnailTimeGenerator}}},
           {"Edit - Chapter Name", navigationBlock(true)},
           {"Edit - Chapter Time", navigationBlock(false)},
       }},
      {"Chapter Naming",
       {
           {"ComboBox - Chapter Name",
            {{"Open Text Favorites", kEnter, kNone, Cmp::OpenTextFavorites, "[cft]"},
             {"Load Name List", kEnter, kShift, Cmp::LoadNameListTextFile},
             {"Clear Name List", kEsc, kShift, Cmp::ClearNameList},
             {"Change Action Range UP", kF12, kCtrl, Cmp::ActionRangePriorItem},
             {"Change Action Range DOWN", kF12, kNone, Cmp::ActionRangeNextItem}}},
       }},
      {"Chapter Converter",
       {
           {"Edit - Alternate Folder",
            {{"Select Alternate Folder", kEnter, kNone, Cmp::SelectAlternateFolder, "[cft]"}}},
           {"Edit - Load WAV File", {{"Load WAV File", kEnter, kNone, Cmp::LoadWavFile, "[cft]"}}},
           {"Edit - Album Title", openTextFavorites()},
           {"Edit - Main Performer", openTextFavorites() + Entries{{"Main Performer For All", kEnter, kShift,
                                                                    Cmp::UseMainPerformerAllTracks}}},
       }},
      {"Bluray To mkv",
       {
           {"Edit - Source",
            {{"Open Bluray - Folder", kEnter, kNone, Cmp::SelectBluRayFolder, "[cft]"},
             {"Open mpls", kEnter, kShift, Cmp::SelectMpls}}},
           {"Edit - Target", {{"Open Target Folder", kEnter, kNone, Cmp::SelectTargetFolder, "[cft]"}}},
           {"VST - BD2mkv", blurayTitleList()},
           {"Edit - Track Name", openTextFavorites()},
           {"Edit - Edition Name", openTextFavorites()},
           {"Edit - eac3to Options", openTextFavorites()},
       }},
      {"DVD To mkv",
       {
           {"Edit - Source",
            {{"Open DVD - Folder", kEnter, kNone, Cmp::SelectDvdFolder, "[cft]"},
             {"Open IFO", kEnter, kShift, Cmp::SelectIfos}}},
           {"Edit - Target", {{"Open Target Folder", kEnter, kNone, Cmp::SelectTargetFolder, "[cft]"}}},
           {"VST - DVD2mkv", dvdTitleList()},
           {"Edit - Track Name", openTextFavorites()},
           {"Edit - Edition Name", openTextFavorites()},
       }},
      {"Matroska Tags",
       {
           {"VST - Tags", tagsList()},
           {"Edit - TagElementUID", tagElementUidEdit()},
           {"Edit - TagStringBinary", tagStringBinaryEdit()},
           {"ComboBox - TagName", openTextFavorites()},
       }},
      {"Matroska Menu",
       {
           {"ComboBox - Source",
            {{"Open Matroska Folder", kEnter, kNone, Cmp::SelectFolderMatroskaFiles, "[cft]"},
             {"Open Matroska Files", kEnter, kShift, Cmp::SelectMatroskaFiles}}},
           {"ComboBox - Matroska-Linking Mode",
            {{"Start Matroska Menu", kEnter, kNone, Cmp::StartMatroskaMenu, "[cft]"}}},
           {"VST - Source Files", menuSourceFiles()},
           {"Edit - Edition Name",
            openTextFavorites() +
                Entries{{"Load Menu Edition Name", kIns, kNone, Cmp::LoadMenuEditionName},
                        {"Save Menu Edition Name", kIns, kShift, Cmp::SaveMenuEditionName},
                        {"Set Default Menu Edition", kEnter, kShift, Cmp::SetDefaultMenuEdition},
                        {"Focus VST Source", kEsc, kNone, Cmp::BackSourceVst},
                        {"Focus VST menu", kEsc, kShift, Cmp::BachMenuVst}}},
           {"ComboBox - File Editions",
            {{"New Edition For All Files", kEnter, kNone, Cmp::ChangeFileEditiionsAllFiles, "[cft]"},
             {"New Edition From The Selected Files", kEnter, kShift, Cmp::ChangeFileEditiionsSelected}}},
           {"VST - Menu Editions",
            {{"Delete Element", kDel, kNone, Cmp::DeleteSelectedElement, "[dee]"},
             {"Clear", kDel, kShift, Cmp::ClearMatroskaMenu},
             {"Expand Nodes", kPlus, kNone, Cmp::ExpandAllNodes, "[noe]"},
             {"Collapse Nodes", kMinus, kNone, Cmp::CollapseAllNodes, "[noc]"},
             {"Focus Menu-Editon Name", 'N', kNone, Cmp::FocusMenuEditionName},
             {"Focus VST Source", kEsc, kNone, Cmp::BackSourceVst},
             {"Save Matroska Menu", 'S', kShift, Cmp::SaveMatroskaMenu}}},
       }},
      {"Source FPS Files",
       {
           {"List - FPS Files",
            Entries{{"Check-Uncheck File", kSpace, kNone, Cmp::FileToggleOnOff},
                    {"Load Selected File", kEnter, kNone, Cmp::LoadSelectedFile, "[lsf]"},
                    {"Load Checked Files", kEnter, kCtrl, Cmp::LoadCheckedFiles, "[lvf]"},
                    {"Load All Files", kEnter, kCtrl | kAlt, Cmp::LoadAllFiles, "[laf]"}} +
                loadingBlock()},
       }},
      {"Disc Files",
       {
           {"VST - MPLS Files",
            Entries{{"Load Selected File", kEnter, kNone, Cmp::LoadSelectedMpls, "[lsf]"},
                    {"Load Visible Files", kEnter, kCtrl, Cmp::LoadAllVisibleMpls, "[lvf]"},
                    {"Load All Files", kEnter, kCtrl | kAlt, Cmp::LoadAllMpls, "[laf]"}} +
                loadingBlock()},
           {"VST - IFO Files",
            Entries{{"Load Selected File", kEnter, kNone, Cmp::LoadSelectedIfoTitle, "[lsf]"},
                    {"Load Visible Files", kEnter, kCtrl, Cmp::LoadAllVisibleTitles, "[lvf]"},
                    {"Load All Files", kEnter, kCtrl | kAlt, Cmp::LoadAllTitles, "[laf]"}} +
                loadingBlock()},
       }},
      {"Text Favorites",
       {
           {"List - Text Favorites",
            {{"Use Text Favorite", kEnter, kNone, Cmp::UseText, "[tfu]"},
             {"Append Text Favorite", kEnter, kAlt, Cmp::AppendText, "[tfa]"}}},
           {"Edit - Text Favorite",
            {{"Use Text Favorite", kEnter, kNone, Cmp::UseText, "[tfu]"},
             {"Append Text Favorite", kEnter, kAlt, Cmp::AppendText, "[tfa]"},
             {"Prior Text Favorite", kUp, kNone, Cmp::PriorText, "[spe]"},
             {"Next Text Favorite", kDown, kNone, Cmp::NextText, "[sne]"},
             {"Add Text Favorite", kIns, kCtrl, Cmp::AddText},
             {"Edit Text Favorite", kIns, kAlt, Cmp::EditText},
             {"Delete Text Favorite", kDel, kCtrl, Cmp::DeleteText}}},
       }},
      {"Chapter Segment Linking",
       {
           {"VST - Chapter Segment Linking",
            {{"Create Chapter Linking", kEnter, kNone, Cmp::CreateLinkingSelectedChapter, "[lsf]"}}},
       }},
      {"Tab Management",
       {
           {"VST - Tab Management",
            {{"Delete Tab(s)", kDel, kNone, Cmp::DeleteTabs},
             {"Compare Tabs", 'C', kNone, Cmp::CompareTabs}}},
       }},
      {"Disc Title Proflies",
       {
           {"VST - Title Profiles",
            {{"Apply Profile", kEnter, kNone, Cmp::ApplyProfile, "[pap]"},
             {"Delete Profile", kDel, kNone, Cmp::DeleteProfile, "[pde]"}}},
           {"LaE - Profile Name", {{"Change Profile Name", kEnter, kNone, Cmp::ChangeName}}},
       }},
      {"Matroska Tags Profile",
       {
           {"VST - Tags Profiles",
            {{"Apply Tags Profile", kEnter, kNone, Cmp::ApplyProfile, "[pap]"},
             {"Append Tags Profile", 'A', kNone, Cmp::AppendProfile},
             {"Delete Tags Profile", kDel, kNone, Cmp::DeleteProfile, "[pde]"}}},
           {"LaE - Profile Name",
            {{"Change Profile Name", kEnter, kNone, Cmp::ChangeName},
             {"Add Tags Profile", kEnter, kCtrl, Cmp::AddTagsProfile}}},
       }},
  };
}

}  // namespace

// Returns a fresh document that the caller owns and may change; THotKeys uses it as its data, as
// the base for a rebuild and as the source of group signs. The three part names must equal the
// constants in HotKeys.cpp. If one differed, the file written from this document would fail the
// layout check at the next start and be rebuilt every time.
ordered_json DefaultHotkeysDocument() {
  ordered_json document = ordered_json::object();
  // The double braces make an object with one member, {"version": ...}, as nlohmann json reads a
  // list of string-first pairs as an object. This part must be added first, because the layout
  // check expects it at position 0.
  document["Quillon Hotkeys"] = ordered_json{{"version", kHotkeysVersion}};
  // Must be the second part: globalEntries() takes the member at position 1 without looking at its
  // name.
  document["Global GUI ShortCuts"] = entriesObject(globalShortcuts(), false);
  ordered_json groups = ordered_json::object();
  // Each turn builds the object of one group, with one member per component, so names repeated at
  // the same level would replace each other's contents.
  for (const Group &group : componentHotkeys()) {
    ordered_json components = ordered_json::object();
    for (const Component &component : group.components)
      components[component.name] = entriesObject(component.entries, true);
    // The move avoids copying a whole group; `components` is declared again in the next turn, so
    // its emptied state is not used.
    groups[group.name] = std::move(components);
  }
  // Must come last, because FindHotkeyCommand() takes the member at position 2 as the component
  // part.
  document["Component Hotkeys"] = std::move(groups);
  return document;
}

// Gives the global command that has this caption by default, for example "Open Settings" for the
// number of Cmp::Preferences. It searches the built-in table and not the loaded file, so the
// user's changes have no effect on it. The result is a name that GetGlobalShortcut() accepts.
QString GlobalShortcutCommand(int captionId) {
  for (const Entry &entry : globalShortcuts())
    if (int(entry.caption) == captionId)
      return QLatin1String(entry.command);
  // A number that no global row has gives an empty string, and that includes captions used only in
  // component lists, such as Cmp::PlayOpenFile.
  return {};
}

}  // namespace quillon

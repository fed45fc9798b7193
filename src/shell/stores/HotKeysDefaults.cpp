#include "shell/stores/HotKeysDefaults.h"

#include <QtGlobal>

#include <initializer_list>
#include <vector>

namespace quillon {

namespace {

using nlohmann::ordered_json;

enum Modifier : unsigned { kNone = 0, kShift = 1, kCtrl = 2, kAlt = 4 };

// Stored key codes of the named keys; letters and digits are their own characters.
constexpr quint16 kEnter = 13, kEsc = 27, kSpace = 32, kPgUp = 33, kPgDn = 34, kUp = 38, kDown = 40,
                  kIns = 45, kDel = 46, kF12 = 123, kPlus = 187, kMinus = 189, kNoKey = 0;

struct Entry {
  const char *command;
  quint16 key;
  unsigned modifiers;
  int captionId;
  const char *groupSign = "";
};
using Entries = std::vector<Entry>;

Entries operator+(Entries first, const Entries &second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

ordered_json entryObject(const Entry &entry, bool withGroupSign) {
  ordered_json object = ordered_json::object();
  object["Caption ID"] = entry.captionId;
  object["KEY"] = entry.key;
  object["SHIFT"] = (entry.modifiers & kShift) != 0;
  object["CTRL"] = (entry.modifiers & kCtrl) != 0;
  object["ALT"] = (entry.modifiers & kAlt) != 0;
  if (withGroupSign)
    object["Group Sign"] = entry.groupSign;
  return object;
}

ordered_json entriesObject(const Entries &entries, bool withGroupSign) {
  ordered_json object = ordered_json::object();
  for (const Entry &entry : entries) object[entry.command] = entryObject(entry, withGroupSign);
  return object;
}

const Entries &globalShortcuts() {
  static const Entries entries = {
      {"Open Settings", 'P', kAlt, 341},
      {"Auto Focus", 'F', kCtrl | kAlt, 423},
      {"Chapter Editors", 'C', kAlt, 1},
      {"Chapter Editor - Matroska", 'M', kCtrl | kShift, 393},
      {"Chapter Editor - OGG-OGM", 'O', kCtrl | kShift, 394},
      {"Chapter Editor - multiAVCHD", 'A', kCtrl | kShift, 395},
      {"Chapter Editor - Converter", 'C', kCtrl | kShift, 396},
      {"Multi Chapters", '1', kCtrl, 29},
      {"Chapter Naming", '2', kCtrl, 152},
      {"Time Adjustment", '3', kCtrl, 168},
      {"Split Chapters", '4', kCtrl, 899},
      {"Special Tools OK and Exit", kEnter, kCtrl, 424},
      {"Special Tools OK only", kEnter, kCtrl | kAlt, 425},
      {"Chapter Database", 'B', kAlt, 397},
      {"Disc2mkv", 'D', kAlt, 398},
      {"Matroska Tools", 'M', kAlt, 4},
      {"Matroska Tags", 'T', kCtrl | kAlt, 405},
      {"New", 'N', kCtrl, 345},
      {"Clear", kNoKey, kNone, 346},
      {"Open Files", 'O', kCtrl, 347},
      {"Open Disc - Folder", 'O', kCtrl | kAlt, 344},
      {"Append Files", 'I', kCtrl, 434},
      {"Append Disc - Folder", 'I', kCtrl | kAlt, 862},
      {"Reload", 'R', kCtrl, 354},
      {"Tabmanagement Open", 'T', kAlt, 840},
      {"Save File As", 'S', kCtrl | kAlt, 349},
      {"Save File", 'S', kCtrl, 350},
      {"Save All", 'S', kCtrl | kShift, 835},
      {"Close", 'W', kCtrl, 351},
      {"Remove Chapters", 'C', kAlt | kShift, 352},
      {"Remove Tags", 'T', kAlt | kShift, 353},
      {"Remove Track Statistics Tags", 'S', kAlt | kShift, 830},
      {"Add Track Statistics Tags", 'A', kAlt | kShift, 831},
      {"Exit", kNoKey, kNone, 422},
      {"Exit Form2", kEsc, kShift, 498},
  };
  return entries;
}

// Moving between the fields of a panel and back to the page's main list.
Entries navigationBlock(bool withTextFavorites) {
  Entries entries = {{"Select Prior Element", kUp, kNone, 446, "[spe]"},
                     {"Select Next Element", kDown, kNone, 447, "[sne]"}};
  if (withTextFavorites)
    entries.push_back({"Open Text Favorites", kEnter, kNone, 448, "[cft]"});
  entries.push_back({"Back To Main Component", kEsc, kNone, 449, "[bmc]"});
  return entries;
}

Entries loadingBlock() {
  return {{"Load Files Immediately", 'L', kNone, 494, "[lfi]"},
          {"Remove Files After Loading", 'R', kNone, 495, "[rfl]"},
          {"Exit After Loading", 'E', kNone, 496, "[eal]"}};
}

// "Chapter Naming" opens the naming tool and "Focus - Chapter Name" moves into the name field:
// two different commands, so they carry different group signs and can be rebound separately.
Entries flatChapterListBlock() {
  return {
      {"Add Chapter first", 'Q', kNone, 45, "[acf]"},
      {"Add Chapter before", 'W', kNone, 46, "[acb]"},
      {"Add Chapter after", 'E', kNone, 47, "[aca]"},
      {"Add Chapter last", 'R', kNone, 48, "[acl]"},
      {"Duplicate Element", 'D', kNone, 49, "[due]"},
      {"Move Element UP", 'M', kShift, 52, "[mvu]"},
      {"Move Element DOWN", 'M', kNone, 53, "[mvd]"},
      {"Delete Element", kDel, kNone, 50, "[dee]"},
      {"Multi Chapters", '1', kNone, 29, "[fmc]"},
      {"Chapter Naming", '2', kNone, 152, "[fnm]"},
      {"Time Adjustment", '3', kNone, 168, "[fta]"},
      {"FPS Files", '4', kNone, 241, "[ffo]"},
      {"FPS Files - Append Mode", '4', kShift, 430, "[ffa]"},
      {"Disc Files", '5', kNone, 242, "[dfo]"},
      {"Disc Files - Append Mode", '5', kShift, 431, "[dfa]"},
      {"Copy Element", 'C', kNone, 57, "[coe]"},
      {"Cut Element", 'X', kNone, 58, "[cue]"},
      {"Paste Element", 'V', kNone, 59, "[pel]"},
      {"Focus - Chapter Name", kEnter, kNone, 441, "[fcn]"},
      {"Focus - Chapter Time", kEnter, kShift, 442, "[fct]"},
      {"Duplicate Tab", 'D', kShift, 55, "[dut]"},
      {"Append Files", 'A', kNone, 434, "[afi]"},
      {"Append Disc Or Folder", 'A', kShift, 435, "[adf]"},
      {"Save File As", 'S', kNone, 349, "[sfa]"},
      {"Save File", 'S', kShift, 350, "[svf]"},
  };
}

Entries openTextFavorites() {
  return {{"Open Text Favorites", kEnter, kNone, 448, "[cft]"}};
}

Entries matroskaChapterList() {
  return {
      {"Add Edition first", 'Q', kShift, 112},
      {"Add Edition before", 'W', kShift, 113},
      {"Add Edition after", 'E', kShift, 114},
      {"Add Edition last", 'R', kShift, 115},
      {"Add Chapter first", 'Q', kNone, 45, "[acf]"},
      {"Add Chapter before", 'W', kNone, 46, "[acb]"},
      {"Add Chapter after", 'E', kNone, 47, "[aca]"},
      {"Add Chapter last", 'R', kNone, 48, "[acl]"},
      {"Add Sub-Chapter first", 'Y', kShift, 116},
      {"Add Sub-Chapter last", 'Y', kNone, 117},
      {"Duplicate Element", 'D', kNone, 369, "[due]"},
      {"Move Element UP", 'M', kShift, 370, "[mvu]"},
      {"Move Element DOWN", 'M', kNone, 371, "[mvd]"},
      {"Delete Element", kDel, kNone, 372, "[dee]"},
      {"Create Matroska Tags", 'T', kNone, 377},
      {"Multi Chapters", '1', kNone, 29, "[fmc]"},
      {"Chapter Naming", '2', kNone, 152, "[fnm]"},
      {"Time Adjustment", '3', kNone, 168, "[fta]"},
      {"FPS Files", '4', kNone, 241, "[ffo]"},
      {"FPS Files - Append Mode", '4', kShift, 430, "[ffa]"},
      {"Disc Files", '5', kNone, 242, "[dfo]"},
      {"Disc Files - Append Mode", '5', kShift, 431, "[dfa]"},
      {"Expand Nodes", kPlus, kNone, 432, "[noe]"},
      {"Collapse Nodes", kMinus, kNone, 433, "[noc]"},
      {"Copy Element", 'C', kNone, 373, "[coe]"},
      {"Cut Element", 'X', kNone, 374, "[cue]"},
      {"Paste Element", 'V', kNone, 375, "[pel]"},
      {"Paste Sub-Element", 'B', kNone, 111, "[pes]"},
      {"Edition Default", 'U', kNone, 436, "[fde]"},
      {"Edition Hidden", 'H', kNone, 437, "[fhi]"},
      {"Edition Ordered", 'O', kNone, 438},
      {"Chapter Enabled", 'U', kNone, 439, "[fde]"},
      {"Chapter Hidden", 'H', kNone, 440, "[fhi]"},
      {"Focus - Chapter Name", kEnter, kNone, 441, "[fcn]"},
      {"Focus - Chapter Time", kEnter, kShift, 442, "[fct]"},
      {"Focus - Chapter SegmentUID", kEnter, kAlt, 443},
      {"Duplicate Tab", 'D', kShift, 55, "[dut]"},
      {"Append Files", 'A', kNone, 434, "[afi]"},
      {"Append Disc Or Folder", 'A', kShift, 435, "[adf]"},
      {"Save File As", 'S', kNone, 349, "[sfa]"},
      {"Save File", 'S', kShift, 350, "[svf]"},
      {"Video Play", 'P', kNone, 583, "[pof]"},
  };
}

Entries blurayTitleList() {
  return {
      {"Use mpls", kSpace, kNone, 686, "[dtu]"},
      {"Ready For Batch", kSpace, kCtrl, 577, "[drb]"},
      {"Run Batch", 'B', kNone, 578, "[dbs]"},
      {"Multi Edition Prepare", 'D', kNone, 687, "[dme]"},
      {"Load Subtitle File", 'S', kNone, 581, "[dls]"},
      {"Load Empty Subtitle", 'S', kShift, 865, "[des]"},
      {"Create MKV", 'M', kNone, 579, "[dmc]"},
      {"Text Favs - Tracks", kEnter, kNone, 582, "[dtf]"},
      {"Cutting", 'C', kNone, 669, "[dcj]"},
      {"Play-Open Files", 'P', kNone, 689, "[dpo]"},
      {"Open eac3to Options", 'E', kNone, 691},
      {"eac3to Output Format", 'A', kNone, 692},
      {"Audio Convert", 'A', kShift, 654},
      {"Extract All Subs", 'X', kNone, 658},
      {"Only Checked Subs", 'Y', kNone, 693},
      {"Extract Track", 'T', kNone, 694},
      {"Extract Tracks", 'T', kShift, 695},
      {"Remove Duplicate m2ts", 'R', kNone, 696},
      {"Ignore First m2ts", 'F', kNone, 697},
      {"Ignore Last m2ts", 'L', kNone, 698},
      {"Open Disc Title Profiles", 'Q', kCtrl, 858, "[tpo]"},
      {"Add Title Profile", 'Q', kAlt, 859, "[tpa]"},
      {"Use Last Profile", 'Q', kNone, 860, "[tpl]"},
  };
}

Entries dvdTitleList() {
  return {
      {"Use Title", kSpace, kNone, 576, "[dtu]"},
      {"Ready For Batch", kSpace, kCtrl, 577, "[drb]"},
      {"Run Batch", 'B', kNone, 578, "[dbs]"},
      {"Multi Edition Demux", 'D', kNone, 580, "[dme]"},
      {"Load Subtitle File", 'S', kNone, 581, "[dls]"},
      {"Load Empty Subtitle", 'S', kShift, 865, "[des]"},
      {"Create MKV", 'M', kNone, 579, "[dmc]"},
      {"Text Favs - Tracks", kEnter, kNone, 582, "[dtf]"},
      {"Cutting", 'C', kNone, 669, "[dcj]"},
      {"Play-Open Files", 'P', kNone, 689, "[dpo]"},
      {"Open Disc Title Profiles", 'Q', kCtrl, 858, "[tpo]"},
      {"Add Title Profile", 'Q', kAlt, 859, "[tpa]"},
      {"Use Last Profile", 'Q', kNone, 860, "[tpl]"},
  };
}

Entries tagsList() {
  return {
      {"Add Tags Last", 'Q', kNone, 467},
      {"Add Tag Last", 'W', kNone, 468},
      {"Add SimpleTag Last", 'E', kNone, 469},
      {"Add Sub-SimpleTag Last", 'R', kNone, 470},
      {"Consolidate SimpleTag", 'C', kShift, 874},
      {"Duplicate Element", 'D', kNone, 369, "[due]"},
      {"Move Element UP", 'M', kShift, 370, "[mvu]"},
      {"Move Element DOWN", 'M', kNone, 371, "[mvd]"},
      {"Delete Element", kDel, kNone, 372, "[dee]"},
      {"Copy Element", 'C', kNone, 373, "[coe]"},
      {"Cut Element", 'X', kNone, 374, "[cue]"},
      {"Paste Element", 'V', kNone, 375, "[pel]"},
      {"Paste Sub-Element", 'B', kNone, 376, "[pes]"},
      {"Focus - Tag Main Edit", kEnter, kNone, 472},
      {"Expand Nodes", kPlus, kNone, 432, "[noe]"},
      {"Collapse Nodes", kMinus, kNone, 433, "[noc]"},
      {"Duplicate Tab", 'D', kShift, 55, "[dut]"},
      {"Append Files", 'A', kNone, 434, "[afi]"},
      {"Append Disc Or Folder", 'A', kShift, 471, "[adf]"},
      {"Save File As", 'S', kNone, 349, "[sfa]"},
      {"Save File", 'S', kShift, 350, "[svf]"},
      {"Video Play", 'P', kNone, 583, "[pof]"},
      {"Open Tags Profiles", 'Y', kCtrl, 882},
      {"Use Last Profile", 'Y', kNone, 860},
      {"Append Last Profile", 'Y', kShift, 883},
  };
}

Entries tagElementUidEdit() {
  return {
      {"Select Prior Element", kUp, kNone, 477, "[spe]"},
      {"Select Next Element", kDown, kNone, 478, "[sne]"},
      {"Change TargetTypeValue UP", kUp, kCtrl, 479, "[ipc1]"},
      {"Change TargetTypeValue DOWN", kDown, kCtrl, 480, "[inc1]"},
      {"Change TargetValue UP", kUp, kAlt, 481, "[ipc2]"},
      {"Change TargetValue DOWN", kDown, kAlt, 482, "[inc2]"},
      {"Change TagUID Type UP", kPgUp, kCtrl, 483},
      {"Change TagUID Type DOWN", kPgDn, kCtrl, 484},
      {"Add TagElementUID", kEnter, kNone, 474},
      {"Edit TagElement And UID", kEnter, kShift, 475},
      {"Delete TagElementUID", kDel, kShift, 476},
      {"Back To Main Component", kEsc, kNone, 485, "[bmc]"},
  };
}

Entries tagStringBinaryEdit() {
  return {
      {"Select Prior Element", kUp, kNone, 477, "[spe]"},
      {"Select Next Element", kDown, kNone, 478, "[sne]"},
      {"Open Text Favorites", kEnter, kNone, 448, "[cft]"},
      {"Change TagName UP", kUp, kCtrl, 486, "[ipc1]"},
      {"Change TagName DOWN", kDown, kCtrl, 487, "[inc1]"},
      {"Change TagLanguage UP", kUp, kAlt, 489, "[ipc2]"},
      {"Change TagLanguage DOWN", kDown, kAlt, 490, "[inc2]"},
      {"Back To Main Component", kEsc, kNone, 485, "[bmc]"},
  };
}

Entries menuSourceFiles() {
  return {
      {"Video Play", 'P', kNone, 583},
      {"Create Main Play File", 'P', kAlt, 754},
      {"Main Video Play", 'P', kShift, 753},
      {"Setup Hard-Linking", 'H', kNone, 711},
      {"Delete Hard-Linking", 'H', kShift, 712},
      {"Medium-Linking Chapter Option", 'C', kNone, 763},
      {"Create Medium-Linking: Simple", 'M', kNone, 713},
      {"Add Menu Edition", 'E', kNone, 755},
      {"Add File To Menu Edition", 'F', kNone, 756},
      {"Menu Auto Task", 'A', kNone, 757},
      {"Menu Auto Task File Edition", 'Y', kNone, 758},
      {"Menu Auto Task Start All", 'Q', kNone, 759},
      {"Menu Auto Task Start Selected", 'Q', kShift, 760},
      {"Focus VST menu", 'V', kNone, 761},
      {"Focus Menu-Editon Name", 'N', kNone, 762},
      {"Exit Matroska Menu", kEsc, kShift, 751},
  };
}

struct Component {
  const char *name;
  Entries entries;
};
struct Group {
  const char *name;
  std::vector<Component> components;
};

std::vector<Group> componentHotkeys() {
  const Entries segmentUidEdit = {
      {"Select Prior Element", kUp, kNone, 446, "[spe]"},
      {"Select Next Element", kDown, kNone, 447, "[sne]"},
      {"Load Matroska File", 'M', kNone, 451, "[lmf]"},
      {"Open Chapter Selection", kEnter, kNone, 453},
      {"Segment-Linking UID Only", kEnter, kShift, 454},
      {"Segment-Linking UID + Duration", kEnter, kAlt, 455},
      {"Back To Main Component", kEsc, kNone, 449, "[bmc]"},
  };
  return {
      {"Matroska Chapters",
       {
           {"VST - Chapters", matroskaChapterList()},
           {"Edit - Edition UID", navigationBlock(false)},
           {"Edit - Edition Duration",
            {{"Select Prior Element", kUp, kNone, 446, "[spe]"},
             {"Select Next Element", kDown, kNone, 447, "[sne]"},
             {"Extract File Duration", kEnter, kNone, 458, "[cft]"},
             {"Back To Main Component", kEsc, kNone, 449, "[bmc]"}}},
           {"Edit - Chapter Name", Entries{{"Add Chapter Name", kIns, kCtrl, 783}} + navigationBlock(true)},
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
           {"VST - Chapters",
            flatChapterListBlock() + Entries{{"Thumbnail Time Generator", 'T', kNone, 444}}},
           {"Edit - Chapter Name", navigationBlock(true)},
           {"Edit - Chapter Time", navigationBlock(false)},
       }},
      {"Chapter Naming",
       {
           {"ComboBox - Chapter Name",
            {{"Open Text Favorites", kEnter, kNone, 448, "[cft]"},
             {"Load Name List", kEnter, kShift, 507},
             {"Clear Name List", kEsc, kShift, 508},
             {"Change Action Range UP", kF12, kCtrl, 509},
             {"Change Action Range DOWN", kF12, kNone, 510}}},
       }},
      {"Chapter Converter",
       {
           {"Edit - Alternate Folder", {{"Select Alternate Folder", kEnter, kNone, 459, "[cft]"}}},
           {"Edit - Load WAV File", {{"Load WAV File", kEnter, kNone, 462, "[cft]"}}},
           {"Edit - Album Title", openTextFavorites()},
           {"Edit - Main Performer",
            openTextFavorites() + Entries{{"Main Performer For All", kEnter, kShift, 465}}},
       }},
      {"Bluray To mkv",
       {
           {"Edit - Source",
            {{"Open Bluray - Folder", kEnter, kNone, 684, "[cft]"}, {"Open mpls", kEnter, kShift, 685}}},
           {"Edit - Target", {{"Open Target Folder", kEnter, kNone, 572, "[cft]"}}},
           {"VST - BD2mkv", blurayTitleList()},
           {"Edit - Track Name", openTextFavorites()},
           {"Edit - Edition Name", openTextFavorites()},
           {"Edit - eac3to Options", openTextFavorites()},
       }},
      {"DVD To mkv",
       {
           {"Edit - Source",
            {{"Open DVD - Folder", kEnter, kNone, 568, "[cft]"}, {"Open IFO", kEnter, kShift, 569}}},
           {"Edit - Target", {{"Open Target Folder", kEnter, kNone, 572, "[cft]"}}},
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
            {{"Open Matroska Folder", kEnter, kNone, 745, "[cft]"},
             {"Open Matroska Files", kEnter, kShift, 746}}},
           {"ComboBox - Matroska-Linking Mode", {{"Start Matroska Menu", kEnter, kNone, 749, "[cft]"}}},
           {"VST - Source Files", menuSourceFiles()},
           {"Edit - Edition Name",
            openTextFavorites() + Entries{{"Load Menu Edition Name", kIns, kNone, 766},
                                          {"Save Menu Edition Name", kIns, kShift, 767},
                                          {"Set Default Menu Edition", kEnter, kShift, 768},
                                          {"Focus VST Source", kEsc, kNone, 764},
                                          {"Focus VST menu", kEsc, kShift, 765}}},
           {"ComboBox - File Editions",
            {{"New Edition For All Files", kEnter, kNone, 770, "[cft]"},
             {"New Edition From The Selected Files", kEnter, kShift, 771}}},
           {"VST - Menu Editions",
            {{"Delete Element", kDel, kNone, 372, "[dee]"},
             {"Clear", kDel, kShift, 773},
             {"Expand Nodes", kPlus, kNone, 432, "[noe]"},
             {"Collapse Nodes", kMinus, kNone, 433, "[noc]"},
             {"Focus Menu-Editon Name", 'N', kNone, 762},
             {"Focus VST Source", kEsc, kNone, 764},
             {"Save Matroska Menu", 'S', kShift, 774}}},
       }},
      {"Source FPS Files",
       {
           {"List - FPS Files", Entries{{"Check-Uncheck File", kSpace, kNone, 497},
                                        {"Load Selected File", kEnter, kNone, 187, "[lsf]"},
                                        {"Load Checked Files", kEnter, kCtrl, 186, "[lvf]"},
                                        {"Load All Files", kEnter, kCtrl | kAlt, 185, "[laf]"}} +
                                    loadingBlock()},
       }},
      {"Disc Files",
       {
           {"VST - MPLS Files", Entries{{"Load Selected File", kEnter, kNone, 225, "[lsf]"},
                                        {"Load Visible Files", kEnter, kCtrl, 226, "[lvf]"},
                                        {"Load All Files", kEnter, kCtrl | kAlt, 227, "[laf]"}} +
                                    loadingBlock()},
           {"VST - IFO Files", Entries{{"Load Selected File", kEnter, kNone, 232, "[lsf]"},
                                       {"Load Visible Files", kEnter, kCtrl, 233, "[lvf]"},
                                       {"Load All Files", kEnter, kCtrl | kAlt, 234, "[laf]"}} +
                                   loadingBlock()},
       }},
      {"Text Favorites",
       {
           {"List - Text Favorites",
            {{"Use Text Favorite", kEnter, kNone, 388, "[tfu]"},
             {"Append Text Favorite", kEnter, kAlt, 389, "[tfa]"}}},
           {"Edit - Text Favorite",
            {{"Use Text Favorite", kEnter, kNone, 388, "[tfu]"},
             {"Append Text Favorite", kEnter, kAlt, 389, "[tfa]"},
             {"Prior Text Favorite", kUp, kNone, 504, "[spe]"},
             {"Next Text Favorite", kDown, kNone, 505, "[sne]"},
             {"Add Text Favorite", kIns, kCtrl, 385},
             {"Edit Text Favorite", kIns, kAlt, 386},
             {"Delete Text Favorite", kDel, kCtrl, 387}}},
       }},
      {"Chapter Segment Linking",
       {
           {"VST - Chapter Segment Linking", {{"Create Chapter Linking", kEnter, kNone, 213, "[lsf]"}}},
       }},
      {"Tab Management",
       {
           {"VST - Tab Management", {{"Delete Tab(s)", kDel, kNone, 841}, {"Compare Tabs", 'C', kNone, 842}}},
       }},
      {"Disc Title Proflies",
       {
           {"VST - Title Profiles",
            {{"Apply Profile", kEnter, kNone, 854, "[pap]"}, {"Delete Profile", kDel, kNone, 855, "[pde]"}}},
           {"LaE - Profile Name", {{"Change Profile Name", kEnter, kNone, 853}}},
       }},
      {"Matroska Tags Profile",
       {
           {"VST - Tags Profiles",
            {{"Apply Tags Profile", kEnter, kNone, 854, "[pap]"},
             {"Append Tags Profile", 'A', kNone, 884},
             {"Delete Tags Profile", kDel, kNone, 855, "[pde]"}}},
           {"LaE - Profile Name",
            {{"Change Profile Name", kEnter, kNone, 853}, {"Add Tags Profile", kEnter, kCtrl, 887}}},
       }},
  };
}

}  // namespace

ordered_json DefaultHotkeysDocument() {
  ordered_json document = ordered_json::object();
  document["Quillon Hotkeys"] = ordered_json{{"version", kHotkeysVersion}};
  document["Global GUI ShortCuts"] = entriesObject(globalShortcuts(), false);
  ordered_json groups = ordered_json::object();
  for (const Group &group : componentHotkeys()) {
    ordered_json components = ordered_json::object();
    for (const Component &component : group.components)
      components[component.name] = entriesObject(component.entries, true);
    groups[group.name] = std::move(components);
  }
  document["Component Hotkeys"] = std::move(groups);
  return document;
}

}  // namespace quillon

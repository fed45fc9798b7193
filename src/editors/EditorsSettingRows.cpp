/*
 * Builds the list of bindings that connect the controls of four settings sheets, for the chapter
 * editors in general, Matroska, OGG and multiAVCHD, with the settings they show and change. A
 * binding names its sheet, control, kind and usually a caption; plain values are bound by row or
 * atomicBool, while values that need conversion or a setter function get their own get and set.
 * Wrappers then add ranges, help, choices and dependencies. Dependencies run through keys: keyed
 * marks a row, and enabledBy names the keys of the rows it follows. The settings live in objects
 * outside this function, so the bindings work on shared state and not on copies made here.
 */
#include "editors/EditorsSettingRows.h"

#include <QComboBox>

#include "headless/import/LoadingSettings.h"
#include "model/chapters/DuplicateTimeRemover.h"
#include "model/chapters/MatroskaChapters.h"
#include "services/editors/avchd/AvchdSettings.h"
#include "services/editors/matroska/MatroskaOptions.h"
#include "services/editors/ogg/OggSettings.h"
#include "shell/app/AppCore.h"
#include "shell/app/MatroskaEditorHost.h"
#include "shell/settings/SettingRowBuilders.h"

namespace quillon {

namespace {

using namespace settingrows;

// The boxes other rows follow, and the list the numbering box reads.
const TSettingKey mkNaming{};
// The keys hold no value of their own; enabledBy receives their addresses, so each must remain a
// distinct object. They are at namespace scope because the bindings are used after
// EditorsSettingRows has returned, and the numbering setter looks up a control by key at that
// time.
const TSettingKey mkNumbering{};
const TSettingKey mkNumberingList{};
const TSettingKey mkLastTime{};
// OGG and multiAVCHD have their own keys, so a naming, numbering or last-time box governs only
// rows of its own sheet.
const TSettingKey oggNaming{};
const TSettingKey oggNumbering{};
const TSettingKey oggLastTime{};
const TSettingKey avNaming{};
const TSettingKey avNumbering{};
const TSettingKey avLastTime{};

}  // namespace

// The rows are appended sheet by sheet. The options object passed in supplies just the automatic
// time adjustment; the other settings come from the accessor functions called below.
std::vector<TSettingBinding> EditorsSettingRows(TWindowOptions &options) {
  std::vector<TSettingBinding> t;
  // ---- Chapter editors
  const TSettingsSheet chaps = TSettingsSheet::ChapterEditors;
  // Taken by reference, so the three boxes for nested, hidden and disabled chapters change the
  // very object that other callers of LoadingSettings() get.
  TLoadingSettings &loading = LoadingSettings();
  t.push_back(row(chaps, "ChB_Set_QNs_XMLotherEditors_UseNested", B::Check, Cmp::UseNestedChapters,
                  loading.XML_useNestedChaps));
  t.push_back(row(chaps, "ChB_Set_QNs_XMLotherEditors_UseHidden", B::Check, Cmp::UseHiddenChapters,
                  loading.XML_useHiddenChaps));
  t.push_back(row(chaps, "ChB_Set_QNs_XMLotherEditors_UseDisabled", B::Check, Cmp::UseDisabledChapters,
                  loading.XML_useDisabledChaps));
  t.push_back(withHelp(row(chaps, "ChB_Set_QNs_AutoTimeAdjustment", B::Check,
                           Cmp::AutomaticTimeAdjustmentWhen, options.AutoTimeAdjustment),
                       Hlp::MatroskaChaptersOrderedEditions));
  {
    TSettingBinding b{chaps, "SpE_Set_QNs_DelChapsByDupTimes_Tolerance", B::Spin,
                      Cmp::TimeToleranceDeletingChapters};
    // The tolerance is a static atomic, read through readAtomic and assigned directly, so neither
    // accessor has to capture anything. The range is symmetric, from -10000 to 10000, so negative
    // values are accepted too.
    b.get = readAtomic(TDelChapsByDuplicateTimes::ToleranceMs);
    b.set = [](const QVariant &v, TFrm_uvo &) { TDelChapsByDuplicateTimes::ToleranceMs = v.toLongLong(); };
    t.push_back(withHelp(withRange(b, -10000, 10000), Hlp::TimeToleranceMilliseconds0));
  }

  // ---- Matroska
  const TSettingsSheet mk = TSettingsSheet::Matroska;
  // The lambdas below capture these references by reference, which ties them to the settings
  // objects themselves and not to this function's local names. They stay usable after the return
  // for as long as those objects exist.
  TMatroskaOptions &m = MatroskaOptions();
  TMkChaptersSettings &model = MkChaptersSettings();
  t.push_back(
      keyed(row(mk, "ChB_Set_QNs_MatroskaAutoChapNaming", B::Check, Cmp::ChapterNaming, m.autoChapNamed),
            mkNaming));
  {
    TSettingBinding b =
        row(mk, "CoB_Set_QNs_MatroskaAutoChapName", B::TextList, Cmp::ChapterName, m.autoChapName);
    // The item offered is a literal text and not a caption key, so it does not come from the Cmp
    // captions as the other rows' texts do. The same holds for the OGG and multiAVCHD name lists.
    b.itemTexts = {QStringLiteral("Chapter")};
    t.push_back(enabledBy(b, {&mkNaming}));
  }
  {
    // Off stores "no numbering"; on stores the numbering of the item the list shows.
    TSettingBinding b{mk, "ChB_Set_QNs_MatroskaAutoChapNumbering", B::Check, Cmp::ChapterNameNumbered};
    // One number holds both whether and how to number, so the box shows checked for any value but
    // 0.
    b.get = [&m] { return QVariant(m.autoChapNumbering != 0); };
    b.set = [&m](const QVariant &v, TFrm_uvo &page) {
      if (!v.toBool()) {
        m.autoChapNumbering = 0;
        return;
      }
      // Reads the list on the page when the box is switched on, because the stored 0 no longer
      // tells which kind was chosen. The list's values are 1, 2 and 3 in item order, so index + 1
      // is the stored value: nested numbering at index 1 gives 2. If the control is missing, is no
      // combo box or has no current item, simple numbering (1) is stored. Reordering the list's
      // values would break this sum.
      auto *list = qobject_cast<QComboBox *>(BoundControl(mkNumberingList, page));
      m.autoChapNumbering = list && list->currentIndex() >= 0 ? list->currentIndex() + 1 : 1;
    };
    // This row has a key and follows one as well: it is enabled by naming and in turn enables the
    // list, the name-first box and the digit count.
    t.push_back(enabledBy(keyed(b, mkNumbering), {&mkNaming}));
  }
  {
    // The list keeps its item while numbering is off.
    TSettingBinding b = keyed({mk, "CBE_Set_QNs_MatroskaAutoChapNumbering", B::Choice}, mkNumberingList);
    // Reads and writes the same field as the numbering box, so whichever setter runs last decides.
    // While numbering is off this returns 0, which matches none of the values 1, 2 and 3.
    b.get = [&m] { return QVariant(m.autoChapNumbering); };
    b.set = [&m](const QVariant &v, TFrm_uvo &) { m.autoChapNumbering = v.toInt(); };
    t.push_back(enabledBy(choice(b, {Cmp::SimpleNumbering, Cmp::NestedNumbering, Cmp::Indexed}, {1, 2, 3}),
                          {&mkNaming, &mkNumbering}));
  }
  // Rows that depend on numbering name the naming key too. A disabled check box can remain
  // checked, so the numbering key alone would not reflect that naming is off.
  t.push_back(enabledBy(
      row(mk, "ChB_Set_QNs_MatroskaAutoChapNameFirst", B::Check, Cmp::NameFirst, m.autoChapNameFirst),
      {&mkNaming, &mkNumbering}));
  t.push_back(enabledBy(withRange(row(mk, "SpE_Set_QNs_MatroskaNumLenght", B::Spin,
                                      Cmp::MinNumberDigitsChapterNumber, m.autoChapNumLenght),
                                  1, 9),
                        {&mkNaming, &mkNumbering}));
  {
    // The two bounds of one range: each row says which bound it sets.
    TSettingBinding b{mk, "SpE_Set_QNs_MatroskaUIDRange_Min", B::Spin, Cmp::UidDigitsFewest};
    b.get = readAtomic(model.UIDDigitsMin);
    // Both bounds are stored through functions and not by assigning the atomics. The spin ranges
    // alone do not order the two: a minimum of 19 and a maximum of 10 each lie within their own
    // range.
    b.set = [](const QVariant &v, TFrm_uvo &) { SetUIDDigitsMin(v.toInt()); };
    t.push_back(withRange(b, 10, 19));
    // The binding is reused for the second bound, keeping its sheet and kind. Control, caption,
    // get and set must all be replaced, or the second row would still act on the minimum.
    b.control = "SpE_Set_QNs_MatroskaUIDRange_Max";
    b.caption = Cmp::UidDigitsMost;
    b.get = readAtomic(model.UIDDigitsMax);
    b.set = [](const QVariant &v, TFrm_uvo &) { SetUIDDigitsMax(v.toInt()); };
    t.push_back(withRange(b, 10, 20));
  }
  // The automatic time settings in the chapter model are atomic, hence atomicBool here and
  // readAtomic below, where the fields of MatroskaOptions go through plain row.
  t.push_back(keyed(atomicBool(mk, "ChB_Set_QNs_MatroskaAutoTimeLastChap", Cmp::ChapterTimesNewLastChapter,
                               model.AutoChapTimeItLast),
                    mkLastTime));
  {
    TSettingBinding b{mk, "LaE_Set_QNs_MatroskaAutoTimeLastChapTime", B::Time, Cmp::Duration};
    b.get = readAtomic(model.AutoChapTimeDuration);
    // The duration is taken as a 64-bit integer and stored without any conversion of unit, so the
    // time control has to deliver the unit the model uses.
    b.set = [&model](const QVariant &v, TFrm_uvo &) { model.AutoChapTimeDuration = v.toLongLong(); };
    t.push_back(enabledBy(b, {&mkLastTime}));
  }
  t.push_back(atomicBool(mk, "ChB_Set_QNs_MatroskaCalcEndTimes", Cmp::ChapterEndTimesCalculation,
                         model.CalcOrderedEndTimes));
  t.push_back(row(mk, "ChB_Set_QNs_MatroskaAutoFirstEdition", B::Check, Cmp::InsertFirstEditionNewTabs,
                  m.autoFirstEdition));
  t.push_back(row(mk, "ChB_Set_QNs_MatroskaAutoFirstChapter", B::Check, Cmp::InsertFirstChapterNewEditions,
                  m.autoFirstChap));
  t.push_back(
      row(mk, "ChB_Set_QNs_MatroskaAutoLoadTags", B::Check, Cmp::LoadTagsMatroskaFiles, m.LoadTagsToo));
  {
    TSettingBinding b{mk, "ChB_Set_QNs_MatroskaAutoLastEndTimeAsDuration", B::TriState,
                      Cmp::LastChapterEndTimeDuration};
    b.get = [&model] { return QVariant(int(model.LastEndTimeAsDuration.load())); };
    b.set = [&model](const QVariant &v, TFrm_uvo &) {
      // The value is limited to 0 to 2 before the cast, so an out-of-range number such as 5
      // becomes 2 and no value without a meaning reaches TTriState.
      model.LastEndTimeAsDuration = TTriState(std::clamp(v.toInt(), 0, 2));
    };
    // The help text tells what the shown state means.
    t.push_back(withHelpBy(b, [&model] {
      // The state is loaded when the help is asked for, so the text follows a change. By these
      // texts 1 means on and 2 undetermined, unlike Qt::CheckState, where 1 is partially checked
      // and 2 is checked.
      const int state = int(model.LastEndTimeAsDuration.load());
      return state == 1   ? Hlp::EnabledLastChapterEndTime
             : state == 2 ? Hlp::UndeterminedLastChapterEnd
                          : Hlp::DisabledLastChapterEndTime;
    }));
  }
  {
    TSettingBinding b{mk, "ChB_Set_QNs_MatroskaComments", B::Check, Cmp::ReadWriteXmlComments};
    b.get = read(m.useComments);
    // Reading takes the field directly, but writing goes through SetMatroskaUseComments, so a
    // change has to use that function and not assign m.useComments.
    b.set = [](const QVariant &v, TFrm_uvo &) { SetMatroskaUseComments(v.toBool()); };
    t.push_back(b);
  }
  // The second list gives the number stored for each item, paired by place: the first item stores
  // 3, always asking stores 1, the selection 7 and the file's duration 8. These are not item
  // indexes, so an item may only be moved together with its number.
  t.push_back(choice(row(mk, "CBE_Set_QNs_MatroskaSegLinkTime", B::Choice, Cmp::ChapterSegmentLinkingChapter,
                         m.SegmentLinkingTimes),
                     {Cmp::NoChapterTimeOnlySegmentUID, Cmp::AlwaysAsk, Cmp::ChapterTimesSelection,
                      Cmp::DurationOfMatroskaFile},
                     {3, 1, 7, 8}));
  t.push_back(withHelp(row(mk, "ChB_Set_QNs_MatroskaNonOrderedOptions", B::Check,
                           Cmp::AllowAccessOptionsNonOrdered, m.AllowNonOrderedEditionOptions),
                       Hlp::IfActivatedAllChapterEnd));
  t.push_back(withHelp(atomicBool(mk, "ChB_Set_QNs_Matroska1DefaultEdition", Cmp::OneDefaultEditionOnly,
                                  model.DefaultEditionOnly1),
                       Hlp::ActiveWhenEnableDefaultFlag));
  t.push_back(withHelp(
      row(mk, "ChB_Set_QNs_Matroska_KeepXML", B::Check, Cmp::KeepXmlFileWhenSaving, m.SaveToMKV_KeepXML),
      Hlp::SavingMatroskaFilesXmlFile));
  t.push_back(withHelp(
      hinted(row(mk, "Edt_Set_QNs_Matroska_XMLName", B::Text, Cmp::CustomXmlFileName, m.SaveToMKV_XMLName),
             Cmp::CustomXmlFileName),
      Hlp::IfNoCustomXmlFilename));
  // The items are shown from beginning to end, but the stored numbers run 0, 2, 3, 1: the last
  // item, at index 3, stores 1. They agree with the positions used by the add items of the chapter
  // menus, where 1 is last, 2 before and 3 after. The chapter row below uses the same order.
  t.push_back(choice(row(mk, "CBE_Set_QNs_MatroskaInTypeDuplicateEdition", B::Choice,
                         Cmp::PositionForDuplicatedEditions, m.DuplicateInsertTypeEdition),
                     {Cmp::InsertEditionBeginning, Cmp::InsertEditionBeforeSelected,
                      Cmp::InsertEditionAfterSelected, Cmp::InsertEditionEnd},
                     {0, 2, 3, 1}));
  t.push_back(choice(row(mk, "CBE_Set_QNs_MatroskaInTypeDuplicateChapter", B::Choice,
                         Cmp::PositionForDuplicatedChapters, m.DuplicateInsertTypeChapter),
                     {Cmp::InsertChapterBeginning, Cmp::InsertChapterBeforeSelected,
                      Cmp::InsertChapterAfterSelected, Cmp::InsertChapterEnd},
                     {0, 2, 3, 1}));
  t.push_back(row(mk, "ChB_Set_QNs_Matroska_VSTIcons", B::Check, Cmp::UseIcons, m.useNodeIcons));
  t.push_back(
      row(mk, "ChB_Set_QNs_Matroska_VSTColResize", B::Check, Cmp::ChangeColumnSizeApplyAll, m.ColResizeAll));

  // ---- OGG/OGM
  const TSettingsSheet ogg = TSettingsSheet::Ogg;
  TOggSettings &o = OggSettings();
  t.push_back(keyed(row(ogg, "ChB_Set_QNs_OGGAutoChapNaming", B::Check, Cmp::ChapterNaming, o.autoChapNamed),
                    oggNaming));
  {
    TSettingBinding b =
        row(ogg, "CoB_Set_QNs_OGGAutoChapName", B::TextList, Cmp::ChapterName, o.autoChapName);
    b.itemTexts = {QStringLiteral("Chapter")};
    t.push_back(enabledBy(b, {&oggNaming}));
  }
  // Numbering is a plain on or off value here, bound directly. There is no list of numbering kinds
  // as for Matroska, so no custom setter is needed.
  t.push_back(enabledBy(keyed(row(ogg, "ChB_Set_QNs_OGGAutoChapNumbering", B::Check, Cmp::ChapterNameNumbered,
                                  o.autoChapNumbered),
                              oggNumbering),
                        {&oggNaming}));
  t.push_back(
      enabledBy(row(ogg, "ChB_Set_QNs_OGGAutoChapNameFirst", B::Check, Cmp::NameFirst, o.autoChapNameFirst),
                {&oggNaming, &oggNumbering}));
  t.push_back(enabledBy(withRange(row(ogg, "SpE_Set_QNs_OGGNumLenght", B::Spin,
                                      Cmp::MinNumberDigitsChapterNumber, o.autoChapNumLenght),
                                  1, 9),
                        {&oggNaming, &oggNumbering}));
  t.push_back(
      row(ogg, "ChB_Set_QNs_OGGAutoFirstChapter", B::Check, Cmp::InsertFirstChapterNewTabs, o.autoFirstChap));
  // The box is keyed so that the duration row below is enabled only with it; the stored duration
  // is a separate field and is not touched when the box is switched off.
  t.push_back(keyed(row(ogg, "ChB_Set_QNs_OGGAutoTimeLastChap", B::Check, Cmp::ChapterTimeNewLastChapter,
                        o.autoChapTime_itLast),
                    oggLastTime));
  t.push_back(enabledBy(
      row(ogg, "LaE_Set_QNs_OGGAutoTimeLastChapTime", B::Time, Cmp::Duration, o.autoChapTimeDuration),
      {&oggLastTime}));
  t.push_back(
      row(ogg, "ChB_Set_QNs_OGGChapNumAt1", B::Check, Cmp::OggOgmChapterNumberStarts, o.ChapNumStartAt1));
  t.push_back(
      row(ogg, "ChB_Set_QNs_OGG_VSTColResize", B::Check, Cmp::ChangeColumnSizeApplyAll, o.ColResizeAll));

  // ---- multiAVCHD
  const TSettingsSheet avchd = TSettingsSheet::Avchd;
  TAvchdSettings &a = AvchdSettings();
  t.push_back(
      keyed(row(avchd, "ChB_Set_QNs_AVCHDAutoChapNaming", B::Check, Cmp::ChapterNaming, a.autoChapNamed),
            avNaming));
  {
    // The first of four name lines is a list with an offered text; the other three are plain text
    // fields. All four follow the naming box.
    TSettingBinding b =
        row(avchd, "CoB_Set_QNs_AVCHDAutoChapName", B::TextList, Cmp::ChapterName, a.autoChapName1);
    b.itemTexts = {QStringLiteral("Chapter")};
    t.push_back(enabledBy(b, {&avNaming}));
  }
  t.push_back(
      enabledBy(composed(row(avchd, "LaE_Set_QNs_AVCHDAutoChapName2", B::Text, std::nullopt, a.autoChapName2),
                         "{NameLine} 2"),
                {&avNaming}));
  t.push_back(
      enabledBy(composed(row(avchd, "LaE_Set_QNs_AVCHDAutoChapName3", B::Text, std::nullopt, a.autoChapName3),
                         "{NameLine} 3"),
                {&avNaming}));
  t.push_back(
      enabledBy(composed(row(avchd, "LaE_Set_QNs_AVCHDAutoChapName4", B::Text, std::nullopt, a.autoChapName4),
                         "{NameLine} 4"),
                {&avNaming}));
  t.push_back(enabledBy(keyed(row(avchd, "ChB_Set_QNs_AVCHDAutoChapNumbering", B::Check,
                                  Cmp::ChapterNameNumbered, a.autoChapNumbered),
                              avNumbering),
                        {&avNaming}));
  t.push_back(enabledBy(
      row(avchd, "ChB_Set_QNs_AVCHDAutoChapNameFirst", B::Check, Cmp::NameFirst, a.autoChapNameFirst),
      {&avNaming, &avNumbering}));
  t.push_back(enabledBy(withRange(row(avchd, "SpE_Set_QNs_AVCHDNumLenght", B::Spin,
                                      Cmp::MinNumberDigitsChapterNumber, a.autoChapNumLenght),
                                  1, 9),
                        {&avNaming, &avNumbering}));
  t.push_back(row(avchd, "ChB_Set_QNs_AVCHDAutoFirstChapter", B::Check, Cmp::InsertFirstChapterNewTabs,
                  a.autoFirstChap));
  t.push_back(keyed(row(avchd, "ChB_Set_QNs_AVCHDAutoTimeLastChap", B::Check, Cmp::ChapterTimeNewLastChapter,
                        a.autoChapTime_itLast),
                    avLastTime));
  t.push_back(enabledBy(
      row(avchd, "LaE_Set_QNs_AVCHDAutoTimeLastChapTime", B::Time, Cmp::Duration, a.autoChapTimeDuration),
      {&avLastTime}));
  // Follows the last-chapter time box and not the naming box, so the thumbnail time can be chosen
  // while automatic naming is off.
  t.push_back(enabledBy(
      row(avchd, "ChB_Set_QNs_AVCHDAutoThumbnailTime", B::Check, Cmp::ThumbnailTime, a.autoThumbnail),
      {&avLastTime}));
  t.push_back(
      row(avchd, "ChB_Set_QNs_AVCHD_VSTColResize", B::Check, Cmp::ChangeColumnSizeApplyAll, a.ColResizeAll));

  return t;
}

}  // namespace quillon

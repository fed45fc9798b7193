/*
 * Builds the table that ties controls on the Tags, Menu and MultiMkv settings sheets to fields of
 * three settings objects. Each entry names a control, its kind and caption, and reaches its field
 * through a reference or through get and set handlers; wrappers then add help, fixed choices or
 * the boxes that enable it. Most rows stand alone, but two groups on the Tags sheet work together:
 * the SimpleTag name steers a String/Binary radio pair, and the target level decides the words
 * offered as target type. Those rows find each other's controls through the shared keys, while
 * their follow handlers bring the controls in line with the stored fields.
 */
#include "mkvtools/MkToolsSettingRows.h"

#include <QAbstractButton>
#include <QComboBox>

#include "headless/texts/TextCatalogue.h"
#include "model/base/FileHelpers.h"
#include "services/mkvtools/menu/MenuSettings.h"
#include "services/mkvtools/multimkv/MultiMkvSettings.h"
#include "services/mkvtools/tags/TagNameList.h"
#include "services/mkvtools/tags/TagsSettings.h"
#include "shell/app/ControlRoutines.h"
#include "shell/settings/SettingRowBuilders.h"
#include "shell/settings/SettingsPage.h"

namespace quillon {

namespace {

using namespace settingrows;

// The boxes other rows follow, and the controls their handlers read.
const TSettingKey simpleTag{};
const TSettingKey targets{};
const TSettingKey tagName{};
const TSettingKey asText{};
// Used from two sides: the level row's setter refills this control through the key, and the type
// row's own setter reads the chosen word from it.
const TSettingKey targetType{};

// The separator rows of the SimpleTag name list start with ten underscores.
bool IsTagNameSeparator(const QString &name) {
  // Only the prefix is tested, so a typed name that begins with ten underscores is also treated as
  // a separator.
  return name.startsWith(QLatin1String("__________"));
}
// The comparison is exact and case-sensitive: "MCDI" takes binary data, "mcdi" counts as an
// ordinary name. Both the setter and the follow handler of the name row use this test, so a name
// added here changes the stored choice and the enabled buttons together.
bool IsBinarySimpleTagName(const QString &name) {
  return name == QLatin1String("REPLAYGAIN_PEAK") || name == QLatin1String("REPLAYGAIN_GAIN") ||
         name == QLatin1String("MCDI") || name == QLatin1String("ICRA");
}

}  // namespace

std::vector<TSettingBinding> MkToolsSettingRows() {
  std::vector<TSettingBinding> t;
  // ---- Matroska tools: Tags
  const TSettingsSheet tags = TSettingsSheet::Tags;
  // The handlers below capture this reference and run after the function has returned, so the
  // settings object must outlive the bindings.
  TTagsSettings &g = TagsSettings();
  t.push_back(
      keyed(row(tags, "ChB_Set_MkT_TagsAutoSimpleTag", B::Check, Cmp::SimpleTagData, g.autoSimpleTagValues),
            simpleTag));
  {
    // A separator row of the list changes nothing; a name that takes binary data stores
    // Binary, another name of the list String, a typed name keeps the stored choice.
    TSettingBinding b = keyed(
        fixed(TSettingBinding{tags, "CoB_Set_MkT_TagsAutoSimpleTagName", B::TextList}, "TagName"), tagName);
    b.get = read(g.autoSimTagName);
    b.set = [&g](const QVariant &v, TFrm_uvo &page) {
      const QString name = v.toString();
      // Leaving before the assignment keeps both the previous name and its String/Binary choice.
      if (IsTagNameSeparator(name))
        return;
      g.autoSimTagName = name;
      auto *list = qobject_cast<QComboBox *>(BoundControl(tagName, page));
      // False stands for Binary, true for String. "MCDI" stores false even if the combo box is not
      // found; the String case needs the combo box, because only its list can tell a listed name
      // from a typed one.
      if (IsBinarySimpleTagName(name))
        g.autoSimTagStrOrBin = false;
      else if (list && list->findText(name) >= 0)
        g.autoSimTagStrOrBin = true;
    };
    for (const QString &name : TagNameListItems()) b.itemTexts.push_back(name);
    // Which of the two radio buttons may be chosen follows the name.
    b.follow = [&g](QWidget *control) {
      // The Binary button has no key of its own; it is reached through the property on the String
      // button that holds its partner.
      QWidget *text = BoundControl(asText, control);
      auto *binary = text ? text->property("settingsPartner").value<QAbstractButton *>() : nullptr;
      if (!text || !binary)
        return;
      // Three cases result: "MCDI" leaves only Binary enabled, another listed name only String,
      // and a typed name both. The name is taken from the settings, not from the text in the
      // control.
      const bool isBinary = IsBinarySimpleTagName(g.autoSimTagName);
      const bool typed = static_cast<QComboBox *>(control)->findText(g.autoSimTagName) < 0;
      text->setEnabled(!isBinary);
      binary->setEnabled(isBinary || typed);
    };
    t.push_back(enabledBy(b, {&simpleTag}));
  }
  {
    TSettingBinding b = keyed(
        fixed(row(tags, "RaB_Set_MkT_TagsAutoSimpleTagString", B::Check, std::nullopt, g.autoSimTagStrOrBin),
              "TagString"),
        asText);
    // One bool serves both buttons, so the second is named here as a partner instead of getting a
    // row and a field of its own.
    b.partner = "RaB_Set_MkT_TagsAutoSimpleTagBinary";
    b.partnerCaption = "TagBinary";
    t.push_back(enabledBy(b, {&simpleTag}));
  }
  t.push_back(enabledBy(row(tags, "ChB_Set_MkT_TagsAutoSimpleTagLngDef", B::Check, Cmp::DefaultLanguage,
                            g.autoSimTagDefLanguage),
                        {&simpleTag}));
  t.push_back(keyed(row(tags, "ChB_Set_MkT_TagsAutoTargets", B::Check, Cmp::TargetsData, g.autoTargetsValues),
                    targets));
  {
    // The level (item 0: not used, stored empty) also chooses the type: the first word of the
    // level's list, empty when no level is used.
    TSettingBinding b =
        fixed(TSettingBinding{tags, "CoB_Set_MkT_TagsAutoTargetsTypeValue", B::Choice}, "TargetTypeValue");
    b.itemPatterns = {"{AreNotUsing}"};
    // These follow the "not used" item, so "70" is item 1 and "10" is item 7. The handlers compute
    // with this order and step of ten, so a changed list needs changed formulas.
    b.itemTexts = {QStringLiteral("70"), QStringLiteral("60"), QStringLiteral("50"), QStringLiteral("40"),
                   QStringLiteral("30"), QStringLiteral("20"), QStringLiteral("10")};
    b.get = [&g] {
      bool ok = false;
      const int value = g.autoTarTargetTypeValue.toInt(&ok);
      // A stored "50" gives (80 - 50) / 10 = item 3. Empty, non-numeric or out-of-range text gives
      // item 0, and a value between two steps is cut by the integer division: "55" gives item 2,
      // shown as "60".
      return QVariant(ok && value >= 10 && value <= 70 ? (80 - value) / 10 : 0);
    };
    b.set = [&g](const QVariant &v, TFrm_uvo &page) {
      // The clamp turns the -1 of an empty selection into item 0. Item 3 is then stored as 80 - 30
      // = "50".
      const int level = std::clamp(v.toInt(), 0, 7);
      g.autoTarTargetTypeValue = level ? QString::number(80 - level * 10) : QString();
      if (auto *types = qobject_cast<QComboBox *>(BoundControl(targetType, page))) {
        TSettingsUpdatingScope quiet;
        types->setCurrentIndex(-1);
        FillTargetTypeCombo(types, level);
        // Item 0 of the type list is the caption row, so the first real word is item 1, present
        // only when the count exceeds one. This only stores the word; selecting it is left to the
        // type row's follow handler.
        g.autoTarTargetType = level && types->count() > 1 ? types->itemText(1) : QString();
      }
    };
    t.push_back(enabledBy(b, {&targets}));
  }
  {
    // The words of the stored level; the caption row stands for no type.
    TSettingBinding b = keyed(
        fixed(TSettingBinding{tags, "CBE_Set_MkT_TagsAutoTargetsType", B::Choice}, "TargetType"), targetType);
    b.itemPatterns = {"{AreNotUsing}"};
    b.get = read(g.autoTarTargetType);
    b.set = [&g](const QVariant &v, TFrm_uvo &page) {
      auto *types = qobject_cast<QComboBox *>(BoundControl(targetType, page));
      const int item = v.toInt();
      // The word itself is stored, not its index, because the same index means another word once
      // the list is filled for a different level.
      g.autoTarTargetType = types && item > 0 ? types->itemText(item) : QString();
    };
    b.follow = [&g](QWidget *control) {
      auto *types = static_cast<QComboBox *>(control);
      bool ok = false;
      const int value = g.autoTarTargetTypeValue.toInt(&ok);
      // The same conversion as in the level row's getter; both must change together, or the words
      // offered would belong to another level than the one shown.
      const int level = ok && value >= 10 && value <= 70 ? (80 - value) / 10 : 0;
      types->setCurrentIndex(-1);
      FillTargetTypeCombo(types, level);
      // findText returns -1 for a word that is not in this level's list; the max turns that into
      // the caption row, while the stored word stays untouched.
      types->setCurrentIndex(
          g.autoTarTargetType.isEmpty() ? 0 : std::max(0, types->findText(g.autoTarTargetType)));
    };
    t.push_back(enabledBy(b, {&targets}));
  }
  t.push_back(withHelp(row(tags, "ChB_Set_MkT_TagsAutoKeepStatsTags", B::Check,
                           Cmp::WhenSavingMatroskaFilesKeep, g.StatsTagsKeep),
                       Hlp::FeatureAppliesOnlyNewlyCreated));
  t.push_back(row(tags, "ChB_Set_MkT_autoStartProfiles", B::Check, Cmp::AutomaticallyActivateTagsProfiles,
                  g.autoStartProfiles));
  t.push_back(withHelp(
      row(tags, "ChB_Set_MkT_Tags_KeepXML", B::Check, Cmp::KeepXmlFileWhenSaving, g.SaveToMKV_KeepXML),
      Hlp::SavingMatroskaFilesXmlFile));
  t.push_back(withHelp(
      hinted(row(tags, "Edt_Set_MkT_Tags_XMLName", B::Text, Cmp::CustomXmlFileName, g.SaveToMKV_XMLName),
             Cmp::CustomXmlFileName),
      Hlp::IfNoCustomXmlFilenameSpecified));
  // The numbers pair with the captions by position and do not follow the display order: the end
  // position is shown last but stored as 1, before and after the selected element as 2 and 3.
  t.push_back(choice(row(tags, "CBE_Set_MkT_TagsVSTInTypeDuplicate", B::Choice,
                         Cmp::PositionForDuplicatedElements, g.DuplicateInsertType),
                     {Cmp::InsertElementBeginning, Cmp::InsertElementBeforeSelected,
                      Cmp::InsertElementAfterSelected, Cmp::InsertElementEnd},
                     {0, 2, 3, 1}));
  t.push_back(row(tags, "ChB_Set_MkT_TagsVSTUseIcons", B::Check, Cmp::UseIcons, g.useNodeIcons));
  t.push_back(
      row(tags, "ChB_Set_MkT_TagsVSTColResize", B::Check, Cmp::ChangeColumnSizeApplyAll, g.ColResizeAll));

  // ---- Matroska tools: Menu
  const TSettingsSheet menu = TSettingsSheet::Menu;
  TMenuSettings &n = MenuSettings();
  {
    // A name with a character that no file name may hold is not taken.
    TSettingBinding b = row(menu, "LaE_Set_MkT_MenuMainFile_Name", B::Text, Cmp::Name, n.MainMkFile_Name);
    // A refused name leaves the stored one as it was.
    b.set = [&n](const QVariant &v, TFrm_uvo &) {
      if (!HasInvalidFileNameChars(v.toString()))
        n.MainMkFile_Name = v.toString();
    };
    t.push_back(withHelp(b, Hlp::IfNoNameGivenInternal));
  }
  t.push_back(choice(row(menu, "CoB_Set_MkT_MenuMainFile_NameOptions", B::Choice,
                         Cmp::OptionsNameMainPlayFile, n.MainMkFile_NameOption),
                     {Cmp::FixedName, Cmp::AppendName, Cmp::SeriesPrefix}, {0, 1, 2}));
  {
    TSettingBinding b =
        row(menu, "LaE_Set_MkT_MenuMainFile_NameMask", B::Text, Cmp::SeriesPrefixMask, n.MainMkFile_NameMask);
    // The 2 is the number paired with the series prefix in the choice row above, so the two must
    // stay in step.
    b.enabledIf = [&n] { return n.MainMkFile_NameOption == 2; };  // the series prefix only
    // The label tells what the mask's placeholders stand for.
    b.labelTip = PrefixMaskHelpText;
    t.push_back(withHelp(b, Hlp::WhenSeriesPrefixLogicNot));
  }
  t.push_back(withHelp(
      row(menu, "ChB_Set_MkT_MenuVideoTimes_StatsTags", B::Check, Cmp::StatisticsTags, n.VidTimes_StatsTags),
      Hlp::VideoTimesDeterminedVeryQuickly));
  t.push_back(
      withHelp(row(menu, "ChB_Set_MkT_MenuVideoTimes_Cluster", B::Check, Cmp::Clusters, n.VidTimes_Clusters),
               Hlp::VideoTimesDeterminedVeryAccurately));
  // The help text depends on the current option: 0 gets the text on the simple structure, any
  // other value the one on editions.
  t.push_back(withHelpBy(choice(row(menu, "CoB_Set_MkT_MenuChapStructure", B::Choice,
                                    Cmp::ChapterStructureOptions, n.ChapStructureOption),
                                {Cmp::TopLevelChaptersOnly, Cmp::NestedChaptersLavSplitter}, {0, 1}),
                         [&n] {
                           return n.ChapStructureOption == 0 ? Hlp::SimpleTopLevelStructureSupported
                                                             : Hlp::SourceFileEditionsBetterRepresented;
                         }));
  t.push_back(row(menu, "ChB_Set_MkT_MenuLoadChapsTags", B::Check, Cmp::LoadChaptersTagsFilesEditors,
                  n.LoadChapTagsFiles));

  // ---- Matroska tools: Multi-MKV
  const TSettingsSheet multi = TSettingsSheet::MultiMkv;
  TMultiMkvSettings &u = MultiMkvSettings();
  // Shares its caption with the last Menu row but is stored separately, so each tool keeps its own
  // choice.
  t.push_back(row(multi, "ChB_Set_MkT_MultiMKV_LoadChapsTags", B::Check, Cmp::LoadChaptersTagsFilesEditors,
                  u.LoadChapTagsToEditor));
  t.push_back(row(multi, "ChB_Set_MkT_MultiMKV_ManualSplitMux", B::Check, Cmp::ManualSplittingAndMuxing,
                  u.ManuallySplitMux));
  t.push_back(withHelp(row(multi, "LaE_Set_MkT_MultiMKV_MTXNameTemplate", B::Text,
                           Cmp::MKVToolNixChapterNameTemplate, u.MTXChapNameTemplate),
                       Hlp::NameTemplateSameMKVToolNix));

  return t;
}

}  // namespace quillon

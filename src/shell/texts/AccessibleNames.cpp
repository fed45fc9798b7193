#include "shell/texts/AccessibleNames.h"

#include "headless/texts/TextCatalogue.h"
#include "shell/app/AppCore.h"
#include "shell/app/ShellDispatch.h"
#include "shell/window/Controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QRegularExpression>
#include <QTabBar>

namespace quillon {

namespace {

// The name of each button that shows no caption and is no bar button (those are named by their
// help texts): "{N}" is caption N, "{hN}" help text N, "{dN}" message N.
struct TNameRow {
  const char *button;
  const char *name;
};
const TNameRow kNames[] = {
    // The focus holders of the bars, named by the bar they serve.
    {"Btn_Focus_SiBa", "{103}"},
    {"Btn_Focus_FiBa", "{279}"},
    {"Btn_Focus_MT_FiBa", "{279}"},
    {"Btn_Focus_FeatBa", "{280}"},
    {"Btn_Focus_CtrlBa", "{281}"},
    {"Btn_Focus_MT_CtrlBa", "{281}"},
    {"Btn_Focus_ChapEditsBa", "{1}"},
    {"Btn_Focus_D2mkvBar", "{3}"},
    {"Btn_Focus_MToolBar", "{4}"},
    {"SpB_D2mkvBar_Bluray", "{512}"},
    {"SpB_D2mkvBar_DVD", "{511}"},
    // Chapter editors and their tools.
    {"SpB_qN_XML_EditionDisplays_Add", "{h269}"},
    {"SpB_qN_XML_EditionDisplays_Del", "{h270}"},
    {"SpB_qN_XML_EditionDisplay_NameFavs", "{448}"},
    {"SpB_qN_XML_Edition_Duration", "{h97}"},
    {"SpB_ChapSet_Matroska_Chapter_SegmentUIDLoad", "{h68}"},
    {"SpB_ChapSet_Matroska_Chapter_SegmentLinkingOpen", "{h69}"},
    {"SpB_ChapSet_Matroska_ChapterNamesAddLast", "{h81}"},
    {"SpB_ChapSet_Matroska_ChapterNamesDelete", "{h80}"},
    {"SpB_ChapSet_Matroska_ChapterNamesNameFavs", "{448}"},
    {"SpB_ChapSet_Matroska_ChapterTrackUIDsAddLast", "{h82}"},
    {"SpB_ChapSet_Matroska_ChapterTrackUIDsLoad", "{h83}"},
    {"SpB_ChapSet_Matroska_ChapterTrackUIDsDelete", "{h84}"},
    {"SpB_ChapSet_Matroska_ChapterProcessAddLast", "{h85}"},
    {"SpB_ChapSet_Matroska_ChapterProcessAddLastCMD", "{h86}"},
    {"SpB_ChapSet_Matroska_ChapterProcessDelete", "{h28}"},
    {"SpB_qN_OGG_ChapNameFavs", "{448}"},
    {"SpE_qN_AVCHD_ChapName1Favs", "{448}"},
    {"SpE_qN_AVCHD_ChapName2Favs", "{448}"},
    {"SpE_qN_AVCHD_ChapName3Favs", "{448}"},
    {"SpE_qN_AVCHD_ChapName4Favs", "{448}"},
    {"SpB_AVCHD_Thumbnail_Movie", "{h97}"},
    {"SpB_MultiChaps_Depend_TimeMovie", "{h97}"},
    {"SpB_ChapNaming_Name1_Favs", "{448}"},
    {"SpB_ChapNaming_Name2_Favs", "{448}"},
    {"SpB_ChapNaming_Name3_Favs", "{448}"},
    {"SpB_ChapNaming_Name4_Favs", "{448}"},
    {"SpB_SplitChaps_Add", "{677}"},
    {"SpB_SplitChaps_Edit", "{h255}"},
    {"SpB_SplitChaps_Del", "{h254}"},
    {"SpB_qN_Convert_OutFolder", "{h103}"},
    {"SpB_qN_Convert_Out_Cue_Audio", "{d56}"},
    {"SpB_qN_Convert_Out_Cue_Performer", "{h105}"},
    {"SpB_qN_Convert_Out_Cue_AlbumTitleFavs", "{448}"},
    {"SpB_qN_Convert_Out_Cue_PerformerFavs", "{448}"},
    {"ChB_qN_Convert_FPS_IgnoreFirstChap", "{h184}"},
    // Disc pages.
    {"SpB_D2m_BD_PathBD", "{d184}"},
    {"SpB_D2m_BD_Pathmpls", "{d183}"},
    {"SpB_D2m_BD_PathTarget", "{d122}"},
    {"SpB_D2m_BD_Start", "{d186}"},
    {"SpB_D2m_BD_Reset", "{d191}"},
    {"SpB_D2m_BD_TrackEdit_eac3toOptionsFavs", "{448}"},
    {"SpB_D2m_BD_MKV_EditionName", "{448}"},
    {"SpB_D2m_BD_Track_Name", "{448}"},
    {"SpB_D2m_DVD_PathDVD", "{d119}"},
    {"SpB_D2m_DVD_PathIFO", "{d121}"},
    {"SpB_D2m_DVD_PathTarget", "{d122}"},
    {"SpB_D2m_DVD_Start", "{d109}"},
    {"SpB_D2m_DVD_Reset", "{d143}"},
    {"SpB_D2m_DVD_MKV_EditionName", "{448}"},
    {"SpB_D2m_DVD_Track_Name", "{448}"},
    {"SpB_Cut_Join_DGI_Exit", "{28}"},
    // Matroska tools.
    {"SpB_MT_Edit_TagSimpleTag_NameFavs", "{448}"},
    {"SpB_MT_Edit_TagSimpleTag_StringBinaryFavs", "{448}"},
    {"SpB_Pan_MT_Edit_TagTargetUIDsXBar_Add", "{h11}"},
    {"SpB_Pan_MT_Edit_TagTargetUIDsXBar_Edit", "{h12}"},
    {"SpB_Pan_MT_Edit_TagTargetUIDsXBar_Del", "{h13}"},
    {"SpB_Pan_MT_Edit_TagTargetUIDsXBar_Clear", "{h14}"},
    {"SpB_MkTagsProfiles_Add", "{859}"},
    {"SpB_MkTagsProfiles_Del", "{855}"},
    {"SpB_MT_MenuSourceFolder", "{h140}"},
    {"SpB_MT_MenuSourceFiles", "{h141}"},
    {"SpB_MT_MenuMedMenuEditionName_Edit", "{h171}"},
    {"SpB_MT_MenuMedMenuEditionName_Favs", "{448}"},
    {"SpB_MT_MenuMedMenuEditionDef", "{h172}"},
    {"SpB_MT_MenuMedMenuFileEditionAll", "{h174}"},
    {"SpB_MT_MenuMedMenu_Del", "{h175}"},
    {"SpB_MT_MenuMedMenu_Clear", "{773}"},
    {"SpB_MT_MultiMKV_PathMKV", "{h193}"},
    {"SpB_MT_MultiMKV_ChapterXML", "{d238}"},
    {"SpB_MT_MultiMKV_EditionNameFavs", "{448}"},
    {"SpB_MT_MultiMKV_EditionDef", "{h196}"},
    {"SpB_MT_MultiMKV_Del", "{h197}"},
    {"SpB_MT_MultiMKV_Clear", "{h198}"},
    // Settings page.
    {"SpB_Set_GUI_XBarsColors_Reset", "{h183}"},
    {"SpB_Set_GUI_OftSelect_LngCodeAdd", "{677}"},
    {"SpB_Set_GUI_OftSelect_RegionCodeAdd", "{677}"},
    {"SpB_Set_GUI_OftSelect_LangIETF_FavsAdd", "{677}"},
    {"SpB_Set_GUI_OftSelect_LangIETF_FavsDel", "{119}"},
    {"SpB_Set_Disc2mkv_PreSelLangs_Add", "{677}"},
    {"SpB_Set_Disc2mkv_PreSelLangs_Del", "{119}"},
    {"SpB_Set_ExT_PathMTX", "{d100}"},
    {"SpB_Set_ExT_Patheac3to", "{d100}"},
    {"SpB_Set_ExT_PathPgcDemuxMod", "{d100}"},
    {"SpB_Set_ExT_PathDGIndexNV", "{d100}"},
    {"SpB_Set_ExT_PathBDSup2Sub", "{d100}"},
    {"SpB_Set_ExT_PathJava", "{d100}"},
    {"SpB_Set_ExT_PathtsMuxeR", "{d100}"},
};

const QHash<QString, const char *> &nameRows() {
  static const QHash<QString, const char *> rows = [] {
    QHash<QString, const char *> hash;
    for (const TNameRow &row : kNames) hash.insert(QLatin1String(row.button), row.name);
    return hash;
  }();
  return rows;
}

// A pattern of catalogue texts ({N} caption, {hN} help text, {dN} message) in the current
// language.
QString compose(const char *pattern) {
  QString text;
  for (const char *p = pattern; *p;) {
    if (*p != '{') {
      const char *start = p;
      while (*p && *p != '{') ++p;
      text += QString::fromUtf8(start, int(p - start));
      continue;
    }
    const char kind = (p[1] == 'h' || p[1] == 'd') ? p[1] : 'c';
    p += kind == 'c' ? 1 : 2;
    int number = 0;
    for (; *p >= '0' && *p <= '9'; ++p) number = number * 10 + (*p - '0');
    if (*p == '}')
      ++p;
    text += kind == 'h' ? GetHlpText(number) : kind == 'd' ? GetDlgText(number) : GetCmpText(number);
  }
  return text;
}

QString firstLine(const QString &text) {
  return text.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0).trimmed();
}

// The caption of the edit a browse button serves: "SpB_X" beside the labelled edit "LaE_X", or
// beside an edit with the label "Lbl_X".
QString labelOfEdit(const QAbstractButton *button) {
  const QString name = button->objectName();
  if (!name.startsWith(QLatin1String("SpB_")))
    return {};
  const QString suffix = name.mid(3);
  for (QWidget *parent = button->parentWidget(); parent; parent = parent->parentWidget()) {
    if (auto *edit = parent->findChild<TLabeledEdit *>(QStringLiteral("LaE") + suffix))
      return edit->editLabel()->text();
    if (auto *label = parent->findChild<QLabel *>(QStringLiteral("Lbl") + suffix))
      return label->text();
  }
  return {};
}

// The name a button without caption gets: its row, its help as a bar button, the label of the
// edit it serves, or its hint.
QString nameOf(const QAbstractButton *button) {
  const QString objectName = button->objectName();
  if (const char *row = nameRows().value(objectName))
    return firstLine(compose(row));
  if (const auto help = BarButtonHelp(objectName, ActiveEditor()))
    return firstLine(help->text);
  const QString label = labelOfEdit(button);
  return firstLine(label.isEmpty() ? button->toolTip() : label);
}

// Marks the names given here, so that they are taken back when the button shows a caption.
constexpr char kNamedHere[] = "quillonImageButtonName";

// The scroll arrows of a tab row are the toolkit's buttons, which carry no name of their own.
bool nameTabScrollArrow(QAbstractButton *button) {
  if (!qobject_cast<QTabBar *>(button->parent()))
    return false;
  const QString objectName = button->objectName();
  if (objectName == QLatin1String("ScrollLeftButton"))
    button->setAccessibleName(GetCmpText(Cmp::ScrollTabsLeft));
  else if (objectName == QLatin1String("ScrollRightButton"))
    button->setAccessibleName(GetCmpText(Cmp::ScrollTabsRight));
  return true;
}

void nameButton(QAbstractButton *button) {
  if (nameTabScrollArrow(button))
    return;
  const QString objectName = button->objectName();
  if (objectName.isEmpty() || objectName.startsWith(QLatin1String("qt_")))
    return;
  if (!ShowsNoCaption(button->text())) {
    if (button->property(kNamedHere).toBool()) {
      button->setAccessibleName(QString());
      button->setProperty(kNamedHere, false);
    }
    return;
  }
  button->setAccessibleName(nameOf(button));
  button->setProperty(kNamedHere, true);
}

}  // namespace

bool ShowsNoCaption(const QString &text) {
  static const QRegularExpression word(QStringLiteral("\\p{L}\\p{L}"));
  return !text.contains(word);
}

void NameImageButtons(QWidget *root) {
  if (!root)
    return;
  if (auto *button = qobject_cast<QAbstractButton *>(root))
    nameButton(button);
  for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) nameButton(button);
}

void NameImageButtons() {
  for (QWidget *top : QApplication::topLevelWidgets()) NameImageButtons(top);
}

}  // namespace quillon

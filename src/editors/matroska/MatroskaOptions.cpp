/*
 * Loads and saves the Matroska editor's options as named settings keys. Both directions work on
 * the single object that MatroskaOptions() returns: the reader fills it, giving a fallback for
 * each key, and the writer puts its fields back under the same key names. Keys that exist once per
 * tree column are composed from a prefix and a column name, so the loops and the single-column
 * lines share one naming scheme. The registration at the end hands both functions to the settings
 * frame, which is how they come to be called.
 */
#include "editors/matroska/MatroskaOptions.h"

#include "shell/settings/SettingsFrame.h"

#include <algorithm>

namespace quillon {

namespace {

using namespace SettingsEnums;

// Indexed by the mc column constants, so the order here must follow theirs. The texts are part of
// the stored key names: changing one orphans the values users have already saved. If
// MatroskaColumnCount grows without a new text, the compiler fills the gap with a null pointer and
// the column's key shrinks to its bare prefix.
const char *const kColumnKeys[MatroskaColumnCount] = {"XMLIndex", "Name",        "TimeStart", "TimeEnd",
                                                      "Flags",    "TrkProcInfo", "Comment"};

// Joins prefix and column name, so "ColWidth" with the column at index 2 gives
// "ColWidthTimeStart". The index is not checked; callers must stay within 0 to MatroskaColumnCount
// - 1.
QString key(const char *prefix, int column) {
  return QLatin1String(prefix) + QLatin1String(kColumnKeys[column]);
}

void ReadMatroskaEditor(TSettingsReader &r) {
  TMatroskaOptions &o = MatroskaOptions();
  o.autoFirstEdition = r.boolean(QStringLiteral("autoFirstEdition"), true);
  o.autoFirstChap = r.boolean(QStringLiteral("autoFirstChap"), true);
  o.autoChapNamed = r.boolean(QStringLiteral("autoChapNamed"), true);
  o.autoChapName = r.text(QStringLiteral("autoChapName"), QStringLiteral("Chapter"));
  o.autoChapLangIETF = r.text(QStringLiteral("autoChapLangIETF"), QStringLiteral("en"));
  o.autoChapNameFirst = r.boolean(QStringLiteral("autoChapNameFirst"), true);
  // Read as a name from the ChapterNumbering table, with 1 as the fallback value. The writer must
  // use the same table for the choice to survive a save and reload.
  o.autoChapNumbering = r.enumeration(QStringLiteral("autoChapNumbering"), ChapterNumbering, 1);
  // The digit count is held in one byte.
  // The digit count is held in one byte: values outside are clamped, not wrapped.
  o.autoChapNumLenght = std::clamp(r.integer(QStringLiteral("autoChapNumLenght"), 2), 0, 255);
  // This option goes through a setter instead of a plain assignment like its neighbours; the
  // writer takes it from the useComments field.
  SetMatroskaUseComments(r.boolean(QStringLiteral("useComments"), true));
  // Only four choice names belong to this key; any other text reads as "qnoChapter".
  o.SegmentLinkingTimes = r.enumeration(QStringLiteral("SegmentLinkingTimes"), SegmentLinkingChoice, 7);
  o.useNodeIcons = r.boolean(QStringLiteral("useNodeIcons"), true);
  // Editions and chapters share one table of position names but fall back to different values, 1
  // here and 3 for chapters.
  o.DuplicateInsertTypeEdition =
      r.enumeration(QStringLiteral("DuplicateInsertTypeEdition"), DuplicatePosition, 1);
  o.DuplicateInsertTypeChapter =
      r.enumeration(QStringLiteral("DuplicateInsertTypeChapter"), DuplicatePosition, 3);
  o.ColResizeAll = r.boolean(QStringLiteral("ColResizeAll"), true);
  o.ColMainNameFix = r.boolean(QStringLiteral("ColMainNameFix"), false);
  // A freshly built object supplies the column fallbacks. Taking them from o would make a missing
  // key keep whatever value is currently set when the options are read again.
  const TMatroskaOptions defaults;
  o.ColWidth[mcXMLIndex] = r.integer(key("ColWidth", mcXMLIndex), defaults.ColWidth[mcXMLIndex]);
  o.ColWidth[mcName] = r.integer(key("ColWidth", mcName), defaults.ColWidth[mcName]);
  // Falls back to the Name width read just above, so it has to come after that line. With a stored
  // ColWidthName of 300 and no ColWidthNameUserSet, both fields become 300.
  o.ColWidthNameUserSet = r.integer(QStringLiteral("ColWidthNameUserSet"), o.ColWidth[mcName]);
  // Starts at mcTimeStart because the two columns before it are read singly above, which leaves
  // room for the user-set Name width between them and the rest.
  for (int column = mcTimeStart; column < MatroskaColumnCount; ++column)
    o.ColWidth[column] = r.integer(key("ColWidth", column), defaults.ColWidth[column]);
  // The fallback is the column's own index, so with no stored positions the columns stand in their
  // natural order.
  for (int column = 0; column < MatroskaColumnCount; ++column)
    o.ColPos[column] = r.integer(key("ColPos", column), column);
  for (int column = 0; column < MatroskaColumnCount; ++column) {
    // The Name column has no visibility key; its ColShow entry is left as it was. The writer skips
    // it in the same way.
    if (column != mcName)
      o.ColShow[column] = r.boolean(key("ColShow", column), defaults.ColShow[column]);
  }
  o.EditionDisplayColWidthName = r.integer(QStringLiteral("EditionDisplayColWidthName"), 230);
  o.EditionDisplayColWidthLang = r.integer(QStringLiteral("EditionDisplayColWidthLang"), 130);
  // Only a stored 2 gives 2. Any other number, such as 0 or 7, becomes 1, so the field holds one
  // of two positions after reading.
  o.NamesColPosLanguage = r.integer(QStringLiteral("NamesColPosLanguage"), 1) == 2 ? 2 : 1;
  o.NamesColWidthLanguage = r.integer(QStringLiteral("NamesColWidthLanguage"), 130);
  o.NamesColWidthNameUserSet = r.integer(QStringLiteral("NamesColWidthNameUserSet"), 230);
  o.NamesColShowLanguage = r.boolean(QStringLiteral("NamesColShowLanguage"), true);
  o.TracksColWidthUIDUserSet = r.integer(QStringLiteral("TracksColWidthUIDUserSet"), 252);
  o.TracksColWidthComment = r.integer(QStringLiteral("TracksColWidthComment"), 150);
  o.TracksColShowComment = r.boolean(QStringLiteral("TracksColShowComment"), true);
  o.ProcsColWidthProcComm = r.integer(QStringLiteral("ProcsColWidthProcComm"), 120);
  o.ProcsColWidthCodecTime = r.integer(QStringLiteral("ProcsColWidthCodecTime"), 94);
  o.ProcsColWidthPrivateDataUserSet = r.integer(QStringLiteral("ProcsColWidthPrivateDataUserSet"), 100);
  o.ProcsColWidthComment = r.integer(QStringLiteral("ProcsColWidthComment"), 90);
  o.ProcsColShowComment = r.boolean(QStringLiteral("ProcsColShowComment"), true);
  o.LoadTagsToo = r.boolean(QStringLiteral("LoadTagsToo"), true);
  o.AllowNonOrderedEditionOptions = r.boolean(QStringLiteral("AllowNonOrderedEditionOptions"), true);
  o.SaveToMKV_KeepXML = r.boolean(QStringLiteral("SaveToMKV_KeepXML"), false);
  o.SaveToMKV_XMLName = r.text(QStringLiteral("SaveToMKV_XMLName"), QString());
  o.LastDir = r.text(QStringLiteral("LastDir"), QString());
}

// The file keeps the keys in the reading order, except that the duplicate positions follow
// "autoFirstChap" and the segment-linking choice precedes "useComments".
void WriteMatroskaEditor(TSettingsWriter &w) {
  // Key names and enumeration tables are repeated here by hand, so a new or renamed option must be
  // changed in both functions; a key written under another name would read back as its fallback.
  const TMatroskaOptions &o = MatroskaOptions();
  w.boolean(QStringLiteral("autoFirstEdition"), o.autoFirstEdition);
  w.boolean(QStringLiteral("autoFirstChap"), o.autoFirstChap);
  w.enumeration(QStringLiteral("DuplicateInsertTypeEdition"), DuplicatePosition,
                o.DuplicateInsertTypeEdition);
  w.enumeration(QStringLiteral("DuplicateInsertTypeChapter"), DuplicatePosition,
                o.DuplicateInsertTypeChapter);
  w.boolean(QStringLiteral("autoChapNamed"), o.autoChapNamed);
  w.text(QStringLiteral("autoChapName"), o.autoChapName);
  w.text(QStringLiteral("autoChapLangIETF"), o.autoChapLangIETF);
  w.boolean(QStringLiteral("autoChapNameFirst"), o.autoChapNameFirst);
  w.enumeration(QStringLiteral("autoChapNumbering"), ChapterNumbering, o.autoChapNumbering);
  w.integer(QStringLiteral("autoChapNumLenght"), o.autoChapNumLenght);
  w.enumeration(QStringLiteral("SegmentLinkingTimes"), SegmentLinkingChoice, o.SegmentLinkingTimes);
  w.boolean(QStringLiteral("useComments"), o.useComments);
  w.boolean(QStringLiteral("useNodeIcons"), o.useNodeIcons);
  w.boolean(QStringLiteral("ColResizeAll"), o.ColResizeAll);
  w.boolean(QStringLiteral("ColMainNameFix"), o.ColMainNameFix);
  w.integer(key("ColWidth", mcXMLIndex), o.ColWidth[mcXMLIndex]);
  w.integer(key("ColWidth", mcName), o.ColWidth[mcName]);
  w.integer(QStringLiteral("ColWidthNameUserSet"), o.ColWidthNameUserSet);
  // Has to cover the same columns as the reader's loop; the first two are written singly above.
  for (int column = mcTimeStart; column < MatroskaColumnCount; ++column)
    w.integer(key("ColWidth", column), o.ColWidth[column]);
  for (int column = 0; column < MatroskaColumnCount; ++column)
    w.integer(key("ColPos", column), o.ColPos[column]);
  for (int column = 0; column < MatroskaColumnCount; ++column) {
    if (column != mcName)
      w.boolean(key("ColShow", column), o.ColShow[column]);
  }
  w.integer(QStringLiteral("EditionDisplayColWidthName"), o.EditionDisplayColWidthName);
  w.integer(QStringLiteral("EditionDisplayColWidthLang"), o.EditionDisplayColWidthLang);
  w.integer(QStringLiteral("NamesColPosLanguage"), o.NamesColPosLanguage);
  w.integer(QStringLiteral("NamesColWidthLanguage"), o.NamesColWidthLanguage);
  w.integer(QStringLiteral("NamesColWidthNameUserSet"), o.NamesColWidthNameUserSet);
  w.boolean(QStringLiteral("NamesColShowLanguage"), o.NamesColShowLanguage);
  w.integer(QStringLiteral("TracksColWidthUIDUserSet"), o.TracksColWidthUIDUserSet);
  w.integer(QStringLiteral("TracksColWidthComment"), o.TracksColWidthComment);
  w.boolean(QStringLiteral("TracksColShowComment"), o.TracksColShowComment);
  w.integer(QStringLiteral("ProcsColWidthProcComm"), o.ProcsColWidthProcComm);
  w.integer(QStringLiteral("ProcsColWidthCodecTime"), o.ProcsColWidthCodecTime);
  w.integer(QStringLiteral("ProcsColWidthPrivateDataUserSet"), o.ProcsColWidthPrivateDataUserSet);
  w.integer(QStringLiteral("ProcsColWidthComment"), o.ProcsColWidthComment);
  w.boolean(QStringLiteral("ProcsColShowComment"), o.ProcsColShowComment);
  w.boolean(QStringLiteral("LoadTagsToo"), o.LoadTagsToo);
  w.boolean(QStringLiteral("AllowNonOrderedEditionOptions"), o.AllowNonOrderedEditionOptions);
  w.boolean(QStringLiteral("SaveToMKV_KeepXML"), o.SaveToMKV_KeepXML);
  w.text(QStringLiteral("SaveToMKV_XMLName"), o.SaveToMKV_XMLName);
  w.text(QStringLiteral("LastDir"), o.LastDir);
}

}  // namespace

// The reader and writer are local to this file, so this call is what makes them reachable. They
// are passed as functions, in the order reader, then writer.
void RegisterMatroskaEditorSettings() {
  RegisterSettingsKeys(QStringLiteral("ChapEdit_Matroska"), QStringLiteral("Matroska editor"),
                       ReadMatroskaEditor, WriteMatroskaEditor);
}

}  // namespace quillon

/*
 * Loads and saves the multiAVCHD editor's options as one section of the settings file.
 * Registration hands over a reading and a writing function, which both work on the single settings
 * object returned by AvchdSettings(), the same one the chapter panel uses for its columns. Reading
 * fills that object key by key with a fresh default object as fallback, and writing puts the same
 * keys out in the same order. A new option therefore needs a line in both functions, with the
 * identical key.
 */
#include "editors/avchd/AvchdSettingsSection.h"

#include "services/editors/avchd/AvchdSettings.h"

#include "shell/settings/SettingsFrame.h"

namespace quillon {

namespace {

// Keys in reading and writing order; an unknown thumbnail mode reads as tmTimeMiddle.
void ReadAvchd(TSettingsReader &r) {
  TAvchdSettings &s = AvchdSettings();
  // A freshly built object supplies the fallback for each key, so the defaults are kept in one
  // place, the struct itself. Using s as fallback would instead keep whatever was set before the
  // read.
  const TAvchdSettings d;
  s.autoChapNamed = r.boolean(QStringLiteral("autoChapNamed"), d.autoChapNamed);
  s.autoChapName1 = r.text(QStringLiteral("autoChapName1"), d.autoChapName1);
  s.autoChapName2 = r.text(QStringLiteral("autoChapName2"), d.autoChapName2);
  s.autoChapName3 = r.text(QStringLiteral("autoChapName3"), d.autoChapName3);
  s.autoChapName4 = r.text(QStringLiteral("autoChapName4"), d.autoChapName4);
  s.autoChapNameFirst = r.boolean(QStringLiteral("autoChapNameFirst"), d.autoChapNameFirst);
  s.autoChapNumbered = r.boolean(QStringLiteral("autoChapNumbered"), d.autoChapNumbered);
  // The key's spelling is part of the file format. It has to stay the same here and in WriteAvchd,
  // or stored values would no longer be found.
  s.autoChapNumLenght = r.integer(QStringLiteral("autoChapNumLenght"), d.autoChapNumLenght);
  s.autoFirstChap = r.boolean(QStringLiteral("autoFirstChap"), d.autoFirstChap);
  s.autoChapTime_itLast = r.boolean(QStringLiteral("autoChapTime_itLast"), d.autoChapTime_itLast);
  s.autoChapTimeDuration = r.int64(QStringLiteral("autoChapTimeDuration"), d.autoChapTimeDuration);
  s.autoThumbnail = r.boolean(QStringLiteral("autoThumbnail"), d.autoThumbnail);
  // The mode goes through the SettingsEnums::ThumbnailMode table, which WriteAvchd uses as well,
  // so both directions agree on how a mode is written.
  s.ThumbnailMode =
      r.enumeration(QStringLiteral("ThumbnailMode"), SettingsEnums::ThumbnailMode, d.ThumbnailMode);
  s.ThumbnailMovieDuration = r.int64(QStringLiteral("ThumbnailMovieDuration"), d.ThumbnailMovieDuration);
  s.ThumbnailVariableDuration =
      r.int64(QStringLiteral("ThumbnailVariableDuration"), d.ThumbnailVariableDuration);
  s.ThumbnailStartFirst = r.boolean(QStringLiteral("ThumbnailStartFirst"), d.ThumbnailStartFirst);
  s.ColResizeAll = r.boolean(QStringLiteral("ColResizeAll"), d.ColResizeAll);
  s.ColWidthChapNumber = r.integer(QStringLiteral("ColWidthChapNumber"), d.ColWidthChapNumber);
  s.ColWidthChapTime = r.integer(QStringLiteral("ColWidthChapTime"), d.ColWidthChapTime);
  s.ColWidthChapName1 = r.integer(QStringLiteral("ColWidthChapName1"), d.ColWidthChapName1);
  s.ColWidthChapName2 = r.integer(QStringLiteral("ColWidthChapName2"), d.ColWidthChapName2);
  s.ColWidthChapName3 = r.integer(QStringLiteral("ColWidthChapName3"), d.ColWidthChapName3);
  s.ColWidthChapName4 = r.integer(QStringLiteral("ColWidthChapName4"), d.ColWidthChapName4);
  s.ColWidthThumbnail = r.integer(QStringLiteral("ColWidthThumbnail"), d.ColWidthThumbnail);
  // Positions are taken as they stand in the file, without a check for duplicates or range.
  // ApplyColumns does that through ValidPositions before it uses them. The number column has no
  // key because it is always placed first.
  s.ColPosChapTime = r.integer(QStringLiteral("ColPosChapTime"), d.ColPosChapTime);
  s.ColPosChapName1 = r.integer(QStringLiteral("ColPosChapName1"), d.ColPosChapName1);
  s.ColPosChapName2 = r.integer(QStringLiteral("ColPosChapName2"), d.ColPosChapName2);
  s.ColPosChapName3 = r.integer(QStringLiteral("ColPosChapName3"), d.ColPosChapName3);
  s.ColPosChapName4 = r.integer(QStringLiteral("ColPosChapName4"), d.ColPosChapName4);
  s.ColPosThumbnail = r.integer(QStringLiteral("ColPosThumbnail"), d.ColPosThumbnail);
  // Time stamp and Name 1 have no key here, since they are always shown.
  s.ColShowChapNumber = r.boolean(QStringLiteral("ColShowChapNumber"), d.ColShowChapNumber);
  s.ColShowChapName2 = r.boolean(QStringLiteral("ColShowChapName2"), d.ColShowChapName2);
  s.ColShowChapName3 = r.boolean(QStringLiteral("ColShowChapName3"), d.ColShowChapName3);
  s.ColShowChapName4 = r.boolean(QStringLiteral("ColShowChapName4"), d.ColShowChapName4);
  s.ColShowThumbnail = r.boolean(QStringLiteral("ColShowThumbnail"), d.ColShowThumbnail);
  s.LastDir = r.text(QStringLiteral("LastDir"), d.LastDir);
}

// Writes all options, including those that still have their default value, so a later change of a
// default doesn't affect a section already saved.
void WriteAvchd(TSettingsWriter &w) {
  const TAvchdSettings &s = AvchdSettings();
  w.boolean(QStringLiteral("autoChapNamed"), s.autoChapNamed);
  w.text(QStringLiteral("autoChapName1"), s.autoChapName1);
  w.text(QStringLiteral("autoChapName2"), s.autoChapName2);
  w.text(QStringLiteral("autoChapName3"), s.autoChapName3);
  w.text(QStringLiteral("autoChapName4"), s.autoChapName4);
  w.boolean(QStringLiteral("autoChapNameFirst"), s.autoChapNameFirst);
  w.boolean(QStringLiteral("autoChapNumbered"), s.autoChapNumbered);
  w.integer(QStringLiteral("autoChapNumLenght"), s.autoChapNumLenght);
  w.boolean(QStringLiteral("autoFirstChap"), s.autoFirstChap);
  w.boolean(QStringLiteral("autoChapTime_itLast"), s.autoChapTime_itLast);
  w.int64(QStringLiteral("autoChapTimeDuration"), s.autoChapTimeDuration);
  w.boolean(QStringLiteral("autoThumbnail"), s.autoThumbnail);
  w.enumeration(QStringLiteral("ThumbnailMode"), SettingsEnums::ThumbnailMode, s.ThumbnailMode);
  w.int64(QStringLiteral("ThumbnailMovieDuration"), s.ThumbnailMovieDuration);
  w.int64(QStringLiteral("ThumbnailVariableDuration"), s.ThumbnailVariableDuration);
  w.boolean(QStringLiteral("ThumbnailStartFirst"), s.ThumbnailStartFirst);
  w.boolean(QStringLiteral("ColResizeAll"), s.ColResizeAll);
  // Seven widths are written, but only six positions and five visibility flags, for the reasons
  // given in ReadAvchd.
  w.integer(QStringLiteral("ColWidthChapNumber"), s.ColWidthChapNumber);
  w.integer(QStringLiteral("ColWidthChapTime"), s.ColWidthChapTime);
  w.integer(QStringLiteral("ColWidthChapName1"), s.ColWidthChapName1);
  w.integer(QStringLiteral("ColWidthChapName2"), s.ColWidthChapName2);
  w.integer(QStringLiteral("ColWidthChapName3"), s.ColWidthChapName3);
  w.integer(QStringLiteral("ColWidthChapName4"), s.ColWidthChapName4);
  w.integer(QStringLiteral("ColWidthThumbnail"), s.ColWidthThumbnail);
  w.integer(QStringLiteral("ColPosChapTime"), s.ColPosChapTime);
  w.integer(QStringLiteral("ColPosChapName1"), s.ColPosChapName1);
  w.integer(QStringLiteral("ColPosChapName2"), s.ColPosChapName2);
  w.integer(QStringLiteral("ColPosChapName3"), s.ColPosChapName3);
  w.integer(QStringLiteral("ColPosChapName4"), s.ColPosChapName4);
  w.integer(QStringLiteral("ColPosThumbnail"), s.ColPosThumbnail);
  w.boolean(QStringLiteral("ColShowChapNumber"), s.ColShowChapNumber);
  w.boolean(QStringLiteral("ColShowChapName2"), s.ColShowChapName2);
  w.boolean(QStringLiteral("ColShowChapName3"), s.ColShowChapName3);
  w.boolean(QStringLiteral("ColShowChapName4"), s.ColShowChapName4);
  w.boolean(QStringLiteral("ColShowThumbnail"), s.ColShowThumbnail);
  w.text(QStringLiteral("LastDir"), s.LastDir);
}

}  // namespace

// Only registers the two functions under the section name; neither is called directly here. The
// first text is the section's key and must stay unchanged for existing settings to be found, while
// the second is its readable title.
void RegisterAvchdSettings() {
  RegisterSettingsKeys(QStringLiteral("ChapEdit_AVCHD"), QStringLiteral("multiAVCHD editor"), ReadAvchd,
                       WriteAvchd);
}

}  // namespace quillon

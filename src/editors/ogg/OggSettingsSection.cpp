/*
 * Carries the OGG editor's options between the shared TOggSettings object and the settings file.
 * RegisterOggSettings hands a reading and a writing function to the settings registry under one
 * section; the reader fills the object key by key, and the writer puts the same keys back in the
 * same order. An option added to one function needs its twin in the other, or it is not kept from
 * one run to the next.
 */
#include "editors/ogg/OggSettingsSection.h"

#include "services/editors/ogg/OggSettings.h"

#include "shell/settings/SettingsFrame.h"

namespace quillon {

namespace {

// Keys in reading and writing order.
void ReadOgg(TSettingsReader &r) {
  TOggSettings &s = OggSettings();
  // A freshly built object supplies the fallback for each key, so the defaults stay in the type
  // and do not depend on what the shared object held before.
  const TOggSettings d;
  s.autoFirstChap = r.boolean(QStringLiteral("autoFirstChap"), d.autoFirstChap);
  s.autoChapTime_itLast = r.boolean(QStringLiteral("autoChapTime_itLast"), d.autoChapTime_itLast);
  s.autoChapTimeDuration = r.int64(QStringLiteral("autoChapTimeDuration"), d.autoChapTimeDuration);
  s.autoChapNamed = r.boolean(QStringLiteral("autoChapNamed"), d.autoChapNamed);
  s.autoChapName = r.text(QStringLiteral("autoChapName"), d.autoChapName);
  s.autoChapNameFirst = r.boolean(QStringLiteral("autoChapNameFirst"), d.autoChapNameFirst);
  s.autoChapNumbered = r.boolean(QStringLiteral("autoChapNumbered"), d.autoChapNumbered);
  s.autoChapNumLenght = r.integer(QStringLiteral("autoChapNumLenght"), d.autoChapNumLenght);
  // ChapterFileText looks this up on each call and passes WriteOGM 1 or 0, so a newly read value
  // counts from the next text on.
  s.ChapNumStartAt1 = r.boolean(QStringLiteral("ChapNumStartAt1"), d.ChapNumStartAt1);
  s.ColResizeAll = r.boolean(QStringLiteral("ColResizeAll"), d.ColResizeAll);
  s.ColWidthChapNumber = r.integer(QStringLiteral("ColWidthChapNumber"), d.ColWidthChapNumber);
  s.ColWidthChapTime = r.integer(QStringLiteral("ColWidthChapTime"), d.ColWidthChapTime);
  s.ColPosChapTime = r.integer(QStringLiteral("ColPosChapTime"), d.ColPosChapTime);
  s.ColPosChapName = r.integer(QStringLiteral("ColPosChapName"), d.ColPosChapName);
  s.ColShowChapNumber = r.boolean(QStringLiteral("ColShowChapNumber"), d.ColShowChapNumber);
  s.LastDir = r.text(QStringLiteral("LastDir"), d.LastDir);
}

void WriteOgg(TSettingsWriter &w) {
  const TOggSettings &s = OggSettings();
  w.boolean(QStringLiteral("autoFirstChap"), s.autoFirstChap);
  w.boolean(QStringLiteral("autoChapTime_itLast"), s.autoChapTime_itLast);
  w.int64(QStringLiteral("autoChapTimeDuration"), s.autoChapTimeDuration);
  w.boolean(QStringLiteral("autoChapNamed"), s.autoChapNamed);
  w.text(QStringLiteral("autoChapName"), s.autoChapName);
  w.boolean(QStringLiteral("autoChapNameFirst"), s.autoChapNameFirst);
  w.boolean(QStringLiteral("autoChapNumbered"), s.autoChapNumbered);
  // The spelling of the key has to stay the same here and in ReadOgg, or the stored value would
  // not be found again.
  w.integer(QStringLiteral("autoChapNumLenght"), s.autoChapNumLenght);
  w.boolean(QStringLiteral("ChapNumStartAt1"), s.ChapNumStartAt1);
  w.boolean(QStringLiteral("ColResizeAll"), s.ColResizeAll);
  w.integer(QStringLiteral("ColWidthChapNumber"), s.ColWidthChapNumber);
  w.integer(QStringLiteral("ColWidthChapTime"), s.ColWidthChapTime);
  w.integer(QStringLiteral("ColPosChapTime"), s.ColPosChapTime);
  w.integer(QStringLiteral("ColPosChapName"), s.ColPosChapName);
  w.boolean(QStringLiteral("ColShowChapNumber"), s.ColShowChapNumber);
  w.text(QStringLiteral("LastDir"), s.LastDir);
}

}  // namespace

void RegisterOggSettings() {
  RegisterSettingsKeys(QStringLiteral("ChapEdit_OGG"), QStringLiteral("OGG editor"), ReadOgg, WriteOgg);
}

}  // namespace quillon

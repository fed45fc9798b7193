/*
 * Keeps the options of the multiple chapters tool in one section of the settings file. A reader
 * and a writer are handed to the settings registry, and both work on the one shared object that
 * MultiChapsSettings returns, so a read takes effect for whoever uses that object afterwards.
 */
#include "editors/multichaps/MultiChapsSettingsSection.h"

#include "services/editors/multichaps/MultiChapsSettings.h"
#include "shell/settings/SettingsFrame.h"

#include <algorithm>

namespace quillon {

namespace {

using namespace SettingsEnums;

// Keys in reading and writing order.
void ReadMultiChaps(TSettingsReader &r) {
  TMultiChapsSettings &s = MultiChapsSettings();
  // A freshly built object supplies the fallback for each key, so the defaults stay in the
  // settings type alone.
  const TMultiChapsSettings d;
  s.MultiChapsType = r.enumeration(QStringLiteral("MultiChapsType"), MultipleChapterMode, d.MultiChapsType);
  // Number and duration go through setters instead of plain assignment, so that whatever those
  // setters check or adjust holds for values from the file too.
  SetMultiChapsNumber(r.integer(QStringLiteral("ChapNumber"), d.ChapNumber));
  SetMultiChapsDuration(r.int64(QStringLiteral("ChapDuration"), d.ChapDuration));
  s.MovieDuration = r.int64(QStringLiteral("MovieDuration"), d.MovieDuration);
  s.ChapsInsertType = r.enumeration(QStringLiteral("ChapsInsertType"), InsertPosition, d.ChapsInsertType);
  s.MoveChapTimes = r.boolean(QStringLiteral("MoveChapTimes"), d.MoveChapTimes);
  s.NewEdition = r.boolean(QStringLiteral("NewEdition"), d.NewEdition);
  s.ChapsNested = r.boolean(QStringLiteral("ChapsNested"), d.ChapsNested);
  s.DelExistChaps = r.boolean(QStringLiteral("DelExistChaps"), d.DelExistChaps);
  s.AllTabs = r.boolean(QStringLiteral("AllTabs"), d.AllTabs);
}

// Key names and enumeration tables must match those in ReadMultiChaps, or a written value is not
// found again on reading.
void WriteMultiChaps(TSettingsWriter &w) {
  const TMultiChapsSettings &s = MultiChapsSettings();
  w.enumeration(QStringLiteral("MultiChapsType"), MultipleChapterMode, s.MultiChapsType);
  w.integer(QStringLiteral("ChapNumber"), s.ChapNumber);
  w.int64(QStringLiteral("ChapDuration"), s.ChapDuration);
  w.int64(QStringLiteral("MovieDuration"), s.MovieDuration);
  w.enumeration(QStringLiteral("ChapsInsertType"), InsertPosition, s.ChapsInsertType);
  w.boolean(QStringLiteral("MoveChapTimes"), s.MoveChapTimes);
  w.boolean(QStringLiteral("NewEdition"), s.NewEdition);
  w.boolean(QStringLiteral("ChapsNested"), s.ChapsNested);
  w.boolean(QStringLiteral("DelExistChaps"), s.DelExistChaps);
  w.boolean(QStringLiteral("AllTabs"), s.AllTabs);
}

}  // namespace

void RegisterMultiChapsSettings() {
  RegisterSettingsKeys(QStringLiteral("MultiChaps"), QStringLiteral("multiple chapters"), ReadMultiChaps,
                       WriteMultiChaps);
}

}  // namespace quillon

// The language boxes of the main window: drop-down lists whose entries each carry a language
// tag (item data) and show its display text, the favourite tags first after any fixed leading
// entries of the box. Entries may carry image 5 (marked) or 7 (unmarked) of the window's
// 16-pixel image list.
#pragma once

#include <QtCore/qnamespace.h>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

#include "headless/texts/TextCatalogue.h"

class QComboBox;
class QWidget;

namespace quillon {

class TFrm_uvo;

// The item data role that holds an entry's tag (empty for the fixed leading entries).
inline constexpr int LanguageTagRole = Qt::UserRole;

// How a language box is filled.
struct TLanguageBoxLook {
  bool images = false;              // its entries carry the marked or unmarked image
  bool selectFirst = false;         // entry 0 is selected after filling when there are favourites
  std::vector<Cmp> fixedEntries{};  // its leading entries that are no language
  bool framedEntries = false;       // those show as "--- text ---"
};
// Marks a box its builder made as a language box, which the fillers below fill from the
// favourite tags.
void MakeLanguageBox(QComboBox *box, const TLanguageBoxLook &look);
// The fixed leading entries of a language box ("--- All chapter names ... ---", "All", ...).
QStringList LanguageBoxFixedEntries(const QComboBox *box);

// The caption of a tag's entry: its display text, or the tag itself when it is no valid tag
// (an unreadable favourite stays visible and selectable).
QString LanguageBoxCaption(const QString &tag);

// Refills every language box that exists from the favourite tags: of every main window, or of
// `window`; with a page, only the boxes on it (a page built on its first showing fills its boxes then, if the
// window's boxes were filled before).
void FillLanguageComboBoxes();
void FillLanguageComboBoxes(TFrm_uvo *window, QWidget *page = nullptr);

// The index of the tag's entry (any case), appended when missing (with image 7 in boxes that
// show images); with `select` the entry becomes the selection. -1 and no change for an empty tag.
int SelectLanguageTagInComboBox(QComboBox *box, const QString &tag, bool select);

// Image 7 for the entries from `firstIndex` on; the tags' entries (added when missing) get
// image 5 and the first of them is selected. Without tags and with `markFirstWhenEmpty`,
// entry 0 is marked and selected.
void MarkLanguageTagsInComboBox(QComboBox *box, const QStringList &tags, bool markFirstWhenEmpty,
                                int firstIndex);

// Sets the captions of every language entry of every language box again (the codes-first
// option changed, or the language names were translated).
void RecaptionLanguageBoxes(TFrm_uvo *window);

// A new favourite at position `position` of the favourite list: every box that does not hold
// the tag yet gets its entry at (fixed rows + position); the selected entry stays selected.
void InsertFavouriteIntoLanguageBoxes(TFrm_uvo *window, const QString &tag, int position);

// The tag of an entry, empty for a fixed entry or no entry.
QString LanguageTagOfEntry(const QComboBox *box, int index);

}  // namespace quillon

/*
 * Fills and maintains combo boxes whose entries carry language tags. A box is marked with its
 * look, kept as a dynamic property of the widget, and the fill, recaption and insert routines find
 * the marked boxes by searching the window's children, so there is no list of boxes to maintain.
 * Entries are matched by the tag in their item data and not by their caption, which changes with
 * the options. Fixed entries come first and carry no tag, so after a fill favourite n stands at
 * the number of fixed entries plus n.
 */
#include "shell/language/LanguageBoxes.h"

#include <QComboBox>
#include <QVariant>

#include <functional>
#include <optional>

#include "headless/texts/TextCatalogue.h"
#include "shell/app/AppCore.h"
#include "shell/language/LanguageTagService.h"
#include "shell/window/MainWindow.h"

namespace quillon {

namespace {

constexpr int kMarked = 5;
constexpr int kUnmarked = 7;
// Boxes whose entries carry images get this property, so that entries added later get one too.
constexpr char kShowsImages[] = "quillonLanguageImages";

// A picture of the small image list of the window that holds the box.
QIcon SmallImage(const QComboBox *box, int index) {
  // A box outside a main window, or a window without this image list, gives an empty icon.
  const TFrm_uvo *window = MainWindowOf(box);
  auto *images = window ? ImageListOf(window, kImL16) : nullptr;
  return images ? images->icon(index) : QIcon();
}

bool ShowsImages(const QComboBox *box) {
  return box->property(kShowsImages).toBool();
}

QString Framed(const QString &text) {
  return QStringLiteral("--- ") + text + QStringLiteral(" ---");
}

}  // namespace

namespace {

constexpr char kLanguageBoxLook[] = "quillonLanguageBoxLook";

// An empty result means an ordinary combo box, which the routines below leave alone.
std::optional<TLanguageBoxLook> lookOf(const QComboBox *box) {
  const QVariant look = box->property(kLanguageBoxLook);
  if (!look.isValid())
    return std::nullopt;
  return look.value<TLanguageBoxLook>();
}

// Each language box of the window (only those on `page` with a page), with how it is filled.
void forEachLanguageBox(TFrm_uvo *window, QWidget *page,
                        const std::function<void(QComboBox *, const TLanguageBoxLook &)> &visit) {
  for (QComboBox *box : (page ? page : window)->findChildren<QComboBox *>()) {
    if (const auto look = lookOf(box))
      visit(box, *look);
  }
}

}  // namespace

void MakeLanguageBox(QComboBox *box, const TLanguageBoxLook &look) {
  box->setProperty(kLanguageBoxLook, QVariant::fromValue(look));
}

QStringList LanguageBoxFixedEntries(const QComboBox *box) {
  QStringList entries;
  if (const auto look = lookOf(box))
    for (Cmp text : look->fixedEntries)
      entries << (look->framedEntries ? Framed(GetCmpText(text)) : GetCmpText(text));
  return entries;
}

QString LanguageBoxCaption(const QString &tag) {
  const QString text = LanguageTagDisplayText(tag);
  return text.isEmpty() ? tag : text;
}

QString LanguageTagOfEntry(const QComboBox *box, int index) {
  if (box == nullptr || index < 0 || index >= box->count())
    return {};
  return box->itemData(index, LanguageTagRole).toString();
}

void FillLanguageComboBoxes() {
  for (TFrm_uvo *window : MainWindows()) FillLanguageComboBoxes(window);
}

void FillLanguageComboBoxes(TFrm_uvo *window, QWidget *page) {
  if (window == nullptr)
    return;
  // A page built later fills its boxes only when the window's were filled: it shows what it
  // would have shown had it been built with the window.
  static const char *const kFilled = "quillonLanguageBoxesFilled";
  if (page && !window->property(kFilled).toBool())
    return;
  if (!page)
    window->setProperty(kFilled, true);
  const QStringList &favourites = LangIETFFavs();
  QStringList captions;
  for (const QString &tag : favourites) captions.append(LanguageBoxCaption(tag));
  forEachLanguageBox(window, page, [&](QComboBox *box, const TLanguageBoxLook &look) {
    // Clearing and adding entries moves the current index; blocked signals keep handlers from
    // taking that for a choice of the user.
    const QSignalBlocker quiet(box);
    box->clear();
    box->setProperty(kShowsImages, look.images);
    const QStringList fixed = LanguageBoxFixedEntries(box);
    // A fixed entry gets an image when it is the only one; with two or more they stay without.
    for (qsizetype i = 0; i < fixed.size(); ++i)
      box->addItem(i == 0 && fixed.size() == 1 && look.images ? SmallImage(box, 46) : QIcon(), fixed[i]);
    if (!fixed.isEmpty())
      box->setCurrentIndex(0);
    for (qsizetype i = 0; i < favourites.size(); ++i) {
      box->addItem(look.images ? SmallImage(box, kUnmarked) : QIcon(), captions[i]);
      box->setItemData(box->count() - 1, favourites[i], LanguageTagRole);
    }
    // Entry 0 is the first fixed entry when there is one, otherwise the first favourite.
    if (look.selectFirst && !favourites.isEmpty())
      box->setCurrentIndex(0);
    else if (fixed.isEmpty())
      box->setCurrentIndex(-1);  // a list may not choose for the user
  });
}

int SelectLanguageTagInComboBox(QComboBox *box, const QString &tag, bool select) {
  if (box == nullptr || tag.isEmpty())
    return -1;
  int index = -1;
  // Case does not matter: "en-us" finds an entry "en-US", so a tag in other case adds no second
  // entry.
  for (int i = 0; i < box->count(); ++i) {
    if (LanguageTagOfEntry(box, i).compare(tag, Qt::CaseInsensitive) == 0) {
      index = i;
      break;
    }
  }
  if (index < 0) {
    box->addItem(ShowsImages(box) ? SmallImage(box, kUnmarked) : QIcon(), LanguageBoxCaption(tag));
    index = box->count() - 1;
    box->setItemData(index, tag, LanguageTagRole);
  }
  if (select)
    box->setCurrentIndex(index);
  return index;
}

void MarkLanguageTagsInComboBox(QComboBox *box, const QStringList &tags, bool markFirstWhenEmpty,
                                int firstIndex) {
  if (box == nullptr)
    return;
  // Set before the tags are looked up, so that an entry added for a missing tag gets an image too.
  box->setProperty(kShowsImages, true);
  for (int i = std::max(0, firstIndex); i < box->count(); ++i)
    box->setItemIcon(i, SmallImage(box, kUnmarked));
  if (!tags.isEmpty()) {
    for (qsizetype i = 0; i < tags.size(); ++i) {
      // The first tag becomes the selection; the others are just marked.
      const int index = SelectLanguageTagInComboBox(box, tags[i], i == 0);
      if (index >= 0)
        box->setItemIcon(index, SmallImage(box, kMarked));
    }
  } else if (markFirstWhenEmpty && box->count() > 0) {
    box->setItemIcon(0, SmallImage(box, kMarked));
    box->setCurrentIndex(0);
  }
}

void RecaptionLanguageBoxes(TFrm_uvo *window) {
  if (window == nullptr)
    return;
  forEachLanguageBox(window, nullptr, [](QComboBox *box, const TLanguageBoxLook &look) {
    // Starting behind the fixed entries keeps their texts, which come from the catalogue and not
    // from a tag.
    for (int i = int(look.fixedEntries.size()); i < box->count(); ++i) {
      const QString tag = LanguageTagOfEntry(box, i);
      if (!tag.isEmpty())
        box->setItemText(i, LanguageBoxCaption(tag));
    }
  });
}

void InsertFavouriteIntoLanguageBoxes(TFrm_uvo *window, const QString &tag, int position) {
  if (window == nullptr || tag.isEmpty())
    return;
  const QString caption = LanguageBoxCaption(tag);
  forEachLanguageBox(window, nullptr, [&](QComboBox *box, const TLanguageBoxLook &look) {
    bool held = false;
    // The box may hold the tag already, as an entry appended when a setting or the user selected
    // it.
    for (int i = 0; i < box->count() && !held; ++i)
      held = LanguageTagOfEntry(box, i).compare(tag, Qt::CaseInsensitive) == 0;
    if (held)
      return;
    // With 2 fixed entries and position 3 the entry goes to index 5. A box with fewer entries than
    // that gets it at its end.
    const int at = std::min(int(look.fixedEntries.size()) + position, box->count());
    // Inserting before the selection moves it with its entry: the same entry stays selected.
    const QSignalBlocker quiet(box);
    box->insertItem(at, ShowsImages(box) ? SmallImage(box, kUnmarked) : QIcon(), caption);
    box->setItemData(at, tag, LanguageTagRole);
  });
}

}  // namespace quillon

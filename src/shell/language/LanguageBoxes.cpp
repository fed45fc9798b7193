#include "shell/language/LanguageBoxes.h"

#include <QComboBox>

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

QIcon SmallImage(int index) {
  if (!MainWindow)
    return {};
  auto *images = ImageListOf(MainWindow, kImL16);
  return images ? images->icon(index) : QIcon();
}

bool ShowsImages(const QComboBox *box) {
  return box->property(kShowsImages).toBool();
}

QString Framed(const QString &text) {
  return QStringLiteral("--- ") + text + QStringLiteral(" ---");
}

}  // namespace

const QList<TLanguageBoxInfo> &LanguageBoxes() {
  static const QList<TLanguageBoxInfo> boxes = {
      {"CBE_qN_XML_EditionDisplay_LangIETF", 0, kUnmarked, true},
      {"CBE_ChapSet_Matroska_ChapterNamesLangIETF", 0, kUnmarked, true},
      {"CBE_Set_QNs_MatroskaAutoChapLngIETF", 0, -1, true},
      {"CBE_ChapNaming_Matroska_LangIETFReplace", 2, -1, false},
      {"CBE_ChapNaming_Matroska_Set_LangsIETF", 1, kUnmarked, false},
      {"CBE_MT_Edit_TagSimpleTag_LngIETF", 0, -1, true},
      {"CBE_Set_MkT_TagsAutoSimpleTagLngIETF", 0, -1, true},
      {"CBE_Set_MkT_Menu_LngIETF", 0, -1, false},
      {"CBE_Set_MkT_MultiMKV_LngIETF", 0, -1, false},
      {"CBE_Set_Disc2mkv_LngIETF", 0, -1, false},
      {"CBE_D2m_DVD_Track_LngIETF", 0, -1, true},
      {"CBE_D2m_BD_Track_LngIETF", 0, -1, true},
      {"CBE_DB_Main_TopSearch_LangIETF", 1, -1, false},
      {"CBE_DB_Main_TopInfo_LangIETF", 0, -1, true},
  };
  return boxes;
}

QStringList LanguageBoxFixedEntries(const QString &name) {
  if (name == QLatin1String("CBE_ChapNaming_Matroska_LangIETFReplace"))
    return {Framed(GetCmpText(Cmp::FirstChapterNameRegardless)),
            Framed(GetCmpText(Cmp::AllChapterNamesRegardlessTheir))};
  if (name == QLatin1String("CBE_ChapNaming_Matroska_Set_LangsIETF"))
    return {Framed(GetCmpText(Cmp::NotChange))};
  if (name == QLatin1String("CBE_DB_Main_TopSearch_LangIETF"))
    return {GetCmpText(Cmp::All)};
  return {};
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
  FillLanguageComboBoxes(MainWindow);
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
  for (const TLanguageBoxInfo &info : LanguageBoxes()) {
    auto *box = qobject_cast<QComboBox *>(window->builtComponent(QLatin1String(info.name)));
    if (box == nullptr || (page && !page->isAncestorOf(box)))
      continue;
    const QSignalBlocker quiet(box);
    box->clear();
    box->setProperty(kShowsImages, info.favouriteImage >= 0);
    const QStringList fixed = LanguageBoxFixedEntries(QLatin1String(info.name));
    for (qsizetype i = 0; i < fixed.size(); ++i)
      box->addItem(i == 0 && info.fixedRows == 1 && info.favouriteImage >= 0 ? SmallImage(46) : QIcon(),
                   fixed[i]);
    if (!fixed.isEmpty())
      box->setCurrentIndex(0);
    for (qsizetype i = 0; i < favourites.size(); ++i) {
      box->addItem(info.favouriteImage >= 0 ? SmallImage(info.favouriteImage) : QIcon(), captions[i]);
      box->setItemData(box->count() - 1, favourites[i], LanguageTagRole);
    }
    if (info.selectFirst && !favourites.isEmpty())
      box->setCurrentIndex(0);
    else if (fixed.isEmpty())
      box->setCurrentIndex(-1);  // a list may not choose for the user
  }
}

int SelectLanguageTagInComboBox(QComboBox *box, const QString &tag, bool select) {
  if (box == nullptr || tag.isEmpty())
    return -1;
  int index = -1;
  for (int i = 0; i < box->count(); ++i) {
    if (LanguageTagOfEntry(box, i).compare(tag, Qt::CaseInsensitive) == 0) {
      index = i;
      break;
    }
  }
  if (index < 0) {
    box->addItem(ShowsImages(box) ? SmallImage(kUnmarked) : QIcon(), LanguageBoxCaption(tag));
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
  box->setProperty(kShowsImages, true);
  for (int i = std::max(0, firstIndex); i < box->count(); ++i) box->setItemIcon(i, SmallImage(kUnmarked));
  if (!tags.isEmpty()) {
    for (qsizetype i = 0; i < tags.size(); ++i) {
      const int index = SelectLanguageTagInComboBox(box, tags[i], i == 0);
      if (index >= 0)
        box->setItemIcon(index, SmallImage(kMarked));
    }
  } else if (markFirstWhenEmpty && box->count() > 0) {
    box->setItemIcon(0, SmallImage(kMarked));
    box->setCurrentIndex(0);
  }
}

void RecaptionLanguageBoxes(TFrm_uvo *window) {
  if (window == nullptr)
    return;
  for (const TLanguageBoxInfo &info : LanguageBoxes()) {
    auto *box = qobject_cast<QComboBox *>(window->builtComponent(QLatin1String(info.name)));
    if (box == nullptr)
      continue;
    for (int i = info.fixedRows; i < box->count(); ++i) {
      const QString tag = LanguageTagOfEntry(box, i);
      if (!tag.isEmpty())
        box->setItemText(i, LanguageBoxCaption(tag));
    }
  }
}

void InsertFavouriteIntoLanguageBoxes(TFrm_uvo *window, const QString &tag, int position) {
  if (window == nullptr || tag.isEmpty())
    return;
  const QString caption = LanguageBoxCaption(tag);
  for (const TLanguageBoxInfo &info : LanguageBoxes()) {
    auto *box = qobject_cast<QComboBox *>(window->builtComponent(QLatin1String(info.name)));
    if (box == nullptr)
      continue;
    bool held = false;
    for (int i = 0; i < box->count() && !held; ++i)
      held = LanguageTagOfEntry(box, i).compare(tag, Qt::CaseInsensitive) == 0;
    if (held)
      continue;
    const int at = std::min(info.fixedRows + position, box->count());
    // Inserting before the selection moves it with its entry: the same entry stays selected.
    const QSignalBlocker quiet(box);
    box->insertItem(at, ShowsImages(box) ? SmallImage(kUnmarked) : QIcon(), caption);
    box->setItemData(at, tag, LanguageTagRole);
  }
}

}  // namespace quillon

// The shared file, folder, font and colour dialogs, the four image lists with the window's
// pictures, and the design images of the bar buttons: the pictures the built pages declare in
// their bar rows (PageCommands.h).
#include "shell/app/PageCommands.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"
#include "shell/window/SideBar.h"
#include "shell/window/WindowFrame.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

namespace quillon {

namespace {

// One picture: a rounded tile in the colour of its family with a short glyph.
struct Picture {
  int index;
  QRgb color;
  const char *glyph;
};

constexpr QRgb kMatroska = 0x2E7D32, kOGG = 0x6A1B9A, kAVCHD = 0x1565C0, kConverter = 0xEF6C00;
constexpr QRgb kFile = 0x37474F, kEdition = 0x00838F, kChapter = 0x2E7D32, kMove = 0x546E7A;
constexpr QRgb kEdit = 0x5D4037, kDelete = 0xC62828, kTags = 0xAD1457, kTool = 0x283593, kDisc = 0x4527A0;

QPixmap PaintTile(QRgb color, const QString &glyph, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF tile =
      QRectF(0.5, 0.5, size - 1, size - 1).adjusted(size / 16.0, size / 16.0, -size / 16.0, -size / 16.0);
  QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
  fill.setColorAt(0, QColor(color).lighter(135));
  fill.setColorAt(1, QColor(color));
  painter.setPen(QPen(QColor(color).darker(130), 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(tile, size / 6.0, size / 6.0);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setBold(true);
  font.setPixelSize(glyph.size() > 2 ? size * 9 / 32 : (glyph.size() > 1 ? size * 12 / 32 : size * 18 / 32));
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(tile, Qt::AlignCenter, glyph);
  return pixmap;
}

// A picture painted when it is first drawn: most of the pictures belong to pages and panels that
// a start never shows, and painting a glyph costs a text layout. Once painted it is an icon of
// that one pixmap in every respect (sizes, disabled look).
class TPictureEngine : public QIconEngine {
public:
  TPictureEngine(QRgb color, const QString &glyph, int size) : m_color(color), m_glyph(glyph), m_size(size) {}

  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
    painted().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    return painted().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return painted().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    return painted().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {QSize(m_size, m_size)}; }
  QIconEngine *clone() const override { return new TPictureEngine(*this); }
  QString key() const override { return QStringLiteral("QuillonPicture"); }

private:
  const QIcon &painted() {
    if (m_painted.isNull())
      m_painted = QIcon(PaintTile(m_color, m_glyph, m_size));
    return m_painted;
  }

  QRgb m_color;
  QString m_glyph;
  int m_size;
  QIcon m_painted;
};

QIcon PaintPicture(QRgb color, const QString &glyph, int size) {
  return QIcon(new TPictureEngine(color, glyph, size));
}

void Fill(TImageList *list, std::initializer_list<Picture> pictures) {
  for (const Picture &picture : pictures)
    list->setIcon(picture.index, PaintPicture(picture.color, QString::fromUtf8(picture.glyph), list->size()));
}

void FillImages(TImageList *small, TImageList *medium, TImageList *large, TImageList *huge) {
  Fill(small, {{0, kMatroska, "M"},
               {1, kOGG, "O"},
               {2, kAVCHD, "A"},
               {3, kConverter, "C"},
               {4, kMatroska, "+"},
               {5, kChapter, "✓"},  // a checked row or option
               {6, kEdition, "◐"},  // an option that holds for the filtered rows only
               {7, kMove, ""},      // an unchecked one
               {50, kFile, "fps"},
               {84, kTool, "★"},
               {9, kEdit, "#"},
               {10, kEdit, "⏱"},
               {11, kChapter, "Aa"},
               {12, kFile, "✚"},
               {13, kChapter, "C"},
               {27, kEdit, "L"},
               {29, kTool, "D"},
               {30, kTool, "P"},
               {31, kMove, "⚑"},
               {32, kTool, "TP"},
               {33, kEdit, "✎"},
               {41, kTool, "2"},
               {42, kTool, "1"},
               {43, kTool, "0"},
               {40, kDisc, "D"},
               {51, kDisc, "B"},
               {53, kTags, "T"},
               {54, kTool, "≡"},
               {55, kMatroska, "Q"},
               {56, kTool, "DB"},
               {77, kFile, "⚙"},
               {78, kDisc, "BD"},
               {82, kFile, "▤"},
               {60, kEdition, "E"},
               {19, kDelete, "✕"},
               {118, kTool, "MM"},
               // The chapter database's result tree: uploader and downloads.
               {110, kEdit, "U"},
               {112, kFile, "↓"},
               {119, kTool, "▥"},
               // The settings tree: the program's interface, its bars, the hotkeys and the
               // outside programs.
               {83, kTool, "GUI"},
               {72, kMove, "▥"},
               {85, kEdit, "K"},
               {76, kFile, "ext"},
               // Disc title profiles: how well a profile fits the title, from a match (63) to
               // none (125), and the panel's own picture (126).
               {63, kMatroska, "✓"},
               {120, 0x558B2F, "5"},
               {121, 0x9E9D24, "4"},
               {122, 0xF9A825, "3"},
               {123, 0xEF6C00, "2"},
               {124, 0xD84315, "1"},
               {125, kDelete, "✕"},
               {126, kDisc, "P"},
               // Cut-and-join panel: the start and end of a kept range, the panel's picture.
               {36, kChapter, "["},
               {37, kDelete, "]"},
               {114, kDisc, "✂"}});
  Fill(large, {{0, kFile, "▲"},
               {1, kFile, "▤"},
               {2, kMatroska, "▼"},
               {3, kOGG, "▼"},
               {4, kAVCHD, "▼"},
               {5, kConverter, "▼"},
               {10, kEdit, "Aa"},
               {11, kChapter, "✱"},
               {12, kEdit, "t±"},
               {13, kDisc, "✂"},
               {14, kFile, "fps"},
               {21, kFile, "✚"},
               {22, kChapter, "↳+"},
               {23, kChapter, "↱+"},
               {24, kMove, "↑"},
               {25, kMove, "↓"},
               {26, kEdit, "2×"},
               {27, kDelete, "✕"},
               {28, kTags, "Tg"},
               {29, kTags, "T"},
               {30, kTags, "S"},
               {31, kMove, "⇅"},
               {32, kEdit, "Cp"},
               {35, kTags, "→T"},
               {38, kEdition, "E⤒"},
               {39, kEdition, "E⤓"},
               {40, kEdition, "E↑"},
               {41, kEdition, "E↓"},
               {42, kChapter, "C⤒"},
               {43, kChapter, "C⤓"},
               {44, kChapter, "C↑"},
               {45, kChapter, "C↓"},
               {46, kFile, "⚙"},
               {47, kFile, "▤"},
               {52, kDisc, "+E"},
               {54, kDisc, "▶▶"},
               {55, kDisc, "✎"},
               {56, kDisc, "Sub"},
               {57, kChapter, "÷"},
               {58, kTool, "▶"},
               {63, kTool, "★"},
               {64, kEdition, "E+"},
               {65, kFile, "F+"},
               {68, kEdition, "MM"},
               {69, kMove, "↶"},
               // The settings page's way back to the database and the disc pages.
               {36, kTool, "DB"},
               {37, kDisc, "DVD"},
               {61, kDisc, "BD"}});
  Fill(huge, {{0, kMatroska, "MKV"}, {1, kDelete, "↺"}, {2, kChapter, "▶"}});
  // The cut-and-join panel's "NO cutting" button.
  Fill(large, {{8, kDelete, "✕"}});
  // The cut-and-join panel's add, stop and index buttons.
  Fill(medium, {{16, kChapter, "+"}, {38, kDelete, "■"}, {39, kDisc, "dgi"}});
  // The multi-file page's edition buttons: delete, clear, default (on and off), favourites.
  Fill(medium,
       {{8, kDelete, "✕"}, {9, kDelete, "⌫"}, {21, kEdition, "★"}, {28, kEdit, "♥"}, {36, kMove, "☆"}});
  // The Blu-ray page: source and profile buttons, track-edit buttons, the tree's kind and busy
  // images and the mode list's images.
  Fill(large, {{61, kDisc, "BD"}, {62, kDisc, "mpls"}, {70, kTool, "TP"}});
  Fill(medium, {{32, kDisc, "Sub"}, {33, kDisc, "⇣"}, {34, kDisc, "♫"}});
  Fill(small, {{23, kDelete, "⌛"},
               {57, kDisc, "♫"},
               {58, kDisc, "▶"},
               {103, kDisc, "1"},
               {104, kDisc, "S"},  // single and batch: not the "B" of the Blu-ray page
               {105, kDisc, "E"},
               {106, kFile, "≣"}});
  // The DVD page's source buttons: a DVD folder and one title-set file.
  Fill(large, {{50, kDisc, "DVD"}, {51, kDisc, "ifo"}});
}

// Shows each declared bar button of `form` its picture; with `page`, only that page's buttons.
void ApplyDeclaredBarPictures(TFrm_uvo *form, QWidget *page) {
  ForEachDeclaredBarPicture([&](QWidget *control, const TBarPicture &picture) {
    auto *button = qobject_cast<TSpeedButton *>(control);
    TImageList *list = ImageListOf(form, picture.list);
    if (button && list && (page ? page : form)->isAncestorOf(button))
      button->setIcon(list->icon(picture.index));
  });
}

}  // namespace

void BuildDialogsAndImages(TFrm_uvo *form) {
  auto *open = new TOpenDialog(form);
  open->setObjectName(QStringLiteral("OpD_uvo"));
  auto *save = new TSaveDialog(form);
  save->setObjectName(QStringLiteral("SvD_uvo"));
  auto *folder = new TSelectDirectoryDialog(form);
  folder->setObjectName(QStringLiteral("DiD_uvo"));
  form->PublishControls(TWindowDialogs{.OpD_uvo = open, .SvD_uvo = save, .DiD_uvo = folder});
  (new TFontDialog(form))->setObjectName(QStringLiteral("FoD_uvo"));
  (new TColorDialog(form))->setObjectName(QStringLiteral("ClD_uvo"));
  const auto makeList = [form](const char *name, int size) {
    auto *list = new TImageList(size, form);
    list->setObjectName(QLatin1String(name));
    return list;
  };
  const TWindowImageLists lists{.ImL_16 = makeList("ImL_16", 16),
                                .ImL_24 = makeList("ImL_24", 24),
                                .ImL_32 = makeList("ImL_32", 32),
                                .ImL_48 = makeList("ImL_48", 48)};
  FillImages(lists.ImL_16, lists.ImL_24, lists.ImL_32, lists.ImL_48);
  form->PublishControls(lists);
}

void ApplyDesignImages(TFrm_uvo *form, QWidget *page) {
  ApplyDeclaredBarPictures(form, page);
  if (page)
    return;
  // The side bar's group buttons show a large picture of their group.
  const Picture groups[] = {{int(TPageGroup::Chapters), kMatroska, "✎"},
                            {int(TPageGroup::Database), kTool, "DB"},
                            {int(TPageGroup::Discs), kDisc, "BD"},
                            {int(TPageGroup::MatroskaTools), kTags, "MKV"}};
  const TSideBar &sideBar = form->PageControls<TSideBar>();
  for (const Picture &group : groups)
    GroupButton(sideBar, TPageGroup(group.index))
        ->setIcon(PaintPicture(group.color, QString::fromUtf8(group.glyph), 32));
}

}  // namespace quillon

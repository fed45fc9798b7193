/*
 * Free helpers that a feature sheet calls while it is set up, opened or repainted; they keep no
 * state of their own. The sheet passes in its widgets, and for the buttons also its apply and
 * close callbacks, which the click handlers then run. Captions and range items depend on the
 * editor code, so they have to be set again when the sheet starts working for another editor.
 */
#include "editors/FeatureSheetParts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPalette>

#include "headless/import/EditorCode.h"
#include "headless/texts/TextCatalogue.h"
#include "shell/app/StatusDialogs.h"
#include "shell/texts/Recaption.h"
#include "shell/window/ChapterEditorsPage.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageNavigation.h"

namespace quillon {

void PaintFeatureField(QWidget *control, TColor color) {
  if (!control)
    return;
  QPalette palette = control->palette();
  // clWhite is not painted literally: the application palette's Base colour replaces it, so a
  // normal field follows the active theme. Other colours are converted as they are.
  palette.setColor(QPalette::Base,
                   color == clWhite ? QApplication::palette().color(QPalette::Base) : toQColor(color));
  control->setPalette(palette);
}

void ShowFeatureSheetPictures(TFrm_uvo *window, const TChapterEditorsPage &page, QWidget *sheet,
                              int sheetImage,
                              std::initializer_list<std::pair<QAbstractButton *, int>> buttons) {
  auto *small = ImageListOf(window, kImL16);
  auto *large = ImageListOf(window, kImL32);
  if (small)
    page.PgC_ChapSettings->setTabIcon(page.PgC_ChapSettings->indexOf(sheet), small->icon(sheetImage));
  if (large) {
    for (const auto &[button, image] : buttons) button->setIcon(large->icon(image));
  }
}

// The handlers hold their own copies of apply and close, and Qt drops the connections when context
// is destroyed, so whatever the callbacks refer to must live as long as context. OK-and-exit
// closes whatever apply did, since apply returns nothing, and unlike Exit it leaves the status
// line alone.
void ConnectFeatureSheetButtons(QObject *context, QAbstractButton *ok, QAbstractButton *okExit,
                                QAbstractButton *exit, std::function<void(bool exit)> apply,
                                std::function<void()> close) {
  QObject::connect(ok, &QAbstractButton::clicked, context, [apply] { apply(false); });
  QObject::connect(okExit, &QAbstractButton::clicked, context, [apply, close] {
    apply(true);
    close();
  });
  QObject::connect(exit, &QAbstractButton::clicked, context, [context, close] {
    close();
    ShowStatus(context, clBtnFace, QString(), false);
  });
}

void CaptionFeatureSheet(QWidget *sheet, Cmp caption, int editor) {
  // A sheet opened for the converter keeps its plain caption.
  const QString name = editor == aeConverter ? QString() : ChapterEditorName(editor);
  if (!name.isEmpty())
    SetInterfaceText(sheet, TTextProperty::Caption, -1, GetCmpText(caption) + QStringLiteral(": ") + name);
}

// The fixed-number range is the fourth item for Matroska but the third for the list editors, so an
// item position means nothing without the editor code.
void CaptionActionRangeItems(QComboBox *range, int editor) {
  if (editor == aeMatroska)
    SetFilledItems(range, {Cmp::AllChapters, Cmp::AllChaptersEdition, Cmp::AllChaptersSelectedChapterSame,
                           Cmp::FixedNumberSelectedChapter});
  else if (editor == aeOGG || editor == aeAVCHD)
    SetFilledItems(range,
                   {Cmp::AllChapters, Cmp::AllChaptersSelectedChapter, Cmp::FixedNumberSelectedChapter});
}

}  // namespace quillon

#include "shell/app/StatusDialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QPainter>

#include <optional>

#include "headless/texts/TextCatalogue.h"
#include "model/base/FileHelpers.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "shell/app/AppCore.h"
#include "shell/app/DialogService.h"
#include "shell/window/MainWindow.h"

namespace quillon {

namespace {

const QString CRLF = QStringLiteral("\r\n");
const QString TwoBreaks = QStringLiteral("\r\n\r\n");

TStatusBar *StatusBar() {
  return MainWindow ? MainWindow->comp<TStatusBar>(QStringLiteral("StB_uvo")) : nullptr;
}

void SetStatusPanel(TColor color, const QString &text) {
  StatusColor = color;
  if (TStatusBar *bar = StatusBar())
    bar->setPanelText(text);  // repaints at once
}

TDialogButton OkButton() {
  return {mrOk, QStringLiteral("OK")};
}

// The frame every dialog shares: the status bar in the dialog's colour while it is open, and
// cleared (to `after`) when it closes.
struct DialogFrame {
  std::optional<TColor> before;
  std::optional<TColor> after = clBtnFace;
};

int RunDialog(const DialogFrame &frame, TMsgDlgType kind, const QString &caption, const QString &text,
              const QList<TDialogButton> &buttons) {
  if (frame.before)
    ShowStatus(*frame.before, QString(), false);
  const int result = Dialogs().showMessage(TMessageDialog{kind, caption, text, buttons});
  if (frame.after)
    ShowStatus(*frame.after, QString(), false);
  return result;
}

void ShowError(const QString &caption, const QString &text,
               const QString &buttonLabel = QStringLiteral("OK")) {
  RunDialog(DialogFrame{ColorError}, TMsgDlgType::Error, caption, text, {{mrOk, buttonLabel}});
}

void ShowResult(const QString &captionBase, const QString &text, bool error) {
  if (text.isEmpty())
    return;
  const QString caption = error ? captionBase + QStringLiteral(" - ") + GetDlgText<8>() : captionBase;
  const QString body = error ? GetDlgText<9>() + TwoBreaks + text : text;
  RunDialog(DialogFrame{error ? ColorError : ColorOK}, error ? TMsgDlgType::Error : TMsgDlgType::Information,
            caption, body, {OkButton()});
}

}  // namespace

// ---- Status bar

void ShowStatus(TColor color, const QString &text, bool beep) {
  SetStatusPanel(color, text);
  if (beep)
    QApplication::beep();
}

void ShowStatusHelp(const QString &text, bool force) {
  if (Busy || (!ShowHelpStB && !force))
    return;
  SetStatusPanel(ColorHelp, text);
}

void DrawStatusPanel(QObject *statusBar, int, QPainter *painter, const QRect &rect) {
  const QColor background = toQColor(StatusColor);
  painter->fillRect(rect, background);
  QFont font(FontName);
  font.setPointSize(9);
  painter->setFont(font);
  painter->setBackgroundMode(Qt::OpaqueMode);
  painter->setBackground(background);
  const auto *bar = qobject_cast<const TStatusBar *>(statusBar);
  const QString text = bar ? bar->panelText() : QString();
  painter->drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
}

// ---- Error and information dialogs

void ShowTimeFormatError() {
  QString first = GetDlgText<4>();
  if (ActiveEditor() == aeMatroska) {
    const int at = first.indexOf(QStringLiteral("SS.ms"), 0, Qt::CaseInsensitive);
    if (at >= 0)
      first.replace(at, 5, QStringLiteral("SS.ns"));
  }
  const QString text = first + TwoBreaks + GetDlgText<6>() + CRLF + QStringLiteral("HH:MM:SS - (00:00:00)") +
                       CRLF + QStringLiteral("HH:MM:SS.ms/ns - (00:00:00.123456789)") + CRLF +
                       GetCmpText<25>() + QStringLiteral(" - (120)") + CRLF + GetCmpText<108>() +
                       QStringLiteral(" - (7m)") + CRLF + GetCmpText<27>() +
                       QStringLiteral(" - (1,23456789 ") + GetCmpText<26>() + QStringLiteral(" 1.23456789)");
  ShowError(GetDlgText<3>(), text);
}

void ShowChapterTimesError(bool flag) {
  const QString text =
      flag ? GetDlgText<26>() + CRLF + GetDlgText<27>() : GetDlgText<28>() + CRLF + GetDlgText<29>();
  ShowError(GetDlgText<30>(), text);
}

void ShowCutTimeError() {
  ShowError(GetDlgText<37>(), GetDlgText<36>());
}

void ShowErrorText(const QString &text) {
  if (text.isEmpty())
    return;
  // The one dialog that leaves the status bar in the user's default colour, not the button face.
  RunDialog(DialogFrame{ColorError, ColorDefault}, TMsgDlgType::Error, GetDlgText<8>(),
            GetDlgText<9>() + TwoBreaks + text, {OkButton()});
}

void ShowUIDError(bool duplicate, bool newUID) {
  ShowError(duplicate ? GetDlgText<21>() : GetDlgText<17>(), duplicate ? GetDlgText<19>() : GetDlgText<18>(),
            newUID ? GetDlgText<20>() : QStringLiteral("OK"));
}

void ShowHexError(bool hexData) {
  QString text = hexData ? QString() : GetDlgText<23>() + TwoBreaks;
  text += GetDlgText<24>() + CRLF + GetCmpText<104>() + QStringLiteral(": 11aaFF") + CRLF +
          GetCmpText<105>() + QStringLiteral(": 11 aa FF") + CRLF + GetCmpText<106>() +
          QStringLiteral(": 0x110xaa0xFF") + CRLF + GetCmpText<107>() + QStringLiteral(": 0x11 0xaa 0xFF");
  ShowError(hexData ? GetDlgText<25>() : GetDlgText<22>(), text);
}

void ShowNoStartChapter() {
  ShowError(GetDlgText<39>(), GetDlgText<33>());
}

void ShowChapterLoadErrors(const QString &text) {
  if (!text.isEmpty())
    ShowError(GetDlgText<43>(), text);
}

void ShowTagsLoadErrors(const QString &text) {
  if (!text.isEmpty())
    ShowError(GetDlgText<80>(), text);
}

QString ToolErrorCaption(const QString &key) {
  if (key == QLatin1String("mysql"))
    return QStringLiteral("MySQL");
  // The MKVToolNix programs carry no ".exe" here: the caption names the program that ran.
  if (key == QLatin1String("mkvpropedit"))
    return QStringLiteral("MKVToolNix: mkvpropedit");
  if (key == QLatin1String("mkvmerge"))
    return QStringLiteral("MKVToolNix: mkvmerge");
  if (key == QLatin1String("mkvextract"))
    return QStringLiteral("MKVToolNix: mkvextract");
  if (key == QLatin1String("eac3to"))
    return QStringLiteral("eac3to.exe");
  if (key == QLatin1String("db"))
    return GetCmpText<397>();
  return QString();
}

void ShowToolError(const QString &key, const QString &text) {
  ShowError(ToolErrorCaption(key), text);
}

void ShowOpenFailure(const QString &path) {
  ShowErrorText(path + TwoBreaks + OpenFailureReason(path));
}

void ShowLinkingResult(const QString &text, bool error) {
  ShowResult(GetCmpText<704>(), text, error);
}

void ShowMultiMKVResult(const QString &text, bool error) {
  ShowResult(GetCmpText<796>(), text, error);
}

// ---- Questions

bool AskOverwriteFile(const QStringList &files) {
  const QString text = files.isEmpty() ? GetDlgText<297>()
                                       : GetDlgText<297>() + TwoBreaks + files.join(QStringLiteral("\r\n"));
  return RunDialog(DialogFrame{ColorWarning}, TMsgDlgType::Confirmation, GetDlgText<296>(), text,
                   {{mrOk, GetDlgText<296>()}, {mrCancel, GetCmpText<28>()}}) == mrOk;
}

bool AskReplaceInMatroska(bool tags) {
  const QString action = tags ? GetDlgText<316>() : GetDlgText<314>();
  return RunDialog(DialogFrame{ColorWarning}, TMsgDlgType::Confirmation, action,
                   tags ? GetDlgText<317>() : GetDlgText<315>(),
                   {{mrOk, action}, {mrCancel, GetCmpText<28>()}}) == mrOk;
}

int AskLoadAgain(int loaded, int total, const QString &name) {
  const bool one = total == 1 && loaded == 1;
  QList<TDialogButton> buttons = {{mrAll, GetDlgText<329>()}};
  if (loaded < total)
    buttons.append({mrIgnore, GetDlgText<330>()});
  buttons.append({mrCancel, GetCmpText<28>()});
  const int result = RunDialog(DialogFrame{ColorWarning}, TMsgDlgType::Confirmation, GetDlgText<326>(),
                               one ? GetDlgText<327>().arg(name) : GetDlgText<328>().arg(loaded), buttons);
  return result == mrAll ? 1 : result == mrIgnore ? 2 : 0;
}

int AskKeyframeKind() {
  const int result = RunDialog(
      DialogFrame{std::nullopt, std::nullopt}, TMsgDlgType::Confirmation, GetDlgText<50>(), GetDlgText<51>(),
      {{mrAll, GetCmpText<340>()}, {mrOk, GetCmpText<339>()}, {mrCancel, GetCmpText<28>()}});
  return result == mrAll ? 4 : result == mrOk ? 6 : 5;
}

QString ProgramNotFoundCaption(const QString &name) {
  static const QList<std::pair<QString, QString>> captions = {
      {QStringLiteral("tsMuxeR"), QStringLiteral("tsMuxeR.exe")},
      {QStringLiteral("mkvpropedit"), QStringLiteral("MKVToolNix: mkvpropedit")},
      {QStringLiteral("mkvmerge"), QStringLiteral("MKVToolNix: mkvmerge")},
      {QStringLiteral("java"), QStringLiteral("java:")},
      {QStringLiteral("eac3to"), QStringLiteral("eac3to.exe")},
      {QStringLiteral("PgcDemux"), QStringLiteral("PgcDemux(Mod).exe:")},
      {QStringLiteral("BDS2Swin"), QStringLiteral("bdsup2sub++1.0.2_Win32.exe")},
      {QStringLiteral("BDS2Sjar"), QStringLiteral("BDSup2Sub.jar")},
      {QStringLiteral("DGI"), QStringLiteral("DGIndexNV.exe")},
  };
  for (const auto &[key, caption] : captions) {
    if (key == name)
      return caption;
  }
  return QString();
}

int AskProgramNotFound(const QString &name) {
  const int result = RunDialog(DialogFrame{ColorError}, TMsgDlgType::Error, ProgramNotFoundCaption(name),
                               GetDlgText<63>(), {OkButton(), {mrIgnore, GetDlgText<62>()}});
  return result == mrIgnore ? 9 : 2;
}

int AskSegmentLinkingKind() {
  const int result = RunDialog(
      DialogFrame{clBtnFace, std::nullopt}, TMsgDlgType::Confirmation, GetCmpText<209>(), GetDlgText<72>(),
      {{mrOk, GetCmpText<210>()}, {mrAll, GetCmpText<211>()}, {mrCancel, GetCmpText<28>()}});
  return result == mrOk ? 7 : result == mrAll ? 8 : 3;
}

int AskMuxAfterAudio(int count) {
  const QString caption =
      GetDlgText<226>() + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')');
  const int result = RunDialog(DialogFrame{ColorWarning}, TMsgDlgType::Confirmation, caption,
                               GetDlgText<227>(), {{mrOk, GetDlgText<228>()}, {mrCancel, GetCmpText<28>()}});
  return result == mrOk ? 2 : 3;
}

int AskDefaultEditionName() {
  const int result = RunDialog(DialogFrame{ColorWarning}, TMsgDlgType::Warning, GetDlgText<254>(),
                               GetDlgText<252>(), {{mrOk, GetDlgText<253>()}, {mrCancel, GetCmpText<28>()}});
  return result == mrOk ? 2 : 3;
}

// ---- MKVToolNix failures

std::function<void(int)> &ShowSettingsSheetHook() {
  static std::function<void(int)> hook;
  return hook;
}

void ReportMTXError(const TMTX &mtx) {
  static const char *const programs[] = {"mkvmerge", "mkvextract", "mkvpropedit"};
  const int code = mtx.ErrorCode;
  if (code >= TMTX::ErrMKVmergeMissing && code <= TMTX::ErrMKVpropeditMissing) {
    if (AskProgramNotFound(QLatin1String(programs[code - 1])) == 9 && ShowSettingsSheetHook())
      ShowSettingsSheetHook()(9);
  } else if (code >= TMTX::ErrMKVmergeFailed && code <= TMTX::ErrMKVpropeditFailed) {
    ShowToolError(QLatin1String(programs[code - 4]), mtx.ErrorText);
  } else if (code == TMTX::ErrException) {
    ShowErrorText(mtx.ErrorText);
  } else if (code == TMTX::ErrNotRecognised) {
    ShowToolError(QStringLiteral("mkvmerge"), mtx.FileName + TwoBreaks + GetDlgText<66>());
  } else if (code == TMTX::ErrNoTracks) {
    ShowToolError(QStringLiteral("mkvmerge"), GetDlgText<195>());
  }
}

// ---- Small text routines

QString BoolToYesNo(bool value) {
  return value ? GetCmpText<848>() : GetCmpText<849>();
}

QString OpenFailureReason(const QString &path) {
  const QString suffix = QFileInfo(path).suffix();
  const QString kind = suffix.isEmpty() ? QFileInfo(path).fileName() : QStringLiteral(".") + suffix;
  return (DesktopOpenerInstalled() ? GetDlgText<321>() : GetDlgText<320>()).arg(kind);
}

void TriStateToText(unsigned char value, QString &text) {
  if (value == 1)
    text = GetCmpText<848>();
  else if (value == 0)
    text = GetCmpText<849>();
  else if (value == 255)
    text = GetCmpText<850>();
}

}  // namespace quillon

#include "shell/tabs/TabChanges.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "headless/texts/TextCatalogue.h"
#include "shell/app/AppCore.h"
#include "shell/app/DialogService.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/MatroskaSaveRun.h"
#include "shell/app/ShellDispatch.h"
#include "shell/app/Startup.h"
#include "shell/tabs/ManagedTabs.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"

namespace quillon {

namespace {

QByteArray digestOf(const QByteArray &content) {
  return QCryptographicHash::hash(content, QCryptographicHash::Sha256);
}

// Every record that exists (all on the main thread), so that our own write of a file reaches
// the other tabs that read it.
std::vector<TTabChanges *> &records() {
  static std::vector<TTabChanges *> all;
  return all;
}

const QList<int> kTrackedEditors = {aeMatroska, aeOGG, aeAVCHD, aeMTTags};

bool tracked(int code) {
  return kTrackedEditors.contains(code);
}

bool tabModified(const TManagedTabs &tabs, int page) {
  if (!tabs.Changes || !tabs.Content)
    return false;
  TTabChanges *changes = tabs.Changes(page);
  return changes && changes->Differs(tabs.Content(page));
}

// Shows the tab a question is about: its editor becomes the active one, its page the shown one.
void showTab(const TManagedTabs &tabs, QWidget *sheet) {
  const TFrm_uvo *window = MainWindowOf(tabs.Pages);
  if (ActiveEditorOf(window) != tabs.Code && !tabs.SwitchName.isEmpty())
    SwitchToEditor(window, tabs.SwitchName);
  // The editor's bar may still mark it from before another group was shown.
  if (ActiveEditorOf(window) != tabs.Code)
    ActivateEditorPage(window, tabs.Code);
  if (tabs.Pages && tabs.Pages->indexOf(sheet) >= 0)
    tabs.Pages->setCurrentWidget(sheet);
}

enum class TAnswer { Keep, Discard, Save };

TAnswer askAboutTab(const QString &tabName) {
  TMessageDialog question;
  question.kind = TMsgDlgType::Confirmation;
  question.caption = GetDlgText(Dlg::UnsavedChanges);
  question.text = tabName + QStringLiteral("\r\n\r\n") + GetDlgText(Dlg::ChangesTabNotSaved);
  question.buttons = {
      {mrYes, GetCmpText(Cmp::Save)}, {mrNo, GetCmpText(Cmp::Discard)}, {mrCancel, GetCmpText(Cmp::Cancel)}};
  // "Save" writes over the file and "Discard" throws the changes away: Enter does neither.
  question.defaultResult = mrCancel;
  switch (Dialogs().showMessage(question)) {
    case mrYes:
      return TAnswer::Save;
    case mrNo:
      return TAnswer::Discard;
    default:
      return TAnswer::Keep;  // "Cancel", or the question closed without a button
  }
}

// The sheets of the pages, which keep naming the same tabs while questions and saves run.
QList<QPointer<QWidget>> sheetsOf(const TManagedTabs &tabs, const QList<int> &pages) {
  QList<QPointer<QWidget>> sheets;
  for (int page : pages)
    if (QWidget *sheet = tabs.Pages ? tabs.Pages->widget(page) : nullptr)
      sheets.append(sheet);
  return sheets;
}

// The questions about the sheets of one editor, asked in turn. A "Save" into a Matroska file
// ends later: the next question waits for it, and a tab it left unsaved cancels.
struct TSheetQuestions {
  TManagedTabs tabs;
  QPointer<TPageControl> pages;
  QList<QPointer<QWidget>> sheets;
  qsizetype next = 0;
  std::function<void(bool agreed)> done;
};

int pageOf(const TSheetQuestions &run, const QPointer<QWidget> &sheet) {
  return sheet && run.pages ? run.pages->indexOf(sheet) : -1;
}

void askFrom(const std::shared_ptr<TSheetQuestions> &run) {
  const TManagedTabs &tabs = run->tabs;
  while (run->next < run->sheets.size()) {
    if (TerminationRequested())
      return run->done(true);
    const QPointer<QWidget> sheet = run->sheets[run->next++];
    const int page = pageOf(*run, sheet);
    if (page < 0)
      continue;
    TTabChanges *changes = tabs.Changes ? tabs.Changes(page) : nullptr;
    if (changes && !AskStopMatroskaSave(changes))
      return run->done(false);
    if (!tabModified(tabs, page))
      continue;
    showTab(tabs, sheet);
    const TAnswer answer = askAboutTab(run->pages->tabText(page));
    if (TerminationRequested())
      return run->done(true);
    if (answer == TAnswer::Keep)
      return run->done(false);
    if (answer == TAnswer::Discard)
      continue;
    showTab(tabs, sheet);
    SaveThen(
        [&tabs] { EditorsOf(MainWindowOf(tabs.Pages)).Call(tabs.Code, &TSavingEditor::SaveFile, false); },
        [run, sheet] {
          const int saved = pageOf(*run, sheet);
          if (saved >= 0 && tabModified(run->tabs, saved))
            return run->done(false);
          askFrom(run);
        });
    return;
  }
  run->done(true);
}

void confirmSheets(const TManagedTabs &tabs, const QList<QPointer<QWidget>> &sheets,
                   std::function<void(bool agreed)> done) {
  auto run = std::make_shared<TSheetQuestions>();
  run->tabs = tabs;
  run->pages = tabs.Pages;
  run->sheets = sheets;
  run->done = std::move(done);
  askFrom(run);
}

// The page control's current tab before the questions, shown again after them: the commands
// that act on the current tab must find the one the user chose.
class CurrentSheetKeeper {
public:
  explicit CurrentSheetKeeper(const TManagedTabs &tabs)
      : m_tabs(tabs),
        m_editor(ActiveEditorOf(MainWindowOf(tabs.Pages))),
        m_sheet(tabs.Pages ? tabs.Pages->currentWidget() : nullptr) {}
  void restore() {
    if (ActiveEditorOf(MainWindowOf(m_tabs.Pages)) != m_tabs.Code && m_editor == m_tabs.Code)
      showTab(m_tabs, nullptr);
    if (m_sheet && m_tabs.Pages && m_tabs.Pages->currentWidget() != m_sheet)
      m_tabs.Pages->setCurrentWidget(m_sheet);
  }
  QWidget *sheet() const { return m_sheet; }

private:
  TManagedTabs m_tabs;
  int m_editor;
  QPointer<QWidget> m_sheet;
};

QList<int> allPages(const TManagedTabs &tabs) {
  QList<int> pages;
  for (int page = 0; tabs.Pages && page < tabs.Pages->count(); ++page) pages.append(page);
  return pages;
}

// A Matroska (or WebM) file, which keeps its chapters and its tags apart.
bool isMatroskaFile(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArrayLiteral("\x1A\x45\xDF\xA3");
}

}  // namespace

// ---- File stamps and the record of a tab

TFileStamp FileStampOf(const QString &path) {
  TFileStamp stamp;
  struct stat status {};
  if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
    return stamp;
  stamp.Exists = true;
  stamp.Size = status.st_size;
  stamp.ModifiedNs = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
  stamp.Inode = status.st_ino;
  return stamp;
}

TTabChanges::TTabChanges(TFilePart holds) : m_holds(holds) {
  records().push_back(this);
}

TTabChanges::~TTabChanges() {
  std::erase(records(), this);
}

TTabChanges::TTabChanges(const TTabChanges &other)
    : m_holds(other.m_holds),
      m_digest(other.m_digest),
      m_file(other.m_file),
      m_stamp(other.m_stamp),
      m_replacedByAnotherTab(other.m_replacedByAnotherTab),
      m_writtenBy(other.m_writtenBy) {
  records().push_back(this);
}

TTabChanges &TTabChanges::operator=(const TTabChanges &other) {
  m_holds = other.m_holds;
  m_digest = other.m_digest;
  m_file = other.m_file;
  m_stamp = other.m_stamp;
  m_replacedByAnotherTab = other.m_replacedByAnotherTab;
  m_writtenBy = other.m_writtenBy;
  return *this;
}

void TTabChanges::MarkClean(const QByteArray &content, const QString &file) {
  m_digest = digestOf(content);
  m_file = file;
  m_stamp = FileStampOf(file);
  m_replacedByAnotherTab = false;
  m_writtenBy.clear();
}

void TTabChanges::MarkLoaded(const QByteArray &content, const QString &source, const QString &file,
                             bool empty) {
  if (empty || QFileInfo::exists(source)) {
    MarkClean(content, file);
    return;
  }
  // No content has an empty digest: the tab differs from this until it is saved.
  m_digest.clear();
  m_file.clear();
  m_stamp = {};
  m_replacedByAnotherTab = false;
  m_writtenBy.clear();
}

bool TTabChanges::Differs(const QByteArray &content) const {
  return digestOf(content) != m_digest;
}

bool TTabChanges::ChangedOnDisk(const QString &file) const {
  if (file.isEmpty() || file != m_file || !m_stamp.Exists)
    return false;
  const TFileStamp now = FileStampOf(file);
  return now.Exists && !(now == m_stamp);
}

bool TTabChanges::BeginSave(const QString &file, const QByteArray &content) {
  if (!BeginSave(file))
    return false;
  SavingContent(content);
  return true;
}

bool TTabChanges::SavedFromAnotherTab(const QString &file) const {
  return m_replacedByAnotherTab && !file.isEmpty() && file == m_file && !ChangedOnDisk(file);
}

QString TTabChanges::WrittenByProgram(const QString &file) const {
  return !file.isEmpty() && file == m_file && !ChangedOnDisk(file) ? m_writtenBy : QString();
}

namespace {
// Whether to save over `file` anyway: "Save" or "Cancel". Each such save replaces what someone
// else wrote, so Enter answers "Cancel".
bool askReplace(const QString &file, Dlg caption, const QString &since, Dlg question) {
  TMessageDialog ask;
  ask.kind = TMsgDlgType::Warning;
  ask.caption = GetDlgText(caption);
  ask.text = file + QStringLiteral("\r\n\r\n") + since + u' ' + GetDlgText(question);
  ask.buttons = {{mrYes, GetCmpText(Cmp::Save)}, {mrCancel, GetCmpText(Cmp::Cancel)}};
  ask.defaultResult = mrCancel;
  return Dialogs().showMessage(ask) == mrYes;
}

QString writtenByProgramText(const QString &writer) {
  return GetDlgText(Dlg::FileChangedByThisProgramSince).arg(writer);
}
}  // namespace

bool TTabChanges::BeginSave(const QString &file) {
  const QString writer = WrittenByProgram(file);
  if (ChangedOnDisk(file)) {
    m_refusal = TRefusal::ChangedOnDisk;
    if (!askReplace(file, Dlg::FileChangedAnotherProgram, GetDlgText(Dlg::FileChangedAnotherProgramSince),
                    Dlg::SaveAnywayReplaceFile))
      return false;
  } else if (!writer.isEmpty()) {
    m_refusal = TRefusal::WrittenByProgram;
    m_refusedWriter = writer;
    if (!askReplace(file, Dlg::FileChangedByThisProgram, writtenByProgramText(writer),
                    Dlg::SaveAnywayReplaceFile))
      return false;
  } else if (SavedFromAnotherTab(file)) {
    // Two tabs of one file hold different content: only the user knows which is to stay.
    m_refusal = TRefusal::SavedFromAnotherTab;
    if (!askReplace(file, Dlg::FileSavedFromAnotherTab, GetDlgText(Dlg::FileSavedFromAnotherTabSince),
                    Dlg::SaveAnywayReplaceOtherTab))
      return false;
  }
  m_savingDigest.clear();
  m_savingFile = file;
  m_savingBefore = FileStampOf(file);
  return true;
}

void TTabChanges::SavingContent(const QByteArray &content) {
  m_savingDigest = digestOf(content);
}

QString TTabChanges::RefusalText() const {
  switch (m_refusal) {
    case TRefusal::WrittenByProgram:
      return writtenByProgramText(m_refusedWriter);
    case TRefusal::SavedFromAnotherTab:
      return GetDlgText(Dlg::FileSavedFromAnotherTabSince);
    case TRefusal::ChangedOnDisk:
      break;
  }
  return GetDlgText(Dlg::FileChangedAnotherProgramSince);
}

void TTabChanges::EndSave() {
  const TFileStamp now = FileStampOf(m_savingFile);
  const bool partsKeptApart = isMatroskaFile(m_savingFile);
  for (TTabChanges *other : records()) {
    // A tab that had seen another program's change before this save keeps seeing it.
    if (other == this || other->m_file != m_savingFile || !(other->m_stamp == m_savingBefore))
      continue;
    const bool leftAlone = partsKeptApart && other->m_holds != m_holds;
    const bool holdsWhatWasWritten = other->m_holds == m_holds && other->m_digest == m_savingDigest;
    other->m_stamp = now;
    if (holdsWhatWasWritten) {
      other->m_replacedByAnotherTab = false;
      other->m_writtenBy.clear();
    } else if (!leftAlone) {
      other->m_replacedByAnotherTab = true;
    }
  }
  m_digest = m_savingDigest;
  m_file = m_savingFile;
  m_stamp = now;
  m_replacedByAnotherTab = false;
  m_writtenBy.clear();
}

void TTabChanges::NoteProgramWrite(const QString &file, const TFileStamp &before, bool chapters, bool tags,
                                   const QString &writer) {
  const TFileStamp now = FileStampOf(file);
  if (file.isEmpty() || now == before)
    return;
  const bool partsKeptApart = isMatroskaFile(file);
  for (TTabChanges *record : records()) {
    // A tab that had seen another program's change before this write keeps seeing it.
    if (record->m_file != file || !(record->m_stamp == before))
      continue;
    record->m_stamp = now;
    const bool written =
        partsKeptApart ? (record->m_holds == TFilePart::Chapters ? chapters : tags) : (chapters || tags);
    if (written)
      record->m_writtenBy = writer;
  }
}

// ---- Questions

void ConfirmDiscardTabs(const TFrm_uvo *window, int code, const QList<int> &pages, const TAgreed &agreed) {
  if (!tracked(code) || TerminationRequested())
    return agreed(true);
  const TManagedTabs tabs = ManagedTabsOf(window, code);
  if (!tabs.Pages)
    return agreed(true);
  auto keeper = std::make_shared<CurrentSheetKeeper>(tabs);
  confirmSheets(tabs, sheetsOf(tabs, pages), [keeper, agreed](bool answer) {
    keeper->restore();
    agreed(answer);
  });
}

namespace {
void confirmEditorsFrom(const QPointer<const TFrm_uvo> &window, qsizetype next, const TAgreed &agreed) {
  for (; next < kTrackedEditors.size(); ++next) {
    const TManagedTabs tabs = ManagedTabsOf(window, kTrackedEditors[next]);
    if (!tabs.Pages)
      continue;
    confirmSheets(tabs, sheetsOf(tabs, allPages(tabs)), [window, next, agreed](bool answer) {
      if (!answer)
        return agreed(false);
      confirmEditorsFrom(window, next + 1, agreed);
    });
    return;
  }
  agreed(true);
}
}  // namespace

void ConfirmDiscardAllTabs(const TFrm_uvo *window, const TAgreed &agreed) {
  if (TerminationRequested())
    return agreed(true);
  confirmEditorsFrom(window, 0, agreed);
}

// ---- Commands
//
// The pages are those of the editor's page control, which the shell knows also when no editor
// object tracks them (then nothing is asked).

void CloseTabAsking(const TFrm_uvo *window, int code, int pageIndex) {
  const QPointer<TPageControl> pages = EditorPageControl(window, code);
  const QPointer<QWidget> closing = pages ? pages->widget(pageIndex) : nullptr;
  if (!closing)
    return;
  ConfirmDiscardTabs(window, code, {pageIndex}, [code, pages, closing](bool agreed) {
    if (agreed && closing && pages)
      EditorsOf(MainWindowOf(pages))
          .Call(code, &TTabbedEditor::CloseTabAt, pages->indexOf(closing), pages->count());
  });
}

void CloseTabsAsking(const TFrm_uvo *window, int code, bool rightOnly, bool all) {
  TPageControl *pages = EditorPageControl(window, code);
  QList<int> closing;
  const int current = pages ? pages->currentIndex() : -1;
  for (int page = 0; pages && page < pages->count(); ++page)
    if (all || (rightOnly ? page > current : page < current))
      closing.append(page);
  ConfirmDiscardTabs(window, code, closing,
                     [code, window = QPointer<const TFrm_uvo>(window), rightOnly, all](bool agreed) {
                       if (agreed)
                         EditorsOf(window).Call(code, &TTabbedEditor::CloseTabRange, rightOnly, all);
                     });
}

void ClearTabAsking(const TFrm_uvo *window, int code) {
  TPageControl *pages = EditorPageControl(window, code);
  const int current = pages ? pages->currentIndex() : -1;
  auto clear = [code, window = QPointer<const TFrm_uvo>(window)](bool agreed) {
    if (agreed)
      EditorsOf(window).Call(code, &TTabbedEditor::ClearCurrentTab);
  };
  if (current < 0)
    clear(true);
  else
    ConfirmDiscardTabs(window, code, {current}, clear);
}

void ReloadTabAsking(const TFrm_uvo *window, int code) {
  TPageControl *pages = EditorPageControl(window, code);
  const int current = pages ? pages->currentIndex() : -1;
  // Only a tab whose file is there to be read again loses anything.
  const TManagedTabs tabs = ManagedTabsOf(window, code);
  const QString file = current >= 0 && tabs.FilePath ? tabs.FilePath(current) : QString();
  auto reload = [code, window = QPointer<const TFrm_uvo>(window)](bool agreed) {
    if (agreed)
      EditorsOf(window).Call(code, &TSavingEditor::ReloadFile);
  };
  if (file.isEmpty() || !QFileInfo::exists(file))
    reload(true);
  else
    ConfirmDiscardTabs(window, code, {current}, reload);
}

}  // namespace quillon

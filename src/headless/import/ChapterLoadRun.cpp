// The loader runs: every chapter source a run is given is recognised by its extension (and a
// text file by its content), read, and handed to the active editor; what cannot be loaded is
// collected for one report at the end.
#include "headless/import/ChapterFormats.h"
#include "headless/import/ChapterImport.h"
#include "headless/import/SourceFpsFiles.h"
#include "headless/texts/TextCatalogue.h"
#include "model/base/FileHelpers.h"
#include "model/base/TempFolders.h"
#include "model/base/TextFiles.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/chapters/SimpleChapters.h"
#include "model/disc/BlurayPlaylist.h"
#include "model/disc/DvdIfo.h"
#include "model/matroska/MatroskaReader.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/xml/XmlTree.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

namespace quillon {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString namePart(const QString &fileName) {
  return QFileInfo(fileName).fileName();
}

// A file whose content tells its format.
bool isTextSource(const QString &ext) {
  const auto table = ChapterFormatTable();
  return std::any_of(table.begin(), table.end(), [&ext](const TChapterFormatInfo &row) {
    return ext == QLatin1String(row.recognitionExt);
  });
}

bool isMp4(const QString &ext) {
  return FindChapterFormat(ChapterFormat::Mp4Edition)->extensions.contains(ext);
}

// A title-set file of a DVD, not the video manager: disc folders may come lower-cased on Linux,
// so the name is compared without regard to case.
bool isVideoManager(const QString &fileName) {
  return namePart(fileName).compare(QLatin1String("VIDEO_TS.IFO"), Qt::CaseInsensitive) == 0;
}

void sortNoCase(QStringList &names) {
  std::stable_sort(names.begin(), names.end(),
                   [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

// The error text of a failed mkvmerge run: its own words, else the exit status.
QString mkvmergeFailure(const TMTX &mtx) {
  QString text = mtx.ErrorText.trimmed();
  if (text.isEmpty())
    text = mtx.OutputText.trimmed();
  if (text.isEmpty())
    text = GetDlgText(Dlg::MkvmergeEndedWithExitStatus).arg(mtx.ExitCode());
  return text;
}

// Why an extraction gave no file. mkvextract ends with an error (a file that is no Matroska, a
// damaged one) and writes nothing: that is a failure with its own words, not a file without
// chapters or tags.
int extractionFailure(TMTX &extract) {
  if (extract.ErrorCode == TMTX::ErrExtractedUnreadable && extract.ExitCode() >= 2) {
    extract.ErrorCode = TMTX::ErrException;
    if (extract.ErrorText.trimmed().isEmpty())
      extract.ErrorText = GetDlgText(Dlg::MkvextractEndedWithExitStatus).arg(extract.ExitCode());
    extract.ErrorText = extract.ErrorText.trimmed();
  }
  return extract.ErrorCode;
}

}  // namespace

// ---- The report

QString LoadReportEntry(const QString &fileName, const QStringList &notes) {
  return namePart(fileName) + QLatin1Char(':') + kCrLf + QStringLiteral("- ") +
         notes.join(kCrLf + QStringLiteral("- "));
}

bool TLoadReport::HasIgnoredFiles() const {
  return std::any_of(std::begin(Groups), std::end(Groups), [](const QStringList &g) { return !g.isEmpty(); });
}

QString TLoadReport::IgnoredText(const QStringList &titles) const {
  if (!HasIgnoredFiles())
    return {};
  QString text = GetDlgText(Dlg::FilesIgnored) + kCrLf;
  for (int group = 0; group < 4; ++group) {
    if (Groups[group].isEmpty())
      continue;
    text += kCrLf + QStringLiteral("--- ") + titles.value(group) + QStringLiteral(" ---");
    for (const QString &entry : Groups[group]) text += kCrLf + entry;
  }
  return text;
}

QString TLoadReport::ProblemText(const QStringList &titles, const QString &warningsTitle) const {
  QString text = IgnoredText(titles);
  if (Recovered.isEmpty())
    return text;
  if (!text.isEmpty())
    text += kCrLf;
  text += QStringLiteral("--- ") + warningsTitle + QStringLiteral(" ---");
  for (const QString &entry : Recovered) text += kCrLf + entry;
  return text;
}

bool TLoadReport::WantsSuccessMessage() const {
  if (HasIgnoredFiles() || !Recovered.isEmpty())
    return false;
  const int collected = FrameFiles + int(Playlists.size()) + int(TitleSets.size());
  return collected < NameCount && (NameCount >= 2 || LastResult != 4);
}

bool TLoadSystem::CheckExtension(const QString &extension, int group) {
  return quillon::CheckExtension(extension, group);
}

// ---- The chapter loader

struct TLoadSystem::RunState {
  QStringList names;
  qsizetype next = 0;
  bool append = false;
  TLoadReport report;
  int editor = 0;
  bool frameListEmptied = false;
  bool stop = false;

  void ignore(TLoadReport::Group group, const QString &fileName, const QString &detail = {}) {
    QString entry = namePart(fileName);
    if (group == TLoadReport::NotReadable)
      entry = LoadReportEntry(fileName, {detail});
    else if (!detail.isEmpty())
      entry += QStringLiteral(" (") + detail + QLatin1Char(')');
    report.Groups[group].append(entry);
  }
  void loaded(const QString &fileName) { report.Loaded.append(fileName); }
  // Notes on a file loaded; further notes on the same file join its entry.
  void recovered(const QString &fileName, const QStringList &notes) {
    if (notes.isEmpty())
      return;
    if (!report.Recovered.isEmpty() && fileName == lastRecovered) {
      report.Recovered.last() += kCrLf + QStringLiteral("- ") + notes.join(kCrLf + QStringLiteral("- "));
      return;
    }
    report.Recovered.append(LoadReportEntry(fileName, notes));
    lastRecovered = fileName;
  }
  QString lastRecovered;
};

TLoadReport TLoadSystem::LoadChapterFiles(bool append) {
  BeginChapterRun(append);
  while (LoadNextChapterFile()) {
  }
  return EndChapterRun();
}

void TLoadSystem::BeginChapterRun(bool append) {
  m_run = std::make_shared<RunState>();
  m_run->names = FileNames;
  m_run->append = append;
  m_run->report.NameCount = int(FileNames.size());
  m_run->editor = m_target->ActiveEditor();
}

bool TLoadSystem::LoadNextChapterFile() {
  RunState &run = *m_run;
  if (run.next < run.names.size()) {
    const QString &fileName = run.names[run.next++];
    m_fileNotes.clear();
    LoadChapterFile(fileName, run.append, run);
    run.recovered(fileName, std::exchange(m_fileNotes, {}));
  }
  if (run.stop && !run.report.StoppedEarly) {
    run.report.StoppedEarly = true;
    run.next = run.names.size();
  }
  return run.next < run.names.size();
}

TLoadReport TLoadSystem::EndChapterRun() {
  TLoadReport report = std::move(m_run->report);
  m_run.reset();
  sortNoCase(report.Playlists);
  sortNoCase(report.TitleSets);
  return report;
}

void TLoadSystem::LoadChapterFile(const QString &fileName, bool append, RunState &run) {
  const QString ext = FileExtensionOf(fileName);
  if (!CheckExtension(ext, fegChapterSources)) {
    run.ignore(TLoadReport::UnsupportedFile, fileName);
    return;
  }
  // A named pipe or a device is never opened: its reading could wait or run for ever.
  if (const QString reason = NotAFileReason(fileName); !reason.isEmpty()) {
    run.ignore(TLoadReport::NotReadable, fileName, reason);
    return;
  }
  auto newList = [&](int32_t code) {
    auto list = std::make_unique<TSimpleChaps>();
    list->FormatCode = code;
    list->FileName = fileName;
    list->FileExt = ext;
    return list;
  };
  if (ext == QLatin1String(".xspf")) {
    auto list = newList(ChapterFormat::Xspf);
    const int result = LoadXspfPlaylist(*list);
    HandOver(std::move(list), result, append, run);
  } else if (ext == QLatin1String(".xml")) {
    TXmlTree document;
    QString readError;
    switch (RecognizeXmlKind(fileName, document, &readError)) {
      case ChapterFormat::FfprobeXml: {
        auto list = newList(ChapterFormat::FfprobeXml);
        std::vector<std::unique_ptr<TSimpleChaps>> further;
        const int result = LoadFfprobeXml(*list, document, &further);
        HandOverEditions(std::move(list), std::move(further), result, append, run);
        break;
      }
      case ChapterFormat::ChapterInfoXml: {
        auto list = newList(ChapterFormat::ChapterInfoXml);
        const int result = LoadChapterInfoXml(*list);
        HandOver(std::move(list), result, append, run);
        break;
      }
      case ChapterFormat::MatroskaEdition: {
        QString errorText;
        if (run.editor == aeMatroska) {
          if (!m_target->HasMatroskaEditor()) {
            run.ignore(TLoadReport::UnsupportedFormat, fileName);
            break;
          }
          errorText = m_target->LoadChapterXML(fileName, append, document, 0);
          if (errorText.isEmpty()) {
            run.loaded(fileName);
            run.recovered(fileName, m_target->TakeChapterLoadNotes());
          } else
            run.ignore(TLoadReport::NotReadable, fileName, errorText);
        } else if (LoadMatroskaEditionsAsLists(fileName, append, errorText, document) == 0) {
          run.loaded(fileName);
        } else {
          run.ignore(TLoadReport::NotReadable, fileName, errorText);
        }
        break;
      }
      default:
        // A file that is no XML at all says why; XML of another kind says what it is (a tags
        // file names where it is read), and a chapter XML without editions has no chapters.
        if (!readError.isEmpty())
          run.ignore(TLoadReport::NotReadable, fileName, readError);
        else if (document.RootElement().NameIs("Chapters"))
          run.ignore(TLoadReport::NoChapters, fileName, NotChapterXmlReason(document));
        else
          run.ignore(TLoadReport::UnsupportedFormat, fileName, NotChapterXmlReason(document));
        break;
    }
  } else if (CheckExtension(ext, fegMatroskaWebM)) {
    LoadMatroskaSource(fileName, append, run);
  } else if (isTextSource(ext)) {
    LoadTextSource(fileName, append, run);
  } else if (ext == QLatin1String(".mpls")) {
    LoadDiscItem(fileName, true, append, run);
  } else if (isMp4(ext)) {
    LoadMp4Source(fileName, append, run);
  } else if (ext == QLatin1String(".m3u8") || ext == QLatin1String(".m3u")) {
    auto list = newList(ChapterFormat::M3u);
    const int result = LoadM3uPlaylist(*list);
    HandOver(std::move(list), result, append, run);
  } else if (ext == QLatin1String(".ifo")) {
    if (isVideoManager(fileName))
      run.ignore(TLoadReport::UnsupportedFormat, fileName, GetDlgText(Dlg::VideoManagerIfoVideoTs));
    else
      LoadDiscItem(fileName, false, append, run);
  } else if (ext == QLatin1String(".chapters")) {
    auto list = newList(ChapterFormat::ChapterInfoXml);
    const int result = LoadChapterInfoXml(*list);
    HandOver(std::move(list), result, append, run);
  }
}

void TLoadSystem::HandOver(std::unique_ptr<TSimpleChaps> list, int result, bool append, RunState &run) {
  // A reader that found nothing to read says so; an empty tab would only be a file that cannot
  // be saved.
  if (result == 0 && list->Count() == 0)
    result = 2;
  run.report.LastResult = result;
  switch (result) {
    case 0: {
      run.loaded(list->FileName);
      run.recovered(list->FileName, list->LoadNotes);
      const bool converter = run.editor == aeConverter;
      handOverList(std::move(list), append, false, false);
      if (converter && !m_target->ConverterSavesEveryList())
        run.stop = true;
      break;
    }
    case 1:  // a reader or recogniser that knows why leaves it in the error text
      run.ignore(TLoadReport::UnsupportedFormat, list->FileName, list->ErrorText);
      break;
    case 2:
      run.ignore(TLoadReport::NoChapters, list->FileName, list->ErrorText);
      break;
    case 3:
      run.ignore(TLoadReport::NotReadable, list->FileName, list->ErrorText);
      break;
    default:  // 4: the user cancelled a question of the reader
      break;
  }
}

void TLoadSystem::HandOverEditions(std::unique_ptr<TSimpleChaps> first,
                                   std::vector<std::unique_ptr<TSimpleChaps>> further, int result,
                                   bool append, RunState &run) {
  if (further.empty() || result != 0) {
    HandOver(std::move(first), result, append, run);
    return;
  }
  further.insert(further.begin(), std::move(first));
  run.report.LastResult = result;
  run.loaded(further.front()->FileName);
  QStringList notes;
  for (const std::unique_ptr<TSimpleChaps> &list : further) notes += list->LoadNotes;
  run.recovered(further.front()->FileName, notes);
  // The Matroska editor takes the editions into one tab; the list editors take them as the
  // editions of a Matroska source (numbered, and the converter offers the choice).
  const bool matroska = run.editor == aeMatroska;
  std::vector<int> handed;
  for (int index = 0; index < int(further.size()); ++index)
    if (!ReloadOneEdition || matroska || index == ReloadEditionIndex)
      handed.push_back(index);
  for (const int index : handed) {
    std::unique_ptr<TSimpleChaps> &list = further[size_t(index)];
    if (matroska) {
      handOverList(std::move(list), append || index != handed.front(), false, false);
      continue;
    }
    list->FormatCode = ChapterFormat::MatroskaEdition;
    list->Caption = QString::number(index + 1) + QStringLiteral(". ") + GetCmpText(Cmp::Edition);
    list->EditionIndex = index;
    handOverList(std::move(list), append, index == handed.front(), index == handed.back());
  }
}

void TLoadSystem::handOverList(std::unique_ptr<TSimpleChaps> list, bool append, bool firstOfSeveral,
                               bool selectLast) {
  if (const QString notSaved = m_target->HandOverList(std::move(list), append, firstOfSeveral, selectLast);
      !notSaved.isEmpty())
    m_fileNotes.append(notSaved);
}

void TLoadSystem::LoadTextSource(const QString &fileName, bool append, RunState &run) {
  auto list = std::make_unique<TSimpleChaps>();
  list->Text = ReadTextFile(fileName, list->ErrorText);
  list->FileName = fileName;
  list->FileExt = FileExtensionOf(fileName);
  if (!list->ErrorText.isEmpty()) {
    HandOver(std::move(list), 3, append, run);
    return;
  }
  nlohmann::json json;
  const int recognised =
      list->FileExt == QLatin1String(".json") ? RecognizeJsonKind(*list, json) : RecognizeTextFormat(*list);
  if (recognised != 0) {
    HandOver(std::move(list), recognised == 3 ? 3 : 1, append, run);
    return;
  }
  if (IsFrameBasedFormat(list->FormatCode)) {
    // Read once the user has chosen the file's frame rate.
    if (!m_target->HasFrameFilesPanel()) {
      run.ignore(TLoadReport::UnsupportedFormat, fileName);
      return;
    }
    if (!run.frameListEmptied) {
      SourceFPS().Clear();
      run.frameListEmptied = true;
    }
    SourceFPS().Add(std::move(list));
    ++run.report.FrameFiles;
    return;
  }
  if (list->FormatCode == ChapterFormat::FfprobeJson) {
    std::vector<std::unique_ptr<TSimpleChaps>> further;
    const int result = LoadFfprobeJson(*list, json, &further);
    HandOverEditions(std::move(list), std::move(further), result, append, run);
    return;
  }
  const int result = list->FormatCode != ChapterFormat::None ? ReadChapterText(*list) : 1;
  HandOver(std::move(list), result, append, run);
}

void TLoadSystem::LoadMatroskaSource(const QString &fileName, bool append, RunState &run) {
  const bool matroskaEditor = run.editor == aeMatroska;
  const bool withTags = LoadTagsToo && matroskaEditor;
  if (OwnMatroskaReader) {
    TMatroska_Parser reader(fileName, mpChapters | mpDuration | mpRecover | (withTags ? mpTags : 0));
    if (!reader.SegmentFound) {
      // A file that cannot be opened says why; one that opens but is no Matroska is unsupported.
      if (reader.ErrorText.isEmpty())
        run.ignore(TLoadReport::UnsupportedFormat, fileName);
      else
        run.ignore(TLoadReport::NotReadable, fileName, reader.ErrorText);
      return;
    }
    // Damage the reader could not read past: whether the file holds chapters is not known, so
    // it is reported, never shown as a file without chapters (which a save would make it).
    const QString walkError = reader.ErrorText;
    // What the reading met, once the chapters (and tags) have been read too.
    const auto problems = [&] {
      QStringList notes = reader.Damage;
      if (!walkError.isEmpty())
        notes.append(walkError);
      return notes;
    };
    if (!reader.ChaptersFound && !problems().isEmpty()) {
      run.report.Groups[TLoadReport::NotReadable].append(LoadReportEntry(fileName, problems()));
      return;
    }
    if (matroskaEditor) {
      int64_t duration = -1;
      if (MkChaptersSettings().LastEndTimeAsDuration.load() != TTriState::btTrue)
        duration = reader.InfoFound ? std::max<int64_t>(reader.Duration, 0) : 0;
      if (append && !reader.ChaptersFound) {
        run.ignore(TLoadReport::NoChapters, fileName);
      } else if (m_target->HasMatroskaEditor() &&
                 m_target->LoadFromMatroskaFile(reader, append, duration, QString())) {
        run.loaded(fileName);
        QStringList notes = m_target->TakeChapterLoadNotes() + problems();
        // The empty tab is the file's, for chapters to be added; the message says why it is empty.
        if (!reader.ChaptersFound)
          notes.prepend(GetDlgText(Dlg::FileHoldsNoChapters));
        if (withTags && reader.TagsFound && m_target->HasTagsEditor()) {
          const qsizetype before = reader.Damage.size();
          if (m_target->LoadTagsFromMatroska(reader, false))
            notes += reader.Damage.mid(before);
          else
            notes.append(GetDlgText(Dlg::TagsCouldNotBeRead).arg(reader.ErrorText));
        }
        run.recovered(fileName, notes + reader.Notes);
      } else {
        run.ignore(TLoadReport::NotReadable, fileName, reader.ErrorText);
      }
    } else if (reader.ChaptersFound) {
      QString errorText;
      if (LoadMatroskaEditionsAsLists(fileName, append, errorText, reader) == 0) {
        run.loaded(fileName);
        run.recovered(fileName, problems() + reader.Notes);
      } else {
        run.ignore(TLoadReport::NotReadable, fileName, errorText);
      }
    } else {
      run.ignore(TLoadReport::NoChapters, fileName);
    }
    return;
  }

  // mkvextract writes the chapters (and tags) into a private folder and the wrapper reads them.
  TMTX extract;
  if (extract.ExtractChaptersTags(fileName, QString(), withTags, true)) {
    QString errorText;
    if (matroskaEditor) {
      TMTX identify;
      const int64_t duration = identify.IdentifyDuration(fileName) ? identify.Identification.Duration : 0;
      errorText = m_target->HasMatroskaEditor()
                      ? m_target->LoadChapterXML(fileName, append, *extract.ChaptersXML, duration)
                      : QStringLiteral("invalid");
      if (errorText == QLatin1String("invalid")) {
        run.ignore(TLoadReport::UnsupportedFormat, fileName);
      } else if (!errorText.isEmpty()) {
        run.ignore(TLoadReport::NotReadable, fileName, errorText);
      } else {
        run.loaded(fileName);
        run.recovered(fileName, m_target->TakeChapterLoadNotes());
        if (withTags && extract.TagsXML && m_target->HasTagsEditor())
          m_target->LoadTagsXML(fileName, false, extract.TagsXML.get());
      }
    } else if (LoadMatroskaEditionsAsLists(fileName, append, errorText, *extract.ChaptersXML) == 0) {
      run.loaded(fileName);
    } else {
      run.ignore(TLoadReport::NotReadable, fileName, errorText);
    }
    return;
  }
  switch (extractionFailure(extract)) {
    case TMTX::ErrMKVextractMissing:
      run.ignore(TLoadReport::NotReadable, fileName, GetDlgText(Dlg::ExternalProgramNotFound));
      break;
    case TMTX::ErrException:
      run.ignore(TLoadReport::NotReadable, fileName, extract.ErrorText);
      break;
    case TMTX::ErrExtractedUnreadable:
      // mkvextract wrote no chapters: the file has none.
      if (matroskaEditor && !append && m_target->HasMatroskaEditor()) {
        m_target->NewFileTab(fileName);
        run.loaded(fileName);
        run.recovered(fileName, {GetDlgText(Dlg::FileHoldsNoChapters)});
        if (withTags && extract.TagsXML && m_target->HasTagsEditor())
          m_target->LoadTagsXML(fileName, false, extract.TagsXML.get());
      } else {
        run.ignore(TLoadReport::NoChapters, fileName);
      }
      break;
    default:
      break;
  }
}

void TLoadSystem::LoadMp4Source(const QString &fileName, bool append, RunState &run) {
  // mkvmerge copies the file's chapters into a Matroska file of our own, in a private folder.
  const QTemporaryDir folder(PrivateTempFolderTemplate(QStringLiteral("mp4")));
  if (!folder.isValid()) {
    run.ignore(TLoadReport::NotReadable, fileName, folder.errorString());
    return;
  }
  const QString copy = folder.filePath(QStringLiteral("mp4.mks"));
  TMTX mtx;
  if (!mtx.CreateChaptersOnlyFile(fileName, copy)) {
    if (mtx.ErrorCode == TMTX::ErrMKVmergeMissing)
      run.ignore(TLoadReport::NotReadable, fileName, GetDlgText(Dlg::ExternalProgramNotFound));
    else
      run.ignore(TLoadReport::NotReadable, fileName, mkvmergeFailure(mtx));
    return;
  }
  TMatroska_Parser reader(copy, mpChapters | mpDuration);
  if (!reader.ChaptersFound) {
    run.ignore(TLoadReport::NoChapters, fileName);
    return;
  }
  if (run.editor == aeMatroska) {
    if (m_target->HasMatroskaEditor() && m_target->LoadFromMatroskaFile(reader, append, 0, fileName))
      run.loaded(fileName);
    else
      run.ignore(TLoadReport::NotReadable, fileName, reader.ErrorText);
    return;
  }
  QString errorText;
  if (LoadMatroskaEditionsAsLists(fileName, append, errorText, reader, true) == 0)
    run.loaded(fileName);
  else
    run.ignore(TLoadReport::NotReadable, fileName, errorText);
}

void TLoadSystem::LoadDiscItem(const QString &fileName, bool playlist, bool append, RunState &run) {
  if (m_target->HasDiscPanel()) {
    // The disc panel reads them and lets the user choose the titles.
    (playlist ? run.report.Playlists : run.report.TitleSets).append(fileName);
    run.loaded(fileName);
    return;
  }
  // Without the panel every title is loaded.
  if (playlist) {
    TmplsParser parser(fileName);
    if (!parser.ParseWithChapters()) {
      run.ignore(TLoadReport::NotReadable, fileName, parser.ErrorText);
      return;
    }
    auto list = std::make_unique<TSimpleChaps>();
    if (!LoadFromPlaylist(parser, *list)) {
      HandOver(std::move(list), 3, append, run);
      return;
    }
    // The chapter names the list refers to stay with the reader until the editor took them.
    const int result = list->Count() > 0 ? 0 : 2;
    HandOver(std::move(list), result, append, run);
    return;
  }
  TIFOvtsParser reader(fileName);
  if (!reader.Parse(false)) {
    if (reader.ErrorText.isEmpty())
      run.ignore(TLoadReport::UnsupportedFormat, fileName, GetDlgText(Dlg::VideoManagerIfoVideoTs));
    else
      run.ignore(TLoadReport::NotReadable, fileName, reader.ErrorText);
    return;
  }
  int titles = 0;
  for (int pgc = 0; pgc < reader.PGCCount && !run.stop; ++pgc) {
    const TPGCTable *title = reader.GetPGC(pgc);
    if (!title || title->ProgramCount == 0)
      continue;
    ++titles;
    auto list = std::make_unique<TSimpleChaps>();
    const QString label = GetCmpText(Cmp::Title) + QLatin1Char(' ') + QString::number(pgc + 1);
    const bool read = LoadFromIFOTitle(fileName, label, *title, *list);
    const int result = !read ? 3 : list->Count() > 0 ? 0 : 2;
    HandOver(std::move(list), result, append, run);
  }
  if (titles == 0)
    run.ignore(TLoadReport::NoChapters, fileName);
}

}  // namespace quillon

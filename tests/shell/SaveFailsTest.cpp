// Every writer of the program under a file-size limit, as on a full disk: each one reports the
// failure and leaves the file it was to replace byte for byte as it was (or creates none), and
// no stray file stays behind. The same writes succeed without the limit, so the limit is what
// makes them fail.
#include <QDir>
#include <QFile>

#include <functional>
#include <nlohmann/json.hpp>

#include "headless/split/ChapterSplitter.h"
#include "model/base/TextFiles.h"
#include "model/chapters/ChapterConverter.h"
#include "model/chapters/MatroskaChapters.h"
#include "model/chapters/SimpleChapters.h"
#include "model/mkvtoolnix/MKVToolNix.h"
#include "model/tags/MatroskaTags.h"
#include "services/settings/IniDocument.h"
#include "shell/ProgramFolderSetter.h"
#include "shell/ShellTestSupport.h"
#include "shell/app/AppCore.h"
#include "shell/settings/SettingsFrame.h"
#include "shell/stores/Favorites.h"
#include "shell/stores/HotKeys.h"
#include "shell/stores/StoreFiles.h"

namespace quillon::test {
namespace {

// Smaller than anything the writers below produce.
constexpr long long kLimit = 64;

const char *const kChapterXml =
    "<?xml version=\"1.0\"?>\n<Chapters><EditionEntry>"
    "<ChapterAtom><ChapterTimeStart>00:00:00.000000000</ChapterTimeStart>"
    "<ChapterDisplay><ChapterString>One</ChapterString></ChapterDisplay></ChapterAtom>"
    "<ChapterAtom><ChapterTimeStart>00:01:00.000000000</ChapterTimeStart>"
    "<ChapterDisplay><ChapterString>Two</ChapterString></ChapterDisplay></ChapterAtom>"
    "</EditionEntry></Chapters>\n";

const char *const kTagsXml =
    "<?xml version=\"1.0\"?>\n<Tags><Tag><Targets><TargetTypeValue>50</TargetTypeValue></Targets>"
    "<Simple><Name>TITLE</Name><String>A title long enough to pass the limit</String></Simple>"
    "</Tag></Tags>\n";

void fillOgmList(TSimpleChaps &list, int count) {
  list.FormatCode = ChapterFormat::Ogm;
  list.FileExt = QStringLiteral(".txt");
  for (int i = 0; i < count; ++i) {
    TChapterData *chapter = list.AddChapter();
    chapter->StartNs = int64_t(i) * 60'000'000'000;
    chapter->StartText = QStringLiteral("00:%1:00.000").arg(i, 2, 10, QLatin1Char('0'));
    chapter->Name = QStringLiteral("Chapter number %1").arg(i + 1);
  }
}

// A writer: writes to `path` (file names inside the home folder) and answers its error text,
// empty on success.
using Writer = std::function<QString(const QString &path)>;

// Puts the old file in place before the write; none: the writer is to create the file.
using Preparation = std::function<void(const QString &path)>;

void writeOldBytes(const QString &path) {
  writeFile(path, "the user's old file\r\nwith two lines\xC3\xA4\r\n");
}

struct WriterCase {
  const char *name;
  const char *file;  // the file the writer replaces, in the home folder
  Preparation prepare;
  Writer write;
  bool writesThePathGiven = true;  // false: the writer names its file itself
};

class SaveFailsTest : public ShellTest {
protected:
  QStringList folderEntries() const {
    return QDir(home()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  }
  std::vector<WriterCase> writerCases();
};

std::vector<WriterCase> SaveFailsTest::writerCases() {
  return {
      {"text file", "a.txt", writeOldBytes,
       [](const QString &path) {
         QString error;
         WriteTextFile(path, QByteArray(200, 'x'), error);
         return error;
       }},
      {"settings document", "Quillon.ini", writeOldBytes,
       [](const QString &path) {
         QString error;
         IniDocument::fromText(
             "[Quillon]\r\nLanguage=en\r\nFontName=Arial\r\nwsNormal=1\r\n"
             "FrmHeight=620\r\nFrmWidht=990\r\n")
             .save(path, error);
         return error;
       }},
      {"settings at close", "Quillon.ini",
       [](const QString &path) { writeFile(path, "[Quillon]\r\nLanguage=en\r\nMyOwnKey=kept\r\n"); },
       [this](const QString &path) {
         SetMainWindow(&window());
         SetProgramFolder(&TProgramFolders::SettingsFile, path);
         ScriptedDialogs *dialogs = scriptDialogs();
         const bool written = WriteSettings();
         const QString shown = dialogs->shown.isEmpty() ? QString() : dialogs->shown.front().text;
         return written ? QString() : shown.isEmpty() ? QStringLiteral("failed silently") : shown;
       }},
      {"chapter XML", "c.xml", writeOldBytes,
       [](const QString &path) {
         TMkChapters chapters;
         QString error;
         EXPECT_TRUE(chapters.LoadFromText(QString::fromUtf8(kChapterXml), false, error))
             << error.toStdString();
         return chapters.SaveToXML(path, true);
       }},
      {"tags XML", "t.xml", writeOldBytes,
       [](const QString &path) {
         TMkTags tags;
         QString error;
         EXPECT_TRUE(tags.LoadFromXMLString(QString::fromUtf8(kTagsXml), error)) << error.toStdString();
         tags.SaveToXML(path, error);
         return error;
       }},
      {"JSON store", "Profiles.json", writeOldBytes,
       [](const QString &path) {
         QString error;
         nlohmann::ordered_json document = {{"version", 1},
                                            {"names", {"first name", "second name", "third"}}};
         WriteStoreDocument(path, document, error);
         return error;
       }},
      {"favourites created", "Favorites.qnf", nullptr,
       [](const QString &path) {
         TFavorites favorites(path);
         return favorites.ErrorText();
       }},
      {"favourites saved", "Favorites.qnf",
       [](const QString &path) { TFavorites created(path); },  // the defaults
       [](const QString &path) {
         TFavorites favorites(path);
         EXPECT_TRUE(favorites.FillFavoritesList());
         favorites.SetCurrentCategory(3);
         favorites.AddFavorite(QStringLiteral("A new favourite name"));
         favorites.SaveFavoritesList();
         return favorites.ErrorText();
       }},
      {"hotkeys", "Hotkeys.qnh", writeOldBytes,
       [](const QString &path) {
         THotKeys hotKeys(path);
         hotKeys.CreateDefaultHotkeys();
         return hotKeys.ErrorText();
       }},
      {"mkvmerge option file", "mtxOptions.json", writeOldBytes,
       [](const QString &path) {
         TMTXOptionsFile options(QStringLiteral("en"));
         options.AddOption(QStringLiteral("--output"), QStringLiteral("/some/where/a rather long name.mkv"));
         options.AddInputFiles(QStringLiteral("/some/where/input.mkv"), false);
         QString error;
         options.SaveToFile(path, &error);
         return error;
       }},
      {"mkvmerge script", "mtxMKVmerge.sh", writeOldBytes,
       [](const QString &path) {
         QString error;
         WriteMKVmergeBatchFile(QFileInfo(path).path(), false, QStringLiteral("target.mkv"),
                                QStringLiteral("chapters.xml"), &error);
         return error;
       },
       false},
      {"chapter converter", "out.txt", writeOldBytes,
       [](const QString &path) {
         TSimpleChaps source;
         fillOgmList(source, 4);
         TChapterConverter converter;
         converter.Source = &source;
         converter.FormatCode = ChapterFormat::Ogm;
         converter.Convert(false);
         QString error;
         converter.SaveToFile(path, error);
         return error;
       }},
      {"chapter list", "list.txt", writeOldBytes,
       [](const QString &path) {
         TSimpleChaps list;
         fillOgmList(list, 4);
         list.SaveToFile(path);
         return list.ErrorText;
       }},
      {"splitter part", "src_1.txt", writeOldBytes,
       [this](const QString &) {
         TSimpleChaps list;
         fillOgmList(list, 6);
         list.FileName = homeFile(QStringLiteral("src.txt"));
         TSplitChapters splitter;
         splitter.Save = true;
         splitter.SetChaptersPerFile(3);
         // A part that cannot be written in full stops the split, which then fails.
         const bool split = splitter.SplitSimpleChaps(list);
         EXPECT_EQ(split, splitter.WriteErrors.isEmpty());
         return splitter.WriteErrors.join(QLatin1Char('\n'));
       },
       false},
  };
}

TEST_F(SaveFailsTest, EveryWriterReportsAFailedWriteAndKeepsTheOldFile) {
  for (const WriterCase &c : writerCases()) {
    SCOPED_TRACE(c.name);
    const QString path = homeFile(QString::fromLatin1(c.file));
    QFile::remove(path);
    if (c.prepare)
      c.prepare(path);
    const QStringList before = folderEntries();
    const QByteArray contentBefore = c.prepare ? readFile(path) : QByteArray();

    QString error;
    {
      FileSizeLimit limit(kLimit);
      error = c.write(path);
    }
    EXPECT_FALSE(error.isEmpty()) << "a failed write was reported as success";
    // The message says which file could not be written.
    EXPECT_TRUE(error.contains(QString::fromLatin1(c.file))) << error.toStdString();
    if (c.prepare) {
      EXPECT_EQ(readFile(path), contentBefore);
    } else {
      EXPECT_FALSE(QFile::exists(path));
    }
    EXPECT_EQ(folderEntries(), before) << "a file was left behind or removed";

    // Without the limit the same writer succeeds and replaces the file.
    EXPECT_EQ(c.write(path), QString());
    EXPECT_GT(QFileInfo(path).size(), kLimit);
    EXPECT_NE(readFile(path), contentBefore);
    SetDialogService(nullptr);
  }
}

// A name as long as the file system allows (a long title, about 80 CJK characters) leaves no
// room for a suffix: every writer still replaces the file, and nothing stays behind.
TEST_F(SaveFailsTest, EveryWriterReplacesAFileWhoseNameIsAsLongAsNamesGo) {
  for (const WriterCase &c : writerCases()) {
    if (!c.writesThePathGiven)
      continue;
    SCOPED_TRACE(c.name);
    const QString suffix = QFileInfo(QString::fromLatin1(c.file)).suffix();
    const QString name = QString(254 - suffix.size(), u'n') + u'.' + suffix;
    const QString path = homeFile(name);
    QFile::remove(path);
    if (c.prepare)
      c.prepare(path);
    else
      EXPECT_EQ(c.write(path), QString());
    const QStringList before = folderEntries();
    const QByteArray contentBefore = readFile(path);
    EXPECT_EQ(c.write(path), QString());
    EXPECT_TRUE(before.contains(name));
    EXPECT_EQ(folderEntries(), before) << "a file was left behind or removed";
    if (c.prepare) {
      EXPECT_NE(readFile(path), contentBefore);
    }
    QFile::remove(path);
    SetDialogService(nullptr);
  }
}

}  // namespace
}  // namespace quillon::test

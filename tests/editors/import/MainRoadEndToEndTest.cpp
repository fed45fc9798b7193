// The main road with the real program on a real X display (Xvfb), driven by keys as a user
// would with xdotool: `quillon movie.mkv` opens the file into the Matroska editor, Ctrl+I
// appends an OGM chapter text through the file dialog, Ctrl+S saves into the Matroska file
// with mkvpropedit, and mkvextract reads the chapters back.
#include "support/ProgramOnDisplay.h"

#include <QDir>
#include <QFile>

namespace quillon::test {
namespace {

using MainRoadEndToEndTest = ProgramOnDisplayTest;

// Whether a process of that name runs below `ancestor` (a save into a Matroska file runs
// mkvpropedit until it has ended; a close before that ends it like Stop and puts the file back).
bool runsBelow(qint64 ancestor, const QByteArray &name) {
  const auto parentOf = [](const QString &pid) -> QString {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
      return {};
    const QByteArray text = stat.readAll();
    // "pid (comm) state ppid ...": the name may hold blanks, so read after its closing bracket.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 1 ? QString::fromLatin1(fields[1]) : QString();
  };
  const QString top = QString::number(ancestor);
  for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != name)
      continue;
    for (QString up = parentOf(pid); !up.isEmpty() && up != QLatin1String("0"); up = parentOf(up))
      if (up == top)
        return true;
  }
  return false;
}

TEST_F(MainRoadEndToEndTest, OpenAppendSaveIntoTheMatroskaFileAndReadBack) {
  const QString chapters = homeFile(QStringLiteral("in.xml"));
  writeFile(chapters, R"(<?xml version="1.0"?>
<Chapters><EditionEntry>
<ChapterAtom><ChapterTimeStart>00:00:00.000</ChapterTimeStart>
<ChapterDisplay><ChapterString>Intro</ChapterString><ChapLanguageIETF>en</ChapLanguageIETF></ChapterDisplay></ChapterAtom>
<ChapterAtom><ChapterTimeStart>00:00:01.000</ChapterTimeStart>
<ChapterDisplay><ChapterString>Middle</ChapterString><ChapLanguageIETF>en</ChapLanguageIETF></ChapterDisplay></ChapterAtom>
</EditionEntry></Chapters>
)");
  const QString movie = makeMatroskaFile(homeFile(QStringLiteral("movie.mkv")), {{"--chapters", chapters}});
  const QString extra = homeFile(QStringLiteral("extra.txt"));
  writeFile(extra, "CHAPTER01=00:00:02.000\nCHAPTER01NAME=Appended\n");
  ASSERT_EQ(mkvextractChapterNames(movie), (QStringList{"Intro", "Middle"}));

  startProgram({movie});
  const QString window = waitForMainWindow();
  ASSERT_FALSE(window.isEmpty());

  // Append Files: the file dialog opens with its name field focused.
  keys(window, {"key", "ctrl+i"});
  const QString dialog = waitForOtherWindow(window);
  ASSERT_FALSE(dialog.isEmpty());
  keys(dialog, {"type", "--delay", "5", extra});
  keys(dialog, {"key", "Return"});
  ASSERT_TRUE(pollUntil([&] { return visibleWindows() == QStringList{window}; }));

  // Save File writes the chapters into the Matroska file.
  keys(window, {"key", "ctrl+s"});
  EXPECT_TRUE(pollUntil([&] { return mkvextractChapterNames(movie).contains(QStringLiteral("Appended")); }));
  // The chapters show in the file before mkvpropedit has finished it: wait for the save's end.
  EXPECT_TRUE(pollUntil([&] { return !runsBelow(m_program.processId(), "mkvpropedit"); }));
  closeProgram();
  EXPECT_EQ(mkvextractChapterNames(movie), (QStringList{"Intro", "Middle", "Appended"}));
}

}  // namespace
}  // namespace quillon::test

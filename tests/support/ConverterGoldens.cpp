/*
 * Supplies the converter tests with one input, one fixed clock and the bytes expected for each
 * format code. The three belong together: a changed time, name or clock value in one calls for new
 * bytes in the others. Names are compared as UTF-8, since the source decodes the same bytes that
 * the goldens contain.
 */
#include "support/ConverterGoldens.h"

namespace quillon::test {

namespace {
constexpr int64_t kSecond = 1000000000;
const QByteArray umlautName = "\xC3\x84rger im Paradies";
}  // namespace

// An end of 0 stands for no end. The second start, 90.5 seconds, falls between two frames on
// purpose of the goldens: it shows which way each format rounds. Nothing already in `source` is
// cleared.
void fillConverterSource(TSimpleChaps &source) {
  source.FileName = "/videos/film.txt";
  const struct {
    int64_t start, end;
    const char *name;
  } rows[] = {{0, 0, "Intro"},
              {90 * kSecond + 500000000, 95 * kSecond, "\xC3\x84rger im Paradies"},
              {600 * kSecond, 0, "End"}};
  for (const auto &row : rows) {
    TChapterData *chapter = source.AddChapter();
    chapter->StartNs = row.start;
    chapter->EndNs = row.end;
    chapter->Name = QString::fromUtf8(row.name);
  }
}

QDateTime converterGoldenClock() {
  return QDateTime(QDate(2026, 12, 10), QTime(17, 37, 33));
}

// At 25 frames per second 90.5 seconds is frame 2262.5, which is cut to 2262 or 00:01:30:12. The
// CUE sheet counts 75 frames per second, and there 37.5 is rounded up to 38. Codes 35 and 36 also
// give a duration, 4.5 seconds as 00:00:04:12, and leave it blank for chapters without an end.
const std::vector<ConverterGolden> &converterGoldens() {
  static const std::vector<ConverterGolden> goldens = {
      {5, "CHAPTER01=00:00:00.000\r\nCHAPTER01NAME=Intro\r\nCHAPTER02=00:01:30.500\r\nCHAPTER02NAME=" +
              umlautName + "\r\nCHAPTER03=00:10:00.000\r\nCHAPTER03NAME=End\r\n"},
      {16, "00:00:00.000\r\n00:01:30.500\r\n00:10:00.000\r\n"},
      {27, "0\r\n2262\r\n15000\r\n"},
      {30, "0 I\r\n2262 I\r\n15000 I\r\n"},
      {31, "0 K\r\n2262 K\r\n15000 K\r\n"},
      {34, "00,00,00,00,Intro\r\n00,01,30,12," + umlautName + "\r\n00,10,00,00,End\r\n"},
      {39, "01,Intro,00:00:00;00\r\n02," + umlautName + ",00:01:30;12\r\n03,End,00:10:00;00\r\n"},
      {38,
       "Timecode Format\t25\tNonDrop\r\nChapter Number\tTimecode\tChapter Label\tMark Type\r\n"
       "01\t00:00:00:00\tIntro\t1\r\n02\t00:01:30:12\t" +
           umlautName + "\t1\r\n03\t00:10:00:00\tEnd\t1\r\n"},
      {35,
       "# EDIUS Marker list\r\n# Format Version 2\r\n# Created Date : Thu Dec 10 17:37:33 2026\r\n#\r\n"
       "# No, Position, Duration, Comment\r\n1,\"00:00:00:00\", ,\"Intro\"\r\n"
       "2,\"00:01:30:12\",\"00:00:04:12\",\"" +
           umlautName + "\"\r\n3,\"00:10:00:00\", ,\"End\"\r\n"},
      {36,
       "# EDIUS Marker list\r\n# Format Version 3\r\n# Created Date : Thu Dec 10 17:37:33 2026\r\n#\r\n"
       "# No, Anchor, Position, Duration, Comment\r\n1,\"ON\",\"00:00:00:00\", ,\"Intro\"\r\n"
       "2,\"ON\",\"00:01:30:12\",\"00:00:04:12\",\"" +
           umlautName + "\"\r\n3,\"ON\",\"00:10:00:00\", ,\"End\"\r\n"},
      {19,
       "REM GENRE \"\"\r\nREM DATE \"\"\r\nTITLE \"Album\"\r\nPERFORMER \"\"\r\nFILE \"a.wav\" WAVE\r\n"
       "\tTRACK 01 AUDIO\r\n\t\tTITLE \"Intro\"\r\n\t\tPERFORMER \"\"\r\n\t\tINDEX 01 00:00:00\r\n"
       "\tTRACK 02 AUDIO\r\n\t\tTITLE \"" +
           umlautName +
           "\"\r\n\t\tPERFORMER \"\"\r\n\t\tINDEX 01 01:30:38\r\n"
           "\tTRACK 03 AUDIO\r\n\t\tTITLE \"End\"\r\n\t\tPERFORMER \"\"\r\n\t\tINDEX 01 10:00:00\r\n"},
  };
  return goldens;
}

}  // namespace quillon::test

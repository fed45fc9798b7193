/*
 * Finds the chapter name files that belong to a Blu-ray playlist, one per language, and joins the
 * names of one chapter for display. ReadForPlaylist fills Languages from the matching files that
 * could be read; GetNamesText and GetNamesSplit then look up the same chapter index in each
 * language and mark every name with its tag.
 */
#include "model/disc/BlurayChapterNames.h"

#include "model/disc/DiscFolders.h"
#include "model/language/LanguageCodes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace quillon {

namespace {

// tnmt_LLL_<playlist>.xml, in any case.
bool isNameFileOf(const QString &fileName, const QString &playlistName) {
  const QString prefix = QStringLiteral("tnmt_");
  const QString suffix = u'_' + playlistName + QStringLiteral(".xml");
  // The exact length leaves room for just three characters between the fixed parts: for playlist
  // "00800", "tnmt_eng_00800.xml" has 5 + 3 + 10 = 18. LanguageOfFile relies on this layout.
  return fileName.size() == prefix.size() + 3 + suffix.size() &&
         fileName.startsWith(prefix, Qt::CaseInsensitive) && fileName.endsWith(suffix, Qt::CaseInsensitive);
}

// Appends each piece to the first empty text of the first three, else to the fourth.
void placePiece(QString *texts[4], const QString &piece, bool isExtra) {
  for (int i = 0; i < 3; ++i)
    if (texts[i]->isEmpty()) {
      *texts[i] = piece;
      return;
    }
  // With the first three texts taken, "D(fr)" followed by "E(it)" gives "D(fr) E(it)"; only an
  // extra text joining a used fourth text gets brackets.
  QString &last = *texts[3];
  if (last.isEmpty())
    last = piece;
  else if (isExtra)
    last += QStringLiteral(" [") + piece + u']';
  else
    last += u' ' + piece;
}

}  // namespace

std::unique_ptr<Ttnmt_Parser> Ttnmt_Parser::ReadForPlaylist(const QString &playlistFileName) {
  const QFileInfo playlist(playlistFileName);
  // The playlist lies in BDMV/PLAYLIST; the names in BDMV/META/TN.
  QDir bdmv = playlist.absoluteDir();
  if (!bdmv.cdUp())
    return nullptr;
  const QString tn = FindPathNoCase(bdmv.path(), {QStringLiteral("META"), QStringLiteral("TN")});
  if (tn.isEmpty())
    return nullptr;

  const QString playlistName = playlist.completeBaseName();
  std::unique_ptr<Ttnmt_Parser> result;
  // Languages is filled in this order, so sorting by name also fixes the order of the languages in
  // the output.
  const QStringList entries =
      QDir(tn).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
  for (const QString &entry : entries) {
    if (!isNameFileOf(entry, playlistName))
      continue;
    // Created at the first matching file name, before reading it: nullptr means no such file was
    // found, an empty Languages that none could be read.
    if (!result)
      result = std::make_unique<Ttnmt_Parser>();
    TnmtLanguage language;
    language.Tag = LanguageOfFile(entry);
    if (ReadNameFile(QDir(tn).filePath(entry), language.Names))
      result->Languages.push_back(std::move(language));
  }
  return result;
}

QString Ttnmt_Parser::LanguageOfFile(const QString &fileName) {
  // Skips the five characters of "tnmt_": "tnmt_eng_00800" gives "eng".
  return ISO639ToBCP47Code(QFileInfo(fileName).completeBaseName().mid(5, 3));
}

bool Ttnmt_Parser::ReadNameFile(const QString &fileName, QStringList &names) {
  names.clear();
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    // When opening or parsing fails, names carries the error text; false with empty names means
    // the document has another shape.
    names << file.errorString();
    return false;
  }
  QXmlStreamReader xml(&file);
  // The root's attributes are checked by name and order, namespace declarations included.
  xml.setNamespaceProcessing(false);
  bool accepted = false;
  bool hasNameChild = false;
  QStringList found;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement())
      continue;
    // The first start element is the root; it must pass before any child is read.
    if (!accepted) {
      const QXmlStreamAttributes attributes = xml.attributes();
      accepted = xml.qualifiedName() == u"chapters" && attributes.size() >= 2 &&
                 attributes[0].qualifiedName() == u"xmlns:xsi" &&
                 attributes[1].qualifiedName() == u"xsi:noNamespaceSchemaLocation";
      if (!accepted)
        break;
      continue;
    }
    // A child of the root: its whole text content is one name.
    if (xml.qualifiedName() == u"name")
      hasNameChild = true;
    // This reads up to the child's end tag, so the next start element is a sibling. Children with
    // other element names are added too and take an index of their own.
    found << xml.readElementText(QXmlStreamReader::IncludeChildElements);
  }
  if (xml.hasError()) {
    names << xml.errorString();
    return false;
  }
  if (!accepted || !hasNameChild)
    return false;
  names = found;
  return true;
}

QString Ttnmt_Parser::GetNamesText(int chapterIndex, const QString &extra) const {
  QString text;
  for (const TnmtLanguage &language : Languages) {
    // The lists may differ in length, so a language without this chapter is skipped on its own.
    if (chapterIndex < 0 || chapterIndex >= language.Names.size())
      continue;
    if (!text.isEmpty())
      text += u' ';
    text += language.Names[chapterIndex] + u'(' + language.Tag + u')';
  }
  // Brackets set the extra text off from names; alone it stays plain.
  if (!extra.isEmpty())
    text = text.isEmpty() ? extra : text + QStringLiteral(" [") + extra + u']';
  return text;
}

void Ttnmt_Parser::GetNamesSplit(int chapterIndex, QString &name1, QString &name2, QString &name3,
                                 QString &name4, const QString &extra) const {
  QString *texts[4] = {&name1, &name2, &name3, &name4};
  // placePiece looks for empty texts, so leftovers from the caller would block their places.
  for (QString *text : texts) text->clear();
  for (const TnmtLanguage &language : Languages)
    if (chapterIndex >= 0 && chapterIndex < language.Names.size())
      placePiece(texts, language.Names[chapterIndex] + u'(' + language.Tag + u')', false);
  if (!extra.isEmpty())
    placePiece(texts, extra, true);
}

}  // namespace quillon

/*
 * Turns a one-line text into a chapter set and prints a set back as an indented tree, so that a
 * test can compare plain text. buildSet cuts the text into editions and tokens and keeps two index
 * paths, the parent being filled and the atom added last, which the brackets move down and up the
 * tree. dumpSet walks the finished tree depth first. Texts hold seconds and the model nanoseconds,
 * so both convert through small helpers.
 */
#include "support/ChapterSetBuilder.h"

#include "model/time/TimeTexts.h"

#include <QRegularExpression>
#include <QStringList>

namespace quillon::test {

namespace {

int64_t parseSeconds(const QString &text) {
  return sec(text.toDouble());
}

QString seconds(int64_t ns) {
  // Without this branch 100 seconds would lose its decimals but keep the point, as "100.";
  // 1500000000 takes the other way and gives "1.5".
  if (ns % 1000000000 == 0)
    return QString::number(ns / 1000000000);
  return QString::number(static_cast<double>(ns) / 1e9, 'f', 9).remove(QRegularExpression("0+$"));
}

}  // namespace

std::unique_ptr<TMkChapters> buildSet(const QString &description) {
  static const QRegularExpression editionHead(R"(^E([ohd]*)(?:=([0-9.]+))?$)");
  // A name can hold no blank, bracket, semicolon or "@", since those cut the text before or in
  // this match. The fourth group takes the flags together, as in "!h!x".
  static const QRegularExpression atomToken(R"(^([^@]*)@([0-9.]+)(?:-([0-9.]+))?((?:![hx])*)$)");
  auto set = std::make_unique<TMkChapters>();
  set->SetLoading(true, false);
  const QStringList editions = description.split(u';', Qt::SkipEmptyParts);
  for (const QString &editionText : editions) {
    QString spaced = editionText;
    spaced.replace(QStringLiteral("["), QStringLiteral(" [ "))
        .replace(QStringLiteral("]"), QStringLiteral(" ] "));
    const QStringList tokens = spaced.split(u' ', Qt::SkipEmptyParts);
    if (tokens.isEmpty())
      continue;
    const auto head = editionHead.match(tokens[0]);
    if (!head.hasMatch())
      throw std::invalid_argument("bad edition head " + tokens[0].toStdString());
    const QString flags = head.captured(1);
    TEditionEntry *edition =
        set->AddEdition(set->Count(), flags.contains(u'o'), flags.contains(u'h'), flags.contains(u'd'), 0);
    if (!head.captured(2).isEmpty())
      edition->SetDuration(parseSeconds(head.captured(2)));
    // A path is the edition's index followed by one atom index per depth. In "E A@0 [B@1] C@2" A
    // is {0,0}, B {0,0,0} and C {0,1}.
    ChapterPath parent{set->Count() - 1};
    ChapterPath lastAtom;
    for (int i = 1; i < tokens.size(); ++i) {
      const QString &token = tokens[i];
      if (token == u"[") {
        parent = lastAtom;
        continue;
      }
      if (token == u"]") {
        // The closed parent becomes the last atom again, so a "[" right after "]" adds to the same
        // atom.
        lastAtom = parent;
        parent.pop_back();
        continue;
      }
      const auto m = atomToken.match(token);
      if (!m.hasMatch())
        throw std::invalid_argument("bad atom " + token.toStdString());
      TOwnedList<TChapterAtom> &siblings =
          parent.size() == 1 ? edition->Chapters : set->AtomOfPath(parent)->Chapters;
      ChapterPath path = parent;
      path.push_back(siblings.Count());
      const int64_t end = m.captured(3).isEmpty() ? 0 : parseSeconds(m.captured(3));
      TChapterAtom *atom = set->AddChapter(path, 0, parseSeconds(m.captured(2)), end,
                                           !m.captured(4).contains(QStringLiteral("!x")),
                                           m.captured(4).contains(QStringLiteral("!h")));
      // The end text marks that an end was given: dumpSet prints "-0" for "A@0-0" but no end for
      // "A@0", though EndNs is 0 in both.
      if (!m.captured(3).isEmpty())
        atom->SetEndText(NsToTime(3, end));
      if (!m.captured(1).isEmpty())
        atom->InsertDisplay(0, m.captured(1), QStringLiteral("en"));
      lastAtom = path;
    }
  }
  set->SetLoading(false, true);
  return set;
}

QString dumpSet(const TMkChapters &set) {
  QString out;
  auto dumpAtoms = [&](auto &self, const TOwnedList<TChapterAtom> &list, int depth) -> void {
    for (const TChapterAtom *atom : list) {
      QString line = QString(depth * 2, u' ') + atom->NumberText + u' ' + seconds(atom->StartNs);
      if (!atom->EndText.isEmpty())
        line += u'-' + seconds(atom->EndNs);
      if (!atom->Name.isEmpty())
        line += u' ' + atom->Name;
      if (atom->ChapterFlagHidden)
        line += QStringLiteral(" h");
      if (!atom->ChapterFlagEnabled)
        line += QStringLiteral(" x");
      out += line + u'\n';
      self(self, atom->Chapters, depth + 1);
    }
  };
  for (const TEditionEntry *edition : set.Editions) {
    QString line = u'E' + edition->NumberText;
    if (edition->EditionFlagOrdered)
      line += QStringLiteral(" o");
    if (edition->EditionFlagHidden)
      line += QStringLiteral(" h");
    if (edition->EditionFlagDefault)
      line += QStringLiteral(" d");
    if (!edition->DurationText.isEmpty())
      line += QStringLiteral(" =") + seconds(edition->DurationNs);
    out += line + u'\n';
    dumpAtoms(dumpAtoms, edition->Chapters, 1);
  }
  return out;
}

}  // namespace quillon::test

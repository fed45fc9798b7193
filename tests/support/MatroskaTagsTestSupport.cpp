/*
 * Turns the compact text into a tags model and back. fillTags reads line by line and remembers the
 * open source, the open Tag and the chain of open SimpleTags, so each line lands under the ones
 * before it; tagsDump walks the model in the same order. Both use one table of target letters, so
 * they agree on the kinds. Text that does not fit the form throws std::invalid_argument.
 */
#include "support/MatroskaTagsTestSupport.h"

#include <QRegularExpression>
#include <QStringList>

#include <stdexcept>

namespace quillon::test {

namespace {

// The index of a letter is the target's Kind, so the order matters: E is 1 in both directions.
const char kKinds[] = {'T', 'E', 'C', 'A'};

int kindOf(QChar letter) {
  for (int i = 0; i < 4; ++i)
    if (letter == QLatin1Char(kKinds[i]))
      return i;
  throw std::invalid_argument("unknown target kind");
}

void dumpSimple(const TSimpleTagClass &simple, int level, QStringList &lines) {
  QString line = QString(level, QLatin1Char('.')) + QLatin1Char(' ') + simple.Name +
                 (simple.IsString ? QLatin1Char('=') : QLatin1Char('#')) + simple.Value;
  if (!simple.LanguageIETF.isEmpty())
    line += QStringLiteral(" @") + simple.LanguageIETF;
  if (simple.DefaultLanguage)
    line += QStringLiteral(" *");
  lines << line;
  for (const auto &child : simple) dumpSimple(*child, level + 1, lines);
}

}  // namespace

// Appends to what the model already holds. When a line throws, the lines before it stay in the
// model.
void fillTags(TMkTags &tags, const QString &text) {
  static const QRegularExpression separators(QStringLiteral("[|\\n]"));
  // The name ends at the first "=" or "#". The value matches as little as possible, so that a
  // language and "*" at the end go to their own groups: ". TITLE=Film @de *" gives "Film", " @de"
  // and " *".
  static const QRegularExpression simpleLine(QStringLiteral("^(\\.+) ([^=#]*)([=#])(.*?)( @\\S+)?( \\*)?$"));
  TTagsClass *source = nullptr;
  TTagClass *tag = nullptr;
  std::vector<TSimpleTagClass *> levels;
  for (QString line : text.split(separators, Qt::SkipEmptyParts)) {
    line = line.trimmed();
    if (line.isEmpty())
      continue;
    if (line == QLatin1String("S")) {
      source = tags.InsertTags(tags.Count());
      // A SimpleTag after a new source needs a new Tag first and must not land in the previous
      // source's.
      tag = nullptr;
    } else if (line.startsWith(QLatin1String("T ")) || line == QLatin1String("T")) {
      if (!source)
        throw std::invalid_argument("Tag outside a source");
      tag = source->InsertTag(source->Count());
      levels.clear();
      const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
      TTargetsClass *targets = tag->GetTargets();
      if (words.size() > 1)
        targets->TargetTypeValue = words[1] == QLatin1String("-") ? QString() : words[1];
      if (words.size() > 2)
        targets->TargetType = words[2] == QLatin1String("-") ? QString() : words[2];
      // Targets start at the fourth word: "E:12" gives kind 1 and, past the letter and colon, the
      // UID "12".
      for (int i = 3; i < words.size(); ++i)
        targets->InsertTarget(targets->Count(), kindOf(words[i][0]), words[i].mid(2));
    } else {
      const auto match = simpleLine.match(line);
      if (!match.hasMatch() || !tag)
        throw std::invalid_argument(("bad line: " + line).toStdString());
      const int level = int(match.captured(1).size());
      // A line may go one level deeper than the last at most: after ".", ".." is accepted and
      // "..." throws.
      if (level > int(levels.size()) + 1)
        throw std::invalid_argument("nesting skips a level");
      // Closes the previous SimpleTag of this level and those below it, which leaves the parent at
      // the back. After levels 1, 2, 3 a line with two dots keeps only the first.
      levels.resize(size_t(level - 1));
      TSimpleTagClass *simple = level == 1 ? tag->InsertSimpleTag(tag->Count())
                                           : levels.back()->InsertSimpleTag(levels.back()->Count());
      simple->Name = match.captured(2);
      simple->IsString = match.captured(3) == QLatin1String("=");
      simple->Value = match.captured(4);
      // Drops the blank and "@"; without a language the group is empty and so is the result.
      simple->LanguageIETF = match.captured(5).mid(2);
      simple->DefaultLanguage = !match.captured(6).isEmpty();
      levels.push_back(simple);
    }
  }
}

std::unique_ptr<TMkTags> tagsFrom(const QString &text) {
  auto tags = std::make_unique<TMkTags>();
  fillTags(*tags, text);
  return tags;
}

QString tagsDump(const TMkTags &tags) {
  QStringList lines;
  for (const auto &source : tags) {
    lines << QStringLiteral("S");
    for (const auto &tag : *source) {
      const TTargetsClass &targets = *tag->GetTargets();
      QString line = QStringLiteral("T ") +
                     (targets.TargetTypeValue.isEmpty() ? QStringLiteral("-") : targets.TargetTypeValue);
      // The type's place is filled with "-" when targets follow, as fillTags would otherwise read
      // the first target as the type: "T - - E:12".
      if (!targets.TargetType.isEmpty() || targets.Count() > 0)
        line += QLatin1Char(' ') + (targets.TargetType.isEmpty() ? QStringLiteral("-") : targets.TargetType);
      for (const auto &target : targets)
        line += QString(" %1:").arg(QLatin1Char(kKinds[target->Kind & 3])) + target->UID;
      lines << line;
      for (const auto &simple : tag->SimpleTags()) dumpSimple(*simple, 1, lines);
    }
  }
  return lines.join(QLatin1Char('|'));
}

void resetTagsModuleState() {
  TagsClipboard.Clear();
}

}  // namespace quillon::test

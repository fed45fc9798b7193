// The names of one chapter as a multi-language list gives them: each after its language tag and
// a colon, "en:Intro - de-DE:Einleitung". MediaInfo prints a chapter's displays so (older
// versions part them with " / " instead of " - "), and leaves out the tag of a display whose
// language is undetermined.
#pragma once

#include <QList>
#include <QString>

namespace quillon {

struct TLanguageName {
  QString Language;  // a BCP 47 tag as MediaInfo prints it ("en", "de-DE", "gsw", "und"); may be empty
  QString Name;
};

// The names of `text` in their order. A text before its first colon is a language only when it
// is a valid BCP 47 tag in its normal letter case, or empty (":Intro"); otherwise the colon
// belongs to the name ("Intro: the start"). A further name begins after " - " or " / " with
// such a tag and a colon; no other text parts two names. Never empty: a text without any tag is
// one name without a language.
QList<TLanguageName> SplitLanguageNames(const QString &text);

}  // namespace quillon

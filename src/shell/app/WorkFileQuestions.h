// The question a page asks before it writes its work files (fixed or derived names beside the
// user's files) over files it did not write itself.
#pragma once

#include <QStringList>

class QObject;

namespace quillon {

// True when none of `files` is there but as this program wrote it (ForeignFiles), or when the
// user agreed to replace those the question names; Enter keeps them ("Cancel").
bool AskReplaceForeignFiles(const QObject *owner, const QStringList &files);

}  // namespace quillon

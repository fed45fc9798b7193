// Which controls of the window take a dropped file for a purpose of their own: each stands for
// one of the drop targets the drop routing decides by, and each edit a drop fills has its
// control here. The routing itself knows no control.
#pragma once

#include "headless/import/DropTargets.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quillon {

// The drop target the control of this name stands for (a labelled edit's label is part of the
// edit); nothing for any other control.
std::optional<TDropTarget> DropTargetOf(const QString &componentName);
// The names of every control that stands for a drop target.
const QStringList &NamedDropTargets();
// The name of the edit a drop puts its first name into.
QString DropEditName(TDropEdit edit);

}  // namespace quillon

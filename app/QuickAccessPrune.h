#pragma once

#include <QList>

// The commands the quick access toolbar keeps at start-up: those of the
// current list that are allowed, in the toolbar's own order, at most 24.
// The transfer commands of the ribbon description are not allowed, so the
// running program offers them on no button.
QList<int> PruneQuickAccessCommands(const QList<int>& current);

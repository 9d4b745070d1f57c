#pragma once

#include <QList>

// The commands the quick access toolbar keeps at start-up: those of the
// current list that are allowed, in the toolbar's own order, at most 24.
// The transfer commands of the ribbon description are not allowed, so the
// running program offers them on no button.
QList<int> PruneQuickAccessCommands(const QList<int>& current);

// What the user may add to the toolbar: what the prune keeps, so nothing
// added is gone at the next start, and the speed slider, whose copy the
// Simulation commands keep in step with the Play panel's for the rest of
// the run (the prune removes it at the next start).
bool MayAddToQuickAccess(int id);

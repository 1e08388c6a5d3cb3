// The order in which modules change address so that each address is free before it is taken.
#pragma once

#include <QList>

namespace plan {

struct MoveOrder {
    QList<int> order;  // the moves outside every cycle, each after those it waits for
    // Groups of moves that wait for each other (a swap, or a longer cycle), each in ascending
    // order; none of them can be made.
    QList<QList<int>> cycles;
};

// Moves numbered 0 .. waitsFor.size() - 1; waitsFor[i] lists the moves that must be made before
// move i (they free its target). A move that waits for one in a cycle, or for such a move, is
// in neither list. Among the moves that can go next the lowest number goes first.
MoveOrder orderMoves(const QList<QList<int>> &waitsFor);

}  // namespace plan

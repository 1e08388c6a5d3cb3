// The new addresses of many modules at once (Auto IP): the moves go together, except that a move
// to an address that another module of the run still holds waits until that one has moved.
#pragma once

#include "operations/new_address.h"

#include <QList>

#include <functional>

namespace operations {

// Gives each of `moves` its address (giveNewAddress), as many at once as are free to go, each
// in its module's session. A move whose address another move's module still holds waits for
// that move; when every move left waits for another (the addresses go round), the first of them
// goes alone, as one after another would. A move whose address is held by a module of the run
// that failed to move is not made: it ends refused, with the reason. `ended(index, result)` tells how each ended. Ends
// when every move has ended; false, at once, when the program is closing (what was under way is not reported).
comm::Task<bool> runAddressMoves(comm::ModuleCommands &commands, QList<AddressMove> moves,
                                 std::function<void(int index, const MoveResult &result)> ended);

}  // namespace operations

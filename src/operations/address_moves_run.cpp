// Moves in waves: every move whose address no module of the run still holds, together.
#include "operations/address_moves_run.h"

#include "comm/session_pool.h"

#include <QSet>

namespace operations {

comm::Task<bool> runAddressMoves(comm::ModuleCommands &commands, QList<AddressMove> moves,
                                 std::function<void(int index, const MoveResult &result)> ended) {
    bool closing = false;
    QList<int> waiting;
    for (int i = 0; i < moves.size(); ++i) waiting << i;
    while (!waiting.isEmpty() && !closing) {
        // The addresses the modules still to move hold now.
        QSet<QString> held;
        for (int i : std::as_const(waiting)) held.insert(moves[i].presentIp);
        QList<int> wave, later;
        for (int i : std::as_const(waiting))
            (held.contains(moves[i].newIp) && moves[i].newIp != moves[i].presentIp ? later : wave) << i;
        if (wave.isEmpty()) wave << later.takeFirst();
        // Named, not temporaries of the co_await: GCC 12 destroys such temporaries twice.
        const std::function<comm::Task<void>(int)> move = [&](int k) -> comm::Task<void> {
            const int index = wave[k];
            const MoveResult result = co_await giveNewAddress(commands, moves[index]);
            if (result.status == comm::ReplyStatus::NotSent) closing = true;
            if (!closing) ended(index, result);
        };
        const std::function<bool(int)> mayStart = [&](int) { return !closing; };
        co_await comm::runSessions(int(wave.size()), move, mayStart);
        waiting = later;
    }
    co_return !closing;
}

}  // namespace operations

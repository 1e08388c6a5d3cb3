// Moves in waves: every move whose address no module of the run still holds, together.
#include "operations/address_moves_run.h"

#include "comm/session_pool.h"

#include <QCoreApplication>
#include <QSet>

namespace operations {

comm::Task<bool> runAddressMoves(comm::ModuleCommands &commands, QList<AddressMove> moves,
                                 std::function<void(int index, const MoveResult &result)> ended) {
    bool closing = false;
    QList<int> waiting;
    for (int i = 0; i < moves.size(); ++i) waiting << i;
    QSet<QString> stayed;  // the addresses of the modules of the run that did not move
    while (!waiting.isEmpty() && !closing) {
        // The addresses the modules still to move hold now.
        QSet<QString> held;
        for (int i : std::as_const(waiting)) held.insert(moves[i].presentIp);
        QList<int> wave, later;
        for (int i : std::as_const(waiting)) {
            const bool ownAddress = moves[i].newIp == moves[i].presentIp;
            if (!ownAddress && stayed.contains(moves[i].newIp)) {
                // Its holder failed to move: two modules on one address would answer for each other.
                ended(i,
                      MoveResult{comm::ReplyStatus::Waiting,
                                 QCoreApplication::translate(
                                     "plan", "%1 is still held by another price checker: the address was not changed")
                                     .arg(moves[i].newIp)});
                continue;
            }
            (held.contains(moves[i].newIp) && !ownAddress ? later : wave) << i;
        }
        if (wave.isEmpty() && later.isEmpty()) break;
        if (wave.isEmpty()) wave << later.takeFirst();
        // Named, not temporaries of the co_await: GCC 12 destroys such temporaries twice.
        const std::function<comm::Task<void>(int)> move = [&](int k) -> comm::Task<void> {
            const int index = wave[k];
            const MoveResult result = co_await giveNewAddress(commands, moves[index]);
            if (result.status == comm::ReplyStatus::NotSent) closing = true;
            if (!result.moved()) stayed.insert(moves[index].presentIp);
            if (!closing) ended(index, result);
        };
        const std::function<bool(int)> mayStart = [&](int) { return !closing; };
        co_await comm::runSessions(int(wave.size()), move, mayStart);
        waiting = later;
    }
    co_return !closing;
}

}  // namespace operations

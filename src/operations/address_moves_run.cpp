// Moves in waves: every move whose address no module of the run still holds, together.
#include "operations/address_moves_run.h"

#include "comm/session_pool.h"

#include <QSet>

namespace operations {

comm::Task<void> runAddressMoves(comm::ModuleCommands &commands, QList<AddressMove> moves,
                                 std::function<void(int index, const QString &message)> ended) {
    comm::Exchange &exchange = commands.exchange();
    QList<int> waiting;
    for (int i = 0; i < moves.size(); ++i) waiting << i;
    while (!waiting.isEmpty() && !exchange.isClosing()) {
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
            const QString message = co_await giveNewAddress(commands, moves[index]);
            if (!exchange.isClosing()) ended(index, message);
        };
        co_await comm::runSessions(int(wave.size()), move);
        waiting = later;
    }
}

}  // namespace operations

// Cycles by Tarjan's strongly connected components; the order by repeatedly taking the lowest
// move whose waits are over (plans hold at most a few hundred lines).
#include "plan/address_moves.h"

#include <algorithm>

namespace plan {
namespace {

class Components {
public:
    explicit Components(const QList<QList<int>> &waitsFor)
        : waitsFor_(waitsFor), index_(waitsFor.size(), -1), low_(waitsFor.size(), 0), onStack_(waitsFor.size(), false) {
        for (int move = 0; move < waitsFor_.size(); ++move)
            if (index_[move] < 0) visit(move);
    }

    QList<QList<int>> cycles;

private:
    void visit(int move) {
        index_[move] = low_[move] = next_++;
        stack_ << move;
        onStack_[move] = true;
        for (int other : waitsFor_[move]) {
            if (index_[other] < 0) {
                visit(other);
                low_[move] = std::min(low_[move], low_[other]);
            } else if (onStack_[other]) {
                low_[move] = std::min(low_[move], index_[other]);
            }
        }
        if (low_[move] != index_[move]) return;
        QList<int> component;
        int member;
        do {
            member = stack_.takeLast();
            onStack_[member] = false;
            component << member;
        } while (member != move);
        if (component.size() > 1 || waitsFor_[move].contains(move)) {
            std::sort(component.begin(), component.end());
            cycles << component;
        }
    }

    const QList<QList<int>> &waitsFor_;
    QList<int> index_, low_;
    QList<bool> onStack_;
    QList<int> stack_;
    int next_ = 0;
};

}  // namespace

MoveOrder orderMoves(const QList<QList<int>> &waitsFor) {
    MoveOrder result;
    result.cycles = Components(waitsFor).cycles;
    std::sort(result.cycles.begin(), result.cycles.end());

    QList<bool> done(waitsFor.size(), false);
    for (bool progress = true; progress;) {
        progress = false;
        for (int move = 0; move < waitsFor.size(); ++move) {
            if (done[move]) continue;
            const bool ready =
                std::all_of(waitsFor[move].begin(), waitsFor[move].end(), [&](int other) { return done[other]; });
            if (!ready) continue;
            done[move] = true;
            result.order << move;
            progress = true;
            break;  // start again from the lowest: a move just made may have freed a lower one
        }
    }
    return result;
}

}  // namespace plan

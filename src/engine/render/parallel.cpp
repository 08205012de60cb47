/*
 * Threads draw indices from one shared counter, so each index is worked once and a slow one does
 * not hold up the rest.
 */
#include "engine/render/parallel.h"

#include <atomic>
#include <thread>
#include <vector>

namespace render {

void ParallelFor(size_t count, const std::function<void(size_t)>& work) {
    std::atomic<size_t> next = 0;
    const auto takeTurns = [&] {
        for (size_t index = next++; index < count; index = next++) work(index);
    };
    // Declared after the counter, so the helpers are joined before it is destroyed.
    std::vector<std::jthread> helpers;
    for (unsigned core = 1; core < std::thread::hardware_concurrency(); ++core) helpers.emplace_back(takeTurns);
    takeTurns();
}

}  // namespace render

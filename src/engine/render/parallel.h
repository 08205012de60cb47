#pragma once

#include <cstddef>
#include <functional>

namespace render {

/// Calls `work(0)` to `work(count - 1)` on all cores, and returns when they are done. `work` must not throw.
void ParallelFor(size_t count, const std::function<void(size_t)>& work);

}  // namespace render

#pragma once

#include <optional>
#include <vector>

#include "engine/anim/ease.h"
#include "engine/core/read.h"

namespace anim {

/// Up to four numbers over time, passing smoothly through keys without overshooting them. As a field it is a list of
/// [time, value] pairs, by default the straight line from (0, 0) to (1, 1).
class Curve {
public:
    struct Key {
        float Time = 0;
        engine::Vec4 Value;
        std::optional<Ease> Arrival;  ///< Replaces the smooth blend from the key before.
        engine::Vec4 Slope;
    };

    /// Whether it starts and stops gently, or is already moving at its first and last key.
    enum class Ends { Resting, Moving };

    Curve();
    /// At least one key, in order of time.
    Curve(std::vector<Key> keys, Ends ends);

    /// Before the first key and after the last, their values hold.
    engine::Vec4 Sample(float time) const;
    float At(float time) const { return Sample(time).x; }
    /// The value that Sample gives at every time, to the bit, if it never changes.
    std::optional<engine::Vec4> Constant() const;

    void Read(const engine::Node& node, const engine::ReadContext&);

private:
    std::vector<Key> Keys;
};

}  // namespace anim

#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/read.h"

namespace engine {

/// A set of layers. A layer is just a name; objects start on "Default". Up to 32 names can be in use.
/// In content: `all`, a name, a list of names, or `{except: [names]}`.
class LayerMask {
public:
    LayerMask() = default;
    static LayerMask Of(std::string_view layer);
    static LayerMask Of(std::initializer_list<std::string_view> layers);
    static LayerMask All() { return ~LayerMask(); }

    bool Overlaps(LayerMask other) const { return (Bits & other.Bits) != 0; }
    LayerMask operator~() const { return LayerMask(~Bits); }
    LayerMask operator|(LayerMask other) const { return LayerMask(Bits | other.Bits); }
    LayerMask operator&(LayerMask other) const { return LayerMask(Bits & other.Bits); }
    bool operator==(const LayerMask&) const = default;

    void Read(const Node& node, const ReadContext& context);

private:
    explicit LayerMask(uint32_t bits) : Bits(bits) {}

    uint32_t Bits = 0;
};

}  // namespace engine

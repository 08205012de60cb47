/*
 * Gives each layer name a bit, in the order in which names are first used, and reads masks from
 * content by joining the bits of the names.
 */
#include "engine/scene/layer.h"

namespace engine {

LayerMask LayerMask::Of(std::string_view layer) {
    static std::vector<std::string> names;
    const size_t index = std::ranges::find(names, layer) - names.begin();
    // Only a 33rd name gets here: the search found nothing and all 32 bits are taken.
    if (index == 32) throw std::length_error("too many layers");
    if (index == names.size()) names.emplace_back(layer);
    // The third name used has index 2, so its mask is 4.
    return LayerMask(1u << index);
}

LayerMask LayerMask::Of(std::initializer_list<std::string_view> layers) {
    LayerMask mask;
    for (const std::string_view layer : layers) mask = mask | Of(layer);
    return mask;
}

void LayerMask::Read(const Node& node, const ReadContext&) {
    if (node.IsMap()) {
        node.AllowOnly({"except"});
        *this = ~node["except"].As<LayerMask>();
        return;
    }
    *this = {};
    for (const std::string& layer : node.As<std::vector<std::string>>()) {
        *this = *this | (layer == "all" ? All() : Of(layer));
    }
}

}  // namespace engine

#pragma once

#include <string>

#include "engine/core/read.h"

namespace ui {

/// Names a picture: content/sprites/<name>.svg, content/textures/<name>.svg, a render described by a .yaml file in
/// either place, or a country's flag as "flag:KR". Empty for none.
struct Sprite {
    Sprite() = default;
    Sprite(std::string name) : Name(std::move(name)) {}
    Sprite(const char* name) : Name(name) {}

    bool Exists() const;
    explicit operator bool() const { return !Name.empty(); }
    bool operator==(const Sprite&) const = default;
    void Read(const engine::Node& node, const engine::ReadContext& context);

    std::string Name;
};

}  // namespace ui

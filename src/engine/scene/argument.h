#pragma once

#include <string>
#include <variant>

#include "engine/scene/handle.h"

namespace engine {

/// The one argument of a call by name, or none. It converts to what the method takes: numbers, flags and enumerations
/// into each other, and text (as templates and clips give it) into any of them.
class Argument {
public:
    Argument() = default;
    template <class T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T> Argument(T value)
        : Value(static_cast<double>(static_cast<std::conditional_t<std::is_enum_v<T>, int, T>>(value))) {}
    Argument(std::string_view text) : Value(std::string(text)) {}
    Argument(const std::string& text) : Value(text) {}
    Argument(const char* text) : Value(std::string(text)) {}
    Argument(Vec2 point) : Value(point) {}
    Argument(Handle<Object> object) : Value(object) {}

    explicit operator bool() const { return Value.index() != 0; }

    /// Throws when it cannot be a T.
    template <class T>
    T To() const {
        if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Handle<Object>>) {
            return std::get<T>(Value);
        } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
            return std::get<std::string>(Value);
        } else {
            static_assert(NotAnUnnamedEnum<T>, "a template spells a member by name: declare it with ENUM_DECLARATION");
            const auto* text = std::get_if<std::string>(&Value);
            if constexpr (NamedEnum<T> || std::is_arithmetic_v<T>) {
                if (text) return Node::Scalar(*text).As<T>();
            }
            const double number = text ? Node::Scalar(*text).Number() : std::get<double>(Value);
            return static_cast<T>(static_cast<std::conditional_t<std::is_enum_v<T>, int, T>>(number));
        }
    }

private:
    std::variant<std::monostate, double, std::string, Vec2, Handle<Object>> Value;
};

}  // namespace engine

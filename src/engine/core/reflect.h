#pragma once

#include <concepts>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// Lists a class's fields once, for template binding, sheets, JSON, cloning and clips. It may stand in a private
/// section, after the fields. A derived class lists only its own.
#define FIELDS(...)                                            \
    friend struct ::engine::FieldAccess;                       \
    template <class Visitor>                                   \
    void VisitFields(Visitor&& visitFields) {                  \
        visitFields([] { return #__VA_ARGS__; }, __VA_ARGS__); \
    }

/// Declares an enumeration whose members have names at run time. Explicit values must be integer literals.
#define ENUM(Name, ...)                      \
    enum class Name : int { __VA_ARGS__ };   \
    constexpr const char* EnumSource(Name) { \
        return #__VA_ARGS__;                 \
    }

/// Declares an ENUM without its members, for a header that only holds or passes its values; it stands in the
/// enumeration's namespace. The names are still known, through `EnumTableOf`, which ENUM_NAMES defines once in a
/// source that sees the members. The header that defines the members declares it so too, before them, so that every
/// file reaches the names the same way. A bare `enum class X : int;` has no names, and the serializers refuse it.
#define ENUM_DECLARATION(Name) \
    enum class Name : int;     \
    const ::engine::EnumTable& EnumTableOf(Name);

/// The names of an ENUM that is also declared with ENUM_DECLARATION, defined once, beside the members.
#define ENUM_NAMES(Name)                                                                                   \
    static_assert(::engine::DeclaredEnum<Name>, "the header of " #Name " declares it before its members"); \
    const ::engine::EnumTable& EnumTableOf(Name) {                                                         \
        static const ::engine::EnumTable table(EnumSource(Name{}));                                        \
        return table;                                                                                      \
    }

/// ENUM, inside a class.
#define MEMBER_ENUM(Name, ...)                      \
    enum class Name : int { __VA_ARGS__ };          \
    friend constexpr const char* EnumSource(Name) { \
        return #__VA_ARGS__;                        \
    }

namespace engine {

/// The trimmed pieces of a comma-separated list.
std::vector<std::string_view> SplitNames(std::string_view list);

struct FieldAccess {
    struct Probe {
        void operator()(auto&&...) const {}
    };

    template <class T>
    static constexpr bool Lists = requires(T& record) {
        record.VisitFields(Probe{});
    };

    template <class T, class Visitor>
    static void Visit(T& record, Visitor&& visitor) {
        record.VisitFields(visitor);
    }
};

template <class T>
concept Record = FieldAccess::Lists<std::remove_const_t<T>>;

/// Calls `visit(std::string_view name, auto& field)` for each listed field, in order.
template <Record T, class Visit>
void ForEachField(T& record, Visit&& visit) {
    FieldAccess::Visit(const_cast<std::remove_const_t<T>&>(record), [&]<class... F>(auto source, F&... fields) {
        static const std::vector<std::string_view> names = SplitNames(source());
        size_t index = 0;
        (visit(names[index++], static_cast<std::conditional_t<std::is_const_v<T>, const F, F>&>(fields)), ...);
    });
}

/// Whether two values are the same to whoever writes them out: numbers with a fraction bit for bit, as 0 and -0 are
/// written apart, and everything else with ==.
template <class T>
bool SameValue(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    } else {
        return a == b;
    }
}

/// Whether two records agree in every listed field.
template <Record T>
bool SameFields(const T& a, const T& b) {
    bool same = false;
    FieldAccess::Visit(const_cast<T&>(a), [&](auto, const auto&... ours) {
        FieldAccess::Visit(const_cast<T&>(b),
                           [&](auto, const auto&... theirs) { same = (SameValue(ours, theirs) && ...); });
    });
    return same;
}

class EnumTable;

/// An ENUM declared with ENUM_DECLARATION, whether or not its members are seen.
template <class E>
concept DeclaredEnum = std::is_enum_v<E> && requires(E value) {
    { EnumTableOf(value) } -> std::same_as<const EnumTable&>;
};

/// An ENUM whose members this file sees.
template <class E>
concept SourcedEnum = std::is_enum_v<E> && requires(E value) {
    EnumSource(value);
};

template <class E>
concept NamedEnum = DeclaredEnum<E> || SourcedEnum<E>;

/// For a serializer's branch that writes or reads a number: an enumeration whose names it cannot see must not be
/// taken for one, as saved games and sheets spell members by name.
template <class T>
constexpr bool NotAnUnnamedEnum = !std::is_enum_v<T> || NamedEnum<T>;

class EnumTable {
public:
    struct Member {
        std::string_view Name;
        int Value;
    };

    explicit EnumTable(std::string_view source);

    const std::vector<Member>& Members() const { return All; }
    std::string_view NameOf(int value) const;
    std::optional<int> ValueOf(std::string_view name) const;

private:
    std::vector<Member> All;
};

template <NamedEnum E>
const EnumTable& TableOf() {
    if constexpr (DeclaredEnum<E>) {  // Even where the members are seen, so that every file has the same table.
        return EnumTableOf(E{});
    } else {
        static const EnumTable table(EnumSource(E{}));
        return table;
    }
}

/// Empty for a value that is no member.
template <NamedEnum E>
std::string_view EnumName(E value) {
    return TableOf<E>().NameOf(static_cast<int>(value));
}

/// By exact member name.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
    const std::optional<int> value = TableOf<E>().ValueOf(name);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <NamedEnum E>
const std::vector<E>& EnumValues() {
    static const std::vector<E> values = [] {
        std::vector<E> all;
        for (const auto& member : TableOf<E>().Members()) all.push_back(static_cast<E>(member.Value));
        return all;
    }();
    return values;
}

template <class E>
requires std::is_enum_v<E>
constexpr int ToInt(E value) {
    return static_cast<int>(value);
}

}  // namespace engine

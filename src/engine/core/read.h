#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/ordered_map.h"
#include "engine/core/reflect.h"

// Reads content nodes into fields, and copies fields for clones.
//
// A field may be a number, flag, text, vector, rotation (written as Euler angles), colour, named enumeration, record
// with FIELDS, Node, or a vector, array, optional or OrderedMap of those. Any other type takes part through members:
//     void Read(const Node&, const ReadContext&);   how it is written in content
//     void Remap(const CloneMap&);                  if it refers to objects
//     static constexpr bool Required = true;        if content must set it
namespace engine {

class Entity;
class Object;

struct ReadContext {
    Object* Owner = nullptr;  ///< References by name are resolved from here.
};

/// From each object and component of a cloned subtree to its copy.
using CloneMap = std::unordered_map<const Entity*, Entity*>;

struct FieldType {
    void (*Read)(void* field, const Node&, const ReadContext&);
    void (*Copy)(void* field, const void* source, const CloneMap&);
    /// Numbers, flags, vectors and colours as up to four numbers, for clips. Null for other types.
    Vec4 (*GetNumbers)(const void* field);
    void (*SetNumbers)(void* field, Vec4 numbers);
    bool Required;
};

/// A field of one particular record or component.
struct Field {
    std::string_view Name;
    void* Address;
    const FieldType* Type;
};

/// Fills `fields` from a map. An unknown key, or a required field left out, is an error.
void ReadFields(const Node& map, std::span<const Field> fields, const ReadContext& context);

template <class T>
void AppendFields(T& record, std::vector<Field>& fields);

namespace detail {

template <class T, template <class...> class Family>
inline constexpr bool IsA = false;
template <template <class...> class Family, class... Args>
inline constexpr bool IsA<Family<Args...>, Family> = true;

template <class T>
inline constexpr bool IsArray = false;
template <class T, size_t N>
inline constexpr bool IsArray<std::array<T, N>> = true;

/// A list of `count` numbers, or one number for all.
Vec4 ReadVector(const Node& node, int count);
Color ReadColor(const Node& node);
int ReadEnum(const Node& node, const EnumTable& table);
double ReadWhole(const Node& node);
void RequireCount(const Node& node, size_t found, size_t wanted);

template <class T>
concept Vector = std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>;

template <class T>
concept Numeric = std::is_arithmetic_v<T> || Vector<T> || std::is_same_v<T, Color>;

template <Numeric T>
Vec4 ToNumbers(const T& value) {
    if constexpr (std::is_same_v<T, Color>) {
        return value.Rgba();
    } else if constexpr (Vector<T>) {
        Vec4 numbers;
        for (int i = 0; i < T::length(); ++i) numbers[i] = value[i];
        return numbers;
    } else {
        return Vec4(static_cast<float>(value));
    }
}

template <Numeric T>
T FromNumbers(Vec4 numbers) {
    if constexpr (std::is_same_v<T, Color>) {
        return {numbers.x, numbers.y, numbers.z, numbers.w};
    } else if constexpr (Vector<T>) {
        return T(numbers);
    } else {
        return static_cast<T>(std::is_integral_v<T> ? std::round(numbers.x) : numbers.x);
    }
}

}  // namespace detail

template <class T>
void ReadValue(const Node& node, T& value, const ReadContext& context = {});

/// A list, or a lone value as a list of one. An element type with `ReadAll` may stand for several elements.
template <class T>
std::vector<T> ReadList(const Node& node, const ReadContext& context) {
    std::vector<T> values;
    for (const Node& item : node.IsList() || !node ? std::span(node.Items()) : std::span(&node, 1)) {
        if constexpr (requires { T::ReadAll(item, context, values); }) {
            T::ReadAll(item, context, values);
        } else {
            T value{};
            ReadValue(item, value, context);
            values.push_back(std::move(value));
        }
    }
    return values;
}

template <class T>
void ReadValue(const Node& node, T& value, const ReadContext& context) {
    if constexpr (requires { value.Read(node, context); }) {
        value.Read(node, context);
    } else if constexpr (std::is_same_v<T, Node>) {
        value = node;
    } else if constexpr (std::is_same_v<T, bool>) {
        value = node.Flag();
    } else if constexpr (std::is_arithmetic_v<T>) {
        value = static_cast<T>(std::is_integral_v<T> ? detail::ReadWhole(node) : node.Number());
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = node.Text();
    } else if constexpr (NamedEnum<T>) {
        value = static_cast<T>(detail::ReadEnum(node, TableOf<T>()));
    } else if constexpr (detail::Vector<T>) {
        value = T(detail::ReadVector(node, T::length()));
    } else if constexpr (std::is_same_v<T, Quat>) {
        value = FromEuler(Vec3(detail::ReadVector(node, 3)));
    } else if constexpr (std::is_same_v<T, Color>) {
        value = detail::ReadColor(node);
    } else if constexpr (detail::IsA<T, std::vector>) {
        value = ReadList<typename T::value_type>(node, context);
    } else if constexpr (detail::IsArray<T>) {
        auto values = ReadList<typename T::value_type>(node, context);
        detail::RequireCount(node, values.size(), value.size());
        std::move(values.begin(), values.end(), value.begin());
    } else if constexpr (detail::IsA<T, std::optional>) {
        if (node) ReadValue(node, value.emplace(), context);
    } else if constexpr (detail::IsA<T, OrderedMap>) {
        for (const auto& [key, item] : node.Entries()) {
            ReadValue(item, value[Node::Scalar(key, item.Place()).template As<typename T::key_type>()], context);
        }
    } else {
        static_assert(Record<T>, "this type cannot be a field: see engine/core/read.h");
        std::vector<Field> fields;
        AppendFields(value, fields);
        ReadFields(node, fields, context);
    }
}

template <class T>
T Node::As() const {
    T value{};
    ReadValue(*this, value);
    return value;
}

/// Points every reference inside `value` at the copy of its target, where there is one.
template <class T>
void RemapValue(T& value, const CloneMap& copies) {
    if constexpr (requires { value.Remap(copies); }) {
        value.Remap(copies);
    } else if constexpr (detail::IsA<T, std::vector> || detail::IsArray<T>) {
        if constexpr (std::is_class_v<typename T::value_type>) {
            for (auto& item : value) RemapValue(item, copies);
        }
    } else if constexpr (detail::IsA<T, std::optional>) {
        if (value) RemapValue(*value, copies);
    } else if constexpr (detail::IsA<T, OrderedMap>) {
        for (auto& entry : value) RemapValue(entry.second, copies);
    } else if constexpr (Record<T>) {
        ForEachField(value, [&](std::string_view, auto& field) { RemapValue(field, copies); });
    }
}

template <class T>
constexpr bool IsRequired() {
    if constexpr (detail::IsArray<T>) {
        return IsRequired<typename T::value_type>();
    } else {
        return requires {
            requires T::Required;
        };
    }
}

template <class T>
constexpr FieldType MakeFieldType() {
    FieldType type{};
    type.Read = [](void* field, const Node& node, const ReadContext& context) {
        ReadValue(node, *static_cast<T*>(field), context);
    };
    type.Copy = [](void* field, const void* source, const CloneMap& copies) {
        RemapValue(*static_cast<T*>(field) = *static_cast<const T*>(source), copies);
    };
    if constexpr (detail::Numeric<T>) {
        type.GetNumbers = [](const void* field) { return detail::ToNumbers(*static_cast<const T*>(field)); };
        type.SetNumbers = [](void* field, Vec4 numbers) { *static_cast<T*>(field) = detail::FromNumbers<T>(numbers); };
    }
    type.Required = IsRequired<T>();
    return type;
}

template <class T>
inline constexpr FieldType FieldTypeOf = MakeFieldType<T>();

template <class T>
void AppendFields(T& record, std::vector<Field>& fields) {
    ForEachField(record, [&]<class F>(std::string_view name, F& field) {
        fields.push_back({name, &field, &FieldTypeOf<F>});
    });
}

}  // namespace engine

#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/read.h"
#include "engine/scene/argument.h"

/// Lists the methods that messages, template bindings and clip events can call by name. Each takes one argument or
/// none and is not overloaded. A derived class lists only its own.
#define METHODS(...)                                         \
    friend struct ::engine::MethodAccess;                    \
    template <class Self>                                    \
    static void ListMethods(::engine::MethodList& methods) { \
        ENGINE_EXPAND(ENGINE_LIST_METHODS(__VA_ARGS__))      \
    }

/// Lets templates name a component class. It stands in the class's source file, inside its namespace, and after the
/// class names each of its bases that has FIELDS or METHODS: REGISTER_COMPONENT(OKPopup, UIBase).
#define REGISTER_COMPONENT(Class, ...) \
    [[maybe_unused]] static const bool registered##Class = ::engine::Register<Class __VA_OPT__(, ) __VA_ARGS__>(#Class);

// A loop over up to 64 macro arguments.
#define ENGINE_LIST_METHODS(Name, ...)                           \
    methods.push_back(::engine::MakeMethod<&Self::Name>(#Name)); \
    __VA_OPT__(ENGINE_LIST_AGAIN ENGINE_PARENS(__VA_ARGS__))
#define ENGINE_LIST_AGAIN() ENGINE_LIST_METHODS
#define ENGINE_PARENS ()
#define ENGINE_EXPAND(...) ENGINE_EXPAND16(ENGINE_EXPAND16(ENGINE_EXPAND16(ENGINE_EXPAND16(__VA_ARGS__))))
#define ENGINE_EXPAND16(...) ENGINE_EXPAND4(ENGINE_EXPAND4(ENGINE_EXPAND4(ENGINE_EXPAND4(__VA_ARGS__))))
#define ENGINE_EXPAND4(...) ENGINE_EXPAND1(ENGINE_EXPAND1(ENGINE_EXPAND1(ENGINE_EXPAND1(__VA_ARGS__))))
#define ENGINE_EXPAND1(...) __VA_ARGS__

namespace engine {

class Component;

struct Method {
    std::string_view Name;
    void (*Invoke)(Component&, const Argument&);
};

using MethodList = std::vector<Method>;

struct ComponentType {
    std::string_view Name;
    std::unique_ptr<Component> (*Create)();
    void (*AppendFields)(Component&, std::vector<Field>&);
    MethodList Methods;

    /// The fields of a component of this type.
    std::vector<Field> FieldsOf(Component& component) const;

    static void Add(const std::type_info& identity, ComponentType type);
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(const std::type_info& identity);

    /// Where each field lies in a component, in bytes from its start: the same in all of one type, so that FieldsOf
    /// lists them only once and not for each component that a template builds.
    struct Place {
        std::string_view Name;
        std::ptrdiff_t Offset;
        const FieldType* Type;
    };
    mutable std::optional<std::vector<Place>> Layout;
};

namespace detail {

template <class Class, class Result, class... Parameter>
void InvokeMethod(Result (Class::*method)(Parameter...), Component& target, [[maybe_unused]] const Argument& argument) {
    static_assert(sizeof...(Parameter) <= 1, "a method that is called by name takes one argument or none");
    (static_cast<Class&>(target).*method)(argument.To<std::remove_cvref_t<Parameter>>()...);
}

template <class Class, class Result, class... Parameter>
void InvokeMethod(Result (Class::*method)(Parameter...) const, Component& target,
                  [[maybe_unused]] const Argument& argument) {
    (static_cast<Class&>(target).*method)(argument.To<std::remove_cvref_t<Parameter>>()...);
}

template <class Result, class... Parameter>
void InvokeMethod(Result (*method)(Parameter...), Component&, [[maybe_unused]] const Argument& argument) {
    method(argument.To<std::remove_cvref_t<Parameter>>()...);
}

/// A class without a list of its own shows its base's, which would then stand there twice.
void DropRepeatedFields(std::vector<Field>& fields);

}  // namespace detail

template <auto Member>
Method MakeMethod(std::string_view name) {
    return {name, [](Component& target, const Argument& argument) { detail::InvokeMethod(Member, target, argument); }};
}

struct MethodAccess {
    template <class T>
    static void Append(MethodList& methods) {
        if constexpr (requires { T::template ListMethods<T>(methods); }) T::template ListMethods<T>(methods);
    }
};

template <class Class, class... Bases>
bool Register(std::string_view name) {
    ComponentType type{name};
    type.Create = []() -> std::unique_ptr<Component> { return std::make_unique<Class>(); };
    type.AppendFields = [](Component& component, std::vector<Field>& fields) {
        const auto append = [&]<class T>(T& part) {
            if constexpr (Record<T>) AppendFields(part, fields);
        };
        append(static_cast<Class&>(component));
        (append(static_cast<Bases&>(component)), ...);
        if constexpr (sizeof...(Bases) > 0) detail::DropRepeatedFields(fields);
    };
    MethodAccess::Append<Class>(type.Methods);
    (MethodAccess::Append<Bases>(type.Methods), ...);
    ComponentType::Add(typeid(Class), std::move(type));
    return true;
}

}  // namespace engine

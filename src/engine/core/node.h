#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SourcePlace {
    std::string_view File;  ///< Points at text that is never freed.
    int Line = 0;

    std::string ToString() const;  ///< "file:line"
};

/// Broken content. Its text begins with the file and line.
class ContentError : public std::runtime_error {
public:
    ContentError(SourcePlace place, std::string_view problem);
    using std::runtime_error::runtime_error;
};

/// One value of a content file: nothing, a scalar, a list or a map. It never changes, is cheap to copy and knows where
/// it was written. Asking for what it is not throws a ContentError.
class Node {
public:
    struct Entry;

    Node() = default;
    static Node Null(SourcePlace place);
    static Node Scalar(std::string text, SourcePlace place = {});
    static Node FromNumber(double number, SourcePlace place = {});
    static Node List(std::vector<Node> items, SourcePlace place = {});
    static Node Map(std::vector<Entry> entries, SourcePlace place = {});
    /// Parses YAML; `file` only names it in errors.
    static Node Parse(const std::string& text, std::string_view file);

    /// False for an absent key and for an empty value.
    explicit operator bool() const;
    bool IsScalar() const;
    bool IsNumber() const;
    bool IsList() const;
    bool IsMap() const;
    bool Is(std::string_view text) const;  ///< Whether it is this scalar.

    const std::string& Text() const;
    double Number() const;
    bool Flag() const;
    const std::vector<Node>& Items() const;     ///< An empty value has none.
    const std::vector<Entry>& Entries() const;  ///< In file order. An empty value has none.

    /// The value under a key, or an empty node.
    const Node& operator[](std::string_view key) const;
    bool Has(std::string_view key) const;
    const Node& Require(std::string_view key) const;
    void AllowOnly(std::initializer_list<std::string_view> keys) const;

    /// Any type that a field can have; defined in engine/core/read.h.
    template <class T>
    T As() const;
    template <class T>
    T Or(T fallback) const {
        return *this ? As<T>() : fallback;
    }

    SourcePlace Place() const;
    [[noreturn]] void Fail(std::string_view problem) const;

private:
    struct Data;
    explicit Node(Data data);

    std::shared_ptr<const Data> Shared;
};

struct Node::Entry {
    std::string Key;
    Node Value;
};

}  // namespace engine

/*
 * Turns YAML text into a tree of immutable nodes and answers typed questions about it. Parse
 * converts the whole YAML tree at once through FromYaml, giving each node the file and line that
 * later errors name. Copies of a node share one Data block. A default-made node has no block and
 * stands for an absent key, while an empty value has a block of kind Null; both are false, but
 * only the second has a place. Accessors given the wrong kind end in Fail, which throws a
 * ContentError.
 */
#include "engine/core/node.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/strings.h"

namespace engine {

// Kind tells which of the fields below hold something. Number is extra to Text: a scalar that
// reads as a number has both.
struct Node::Data {
    enum class Kinds { Null, Scalar, List, Map } Kind;
    SourcePlace Place;
    std::string Text;
    std::optional<double> Number;
    std::vector<Node> Items;
    std::vector<Entry> Entries;
};

namespace {

// Elements of a std::set don't move when others are added, so the returned view stays good after
// the caller's own text is gone. Each distinct name is stored once.
std::string_view Intern(std::string_view file) {
    static std::set<std::string, std::less<>> files;
    return *files.emplace(file).first;
}

Node FromYaml(const YAML::Node& yaml, SourcePlace place) {
    // An empty value has the mark of whatever follows it, so it keeps the place of its key.
    if (yaml.IsNull()) return Node::Null(place);
    // YAML marks count lines from 0, places from 1.
    place.Line = yaml.Mark().line + 1;
    if (yaml.IsScalar()) return Node::Scalar(yaml.Scalar(), place);
    if (yaml.IsSequence()) {
        std::vector<Node> items;
        // An empty item has no line of its own and takes the line of the list.
        for (const auto& item : yaml) items.push_back(FromYaml(item, place));
        return Node::List(std::move(items), place);
    }
    std::vector<Node::Entry> entries;
    for (const auto& entry : yaml) {
        const SourcePlace keyPlace{place.File, entry.first.Mark().line + 1};
        if (!entry.first.IsScalar()) throw ContentError(keyPlace, "a key must be plain text");
        const std::string& key = entry.first.Scalar();
        // Lookup stops at the first match, so a second entry with the same key could never be
        // reached by name.
        if (std::ranges::count(entries, key, &Node::Entry::Key)) {
            throw ContentError(keyPlace, fmt::format("duplicate key '{}'", key));
        }
        entries.push_back({key, FromYaml(entry.second, keyPlace)});
    }
    return Node::Map(std::move(entries), place);
}

}  // namespace

std::string SourcePlace::ToString() const {
    return fmt::format("{}:{}", File, Line);
}

ContentError::ContentError(SourcePlace place, std::string_view problem)
    : std::runtime_error(place.File.empty() ? std::string(problem) : fmt::format("{}: {}", place.ToString(), problem)) {
}

Node::Node(Data data) : Shared(std::make_shared<const Data>(std::move(data))) {}

Node Node::Null(SourcePlace place) {
    return Node({.Kind = Data::Kinds::Null, .Place = place});
}

Node Node::Scalar(std::string text, SourcePlace place) {
    // Must come before the text is moved away below.
    std::optional<double> number = ParseNumber<double>(text);
    // Infinity and not-a-number stay plain text, so IsNumber is false for them.
    if (number && !std::isfinite(*number)) number.reset();
    return Node({.Kind = Data::Kinds::Scalar, .Place = place, .Text = std::move(text), .Number = number});
}

Node Node::FromNumber(double number, SourcePlace place) {
    // Adding zero turns -0 into 0.
    return Node({.Kind = Data::Kinds::Scalar, .Place = place, .Text = fmt::to_string(number + 0.0), .Number = number});
}

Node Node::List(std::vector<Node> items, SourcePlace place) {
    return Node({.Kind = Data::Kinds::List, .Place = place, .Items = std::move(items)});
}

Node Node::Map(std::vector<Entry> entries, SourcePlace place) {
    return Node({.Kind = Data::Kinds::Map, .Place = place, .Entries = std::move(entries)});
}

Node Node::Parse(const std::string& text, std::string_view file) {
    // Every place made below keeps a view of this name, so it must be the lasting copy and not the
    // caller's.
    file = Intern(file);
    try {
        return FromYaml(YAML::Load(text), {file, 1});
    } catch (const YAML::Exception& error) {
        // Only the YAML library's own errors are translated here. A ContentError from FromYaml
        // passes through with its more exact place.
        throw ContentError({file, error.mark.line + 1}, error.msg);
    }
}

Node::operator bool() const {
    return Shared && Shared->Kind != Data::Kinds::Null;
}

bool Node::IsScalar() const {
    return Shared && Shared->Kind == Data::Kinds::Scalar;
}

bool Node::IsNumber() const {
    return Shared && Shared->Number;
}

bool Node::IsList() const {
    return Shared && Shared->Kind == Data::Kinds::List;
}

bool Node::IsMap() const {
    return Shared && Shared->Kind == Data::Kinds::Map;
}

bool Node::Is(std::string_view text) const {
    return IsScalar() && Shared->Text == text;
}

const std::string& Node::Text() const {
    if (!IsScalar()) Fail("expected a single value");
    return Shared->Text;
}

double Node::Number() const {
    // For a list, a map or nothing, Text() itself fails first, with "expected a single value".
    if (!IsNumber()) Fail(fmt::format("expected a number, not '{}'", Text()));
    return *Shared->Number;
}

bool Node::Flag() const {
    // Numbers count as flags: 0 is false and any other is true. Of other text only "true" and
    // "false" are taken, so "yes" fails.
    if (IsNumber()) return Number() != 0;
    if (!Is("true") && !Is("false")) Fail(fmt::format("expected true or false, not '{}'", Text()));
    return Is("true");
}

const std::vector<Node>& Node::Items() const {
    static const std::vector<Node> none;
    // Nothing reads as an empty list, so callers can loop over an optional field without a test.
    // The static vector gives the returned reference something lasting to point at.
    if (!*this) return none;
    if (!IsList()) Fail("expected a list");
    return Shared->Items;
}

const std::vector<Node::Entry>& Node::Entries() const {
    static const std::vector<Entry> none;
    if (!*this) return none;
    if (!IsMap()) Fail("expected a map");
    return Shared->Entries;
}

const Node& Node::operator[](std::string_view key) const {
    static const Node absent;
    // An absent node has no entries, so lookups can be chained through missing keys, but a scalar
    // or a list fails. The result refers into shared data and lasts only while some node holds
    // that data.
    for (const Entry& entry : Entries()) {
        if (entry.Key == key) return entry.Value;
    }
    return absent;
}

bool Node::Has(std::string_view key) const {
    // True also for a key written with an empty value, where the node itself tests false.
    return (*this)[key].Shared != nullptr;
}

const Node& Node::Require(std::string_view key) const {
    const Node& value = (*this)[key];
    // An empty value counts as missing too. The error names the place of the map, since an absent
    // value has none.
    if (!value) Fail(fmt::format("'{}' is missing", key));
    return value;
}

void Node::AllowOnly(std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : Entries()) {
        if (!std::ranges::count(keys, key)) {
            // Fails on the value, so the error points at the unknown field and not at the start of
            // the map.
            value.Fail(fmt::format("unknown field '{}' (known: {})", key, fmt::join(keys, ", ")));
        }
    }
}

SourcePlace Node::Place() const {
    return Shared ? Shared->Place : SourcePlace();
}

void Node::Fail(std::string_view problem) const {
    throw ContentError(Place(), problem);
}

}  // namespace engine

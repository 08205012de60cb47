/*
 * Turns recipe files into plain data trees and keeps the results. LoadRecipe looks in memory, then
 * in the bake cache, and only then lets an Expander do the work. The Expander walks a tree with a
 * chain of Scopes that holds the names in force, drops the directives it has obeyed, and lays used
 * recipes and overrides together with Merge and Override. A name that no Scope holds is looked for
 * in the constants files. The tree writer and reader turn a finished tree, with its source places,
 * into bytes and back; their field order must stay in step.
 */
#include "engine/core/recipe.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "engine/core/bake_cache.h"
#include "engine/core/content_files.h"
#include "engine/core/expression.h"
#include "engine/core/strings.h"

namespace engine::content {
namespace {

using Entries = std::vector<Node::Entry>;

// Compared with Expander::Depth, which grows by one with each `use`, so a recipe that leads back
// to itself ends in an error instead of exhausting the stack.
constexpr int DeepestUse = 40;
// MapValue leaves these keys out of the result. `slot` is not among them: it has to survive
// expansion so that AddChildren can find it.
constexpr std::string_view Directives[] = {"use", "with", "params", "parts", "let", "repeat", "as", "if", "override"};

// `auto` makes this a template, so each lambda passed in has a cache of its own, with its own
// revision. The cache is emptied at the first call after Revision() changes. If `make` throws,
// nothing is stored and the next call tries again. `make` may come back here for another key, so
// no iterator is held across it.
Node Remembered(const std::string& key, const auto& make) {
    static std::map<std::string, Node> cache;
    static int revision = Revision();
    if (std::exchange(revision, Revision()) != Revision()) cache.clear();
    auto known = cache.find(key);
    if (known == cache.end()) known = cache.emplace(key, make()).first;
    return known->second;
}

// Laying one map over another

Node With(const Node& map, std::string_view key, const Node& value) {
    // Works on a copy of the entries, as the other edits here do. A known key keeps its position;
    // a new one goes last.
    Entries entries = map.Entries();
    const auto entry = std::ranges::find(entries, key, &Node::Entry::Key);
    if (entry == entries.end()) {
        entries.push_back({std::string(key), value});
    } else {
        entry->Value = value;
    }
    return Node::Map(std::move(entries), map.Place());
}

Node Without(const Node& map, std::string_view key) {
    Entries entries = map.Entries();
    std::erase_if(entries, [&](const Node::Entry& entry) { return entry.Key == key; });
    return Node::Map(std::move(entries), map.Place());
}

/// Rebuilds `parent` with the first descendant for which `edit` gives a result changed, or removed if that is empty.
/// Nearer descendants come first.
std::optional<Node> EditDescendant(const Node& parent, const auto& edit) {
    std::vector<Node> children = parent["children"].Items();
    // The first pass tries the direct children, the second goes into each in turn. The first
    // child's whole subtree is therefore searched before anything below the second child.
    for (const bool deeper : {false, true}) {
        for (auto child = children.begin(); child != children.end(); ++child) {
            if (!child->IsMap()) continue;
            const std::optional<Node> edited = deeper ? EditDescendant(*child, edit) : edit(*child);
            if (!edited) continue;
            // Two kinds of nothing meet here: no optional means that `edit` did not match, while
            // an optional holding a null node means that the child is to go. The loop is left
            // right after the erase, so the dead iterator is not used again.
            if (*edited) {
                *child = *edited;
            } else {
                children.erase(child);
            }
            // Each level of the recursion returns a rebuilt parent, so the change is carried up to
            // the top map.
            return With(parent, "children", Node::List(std::move(children), parent.Place()));
        }
    }
    return {};
}

Node Append(const Node& parent, const Node& more) {
    std::vector<Node> children = parent["children"].Items();
    children.insert(children.end(), more.Items().begin(), more.Items().end());
    return With(parent, "children", Node::List(std::move(children), more.Place()));
}

/// New children fill the open slot, which then closes; without one they go to the top.
Node AddChildren(const Node& parent, const Node& more) {
    // Children already in the slot stay, ahead of the new ones. Removing the `slot` key closes it,
    // so a later merge fills the next open one.
    const auto fillSlot = [&](const Node& child) {
        return IsTrue(child["slot"]) ? std::optional(Without(Append(child, more), "slot")) : std::nullopt;
    };
    const std::optional<Node> filled = EditDescendant(parent, fillSlot);
    return filled ? *filled : Append(parent, more);
}

// Lays `over` on `base`: maps are merged key by key, anything else is replaced. Laying {a: remove,
// b: {d: 3}} over {a: 1, b: {c: 2}} gives {b: {c: 2, d: 3}}. A null `over` leaves the base as it
// was, which is why taking a key out needs the word "remove".
Node Merge(Node base, const Node& over, bool intoSlot) {
    if (!over) return base ? base : over;
    if (!base.IsMap() || !over.IsMap()) return over;
    for (const auto& [key, value] : over.Entries()) {
        if (value.Is("remove")) {
            base = Without(base, key);
        } else if (key == "children") {
            // Children add to those of the base instead of replacing them. `intoSlot` holds for
            // this map alone, since nested merges pass false.
            base = intoSlot ? AddChildren(base, value) : Append(base, value);
        } else {
            base = With(base, key, Merge(base[key], value, false));
        }
    }
    // The merged map takes the place of `over`, so later errors point at the content that made the
    // change.
    return Node::Map(base.Entries(), over.Place());
}

// Each step of the path may skip levels: "body/arm" finds a descendant named body, then any
// descendant of it named arm. If that body has no arm, the search goes on to the next body. The
// result is empty when nothing matches.
std::optional<Node> Override(const Node& parent, std::string_view path, const Node& changes) {
    const size_t slash = path.find('/');
    return EditDescendant(parent, [&](const Node& child) -> std::optional<Node> {
        if (!child["name"].Is(path.substr(0, slash))) return {};
        if (slash != path.npos) return Override(child, path.substr(slash + 1), changes);
        return changes.Is("remove") ? Node() : Merge(child, changes, false);
    });
}

// Expanding

/// Expands the nodes of one file.
class Expander {
public:
    Expander(Node file, std::string_view useFolder, int depth = 0)
        : File(std::move(file)), UseFolder(useFolder), Depth(depth) {}

    /// The file's top map, or its part of that name.
    Node Recipe(std::string_view part, const Node& arguments) const {
        // A whole file takes the arguments itself. A part asked for by name takes them instead,
        // and sees the file's own parameters at their defaults, along with its `let`.
        if (part.empty()) return Call(File, arguments, Scope());
        const Node& recipe = File["parts"].Require(part);
        Scope fileScope = Bind(File, {}, nullptr);
        Define(File["let"], fileScope);
        return Call(recipe, arguments, fileScope);
    }

    static Node FromFile(std::string_view folder, std::string_view path, const Node& arguments,
                         std::string_view useFolder, int depth) {
        // "tree#leaf" loads tree.yaml and expands its part leaf; without a '#' the whole text is
        // the file and the part is empty.
        const size_t hash = path.find('#');
        const Expander expander(Load(fmt::format("{}/{}.yaml", folder, path.substr(0, hash))), useFolder, depth);
        return expander.Recipe(hash == path.npos ? "" : path.substr(hash + 1), arguments);
    }

    /// The file's top map, in which each value can use those above it.
    Node Constants() const {
        Scope scope;
        Define(File, scope);
        return Node::Map(std::move(scope.Values), File.Place());
    }

private:
    // A recipe that is not a map cannot declare parameters, so its arguments are not looked at. A
    // recipe whose own `if` is false comes out as null.
    Node Call(const Node& recipe, const Node& arguments, const Scope& outer) const {
        if (!recipe.IsMap()) return Value(recipe, outer).value_or(Node());
        return Value(recipe, Bind(recipe, arguments, &outer)).value_or(Node());
    }

    // Makes the scope in which a recipe's body is expanded. It only points to `outer`, which must
    // outlive it. Arguments are checked against `params` first, so a misspelt one is an error.
    Scope Bind(const Node& recipe, const Node& arguments, const Scope* outer) const {
        const Node& parameters = recipe["params"];
        for (const auto& [name, value] : arguments.Entries()) {
            if (!parameters.Has(name)) {
                arguments.Fail(fmt::format("{} has no parameter '{}'", recipe.Place().ToString(), name));
            }
        }
        Scope scope{outer};
        for (const auto& [name, fallback] : parameters.Entries()) {
            // A fallback sees the parameters above it: with {w: 2, h: $w} and the argument w = 5,
            // h is 5. A null argument counts as not given. A parameter left without a value is
            // still listed, as null, so that Lookup stops at it and does not go on to an outer
            // name or a constants file.
            scope.Values.push_back({name, arguments[name] ? arguments[name] : Value(fallback, scope).value_or(Node())});
        }
        return scope;
    }

    void Define(const Node& definitions, Scope& scope) const {
        for (const auto& [name, value] : definitions.Entries()) {
            // Expanded before the name is added, so a definition that mentions its own name gets
            // the earlier or outer value.
            Node expanded = Value(value, scope).value_or(Node());
            scope.Values.push_back({name, std::move(expanded)});
        }
    }

    /// Nothing when the value is left out: its `if` is false, or it names a parameter that is not set.
    std::optional<Node> Value(const Node& node, const Scope& scope) const {
        if (node.IsMap()) return MapValue(node, scope);
        if (node.IsList()) return ListValue(node, scope, false);
        // A null written in the content is kept, while a scalar that works out to null is left
        // out: `a:` keeps its key, `a: $unset` loses it.
        if (!node) return node;
        const Node value = Substitute(node, scope);
        return value ? std::optional(value) : std::nullopt;
    }

    Node ListValue(const Node& list, const Scope& scope, bool flatten) const {
        std::vector<Node> items;
        const auto add = [&](const Node& item, const Scope& itemScope) {
            const std::optional<Node> value = Value(item, itemScope);
            if (!value) return;
            // Only `children` lists are flattened, and by one level, so an item that expands to a
            // list adds its items as siblings.
            if (flatten && value->IsList()) {
                items.insert(items.end(), value->Items().begin(), value->Items().end());
            } else if (*value || !item) {
                items.push_back(*value);
            }
        };
        for (const Node& item : list.Items()) {
            if (item.IsMap() && item.Has("repeat")) {
                Repeat(item, scope, add);
            } else {
                add(item, scope);
            }
        }
        return Node::List(std::move(items), list.Place());
    }

    void Repeat(const Node& item, const Scope& scope, const auto& add) const {
        const Node over = Value(item["repeat"], scope).value_or(Node());
        // A fraction is cut off, and zero or less gives no turns. `repeat: 3` runs with i = 0, 1,
        // 2 and n = 1, 2, 3; over a list, `item` is the current element instead of the index.
        const int count = static_cast<int>(over.IsScalar() ? over.Number() : over.Items().size());
        for (int i = 0; i < count; ++i) {
            const Node index = Node::FromNumber(i, item.Place());
            const Node current = over.IsList() ? over.Items()[i] : index;
            Scope turn{&scope};
            // With `as`, this turn binds that one name and not i, n or item, so those of an
            // enclosing repeat stay visible.
            if (item["as"]) {
                turn.Values = {{item["as"].Text(), current}};
            } else {
                turn.Values = {{"i", index}, {"n", Node::FromNumber(i + 1, item.Place())}, {"item", current}};
            }
            // The item is expanded anew for each turn, with its own `let` and `if`, so an `if` can
            // leave out single turns.
            add(item, turn);
        }
    }

    // The order matters: `let` comes first so that the rest can use its names, then `if`, then the
    // map's own entries, then `use`, and `override` last so that it can reach children added by
    // the merge. A false `if` returns before `use` is followed, which is what lets a recipe that
    // uses itself come to an end.
    std::optional<Node> MapValue(const Node& map, const Scope& outer) const {
        Scope scope{&outer};
        Define(map["let"], scope);
        if (map.Has("if") && !IsTrue(Value(map["if"], scope).value_or(Node()))) return {};

        Entries entries;
        for (const auto& [key, value] : map.Entries()) {
            if (std::ranges::count(Directives, key)) continue;
            const bool isChildren = key == "children" && value.IsList();
            if (const auto expanded = isChildren ? ListValue(value, scope, true) : Value(value, scope)) {
                entries.push_back({Key(key, value, scope), *expanded});
            }
        }
        Node result = Node::Map(std::move(entries), map.Place());
        if (map["use"]) {
            const Node used = Use(map, scope);
            if (!used) return {};
            // With nothing written beside `use`, the used value passes through untouched. It may
            // be a list or a scalar, which Merge would replace with the empty map. Otherwise the
            // entries written here win over the used ones, and their children go into its open
            // slot.
            result = result.Entries().empty() ? used : Merge(used, result, true);
        }
        return ApplyOverrides(std::move(result), map["override"], scope);
    }

    static std::string Key(const std::string& key, const Node& value, const Scope& scope) {
        // Most keys are plain text and need no expansion. A computed key is given the place of its
        // value, for error messages.
        if (key.find_first_of("$=") == key.npos) return key;
        return Substitute(Node::Scalar(key, value.Place()), scope).Text();
    }

    Node Use(const Node& map, const Scope& scope) const {
        if (Depth > DeepestUse) map.Fail("this recipe uses itself");
        const std::string path = Substitute(map["use"], scope).Text();
        const Node arguments = Value(map["with"], scope).value_or(Node());
        // Parts of this file are tried before files in the use folder. The new Expander holds the
        // same file and exists to carry the greater depth.
        if (File["parts"].Has(path)) {
            // A part of this file sees the names of the place that uses it.
            return Expander(File, UseFolder, Depth + 1).Call(File["parts"][path], arguments, scope);
        }
        const std::string file = fmt::format("{}/{}.yaml", UseFolder, path.substr(0, path.find('#')));
        // Called for the check alone; the null it returns is ignored. A file once found is not
        // looked for again until the revision changes, while a missing one throws and so is not
        // remembered.
        Remembered(file, [&] {
            if (!Exists(file)) map["use"].Fail(fmt::format("there is no content/{}", file));
            return Node();
        });
        try {
            return FromFile(UseFolder, path, arguments, UseFolder, Depth + 1);
        } catch (const ContentError& error) {
            // Each `use` on the way out adds its line, so the message lists the chain from the
            // innermost use to the outermost.
            throw ContentError(fmt::format("{}\n    used at {}", error.what(), map.Place().ToString()));
        }
    }

    Node ApplyOverrides(Node result, const Node& overrides, const Scope& scope) const {
        const Node expanded = Value(overrides, scope).value_or(Node());
        // Overrides are applied in the order written, each to the result of the one before, so a
        // later path can reach what an earlier one added.
        for (const auto& [path, changes] : expanded.Entries()) {
            const std::optional<Node> changed = Override(result, path, changes);
            if (!changed) changes.Fail(fmt::format("there is no '{}' to override", path));
            result = *changed;
        }
        return result;
    }

    Node File;
    // A view: the caller's text must outlive the Expander.
    std::string_view UseFolder;
    int Depth;
};

}  // namespace

Node Scope::Lookup(std::string_view name, SourcePlace place) const {
    // Goes from the innermost scope outwards, and through each from its end, so the latest
    // definition of a name wins. A name found with a null value ends the search too.
    for (const Scope* scope = this; scope; scope = scope->Outer) {
        const auto found = std::ranges::find(scope->Values.rbegin(), scope->Values.rend(), name, &Node::Entry::Key);
        if (found != scope->Values.rend()) return found->Value;
    }
    // The name is that of a constants file, and the result is its whole map: "theme" gives
    // everything in constants/theme.yaml.
    const std::string file = fmt::format("constants/{}.yaml", name);
    return Remembered("$" + file, [&] {
        if (!Exists(file)) throw ContentError(place, fmt::format("unknown name '{}'", name));
        return Expander(Load(file), "constants").Constants();
    });
}

namespace {

// An expanded recipe as the bake cache keeps it: the files that its places point into, then the tree, each node as
// its shape, place and contents.
enum class Shape : uint8_t { Null, Scalar, List, Map };

// Bounds the recursion of TreeReader, which gives up on a tree nested more deeply than this.
constexpr uint64_t DeepestTree = 1000;
constexpr uint64_t MostReserved = 4096;  ///< Room made ahead for a list or map, whatever count a damaged tree gives.

// Call Write for the root, then Finish. The tree is collected in a buffer of its own because the
// list of files is complete only at the end, yet has to come first for the reader.
class TreeWriter {
public:
    void Write(const Node& node) {
        const Shape shape = node.IsMap()      ? Shape::Map
                            : node.IsList()   ? Shape::List
                            : node.IsScalar() ? Shape::Scalar
                                              : Shape::Null;
        const SourcePlace place = node.Place();
        // A file gets the next number when first met, 0 and then 1 and so on, and each node stores
        // that number instead of the path. For a known file, try_emplace ignores the number
        // offered.
        const auto [file, isNew] = FileNumbers.try_emplace(place.File, uint32_t(Files.size()));
        if (isNew) Files.push_back(file->first);
        Tree.Add(shape).Add(file->second).Add(int32_t(place.Line));
        if (shape == Shape::Scalar) {
            // The number is written even for text that is not one, as 0, so that every scalar has
            // the same layout.
            Tree.Add(node.Text()).Add(node.IsNumber()).Add(node.IsNumber() ? node.Number() : 0.0);
        } else if (shape == Shape::List) {
            Tree.Add(uint64_t(node.Items().size()));
            for (const Node& item : node.Items()) Write(item);
        } else if (shape == Shape::Map) {
            Tree.Add(uint64_t(node.Entries().size()));
            for (const auto& [key, value] : node.Entries()) Tree.Add(key), Write(value);
        }
    }

    void Finish(bakes::Bytes& bytes) const {
        bytes.Add(uint64_t(Files.size()));
        for (const std::string_view file : Files) bytes.Add(file);
        bytes.Add(Tree.View());
    }

private:
    std::map<std::string_view, uint32_t> FileNumbers;  ///< Places point at text that outlives this.
    std::vector<std::string_view> Files;
    bakes::Bytes Tree;
};

/// Places point at text that is never freed.
std::string_view Kept(std::string file) {
    // Elements of a std::set do not move when others are added, so the views handed out stay
    // valid. The same path read twice gives the same text.
    static std::set<std::string, std::less<>> files;
    return *files.insert(std::move(file)).first;
}

class TreeReader {
public:
    explicit TreeReader(bakes::Reader& bytes) : Bytes(bytes) {
        const auto count = Bytes.Take<uint64_t>();
        // Also stops at a failed read, so a wrong count cannot keep the loop going.
        for (uint64_t i = 0; i < count && !Bytes.Failed(); ++i) Files.push_back(Kept(Bytes.TakeString()));
        Tree = Bytes.TakeVector<std::byte>();
    }

    std::optional<Node> Read() {
        bakes::Reader tree(Tree);
        std::optional<Node> node = Read(tree, 0);
        // Asked once the tree has been read, because the loops below stop at a failed read and
        // still return the shorter list or map.
        if (!tree.IsWhole()) node.reset();
        return node;
    }

private:
    std::optional<Node> Read(bakes::Reader& tree, uint64_t depth) const {
        const auto shape = tree.Take<Shape>();
        const auto file = tree.Take<uint32_t>();
        const auto line = tree.Take<int32_t>();
        // Has to come before Files[file], since the index is taken from the bytes as it stands.
        if (tree.Failed() || file >= Files.size() || depth > DeepestTree) return {};
        const SourcePlace place{Files[file], line};
        switch (shape) {
            case Shape::Null:
                return Node::Null(place);
            case Shape::Scalar: {
                Node scalar = Node::Scalar(tree.TakeString(), place);
                const auto isNumber = tree.Take<bool>();
                const auto number = tree.Take<double>();
                // A worked-out number keeps its value, whatever its text would read as.
                if (scalar.IsNumber() != isNumber || (isNumber && scalar.Number() != number)) {
                    // Suppose a third has the text 0.3333: reading that text gives another number,
                    // so the node is built again from the stored one. It is accepted only if it
                    // was stored as a number and its text comes out the same.
                    const Node worked = Node::FromNumber(number, place);
                    if (!isNumber || worked.Text() != scalar.Text()) return {};
                    return worked;
                }
                return scalar;
            }
            case Shape::List: {
                std::vector<Node> items;
                auto count = tree.Take<uint64_t>();
                // A count of 10 reserves 10 and one of a million reserves 4096; beyond that the
                // list grows only as items are really read.
                items.reserve(std::min(count, MostReserved));
                for (; count > 0 && !tree.Failed(); --count) {
                    std::optional<Node> item = Read(tree, depth + 1);
                    if (!item) return {};
                    items.push_back(std::move(*item));
                }
                return Node::List(std::move(items), place);
            }
            case Shape::Map: {
                std::vector<Node::Entry> entries;
                auto count = tree.Take<uint64_t>();
                entries.reserve(std::min(count, MostReserved));
                for (; count > 0 && !tree.Failed(); --count) {
                    std::string key = tree.TakeString();
                    std::optional<Node> value = Read(tree, depth + 1);
                    if (!value) return {};
                    entries.push_back({std::move(key), std::move(*value)});
                }
                return Node::Map(std::move(entries), place);
            }
        }
        return {};
    }

    bakes::Reader& Bytes;
    std::vector<std::string_view> Files;
    std::vector<std::byte> Tree;
};

void WriteTree(const Node& node, bakes::Bytes& bytes) {
    TreeWriter writer;
    writer.Write(node);
    writer.Finish(bytes);
}

std::optional<Node> ReadTree(bakes::Reader& bytes) {
    return TreeReader(bytes).Read();
}

/// Expanding a scene reads and parses many files, the same way each time; a second start reads the result back. It
/// is named by every recipe file there is, since any of them may be used, and a new one may shadow an old. Arguments
/// are named with their places, which the expanded recipe keeps wherever it holds them.
Node KeptRecipe(std::string_view folder, std::string_view path, std::string_view useFolder, const Node& arguments,
                const std::function<Node()>& expand) {
    if (!bakes::Folder()) return expand();  // Nothing would be kept, so the files need no hashing.
    bakes::Key inputs;
    inputs.Add(folder).Add(path).Add(useFolder).Add(DigestOfFiles(".yaml"));
    if (arguments) {
        // Written in the same form as a kept tree, so equal arguments from different lines give
        // different keys.
        bakes::Bytes placed;
        WriteTree(arguments, placed);
        inputs.Add(placed.View());
    }
    return bakes::Baked<Node>("recipe", inputs, expand, WriteTree, ReadTree);
}

}  // namespace

Node LoadRecipe(std::string_view folder, std::string_view path, const Node& arguments, std::string_view useFolder) {
    const auto expand = [&] {
        return Expander::FromFile(folder, path, arguments, useFolder.empty() ? folder : useFolder, 0);
    };
    // With arguments, each caller remembers what it needs.
    if (arguments) return KeptRecipe(folder, path, useFolder, arguments, expand);
    // Two layers: memory serves repeated calls until the revision changes, and KeptRecipe below it
    // serves a new start of the program.
    return Remembered(fmt::format("{}:{}", folder, path),
                      [&] { return KeptRecipe(folder, path, useFolder, {}, expand); });
}

Node ExpandRecipe(const Node& recipe, std::string_view useFolder) {
    // Runs the expansion on each call, without a cache. No arguments are passed, so parameters
    // take their defaults.
    return Expander(recipe, useFolder).Recipe("", {});
}

Node Constant(std::string_view path) {
    // "theme.amber" becomes the expression "$theme.amber". The scope is empty, so the name can
    // only come from a constants file.
    const Node value = Substitute(Node::Scalar(fmt::format("${}", path)), {});
    if (!value) throw ContentError(fmt::format("there is no constant '{}'", path));
    return value;
}

}  // namespace engine::content

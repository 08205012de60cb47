/*
 * Fills typed fields from content nodes. ReadFields matches each key of a map to a field by name
 * and calls the reader in that field's type, which comes back here for nested records. The detail
 * functions hold the parsing that needs no template, and report bad content through Node::Fail.
 */
#include "engine/core/read.h"

#include <fmt/format.h>

namespace engine {
namespace {

std::string NamesOf(const auto& named) {
    std::string names;
    for (const auto& one : named) names += fmt::format("{}{}", names.empty() ? "" : ", ", one.Name);
    return names;
}

}  // namespace

void ReadFields(const Node& map, std::span<const Field> fields, const ReadContext& context) {
    for (const auto& [key, value] : map.Entries()) {
        const auto field = std::ranges::find(fields, key, &Field::Name);
        if (field == fields.end()) value.Fail(fmt::format("unknown field '{}' (known: {})", key, NamesOf(fields)));
        try {
            field->Type->Read(field->Address, value, context);
        } catch (const ContentError& error) {
            // A nested record passes through here once per level, so the message names the
            // innermost field first and its owners after it.
            throw ContentError(fmt::format("{}, in field '{}'", error.what(), key));
        }
    }
    // Checked only after the keys are read, so that one error can list every required field left
    // out.
    std::vector<Field> unbound;
    for (const Field& field : fields) {
        if (field.Type->Required && !map.Has(field.Name)) unbound.push_back(field);
    }
    if (!unbound.empty()) map.Fail(fmt::format("required but not set: {}", NamesOf(unbound)));
}

namespace detail {

Vec4 ReadVector(const Node& node, int count) {
    // A lone number fills all four components, whatever `count` is: 2 gives a Vec3 field (2, 2,
    // 2).
    if (node.IsScalar()) return Vec4(static_cast<float>(node.Number()));
    RequireCount(node, node.Items().size(), count);
    Vec4 numbers;
    for (int i = 0; i < count; ++i) numbers[i] = static_cast<float>(node.Items()[i].Number());
    return numbers;
}

Color ReadColor(const Node& node) {
    if (node.IsScalar()) {
        const std::optional<Color> color = Color::Parse(node.Text());
        if (!color) node.Fail(fmt::format("'{}' is not a colour", node.Text()));
        return *color;
    }
    const std::vector<Node>& items = node.Items();
    // The first item may be anything this function accepts, so [[1, 0, 0], 0.5] is red at half
    // alpha.
    if (items.size() == 2) return ReadColor(items[0]).WithAlpha(static_cast<float>(items[1].Number()));
    if (items.size() == 3) return FromNumbers<Color>(ReadVector(node, 3)).WithAlpha(1);
    return FromNumbers<Color>(ReadVector(node, 4));
}

int ReadEnum(const Node& node, const EnumTable& table) {
    const std::optional<int> value = table.ValueOf(node.Text());
    if (value) return *value;
    if (node.IsNumber()) return static_cast<int>(ReadWhole(node));
    node.Fail(fmt::format("'{}' is not one of {}", node.Text(), NamesOf(table.Members())));
}

double ReadWhole(const Node& node) {
    if (node.Number() != std::floor(node.Number())) node.Fail(fmt::format("{} is not a whole number", node.Text()));
    return node.Number();
}

void RequireCount(const Node& node, size_t found, size_t wanted) {
    if (found != wanted) node.Fail(fmt::format("expected {} values, found {}", wanted, found));
}

}  // namespace detail
}  // namespace engine

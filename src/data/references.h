#pragma once

#include <string_view>
#include <tuple>

namespace nDataTables {

/// What narrows a reference to some of its table's rows.
template <class Self, class Row>
struct ReferenceRules {
    bool NoneAtDefault = false;             ///< A first column that holds its default value names nothing.
    bool (*Applies)(const Row&) = nullptr;  ///< When set, only the rows for which it holds name anything.

    /// 0, an empty string or an enumeration's first member names nothing.
    constexpr Self OrNone() const {
        Self copy = static_cast<const Self&>(*this);
        copy.NoneAtDefault = true;
        return copy;
    }

    /// Only the rows for which `applies` holds name anything.
    constexpr Self When(bool (*applies)(const Row&)) const {
        Self copy = static_cast<const Self&>(*this);
        copy.Applies = applies;
        return copy;
    }
};

/// Columns of a row that name a row of another table: their values, in order, are the leading part of the key of a
/// row of `Target`'s table. A record declares its references once, beside its FIELDS, as `static auto References();`,
/// and data/table_references.h gives the body:
///
///     inline auto cStage_ZombieScenario::References() {
///         return std::tuple{Names<cZombie_Attribute>(&cStage_ZombieScenario::ZombieIDX),
///                           NamesText("ui", &cStage_ZombieScenario::UseWarningMsg).OrNone()};
///     }
///
/// `.By("Column")` looks in another column of the target than its key. `kdtool check` demands every row and text so
/// named. The target may be a forward declaration.
template <class Target, class Row, class... Columns>
struct RowReference : ReferenceRules<RowReference<Target, Row, Columns...>, Row> {
    std::tuple<Columns Row::*...> Cells;
    /// When set, the one column names a row of `Target` that holds its value in the column of this name, rather than
    /// in its key.
    std::string_view TargetColumn;

    constexpr RowReference By(std::string_view targetColumn) const {
        static_assert(sizeof...(Columns) == 1, "a reference by another column than the key has one column");
        RowReference copy = *this;
        copy.TargetColumn = targetColumn;
        return copy;
    }
};

template <class Target, class Row, class... Columns>
constexpr RowReference<Target, Row, Columns...> Names(Columns Row::*... columns) {
    RowReference<Target, Row, Columns...> reference;
    reference.Cells = {columns...};
    return reference;
}

/// A column that holds the key of a text in a folder of content/texts, such as "name".
template <class Row>
struct TextReference : ReferenceRules<TextReference<Row>, Row> {
    std::string_view Folder;
    int Row::*Column = nullptr;
};

template <class Row>
constexpr TextReference<Row> NamesText(std::string_view folder, int Row::*column) {
    TextReference<Row> reference;
    reference.Folder = folder;
    reference.Column = column;
    return reference;
}

}  // namespace nDataTables

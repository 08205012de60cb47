#pragma once

#include "data/tables/quest.h"

inline const Table<cQuest_Attribute>& Quests() {
    return QuestTable().Quest_Attribute;
}

inline std::vector<const cQuest_Attribute*> QuestsIn(eQuestCategoryType category) {
    return Quests().AllBy(&cQuest_Attribute::QuestCategoryType, category);
}

/// The quests that count an action.
inline std::vector<const cQuest_Attribute*> QuestsOf(eUserActionType action) {
    return Quests().AllBy(&cQuest_Attribute::UserActionType, action);
}

/// Those of them that pass a filter.
inline std::vector<const cQuest_Attribute*> QuestsOf(eUserActionType action,
                                                     const std::function<bool(const cQuest_Attribute&)>& passes) {
    return Quests().AllIf(
        [&](const cQuest_Attribute& quest) { return quest.UserActionType == action && passes(quest); });
}

/// A quest's filter column that is 0 lets everything through.
template <class Column>
bool Fits(Column filter, Column value) {
    return filter == Column{} || filter == value;
}

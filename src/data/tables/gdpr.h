#pragma once

#include "data/table.h"

namespace nDataTables {

/// A country whose players are asked for consent.
struct cGDPR_NationList {
    std::string CountryCode;
    bool IsGDPR = false;  ///< False asks with the CCPA notice.
    FIELDS(CountryCode, IsGDPR)

    auto Key() const { return std::tie(CountryCode); }
};

struct cGDPRTable {
    Table<cGDPR_NationList> GDPR_NationList;
    FIELDS(GDPR_NationList)
};

/// The GDPR group of the game's tables, read from its sheets with the others on first use.
const cGDPRTable& GDPRTable();

}  // namespace nDataTables

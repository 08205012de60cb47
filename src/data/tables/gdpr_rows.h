#pragma once

#include <string>
#include <tuple>
#include <vector>

namespace nDataTables {

/// A country whose players are asked for consent.
struct cGDPR_NationList {
    std::string CountryCode;
    bool IsGDPR = false;  ///< False asks with the CCPA notice.
    FIELDS(CountryCode, IsGDPR)

    auto Key() const { return std::tie(CountryCode); }
};

}  // namespace nDataTables

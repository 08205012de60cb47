#include "lobby/widgets/flag.h"

#include "data/tables/pvp.h"

ui::Sprite FlagOf(const std::string& countryCode) {
    const auto& flags = PVPTable().NationalFlag;
    for (const cNationalFlag* row : {flags.Find(countryCode), flags.Find(std::string("KALDORANT"))}) {
        if (!row) continue;
        // The content's own pictures come before the system's set of flags.
        for (const char* source : {"14_CountryFlag/", "flag:"}) {
            if (const ui::Sprite flag = source + row->NationalFlagImage; flag.Exists()) return flag;
        }
    }
    return {};
}

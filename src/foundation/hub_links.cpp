/*
 * Builds the links on the first call, so static initialisers elsewhere can fill them in any order.
 */
#include "foundation/hub_links.h"

FoundationLinks& HubLinks() {
    static FoundationLinks links;
    return links;
}

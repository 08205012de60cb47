/*
 * Holds the one ServiceLinks object that all callers share, created on first use.
 */
#include "game/service_links.h"

ServiceLinks& HubServices() {
    static ServiceLinks links;
    return links;
}

/*
 * Both registries are built on first use, so layers can register at start-up in any order. A place
 * asked for early gets an empty link, and its reference stays good as the map grows.
 */
#include "game/screen_links.h"

#include "data/enums/navigation.h"

#include <map>

ScreenLinks& Screens() {
    static ScreenLinks links;
    return links;
}

Link<void()>& Place(eNaviPositionType type) {
    static std::map<eNaviPositionType, Link<void()>> places;
    return places[type];
}

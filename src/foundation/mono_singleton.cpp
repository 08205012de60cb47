/*
 * Sends the singletons' messages to Debug, so the template's header need not include debug.h.
 */
#include "foundation/mono_singleton.h"

#include "foundation/debug.h"

void singleton::TellUnmade(const std::string& typeName) {
    Debug::LogError("Problem during the creation of " + typeName);
}

void singleton::TellDuplicate(const std::string& typeName) {
    Debug::Log("Another instance of " + typeName + " is already exist! Destroying self...");
}

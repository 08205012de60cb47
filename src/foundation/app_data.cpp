/*
 * Keeps the application's debug flag and Debug's switch in step.
 */
#include "foundation/app_data.h"

#include "foundation/debug.h"

void AppData::bShowDebugLog(bool show) {
    _bShowDebugLog = show;
    Debug::bShowDebug = show;
}

#pragma once

#include <string>

#include "data/enums/device.h"

/// Values of the whole application, which GameManager sets at its start.
class AppData {
public:
    static inline std::string GameVersion;
    static inline eMarketType MarketType = eMarketType::MainStore;

    static bool bShowDebugLog() { return _bShowDebugLog; }
    /// Also switches the game's own log.
    static void bShowDebugLog(bool show);

private:
    static inline bool _bShowDebugLog = false;
};

enum class DEFINE_OS { OS_ANDROID, OS_IOS, UNKNOWN };
enum class DEFINE_DEVICE { EDITOR, DEVICE };

/// Build switches. `DEVICE` keeps the battle cheats and the developer log lines off.
class DEFINE_Script {
public:
    static inline DEFINE_OS Define_OS = DEFINE_OS::OS_ANDROID;
    static inline DEFINE_DEVICE Define_DEVICE = DEFINE_DEVICE::EDITOR;

    static void Define_Init() {
        Define_OS = DEFINE_OS::OS_ANDROID;
        Define_DEVICE = DEFINE_DEVICE::DEVICE;
    }
};

/*
 * Maps settings.yaml onto AppSettings; Get shares one changeable object, while Load returns a
 * separate one.
 */
#include "foundation/app_settings.h"

#include "engine/core/content_files.h"
#include "engine/core/read.h"

AppSettings& AppSettings::Get() {
    static AppSettings settings = Load();
    return settings;
}

AppSettings AppSettings::Load() {
    return engine::content::Load("settings.yaml").As<AppSettings>();
}

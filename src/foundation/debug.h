#pragma once

#include <exception>
#include <string_view>

#include "engine/core/text_format.h"

namespace engine {
class Object;
}

/// The game's diagnostic output. Nothing is written while `bShowDebug` is off.
class Debug {
public:
    static inline bool bShowDebug = false;
    /// Lets errors through all the same, so that a test does not miss them.
    static inline bool AlwaysShowErrors = false;

    /// A long text is written in pieces of 500 characters.
    static void Log(const engine::FormatArg& message);
    static void LogWarning(const engine::FormatArg& message);
    static void LogError(const engine::FormatArg& message);

    /// These name the object that the message is about.
    static void Log(const engine::FormatArg& message, const engine::Object& context);
    static void LogWarning(const engine::FormatArg& message, const engine::Object& context);
    static void LogError(const engine::FormatArg& message, const engine::Object& context);

    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        if (bShowDebug) LogLine(engine::Format(format, args...));
    }
    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        if (bShowDebug || AlwaysShowErrors) LogError(engine::Format(format, args...));
    }

    /// Writes the exception nested in `exception`, or that one itself when it wraps none.
    static void LogException(const std::exception& exception);

private:
    static void LogLine(std::string_view line);
};

/*
 * Passes messages to the engine's log through Write, which lets them out when bShowDebug is set
 * or, for errors, when AlwaysShowErrors is. A plain Log is cut into pieces of limited length;
 * warnings, errors and messages with a context go out whole.
 */
#include "foundation/debug.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"

namespace {

constexpr int MaxLineLength = 500;

void Write(engine::Severity severity, std::string_view text) {
    if (Debug::bShowDebug || (Debug::AlwaysShowErrors && severity == engine::Severity::Error))
        engine::Log(severity, text);
}

std::string WithContext(const engine::FormatArg& message, const engine::Object& context) {
    return fmt::format("{} ({})", message.ToString(), context.Path());
}

/// The bytes that the first line of a UTF-8 text takes. Its length counts 16-bit units, and no character is cut.
std::size_t FirstLineSize(std::string_view text) {
    int length = 0;
    for (std::size_t size = 0; size < text.size(); ++size) {
        const auto byte = static_cast<unsigned char>(text[size]);
        const bool continuesCharacter = (byte & 0xC0) == 0x80;
        // Tail bytes add nothing. A four-byte character counts 2, as it takes a surrogate pair in
        // UTF-16.
        if (!continuesCharacter) length += byte >= 0xF0 ? 2 : 1;
        // Stops at the lead byte of the character that goes over: 499 letters and an emoji are cut
        // after 499. The first character always fits, so Log's loop advances.
        if (length > MaxLineLength) return size;
    }
    return text.size();
}

}  // namespace

void Debug::Log(const engine::FormatArg& message) {
    // Spares the formatting of a message that Write would drop.
    if (!bShowDebug) return;
    const std::string text = message.ToString();
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t size = FirstLineSize(rest);
        LogLine(rest.substr(0, size));
        rest.remove_prefix(size);
    }
}

void Debug::LogWarning(const engine::FormatArg& message) {
    Write(engine::Severity::Warning, message.ToString());
}

void Debug::LogError(const engine::FormatArg& message) {
    Write(engine::Severity::Error, message.ToString());
}

void Debug::Log(const engine::FormatArg& message, const engine::Object& context) {
    LogLine(WithContext(message, context));
}

void Debug::LogWarning(const engine::FormatArg& message, const engine::Object& context) {
    LogWarning(WithContext(message, context));
}

void Debug::LogError(const engine::FormatArg& message, const engine::Object& context) {
    LogError(WithContext(message, context));
}

void Debug::LogException(const std::exception& exception) {
    try {
        // Throws the nested exception, if there is one, and that is then logged instead of the
        // outer one.
        std::rethrow_if_nested(exception);
        LogError(exception.what());
    } catch (const std::exception& inner) {
        LogError(inner.what());
    }
}

void Debug::LogLine(std::string_view line) {
    Write(engine::Severity::Info, line);
}

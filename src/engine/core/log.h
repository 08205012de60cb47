#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// An error is a fault of the program or its content, and fails any test. Trouble that the game is built to meet
/// (a service that fails, a bad packet) is a warning.
enum class Severity { Info, Warning, Error };

void Log(Severity severity, std::string_view text);

template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
    Log(Severity::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
    Log(Severity::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// How many errors this process has logged, not counting captured ones.
int LoggedErrorCount();

/// Takes over the log while it lives: for code that expects errors.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;

    std::vector<std::string> Errors;
    std::vector<std::string> Others;

private:
    LogCapture* Outer;
};

/// The innermost calls that led here, one "file:line" a line.
std::string CallTrail();

/// Prints the call trail when the process crashes.
void ReportCrashes();

}  // namespace engine

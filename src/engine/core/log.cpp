/*
 * Writes each log line to stderr, or into the innermost living LogCapture, and counts the errors
 * that reach stderr. One mutex guards both the count and the pointer to the current capture. The
 * crash handler prints its trail straight to stderr and not through Log, so it does not wait for
 * that mutex.
 */
#include "engine/core/log.h"

#include <backtrace.h>

#include <csignal>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

constexpr int TrailLength = 8;

std::mutex logMutex;  // The servers log from their own threads.
int errorCount = 0;
LogCapture* capture = nullptr;

const char* Prefix(Severity severity) {
    switch (severity) {
        case Severity::Error: return "error: ";
        case Severity::Warning: return "warning: ";
        default: return "";
    }
}

bool IsPlumbing(std::string_view file) {
    return file.starts_with("/usr/") || file.find("core/log.") != file.npos || file.find("scene/handle.") != file.npos;
}

// Called once for each frame, innermost first. Frames without a file and plumbing frames are
// skipped and don't count; a nonzero result, given once eight places are kept, ends the walk.
int AddToTrail(void* data, uintptr_t, const char* file, int line, const char*) {
    auto& places = *static_cast<std::vector<std::string>*>(data);
    if (file && !IsPlumbing(file)) places.push_back(fmt::format("\n    at {}:{}", file, line));
    return places.size() >= TrailLength;
}

void OnCrash(int signal) {
    // The default action comes back first, so the raise below ends the process with the same
    // signal instead of entering this handler again.
    std::signal(signal, SIG_DFL);
    std::fprintf(stderr, "crashed with signal %d%s\n", signal, CallTrail().c_str());
    std::raise(signal);
}

}  // namespace

void Log(Severity severity, std::string_view text) {
    const std::lock_guard lock(logMutex);
    if (capture) {
        (severity == Severity::Error ? capture->Errors : capture->Others).emplace_back(text);
        return;
    }
    errorCount += severity == Severity::Error;
    fmt::print(stderr, "{}{}\n", Prefix(severity), text);
}

int LoggedErrorCount() {
    const std::lock_guard lock(logMutex);
    return errorCount;
}

LogCapture::LogCapture() {
    const std::lock_guard lock(logMutex);
    // Captures nest like a stack through Outer, so they must be destroyed in the reverse order of
    // their creation.
    Outer = std::exchange(capture, this);
}

LogCapture::~LogCapture() {
    const std::lock_guard lock(logMutex);
    capture = Outer;
}

std::string CallTrail() {
    constexpr auto ignoreError = [](void*, const char*, int) {};
    // Created on the first call and reused by later ones.
    static backtrace_state* const state = backtrace_create_state(nullptr, true, ignoreError, nullptr);
    std::vector<std::string> places;
    backtrace_full(state, 0, AddToTrail, ignoreError, &places);
    return fmt::format("{}", fmt::join(places, ""));
}

void ReportCrashes() {
#ifndef __SANITIZE_ADDRESS__
    for (const int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGILL}) std::signal(signal, OnCrash);
#else
    (void)OnCrash;  // The sanitizer's own report says more.
#endif
}

}  // namespace engine

// What the coverage-guided fuzzers share. Each fuzzer is one file of this folder, with libFuzzer's entry point.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace fuzzing {

/// The input as text, as the decoders take their bytes.
inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// A promise of the decoder is broken: the fuzzer stops and keeps the input.
[[noreturn]] inline void Broken(const std::string& what) {
    std::fprintf(stderr, "broken promise: %s\n", what.c_str());
    std::abort();
}

inline void Expect(bool held, const char* what) {
    if (!held) Broken(what);
}

/// Holds what the decoders log, from the first input on. A warning is how they meet bad bytes; an error is a fault of
/// the program, as it is in the tests.
inline engine::LogCapture& Log() {
    static engine::LogCapture log;
    return log;
}

/// Call at the end of each input.
inline void CheckLog() {
    if (!Log().Errors.empty()) Broken("an error was logged: " + Log().Errors.front());
    Log().Others.clear();
}

}  // namespace fuzzing

#pragma once

#include <string>
#include <string_view>

namespace ui {

/// Bytes that are no valid UTF-8 are dropped.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace ui

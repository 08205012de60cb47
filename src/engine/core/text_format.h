#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// One parameter of a composite text: a number or a text.
class FormatArg {
public:
    template <std::integral T>
    FormatArg(T value) : Value(static_cast<std::int64_t>(value)) {}
    FormatArg(float value) : Value(value) {}
    FormatArg(double value) : Value(value) {}
    FormatArg(std::string value) : Value(std::move(value)) {}
    FormatArg(std::string_view value) : Value(std::string(value)) {}
    FormatArg(const char* value) : Value(std::string(value)) {}

    /// The value written by a number format (see FormatNumber); a text ignores the format.
    std::string ToString(std::string_view format = {}) const;

private:
    std::variant<std::int64_t, float, double, std::string> Value;
};

using FormatArgs = std::vector<FormatArg>;

/// Fills "{0}", "{1:000}" and the like from `args`; doubled braces give one brace. A field that is malformed or has no
/// argument stays in the text as it was written.
std::string Format(std::string_view text, const FormatArgs& args);

template <std::convertible_to<FormatArg>... Args>
std::string Format(std::string_view text, const Args&... args) {
    return Format(text, FormatArgs{FormatArg(args)...});
}

/// Writes a number, rounding halves away from zero. `format` is one of
///  - a letter and a count: "D3" (padded integer), "N0" (grouped), "F1" (fixed), "P2" (percentage);
///  - a picture such as "000", "0.##", "#,##0" or "#0.00%": '0' is a digit always shown, '#' one shown when it counts,
///    ',' groups thousands, '%' multiplies by 100, and anything else is copied;
///  - pictures for positive, negative and zero values, parted by ';', as in "+#;-#;0".
inline std::string FormatNumber(const FormatArg& number, std::string_view format) {
    return number.ToString(format);
}

}  // namespace engine

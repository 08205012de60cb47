/*
 * Fills numbered fields in a text and writes numbers by letter formats or pictures. Format hands
 * each field to FillField, which asks the chosen argument for its text through
 * FormatArg::ToString. A finite number first becomes a Decimal, a string of digits with the place
 * of its point, so that rounding, padding and grouping work on decimal digits and not on binary
 * fractions. Both kinds of format are parsed into a Picture, and Write joins the two.
 */
#include "engine/core/text_format.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace engine {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// The digits that each type holds exactly. Keeping no more makes 0.1f read as 0.1 and 1.005f round up.
constexpr int FloatDigits = 7;
constexpr int DoubleDigits = 15;

/// A number as decimal digits: 0.Digits times ten to the power of Point.
struct Decimal {
    bool Negative = false;
    std::string Digits;
    // May be negative: 0.05 has digits starting with 5 and a Point of -1, while 12.5 has a Point
    // of 2.
    int Point = 0;

    // No digits at all also count as zero, which is what Round leaves of a number too small to
    // show.
    bool IsZero() const { return Digits.find_first_not_of('0') == npos; }

    // Places outside the stored digits read as zero, so callers can ask for padding on either
    // side.
    char DigitAt(int index) const { return index >= 0 && index < std::ssize(Digits) ? Digits[index] : '0'; }

    std::string DigitsBetween(int first, int end) const {
        std::string digits;
        for (int index = first; index < end; ++index) digits += DigitAt(index);
        return digits;
    }

    // Rounds halves away from zero, looking only at the first dropped digit. 1.005f is "1005000"
    // with Point 1; two decimals keep three digits, the next is 5, and "100" becomes "101", or
    // 1.01.
    void Round(int decimals) {
        const int kept = Point + decimals;
        if (kept >= std::ssize(Digits)) return;
        const bool up = DigitAt(kept) >= '5';
        Digits.resize(std::max(kept, 0));
        if (!up) return;
        while (!Digits.empty() && Digits.back() == '9') Digits.pop_back();
        // Every kept digit was a 9, or none was kept, so the carry makes a new leading 1: 9.99 to
        // one decimal becomes "1" with Point 2, which is 10. Nines dropped on the way read back as
        // zeros through DigitAt.
        if (Digits.empty()) {
            Digits.assign(1, '1');
            ++Point;
        } else {
            ++Digits.back();
        }
    }
};

Decimal DecimalOf(std::int64_t value) {
    // The sign is cut from the text and the value never negated, as negating the lowest 64-bit
    // integer would overflow.
    const std::string digits = std::to_string(value).substr(value < 0 ? 1 : 0);
    return {value < 0, digits, static_cast<int>(digits.size())};
}

// Needs a finite value and a digitCount of at least 2, or there is no point to erase. 12.5 with 7
// digits is written "1.250000e+01"; without the point, the first 7 characters are the digits and
// "+01" plus one gives a Point of 2.
Decimal DecimalOf(double value, int digitCount) {
    std::string text = fmt::format("{:.{}e}", std::abs(value), digitCount - 1);
    text.erase(1, 1);
    return {value < 0, text.substr(0, digitCount), std::stoi(text.substr(digitCount + 1)) + 1};
}

/// How to write a number.
struct Picture {
    std::string_view Prefix;
    std::string_view Suffix;
    // The least number of digits before the point; with 0, a half is written ".5".
    int WholeDigits = 1;
    int MinDecimals = 0;
    int MaxDecimals = 0;
    bool Grouped = false;

    bool IsPercentage() const { return Prefix.find('%') != npos || Suffix.find('%') != npos; }
};

std::optional<int> ParseCount(std::string_view text) {
    int count = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, count);
    if (result.ec != std::errc() || result.ptr != end || count < 0) return std::nullopt;
    return count;
}

std::optional<Picture> ParseLetterFormat(std::string_view format) {
    constexpr int MaxCount = 99;
    const std::optional<int> given = ParseCount(format.substr(1));
    // A letter may stand alone and takes the defaults, but whatever follows it must be a count up
    // to 99. Otherwise the format is left to be read as a picture.
    if (format.size() > 1 && (!given || *given > MaxCount)) return std::nullopt;

    Picture picture;
    picture.MinDecimals = picture.MaxDecimals = given.value_or(2);
    switch (format.front()) {
        case 'D':
            picture.WholeDigits = given.value_or(1);
            picture.MinDecimals = picture.MaxDecimals = 0;
            return picture;
        // Each case adds to the next: P has the sign, grouping and decimals of a percentage, N has
        // grouping and decimals, F only decimals.
        case 'P': picture.Suffix = "%"; [[fallthrough]];
        case 'N': picture.Grouped = true; [[fallthrough]];
        case 'F': return picture;
        default: return std::nullopt;
    }
}

Picture ParsePicture(std::string_view format) {
    // The first run of picture characters is the body; what stands before and after it is copied.
    // Without such a run, the whole section becomes the prefix.
    const std::size_t first = std::min(format.find_first_of("#0."), format.size());
    const std::size_t end = std::min(format.find_first_not_of("#0.,", first), format.size());
    const std::string_view body = format.substr(first, end - first);
    const std::string_view whole = body.substr(0, body.find('.'));
    const std::string_view decimals = body.substr(std::min(whole.size() + 1, body.size()));
    const std::string_view padded = whole.substr(std::min(whole.find('0'), whole.size()));

    Picture picture;
    picture.Prefix = format.substr(0, first);
    picture.Suffix = format.substr(end);
    // Counts from the first '0' on, without commas: "#,##0" asks for one digit and "0,000" for
    // four.
    picture.WholeDigits = static_cast<int>(std::ssize(padded) - std::ranges::count(padded, ','));
    // Decimals up to the last '0' are always shown, so "0.0#" has at least one and at most two.
    picture.MinDecimals = decimals.rfind('0') == npos ? 0 : static_cast<int>(decimals.rfind('0')) + 1;
    picture.MaxDecimals = static_cast<int>(decimals.size());
    picture.Grouped = whole.find(',') != npos;
    return picture;
}

Decimal Rounded(Decimal number, const Picture& picture) {
    // Moving the point multiplies by 100 exactly. It comes before rounding, so that 0.126 as "0%"
    // gives 13%.
    if (picture.IsPercentage()) number.Point += 2;
    number.Round(picture.MaxDecimals);
    return number;
}

std::string Write(const Decimal& exact, const Picture& picture) {
    const Decimal number = Rounded(exact, picture);

    // Starts left of the stored digits when padding is needed: 7 as "000" has Point 1, so places
    // -2 to 0 give "007".
    std::string whole = number.DigitsBetween(number.Point - std::max(number.Point, picture.WholeDigits), number.Point);
    while (std::ssize(whole) > picture.WholeDigits && whole.front() == '0') whole.erase(0, 1);
    if (picture.Grouped) {
        // Works from the right, so an inserted comma never shifts a place still to come. Stopping
        // above 0 keeps 123456 from starting with a comma.
        for (auto index = std::ssize(whole) - 3; index > 0; index -= 3) whole.insert(index, 1, ',');
    }

    std::string decimals = number.DigitsBetween(number.Point, number.Point + picture.MaxDecimals);
    while (std::ssize(decimals) > picture.MinDecimals && decimals.back() == '0') decimals.pop_back();

    // The sign is judged after rounding, so -0.004 with two decimals is "0.00". It stands before
    // the prefix.
    return fmt::format("{}{}{}{}{}{}", number.Negative && !number.IsZero() ? "-" : "", picture.Prefix, whole,
                       decimals.empty() ? "" : ".", decimals, picture.Suffix);
}

std::string WriteBySections(Decimal number, std::string_view format) {
    std::vector<Picture> sections;
    // An empty format or a closing ';' still yields a section, so sections[0] always exists.
    for (std::size_t start = 0; start <= format.size();) {
        const std::size_t end = std::min(format.find(';', start), format.size());
        sections.push_back(ParsePicture(format.substr(start, end - start)));
        start = end + 1;
    }
    // A second section writes its own minus sign, if it wants one; with a single section, Write
    // adds it.
    const bool hasOwnSign = number.Negative && sections.size() > 1;
    const Picture& picture = sections[hasOwnSign ? 1 : 0];
    // Zero is judged after rounding by the section chosen for the sign: -0.4 under "+#;-#;0"
    // rounds to nothing and is written "0" by the third section.
    if (Rounded(number, picture).IsZero()) return Write(Decimal(), sections[sections.size() > 2 ? 2 : 0]);
    if (hasOwnSign) number.Negative = false;
    return Write(number, picture);
}

std::string WriteNumber(const Decimal& number, std::string_view format) {
    if (format.empty()) {
        Picture everyDigit;
        // Allows for all the digits held; Write then drops the closing zeros, so 0.1f comes out as
        // "0.1".
        everyDigit.MaxDecimals = std::max(static_cast<int>(number.Digits.size()) - number.Point, 0);
        return Write(number, everyDigit);
    }
    const std::optional<Picture> picture = ParseLetterFormat(format);
    return picture ? Write(number, *picture) : WriteBySections(number, format);
}

std::string WriteReal(double value, int digitCount, std::string_view format) {
    // Infinity and NaN have no digits to arrange, so they ignore the format.
    return std::isfinite(value) ? WriteNumber(DecimalOf(value, digitCount), format) : fmt::format("{}", value);
}

/// `field` is what stands between the braces.
std::optional<std::string> FillField(std::string_view field, const FormatArgs& args) {
    const std::size_t colon = field.find(':');
    const std::optional<int> index = ParseCount(field.substr(0, colon));
    if (!index || *index >= std::ssize(args)) return std::nullopt;
    return args[*index].ToString(colon == npos ? std::string_view() : field.substr(colon + 1));
}

}  // namespace

std::string FormatArg::ToString(std::string_view format) const {
    if (const auto* integer = std::get_if<std::int64_t>(&Value)) return WriteNumber(DecimalOf(*integer), format);
    if (const auto* real = std::get_if<float>(&Value)) return WriteReal(*real, FloatDigits, format);
    if (const auto* real = std::get_if<double>(&Value)) return WriteReal(*real, DoubleDigits, format);
    return std::get<std::string>(Value);
}

std::string Format(std::string_view text, const FormatArgs& args) {
    std::string result;
    while (!text.empty()) {
        const std::size_t close = text.front() == '{' ? text.find('}') : npos;
        // Doubled braces are tested before a field is tried, so "{{0}}" gives "{0}" and no
        // argument.
        if (text.starts_with("{{") || text.starts_with("}}")) {
            result += text.front();
            text.remove_prefix(2);
        } else if (const auto filled = close == npos ? std::nullopt : FillField(text.substr(1, close - 1), args)) {
            result += *filled;
            text.remove_prefix(close + 1);
        } else {
            // Only one character is copied, so a field after a stray brace is still found: in
            // "{a{0}" the last three characters are filled.
            result += text.front();
            text.remove_prefix(1);
        }
    }
    return result;
}

}  // namespace engine

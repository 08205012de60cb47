/*
 * Converts between UTF-8 and code points. When decoding, a byte's leading one bits tell its role:
 * none for ASCII, one for a tail, more for the start of a sequence.
 */
#include "engine/ui/text/utf8.h"

#include <bit>

namespace ui {
namespace {

constexpr unsigned TailMark = 0x80;
constexpr unsigned TailMask = 0x3F;
constexpr int TailBits = 6;
constexpr int MostTails = 3;

int TailsFor(char32_t character) {
    return (character >= 0x80) + (character >= 0x800) + (character >= 0x10000);
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string decoded;
    char32_t character = 0;
    int tailsDue = 0;
    for (const unsigned char byte : text) {
        const int ones = std::countl_one(byte);
        if (ones == 0) {
            decoded += byte;
            tailsDue = 0;
        } else if (ones > 1) {
            // A new lead drops an unfinished sequence. One that announces too many tails leaves
            // none due, so its tails are skipped.
            tailsDue = ones - 1 <= MostTails ? ones - 1 : 0;
            character = byte & (0xFFu >> ones);
        } else if (tailsDue > 0) {
            // EA B0 80 goes from 0xA through 0x2B0 to 0xAC00.
            character = character << TailBits | (byte & TailMask);
            if (--tailsDue == 0) decoded += character;
        }
    }
    return decoded;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string encoded;
    for (const char32_t character : text) {
        const int tails = TailsFor(character);
        // The cast keeps the low byte: two tails give 0x3FE0, hence 0xE0.
        const unsigned leadMark = tails == 0 ? 0 : 0xFF80u >> tails;
        encoded += static_cast<char>(leadMark | character >> (TailBits * tails));
        for (int tail = tails - 1; tail >= 0; --tail)
            encoded += static_cast<char>(TailMark | (character >> (TailBits * tail) & TailMask));
    }
    return encoded;
}

}  // namespace ui

/*
 * Makes random room codes and turns typed text into the same alphabet, so that both can be
 * compared directly.
 */
#include "online/screens/friend_code.h"

#include <cctype>

#include "engine/scene/time.h"

namespace friend_code {

std::string Draw() {
    std::string code(Length, ' ');
    for (char& letter : code) letter = Letters[engine::Random().Range(0, static_cast<int>(Letters.size()))];
    return code;
}

std::string Typed(std::string_view text) {
    std::string code;
    for (const unsigned char letter : text) {
        if (!std::isalnum(letter)) continue;
        const char capital = static_cast<char>(std::toupper(letter));
        // Typing "o1-lu" gives "011V": the dash is dropped and o, l and u are replaced.
        code += capital == 'I' || capital == 'L' ? '1' : capital == 'O' ? '0' : capital == 'U' ? 'V' : capital;
    }
    return code;
}

}  // namespace friend_code

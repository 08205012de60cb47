#pragma once

#include <string_view>
#include <vector>

/// The key of a text that code shows, with the folder of content/texts that holds it. Each one made at namespace
/// scope, or as a static member, is listed, so that `kdtool check` can demand a text for every key that code names.
/// It stands wherever the number did, as an int.
class TextKey {
public:
    struct Declared {
        std::string_view Name;
        std::string_view Folder;
        int Key = 0;
        std::string_view File;  ///< From the source folder on, such as "lobby/popups/links.cpp".
        int Line = 0;
    };

    /// The builtins give the place that std::source_location would, and clang 14 has them beside this standard
    /// library, which offers it std::source_location only from clang 15 on.
    TextKey(std::string_view name, std::string_view folder, int key, const char* file = __builtin_FILE(),
            int line = __builtin_LINE());

    constexpr operator int() const { return Key; }

    /// Every key declared so far; those at namespace scope are all there before `main` begins.
    static const std::vector<Declared>& All();

private:
    int Key;
};

/// Declares a text key of code: `TEXT_KEY(NoPageText, "UI", 1106);` in place of a bare number.
#define TEXT_KEY(Name, folder, key) \
    const TextKey Name {            \
#Name, folder, key          \
    }

#pragma once

#include <source_location>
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

    TextKey(std::string_view name, std::string_view folder, int key,
            std::source_location place = std::source_location::current());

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

#include "data/text_key.h"

namespace {

std::vector<TextKey::Declared>& Declarations() {
    static std::vector<TextKey::Declared> all;
    return all;
}

/// The part of a source path from the source folder on, so that a report does not depend on where it was built.
std::string_view FromSourceFolder(std::string_view path) {
    const size_t folder = path.find("/src/");
    return folder == std::string_view::npos ? path : path.substr(folder + 5);
}

}  // namespace

TextKey::TextKey(std::string_view name, std::string_view folder, int key, const char* file, int line) : Key(key) {
    Declarations().push_back({name, folder, key, FromSourceFolder(file), line});
}

const std::vector<TextKey::Declared>& TextKey::All() {
    return Declarations();
}

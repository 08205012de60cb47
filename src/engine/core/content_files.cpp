/*
 * Finds content files by trying an ordered list of roots, where the first that has the path wins,
 * and remembers parsed YAML and digests. An Overlay puts a folder at the front of that list and
 * takes it away again. Both changes go through RootsChanged, which raises the revision and empties
 * the parsed files, so that nothing found under the old roots is served under the new ones.
 */
#include "engine/core/content_files.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/bake_cache.h"

namespace engine::content {
namespace {

namespace fs = std::filesystem;

int revision = 0;
std::map<std::string, Node, std::less<>> parsed;

std::string BesideProgram(const char* path) {
    // Starting from the program's own link makes the result independent of the working directory;
    // normalising folds steps up, so "/a/bin/../content" becomes "/a/content".
    return (fs::read_symlink("/proc/self/exe").parent_path() / path).lexically_normal();
}

std::vector<std::string>& Roots() {
    static std::vector<std::string> roots{SourceRoot(), GeneratedRoot()};
    return roots;
}

void RootsChanged() {
    ++revision;
    parsed.clear();
}

}  // namespace

const std::string& SourceRoot() {
    static const std::string root = BesideProgram(KD_CONTENT_FROM_BINARY);
    return root;
}

const std::string& GeneratedRoot() {
    static const std::string root = BesideProgram("content");
    return root;
}

int Revision() {
    return revision;
}

std::optional<std::string> Locate(std::string_view path) {
    // Two dots anywhere refuse the path, even inside a name such as "a..b".
    if (path.find("..") != path.npos) return {};
    for (const std::string& root : Roots()) {
        std::string file = fmt::format("{}/{}", root, path);
        std::error_code ignored;
        if (fs::is_regular_file(file, ignored)) return file;
    }
    return {};
}

bool Exists(std::string_view path) {
    return Locate(path).has_value();
}

std::string ReadText(std::string_view path) {
    // A path that was not located becomes an empty name, which cannot be opened, so it ends in the
    // same error as a file that fails to open.
    std::ifstream file(Locate(path).value_or(""), std::ios::binary);
    if (!file) throw ContentError(fmt::format("content/{} is missing", path));
    std::ostringstream text;
    text << file.rdbuf();
    return std::move(text).str();
}

Node Load(std::string_view path) {
    auto known = parsed.find(path);
    if (known == parsed.end()) {
        // Reading and parsing come before the insertion, so a file that throws leaves no entry and
        // is tried again on the next call.
        known = parsed.emplace(path, Node::Parse(ReadText(path), fmt::format("content/{}", path))).first;
    }
    return known->second;
}

std::vector<std::string> List(std::string_view folder, std::string_view extension) {
    // The set sorts the names and merges a file that several roots have into one.
    std::set<std::string> names;
    for (const std::string& root : Roots()) {
        const fs::path base = fs::path(root) / folder;
        if (!fs::is_directory(base)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(base)) {
            if (entry.path().extension() != extension) continue;
            names.insert(entry.path().lexically_relative(base).replace_extension());
        }
    }
    return {names.begin(), names.end()};
}

std::string DigestOfFiles(std::string_view extension) {
    static std::map<std::string, std::pair<int, std::string>, std::less<>> known;
    auto& [madeAt, digest] = known[std::string(extension)];
    if (!digest.empty() && madeAt == revision) return digest;
    bakes::Key key;
    for (const std::string& root : Roots()) {
        key.Add('|');  // Where one root ends: a file shadows another of the same path only in a later root.
        std::error_code missing;
        if (!fs::is_directory(root, missing)) continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.path().extension() == extension && entry.is_regular_file()) files.push_back(entry.path());
        }
        // Directory iteration has no fixed order, and the digest depends on order.
        std::ranges::sort(files);
        key.Add(uint64_t(files.size()));
        for (const fs::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            // The relative path keeps the digest the same when a root is moved as a whole.
            key.Add(file.lexically_relative(root).string()).Add(std::move(bytes).str());
        }
    }
    madeAt = revision;
    return digest = key.Digest();
}

Overlay::Overlay(std::string folder) {
    Roots().insert(Roots().begin(), std::move(folder));
    RootsChanged();
}

Overlay::~Overlay() {
    // This removes whatever is in front, so overlays must end in the reverse order of their
    // making.
    Roots().erase(Roots().begin());
    RootsChanged();
}

}  // namespace engine::content

#include "engine/core/content_files.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace engine::content {
namespace {

namespace fs = std::filesystem;

int revision = 0;
std::map<std::string, Node, std::less<>> parsed;

std::string BesideProgram(const char* path) {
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
    std::ifstream file(Locate(path).value_or(""), std::ios::binary);
    if (!file) throw ContentError(fmt::format("content/{} is missing", path));
    std::ostringstream text;
    text << file.rdbuf();
    return std::move(text).str();
}

Node Load(std::string_view path) {
    auto known = parsed.find(path);
    if (known == parsed.end()) {
        known = parsed.emplace(path, Node::Parse(ReadText(path), fmt::format("content/{}", path))).first;
    }
    return known->second;
}

std::vector<std::string> List(std::string_view folder, std::string_view extension) {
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

Overlay::Overlay(std::string folder) {
    Roots().insert(Roots().begin(), std::move(folder));
    RootsChanged();
}

Overlay::~Overlay() {
    Roots().erase(Roots().begin());
    RootsChanged();
}

}  // namespace engine::content

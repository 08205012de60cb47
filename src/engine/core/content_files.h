#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"

// Paths here are relative to a content root, as in "sprites/icon_D.svg". The roots are the project's content folder
// and then the one that the build generates.
namespace engine::content {

/// Where the file is on disk, if any root has it. A path that climbs out of its root finds nothing.
std::optional<std::string> Locate(std::string_view path);
bool Exists(std::string_view path);
/// Throws a ContentError when the file is missing.
std::string ReadText(std::string_view path);
/// The parsed YAML file, as written; parsed once.
Node Load(std::string_view path);
/// The files of all roots below `folder` with that extension (".yaml"), sorted, relative to it and without the
/// extension.
std::vector<std::string> List(std::string_view folder, std::string_view extension);

const std::string& SourceRoot();
const std::string& GeneratedRoot();

/// Changes whenever the roots do, so that caches of loaded content know when to empty.
int Revision();

/// A hash of every file of all roots with that extension (".yaml"): their places and their bytes. It changes when
/// any of them does, or when one comes or goes, so that what was made from them can be named by it.
std::string DigestOfFiles(std::string_view extension);

/// Puts a folder ahead of the other roots while it lives.
class Overlay {
public:
    explicit Overlay(std::string folder);
    ~Overlay();
    Overlay(const Overlay&) = delete;
};

}  // namespace engine::content

#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/content_files.h"
#include "engine/core/recipe.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"

/// A folder that is removed with everything in it.
class TempFolder {
public:
    TempFolder() : Path(std::filesystem::temp_directory_path() / "kaldorant-XXXXXX") {
        if (!mkdtemp(Path.data())) throw std::runtime_error("cannot make a temporary folder");
    }
    ~TempFolder() { std::filesystem::remove_all(Path); }
    TempFolder(const TempFolder&) = delete;

    void Write(const std::string& name, std::string_view text) const {
        const std::filesystem::path file = Path + "/" + name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    std::string Path;
};

/// Content files that exist for one test, ahead of the game's own.
class TestContent : public TempFolder {
    engine::content::Overlay Root{Path};
};

/// A test with a world of its own.
class WorldTest : public testing::Test {
protected:
    /// Instantiates a template that is written in the test.
    static engine::Handle<engine::Object> Make(const std::string& yaml, engine::Handle<engine::Object> parent = {}) {
        return engine::InstantiateRecipe(engine::content::ExpandRecipe(engine::Node::Parse(yaml, "test"), "templates"),
                                         parent);
    }

    engine::World World;
};

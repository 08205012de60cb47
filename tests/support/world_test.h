#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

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

/// Gives the process a mount namespace of its own, once, so that what a test mounts only it sees and goes with it.
/// Without the right to mount, a namespace of users of its own gives it, but only to a process alone on its thread:
/// the test runner makes one before any test runs.
inline bool MountsArePrivate() {
    static const bool isPrivate = [] {
        // The content is found beside the program, through a link that a new namespace names from the first one's
        // root: where the process has another root, as in a chroot, that name would lead nowhere, so look it up first.
        engine::content::SourceRoot();
        engine::content::GeneratedRoot();
        if (unshare(CLONE_NEWNS) != 0) {
            const std::string user = std::to_string(getuid()), group = std::to_string(getgid());
            if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << "0 " << user << " 1";
            std::ofstream("/proc/self/gid_map") << "0 " << group << " 1";
        }
        return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    return isPrivate;
}

/// A real file system of a few kilobytes, mounted on a folder of its own, so that a disk can be full, or on a folder
/// that is given, read-only, so that nothing can be written there. `IsMounted` is false where the system lets no
/// process mount one.
class SmallDisk : public TempFolder {
public:
    explicit SmallDisk(int kilobytes, std::string at = {}, bool readOnly = false) : At(at.empty() ? Path : at) {
        const std::string size = "size=" + std::to_string(kilobytes) + "k";
        std::filesystem::create_directories(At);
        IsMounted = MountsArePrivate() &&
                    mount("tmpfs", At.c_str(), "tmpfs", readOnly ? MS_RDONLY : 0, size.c_str()) == 0;
    }
    ~SmallDisk() {
        if (IsMounted) umount2(At.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;

    /// Takes all the room that is left, in one file.
    void Fill() const {
        const int file = open((At + "/filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        const std::string block(4096, 'f');
        for (int written = 0; written < 1 << 16 && write(file, block.data(), block.size()) > 0; ++written) {
        }
        for (int written = 0; written < 1 << 12 && write(file, block.data(), 1) > 0; ++written) {
        }
        close(file);
    }
    void Free() const { std::filesystem::remove(At + "/filler"); }

    const std::string At;
    bool IsMounted = false;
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

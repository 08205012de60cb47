/*
 * Runs a small bake through the cache and checks when it is made again and when its stored entry
 * is read instead. The fixture points the cache at a scratch folder and counts the runs of its
 * bake, so a test tells a hit from a miss by whether the count moved. Write and Read turn the
 * baked value into bytes and back, and must agree on the order of its fields.
 */
#include "engine/core/bake_cache.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/world_test.h"

namespace engine::bakes {
namespace {

namespace fs = std::filesystem;

struct Baking {
    std::vector<int> Numbers;
    std::string Name;
};

void Write(const Baking& baking, Bytes& bytes) {
    bytes.Add(baking.Numbers).Add(baking.Name);
}

std::optional<Baking> Read(Reader& reader) {
    // Braces evaluate their items from left to right, so the numbers are taken before the name,
    // the order in which Write adds them.
    Baking baking{reader.TakeVector<int>(), reader.TakeString()};
    // One check after both takes is enough, as a failed reader goes on handing out empty values,
    // which must not pass for a Baking.
    if (reader.Failed()) return {};
    return baking;
}

/// A cache in a folder of its own, and a bake that counts how often it runs.
class BakeCacheTest : public testing::Test {
protected:
    BakeCacheTest() { SetFolder(fs::path(Scratch.Path) / "bakes"); }
    // The folder setting outlives the fixture, so it is cleared for tests that expect none.
    ~BakeCacheTest() override { SetFolder({}); }

    Baking Bake(const std::string& input) {
        Key inputs;
        inputs.Add(input);
        return Baked<Baking>(
            "test", inputs,
            [&] {
                ++Runs;
                return Baking{{1, 2, int(input.size())}, input + " made"};
            },
            Write, Read);
    }

    std::vector<fs::path> Entries() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(*Folder())) files.push_back(entry.path());
        return files;
    }

    static void Change(const fs::path& file, const std::function<void(std::string&)>& change) {
        std::string bytes;
        {
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        change(bytes);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

    TempFolder Scratch;
    int Runs = 0;
};

TEST_F(BakeCacheTest, KeepsOneEntryForEachInput) {
    EXPECT_EQ(Bake("street").Name, "street made");
    EXPECT_EQ(Bake("street").Name, "street made");
    EXPECT_EQ(Runs, 1);
    EXPECT_EQ(Bake("bridge").Numbers, (std::vector{1, 2, 6}));
    EXPECT_EQ(Runs, 2);
    EXPECT_EQ(Entries().size(), 2u);  // And no part-written files.
}

TEST_F(BakeCacheTest, MakesADamagedEntryAnewAndReplacesIt) {
    const std::pair<const char*, std::function<void(std::string&)>> damages[] = {
        {"a byte of the payload", [](std::string& bytes) { bytes.back() ^= 1; }},
        {"a byte of the header", [](std::string& bytes) { bytes[12] ^= 0x40; }},
        {"cut short", [](std::string& bytes) { bytes.resize(bytes.size() - 3); }},
        {"longer", [](std::string& bytes) { bytes += "x"; }},
        {"empty", [](std::string& bytes) { bytes.clear(); }},
    };
    Bake("street");
    for (const auto& [damage, change] : damages) {
        SCOPED_TRACE(damage);
        // Each round starts from the entry that the last one mended, and adds one run: 1 before
        // the loop, 6 after the five damages.
        const int runs = Runs;
        Change(Entries().front(), change);
        EXPECT_EQ(Bake("street").Name, "street made");
        EXPECT_EQ(Runs, runs + 1);
        EXPECT_EQ(Bake("street").Name, "street made");  // The mended entry is used.
        EXPECT_EQ(Runs, runs + 1);
    }
}

TEST_F(BakeCacheTest, TrustsNoEntryThatWasMadeForOtherInputs) {
    Bake("street");
    const fs::path street = Entries().front();
    Bake("bridge");
    // A directory is listed in no set order, so the bridge's entry is the one that is not the
    // street's.
    const fs::path bridge = Entries().front() == street ? Entries().back() : Entries().front();
    fs::copy_file(street, bridge, fs::copy_options::overwrite_existing);
    EXPECT_EQ(Bake("bridge").Name, "bridge made");
    // One run for each first bake, and a third because the copied entry, though whole, belongs to
    // the street.
    EXPECT_EQ(Runs, 3);
}

TEST_F(BakeCacheTest, MakesAnewWhatTheBakeCannotReadBack) {
    Bake("street");
    // A whole entry whose payload is not a Baking: the checksum is right, the layout is not.
    const auto refuse = [](std::span<const std::byte>) { return false; };
    // The same name and input as Bake("street") lead to the same entry, which refuse turns down,
    // so that three zero bytes replace it.
    Key inputs;
    inputs.Add(std::string("street"));
    int made = 0;
    Cached(
        "test", inputs, [&] { return ++made, std::vector<std::byte>(3); }, refuse);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(Bake("street").Name, "street made");  // Three bytes are no Baking.
    EXPECT_EQ(Runs, 2);
}

TEST_F(BakeCacheTest, KeepsNothingOfABakeThatFailed) {
    Key inputs;
    inputs.Add("nothing");
    const auto make = [&] { return ++Runs, Baking{{}, ""}; };
    const auto failed = [](const Baking& baking) { return !baking.Name.empty(); };
    for (int i = 0; i < 2; ++i) Baked<Baking>("test", inputs, make, Write, Read, failed);
    Cached("test", inputs, [&] { return ++Runs, std::vector<std::byte>(); });
    // Two runs whose result the check turns down for its empty name, so that neither is kept, and
    // one that made no bytes at all.
    EXPECT_EQ(Runs, 3);
    EXPECT_FALSE(fs::exists(*Folder()));
}

TEST(BakeCache, WithoutAFolderMakesEachTime) {
    int runs = 0;
    const auto make = [&] { return ++runs, std::vector<std::byte>(1); };
    Cached("test", Key(), make);
    Cached("test", Key(), make);
    EXPECT_EQ(runs, 2);
}

TEST(BakeCache, ReaderFailsOnLengthsThatTheBytesCannotHold) {
    Bytes bytes;
    // Read as a length, this asks for 2^40 doubles, or 8 TiB, of which the bytes hold next to
    // nothing.
    bytes.Add(uint64_t(1) << 40).Add(7);
    Reader reader(bytes.View());
    EXPECT_TRUE(reader.TakeVector<double>().empty());
    EXPECT_TRUE(reader.Failed());
    // Once failed, the reader gives zero, even though a 7 was added.
    EXPECT_EQ(reader.Take<int>(), 0);
}

}  // namespace
}  // namespace engine::bakes

#pragma once

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/node.h"

// Keeps what a bake makes the same way every time (light, walkable ground, patterns, models) in a folder, so that a
// second start reads it back instead of making it again. An entry is named by a hash of the bake's inputs and of the
// program that made it: new content or a new build makes it anew. An entry is checked whole before it is used, and
// one that is damaged, cut short or unreadable is made anew and replaced.
namespace engine::bakes {

/// Held in its bytes alone, and copied as bytes: numbers, and structures of them such as vectors. GLM's vectors count
/// although their constructors are their own.
template <class T>
concept Plain = std::is_trivially_destructible_v<T> && std::is_standard_layout_v<T> && !std::is_pointer_v<T>;

/// The ways of adding values, shared by what hashes them and what keeps them. `Self` takes raw bytes.
template <class Self>
class Appender {
public:
    template <class T>
    requires Plain<T> Self& Add(const T& value) { return Raw(&value, sizeof value); }
    template <class T>
    requires Plain<T> Self& Add(std::span<const T> values) {
        Add(uint64_t(values.size()));
        return Raw(values.data(), values.size_bytes());
    }
    template <class T>
    Self& Add(const std::vector<T>& values) {
        return Add(std::span<const T>(values));
    }
    Self& Add(std::string_view text) { return Add(std::span(text.data(), text.size())); }
    Self& Add(const std::string& text) { return Add(std::string_view(text)); }
    Self& Add(const char* text) { return Add(std::string_view(text)); }

private:
    Self& Raw(const void* from, size_t size) { return static_cast<Self&>(*this).AddRaw(from, size); }
};

/// Bytes laid end to end: the inputs of a bake, or what it made. Values keep the machine's own byte order, which is
/// safe because an entry is only ever read by the program that wrote it.
class Bytes : public Appender<Bytes> {
public:
    using Appender::Add;

    std::span<const std::byte> View() const { return Data; }
    std::vector<std::byte> Take() { return std::move(Data); }

private:
    friend Appender;
    Bytes& AddRaw(const void* from, size_t size);

    std::vector<std::byte> Data;
};

/// What a bake is made from, hashed as it is added: nothing is copied, so a large model costs only its hashing.
class Key : public Appender<Key> {
public:
    Key();
    ~Key();
    Key(const Key&) = delete;

    using Appender::Add;
    /// Its shape and texts, not where it was read from.
    Key& Add(const Node& node);

    /// The hash of all that was added, as hexadecimal digits.
    std::string Digest() const;

private:
    friend Appender;
    Key& AddRaw(const void* from, size_t size);

    struct Hash;
    std::unique_ptr<Hash> State;
};

/// Reads back what a `Bytes` held. Running past the end, or a length that the rest cannot hold, makes it fail
/// quietly: every later read gives an empty value, and `Failed` tells.
class Reader {
public:
    explicit Reader(std::span<const std::byte> data) : Rest(data) {}

    template <class T>
    requires Plain<T> T Take() {
        T value{};
        if (const auto bytes = TakeRaw(sizeof value); !bytes.empty())
            std::memcpy(static_cast<void*>(&value), bytes.data(), sizeof value);
        return value;
    }
    template <class T>
    requires Plain<T> std::vector<T> TakeVector() {
        const auto count = Take<uint64_t>();
        if (count > Rest.size() / std::max<size_t>(sizeof(T), 1)) return Fail(), std::vector<T>{};
        std::vector<T> values(count);
        if (const auto bytes = TakeRaw(count * sizeof(T)); !bytes.empty())
            std::memcpy(static_cast<void*>(values.data()), bytes.data(), bytes.size());
        return values;
    }
    std::string TakeString() {
        const auto characters = TakeRaw(Take<uint64_t>());  // Straight into the text, which is all it is for.
        return {reinterpret_cast<const char*>(characters.data()), characters.size()};
    }

    bool Failed() const { return HasFailed; }
    /// True when all was read, and nothing was missing.
    bool IsWhole() const { return !HasFailed && Rest.empty(); }

private:
    std::span<const std::byte> TakeRaw(size_t size);
    void Fail() { HasFailed = true, Rest = {}; }

    std::span<const std::byte> Rest;
    bool HasFailed = false;
};

/// Where entries are kept. None, the default, keeps nothing: every bake is made each time.
void SetFolder(std::optional<std::filesystem::path> folder);
std::optional<std::filesystem::path> Folder();

/// Tells whether the bytes of a whole entry make what the bake expects.
using Check = std::function<bool(std::span<const std::byte>)>;

/// The bytes that `make` gives for these inputs: those of the entry made from the same `kind`, inputs and program
/// when it is there whole and `accept` (if any) takes them, else `make`'s, which are then kept in its place. No bytes
/// are never kept, so that a bake that gives none, as one that failed may, is tried again the next time.
std::vector<std::byte> Cached(std::string_view kind, const Key& inputs,
                              const std::function<std::vector<std::byte>()>& make, const Check& accept = {});

/// The same for a value: `write` lays it out, and `read` gives it back, or nothing when the bytes do not make one.
/// Bytes that `read` refuses, or leaves some of, count as damaged. A value that `keep` (if any) refuses is not kept.
template <class T>
T Baked(std::string_view kind, const Key& inputs, const std::function<T()>& make, void (*write)(const T&, Bytes&),
        std::optional<T> (*read)(Reader&), bool (*keep)(const T&) = nullptr) {
    std::optional<T> value;
    const auto makeBytes = [&] {
        value = make();
        if (keep && !keep(*value)) return std::vector<std::byte>();
        Bytes bytes;
        write(*value, bytes);
        return bytes.Take();
    };
    const auto accept = [&](std::span<const std::byte> bytes) {
        Reader reader(bytes);
        value = read(reader);
        if (!reader.IsWhole()) value.reset();
        return value.has_value();
    };
    Cached(kind, inputs, makeBytes, accept);
    return std::move(*value);
}

}  // namespace engine::bakes

#include "engine/core/bake_cache.h"

#include <link.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <fstream>
#include <mutex>

#include "engine/core/log.h"

namespace engine::bakes {
namespace {

namespace fs = std::filesystem;

using Digest256 = std::array<unsigned char, 32>;

/// Begins every entry; a new layout of the entries gets a new one.
constexpr std::array<char, 8> Magic{'K', 'D', 'B', 'A', 'K', 'E', '1', '\n'};

/// An entry: the magic, the digest of the name it was written under, the length and digest of the payload, then
/// the payload.
struct Header {
    std::array<char, 8> Magic;
    Digest256 Key;
    uint64_t Length;
    Digest256 Checksum;
};

std::mutex folderLock;
std::optional<fs::path> folder;

class Hasher {
public:
    Hasher() : State(EVP_MD_CTX_new()) { EVP_DigestInit_ex(State, EVP_sha256(), nullptr); }
    ~Hasher() { EVP_MD_CTX_free(State); }
    Hasher(const Hasher&) = delete;

    /// A recipe comes in many small parts, each of which would cost a call into the library of its own: they are
    /// gathered first, and the digest is the same.
    Hasher& Add(std::span<const std::byte> bytes) {
        const uint64_t length = bytes.size();
        // The length goes first, so that no two lists of parts run together alike.
        const auto* lengthBytes = reinterpret_cast<const std::byte*>(&length);
        Pending.insert(Pending.end(), lengthBytes, lengthBytes + sizeof length);
        if (Pending.size() + bytes.size() < GatheredBytes) {
            Pending.insert(Pending.end(), bytes.begin(), bytes.end());
        } else {
            Flush();  // A large part, such as a whole entry, goes straight in.
            EVP_DigestUpdate(State, bytes.data(), bytes.size());
        }
        return *this;
    }
    Hasher& Add(std::string_view text) { return Add(std::as_bytes(std::span(text))); }

    Digest256 Finish() {
        Flush();
        Digest256 digest{};
        EVP_DigestFinal_ex(State, digest.data(), nullptr);
        return digest;
    }

    /// Holds all that has been added.
    EVP_MD_CTX* Context() {
        Flush();
        return State;
    }

private:
    static constexpr size_t GatheredBytes = 64 * 1024;

    void Flush() {
        EVP_DigestUpdate(State, Pending.data(), Pending.size());
        Pending.clear();
    }

    EVP_MD_CTX* State;
    std::vector<std::byte> Pending;
};

Digest256 Sha256(std::span<const std::byte> bytes) {
    return Hasher().Add(bytes).Finish();
}

std::string Hex(std::span<const unsigned char> bytes) {
    std::string text;
    for (const unsigned char byte : bytes) text += fmt::format("{:02x}", byte);
    return text;
}

/// The linker's hash of the program, which changes with any change to its code.
std::string BuildId() {
    std::string id;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            auto& text = *static_cast<std::string*>(found);
            for (int i = 0; i < info->dlpi_phnum && text.empty(); ++i) {
                const ElfW(Phdr)& part = info->dlpi_phdr[i];
                if (part.p_type != PT_NOTE) continue;
                const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + part.p_vaddr);
                const auto* end = at + part.p_memsz;
                while (at + sizeof(ElfW(Nhdr)) <= end) {
                    const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
                    const auto* name = at + sizeof(ElfW(Nhdr));
                    const auto* description = name + ((note->n_namesz + 3) & ~3u);
                    if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 &&
                        std::string_view(reinterpret_cast<const char*>(name), 3) == "GNU") {
                        text = Hex(std::span(description, note->n_descsz));
                        break;
                    }
                    at = description + ((note->n_descsz + 3) & ~3u);
                }
            }
            return 1;  // The first object is the program itself.
        },
        &id);
    return id;
}

/// Names the code that made an entry. Without a build id, the program file's size and time stand in for it.
const std::string& ProgramIdentity() {
    static const std::string identity = [] {
        if (std::string id = BuildId(); !id.empty()) return id;
        std::error_code error;
        const fs::path program = fs::read_symlink("/proc/self/exe", error);
        const auto size = fs::file_size(program, error);
        const auto time = fs::last_write_time(program, error).time_since_epoch().count();
        return fmt::format("{}-{}", size, time);
    }();
    return identity;
}

std::optional<std::vector<std::byte>> ReadEntry(const fs::path& file, const Digest256& key) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return {};
    const auto size = static_cast<uint64_t>(in.tellg());
    Header header{};
    if (size < sizeof header) return {};
    in.seekg(0);
    in.read(reinterpret_cast<char*>(&header), sizeof header);
    if (!in || header.Magic != Magic || header.Key != key || header.Length != size - sizeof header) return {};
    std::vector<std::byte> payload(header.Length);
    in.read(reinterpret_cast<char*>(payload.data()), std::streamsize(payload.size()));
    if (!in || Sha256(payload) != header.Checksum) return {};
    return payload;
}

/// Written beside the entry and then renamed over it, so that a reader never meets half of one, and processes that
/// make the same entry at once each leave a whole one.
void WriteEntry(const fs::path& file, const Digest256& key, std::span<const std::byte> payload) {
    static std::atomic<int> serial;
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    const fs::path part = fs::path(file).concat(fmt::format(".{}-{}.part", getpid(), serial++));
    {
        const Header header{Magic, key, payload.size(), Sha256(payload)};
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(payload.data()), std::streamsize(payload.size()));
        if (out.flush()) {
            out.close();
            fs::rename(part, file, error);
            if (!error) return;
        }
    }
    fs::remove(part, error);
    LogWarning("could not keep a baked result in {}", file.parent_path().string());
}

/// Entries that another build of the program made are never read again.
void RemoveOtherBuilds(const fs::path& where) {
    std::error_code error;
    for (fs::directory_iterator entry(where, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.find(ProgramIdentity()) == std::string::npos) fs::remove(entry->path(), error);
    }
}

}  // namespace

struct Key::Hash {
    Hasher Sha;
};

Key::Key() : State(std::make_unique<Hash>()) {}
Key::~Key() = default;

Key& Key::AddRaw(const void* from, size_t size) {
    State->Sha.Add(std::span(static_cast<const std::byte*>(from), size));
    return *this;
}

Key& Key::Add(const Node& node) {
    if (node.IsMap()) {
        Add('{').Add(uint64_t(node.Entries().size()));
        for (const auto& [key, value] : node.Entries()) Add(key).Add(value);
    } else if (node.IsList()) {
        Add('[').Add(uint64_t(node.Items().size()));
        for (const Node& item : node.Items()) Add(item);
    } else {
        Add(node ? '=' : '~').Add(node ? node.Text() : std::string());
    }
    return *this;
}

std::string Key::Digest() const {
    // A copy, so that more can still be added.
    EVP_MD_CTX* copy = EVP_MD_CTX_new();
    EVP_MD_CTX_copy_ex(copy, State->Sha.Context());
    Digest256 digest{};
    EVP_DigestFinal_ex(copy, digest.data(), nullptr);
    EVP_MD_CTX_free(copy);
    return Hex(digest);
}

Bytes& Bytes::AddRaw(const void* from, size_t size) {
    const auto* bytes = static_cast<const std::byte*>(from);
    Data.insert(Data.end(), bytes, bytes + size);
    return *this;
}

std::span<const std::byte> Reader::TakeRaw(size_t size) {
    if (size > Rest.size()) return Fail(), std::span<const std::byte>{};
    const auto taken = Rest.first(size);
    Rest = Rest.subspan(size);
    return taken;
}

void SetFolder(std::optional<fs::path> where) {
    const std::scoped_lock lock(folderLock);
    folder = std::move(where);
    if (folder) RemoveOtherBuilds(*folder);
}

std::optional<fs::path> Folder() {
    const std::scoped_lock lock(folderLock);
    return folder;
}

std::vector<std::byte> Cached(std::string_view kind, const Key& inputs,
                              const std::function<std::vector<std::byte>()>& make, const Check& accept) {
    const std::optional<fs::path> where = Folder();
    if (!where) return make();
    const Digest256 key = Hasher().Add(kind).Add(ProgramIdentity()).Add(inputs.Digest()).Finish();
    const fs::path file = *where / fmt::format("{}-{}-{}", kind, ProgramIdentity(), Hex(key));
    if (auto entry = ReadEntry(file, key); entry && (!accept || accept(*entry))) return std::move(*entry);
    std::vector<std::byte> made = make();
    if (!made.empty()) WriteEntry(file, key, made);
    return made;
}

}  // namespace engine::bakes

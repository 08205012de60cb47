// Entries of the bake cache as a file made on purpose would hold them: any payload, under the name and with the
// length and checksum that the cache expects, so that only the bake's own reading can refuse it.
#pragma once

#include <openssl/evp.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace bake_entries {

/// The magic and the key that begin an entry, which stay; the length and the checksum follow.
inline constexpr size_t NameBytes = 8 + 32;
/// All that comes before the payload.
inline constexpr size_t HeaderBytes = NameBytes + 8 + 32;

/// Puts the payload in place of the entry's. The cache sums a length before the bytes, as it hashes everything.
inline void ReplacePayload(const std::filesystem::path& entry, std::string_view payload) {
    const uint64_t length = payload.size();
    std::string summed(reinterpret_cast<const char*>(&length), sizeof length);
    summed.append(payload);
    std::array<unsigned char, 32> checksum{};
    EVP_Digest(summed.data(), summed.size(), checksum.data(), nullptr, EVP_sha256(), nullptr);
    std::string bytes(NameBytes, '\0');
    std::ifstream(entry, std::ios::binary).read(bytes.data(), NameBytes);
    bytes.append(reinterpret_cast<const char*>(&length), sizeof length);
    bytes.append(reinterpret_cast<const char*>(checksum.data()), checksum.size());
    bytes.append(payload);
    std::ofstream(entry, std::ios::binary | std::ios::trunc) << bytes;
}

/// The entries of that kind in the folder.
inline std::vector<std::filesystem::path> Entries(const std::filesystem::path& folder, std::string_view kind) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(std::string(kind) + "-")) found.push_back(entry.path());
    }
    return found;
}

}  // namespace bake_entries

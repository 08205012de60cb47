/*
 * Makes, checks and prints user ids, each the Base64 text of a GUID's 16 bytes. The first three
 * fields are stored with their low byte first, which decides both where the version bits go and
 * how the text form is put together.
 */
#include "game/save/user_id.h"

#include <algorithm>

#include "engine/scene/time.h"
#include "game/save/encryption_tools.h"

namespace {

constexpr size_t GuidBytes = 16;
// The third field fills bytes 6 and 7 with its low byte first, so its high byte, which carries the
// version, is byte 7. The fourth field is not swapped, so the variant is in its first byte, 8.
constexpr size_t VersionByte = 7;
constexpr size_t VariantByte = 8;

struct GuidField {
    size_t Size;
    bool LowByteFirst;
};
constexpr GuidField GuidFields[] = {{4, true}, {2, true}, {2, true}, {2, false}, {6, false}};

std::string BytesOf(const std::string& userId) {
    try {
        return EncryptionTools::FromBase64(userId);
    } catch (const std::runtime_error&) {
        return userId;
    }
}

}  // namespace

std::string NewUserId() {
    std::string bytes(GuidBytes, '\0');
    for (char& byte : bytes) byte = static_cast<char>(engine::Random().Bits());
    // These bits mark a GUID as random.
    bytes[VersionByte] = static_cast<char>((bytes[VersionByte] & 0x0f) | 0x40);
    bytes[VariantByte] = static_cast<char>((bytes[VariantByte] & 0x3f) | 0x80);
    return EncryptionTools::ToBase64(bytes);
}

bool IsUserId(const std::string& text) {
    // For 16 bytes this is 18 / 3 * 4 = 24 characters, padding included.
    constexpr size_t Base64Length = (GuidBytes + 2) / 3 * 4;
    if (text.size() != Base64Length) return false;
    try {
        const std::string bytes = EncryptionTools::FromBase64(text);
        // Encoding the bytes again must give the same text, so another spelling of the same 16
        // bytes is refused. The version bits are not checked.
        return bytes.size() == GuidBytes && EncryptionTools::ToBase64(bytes) == text;
    } catch (const std::runtime_error&) {
        return false;
    }
}

std::string GuidText(const std::string& userId) {
    std::string bytes = BytesOf(userId);
    // A shorter id is filled up with zero bytes and a longer one loses its end, so the fields
    // below always find their 16 bytes.
    bytes.resize(GuidBytes);
    std::string text;
    for (const GuidField& field : GuidFields) {
        std::string part = bytes.substr(0, field.Size);
        bytes.erase(0, field.Size);
        // Stored bytes 78 56 34 12 are printed as 12345678.
        if (field.LowByteFirst) std::ranges::reverse(part);
        text += (text.empty() ? "" : "-") + EncryptionTools::ByteArrayToHexString(part);
    }
    return text;
}

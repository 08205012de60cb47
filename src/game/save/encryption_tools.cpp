/*
 * Works in two layers. The record templates turn a whole record into text and back, and they catch
 * whatever is thrown below them, log it and answer with an empty text or nothing. The byte steps
 * further down throw instead. Seal and Open join those steps with the key and vector of the app
 * settings, and both directions of the cipher end in RunCipher. What one direction does, the other
 * must undo in reverse order, so a change to either needs its counterpart.
 */
#include "game/save/encryption_tools.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <memory>
#include <stdexcept>

#include "foundation/app_settings.h"
#include "foundation/debug.h"
#include "game/save/game_data.h"
#include "game/save/save_json.h"

namespace {

// Both are also what RunCipher demands of its arguments. In hexadecimal they are twice as long: 64
// digits for the key and 32 for the vector, which is as long as one block.
constexpr size_t KeyBytes = 32;
constexpr size_t BlockBytes = 16;

// The values matter: they are passed to EVP_CipherInit_ex as its last argument, where 1 enciphers
// and 0 deciphers.
enum Direction { Decipher = 0, Encipher = 1 };

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// The string must already have its full size, since OpenSSL writes through the pointer and cannot
// make it grow.
unsigned char* Room(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

std::string RunCipher(Direction direction, std::string_view input, std::string_view key, std::string_view iv) {
    // OpenSSL gets bare pointers and reads 32 and 16 bytes from them whatever the views hold, so a
    // shorter key or vector must be stopped here.
    if (key.size() != KeyBytes || iv.size() != BlockBytes) throw std::runtime_error("the key has the wrong length");

    // Freed on every way out, the throw below included.
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(),
                                                                                 EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so one spare block is enough: 20 bytes become 32, and 32 become
    // 48.
    std::string output(input.size() + BlockBytes, '\0');
    int body = 0;
    int tail = 0;
    // The calls must run in this order, and the first failure skips the rest. The final call
    // writes behind the `body` bytes already produced. When deciphering, it also checks the
    // padding, which is where a truncated text is noticed.
    if (!cipher || !EVP_CipherInit_ex(cipher.get(), EVP_aes_256_cbc(), nullptr, Bytes(key), Bytes(iv), direction) ||
        !EVP_CipherUpdate(cipher.get(), Room(output), &body, Bytes(input), static_cast<int>(input.size())) ||
        !EVP_CipherFinal_ex(cipher.get(), Room(output) + body, &tail)) {
        throw std::runtime_error("the text does not fit the cipher");
    }
    // Cuts off the unused part of the spare block; when deciphering, the padding goes with it.
    output.resize(body + tail);
    return output;
}

std::string RandomHex(size_t byteCount) {
    std::string bytes(byteCount, '\0');
    if (RAND_bytes(Room(bytes), static_cast<int>(byteCount)) != 1) throw std::runtime_error("no source of randomness");
    return EncryptionTools::ByteArrayToHexString(bytes);
}

}  // namespace

// The empty text is the only sign of failure a caller gets. cGameData::StoreInventory relies on it
// to keep its earlier text.
template <class Record>
std::string EncryptionTools::Encrypt(const Record& body) {
    try {
        return Seal(ToJsonText(body));
    } catch (const std::exception& failure) {
        Debug::Log(std::string("Error: ") + failure.what());
        return {};
    }
}

template <class Record>
std::optional<Record> EncryptionTools::Decrypt(std::string_view data) {
    try {
        return FromJsonText<Record>(Open(data));
    } catch (const std::exception& failure) {
        Debug::LogWarning(std::string("Error: ") + failure.what());
        return std::nullopt;
    }
}

// Open runs before the parser sees `repairs`, so a text that cannot be deciphered adds nothing to
// the list.
template <class Record>
std::optional<Record> EncryptionTools::Decrypt(std::string_view data, std::vector<std::string>& repairs) {
    try {
        return FromJsonText<Record>(Open(data), repairs);
    } catch (const std::exception& failure) {
        Debug::LogWarning(std::string("Error: ") + failure.what());
        return std::nullopt;
    }
}

// The template bodies are visible only in this file, so each record type used elsewhere needs its
// line here, or the program does not link.
template std::string EncryptionTools::Encrypt(const cGameData&);
template std::string EncryptionTools::Encrypt(const cGameSetting&);
template std::string EncryptionTools::Encrypt(const ItemAmounts&);
template std::optional<cGameData> EncryptionTools::Decrypt(std::string_view);
template std::optional<cGameSetting> EncryptionTools::Decrypt(std::string_view);
template std::optional<ItemAmounts> EncryptionTools::Decrypt(std::string_view);
template std::optional<cGameData> EncryptionTools::Decrypt(std::string_view, std::vector<std::string>&);
template std::optional<cGameSetting> EncryptionTools::Decrypt(std::string_view, std::vector<std::string>&);
template std::optional<ItemAmounts> EncryptionTools::Decrypt(std::string_view, std::vector<std::string>&);
template std::string EncryptionTools::Encrypt(const ctest&);
template std::optional<ctest> EncryptionTools::Decrypt(std::string_view);

void EncryptionTools::test() {
    try {
        const std::string text = Encrypt(ctest{.a = 111, .last = LocalNow()});
        Debug::Log(text);
        // If either direction failed, the optional is empty and value() throws, which leads to the
        // log line below.
        const ctest read = Decrypt<ctest>(text).value();
        Debug::Log(WriteTimestamp(read.last, true));
    } catch (const std::exception& failure) {
        Debug::Log(std::string("Error: ") + failure.what());
    }
}

std::string EncryptionTools::Encrypt(std::string_view data, std::string_view key, std::string_view iv) {
    return RunCipher(Encipher, data, key, iv);
}

std::string EncryptionTools::Decrypt(std::string_view data, std::string_view key, std::string_view iv) {
    return RunCipher(Decipher, data, key, iv);
}

std::string EncryptionTools::Seal(std::string_view json) {
    const auto& cipher = AppSettings::Get().Cipher;
    // The settings hold key and vector as hexadecimal text; a wrong length surfaces as the
    // exception of RunCipher.
    return ToBase64(Encrypt(json, HexStringToByte(cipher.key), HexStringToByte(cipher.vec)));
}

std::string EncryptionTools::Open(std::string_view text) {
    const auto& cipher = AppSettings::Get().Cipher;
    return Decrypt(FromBase64(text), HexStringToByte(cipher.key), HexStringToByte(cipher.vec));
}

std::string EncryptionTools::ToBase64(std::string_view bytes) {
    // Four characters for every three bytes begun, and one more for the zero that EVP_EncodeBlock
    // writes at the end. For 4 bytes that is 8 + 1 = 9, and the returned count of 8 then drops the
    // zero.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Room(text), Bytes(bytes), static_cast<int>(bytes.size())));
    return text;
}

std::string EncryptionTools::FromBase64(std::string_view text) {
    std::string bytes(text.size(), '\0');
    const int size = EVP_DecodeBlock(Room(bytes), Bytes(text), static_cast<int>(text.size()));
    // EVP_DecodeBlock counts three bytes for every four characters, padding included: "TQ==" gives
    // 3, less 2 leaves the one real byte.
    const int padding = text.ends_with("==") ? 2 : text.ends_with('=');  // Decoded as zero bytes.
    // A malformed text gives -1, which is below any padding count and so is caught here as well.
    if (size < padding) throw std::runtime_error("the text is not Base64");
    bytes.resize(size - padding);
    return bytes;
}

std::string EncryptionTools::HexStringToByte(std::string_view hexString) {
    std::string bytes(hexString.size() / 2, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char* pair = hexString.data() + 2 * i;
        // Both characters must be used up: "7f" gives 127, while "4g" stops after the 4 and is
        // refused. The target is an unsigned char, so values up to ff fit.
        if (std::from_chars(pair, pair + 2, Room(bytes)[i], 16).ptr != pair + 2) {
            throw std::runtime_error("the text is not hexadecimal");
        }
    }
    return bytes;
}

std::string EncryptionTools::ByteArrayToHexString(std::string_view bytes) {
    // The leading zero has to stay, 5 becoming "05", because HexStringToByte reads fixed pairs.
    return fmt::format("{:02x}", fmt::join(Bytes(bytes), Bytes(bytes) + bytes.size(), ""));
}

std::pair<std::string, std::string> EncryptionTools::GenerateKeyAndIV() {
    std::pair<std::string, std::string> made{RandomHex(KeyBytes), RandomHex(BlockBytes)};
    Debug::Log(made.first);
    Debug::Log(made.second);
    return made;
}

/*
 * Enciphers and deciphers byte strings with AES-256 in CBC mode, with Base64 forms for text. Every
 * call ends in Run, which uses one shared cipher context, so a call must finish before another
 * begins. Empty input and failures throw instead of giving an empty result.
 */
#include "game/save/encryption_script.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

#include "foundation/app_settings.h"
#include "game/save/encryption_tools.h"

namespace {

constexpr size_t Piece = 4096;  ///< Data passes through the cipher this much at a time.
constexpr size_t BlockBytes = 16;

struct CipherState {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> Cipher{EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free};
    std::string DefaultKey = EncryptionTools::HexStringToByte(AppSettings::Get().ScriptCipher.key);
    std::string DefaultIv = EncryptionTools::HexStringToByte(AppSettings::Get().ScriptCipher.vec);
    bool disposed = false;
};

/// Made on first use and shared by every call.
CipherState& State() {
    static CipherState state;
    return state;
}

// An empty key or iv is replaced by its default, each independently, and the lengths are checked
// afterwards, so the configured values must also come to 32 and 16 bytes.
std::string Run(bool encipher, std::string_view data, std::string_view key, std::string_view iv) {
    if (data.empty()) throw std::invalid_argument("there is nothing to encipher or decipher");
    CipherState& state = State();
    if (key.empty()) key = state.DefaultKey;
    if (iv.empty()) iv = state.DefaultIv;
    if (key.size() != 32 || iv.size() != BlockBytes) throw std::invalid_argument("the key has the wrong length");

    EVP_CIPHER_CTX* cipher = state.Cipher.get();
    const auto bytes = [](std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); };
    // Setting up again on each call clears what an earlier call, even one that threw, left in the
    // shared context.
    if (!cipher || !EVP_CipherInit_ex(cipher, EVP_aes_256_cbc(), nullptr, bytes(key), bytes(iv), encipher)) {
        throw std::runtime_error("the cipher could not be set up");
    }
    std::string output;
    // One block more than a piece, because an update can also release a block held back from the
    // piece before.
    unsigned char room[Piece + BlockBytes];
    int written = 0;
    for (size_t at = 0; at < data.size(); at += Piece) {
        const std::string_view piece = data.substr(at, Piece);
        if (!EVP_CipherUpdate(cipher, room, &written, bytes(piece), static_cast<int>(piece.size()))) {
            throw std::runtime_error("the data does not fit the cipher");
        }
        output.append(reinterpret_cast<const char*>(room), written);
    }
    // Enciphering adds the padding here: 5000 bytes give 4096, 896 and finally 16, 5008 in all.
    // Deciphering checks and strips it, so a cut-off input fails at this point.
    if (!EVP_CipherFinal_ex(cipher, room, &written)) throw std::runtime_error("the data does not fit the cipher");
    output.append(reinterpret_cast<const char*>(room), written);
    return output;
}

}  // namespace

std::string EncryptionScript::Encrypt(std::string_view b, std::string_view key, std::string_view iv) {
    return Run(true, b, key, iv);
}

std::string EncryptionScript::Decrypt(std::string_view b, std::string_view key, std::string_view iv) {
    return Run(false, b, key, iv);
}

std::string EncryptionScript::EncryptText(std::string_view text) {
    return Encrypt(TextToBytes(text));
}

std::string EncryptionScript::EncryptTextToBase64(std::string_view text) {
    return EncryptionTools::ToBase64(EncryptText(text));
}

// Undoes EncryptTextToBase64 in reverse order, and only with the same default key and iv.
std::string EncryptionScript::DecryptBase64ToText(std::string_view text) {
    return BytesToText(Decrypt(EncryptionTools::FromBase64(text)));
}

void EncryptionScript::Dispose() {
    State().disposed = true;
}

bool EncryptionScript::IsDisposed() {
    return State().disposed;
}

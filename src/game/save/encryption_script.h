#pragma once

#include <string>
#include <string_view>

/// A general-purpose AES-256-CBC cipher over bytes and texts, with a default key and vector of its own (the settings'
/// ScriptCipher). Bytes are held in strings. Saved games and settings go through EncryptionTools instead.
class EncryptionScript {
public:
    /// Throws std::invalid_argument for empty data; an empty key or vector stands for the default one.
    static std::string Encrypt(std::string_view b, std::string_view key = {}, std::string_view iv = {});
    static std::string Decrypt(std::string_view b, std::string_view key = {}, std::string_view iv = {});

    // With the default key and vector.
    static std::string EncryptText(std::string_view text);
    static std::string EncryptTextToBase64(std::string_view text);
    static std::string DecryptBase64ToText(std::string_view text);

    // UTF-8 text and its bytes are the same string here; these keep the callers' intent plain.
    static std::string TextToBytes(std::string_view text) { return std::string(text); }
    static std::string BytesToText(std::string_view bytes) { return std::string(bytes); }

    static void Dispose();
    static bool IsDisposed();
};

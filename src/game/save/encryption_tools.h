#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Turns a saved record into one printable text and back: JSON, then AES-256-CBC, then Base64. Every installation has
/// the same key, so a text written by one reads on any other.
class EncryptionTools {
public:
    // A record is cGameData, cGameSetting or ItemAmounts.

    /// Empty on failure. The empty text must never replace a stored one: it would read as "no saved game".
    template <class Record>
    static std::string Encrypt(const Record& body);
    /// Nothing for a text that is damaged or holds another kind of record.
    template <class Record>
    static std::optional<Record> Decrypt(std::string_view data);
    /// The same, but a value that does not fit is repaired, and each repair described in `repairs`. Nothing only for a
    /// text that does not decipher to a JSON object.
    template <class Record>
    static std::optional<Record> Decrypt(std::string_view data, std::vector<std::string>& repairs);

    // ---- The steps. Bytes are held in strings, and a failure is thrown.

    static std::string Encrypt(std::string_view data, std::string_view key, std::string_view iv);
    static std::string Decrypt(std::string_view data, std::string_view key, std::string_view iv);
    /// With the configured key, to and from Base64.
    static std::string Seal(std::string_view json);
    static std::string Open(std::string_view text);

    static std::string ToBase64(std::string_view bytes);
    static std::string FromBase64(std::string_view text);
    /// An odd last digit is ignored.
    static std::string HexStringToByte(std::string_view hexString);
    static std::string ByteArrayToHexString(std::string_view bytes);

    /// Enciphers a small record and reads it back, logging both ends: a check of the key and vector at hand.
    static void test();

    /// A fresh random key and vector in hexadecimal, for the settings file of a new product line; logged too, key first.
    static std::pair<std::string, std::string> GenerateKeyAndIV();
};

#pragma once

#include <string>

/// The Base64 text of a new random GUID, whose first three fields are stored with their low byte first.
std::string NewUserId();
/// Whether the text is one that NewUserId could have made: the Base64 text of 16 bytes.
bool IsUserId(const std::string& text);

/// A user id as the usual GUID text. An id of another kind is cut or padded to a GUID's 16 bytes.
std::string GuidText(const std::string& userId);

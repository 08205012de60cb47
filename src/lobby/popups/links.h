#pragma once

#include <string>

/// Opens a web address of the settings, unless it is empty.
void OpenLink(const std::string& address);

#pragma once

#include <string>

/// Opens a web address of the settings, and says in a toast where the page is, or that there is none.
void OpenLink(const std::string& address);

// Runs every statement of the generator and of the device view editor once on a
// database, with variables taken from the data, and reports each statement that fails.
#pragma once

#include <string>
#include <vector>

// AGlowna: the main database file; ASystemowa: the system logon's file. Returns the
// failures as "statement: message"; empty when every statement ran.
std::vector<std::string> UruchomWszystkieZapytania(const std::string& AGlowna, const std::string& ASystemowa);

// Passwords out of everything a user may pass on: a database name written into a document or
// a message shows the value of each PWD= and PASSWORD= key (any letter case, spaces around the
// key allowed, a value in braces with ';' inside it too) as "***". No other dependency: the
// stand-in host's recording core uses it where the logon's database name enters its record.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// ATekst with every PWD/PASSWORD value replaced by "***". A key counts at the start of the
// text or after ';' (a connection string's pairs); its value runs to the next ';' or the end,
// or, in braces, to the closing brace ("}}" stands for a '}' inside) - to the end when the
// brace is never closed.
std::string UkryjHasla(std::string_view ATekst);

// The PWD and PASSWORD values of ATekst, as written and, for one in braces, also what the
// braces hold: texts a driver may echo, to be cut out of its messages.
std::vector<std::string> WartosciHasel(std::string_view ATekst);

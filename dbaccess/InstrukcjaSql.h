// A statement of a program as the program sends it, for the tables of every statement a
// program has (the tests run them all on the host database's schema).
#pragma once

struct TInstrukcjaSql {
    const char* Nazwa; // the query that sends it, or what the statement does
    const char* SQL;
    // The program sends the text followed by a whole number (an id written in decimal).
    bool ZLiczba = false;
};

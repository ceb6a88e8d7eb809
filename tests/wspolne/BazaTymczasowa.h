// A database file of one test in a folder of its own, both removed with the object.
#pragma once

#include <functional>
#include <string>

struct sqlite3;

class TBazaTymczasowa {
public:
    // A valid, empty database file; AWypelnij, when given, fills it over a connection that is
    // closed before the constructor returns. Failures raise std::runtime_error.
    explicit TBazaTymczasowa(const std::function<void(sqlite3*)>& AWypelnij = {});
    ~TBazaTymczasowa();
    TBazaTymczasowa(const TBazaTymczasowa&) = delete;
    TBazaTymczasowa& operator=(const TBazaTymczasowa&) = delete;

    const std::string& Sciezka() const { return FSciezka; }
    // The folder the file lies in: other files of the test may go there too.
    const std::string& Folder() const { return FFolder; }

private:
    std::string FFolder;
    std::string FSciezka;
};

// Runs ASql (statements separated by ';'); a failure raises std::runtime_error with
// SQLite's message.
void WykonajSql(sqlite3* ADb, const std::string& ASql);

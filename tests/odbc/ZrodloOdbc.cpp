#include "ZrodloOdbc.h"

#include <odbcinst.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace ZrodloOdbc {

namespace {

// Options of every connection: the extension with the host database's functions, the lock
// wait of the embedded backend, and no new empty database for a misspelt file name.
std::string Opcje() {
    return std::string("LoadExt=") + VORN_ROZSZERZENIE_SQLITE + ";Timeout=5000;NoCreat=1";
}

} // namespace

const std::string& Przygotuj() {
    static const std::string folder = [] {
        const auto sciezka =
            std::filesystem::temp_directory_path() / ("vorn-odbc-" + std::to_string(::getpid()));
        std::filesystem::create_directories(sciezka);
        std::ofstream(sciezka / "odbcinst.ini", std::ios::trunc)
            << "[" << Sterownik << "]\nDescription=SQLite3 ODBC Driver\nDriver=" << VORN_STEROWNIK_SQLITE_ODBC
            << "\nDontDLClose=1\n"; // the driver stays loaded: the leak checker can name it
        std::string opcje = Opcje();
        for (char& c : opcje)
            if (c == ';')
                c = '\n';
        std::ofstream(sciezka / "odbc.ini", std::ios::trunc)
            << "[" << Dsn << "]\nDriver=" << Sterownik << "\nDatabase=" << (sciezka / "dsn.db").string()
            << "\n"
            << opcje << "\n";
        if (!std::filesystem::exists(sciezka / "odbc.ini"))
            throw std::runtime_error("cannot write the ODBC set-up in " + sciezka.string());
        ::setenv("ODBCSYSINI", sciezka.c_str(), 1);
        ::setenv("ODBCINI", (sciezka / "odbc.ini").c_str(), 1);
        // The driver manager reads the driver from these files now. (This also keeps the
        // installer library loaded, which the driver would load and unload at each logon,
        // so that the leak checker can name what that library keeps.)
        char sterownik[1024] = {};
        SQLGetPrivateProfileString(Sterownik, "Driver", "", sterownik, sizeof sterownik, "odbcinst.ini");
        if (std::string(sterownik) != VORN_STEROWNIK_SQLITE_ODBC)
            throw std::runtime_error("the driver manager does not read the ODBC set-up in " +
                                     sciezka.string());
        // Removed when the process ends normally.
        static struct TSprzatanie {
            std::filesystem::path Folder;
            ~TSprzatanie() {
                std::error_code blad;
                std::filesystem::remove_all(Folder, blad);
            }
        } sprzatanie{sciezka};
        return sciezka.string();
    }();
    return folder;
}

std::string PlikDsn() {
    return (std::filesystem::path(Przygotuj()) / "dsn.db").string();
}

std::string NazwaBazy(const std::string& APlik) {
    Przygotuj();
    return std::string("odbc:Driver=") + Sterownik + ";Database=" + APlik + ";" + Opcje();
}

} // namespace ZrodloOdbc

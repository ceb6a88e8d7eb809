// A program writing a document and a set of tiles when a signal comes: the folder, the
// signal's name (TERM, INT or HUP) and "ignorowany" to ignore it first.
#include "ZapisPliku.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    const std::string Folder = argv[1];
    const int Sygnal = std::strcmp(argv[2], "TERM") == 0  ? SIGTERM
                       : std::strcmp(argv[2], "INT") == 0 ? SIGINT
                                                          : SIGHUP;
    if (argc > 3 && std::strcmp(argv[3], "ignorowany") == 0)
        std::signal(Sygnal, SIG_IGN);
    TZapisPliku Plik(Folder + "/d.svg");
    Plik.Pisz("nowy", 4);
    const std::filesystem::path Kafle = NazwaTymczasowa(std::filesystem::path(Folder) / "d-kafle");
    ZarejestrujTymczasowy(Kafle, true);
    std::filesystem::create_directory(Kafle);
    for (const char* Kafel : {"d-002.png", "d-003.png"})
        std::ofstream(Kafle / Kafel) << "kafel";
    std::raise(Sygnal);
    Plik.Zatwierdz();
    std::filesystem::remove_all(Kafle);
    WyrejestrujTymczasowy(Kafle);
    return 0;
}

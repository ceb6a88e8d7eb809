// A document file written whole or not at all: the one way every writer of the stand-in (the
// call trace, SVG, PNG and PDF) puts a file in place.
//
// The file is written under a temporary name in its own folder, "." + name + ".zapis-PID-N~"
// (the name cut so that the whole stays within 255 bytes), every write checked, and renamed
// into place only when it is complete, with the mode (and owner, where allowed) of the file it
// replaces. Links are followed to the file they lead to, a chain of them too; the links stay.
// Refused, naming the file and the reason: a folder, a read-only file, a FIFO, a socket, a
// block device. A character device (a terminal, /dev/null) is written in place, every write
// checked: nothing is ever renamed over anything but a regular file.
//
// The temporary names carry the process id: before a file is written, the temporaries of its
// name that a killed run left (their process is gone) are removed; a live process's are kept.
// SIGTERM, SIGINT and SIGHUP remove the process's temporaries and then end it as the signal
// would have (a signal that was ignored stays ignored).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

// Raises std::runtime_error "Nie można zapisać dokumentu schematu APlik: APowod".
[[noreturn]] void BladZapisuDokumentu(const std::string& APlik, const std::string& APowod);

// The path as the system's file names have it (UTF-8 on every system).
std::filesystem::path SciezkaPliku(const std::string& APlik);

// Where a name leads: every link followed, relative ones from their own folder. Raises
// std::runtime_error (the system's "Too many levels of symbolic links") on a loop.
std::filesystem::path CelZapisu(const std::string& APlik);

// A new temporary name beside ACel, of this process.
std::filesystem::path NazwaTymczasowa(const std::filesystem::path& ACel);

// Removes the temporaries of ACel's name (files or folders) whose process is gone.
void UsunPozostalosci(const std::filesystem::path& ACel);

// A temporary file or folder the process is making: removed on the signals above. Raises
// std::runtime_error when the process is ending on such a signal.
void ZarejestrujTymczasowy(const std::filesystem::path& ASciezka, bool AFolder);
void WyrejestrujTymczasowy(const std::filesystem::path& ASciezka);
// Renames ATymczasowy to ACel unless the process is ending on a signal (false then).
bool PrzeniesTymczasowy(const std::filesystem::path& ATymczasowy, const std::filesystem::path& ACel,
                        std::error_code& ABlad);

// Puts the folder ANowy in place of the folder ACel at once; the old one is then under ANowy's
// name (nothing there when there was none). False when the process is ending on a signal.
bool ZamienFolder(const std::filesystem::path& ANowy, const std::filesystem::path& ACel,
                  std::error_code& ABlad);

// One file being written.
class TZapisPliku {
public:
    // Opens the temporary file for APlik (links resolved, its leftovers removed).
    explicit TZapisPliku(const std::string& APlik);
    TZapisPliku(const TZapisPliku&) = delete;
    TZapisPliku& operator=(const TZapisPliku&) = delete;
    // Removes the temporary file unless it went in place.
    ~TZapisPliku();

    // Writes all of it or raises std::runtime_error naming the file and the system's reason.
    void Pisz(const char* ADane, std::size_t ADlugosc);
    // Flushes what is written so far to the disk (a file left open for more: its commit then
    // waits for little); raises as Pisz does.
    void NaDysk();
    // Flushes to the disk, closes and renames into place; raises as Pisz does.
    void Zatwierdz();

    const std::string& Plik() const { return FPlik; }

private:
    void Zamknij();

    std::string FPlik;                 // as named
    std::filesystem::path FCel;        // where it goes
    std::filesystem::path FTymczasowy; // empty when written in place (a device)
    int FDeskryptor = -1;
    bool FZatwierdzony = false;
};

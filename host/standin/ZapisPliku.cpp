/*
 * Writes a schema document so that the target holds either its old content or the whole new one.
 * The bytes go to a hidden temporary beside the target, are flushed to disk and then renamed over
 * it; character devices are written in place instead. Each temporary is entered in a lock-free
 * table of slots that a SIGTERM, SIGINT or SIGHUP handler walks to remove the temporaries before
 * the process dies, and renames are refused once that handler has run. A new write first sweeps
 * the temporaries that dead processes left for the same target. The order of calls is: construct,
 * Pisz any number of times, optionally NaDysk, then Zatwierdz; an object destroyed without
 * Zatwierdz removes its temporary.
 */
#include "ZapisPliku.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

std::string Powod(int ABlad) {
    return std::strerror(ABlad);
}

#ifdef _WIN32
int Otworz(const fs::path& ASciezka, int AFlagi) {
    return _wopen(ASciezka.c_str(), AFlagi | _O_BINARY, _S_IREAD | _S_IWRITE);
}
long long Zapisz(int ADeskryptor, const char* ADane, std::size_t ADlugosc) {
    // Writes at most 1 GiB per call so the length fits the unsigned count; Pisz loops for the
    // rest.
    return _write(ADeskryptor, ADane, static_cast<unsigned>(std::min<std::size_t>(ADlugosc, 1u << 30)));
}
int SynchronizujDysk(int ADeskryptor) {
    return _commit(ADeskryptor);
}
int Zamknij(int ADeskryptor) {
    return _close(ADeskryptor);
}
int IdProcesu() {
    return _getpid();
}
#else
int Otworz(const fs::path& ASciezka, int AFlagi) {
    int Wynik;
    // Retries when a signal interrupts the open.
    do
        Wynik = ::open(ASciezka.c_str(), AFlagi | O_CLOEXEC, 0666);
    while (Wynik < 0 && errno == EINTR);
    return Wynik;
}
long long Zapisz(int ADeskryptor, const char* ADane, std::size_t ADlugosc) {
    // At most 1 GiB per call; Pisz writes the remainder in further calls.
    return ::write(ADeskryptor, ADane, std::min<std::size_t>(ADlugosc, 1u << 30));
}
int SynchronizujDysk(int ADeskryptor) {
    // A device takes no flush: what it took is what it wrote.
    return ::fdatasync(ADeskryptor) == 0 || errno == EINVAL || errno == EROFS ? 0 : -1;
}
int Zamknij(int ADeskryptor) {
    return ::close(ADeskryptor);
}
int IdProcesu() {
    return ::getpid();
}
#endif

// ---------------------------------------------------------------------------------------
// The temporaries of the process. The signal handler reads them from a fixed table of slots
// without a lock (a signal may come in any thread, holding any lock); a slot's text is never
// freed while the process runs, so that the handler never reads freed
// memory (a process writes a few documents: the texts are small). The lock serialises
// registration and renames.

constexpr std::size_t LiczbaGniazd = 256;
// Each slot is null or points at a text owned by Rejestr().Teksty; the leading letter tells the
// handler whether to unlink a file or empty and remove a folder.
std::atomic<const char*> Gniazda[LiczbaGniazd]; // "F<path>" a file, "D<path>" a folder
// Set by the handler; from then on no temporary is registered and no rename is made.
std::atomic<bool> Konczy{false};

struct TRejestr {
    std::mutex Zamek;
    // Lets WyrejestrujTymczasowy find and clear a path's slot.
    std::map<std::string, std::size_t> Zajete;   // path -> slot
    std::vector<std::unique_ptr<char[]>> Teksty; // every text ever put in a slot
};

TRejestr& Rejestr() {
    // Never deleted, so statics destroyed at exit that still write or unregister find it alive.
    static TRejestr* Wynik = new TRejestr; // lives to the very end, past other statics
    return *Wynik;
}

#ifndef _WIN32
// Removes the files of a folder and the folder, with calls a signal handler may make.
void UsunFolderWSygnale(const char* AFolder) {
#ifdef SYS_getdents64
    const int Folder = ::open(AFolder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Folder >= 0) {
        alignas(8) char Bufor[4096];
        // Each pass rereads from the start; the loop ends after a pass that removed nothing,
        // including one where only entries that cannot be unlinked are left.
        for (bool Usuniety = true; Usuniety;) { // entries removed while read may hide others
            Usuniety = false;
            ::lseek(Folder, 0, SEEK_SET);
            // Raw getdents64 on a plain descriptor is used because opendir and readdir may
            // allocate, which a handler must not do.
            for (long Ile; (Ile = ::syscall(SYS_getdents64, Folder, Bufor, sizeof Bufor)) > 0;)
                for (long I = 0; I < Ile;) {
                    // struct linux_dirent64: inode, offset, record length, type, name
                    unsigned short Dlugosc;
                    // The record length sits at byte 16, after the 8-byte inode and the 8-byte
                    // offset; the type is at 18 and the NUL-ended name at 19. memcpy avoids an
                    // unaligned read.
                    std::memcpy(&Dlugosc, Bufor + I + 16, sizeof Dlugosc);
                    const char* Nazwa = Bufor + I + 19;
                    if (std::strcmp(Nazwa, ".") != 0 && std::strcmp(Nazwa, "..") != 0 &&
                        ::unlinkat(Folder, Nazwa, 0) == 0)
                        Usuniety = true;
                    I += Dlugosc;
                }
        }
        ::close(Folder);
    }
#endif
    ::rmdir(AFolder);
}

// After removing every registered temporary, it restores the default action and raises the signal
// again, so the process ends as that signal would have ended it.
extern "C" void PoSygnale(int ASygnal) {
    // Set before any removal, so a writer that takes the lock afterwards renames nothing into
    // place.
    Konczy = true;
    for (auto& Gniazdo : Gniazda)
        if (const char* Tekst = Gniazdo.load()) {
            if (Tekst[0] == 'D')
                UsunFolderWSygnale(Tekst + 1);
            else
                ::unlink(Tekst + 1);
        }
    ::signal(ASygnal, SIG_DFL);
    ::raise(ASygnal);
}

void UstawSygnaly() {
    for (const int Sygnal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction Byla {};
        // Takes over only signals still at their default action; a program that ignores or handles
        // one keeps its own behaviour.
        if (::sigaction(Sygnal, nullptr, &Byla) != 0 || Byla.sa_handler != SIG_DFL ||
            (Byla.sa_flags & SA_SIGINFO))
            continue; // ignored, or handled by the program itself
        struct sigaction Nowa {};
        Nowa.sa_handler = PoSygnale;
        sigemptyset(&Nowa.sa_mask);
        // All three signals are blocked while the handler runs, so a second one cannot cut a
        // removal short.
        for (const int Inny : {SIGTERM, SIGINT, SIGHUP})
            sigaddset(&Nowa.sa_mask, Inny);
        ::sigaction(Sygnal, &Nowa, nullptr);
    }
}

bool ProcesZyje(long APid) {
    // Signal 0 only probes; EPERM means the process exists under another user. A pid of 0 or below
    // is refused because kill would then address process groups.
    return APid > 0 && (::kill(static_cast<pid_t>(APid), 0) == 0 || errno == EPERM);
}
#else
bool ProcesZyje(long) {
    return true; // not told here: nothing is removed
}
#endif

// The beginning of every temporary name of ACel: "." + name, cut, + ".zapis-".
std::string PoczatekTymczasowego(const fs::path& ACel) {
    std::string Nazwa = ACel.filename().string();
    // Room for ".", ".zapis-", a process id, "-", a counter and "~" in 255 bytes.
    constexpr std::size_t Najwiecej = 255 - 1 - 7 - 10 - 1 - 10 - 1;
    if (Nazwa.size() > Najwiecej) {
        std::size_t Koniec = Najwiecej;
        // Steps back over UTF-8 continuation bytes (10xxxxxx): if byte 225 is the second byte of a
        // two-byte letter, the cut falls at 224.
        while (Koniec > 0 && (static_cast<unsigned char>(Nazwa[Koniec]) & 0xC0) == 0x80)
            --Koniec; // not inside a UTF-8 character
        Nazwa.resize(Koniec);
    }
    return "." + Nazwa + ".zapis-";
}

} // namespace

// Always throws; callers rely on control not coming back.
void BladZapisuDokumentu(const std::string& APlik, const std::string& APowod) {
    throw std::runtime_error("Nie można zapisać dokumentu schematu " + APlik + ": " + APowod);
}

fs::path SciezkaPliku(const std::string& APlik) {
    // Reads the bytes as UTF-8, so non-ASCII names map to the same file on every platform.
    return fs::path(std::u8string(APlik.begin(), APlik.end()));
}

fs::path CelZapisu(const std::string& APlik) {
    fs::path Cel = SciezkaPliku(APlik);
    // Follows the links to their final file, so the rename replaces that file and leaves the links
    // in place. Relative targets resolve against the link's folder, and after 40 hops the call
    // fails as ELOOP. If the status cannot be read, the path is taken as it stands.
    for (int Krok = 0;; ++Krok) {
        std::error_code Blad;
        if (!fs::is_symlink(fs::symlink_status(Cel, Blad)))
            return Cel;
        if (Krok == 40)
            throw std::runtime_error(Powod(ELOOP));
        const fs::path Wskazany = fs::read_symlink(Cel, Blad);
        if (Blad)
            throw std::runtime_error(Blad.message());
        Cel = Wskazany.is_absolute() ? Wskazany : Cel.parent_path() / Wskazany;
    }
}

fs::path NazwaTymczasowa(const fs::path& ACel) {
    static std::atomic<unsigned> Licznik{0};
    // For example ".plan.pdf.zapis-1234-7~": the process id and the per-process counter keep
    // concurrent writers, in this process or in others, from colliding.
    return ACel.parent_path() /
           (PoczatekTymczasowego(ACel) + std::to_string(IdProcesu()) + "-" + std::to_string(Licznik++) + "~");
}

void UsunPozostalosci(const fs::path& ACel) {
    const std::string Poczatek = PoczatekTymczasowego(ACel);
    const fs::path Folder = ACel.parent_path().empty() ? fs::path(".") : ACel.parent_path();
    std::error_code Blad;
    for (fs::directory_iterator It(Folder, Blad), Koniec; !Blad && It != Koniec; It.increment(Blad)) {
        const std::string Nazwa = It->path().filename().string();
        // Only names with this target's prefix, some remainder, and a final '~' are considered.
        if (Nazwa.size() <= Poczatek.size() || Nazwa.compare(0, Poczatek.size(), Poczatek) != 0 ||
            Nazwa.back() != '~')
            continue;
        // PID-N~
        const std::string Reszta = Nazwa.substr(Poczatek.size(), Nazwa.size() - Poczatek.size() - 1);
        const auto Kreska = Reszta.find('-');
        const auto Cyfry = [](const std::string& ATekst) {
            return !ATekst.empty() && ATekst.size() <= 10 &&
                   std::all_of(ATekst.begin(), ATekst.end(), [](char C) { return C >= '0' && C <= '9'; });
        };
        if (Kreska == std::string::npos || !Cyfry(Reszta.substr(0, Kreska)) ||
            !Cyfry(Reszta.substr(Kreska + 1)))
            continue;
        const long Pid = std::stol(Reszta.substr(0, Kreska));
        // This process's own temporaries may belong to a write still in progress. On Windows
        // ProcesZyje is always true, so nothing is removed there.
        if (Pid == IdProcesu() || ProcesZyje(Pid))
            continue;
        std::error_code Pominiety;
        // remove_all, because ZamienFolder also names the folder it sets aside this way.
        fs::remove_all(It->path(), Pominiety);
    }
}

void ZarejestrujTymczasowy(const fs::path& ASciezka, bool AFolder) {
    TRejestr& R = Rejestr();
    const std::lock_guard Blokada(R.Zamek);
    if (Konczy)
        throw std::runtime_error("program kończy się na sygnał");
#ifndef _WIN32
    // The handlers are installed once, on the first registration, under the lock.
    static const bool Sygnaly = (UstawSygnaly(), true);
    (void)Sygnaly;
#endif
    const std::string Sciezka = ASciezka.string();
    // The text is written in full before the atomic store publishes it, so the handler never sees
    // half a path.
    for (std::size_t I = 0; I < LiczbaGniazd; ++I)
        if (!Gniazda[I].load()) {
            // Two extra bytes hold the kind letter and the terminating NUL.
            auto Tekst = std::make_unique<char[]>(Sciezka.size() + 2);
            Tekst[0] = AFolder ? 'D' : 'F';
            std::memcpy(Tekst.get() + 1, Sciezka.c_str(), Sciezka.size() + 1);
            Gniazda[I] = Tekst.get();
            R.Teksty.push_back(std::move(Tekst));
            R.Zajete[Sciezka] = I;
            return;
        }
    // More at once than the table holds: removed by the writer and the next run only.
}

void WyrejestrujTymczasowy(const fs::path& ASciezka) {
    TRejestr& R = Rejestr();
    const std::lock_guard Blokada(R.Zamek);
    const auto It = R.Zajete.find(ASciezka.string());
    if (It == R.Zajete.end())
        return;
    // Once the slot is cleared, the handler can no longer delete a path that is becoming the final
    // file.
    const char* Tekst = Gniazda[It->second].exchange(nullptr);
    R.Zajete.erase(It);
    (void)Tekst; // stays allocated: the handler may be reading it
}

// Returns false without renaming once a signal has come; otherwise returns true and leaves any
// rename error in ABlad.
bool PrzeniesTymczasowy(const fs::path& ATymczasowy, const fs::path& ACel, std::error_code& ABlad) {
    TRejestr& R = Rejestr();
    const std::lock_guard Blokada(R.Zamek);
    if (Konczy)
        return false;
    fs::rename(ATymczasowy, ACel, ABlad);
    return true;
}

// Puts folder ANowy in place of ACel. With the exchange, and with the fallback below when it
// succeeds, the old folder ends up at ANowy for the caller to remove.
bool ZamienFolder(const fs::path& ANowy, const fs::path& ACel, std::error_code& ABlad) {
    TRejestr& R = Rejestr();
    const std::lock_guard Blokada(R.Zamek);
    if (Konczy)
        return false;
    if (!fs::exists(fs::symlink_status(ACel, ABlad))) {
        fs::rename(ANowy, ACel, ABlad);
        return true;
    }
#ifdef RENAME_EXCHANGE
    if (::renameat2(AT_FDCWD, ANowy.c_str(), AT_FDCWD, ACel.c_str(), RENAME_EXCHANGE) == 0)
        return true;
    // EINVAL or ENOSYS mean that the filesystem or the kernel lacks the exchange, so the fallback
    // runs; any other error is reported.
    if (errno != EINVAL && errno != ENOSYS) {
        ABlad = std::error_code(errno, std::system_category());
        return true;
    }
#endif
    // A system without the exchange: the old one aside for a moment.
    const fs::path Stary = NazwaTymczasowa(ACel);
    fs::rename(ACel, Stary, ABlad);
    if (ABlad)
        return true;
    fs::rename(ANowy, ACel, ABlad);
    std::error_code Pominiety;
    // If the new folder could not move in, the old one goes back to ACel; otherwise it goes to
    // ANowy.
    fs::rename(Stary, ABlad ? ACel : ANowy, Pominiety);
    return true;
}

// ---------------------------------------------------------------------------------------

TZapisPliku::TZapisPliku(const std::string& APlik) : FPlik(APlik) {
    try {
        FCel = CelZapisu(APlik);
    } catch (const std::runtime_error& E) {
        BladZapisuDokumentu(APlik, E.what());
    }
    std::error_code Blad;
    const fs::file_status Stan = fs::status(FCel, Blad);
    if (fs::is_directory(Stan))
        BladZapisuDokumentu(APlik, "to jest folder");
    if (fs::is_fifo(Stan))
        BladZapisuDokumentu(APlik, "to jest kolejka FIFO, a dokument zapisuje się do zwykłego pliku");
    if (fs::exists(Stan) && !fs::is_regular_file(Stan) && !fs::is_character_file(Stan))
        BladZapisuDokumentu(APlik, "to nie jest zwykły plik");
    // Devices take no temporary: FTymczasowy stays empty, and Zatwierdz and the destructor act on
    // that.
    if (fs::is_character_file(Stan)) {
#ifdef _WIN32
        FDeskryptor = Otworz(FCel, _O_WRONLY);
#else
        // Never waits for a reader: a FIFO put there meanwhile fails at once.
        FDeskryptor = Otworz(FCel, O_WRONLY | O_NONBLOCK | O_NOCTTY);
        struct stat Info {};
        // Checks the opened object itself, since something else may have replaced the path between
        // the status check and the open.
        if (FDeskryptor >= 0 && (::fstat(FDeskryptor, &Info) != 0 || !S_ISCHR(Info.st_mode))) {
            Zamknij();
            BladZapisuDokumentu(APlik, "to nie jest zwykły plik");
        }
        if (FDeskryptor >= 0)
            ::fcntl(FDeskryptor, F_SETFL, ::fcntl(FDeskryptor, F_GETFL) & ~O_NONBLOCK);
#endif
        if (FDeskryptor < 0)
            BladZapisuDokumentu(APlik, Powod(errno));
        return;
    }
#ifndef _WIN32
    struct stat Byly {};
    const bool Jest = ::stat(FCel.c_str(), &Byly) == 0;
    // Having no write bit for anyone counts as read-only, even for a user whom access would let
    // through.
    if (Jest && (Byly.st_mode & 0222) == 0)
        BladZapisuDokumentu(APlik, "plik tylko do odczytu");
    if (Jest && ::access(FCel.c_str(), W_OK) != 0)
        BladZapisuDokumentu(APlik, Powod(errno));
#else
    const bool Jest = fs::exists(Stan);
    if (Jest && (fs::status(FCel, Blad).permissions() & fs::perms::owner_write) == fs::perms::none)
        BladZapisuDokumentu(APlik, "plik tylko do odczytu");
#endif
    UsunPozostalosci(FCel);
    FTymczasowy = NazwaTymczasowa(FCel);
    try {
        // Registered before creation, so a signal arriving between the two steps finds the path
        // and removes it.
        ZarejestrujTymczasowy(FTymczasowy, false);
    } catch (const std::runtime_error& E) {
        BladZapisuDokumentu(APlik, E.what());
    }
    // O_EXCL fails on an existing name instead of writing into whatever is there.
    FDeskryptor = Otworz(FTymczasowy, O_WRONLY | O_CREAT | O_EXCL);
    if (FDeskryptor < 0) {
        const int Kod = errno;
        WyrejestrujTymczasowy(FTymczasowy);
        BladZapisuDokumentu(APlik, Powod(Kod));
    }
#ifndef _WIN32
    if (Jest) { // the mode of the file it replaces; its owner where the system allows
        if (::fchown(FDeskryptor, Byly.st_uid, Byly.st_gid) != 0) {
        }
        ::fchmod(FDeskryptor, Byly.st_mode & 07777);
    }
#endif
}

// An uncommitted temporary is deleted and its slot cleared; after a successful Zatwierdz the final
// file stays untouched.
TZapisPliku::~TZapisPliku() {
    Zamknij();
    if (!FTymczasowy.empty() && !FZatwierdzony) {
        std::error_code Pominiety;
        fs::remove(FTymczasowy, Pominiety);
        WyrejestrujTymczasowy(FTymczasowy);
    }
}

void TZapisPliku::Zamknij() {
    if (FDeskryptor >= 0)
        ::Zamknij(FDeskryptor);
    FDeskryptor = -1;
}

// Loops over partial writes; a write that returns 0 is reported as ENOSPC.
void TZapisPliku::Pisz(const char* ADane, std::size_t ADlugosc) {
    if (FDeskryptor < 0)
        BladZapisuDokumentu(FPlik, "plik już zamknięty");
    while (ADlugosc > 0) {
        const long long Zapisane = Zapisz(FDeskryptor, ADane, ADlugosc);
        if (Zapisane < 0 && errno == EINTR)
            continue;
        if (Zapisane <= 0)
            BladZapisuDokumentu(FPlik, Powod(Zapisane < 0 ? errno : ENOSPC));
        ADane += Zapisane;
        ADlugosc -= static_cast<std::size_t>(Zapisane);
    }
}

void TZapisPliku::NaDysk() {
    if (FDeskryptor < 0)
        BladZapisuDokumentu(FPlik, "plik już zamknięty");
    if (SynchronizujDysk(FDeskryptor) != 0)
        BladZapisuDokumentu(FPlik, Powod(errno));
}

void TZapisPliku::Zatwierdz() {
    if (FDeskryptor < 0)
        BladZapisuDokumentu(FPlik, "plik już zamknięty");
    // Both errno values are saved before either error is thrown, and the descriptor is already -1
    // then, so the destructor neither closes it twice nor misses the temporary.
    const bool NaDysku = SynchronizujDysk(FDeskryptor) == 0;
    const int KodDysku = errno;
    const int Zamkniecie = ::Zamknij(FDeskryptor);
    const int KodZamkniecia = errno;
    FDeskryptor = -1;
    if (!NaDysku)
        BladZapisuDokumentu(FPlik, Powod(KodDysku));
    if (Zamkniecie != 0)
        BladZapisuDokumentu(FPlik, Powod(KodZamkniecia));
    if (FTymczasowy.empty())
        return; // a device: written in place
    // What stands there now must still be a regular file, or nothing.
    std::error_code Blad;
    // symlink_status, so a link put at FCel meanwhile counts as not regular and is not replaced
    // silently.
    const fs::file_status Stan = fs::symlink_status(FCel, Blad);
    if (fs::exists(Stan) && !fs::is_regular_file(Stan))
        BladZapisuDokumentu(FPlik, "w miejscu pliku jest teraz coś, co nie jest zwykłym plikiem");
    if (!PrzeniesTymczasowy(FTymczasowy, FCel, Blad))
        BladZapisuDokumentu(FPlik, "program kończy się na sygnał");
    if (Blad)
        BladZapisuDokumentu(FPlik, Blad.message());
    // Set before unregistering, so the destructor does not delete what is now the document.
    FZatwierdzony = true;
    WyrejestrujTymczasowy(FTymczasowy);
}

// Loaded before a program under test (LD_PRELOAD): lets it have at most VORN_TEST_WATKI
// threads besides its first at a time. Beyond that, creating a thread fails with EAGAIN, as it
// does when the system's limit of processes is reached.
#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace {

std::atomic<int> Zywe{0};

struct TStart {
    void* (*Funkcja)(void*);
    void* Argument;
};

void Zakonczony(void*) {
    --Zywe;
}

void* Uruchom(void* AStart) {
    const TStart Start = *static_cast<TStart*>(AStart);
    delete static_cast<TStart*>(AStart);
    void* Wynik = nullptr;
    pthread_cleanup_push(Zakonczony, nullptr);
    Wynik = Start.Funkcja(Start.Argument);
    pthread_cleanup_pop(1);
    return Wynik;
}

} // namespace

extern "C" int pthread_create(pthread_t* AWatek, const pthread_attr_t* AAtrybuty, void* (*AFunkcja)(void*),
                              void* AArgument) {
    using TTworz = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto Prawdziwe = reinterpret_cast<TTworz>(dlsym(RTLD_NEXT, "pthread_create"));
    static const int Najwiecej = [] {
        const char* Wartosc = std::getenv("VORN_TEST_WATKI");
        return Wartosc ? std::atoi(Wartosc) : -1;
    }();
    if (Najwiecej < 0)
        return Prawdziwe(AWatek, AAtrybuty, AFunkcja, AArgument);
    if (++Zywe > Najwiecej) {
        --Zywe;
        return EAGAIN;
    }
    auto* Start = new TStart{AFunkcja, AArgument};
    const int Wynik = Prawdziwe(AWatek, AAtrybuty, Uruchom, Start);
    if (Wynik != 0) {
        delete Start;
        --Zywe;
    }
    return Wynik;
}

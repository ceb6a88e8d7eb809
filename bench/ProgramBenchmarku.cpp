#include "ProgramBenchmarku.h"

#include "StandinHost.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <exception>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

// A value of /proc/self/status in kB ("VmHWM:    123456 kB"), in MiB.
double WartoscStatusuMiB(const std::string& APole) {
    std::ifstream status("/proc/self/status");
    std::string slowo;
    while (status >> slowo)
        if (slowo == APole + ":") {
            double kB = 0;
            status >> kB;
            return kB / 1024.0;
        }
    return 0;
}

} // namespace

double SzczytPamieciMiB() {
    return WartoscStatusuMiB("VmHWM");
}

double PamiecMiB() {
    return WartoscStatusuMiB("VmRSS");
}

bool ZerujSzczytPamieci() {
    // "5" sets the peak back to the present resident set (Linux 4.0 and later).
    std::ofstream plik("/proc/self/clear_refs");
    plik << "5";
    plik.flush();
    return static_cast<bool>(plik);
}

TAplikacjaPomiarow::TAplikacjaPomiarow(char* AProgram) : FArgv{AProgram, nullptr} {
    if (!FUstawienia.isValid())
        throw std::runtime_error("no temporary folder for the drawing options");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", FUstawienia.path().toLocal8Bit());
    FAplikacja = std::make_unique<QApplication>(FArgc, FArgv);
}

TAplikacjaPomiarow::~TAplikacjaPomiarow() {
    ZwolnijStandin();
}

int GlownaBenchmarkow(int argc, char** argv, const std::function<void()>& ARejestruj) {
#ifdef __GLIBC__
    // The process keeps the memory it frees: otherwise the allocator hands a large run's
    // memory back to the system, and the next run, whatever its size, pays the page faults
    // of taking it again. Each run is measured by its own work; the first, cold run of a
    // size shows what fresh memory costs.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
    try {
        TAplikacjaPomiarow aplikacja(argv[0]);
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            return 1;
        ARejestruj();
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    } catch (const std::exception& E) {
        std::cerr << argv[0] << ": " << E.what() << "\n";
        return 1;
    }
    return 0;
}

// What every benchmark program shares: its main function and the process's memory figures.
#pragma once

#include <QTemporaryDir>

#include <functional>
#include <memory>

class QApplication;

// Peak resident set of the process (VmHWM) in MiB, and the resident set now (VmRSS).
double SzczytPamieciMiB();
double PamiecMiB();
// Starts a new peak from the resident set now; false where the system does not allow it.
bool ZerujSzczytPamieci();

// The application of a measuring program: offscreen, with the drawing options kept in a
// temporary folder (never the user's). Qt sees only the program's name. At its end the
// stand-in host of the last run is let go while Qt still runs.
class TAplikacjaPomiarow {
public:
    explicit TAplikacjaPomiarow(char* AProgram); // raises std::runtime_error without a temporary folder
    ~TAplikacjaPomiarow();
    TAplikacjaPomiarow(const TAplikacjaPomiarow&) = delete;
    TAplikacjaPomiarow& operator=(const TAplikacjaPomiarow&) = delete;

private:
    QTemporaryDir FUstawienia;
    int FArgc = 1;
    char* FArgv[2];
    std::unique_ptr<QApplication> FAplikacja;
};

// The main function of a benchmark program: the application above, ARejestruj registering
// the benchmarks, then Google Benchmark's command line and run.
int GlownaBenchmarkow(int argc, char** argv, const std::function<void()>& ARejestruj);

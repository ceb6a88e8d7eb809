// One whole generation run measured: the generator's own batch run (loading the cable,
// then the run as "OK" starts it) on a database, drawing into the stand-in host, which
// writes no files. Whatever the run does (loading, layout, painting) is measured.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct TPomiarPrzebiegu {
    int Kod = 3;                    // exit code of the batch run: 0 drawn
    double Sekundy = 0;             // wall time from loading the cable to the end of the run
    std::int64_t Instrukcje = 0;    // statements executed since logon
    double SekundyBazy = 0;         // time spent in the database since logon
    std::size_t WywolaniaHosta = 0; // calls to the host's document and manager
    std::size_t Wlokna = 0;         // fibres of every cable in the drawing (main and branches)
    std::string Komunikaty;         // what the run showed: the failure message or an error
};

// Runs the generator on ABaza, drawing cable AIdKabla with every drawing option at its
// default. The stand-in host of the run stays available as OstatniStandin() until the next
// run or ZwolnijStandin().
TPomiarPrzebiegu UruchomPrzebieg(const std::string& ABaza, int AIdKabla);

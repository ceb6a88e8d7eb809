// Writing the stand-in's schema document to files, by each file's extension: the call trace
// (.jsonl), the structured SVG, the PNG at the scale and resolution (tiles with an overview
// when it would be too large), the paged PDF.
//
// Every file is written whole under a temporary name in its folder and renamed into place
// only when every write, the flush and the close succeeded; a failure leaves the file that
// was there as it was and raises std::runtime_error naming the file and the system's reason.
//
// The call trace needs no Qt (SladStandin.cpp, part of the recording core). Pictures are drawn
// by ZapiszDokumenty: with Qt in DokumentStandin.cpp (vorn_standin); in programs without Qt
// (BezRysunkow.cpp, vorn_standin_rdzen) only traces are written and pictures are refused.
#pragma once

#include "StandinHost.h"
#include "ZapisPliku.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The width on paper of the SVG's hairlines (lines of width 0), in millimetres.
constexpr double GruboscWlosaMm = 0.15;

// The file's extension in lower case (".jsonl").
std::string RozszerzenieDokumentu(const std::string& APlik);

// True for the extensions the stand-in writes: .jsonl .svg .png .pdf (any case).
bool ZnanyRodzajDokumentu(const std::string& APlik);

// From now on pictures are not drawn any more, only traces written. Called as the process
// ends, when Qt and the program's application may be gone already.
void OznaczKoniecProgramu();
bool ProgramSieKonczy();

// A call trace being written: its lines go to the temporary file as the calls come, and the
// file goes in place once, complete (TZapisPliku).
class TZapisSladu {
public:
    explicit TZapisSladu(const std::string& APlik) : FPlik(APlik) {}
    // Writes lines Linie() to ALiczba - 1: line ALinia(i) for each i.
    void Dopisz(std::size_t ALiczba, const std::function<std::string(std::size_t)>& ALinia);
    void NaDysk() { FPlik.NaDysk(); }
    void Zatwierdz() { FPlik.Zatwierdz(); }
    std::size_t Linie() const { return FLinie; }

private:
    TZapisPliku FPlik;
    std::size_t FLinie = 0;
};

// Writes the call trace APlik whole: line ALinia(i) for every i < ALiczba.
void ZapiszSlad(const std::string& APlik, std::size_t ALiczba,
                const std::function<std::string(std::size_t)>& ALinia);

// Writes the document's trace APlik on from where AOtwarty, its open trace, stands (a new one
// when there is none): in place with AZatwierdz, else left open. A failure drops it.
void PiszSlad(std::unique_ptr<TZapisSladu>& AOtwarty, const std::string& APlik,
              const TStandinSchema& ASchemat, bool AZatwierdz);

// True for a call trace (.jsonl, any case).
bool JestSladem(const std::string& APlik);

// Writes each of APliki from the stand-in's document with its options, read call by call
// (the drawing is built once for all the pictures). Every file is attempted; ABlad gets each
// failed file with the message. A trace goes on from where the document's open trace of that
// file stands (TStandinSchema::OtwartySlad); it goes in place with AZatwierdzSlady, else it
// stays open for the calls still to come.
void ZapiszDokumenty(const std::vector<std::string>& APliki, const TStandinSchema& ASchemat,
                     const std::function<void(const std::string& APlik, const std::string& ABlad)>& ABlad,
                     bool AZatwierdzSlady = true);
// One file of them; raises std::runtime_error on failure.
void ZapiszDokument(const std::string& APlik, const TStandinSchema& ASchemat);

// The folder of the tiles of a tiled PNG APlik: "C/plan.png" -> "C/plan-kafle".
std::string FolderKafli(const std::string& APlik);
// The file of a tile there: page 2 "C/plan-kafle/plan-002.png"; a page too large for one
// picture in parts (ACzesc 1, 2, ... across, then down), "C/plan-kafle/plan-002-1.png".
std::string NazwaKafla(const std::string& APlik, int AStrona, int ACzesc = 0);
// True for a tile's file name of APlik: "plan-002.png", "plan-002-3.png" for "plan.png". A
// file of such a name beside the PNG would be taken for one of its tiles.
bool JestKaflem(const std::string& APlik, const std::string& ANazwa);

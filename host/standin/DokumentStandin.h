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

#include <cstddef>
#include <functional>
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

// Writes the call trace APlik: line ALinia(i) for every i < ALiczba. With APoprzedni, the
// trace as this writer last left it: when the file is still so, its lines are copied and only
// the rest made; APoprzedni is then set to what this write left.
void ZapiszSlad(const std::string& APlik, std::size_t ALiczba,
                const std::function<std::string(std::size_t)>& ALinia, TZapisanySlad* APoprzedni = nullptr);

// The end of a temporary name beside a file being written: ".zapis-PID-N~".
std::string PrzyrostekTymczasowy();

// True for a call trace (.jsonl, any case).
bool JestSladem(const std::string& APlik);

// Writes each of APliki from the stand-in's document with its options, read call by call
// (the drawing is built once for all the pictures). Every file is attempted; ABlad gets each
// failed file with the message.
void ZapiszDokumenty(const std::vector<std::string>& APliki, const TStandinSchema& ASchemat,
                     const std::function<void(const std::string& APlik, const std::string& ABlad)>& ABlad);
// One file of them; raises std::runtime_error on failure.
void ZapiszDokument(const std::string& APlik, const TStandinSchema& ASchemat);

// The file names of the tiles of a tiled PNG APlik: "plan.png" -> "plan-002.png" for page 2.
std::string NazwaKafla(const std::string& APlik, int AStrona);

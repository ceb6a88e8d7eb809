// Writing the stand-in's schema document to a file, by the file's extension.
//
// The call trace needs no Qt (SladStandin.cpp, part of the recording core). Pictures are drawn
// by ZapiszRysunek: with Qt in DokumentStandin.cpp (vorn_standin), refused in programs without
// Qt (BezRysunkow.cpp, vorn_standin_rdzen).
#pragma once

#include "StandinHost.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The file's extension in lower case (".jsonl").
std::string RozszerzenieDokumentu(const std::string& APlik);

// Raises std::runtime_error: the document APlik could not be written.
[[noreturn]] void BladZapisuDokumentu(const std::string& APlik);

// True for the extensions the stand-in writes: .jsonl .svg .png .pdf (any case).
bool ZnanyRodzajDokumentu(const std::string& APlik);

// From now on pictures are not drawn any more, only traces written. Called as the process
// ends, when Qt and the program's application may be gone already.
void OznaczKoniecProgramu();
bool ProgramSieKonczy();

// Writes the call trace APlik: line ALinia(i) for every i < ALiczba. Raises std::runtime_error
// naming the file when it cannot be written.
void ZapiszSlad(const std::string& APlik, std::size_t ALiczba,
                const std::function<std::string(std::size_t)>& ALinia);

// True for a call trace (.jsonl, any case): ZapiszDokument does not read the objects for it.
bool JestSladem(const std::string& APlik);

// Writes APlik: the call trace (.jsonl, one call per line) or the drawing of AObiekty
// (.svg, .png, .pdf). Raises std::runtime_error naming the file when it cannot be written.
void ZapiszDokument(const std::string& APlik, const std::vector<TWywolanieHosta>& AWywolania,
                    const std::vector<TWywolanieHosta>& AObiekty);

// Draws AObiekty to the picture APlik (.svg, .png, .pdf). Raises std::runtime_error naming the
// file when it cannot be written, or when the program draws no pictures.
void ZapiszRysunek(const std::string& APlik, const std::vector<TWywolanieHosta>& AObiekty);

// Writing the stand-in's schema document to a file, by the file's extension.
#pragma once

#include "StandinHost.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// True for the extensions the stand-in writes: .jsonl .svg .png .pdf (any case).
bool ZnanyRodzajDokumentu(const std::string& APlik);

// From now on pictures are not drawn any more, only traces written. Called as the process
// ends, when Qt and the program's application may be gone already.
void OznaczKoniecProgramu();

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
// The same for the stand-in's document, read call by call without copying it whole.
void ZapiszDokument(const std::string& APlik, const TStandinSchema& ASchemat);

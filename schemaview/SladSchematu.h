// Reading a schema document saved as a call trace (JSON Lines, one host call per line, as the
// stand-in host writes it) back into a stand-in document.
//
// Every call is replayed on a new stand-in document in the order of the file, so the document
// holds the same objects, attachments and bindings as the one that wrote the trace, and the
// stand-in refuses what the host refuses. A trace that does not replay to the same document is
// refused as a whole: nothing of it is shown.
#pragma once

#include "StandinHost.h"

#include <QByteArray>
#include <QFile>

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// What the viewer takes on. Reading a drawing's trace takes about 2.2 bytes of memory per byte
// above the program's own 26 MB (the replayed document, the drawing's records and the mapped
// file while it is read; measured on traces of 22 and 133 MB), and no kind of line more than 5
// (a long point list with its AddPoint lines, the worst, 4.5). So a trace is refused above
// NajwiekszySlad, and a text longer than NajdluzszyTekst bytes (no label is) is cut there and
// ends in "…": one line cannot take more than its share.
inline constexpr std::size_t NajwiekszySlad = std::size_t{1} << 30; // 1 GiB
inline constexpr std::size_t NajdluzszyTekst = 10000;

// A trace that cannot be read; the message names the file and, where one is at fault, the line.
class ESladSchematu : public std::runtime_error {
public:
    ESladSchematu(const std::string& APlik, std::size_t AWiersz, const std::string& APowod);
    std::size_t Wiersz() const { return FWiersz; } // 1-based; 0 when the file as a whole is at fault

private:
    std::size_t FWiersz;
};

struct TSladSchematu {
    std::shared_ptr<TStandinSchema> Schemat;
    // The calls (0-based, in call order) that draw an object, attach one or tell the element
    // id: all that the drawing of the document needs to read again.
    std::vector<std::size_t> Rysowane;
    // Texts cut to NajdluzszyTekst bytes.
    std::size_t SkroconeTeksty = 0;
};

// Reads the trace file APlik. Raises ESladSchematu when the file cannot be read or is larger
// than NajwiekszySlad, a line is not a JSON object or names one key twice, names an operation
// the host does not have, lacks a parameter or has one of the wrong kind (an integer outside
// 32 bits included), or does not replay as recorded: an object id other than the one the document
// issues, a point list other than the pending one, a binding to an object never issued, a call
// recorded as done that the host refuses.
TSladSchematu WczytajSlad(const std::string& APlik);

// The same for trace text already in memory; APlik names it in messages.
TSladSchematu WczytajSlad(std::string_view ATresc, const std::string& APlik);

// The text of a trace file, mapped into memory while the object lives. Raises ESladSchematu
// when the file cannot be read or is larger than NajwiekszySlad.
class TTrescSladu {
public:
    explicit TTrescSladu(const std::string& APlik);
    std::string_view Tekst() const { return FTekst; }

private:
    QFile FPlik;
    QByteArray FKopia;
    std::string_view FTekst;
};

// Hands every call of the trace ATresc that draws an object, attaches one or tells the element
// id to AFunkcja as a record, with its call number (from 0), without replaying the trace:
// lines that cannot be read are passed over (WczytajSlad names them). Lets the drawing be
// built while another thread reads the trace.
void PrzegladajRysowane(std::string_view ATresc,
                        const std::function<void(const TWywolanieHosta&, std::size_t)>& AFunkcja);

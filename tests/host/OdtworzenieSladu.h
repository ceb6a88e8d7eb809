// Replays a call trace of the stand-in (.jsonl, one call per line) through any host: every
// call with its arguments, in order. Used to check that a host receives what a run sent.
#pragma once

#include "vornGIS_TLB.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

// One call of a trace: the operation and its fields as written ("points" and "failed" apart).
struct TWywolanieSladu {
    struct TPunkt {
        double X, Y;
    };
    std::string Operacja;
    std::vector<std::pair<std::string, std::variant<std::string, double, bool>>> Pola; // numbers as read
    std::vector<TPunkt> Punkty;
    bool Nieudane = false;

    // Field by name; raises std::runtime_error when absent or of another kind.
    const std::string& Tekst(const std::string& ANazwa) const;
    double Liczba(const std::string& ANazwa) const;
    int Int(const std::string& ANazwa) const; // a number that is an int
    bool Bool(const std::string& ANazwa) const;
    int ObjectId() const; // 0 when the call issued none
};

// One line of a trace. Raises std::runtime_error on anything it does not read.
TWywolanieSladu CzytajWywolanie(const std::string& ALinia);
std::vector<std::string> CzytajLinie(const std::string& APlik);

// Replays ALinie through AManager (the document comes from the trace's GetActiveSchema). Every
// status goes through OleCheck, except that a call the trace marks failed must fail. Returns
// the differences between what the host handed out (ObjectIds, ElementId, logons) and the
// trace, one text each; empty when none.
std::vector<std::string> OdtworzSlad(ISchemaManager& AManager, const std::vector<std::string>& ALinie);

// The stand-in's options under which a stand-in hands out what the trace records: the element
// id, the logons ("--element=1", "--database=sample.db", ...).
std::vector<std::string> OpcjeStandinDlaSladu(const std::vector<std::string>& ALinie);

// The differences between two traces, line by line: at most AMaks texts.
std::vector<std::string> PorownajSlady(const std::vector<std::string>& AOczekiwany,
                                       const std::vector<std::string>& AOtrzymany, std::size_t AMaks = 10);

// Schema type codes and the small lookups and orderings that the run and the model share.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "OpisyTypowSchematu.h"
#include "QsDataModule.h"

// A text that is not a whole number where one is needed.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole number a text holds (spaces around it allowed); raises EConvertError otherwise.
int StrToInt(const std::string& AText);

// Database ID_TYP_SCHEMA to schema type code; 4 gives the current TypSchematuKabla.
int MapujTypSchematu(int AIdTypSchema);
// Database ID_TYP_GNIAZDA to socket schema type: -1 gives 35, -2 and -3 give 30, else -1.
int MapujTypGniazda(int AIdTypGniazda);

// Key of an SDH device's input port: port number followed by its id, or "IN".
std::string KluczPortuWejsciowego(int AIdUrzadzenia, TdmKabel& ADataModule);

// Compares the digit groups of two numbers: negative, zero or positive.
int PorownajNumery(const std::string& A, const std::string& B);

// Fibres by the integer value of their number, the earliest first among equals.
// Raises EConvertError for a number that is not an integer.
template <class TElement> std::vector<TElement*> SortujWlokna(const std::vector<TElement*>& AWlokna) {
    std::vector<std::pair<int, TElement*>> klucze;
    klucze.reserve(AWlokna.size());
    for (TElement* wlokno : AWlokna)
        klucze.emplace_back(StrToInt(wlokno->Nr()), wlokno);
    std::stable_sort(klucze.begin(), klucze.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TElement*> wynik;
    wynik.reserve(AWlokna.size());
    for (const auto& para : klucze)
        wynik.push_back(para.second);
    return wynik;
}

// Equal texts, ignoring the case of letters.
bool RowneBezWielkosciLiter(const std::string& A, const std::string& B);

// Switchboard ports in the order the database sorts their numbers; ports whose number
// the sort did not return keep their remaining order at the end.
template <class TElement>
std::vector<TElement*> SortujPorty(const std::vector<TElement*>& APorty, TdmKabel& ADataModule) {
    std::vector<std::string> numery;
    numery.reserve(APorty.size());
    for (const TElement* port : APorty)
        numery.push_back(port->Nr());
    std::vector<TElement*> pozostale = APorty;
    std::vector<TElement*> wynik;
    wynik.reserve(APorty.size());
    for (const std::string& nr : ADataModule.SortujPortyPrzelacznicy(numery)) {
        for (std::size_t i = 0; i < pozostale.size(); ++i) {
            if (RowneBezWielkosciLiter(pozostale[i]->Nr(), nr)) {
                wynik.push_back(pozostale[i]);
                pozostale[i] = pozostale.back(); // the last remaining port takes its place
                pozostale.pop_back();
                break;
            }
        }
    }
    wynik.insert(wynik.end(), pozostale.begin(), pozostale.end());
    return wynik;
}

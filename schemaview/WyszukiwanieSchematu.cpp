#include "WyszukiwanieSchematu.h"

#include "OpisyTypowSchematu.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <map>

std::string OpisElementu(const TDokumentSchematu& ADokument, int AObjectId) {
    const TKluczElementu E = ADokument.Element(AObjectId);
    if (!E.Jest())
        return "obiekt " + std::to_string(AObjectId);
    return NazwaTypuSchematu(E.SchemaType) + " " + std::to_string(E.ElementId);
}

std::vector<TWynikWyszukiwania> Szukaj(const TDokumentSchematu& ADokument, const std::string& AZapytanie,
                                       std::size_t ALimit, std::size_t* AWszystkich) {
    struct TZnaleziony {
        int Ranga = 3;    // 0 equal or id, 1 starts with the query, 2 contains it
        int Pierwszy = 0; // its first object
        TWynikWyszukiwania Wynik;
    };
    std::vector<TZnaleziony> Znalezione;
    std::map<std::pair<int, int>, std::size_t> PoElemencie;

    const QString Zapytanie = QString::fromStdString(AZapytanie).trimmed().toCaseFolded();
    if (AWszystkich)
        *AWszystkich = 0;
    if (Zapytanie.isEmpty())
        return {};

    for (int Id = 1; Id <= ADokument.LiczbaObiektow(); ++Id) {
        if (!ADokument.JestTekstem(Id))
            continue;
        const QString Tekst = QString::fromStdString(ADokument.Tekst(Id)).toCaseFolded();
        const qsizetype Gdzie = Tekst.indexOf(Zapytanie);
        if (Gdzie < 0)
            continue;
        const int Ranga = Tekst.size() == Zapytanie.size() ? 0 : Gdzie == 0 ? 1 : 2;
        TKluczElementu Element = ADokument.Element(Id);
        if (!Element.Jest() && ADokument.Rodzic(Id))
            Element = ADokument.Element(ADokument.Rodzic(Id));
        TZnaleziony* Z = nullptr;
        if (Element.Jest()) {
            const auto [Pozycja, Nowy] =
                PoElemencie.emplace(std::pair{Element.SchemaType, Element.ElementId}, Znalezione.size());
            if (Nowy) {
                Znalezione.emplace_back();
                Znalezione.back().Pierwszy = Id;
                Znalezione.back().Wynik.Obiekt = ADokument.ObiektyElementu(Element).empty()
                                                     ? ADokument.Rodzic(Id)
                                                     : ADokument.ObiektyElementu(Element).front();
                Znalezione.back().Wynik.Opis = NazwaTypuSchematu(Element.SchemaType) + " " +
                                               std::to_string(Element.ElementId) + ": " + ADokument.Tekst(Id);
            }
            Z = &Znalezione[Pozycja->second];
        } else {
            Znalezione.emplace_back();
            Z = &Znalezione.back();
            Z->Pierwszy = Id;
            Z->Wynik.Obiekt = Id;
            Z->Wynik.Opis = "tekst „" + ADokument.Tekst(Id) + "” (obiekt " + std::to_string(Id) + ")";
        }
        Z->Ranga = std::min(Z->Ranga, Ranga);
        Z->Wynik.Obiekty.push_back(Id);
    }

    int Numer = 0;
    const std::string Tekst = Zapytanie.toStdString();
    const auto [Koniec, Blad] = std::from_chars(Tekst.data(), Tekst.data() + Tekst.size(), Numer);
    if (Blad == std::errc() && Koniec == Tekst.data() + Tekst.size() && Numer > 0) {
        for (const TKluczElementu& Element : ADokument.Elementy()) {
            if (Element.ElementId != Numer)
                continue;
            const std::vector<int>& Obiekty = ADokument.ObiektyElementu(Element);
            const auto [Pozycja, Nowy] =
                PoElemencie.emplace(std::pair{Element.SchemaType, Element.ElementId}, Znalezione.size());
            if (Nowy) {
                Znalezione.emplace_back();
                Znalezione.back().Wynik.Opis =
                    NazwaTypuSchematu(Element.SchemaType) + " " + std::to_string(Element.ElementId);
            }
            TZnaleziony& Z = Znalezione[Pozycja->second];
            Z.Ranga = 0;
            Z.Pierwszy = Obiekty.front();
            Z.Wynik.Obiekt = Obiekty.front();
            Z.Wynik.Obiekty = Obiekty; // the element as a whole, not only its matching texts
        }
    }

    std::stable_sort(Znalezione.begin(), Znalezione.end(), [](const TZnaleziony& A, const TZnaleziony& B) {
        return A.Ranga != B.Ranga ? A.Ranga < B.Ranga : A.Pierwszy < B.Pierwszy;
    });
    if (AWszystkich)
        *AWszystkich = Znalezione.size();
    std::vector<TWynikWyszukiwania> Wyniki;
    for (std::size_t I = 0; I < Znalezione.size() && I < ALimit; ++I)
        Wyniki.push_back(std::move(Znalezione[I].Wynik));
    return Wyniki;
}

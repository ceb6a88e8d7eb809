#include "Syntetyczna.h"

#include "Polecenie.h"
#include "StalePakietow.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Id = std::int64_t;

const char* const Slowniki = R"SQL(
INSERT INTO STATUS (ID, NAZWA) VALUES (1, 'istniejący'), (2, 'planowany');
INSERT INTO PASSPORT_TYPE (ID, ID_TYP_SCHEMA, NAZWA) VALUES
  (102, 2, 'Studnia'), (104, 41, 'Lokalizacja'), (113, 13, 'Mufa'), (140, 4, 'Kabel optyczny'),
  (172, 72, 'Szafa uliczna'), (200, 8, 'Urządzenie'), (201, 6, 'Przełącznica'), (241, 141, 'Słup');
INSERT INTO TYP_SWIATLOWODU (ID, NAZWA) VALUES (1, 'Z-XOTKtsdD');
INSERT INTO TYP_MUFY (ID, NAZWA) VALUES (1, 'FOSC 400');
INSERT INTO TYP_PRZELACZNICY (ID, NAZWA) VALUES (1, 'ODF');
INSERT INTO KOLOR (ID, NAZWA, KOLOR) VALUES
  (1, 'niebieski', 16711680), (2, 'pomarańczowy', 42495), (3, 'zielony', 32768), (4, 'brązowy', 19350),
  (5, 'szary', 8421504), (6, 'biały', 16777215), (7, 'czerwony', 255), (8, 'czarny', 0),
  (9, 'żółty', 65535), (10, 'fioletowy', 8388736), (11, 'różowy', 13353215), (12, 'turkusowy', 16776960);
)SQL";

// TIA-598 colours as Windows colour values (red in the low byte), as in KOLOR above.
constexpr std::array<Id, 12> KoloryTia = {0xFF0000, 0x00A5FF, 0x008000, 0x004B96, 0x808080, 0xFFFFFF,
                                          0x0000FF, 0x000000, 0x00FFFF, 0x800080, 0xCBC0FF, 0xFFFF00};

// Kinds of route points: node kind (ID_TYP_WEZLA), passport type, number prefix.
struct TRodzajWezla {
    int TypWezla;
    int Paszport;
    const char* Prefiks;
};
constexpr TRodzajWezla Studnia{1, StalePakietow::PASSPORT_TYPES_STUDNIA, "S-"};
constexpr TRodzajWezla Lokalizacja{2, 104, "L-"};
constexpr TRodzajWezla Slup{4, StalePakietow::PASSPORT_TYPES_SLUP, "P-"};
constexpr TRodzajWezla SzafaUl{6, StalePakietow::PASSPORT_TYPES_SZAFA_UL, "SZ-"};

constexpr int TypWezlaMufy = 3;
constexpr int TypWezlaPrzelacznicy = 23;
constexpr int PaszportMufy = 113;
constexpr int PaszportPrzelacznicy = 201;

class TGenerator {
public:
    TGenerator(sqlite3* ADb, const TParametrySyntetyczne& AParametry)
        : FParametry(AParametry), FLos(AParametry.Ziarno),
          FWezel(
              ADb,
              "INSERT INTO WEZEL (ID, ID_ELEMENT, ID_TYP_WEZLA, ID_PASSPORT_TYPE, ID_WEZEL_PARENT, ELEMENT)"
              " VALUES (?, ?, ?, ?, ?, ?)"),
          FStudnia(ADb, "INSERT INTO STUDNIA (ID, OZNACZENIE, X, Y) VALUES (?, ?, ?, ?)"),
          FLokalizacja(ADb, "INSERT INTO LOKALIZACJA (ID, NAZWA, DRUGA_NAZWA, X, Y) VALUES (?, ?, ?, ?, ?)"),
          FSlup(ADb, "INSERT INTO SLUP (ID, X, Y) VALUES (?, ?, ?)"),
          FSzafa(ADb, "INSERT INTO SZAFA_UL (ID, OZNACZENIE, X, Y) VALUES (?, ?, ?, ?)"),
          FAdres(ADb,
                 "INSERT INTO WEZEL_ADRES (ID_PASSPORT_TYPE, ID_ELEMENT, MIASTO, ADRES) VALUES (?, ?, ?, ?)"),
          FSwiatlowod(ADb,
                      "INSERT INTO SWIATLOWOD (ID, NR, ID_TYP_SWIATLOWODU, DLUGOSC) VALUES (?, ?, 1, ?)"),
          FWezelKabel(ADb, "INSERT INTO WEZEL_KABEL (ID, ID_WEZEL, ID_ELEMENT, ID_TYP_ELEMENTU, LP,"
                           " ZAPAS_1, ZAPAS_2, ODLEGLOSC_TRASOWA, ODLEGLOSC_KABLOWA, ODLEGLOSC_OPTYCZNA)"
                           " VALUES (?, ?, ?, 101, ?, 0, 0, ?, ?, ?)"),
          FMufa(ADb, "INSERT INTO MUFA (ID, NR, ID_STATUS, ID_WEZEL, ID_TYP_MUFY) VALUES (?, ?, 1, ?, 1)"),
          FPrzelacznica(ADb, "INSERT INTO PRZELACZNICA (ID, NR, ID_STATUS, ID_WEZEL, ID_TYP_PRZELACZNICY)"
                             " VALUES (?, ?, 1, ?, 1)"),
          FPort(ADb, "INSERT INTO PORT (ID, NR, ID_WEZEL, RZAD, KOLUMNA) VALUES (?, ?, ?, ?, ?)"),
          FGniazdo(ADb, "INSERT INTO GNIAZDO (ID, NR, ID_TYP_GNIAZDA, ID_PORT, ID_WEZEL, ID_TYP_WEZLA)"
                        " VALUES (?, ?, ?, ?, ?, ?)"),
          FWlokno(ADb,
                  "INSERT INTO WLOKNO (ID, ID_SWIATLOWOD, NR_WLOKNO, ID_WEZEL_1, ID_WEZEL_2, ID_GNIAZDO_1,"
                  " ID_GNIAZDO_2, KOLOR, KOLORTUBY, TUBA, B_PASEK, STATUS_EKSPL, NR_ODCINKA)"
                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)") {}

    void Generuj() {
        const int n = FParametry.Wezly;
        const int f = FParametry.Wlokna;
        const int b = FParametry.Odgalezienia;
        const int naOdgalezienie = b > 0 ? std::min(12, f / b) : 0;

        // The main cable's route.
        std::vector<Id> trasa;
        double odleglosc = 0;
        for (int i = 0; i < n; ++i) {
            const TRodzajWezla& rodzaj = (i == 0 || i == n - 1) ? Lokalizacja : LosowyRodzaj();
            if (i > 0)
                odleglosc += 50 + static_cast<double>(Losowa(251));
            trasa.push_back(DodajWezel(rodzaj));
            DodajWezelKabel(IdKablaSyntetycznego, trasa.back(), i + 1, odleglosc);
        }
        DodajSwiatlowod(IdKablaSyntetycznego, odleglosc);

        // Every main fibre starts at a port of the switchboard in the first node.
        const Id wezelPrzelacznicy =
            DodajUrzadzenie(FPrzelacznica, ++FIdPrzelacznicy, "PR-", TypWezlaPrzelacznicy,
                            PaszportPrzelacznicy, trasa.front());
        std::vector<Id> gniazdaPrzelacznicy;
        for (int i = 1; i <= f; ++i)
            gniazdaPrzelacznicy.push_back(DodajGniazdo(wezelPrzelacznicy, TypWezlaPrzelacznicy, i, -2));

        // Branch cables: where each leaves the main route.
        std::vector<int> wezlyOdgalezien;
        for (int i = 0; i < b; ++i)
            wezlyOdgalezien.push_back(1 + static_cast<int>(Losowa(static_cast<std::uint64_t>(n - 1))));

        // Main fibres, with the splices at the branch points.
        std::vector<std::vector<Id>> spawyOdgalezien(static_cast<size_t>(b));
        for (int nr = 1; nr <= f; ++nr) {
            const int odgalezienie = naOdgalezienie > 0 ? (nr - 1) / naOdgalezienie : b;
            std::optional<Id> gniazdo2;
            Id wezel2 = trasa.back();
            if (odgalezienie < b) {
                wezel2 = trasa[static_cast<size_t>(wezlyOdgalezien[static_cast<size_t>(odgalezienie)])];
                gniazdo2 = DodajSpaw(wezel2);
                spawyOdgalezien[static_cast<size_t>(odgalezienie)].push_back(*gniazdo2);
            }
            DodajWlokno(IdKablaSyntetycznego, nr, trasa.front(), wezel2,
                        gniazdaPrzelacznicy[static_cast<size_t>(nr - 1)], gniazdo2);
        }

        // Each branch: Glebokosc cables, one after the other, each to a new well.
        Id idKabla = IdKablaSyntetycznego;
        for (int i = 0; i < b; ++i) {
            Id poczatek = trasa[static_cast<size_t>(wezlyOdgalezien[static_cast<size_t>(i)])];
            std::vector<Id> spawy = spawyOdgalezien[static_cast<size_t>(i)];
            for (int poziom = 1; poziom <= FParametry.Glebokosc; ++poziom) {
                const Id kabel = ++idKabla;
                const Id polowa = FParametry.Odcinki ? DodajWezel(Studnia) : 0;
                const Id koniec = DodajWezel(Studnia);
                const double dlugosc = 20 + static_cast<double>(Losowa(181));
                DodajWezelKabel(kabel, poczatek, 1, 0);
                if (FParametry.Odcinki)
                    DodajWezelKabel(kabel, polowa, 2, std::floor(dlugosc / 2));
                DodajWezelKabel(kabel, koniec, FParametry.Odcinki ? 3 : 2, dlugosc);
                DodajSwiatlowod(kabel, dlugosc);
                std::vector<Id> dalej;
                for (size_t j = 0; j < spawy.size(); ++j) {
                    const int nr = static_cast<int>(j) + 1;
                    std::optional<Id> gniazdo2;
                    if (poziom < FParametry.Glebokosc) {
                        gniazdo2 = DodajSpaw(koniec);
                        dalej.push_back(*gniazdo2);
                    }
                    if (!FParametry.Odcinki) {
                        DodajWlokno(kabel, nr, poczatek, koniec, spawy[j], gniazdo2);
                        continue;
                    }
                    // The first segment arrives at one socket of the closure, the second leaves
                    // from the next one. Which row gets the lower id is left to the seed, so that
                    // neither the id nor the insertion order tells them apart.
                    const Id przyjscie = DodajSpaw(polowa);
                    const Id wyjscie = DodajSpaw(polowa);
                    const bool drugiNajpierw = Losowa(2) == 1;
                    if (drugiNajpierw)
                        DodajWlokno(kabel, nr, polowa, koniec, wyjscie, gniazdo2, 2);
                    DodajWlokno(kabel, nr, poczatek, polowa, spawy[j], przyjscie, 1);
                    if (!drugiNajpierw)
                        DodajWlokno(kabel, nr, polowa, koniec, wyjscie, gniazdo2, 2);
                }
                poczatek = koniec;
                spawy = dalej;
            }
        }
    }

private:
    std::uint64_t Losowa(std::uint64_t AZakres) { return FLos() % AZakres; }

    const TRodzajWezla& LosowyRodzaj() {
        static const TRodzajWezla* const Rodzaje[] = {&Studnia, &Slup, &SzafaUl, &Lokalizacja};
        return *Rodzaje[Losowa(4)];
    }

    // A route point: its element row, address and WEZEL row; returns the WEZEL id.
    Id DodajWezel(const TRodzajWezla& ARodzaj) {
        const Id element = ++FIdElementu;
        const std::string numer = ARodzaj.Prefiks + std::to_string(element);
        const double x = 5420000.0 + static_cast<double>(Losowa(10000));
        const double y = 6030000.0 + static_cast<double>(Losowa(10000));
        if (&ARodzaj == &Studnia)
            FStudnia.Ustaw(1, element)
                .Ustaw(2, "SK-" + std::to_string(element))
                .Ustaw(3, x)
                .Ustaw(4, y)
                .Wykonaj();
        else if (&ARodzaj == &Lokalizacja)
            FLokalizacja.Ustaw(1, element)
                .Ustaw(2, "Budynek " + std::to_string(element))
                .Ustaw(3, numer)
                .Ustaw(4, x)
                .Ustaw(5, y)
                .Wykonaj();
        else if (&ARodzaj == &Slup)
            FSlup.Ustaw(1, element).Ustaw(2, x).Ustaw(3, y).Wykonaj();
        else
            FSzafa.Ustaw(1, element)
                .Ustaw(2, "SZU-" + std::to_string(element))
                .Ustaw(3, x)
                .Ustaw(4, y)
                .Wykonaj();
        if (&ARodzaj != &Lokalizacja)
            FAdres.Ustaw(1, std::int64_t{ARodzaj.Paszport})
                .Ustaw(2, element)
                .Ustaw(3, "Gdańsk")
                .Ustaw(4, "ul. Syntetyczna " + std::to_string(element))
                .Wykonaj();
        const Id wezel = ++FIdWezla;
        FWezel.Ustaw(1, wezel)
            .Ustaw(2, element)
            .Ustaw(3, std::int64_t{ARodzaj.TypWezla})
            .Ustaw(4, std::int64_t{ARodzaj.Paszport})
            .Ustaw(5, std::optional<Id>())
            .Ustaw(6, numer)
            .Wykonaj();
        return wezel;
    }

    // A device standing in node row AMiejsce: its row in ATabela and its own WEZEL row.
    Id DodajUrzadzenie(TPolecenie& ATabela, Id AId, const char* APrefiks, int ATypWezla, int APaszport,
                       Id AMiejsce) {
        const std::string numer = APrefiks + std::to_string(AId);
        ATabela.Ustaw(1, AId).Ustaw(2, numer).Ustaw(3, AMiejsce).Wykonaj();
        const Id wezel = ++FIdWezla;
        FWezel.Ustaw(1, wezel)
            .Ustaw(2, AId)
            .Ustaw(3, std::int64_t{ATypWezla})
            .Ustaw(4, std::int64_t{APaszport})
            .Ustaw(5, AMiejsce)
            .Ustaw(6, numer)
            .Wykonaj();
        return wezel;
    }

    // A port with one socket on the device with node row AWezelUrzadzenia.
    Id DodajGniazdo(Id AWezelUrzadzenia, int ATypWezla, int ANr, int ATypGniazda) {
        const Id port = ++FIdPortu;
        const std::string nr = std::to_string(ANr);
        FPort.Ustaw(1, port)
            .Ustaw(2, nr)
            .Ustaw(3, AWezelUrzadzenia)
            .Ustaw(4, std::int64_t{(ANr - 1) / 12 + 1})
            .Ustaw(5, std::int64_t{(ANr - 1) % 12 + 1})
            .Wykonaj();
        const Id gniazdo = ++FIdGniazda;
        FGniazdo.Ustaw(1, gniazdo)
            .Ustaw(2, nr)
            .Ustaw(3, std::int64_t{ATypGniazda})
            .Ustaw(4, port)
            .Ustaw(5, AWezelUrzadzenia)
            .Ustaw(6, std::int64_t{ATypWezla})
            .Wykonaj();
        return gniazdo;
    }

    // A splice in the splice closure of route node AWezel (one closure per node).
    Id DodajSpaw(Id AWezel) {
        auto mufa = FMufy.find(AWezel);
        if (mufa == FMufy.end())
            mufa = FMufy
                       .emplace(AWezel,
                                DodajUrzadzenie(FMufa, ++FIdMufy, "M-", TypWezlaMufy, PaszportMufy, AWezel))
                       .first;
        return DodajGniazdo(mufa->second, TypWezlaMufy, ++FSpawyMufy[AWezel], -1);
    }

    void DodajWezelKabel(Id AKabel, Id AWezel, int ALp, double AOdleglosc) {
        FWezelKabel.Ustaw(1, ++FIdWezelKabel)
            .Ustaw(2, AWezel)
            .Ustaw(3, AKabel)
            .Ustaw(4, std::int64_t{ALp})
            .Ustaw(5, AOdleglosc)
            .Ustaw(6, AOdleglosc * 1.05)
            .Ustaw(7, AOdleglosc * 1.07)
            .Wykonaj();
    }

    void DodajSwiatlowod(Id AKabel, double ADlugosc) {
        FSwiatlowod.Ustaw(1, AKabel)
            .Ustaw(2, AKabel == IdKablaSyntetycznego ? std::string(NrKablaSyntetycznego)
                                                     : "SYN-" + std::to_string(AKabel))
            .Ustaw(3, ADlugosc * 1.05)
            .Wykonaj();
    }

    // AOdcinek: the segment's number in NR_ODCINKA ("12/2"), 0 for a fibre in one piece (NULL).
    void DodajWlokno(Id AKabel, int ANr, Id AWezel1, Id AWezel2, std::optional<Id> AGniazdo1,
                     std::optional<Id> AGniazdo2, int AOdcinek = 0) {
        const int tuba = (ANr - 1) / 12 + 1;
        const std::string odcinek = std::to_string(ANr) + "/" + std::to_string(AOdcinek);
        FWlokno.Ustaw(1, ++FIdWlokna)
            .Ustaw(2, AKabel)
            .Ustaw(3, std::to_string(ANr))
            .Ustaw(13, AOdcinek > 0 ? odcinek.c_str() : nullptr)
            .Ustaw(4, AWezel1)
            .Ustaw(5, AWezel2)
            .Ustaw(6, AGniazdo1)
            .Ustaw(7, AGniazdo2)
            .Ustaw(8, KoloryTia[static_cast<size_t>((ANr - 1) % 12)])
            .Ustaw(9, KoloryTia[static_cast<size_t>((tuba - 1) % 12)])
            .Ustaw(10, std::to_string(tuba))
            .Ustaw(11, std::int64_t{tuba > 12 ? 1 : 0})
            .Ustaw(12, std::int64_t{Losowa(10) == 0 ? 1 : 0})
            .Wykonaj();
    }

    TParametrySyntetyczne FParametry;
    std::mt19937_64 FLos;
    TPolecenie FWezel, FStudnia, FLokalizacja, FSlup, FSzafa, FAdres, FSwiatlowod, FWezelKabel, FMufa,
        FPrzelacznica, FPort, FGniazdo, FWlokno;
    Id FIdElementu = 0, FIdWezla = 0, FIdWezelKabel = 0, FIdMufy = 0, FIdPrzelacznicy = 0, FIdPortu = 0,
       FIdGniazda = 0, FIdWlokna = 0;
    std::map<Id, Id> FMufy;       // route node row -> the closure's node row
    std::map<Id, int> FSpawyMufy; // route node row -> splices in its closure so far
};

} // namespace

void WypelnijSyntetyczna(sqlite3* ADb, const TParametrySyntetyczne& AParametry) {
    if (AParametry.Wezly < 2)
        throw std::invalid_argument("the main cable needs at least 2 nodes");
    if (AParametry.Wlokna < 1)
        throw std::invalid_argument("the main cable needs at least 1 fibre");
    if (AParametry.Odgalezienia < 0 || AParametry.Odgalezienia > AParametry.Wlokna)
        throw std::invalid_argument("branches must be between 0 and the number of fibres");
    if (AParametry.Glebokosc < 1)
        throw std::invalid_argument("the depth must be at least 1");
    if (AParametry.Wezly > MaksWezlow || AParametry.Wlokna > MaksWlokien ||
        AParametry.Odgalezienia > MaksOdgalezien || AParametry.Glebokosc > MaksGlebokosci ||
        KableOdgalezien(AParametry) > MaksKabliOdgalezien)
        throw std::invalid_argument("the network exceeds the size limits");

    WykonajSkrypt(ADb, "SAVEPOINT syntetyczna");
    try {
        WykonajSkrypt(ADb, Slowniki);
        TGenerator(ADb, AParametry).Generuj();
        WykonajSkrypt(ADb, "RELEASE syntetyczna");
    } catch (...) {
        sqlite3_exec(ADb, "ROLLBACK TO syntetyczna; RELEASE syntetyczna", nullptr, nullptr, nullptr);
        throw;
    }
}

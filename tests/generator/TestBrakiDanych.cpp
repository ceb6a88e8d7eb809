// Rows missing on one side of the statements' inner joins: the run says what is missing and
// where (cable, table, column, ids) instead of drawing less in silence. Each case damages one
// thing in the sample network (hostdb/PRZYKLAD.md) and runs the batch run in this process.
#include "BazaKabla.h"
#include "FibrolayMain.h"
#include "Przyklad.h"
#include "Schemat.h"
#include "StandinHost.h"
#include "Syntetyczna.h"
#include "Wspolne.h"
#include "vornDialog.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One damaged sample and what the batch run must answer for it: the exit code, the title of the
// only dialog and its text. Each case builds its own database in its own temporary folder, so no
// case depends on another.
struct TPrzypadek {
    const char* Nazwa;
    const char* Uszkodzenie;        // SQL run on the sample before the run
    int Kod;                        // of the batch run
    // Compared by pointer with Blad, not by text. An error-box case must therefore use the
    // constant Blad itself; an equal string literal would be taken as a literal title.
    const char* Tytul;              // of the one message shown; empty: none; Blad: the error box
    // Joined with CRLF by Linie before the comparison. In every "Niepełne dane" case the first
    // entry is Niepelny.
    std::vector<const char*> Linie; // the message, line by line
};

// The error box of an exception carries the application's name.
const char* const Blad = "(application)";

// Lets googletest print a case by its name alone, both in failure messages and in lists of
// parameters.
void PrintTo(const TPrzypadek& APrzypadek, std::ostream* AStrumien) {
    *AStrumien << APrzypadek.Nazwa;
}

// A database file filled by AWypelnij, then damaged by the SQL AUszkodzenie.
void UtworzBaze(const std::string& APlik, const std::function<void(sqlite3*)>& AWypelnij,
                const char* AUszkodzenie) {
    // sqlite3_open creates the file. The handle is closed further down whatever happens in
    // between.
    sqlite3* db = nullptr;
    if (sqlite3_open(APlik.c_str(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot create " + APlik);
    // The first failure is kept as text rather than thrown at once, so sqlite3_close runs before
    // the runtime_error leaves. An exception from UtworzSchemat or the filler and a failed damage
    // statement end the same way.
    std::string blad;
    try {
        UtworzSchemat(db);
        AWypelnij(db);
        char* tekst = nullptr;
        // sqlite3_exec runs each statement of AUszkodzenie in turn, so a case may damage the
        // database with several statements joined by ';', as the many-socket test does. It stops
        // at the first statement that fails and leaves that statement's error text in tekst.
        if (sqlite3_exec(db, AUszkodzenie, nullptr, nullptr, &tekst) != SQLITE_OK) {
            // tekst may be null on failure. Without "?", blad would stay empty and the failure
            // would pass unthrown.
            blad = tekst ? tekst : "?";
            sqlite3_free(tekst);
        }
    } catch (const std::exception& e) {
        blad = e.what();
    }
    sqlite3_close(db);
    if (!blad.empty())
        throw std::runtime_error(blad);
}

struct TWynik {
    int Kod = -1;
    std::vector<std::pair<QString, QString>> Dialogi; // title and text of every message shown
};

// The batch run of cable AIdKabla of the database ABaza, in this process.
TWynik Uruchom(const std::string& ABaza, int AIdKabla) {
    // Stored settings and shared state are cleared before the run and again after it, so leftovers
    // from one case cannot change the outcome of the next.
    UsunUstawienia();
    ResetujWspolne();
    TOpcjeHosta opcje;
    opcje.Database = ABaza;
    opcje.ElementId = AIdKabla;
    // The host options name the database file and the cable whose drawing the batch run makes.
    // They are set before the form is created.
    UstawOpcjeHosta(opcje);

    TWynik wynik;
    // Every modal dialog is recorded with its title and text and answered with its default button,
    // so the batch run never waits for a user. The handler it replaces is kept and put back after
    // the form is gone.
    const TPokazModalnie poprzednia = UstawPokazModalnie([&wynik](QDialog& ADialog, const QString& ATresc) {
        wynik.Dialogi.emplace_back(ADialog.windowTitle(), ATresc);
        return KliknijDomyslny(ADialog);
    });
    {
        TQsKabelMainForm forma;
        try {
            // FormCreate runs first. UruchomWsadowo with an empty argument list then returns the
            // code that is compared with the case's Kod.
            forma.FormCreate();
            wynik.Kod = forma.UruchomWsadowo({});
        } catch (const std::exception& E) {
            TQsKabelMainForm::ApplicationEvents1Exception(E);
            wynik.Kod = 3;
        }
    }
    UstawPokazModalnie(poprzednia);
    ZwolnijStandin();
    ResetujWspolne();
    return wynik;
}

// Builds the text a message is compared against: the lines joined by CRLF, so {"a", "b"} gives
// "a\r\nb" and a single line stays as it is. Each line is read as UTF-8, so the Polish letters
// survive the round trip through QString.
std::string Linie(const std::vector<const char*>& ALinie) {
    QStringList linie;
    for (const char* linia : ALinie)
        linie << QString::fromUtf8(linia);
    return linie.join(QStringLiteral("\r\n")).toStdString();
}

class BrakiDanych : public testing::TestWithParam<TPrzypadek> {};

// For each case, a fresh sample is built in a temporary folder and damaged by the case's SQL. The
// sample's cable then gets one batch run in this process, and the exit code, the single dialog's
// title and its text are checked.
TEST_P(BrakiDanych, NameWhatIsMissingAndWhere) {
    const TPrzypadek& p = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string baza = folder.filePath(QStringLiteral("przyklad.db")).toStdString();
    // A damage statement that fails, for example one naming an unknown column, ends the case here,
    // before any run.
    ASSERT_NO_THROW(UtworzBaze(baza, WypelnijPrzyklad, p.Uszkodzenie));
    const TWynik wynik = Uruchom(baza, IdKablaPrzykladu);

    EXPECT_EQ(wynik.Kod, p.Kod);
    // An empty title means no dialog at all. The streamed front() is evaluated only when the
    // expectation fails, that is when Dialogi is not empty, so it never reads an empty vector.
    if (*p.Tytul == '\0') {
        EXPECT_TRUE(wynik.Dialogi.empty()) << wynik.Dialogi.front().second.toStdString();
        return;
    }
    // An ASSERT, not an EXPECT: with no dialog the indexing below must not run, and with two
    // dialogs the case would describe only one of them.
    ASSERT_EQ(wynik.Dialogi.size(), 1u);
    EXPECT_EQ(wynik.Dialogi[0].first.toStdString(),
              p.Tytul == Blad ? QCoreApplication::applicationName().toStdString() : p.Tytul);
    EXPECT_EQ(wynik.Dialogi[0].second.toStdString(), Linie(p.Linie));
}

// The heading line of every "Niepełne dane" message for the sample, naming its cable K-001. The
// cases list it before the lines for the gaps.
const char* const Niepelny =
    "Rysunek światłowodu K-001 jest niepełny: w bazie danych brakuje danych, bez których część sieci nie "
    "została narysowana.";

// Exit code 0 with no dialog is a clean drawing, as the untouched baseline "Nietkniety" shows: its
// "select 1" changes nothing. Code 3 comes with the single error box. Code 4 comes with "Niepełne
// dane": the heading, then one line for each gap. The name generator returns Nazwa, so every Nazwa
// must be unique and made only of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Przyklad, BrakiDanych,
    testing::Values(
        TPrzypadek{"Nietkniety", "select 1", 0, "", {}},
        TPrzypadek{
            "KabelBezTrasy",
            "delete from WEZEL_KABEL where ID_ELEMENT = 1",
            3,
            Blad,
            {"Światłowód K-001 (SWIATLOWOD.ID 1) nie ma punktów trasy do narysowania (tabela WEZEL_KABEL, "
             "ID_ELEMENT 1, ID_TYP_ELEMENTU 101)."}},
        // Every route point's node gone: no route row comes back, and the message says why.
        TPrzypadek{
            "TrasaBezWezlow",
            "delete from WEZEL where ID in (11, 12, 13, 14, 15, 16)",
            3,
            Blad,
            {"Światłowód K-001 (SWIATLOWOD.ID 1) nie ma punktów trasy do narysowania (tabela WEZEL_KABEL, "
             "ID_ELEMENT 1, ID_TYP_ELEMENTU 101).",
             "Światłowód K-001 (SWIATLOWOD.ID 1): punkt trasy 1 (WEZEL_KABEL.ID 101) wskazuje węzeł WEZEL.ID "
             "11, którego nie ma w tabeli WEZEL; pominięty na rysunku.",
             "Światłowód K-001 (SWIATLOWOD.ID 1): punkt trasy 2 (WEZEL_KABEL.ID 102) wskazuje węzeł WEZEL.ID "
             "12, którego nie ma w tabeli WEZEL; pominięty na rysunku.",
             "Światłowód K-001 (SWIATLOWOD.ID 1): punkt trasy 3 (WEZEL_KABEL.ID 103) wskazuje węzeł WEZEL.ID "
             "13, którego nie ma w tabeli WEZEL; pominięty na rysunku.",
             "Światłowód K-001 (SWIATLOWOD.ID 1): punkt trasy 4 (WEZEL_KABEL.ID 104) wskazuje węzeł WEZEL.ID "
             "14, którego nie ma w tabeli WEZEL; pominięty na rysunku.",
             "Światłowód K-001 (SWIATLOWOD.ID 1): punkt trasy 5 (WEZEL_KABEL.ID 105) wskazuje węzeł WEZEL.ID "
             "15, którego nie ma w tabeli WEZEL; pominięty na rysunku.",
             "Światłowód K-001 (SWIATLOWOD.ID 1): punkt trasy 6 (WEZEL_KABEL.ID 106) wskazuje węzeł WEZEL.ID "
             "16, którego nie ma w tabeli WEZEL; pominięty na rysunku."}},
        // S-102 is a pass-through well: no fibre ends there, so only its route point is lost.
        TPrzypadek{"WezelTrasyBezWiersza",
                   "delete from WEZEL where ID = 13",
                   4,
                   "Niepełne dane",
                   {Niepelny,
                    "Światłowód K-001 (SWIATLOWOD.ID 1): punkt trasy 3 (WEZEL_KABEL.ID 103) wskazuje węzeł "
                    "WEZEL.ID 13, którego nie ma w tabeli WEZEL; pominięty na rysunku."}},
        // K-002 leaves M-601 through the splices of fibres 2001-2003 (2004 has no socket).
        TPrzypadek{"OdgalezienieBezTypu",
                   "update SWIATLOWOD set ID_TYP_SWIATLOWODU = 99 where ID = 2",
                   4,
                   "Niepełne dane",
                   {Niepelny,
                    "Światłowód K-002 (SWIATLOWOD.ID 2): brak typu światłowodu TYP_SWIATLOWODU.ID 99; "
                    "światłowód odchodzący od urządzeń rysunku pominięty (WLOKNO.ID 2001, 2002, 2003)."}},
        TPrzypadek{"OdgalezienieBezWiersza",
                   "delete from SWIATLOWOD where ID = 2",
                   4,
                   "Niepełne dane",
                   {Niepelny,
                    "Światłowód SWIATLOWOD.ID 2: brak wiersza w tabeli SWIATLOWOD; światłowód odchodzący "
                    "od urządzeń rysunku pominięty (WLOKNO.ID 2001, 2002, 2003)."}},
        TPrzypadek{"WloknoBezKonca",
                   "update WLOKNO set ID_WEZEL_2 = NULL where ID = 2003",
                   4,
                   "Niepełne dane",
                   {Niepelny, "Światłowód K-002 (SWIATLOWOD.ID 2): włókno 3 (WLOKNO.ID 2003) ma pusty "
                              "WLOKNO.ID_WEZEL_2; pominięte na rysunku."}},
        TPrzypadek{"WloknoZKoncemBezWiersza",
                   "update WLOKNO set ID_WEZEL_1 = 999 where ID = 1008",
                   4,
                   "Niepełne dane",
                   {Niepelny,
                    "Światłowód K-001 (SWIATLOWOD.ID 1): włókno 8 (WLOKNO.ID 1008) ma WLOKNO.ID_WEZEL_1 "
                    "999 bez wiersza w tabeli WEZEL; pominięte na rysunku."}},
        // The end's socket row is gone: the fibre ends at its node, and the list says so.
        TPrzypadek{"GniazdoBezWiersza",
                   "update WLOKNO set ID_GNIAZDO_2 = 99999999 where ID = 1009",
                   4,
                   "Niepełne dane",
                   {Niepelny, "Światłowód K-001 (SWIATLOWOD.ID 1): włókno 9 (WLOKNO.ID 1009) ma "
                              "WLOKNO.ID_GNIAZDO_2 99999999 bez wiersza w tabeli GNIAZDO; ten koniec włókna "
                              "narysowany bez gniazda."}},
        TPrzypadek{"GniazdoBezUrzadzenia",
                   "update GNIAZDO set ID_WEZEL = 999 where ID = 502011",
                   4,
                   "Niepełne dane",
                   {Niepelny,
                    "Światłowód K-001 (SWIATLOWOD.ID 1): włókno 9 (WLOKNO.ID 1009) kończy się w "
                    "gnieździe GNIAZDO.ID 502011 (WLOKNO.ID_GNIAZDO_2), którego urządzenia nie ma w "
                    "tabeli WEZEL (GNIAZDO.ID_WEZEL 999, GNIAZDO.ID_TYP_WEZLA 5); ten koniec włókna "
                    "narysowany bez gniazda."}},
        // The far socket of a branch fibre: M-603's splice 603011 is not drawn, nor K-003's
        // fibre 3001 behind it, which the drawing no longer meets.
        TPrzypadek{"OdgalezienieGniazdoBezWiersza",
                   "update WLOKNO set ID_GNIAZDO_2 = 99999999 where ID = 2001",
                   4,
                   "Niepełne dane",
                   {Niepelny, "Światłowód K-002 (SWIATLOWOD.ID 2): włókno 1 (WLOKNO.ID 2001) ma "
                              "WLOKNO.ID_GNIAZDO_2 99999999 bez wiersza w tabeli GNIAZDO; ten koniec włókna "
                              "narysowany bez gniazda."}},
        // PC-01 joins PR-702's 702021 with SDH-502's 502031.
        TPrzypadek{"PatchcordGniazdoBezWiersza",
                   "update TRASA_SW_POL set ID_GNIAZDO_2 = 99999999 where ID = 1",
                   4,
                   "Niepełne dane",
                   {Niepelny,
                    "Patchcord PC-01 (TRASA_SW_POL.ID 1): TRASA_SW_POL.ID_GNIAZDO_2 99999999 bez wiersza "
                    "w tabeli GNIAZDO; patchcord pominięty na rysunku."}},
        TPrzypadek{"PatchcordGniazdoBezUrzadzenia",
                   "update GNIAZDO set ID_WEZEL = 999 where ID = 502031",
                   4,
                   "Niepełne dane",
                   {Niepelny,
                    "Patchcord PC-01 (TRASA_SW_POL.ID 1): gniazdo GNIAZDO.ID 502031 "
                    "(TRASA_SW_POL.ID_GNIAZDO_2), którego urządzenia nie ma w tabeli WEZEL "
                    "(GNIAZDO.ID_WEZEL 999, GNIAZDO.ID_TYP_WEZLA 5); patchcord pominięty na rysunku."}},
        // The planned splice 11 in M-602's 602111 is to join K-001's 1117 with K-004's 4005.
        TPrzypadek{"SpawPlanowanyGniazdoBezWiersza",
                   "update TRASA_SW_POL set ID_GNIAZDO_1 = 99999999 where ID = 11",
                   4,
                   "Niepełne dane",
                   {Niepelny, "Spaw planowany TRASA_SW_POL.ID 11 (WLOKNO.ID 1117 i 4005): "
                              "TRASA_SW_POL.ID_GNIAZDO_1 99999999 bez wiersza w tabeli GNIAZDO; pominięty na "
                              "rysunku."}},
        TPrzypadek{"SpawPlanowanyGniazdoBezUrzadzenia",
                   "update GNIAZDO set ID_WEZEL = 999 where ID = 602111",
                   4,
                   "Niepełne dane",
                   {Niepelny, "Spaw planowany TRASA_SW_POL.ID 11 (WLOKNO.ID 1117 i 4005): gniazdo GNIAZDO.ID "
                              "602111 (TRASA_SW_POL.ID_GNIAZDO_1), którego urządzenia nie ma w tabeli WEZEL "
                              "(GNIAZDO.ID_WEZEL 999); pominięty na rysunku."}},
        TPrzypadek{"SpawPlanowanyBezWlokna",
                   "delete from WLOKNO where ID = 4005",
                   4,
                   "Niepełne dane",
                   {Niepelny,
                    "Spaw planowany TRASA_SW_POL.ID 11 (WLOKNO.ID 1117 i 4005): włókno WLOKNO.ID 4005 "
                    "(TRASA_SW_POL.ID_WLOKNO_2) bez wiersza w tabeli WLOKNO; pominięty na rysunku."}},
        TPrzypadek{"PonownyWezelTrasy",
                   "insert into WEZEL_KABEL (ID, ID_WEZEL, ID_ELEMENT, ID_TYP_ELEMENTU, LP) "
                   "values (107, 12, 1, 101, 7)",
                   4,
                   "Niepełne dane",
                   {Niepelny,
                    "Światłowód K-001 (SWIATLOWOD.ID 1): punkty trasy 2 (WEZEL_KABEL.ID 102) i 7 "
                    "(WEZEL_KABEL.ID 107) prowadzą do tego samego węzła WEZEL.ID 12; rysunek pokazuje "
                    "go raz."}},
        // K-002 leaves S-101 and comes back to it.
        TPrzypadek{"PonownyWezelTrasyOdgalezienia",
                   "insert into WEZEL_KABEL (ID, ID_WEZEL, ID_ELEMENT, ID_TYP_ELEMENTU, LP) "
                   "values (203, 12, 2, 101, 3)",
                   4,
                   "Niepełne dane",
                   {Niepelny,
                    "Światłowód K-002 (SWIATLOWOD.ID 2): punkty trasy 1 (WEZEL_KABEL.ID 201) i 3 "
                    "(WEZEL_KABEL.ID 203) prowadzą do tego samego węzła WEZEL.ID 12; rysunek pokazuje "
                    "go raz."}},
        TPrzypadek{"TenSamNumerPunktuTrasy",
                   "update WEZEL_KABEL set LP = 3 where ID = 104",
                   4,
                   "Niepełne dane",
                   {Niepelny,
                    "Światłowód K-001 (SWIATLOWOD.ID 1): punkty trasy WEZEL_KABEL.ID 103 i 104 mają "
                    "ten sam numer WEZEL_KABEL.LP 3; ich kolejność na rysunku jest przypadkowa."}},
        TPrzypadek{
            "WloknoSamoZSoba",
            "update WLOKNO set ID_GNIAZDO_2 = ID_GNIAZDO_1 where ID = 1009",
            3,
            Blad,
            {"Światłowód K-001 (SWIATLOWOD.ID 1), włókno WLOKNO.ID 1009: oba końce włókna są w jednym "
             "gnieździe GNIAZDO.ID 701041 (WLOKNO.ID_GNIAZDO_1 = WLOKNO.ID_GNIAZDO_2); włókno nie może "
             "być połączone samo ze sobą."}},
        TPrzypadek{
            "KolorPozaZakresem",
            "update WLOKNO set KOLOR = -1 where ID = 1009",
            3,
            Blad,
            {"Światłowód K-001 (SWIATLOWOD.ID 1), włókno WLOKNO.ID 1009: kolor WLOKNO.KOLOR -1 jest spoza "
             "zakresu kolorów od 0 do 16777215 (0xFFFFFF)."}},
        TPrzypadek{
            "KolorTubyOdgalezieniaPozaZakresem",
            "update WLOKNO set KOLORTUBY = 16777216 where ID = 2002",
            3,
            Blad,
            {"Światłowód K-002 (SWIATLOWOD.ID 2), włókno WLOKNO.ID 2002: kolor WLOKNO.KOLORTUBY 16777216 "
             "jest spoza zakresu kolorów od 0 do 16777215 (0xFFFFFF)."}},
        // K-002's fibre 2004 has no socket: the drawing never meets it, so what it lacks is
        // no gap of the drawing, which is the sample's.
        TPrzypadek{"OdgalezienieWloknoPozaRysunkiemBezKonca",
                   "update WLOKNO set ID_WEZEL_2 = NULL where ID = 2004",
                   0,
                   "",
                   {}},
        TPrzypadek{"OdgalezienieWloknoPozaRysunkiemBezKolorow",
                   "update WLOKNO set KOLOR = -1, KOLORTUBY = -1, ID_WEZEL_1 = 999 where ID = 2004",
                   0,
                   "",
                   {}},
        TPrzypadek{
            "KabelBezTypu",
            "update SWIATLOWOD set ID_TYP_SWIATLOWODU = 99 where ID = 1",
            3,
            Blad,
            {"Światłowód K-001 (SWIATLOWOD.ID 1): brak typu światłowodu TYP_SWIATLOWODU.ID 99 (wskazanego "
             "przez SWIATLOWOD.ID_TYP_SWIATLOWODU)."}},
        TPrzypadek{"KabelZPustymTypem",
                   "update SWIATLOWOD set ID_TYP_SWIATLOWODU = NULL where ID = 1",
                   3,
                   Blad,
                   {"Światłowód K-001 (SWIATLOWOD.ID 1): typ światłowodu nie jest podany (pusty "
                    "SWIATLOWOD.ID_TYP_SWIATLOWODU)."}}),
    [](const testing::TestParamInfo<TPrzypadek>& AInfo) { return std::string(AInfo.param.Nazwa); });

// The drawing's sockets are many: they are looked through in lists of a thousand (the most
// Oracle takes), and a gap at a socket of any of them is told once. The main cable's 1200 fibres
// start at the sockets 1 to 1200 of a switchboard in its first node; fibres of two other cables
// meet sockets of the first and of the second thousand.
TEST(BrakiDanychWielu, EverySocketOfTheDrawingIsLookedAt) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string baza = folder.filePath(QStringLiteral("siec.db")).toStdString();
    TParametrySyntetyczne parametry;
    parametry.Wezly = 2;
    parametry.Wlokna = 1200;
    // The damage adds cable K-9 (ID 9), whose two fibres have no second node and start at sockets
    // 5 and 1100. It also adds two fibres of cable 98, which has no SWIATLOWOD row, at sockets 3
    // and 1150. Each kind of gap thus has one socket in each thousand.
    ASSERT_NO_THROW(UtworzBaze(
        baza, [&parametry](sqlite3* ADb) { WypelnijSyntetyczna(ADb, parametry); },
        "insert into SWIATLOWOD (ID, NR, ID_TYP_SWIATLOWODU) values (9, 'K-9', 1);"
        "insert into WLOKNO (ID, ID_SWIATLOWOD, NR_WLOKNO, ID_WEZEL_1, ID_WEZEL_2, ID_GNIAZDO_1) values "
        "(90001, 9, '1', 1, NULL, 5), (90002, 9, '2', 1, NULL, 1100), "
        "(90003, 98, '1', 1, 2, 3), (90004, 98, '2', 1, 2, 1150);"));
    // Runs like a sample case, but on the synthetic network's own cable, which the message heading
    // calls SYN-1.
    const TWynik wynik = Uruchom(baza, IdKablaSyntetycznego);

    // Code 4 with a single "Niepełne dane" dialog, as in the sample cases where the drawing is
    // only incomplete.
    EXPECT_EQ(wynik.Kod, 4);
    ASSERT_EQ(wynik.Dialogi.size(), 1u);
    EXPECT_EQ(wynik.Dialogi[0].first.toStdString(), "Niepełne dane");
    // Three gap lines follow the heading: each K-9 fibre once, and cable 98 once with both of its
    // fibre ids. No line is repeated because the sockets fall in different thousands.
    EXPECT_EQ(
        wynik.Dialogi[0].second.toStdString(),
        Linie({"Rysunek światłowodu SYN-1 jest niepełny: w bazie danych brakuje danych, bez których część "
               "sieci nie została narysowana.",
               "Światłowód K-9 (SWIATLOWOD.ID 9): włókno 1 (WLOKNO.ID 90001) ma pusty WLOKNO.ID_WEZEL_2; "
               "pominięte na rysunku.",
               "Światłowód K-9 (SWIATLOWOD.ID 9): włókno 2 (WLOKNO.ID 90002) ma pusty WLOKNO.ID_WEZEL_2; "
               "pominięte na rysunku.",
               "Światłowód SWIATLOWOD.ID 98: brak wiersza w tabeli SWIATLOWOD; światłowód odchodzący od "
               "urządzeń rysunku pominięty (WLOKNO.ID 90003, 90004)."}));
}

} // namespace

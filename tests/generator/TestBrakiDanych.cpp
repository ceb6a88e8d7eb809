// Rows missing on one side of the statements' inner joins: the run says what is missing and
// where (cable, table, column, ids) instead of drawing less in silence. Each case damages one
// thing in the sample network (hostdb/PRZYKLAD.md) and runs the batch run in this process.
#include "BazaKabla.h"
#include "FibrolayMain.h"
#include "Przyklad.h"
#include "Schemat.h"
#include "StandinHost.h"
#include "Wspolne.h"
#include "vornDialog.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct TPrzypadek {
    const char* Nazwa;
    const char* Uszkodzenie;        // SQL run on the sample before the run
    int Kod;                        // of the batch run
    const char* Tytul;              // of the one message shown; empty: none; Blad: the error box
    std::vector<const char*> Linie; // the message, line by line
};

// The error box of an exception carries the application's name.
const char* const Blad = "(application)";

void PrintTo(const TPrzypadek& APrzypadek, std::ostream* AStrumien) {
    *AStrumien << APrzypadek.Nazwa;
}

void UtworzPrzyklad(const std::string& APlik, const char* AUszkodzenie) {
    sqlite3* db = nullptr;
    if (sqlite3_open(APlik.c_str(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot create " + APlik);
    std::string blad;
    try {
        UtworzSchemat(db);
        WypelnijPrzyklad(db);
        char* tekst = nullptr;
        if (sqlite3_exec(db, AUszkodzenie, nullptr, nullptr, &tekst) != SQLITE_OK) {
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

class BrakiDanych : public testing::TestWithParam<TPrzypadek> {};

TEST_P(BrakiDanych, NameWhatIsMissingAndWhere) {
    const TPrzypadek& p = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string baza = folder.filePath(QStringLiteral("przyklad.db")).toStdString();
    ASSERT_NO_THROW(UtworzPrzyklad(baza, p.Uszkodzenie));
    UsunUstawienia();
    ResetujWspolne();
    TOpcjeHosta opcje;
    opcje.Database = baza;
    opcje.ElementId = IdKablaPrzykladu;
    UstawOpcjeHosta(opcje);

    std::vector<std::pair<QString, QString>> dialogi;
    const TPokazModalnie poprzednia = UstawPokazModalnie([&dialogi](QDialog& ADialog, const QString& ATresc) {
        dialogi.emplace_back(ADialog.windowTitle(), ATresc);
        return KliknijDomyslny(ADialog);
    });
    int kod = -1;
    {
        TQsKabelMainForm forma;
        try {
            forma.FormCreate();
            kod = forma.UruchomWsadowo({});
        } catch (const std::exception& E) {
            TQsKabelMainForm::ApplicationEvents1Exception(E);
            kod = 3;
        }
    }
    UstawPokazModalnie(poprzednia);
    ZwolnijStandin();
    ResetujWspolne();

    EXPECT_EQ(kod, p.Kod);
    if (*p.Tytul == '\0') {
        EXPECT_TRUE(dialogi.empty()) << dialogi.front().second.toStdString();
        return;
    }
    ASSERT_EQ(dialogi.size(), 1u);
    EXPECT_EQ(dialogi[0].first.toStdString(),
              p.Tytul == Blad ? QCoreApplication::applicationName().toStdString() : p.Tytul);
    QStringList linie;
    for (const char* linia : p.Linie)
        linie << QString::fromUtf8(linia);
    EXPECT_EQ(dialogi[0].second.toStdString(), linie.join(QStringLiteral("\r\n")).toStdString());
}

const char* const Niepelny =
    "Rysunek światłowodu K-001 jest niepełny: w bazie danych brakuje danych, bez których część sieci nie "
    "została narysowana.";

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

} // namespace

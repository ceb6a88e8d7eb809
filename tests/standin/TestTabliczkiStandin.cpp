// The cable in the PDF's title block: read with the run's logon from the embedded database and
// through ODBC alike; what it says for an id of no cable, a cable without its type row, hostile
// text, and a database that cannot be read (the drawing is written all the same).
#include "RysunekTestowy.h"
#include "StandinHost.h"
#include "ZrodloOdbc.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr const char* Haslo = "Tajne-Haslo-9";

enum class TDostep { Plik, Odbc };

struct TPrzypadekTabliczki {
    const char* Opis;
    int Element;
    const char* Kabel; // the title block's "Kabel ..., typ ..." as it must read
    const char* Tytul; // the PDF's title
};

class Tabliczka : public testing::TestWithParam<TDostep> {
protected:
    void SetUp() override {
        unsetenv("VORNGIS_STANDIN_FAIL");
        setenv("VORNGIS_PASSWORD", Haslo, 1);
        ZapewnijAplikacje();
        ASSERT_TRUE(FKatalog.isValid());
        FBaza = Plik("siec.db");
        // Fibre cable 11 with its type, 12 whose type row is missing; copper cable 21, and a
        // copper cable 11 that the fibre cable of the same id hides; the text of cable 13 has
        // ESC, NUL, a byte that is not UTF-8 and a Polish letter.
        Wykonaj(
            FBaza,
            "CREATE TABLE TYP_SWIATLOWODU (ID INTEGER PRIMARY KEY, NAZWA VARCHAR2(100));"
            "CREATE TABLE SWIATLOWOD (ID INTEGER PRIMARY KEY, NR VARCHAR2(50), ID_TYP_SWIATLOWODU INTEGER);"
            "CREATE TABLE TYP_KABLA_CU (ID INTEGER PRIMARY KEY, NAZWA VARCHAR2(100));"
            "CREATE TABLE KABEL_CU (ID INTEGER PRIMARY KEY, NR VARCHAR2(50), ID_TYP_KABLA_CU INTEGER);"
            "INSERT INTO TYP_SWIATLOWODU VALUES (3, 'Z-XOTKtsdD 48J Łęczna');"
            "INSERT INTO SWIATLOWOD VALUES (11, 'KŁ-Żółć/7', 3);"
            "INSERT INTO SWIATLOWOD VALUES (12, 'K-012', 99);"
            "INSERT INTO SWIATLOWOD VALUES (13, 'K' || char(27) || char(0) || '1' || CAST(x'ff' AS TEXT) || "
            "'ą', 3);"
            "INSERT INTO TYP_KABLA_CU VALUES (5, 'XzTKMXpw 10x4x0,5 Ćmielów');"
            "INSERT INTO KABEL_CU VALUES (21, 'CU-ś 1', 5);"
            "INSERT INTO KABEL_CU VALUES (11, 'CU-ukryty', 5);"
            "CREATE TABLE KOLOR (ID INTEGER PRIMARY KEY, NAZWA VARCHAR2(50), KOLOR INTEGER);"
            "INSERT INTO KOLOR VALUES (1, 'czarny', 0);"
            "INSERT INTO KOLOR VALUES (2, 'czerwień żelazowa', 255);"
            "INSERT INTO KOLOR VALUES (3, 'czerwony', 255);");
    }
    void TearDown() override { unsetenv("VORNGIS_PASSWORD"); }

    std::string Plik(const char* ANazwa) const {
        return FKatalog.filePath(QString::fromUtf8(ANazwa)).toStdString();
    }

    static void Wykonaj(const std::string& APlik, const char* ASql) {
        sqlite3* Baza = nullptr;
        ASSERT_EQ(sqlite3_open(APlik.c_str(), &Baza), SQLITE_OK);
        char* Blad = nullptr;
        const int Wynik = sqlite3_exec(Baza, ASql, nullptr, nullptr, &Blad);
        const std::string Tekst = Blad ? Blad : "";
        sqlite3_free(Blad);
        sqlite3_close(Baza);
        ASSERT_EQ(Wynik, SQLITE_OK) << Tekst;
    }

    // The database as the run names it: the file, or the file through the SQLite ODBC driver.
    std::string Nazwa(const std::string& APlik) const {
        return GetParam() == TDostep::Plik ? APlik : ZrodloOdbc::NazwaBazy(APlik);
    }

    // A PDF of one line for element AElement on database ABaza: the title block's text on
    // the overview page, the PDF's title, and what went to standard error.
    struct TWynik {
        QString Strona;
        std::string Tytul;
        std::string Bledy;
    };
    // AKolor: the line's colour.
    TWynik Narysuj(const std::string& ABaza, int AElement, TColor AKolor = 0) {
        TOpcjeHosta Opcje;
        Opcje.Database = ABaza;
        Opcje.User = "jan";
        Opcje.ElementId = AElement;
        Opcje.Page = "A4-landscape";
        Opcje.Documents = {Plik("t.pdf")};
        testing::internal::CaptureStderr();
        {
            TStandinSchemaManager Manager(Opcje);
            std::shared_ptr<IOLESchema> Schema;
            Manager.GetActiveSchema(Schema);
            int Id = 0;
            Schema->BeginUpdate();
            Schema->AddLine(5, 5, 100, 5, 1, 0, AKolor, Id);
            Schema->FinishDrawing();
            Schema->EndUpdate();
        }
        TWynik Wynik;
        Wynik.Bledy = testing::internal::GetCapturedStderr();
        const QString Pdf = QString::fromStdString(Plik("t.pdf"));
        Wynik.Strona =
            QString::fromUtf8(Uruchom(QStringLiteral("pdftotext"), {"-f", "1", "-l", "1", Pdf, "-"}).second);
        const QString Info = QString::fromUtf8(Uruchom(QStringLiteral("pdfinfo"), {Pdf}).second);
        for (const QString& Wiersz : Info.split(u'\n'))
            if (Wiersz.startsWith(QLatin1String("Title:")))
                Wynik.Tytul = Wiersz.mid(6).trimmed().toStdString();
        return Wynik;
    }

    QTemporaryDir FKatalog;
    std::string FBaza;
};

TEST_P(Tabliczka, NamesTheCableAsTheInventoryHasIt) {
    const TPrzypadekTabliczki Przypadki[] = {
        {"fibre cable", 11, "Kabel KŁ-Żółć/7, typ Z-XOTKtsdD 48J Łęczna", "Schemat kabla KŁ-Żółć/7"},
        {"copper cable", 21, "Kabel CU-ś 1, typ XzTKMXpw 10x4x0,5 Ćmielów", "Schemat kabla CU-ś 1"},
        {"no type row", 12, "Kabel K-012, typ nieznany", "Schemat kabla K-012"},
        {"no such cable", 30, "Kabel element 30, typ nieznany", "Schemat kabla element 30"},
    };
    for (const auto& P : Przypadki) {
        const TWynik W = Narysuj(Nazwa(FBaza), P.Element);
        EXPECT_EQ(W.Strona.count(QString::fromUtf8(P.Kabel)), 1) << P.Opis << "\n" << W.Strona.toStdString();
        EXPECT_EQ(W.Tytul, P.Tytul) << P.Opis;
        EXPECT_EQ(W.Bledy, "") << P.Opis;
    }
}

// Control characters and bytes that are not UTF-8 show as U+FFFD. The embedded database hands
// out the whole text, past the NUL; the SQLite ODBC driver ends a text at a NUL (Oracle's hands
// it out whole, and the data access layer keeps what it gets).
TEST_P(Tabliczka, HostileTextIsShownReplaced) {
    const QString Z(QChar(0xFFFD));
    const QString Oczekiwany = GetParam() == TDostep::Plik
                                   ? QStringLiteral("Kabel K") + Z + Z + u'1' + Z + u'ą'
                                   : QStringLiteral("Kabel K") + Z;
    const TWynik W = Narysuj(Nazwa(FBaza), 13);
    EXPECT_EQ(W.Strona.count(Oczekiwany + QStringLiteral(", typ Z-XOTKtsdD 48J Łęczna")), 1)
        << W.Strona.toStdString();
}

// A database that cannot be read leaves the title as for no cable, says why on standard
// error without the password, and the drawing is written.
TEST_P(Tabliczka, ADatabaseThatCannotBeReadLeavesTheTitleWithoutTheCable) {
    struct TPrzypadek {
        const char* Opis;
        std::string Baza;
        const char* Powod; // in the warning
    };
    const std::string BezTabel = Plik("pusta.db");
    Wykonaj(BezTabel, "CREATE TABLE INNA (ID INTEGER)");
    const std::string Zablokowana = Plik("zablokowana.db");
    Wykonaj(Zablokowana, "CREATE TABLE SWIATLOWOD (ID INTEGER PRIMARY KEY, NR VARCHAR2(50))");
    sqlite3* Blokada = nullptr;
    ASSERT_EQ(sqlite3_open(Zablokowana.c_str(), &Blokada), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(Blokada, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const TPrzypadek Przypadki[] = {
        {"no tables", BezTabel, "SWIATLOWOD"},
        {"locked", Zablokowana, "locked"},
        {"no such file", Plik("brak.db"), "brak.db"},
    };
    for (const auto& P : Przypadki) {
        const TWynik W = Narysuj(Nazwa(P.Baza), 11);
        EXPECT_EQ(W.Strona.count(QStringLiteral("Kabel element 11, typ nieznany")), 1)
            << P.Opis << "\n"
            << W.Strona.toStdString();
        EXPECT_EQ(W.Tytul, "Schemat kabla element 11") << P.Opis;
        EXPECT_NE(W.Bledy.find("tabliczka rysunkowa bez numeru i typu kabla elementu 11: "),
                  std::string::npos)
            << P.Opis << ": " << W.Bledy;
        EXPECT_NE(W.Bledy.find(P.Powod), std::string::npos) << P.Opis << ": " << W.Bledy;
        EXPECT_EQ(W.Bledy.find(Haslo), std::string::npos) << P.Opis << ": " << W.Bledy;
    }
    sqlite3_exec(Blokada, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(Blokada);
}

// A password in the database's name (an ODBC connection string's PWD and PASSWORD, any letter
// case, one in braces; a file whose name holds "PWD=") reaches none of the four documents nor
// standard error: the logons are recorded with "***" for each value, while the logon itself
// is handed the name as given and reads the title block's cable with it.
TEST_P(Tabliczka, APasswordInTheDatabasesNameReachesNoDocument) {
    std::string Baza, Oczekiwana;
    if (GetParam() == TDostep::Odbc) {
        Baza = Nazwa(FBaza) + ";pwd=CsSecret456;PassWord={Sek;ret}}77}";
        Oczekiwana = Nazwa(FBaza) + ";pwd=***;PassWord=***";
    } else {
        Baza = Plik("siec;PWD=CsSecret456");
        std::filesystem::copy_file(FBaza, Baza);
        Oczekiwana = Plik("siec;PWD=***");
    }
    TOpcjeHosta Opcje;
    Opcje.Database = Baza;
    Opcje.SystemDatabase = Baza;
    Opcje.User = "jan";
    Opcje.ElementId = 11;
    Opcje.Documents = {Plik("t.jsonl"), Plik("t.svg"), Plik("t.png"), Plik("t.pdf")};
    testing::internal::CaptureStderr();
    {
        TStandinSchemaManager Manager(Opcje);
        std::string Database, UserName, Password;
        EXPECT_EQ(Manager.GetLogonInfo(Database, UserName, Password), S_OK);
        EXPECT_EQ(Database, Baza); // the logon itself gets the name as given
        EXPECT_EQ(Manager.GetSystemLogonInfo(Database, UserName, Password), S_OK);
        EXPECT_EQ(Database, Baza);
        std::shared_ptr<IOLESchema> Schema;
        Manager.GetActiveSchema(Schema);
        int Id = 0;
        Schema->BeginUpdate();
        Schema->AddLine(5, 5, 100, 5, 1, 0, 0, Id);
        Schema->FinishDrawing();
        Schema->EndUpdate();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const std::string Slad = Czytaj(Plik("t.jsonl"));
    std::string Oczekiwane;
    for (const char C : Oczekiwana) // as JSON writes it
        Oczekiwane += C == '\\' || C == '"' ? std::string("\\") + C : std::string(1, C);
    EXPECT_NE(Slad.find("{\"op\":\"GetLogonInfo\",\"Database\":\"" + Oczekiwane + "\",\"UserName\":\"jan\"}"),
              std::string::npos)
        << Slad.substr(0, 600);
    EXPECT_NE(Slad.find("{\"op\":\"GetSystemLogonInfo\",\"Database\":\"" + Oczekiwane + "\""),
              std::string::npos);
    const QString Pdf = QString::fromStdString(Plik("t.pdf"));
    const std::string TekstPdf = Uruchom(QStringLiteral("pdftotext"), {Pdf, "-"}).second.toStdString();
    EXPECT_NE(TekstPdf.find("Kabel KŁ-Żółć/7"), std::string::npos) << TekstPdf; // read with the logon
    for (const std::string& Tresc :
         {Slad, Czytaj(Plik("t.svg")), Czytaj(Plik("t.png")), Czytaj(Plik("t.pdf")), TekstPdf})
        for (const char* Sekret : {"CsSecret456", "Sek;ret", "ret}}77", "ret}77"})
            EXPECT_EQ(Tresc.find(Sekret), std::string::npos) << Sekret;
}

// The legend names a colour as the database's colour table does, its first row for the colour:
// the red line's row says "czerwień żelazowa". A colour the table lacks gives its code.
TEST_P(Tabliczka, LegendNamesColoursAsTheDatabaseDoes) {
    const TWynik Czerwona = Narysuj(Nazwa(FBaza), 11, 0x0000FF);
    EXPECT_EQ(Czerwona.Strona.count(QString::fromUtf8("czerwień żelazowa")), 1)
        << Czerwona.Strona.toStdString();
    EXPECT_EQ(Czerwona.Strona.count(QStringLiteral("czerwony")), 0) << Czerwona.Strona.toStdString();
    EXPECT_EQ(Czerwona.Bledy, "");
    const TWynik Inna = Narysuj(Nazwa(FBaza), 11, 0x00FF80);
    EXPECT_EQ(Inna.Strona.count(QStringLiteral("#80ff00")), 1) << Inna.Strona.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Dostep, Tabliczka, testing::Values(TDostep::Plik, TDostep::Odbc),
                         [](const testing::TestParamInfo<TDostep>& AInfo) {
                             return AInfo.param == TDostep::Plik ? "File" : "Odbc";
                         });

} // namespace

// The drawing does not depend on how fast the database answers: the whole batch run, once
// with the views written with subqueries and the statement caches on, once with WEZEL_V as
// a LEFT JOIN and every statement translated and prepared anew (VORNGIS_SQL_NO_CACHE),
// must make the same host calls with the same arguments in the same order. Nor does it
// depend on the road to the database: through ODBC (the SQLite ODBC driver on the same
// file) the run makes the same calls as through the embedded backend.
#include "FibrolayMain.h"
#include "Przyklad.h"
#include "Schemat.h"
#include "SchemaRegistryStorage.h"
#include "StandinHost.h"
#include "Syntetyczna.h"
#include "ZrodloOdbc.h"
#include "vornDialog.h"

#include <QCryptographicHash>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using TWypelnij = std::function<void(sqlite3*)>;

void UtworzBaze(const std::string& APlik, TPostacWidokow APostac, const TWypelnij& AWypelnij) {
    sqlite3* db = nullptr;
    if (sqlite3_open(APlik.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot create " + APlik);
    }
    try {
        UtworzSchemat(db, APostac);
        AWypelnij(db);
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

struct TPrzebieg {
    int Kod = -1;
    std::string Komunikaty;
    std::vector<std::string> Slad; // the database's path written as <baza>
};

std::string BezSciezki(std::string ALinia, const std::string& ASciezka) {
    for (std::size_t p = ALinia.find(ASciezka); p != std::string::npos; p = ALinia.find(ASciezka, p))
        ALinia.replace(p, ASciezka.size(), "<baza>");
    return ALinia;
}

// One batch run of cable AIdKabla in this process, every option at its default or, with
// AWszystkieOpcje, every yes/no option switched on.
TPrzebieg Uruchom(const std::string& ABaza, int AIdKabla, bool AWszystkieOpcje) {
    TOpcjeHosta opcje;
    opcje.Database = ABaza;
    opcje.ElementId = AIdKabla;
    UstawOpcjeHosta(opcje);
    std::vector<TZmianaUstawienia> zmiany;
    for (const TUstawienie& u : Ustawienia())
        zmiany.emplace_back(QString::fromLatin1(u.Nazwa), AWszystkieOpcje && u.Logiczne ? 1 : u.Domyslna);

    TPrzebieg przebieg;
    TPokazModalnie poprzednie = UstawPokazModalnie([&przebieg](QDialog& ADialog, const QString& ATresc) {
        przebieg.Komunikaty += ATresc.toStdString() + "\n";
        return KliknijDomyslny(ADialog);
    });
    {
        TQsKabelMainForm forma;
        forma.FormCreate();
        if (!forma.Zamkniety())
            przebieg.Kod = forma.UruchomWsadowo(zmiany);
    }
    UstawPokazModalnie(std::move(poprzednie));
    if (const auto host = OstatniStandin())
        for (const std::string& linia : host->Slad())
            przebieg.Slad.push_back(BezSciezki(linia, ABaza));
    ZwolnijStandin();
    return przebieg;
}

class TSzybkosc {
public:
    explicit TSzybkosc(bool AWlaczona) {
        if (AWlaczona)
            qunsetenv("VORNGIS_SQL_NO_CACHE");
        else
            qputenv("VORNGIS_SQL_NO_CACHE", "1");
    }
    ~TSzybkosc() { qunsetenv("VORNGIS_SQL_NO_CACHE"); }
    TSzybkosc(const TSzybkosc&) = delete;
    TSzybkosc& operator=(const TSzybkosc&) = delete;
};

int Liczba(const std::vector<std::string>& ASlad, const std::string& AOperacja) {
    int n = 0;
    for (const std::string& linia : ASlad)
        n += linia.rfind("{\"op\":\"" + AOperacja + "\"", 0) == 0;
    return n;
}

struct TSiec {
    const char* Nazwa;
    int IdKabla;
    TWypelnij Wypelnij;
    int MinimumLinii; // a full drawing has at least that many lines and polylines
};

void PrintTo(const TSiec& ASiec, std::ostream* AStrumien) {
    *AStrumien << ASiec.Nazwa;
}

class TaSamRysunek : public testing::TestWithParam<TSiec> {};

TEST_P(TaSamRysunek, WithTheSpeedUpsOnAndOff) {
    const TSiec& siec = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string szybka = folder.filePath(QStringLiteral("szybka.db")).toStdString();
    const std::string prosta = folder.filePath(QStringLiteral("prosta.db")).toStdString();
    UtworzBaze(szybka, TPostacWidokow::Podzapytania, siec.Wypelnij);
    UtworzBaze(prosta, TPostacWidokow::Zlaczenia, siec.Wypelnij);

    for (const bool wszystkieOpcje : {false, true}) {
        SCOPED_TRACE(wszystkieOpcje ? "every option on" : "default options");
        TPrzebieg z, bez;
        {
            TSzybkosc wlaczona(true);
            z = Uruchom(szybka, siec.IdKabla, wszystkieOpcje);
        }
        {
            TSzybkosc wylaczona(false);
            bez = Uruchom(prosta, siec.IdKabla, wszystkieOpcje);
        }
        EXPECT_EQ(z.Kod, 0) << z.Komunikaty;
        EXPECT_EQ(z.Kod, bez.Kod);
        EXPECT_EQ(z.Komunikaty, bez.Komunikaty);
        EXPECT_GE(Liczba(z.Slad, "AddLine") + Liczba(z.Slad, "AddPolyline"), siec.MinimumLinii);
        ASSERT_EQ(z.Slad.size(), bez.Slad.size());
        for (std::size_t i = 0; i < z.Slad.size(); ++i)
            ASSERT_EQ(z.Slad[i], bez.Slad[i]) << "call " << i + 1;
    }
}

TEST_P(TaSamRysunek, ThroughOdbcAsThroughTheEmbeddedBackend) {
    const TSiec& siec = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string plik = folder.filePath(QStringLiteral("siec.db")).toStdString();
    UtworzBaze(plik, TPostacWidokow::Podzapytania, siec.Wypelnij);
    TSzybkosc wlaczona(true);
    for (const bool wszystkieOpcje : {false, true}) {
        SCOPED_TRACE(wszystkieOpcje ? "every option on" : "default options");
        const TPrzebieg wbudowana = Uruchom(plik, siec.IdKabla, wszystkieOpcje);
        const TPrzebieg odbc = Uruchom(ZrodloOdbc::NazwaBazy(plik), siec.IdKabla, wszystkieOpcje);
        EXPECT_EQ(wbudowana.Kod, 0) << wbudowana.Komunikaty;
        EXPECT_EQ(odbc.Kod, 0) << odbc.Komunikaty;
        EXPECT_EQ(odbc.Komunikaty, wbudowana.Komunikaty);
        EXPECT_GE(Liczba(odbc.Slad, "AddLine") + Liczba(odbc.Slad, "AddPolyline"), siec.MinimumLinii);
        ASSERT_EQ(odbc.Slad.size(), wbudowana.Slad.size());
        for (std::size_t i = 0; i < odbc.Slad.size(); ++i)
            ASSERT_EQ(odbc.Slad[i], wbudowana.Slad[i]) << "call " << i + 1;
    }
}

TWypelnij Syntetyczna(int AWezly, int AWlokna, int AOdgalezienia, int AGlebokosc, std::uint64_t AZiarno) {
    return [=](sqlite3* ADb) {
        TParametrySyntetyczne p;
        p.Wezly = AWezly;
        p.Wlokna = AWlokna;
        p.Odgalezienia = AOdgalezienia;
        p.Glebokosc = AGlebokosc;
        p.Ziarno = AZiarno;
        WypelnijSyntetyczna(ADb, p);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Sieci, TaSamRysunek,
    testing::Values(TSiec{"Przyklad", IdKablaPrzykladu, WypelnijPrzyklad, 100},
                    TSiec{"Syntetyczna30", IdKablaSyntetycznego, Syntetyczna(30, 48, 6, 2, 7), 400},
                    TSiec{"Syntetyczna60", IdKablaSyntetycznego, Syntetyczna(60, 96, 10, 3, 11), 1200}),
    [](const testing::TestParamInfo<TSiec>& AInfo) { return std::string(AInfo.param.Nazwa); });

// The drawings of two synthetic networks as the program drew them before its model was
// made faster, pinned by the number of calls and the SHA-256 of the trace (a line per call
// and a line feed after each, the database's path written as <baza>). The speed-ups on and
// off above cannot see a change in the model; this can.
struct TRysunekPrzypiety {
    const char* Nazwa;
    TWypelnij Wypelnij;
    std::size_t Wywolania;
    const char* Sha256;
};

void PrintTo(const TRysunekPrzypiety& ARysunek, std::ostream* AStrumien) {
    *AStrumien << ARysunek.Nazwa;
}

class RysunekPrzypiety : public testing::TestWithParam<TRysunekPrzypiety> {};

TEST_P(RysunekPrzypiety, TraceIsTheDrawingOfBefore) {
    const TRysunekPrzypiety& rysunek = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string baza = folder.filePath(QStringLiteral("siec.db")).toStdString();
    UtworzBaze(baza, TPostacWidokow::Podzapytania, rysunek.Wypelnij);
    TSzybkosc wlaczona(true);
    const TPrzebieg przebieg = Uruchom(baza, IdKablaSyntetycznego, false);
    ASSERT_EQ(przebieg.Kod, 0) << przebieg.Komunikaty;
    EXPECT_EQ(przebieg.Slad.size(), rysunek.Wywolania);
    QCryptographicHash skrot(QCryptographicHash::Sha256);
    for (const std::string& linia : przebieg.Slad) {
        skrot.addData(QByteArrayView(linia.data(), static_cast<qsizetype>(linia.size())));
        skrot.addData(QByteArrayView("\n", 1));
    }
    EXPECT_EQ(skrot.result().toHex().toStdString(), rysunek.Sha256);
}

INSTANTIATE_TEST_SUITE_P(
    Sieci, RysunekPrzypiety,
    testing::Values(TRysunekPrzypiety{"Syntetyczna30", Syntetyczna(30, 48, 6, 2, 7), 11488,
                                      "b20075305b5d2cc578955fe0d124aab8122a5df67a8b2c49fbbeb68a18000b00"},
                    TRysunekPrzypiety{"Syntetyczna60", Syntetyczna(60, 96, 10, 3, 11), 36414,
                                      "6a9fbc82a0d098cdb25e6747a1afedbdd8e7a2de0a73e6469d990068c9216681"}),
    [](const testing::TestParamInfo<TRysunekPrzypiety>& AInfo) { return std::string(AInfo.param.Nazwa); });

} // namespace

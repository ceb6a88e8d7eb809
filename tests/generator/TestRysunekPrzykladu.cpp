// The sample cable K-001 drawn by the program in batch mode: the structure of the trace as
// the sample network gives it (hostdb/PRZYKLAD.md), every option that changes the drawing,
// and the stored reference trace of the whole drawing.
#include "BazaKabla.h"
#include "Przyklad.h"
#include "Schemat.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>

namespace {

// Fibres the drawing holds: all of K-001 (36), K-002 1-3 (2004 has no socket, so no splice
// leads to it), K-003, K-004 (4005 and 4006 through the planned splices), K-005, K-006.
std::set<int> WloknaPrzykladu() {
    std::set<int> wynik;
    for (int id = 1001; id <= 1012; ++id)
        wynik.insert(id);
    for (int id = 1113; id <= 1124; ++id)
        wynik.insert(id);
    for (int id = 1213; id <= 1224; ++id)
        wynik.insert(id);
    for (int id :
         {2001, 2002, 2003, 3001, 3002, 4001, 4002, 4003, 4004, 4005, 4006, 5001, 5002, 5003, 6001, 6002})
        wynik.insert(id);
    return wynik;
}

// Route points of all six cables (their element ids) and the schema types of route points.
const std::set<int> WezlyPrzykladu{201, 101, 102, 301, 401, 202, 103, 203, 104, 204, 205};
const std::set<int> TypyWezlow{11101, 11104, 11105, 72};

struct TRysunek {
    int Kod = -1;
    QString Bledy;
    QByteArray Slad;
    std::vector<QJsonObject> Wywolania;

    int Liczba(const char* AOperacja) const {
        int n = 0;
        for (const QJsonObject& w : Wywolania)
            n += w[QStringLiteral("op")].toString() == QLatin1String(AOperacja);
        return n;
    }
};

class RysunekPrzykladu : public testing::Test {
protected:
    static void SetUpTestSuite() {
        Folder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(Folder->isValid());
        QDir(Folder->path()).mkpath(QStringLiteral("config"));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(Folder->filePath(QStringLiteral("sample.db")).toUtf8().constData(), &db),
                  SQLITE_OK);
        UtworzSchemat(db);
        WypelnijPrzyklad(db);
        sqlite3_close(db);
    }
    static void TearDownTestSuite() { Folder.reset(); }

    // fibrolay --batch on the sample with the stored defaults and the given settings, in the
    // user's locale "C" unless AJezyk gives other locale variables (LC_ALL, LOCPATH).
    static TRysunek Rysuj(const QStringList& AUstawienia = {},
                          const std::map<QString, QString>& AJezyk = {
                              {QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")}}) {
        QStringList argumenty{QStringLiteral("--batch"),         QStringLiteral("--database"),
                              QStringLiteral("sample.db"),       QStringLiteral("--element"),
                              QString::number(IdKablaPrzykladu), QStringLiteral("--document"),
                              QStringLiteral("rysunek.jsonl")};
        for (const QString& ustawienie : AUstawienia)
            argumenty << QStringLiteral("--set") << ustawienie;
        QFile::remove(Folder->filePath(QStringLiteral("rysunek.jsonl")));
        QProcessEnvironment srodowisko = SrodowiskoProgramu(Folder->filePath(QStringLiteral("config")));
        for (const char* zmienna : {"LANG", "LANGUAGE", "LC_ALL", "LC_NUMERIC", "LOCPATH"})
            srodowisko.remove(QString::fromLatin1(zmienna));
        for (const auto& [zmienna, wartosc] : AJezyk)
            srodowisko.insert(zmienna, wartosc);
        const TWynikProgramu proces =
            UruchomProgram(QStringLiteral(FIBROLAY_PROGRAM), argumenty, srodowisko, Folder->path());
        TRysunek wynik;
        wynik.Kod = proces.Kod;
        wynik.Bledy = proces.Bledy;
        if (wynik.Kod == -1)
            return wynik;
        QFile plik(Folder->filePath(QStringLiteral("rysunek.jsonl")));
        if (plik.open(QIODevice::ReadOnly))
            wynik.Slad = plik.readAll();
        for (const QByteArray& wiersz : wynik.Slad.split('\n'))
            if (!wiersz.isEmpty())
                wynik.Wywolania.push_back(QJsonDocument::fromJson(wiersz).object());
        return wynik;
    }

    static QString Tekst(const char* ATekst) { return QString::fromUtf8(ATekst); }
    static int Int(const QJsonObject& AObiekt, const char* ANazwa) { return AObiekt[Tekst(ANazwa)].toInt(); }
    static bool Jest(const QJsonObject& AObiekt, const char* AOperacja) {
        return AObiekt[QStringLiteral("op")].toString() == Tekst(AOperacja);
    }

    // Every call succeeded and every binding names objects drawn before it.
    static void SprawdzPoprawnosc(const TRysunek& ARysunek) {
        ASSERT_EQ(ARysunek.Kod, 0) << ARysunek.Bledy.toStdString();
        ASSERT_FALSE(ARysunek.Wywolania.empty());
        std::set<int> obiekty;
        for (const QJsonObject& w : ARysunek.Wywolania) {
            EXPECT_FALSE(w.contains(QStringLiteral("failed"))) << QJsonDocument(w).toJson().toStdString();
            if (Jest(w, "ConnectLine")) {
                EXPECT_TRUE(obiekty.count(Int(w, "TargetObjectId")))
                    << QJsonDocument(w).toJson().toStdString();
                EXPECT_TRUE(obiekty.count(Int(w, "LineObjectId"))) << QJsonDocument(w).toJson().toStdString();
            } else if (Jest(w, "AttachObject")) {
                // 0: the id of an element that drew nothing of its own; it binds nothing.
                EXPECT_TRUE(obiekty.count(Int(w, "ParentObjectId")))
                    << QJsonDocument(w).toJson().toStdString();
                EXPECT_TRUE(Int(w, "ObjectId") == 0 || obiekty.count(Int(w, "ObjectId")))
                    << QJsonDocument(w).toJson().toStdString();
            } else if (w.contains(QStringLiteral("ObjectId"))) {
                obiekty.insert(Int(w, "ObjectId"));
            }
        }
        EXPECT_EQ(ARysunek.Liczba("FinishDrawing"), 1);
        EXPECT_TRUE(Jest(ARysunek.Wywolania.back(), "ReleaseSchema") ||
                    Jest(ARysunek.Wywolania.back(), "EndUpdate"));
    }

    static std::unique_ptr<QTemporaryDir> Folder;
};

std::unique_ptr<QTemporaryDir> RysunekPrzykladu::Folder;

TEST_F(RysunekPrzykladu, EveryFibreOnceEveryNodeBoxedEveryBranchCableMarked) {
    const TRysunek rysunek = Rysuj();
    SprawdzPoprawnosc(rysunek);

    std::map<int, int> polilinieWlokien;      // fibre id -> polylines
    std::map<int, int> obiektyWlokien;        // polyline ObjectId -> its number of points
    std::map<int, std::vector<int>> wiazania; // polyline ObjectId -> bound vertices
    std::map<int, int> ramkiWezlow;           // node id -> closed boxes (unrolled and straight)
    std::set<int> kableZOpisami;              // cables with section brackets
    std::set<int> kableProste;                // cables of the straight drawing
    for (const QJsonObject& w : rysunek.Wywolania) {
        if (Jest(w, "AddPolyline")) {
            const int typ = Int(w, "SchemaType");
            if (typ == 10048) {
                ++polilinieWlokien[Int(w, "ElementId")];
                obiektyWlokien[Int(w, "ObjectId")] = w[QStringLiteral("points")].toArray().size();
            } else if (TypyWezlow.count(typ) && Int(w, "ShapeKind") == 4 &&
                       w[QStringLiteral("Closed")].toBool()) {
                ++ramkiWezlow[Int(w, "ElementId")];
            } else if (typ == 11106 && Int(w, "ShapeKind") == 2) {
                kableProste.insert(Int(w, "ElementId"));
            }
        } else if (Jest(w, "AddRectangle") && Int(w, "SchemaType") == 11106) {
            kableZOpisami.insert(Int(w, "ElementId"));
        } else if (Jest(w, "ConnectLine") && obiektyWlokien.count(Int(w, "LineObjectId"))) {
            wiazania[Int(w, "LineObjectId")].push_back(Int(w, "PointIndex"));
        }
    }

    std::set<int> wlokna;
    for (const auto& [id, liczba] : polilinieWlokien) {
        wlokna.insert(id);
        EXPECT_EQ(liczba, 1) << "fibre " << id;
    }
    EXPECT_EQ(wlokna, WloknaPrzykladu());
    for (const auto& [obiekt, punkty] : obiektyWlokien)
        EXPECT_EQ(wiazania[obiekt], (std::vector<int>{0, punkty - 1})) << "polyline " << obiekt;

    std::set<int> wezly;
    for (const auto& [id, liczba] : ramkiWezlow) {
        wezly.insert(id);
        EXPECT_EQ(liczba, 2) << "node " << id; // its box and its square in the straight drawing
    }
    EXPECT_EQ(wezly, WezlyPrzykladu);
    EXPECT_EQ(kableZOpisami, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(kableProste, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(RysunekPrzykladu, CableAsOneLineRunsEveryCableFromNodeToNode) {
    const TRysunek rysunek =
        Rysuj({QStringLiteral("WloknaSwiatlowodu=0"), QStringLiteral("SwiatlowodProsty=0")});
    SprawdzPoprawnosc(rysunek);
    std::map<int, int> biegi;
    for (const QJsonObject& w : rysunek.Wywolania)
        if (Jest(w, "AddPolyline") && Int(w, "SchemaType") == 11106 && Int(w, "LineWidth") == 3)
            ++biegi[Int(w, "ElementId")];
    // K-001 joins its six nodes; each branch cable runs from its parent to its one far node.
    EXPECT_EQ(biegi, (std::map<int, int>{{1, 5}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}));
    EXPECT_EQ(rysunek.Liczba("ConnectLine"), 3 * 2 + 2) << "only patchcords and the fibre between splitters";
}

class OpcjeRysunku : public RysunekPrzykladu, public testing::WithParamInterface<QStringList> {};

TEST_P(OpcjeRysunku, EveryOptionThatChangesTheDrawingDraws) {
    SprawdzPoprawnosc(Rysuj(GetParam()));
}

QStringList Wszystkie(const char* AWartosc) {
    QStringList wynik;
    for (const char* nazwa : {"WloknaSwiatlowodu", "StudniePrzelotowe", "SpawyPlanowane", "Patchcordy",
                              "NazwyKolorow", "Wspolrzedne", "PokazDlugosci", "KolorujWloknaCzynne",
                              "WyszarzenieWlokienZajetych", "SwiatlowodProsty"})
        wynik << QString::fromUtf8(nazwa) + QLatin1Char('=') + QString::fromUtf8(AWartosc);
    return wynik;
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, OpcjeRysunku,
    testing::Values(
        QStringList{QStringLiteral("WloknaSwiatlowodu=0")},
        QStringList{QStringLiteral("StudniePrzelotowe=0")}, QStringList{QStringLiteral("SpawyPlanowane=0")},
        QStringList{QStringLiteral("Patchcordy=0")}, QStringList{QStringLiteral("NazwyKolorow=1")},
        QStringList{QStringLiteral("Wspolrzedne=1")}, QStringList{QStringLiteral("PokazDlugosci=1")},
        QStringList{QStringLiteral("KolorujWloknaCzynne=0")},
        QStringList{QStringLiteral("WyszarzenieWlokienZajetych=1")},
        QStringList{QStringLiteral("SwiatlowodProsty=0")},
        QStringList{QStringLiteral("WloknaSwiatlowodu=0"), QStringLiteral("StudniePrzelotowe=0"),
                    QStringLiteral("PokazDlugosci=1"), QStringLiteral("Wspolrzedne=1")},
        Wszystkie("0"), Wszystkie("1")));

TEST_F(RysunekPrzykladu, ColourNamesOnePerFibreFromTheTableOrTheBuiltInList) {
    const TRysunek rysunek = Rysuj({QStringLiteral("NazwyKolorow=1")});
    SprawdzPoprawnosc(rysunek);
    std::multiset<QString> nazwy;
    for (const QJsonObject& w : rysunek.Wywolania)
        if (Jest(w, "AddText") && w[QStringLiteral("FontName")].toString() == QLatin1String("Arial"))
            nazwy.insert(w[QStringLiteral("Text")].toString());
    EXPECT_EQ(nazwy.size(), WloknaPrzykladu().size());
    // Rose (11, 23) and aqua (12, 24) have no row in the colour table: the built-in list
    // names them; only K-001 has such fibres, 3 of each (11, 23/1, 23/2 and 12, 24/1, 24/2).
    // Blue: K-001's 1, 13/1 and 13/2 and fibre 1 of each branch cable.
    EXPECT_EQ(nazwy.count(QString::fromUtf8("niebieski")), 3u + 5);
    EXPECT_EQ(nazwy.count(QString::fromUtf8("turkusowy")), 3u);
    EXPECT_EQ(nazwy.count(QString::fromUtf8("różowy")), 3u);
}

TEST_F(RysunekPrzykladu, TheWholeDrawingMatchesTheStoredReference) {
    // Regenerate after a deliberate change of the drawing with
    //   fibrolay --batch --database sample.db --element 1 --document RysunekPrzykladu.jsonl
    // run in a folder holding a fresh `hostdb sample sample.db`, and check the change by hand.
    const TRysunek rysunek = Rysuj();
    ASSERT_EQ(rysunek.Kod, 0) << rysunek.Bledy.toStdString();
    QFile wzorzec(QString::fromStdString(
        (std::filesystem::path(FIBROLAY_TEST_DATA) / "RysunekPrzykladu.jsonl").string()));
    ASSERT_TRUE(wzorzec.open(QIODevice::ReadOnly)) << wzorzec.fileName().toStdString();
    const QList<QByteArray> oczekiwane = wzorzec.readAll().split('\n');
    const QList<QByteArray> jest = rysunek.Slad.split('\n');
    for (qsizetype i = 0; i < std::min(oczekiwane.size(), jest.size()); ++i)
        ASSERT_EQ(jest[i].toStdString(), oczekiwane[i].toStdString()) << "line " << i + 1;
    EXPECT_EQ(jest.size(), oczekiwane.size());
}

// A Polish user sees lengths with a decimal comma; nothing else of the document changes: the
// trace's own numbers, the coordinates that the database writes ("X=5423123.5", as Oracle
// does), every other text. The process runs with the C library's Polish locale too (built
// here with localedef), so that a number written through printf anywhere would show.
TEST_F(RysunekPrzykladu, APolishUserSeesLengthsWithADecimalCommaAndNothingElseChanges) {
    const QString lokalizacje = Folder->filePath(QStringLiteral("locale"));
    QDir().mkpath(lokalizacje);
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"),
                    {QStringLiteral("-i"), QStringLiteral("pl_PL"), QStringLiteral("-f"),
                     QStringLiteral("UTF-8"), lokalizacje + QStringLiteral("/pl_PL.UTF-8")});
    const bool zLocaledef = localedef.waitForFinished(60000) &&
                            localedef.exitStatus() == QProcess::NormalExit && localedef.exitCode() == 0;
    std::map<QString, QString> polski{{QStringLiteral("LC_ALL"), QStringLiteral("pl_PL.UTF-8")}};
    if (zLocaledef)
        polski[QStringLiteral("LOCPATH")] = lokalizacje;
    else
        ADD_FAILURE()
            << "localedef could not build pl_PL.UTF-8 (package locales): only Qt's locale is Polish";

    const QStringList ustawienia{QStringLiteral("PokazDlugosci=1"), QStringLiteral("Wspolrzedne=1")};
    const TRysunek c = Rysuj(ustawienia);
    const TRysunek pl = Rysuj(ustawienia, polski);
    SprawdzPoprawnosc(c);
    SprawdzPoprawnosc(pl);
    ASSERT_EQ(pl.Wywolania.size(), c.Wywolania.size());

    // The length texts: the cable's length ("895.2") and the lines "Dł. ...: 0.00".
    const QRegularExpression liczba(QStringLiteral("^-?[0-9]+\\.[0-9]+$"));
    const QRegularExpression kropkaLiczby(QStringLiteral("([0-9])\\.([0-9])"));
    int dlugosci = 0;
    int wspolrzedne = 0;
    for (std::size_t i = 0; i < c.Wywolania.size(); ++i) {
        QJsonObject wC = c.Wywolania[i];
        QJsonObject wPl = pl.Wywolania[i];
        QString tekst = wC.take(QStringLiteral("Text")).toString();
        const QString tekstPl = wPl.take(QStringLiteral("Text")).toString();
        EXPECT_EQ(wPl, wC) << "call " << i + 1;
        if (liczba.match(tekst).hasMatch() || tekst.startsWith(QString::fromUtf8("Dł. "))) {
            tekst.replace(kropkaLiczby, QStringLiteral("\\1,\\2"));
            ++dlugosci;
        }
        wspolrzedne += tekst.startsWith(QStringLiteral("X=")) || tekst.startsWith(QStringLiteral("X ="));
        EXPECT_EQ(tekstPl, tekst) << "call " << i + 1;
    }
    EXPECT_GT(dlugosci, 0);
    EXPECT_GT(wspolrzedne, 0);
    EXPECT_TRUE(pl.Slad.contains("\"895,2\"")) << "K-001's length 895.2";
    EXPECT_TRUE(pl.Slad.contains("X=5423123.5 Y=6031456.25"))
        << "SK-1's coordinates as the database writes them";
}

} // namespace

// The stand-in's documents: the grid of pages, title block and legend, the structured SVG,
// the PNG at the scale, the paged PDF, the options that shape them, and documents that never
// lie and never destroy.
#include "DokumentStandin.h"
#include "PelnyDysk.h"
#include "PngStandin.h"
#include "RysunekStandin.h"
#include "RysunekTestowy.h"
#include "StandinHost.h"
#include "StronyStandin.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <sstream>

namespace {

class Dokumenty : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("VORNGIS_STANDIN_FAIL");
        ZapewnijAplikacje();
        ASSERT_TRUE(FKatalog.isValid());
    }
    std::string Plik(const std::string& ANazwa) const {
        return FKatalog.filePath(QString::fromStdString(ANazwa)).toStdString();
    }
    // A finished document of the given files and options, drawn by ARysuj.
    template <typename TRysuj>
    void Narysuj(const std::vector<std::string>& APliki, TRysuj ARysuj, TOpcjeHosta AOpcje = {}) {
        AOpcje.Documents = APliki;
        TStandinSchemaManager Manager(AOpcje);
        std::shared_ptr<IOLESchema> Schema;
        Manager.GetActiveSchema(Schema);
        Schema->BeginUpdate();
        ARysuj(Manager.Schemat());
        Schema->FinishDrawing();
        Schema->EndUpdate();
    }

    QTemporaryDir FKatalog;
};

// ---------------------------------------------------------------------------------------
// The grid of pages. A4 landscape: 297 x 210 mm less 10 mm of margin all round and the 20 mm
// title block leaves a field of 277 x 170 mm; pages overlap by 10 mm, so each further page
// adds 267 mm across and 160 mm down. The drawing's sheet is its extent plus 5 units.

struct TPrzypadekSiatki {
    const char* Opis;
    std::vector<std::array<double, 4>> Linie; // X1, Y1, X2, Y2
    int Skala;
    int Wiersze, Kolumny;
    std::vector<std::array<int, 3>> Strony; // number, row, column
};

TEST_F(Dokumenty, PagesTileTheSheetWithOverlapLeavingEmptyOnesOut) {
    const TPrzypadekSiatki Przypadki[] = {
        // Sheet 0..277 x 0..10: exactly one page across.
        {"one page", {{5, 5, 272, 5}}, 1, 1, 1, {{2, 1, 1}}},
        // Sheet 0..550: (550 - 10) / 267 = 2.02, three pages at 0, 267 and 534.
        {"three across", {{5, 5, 545, 5}}, 1, 1, 3, {{2, 1, 1}, {3, 1, 2}, {4, 1, 3}}},
        // Sheet 0..1010: four across at 0, 267, 534, 801; the two in the middle show nothing.
        {"empty pages out", {{5, 5, 10, 5}, {1000, 5, 1005, 5}}, 1, 1, 4, {{2, 1, 1}, {3, 1, 4}}},
        // At 1:2 a page holds 554 x 340 units with 20 of overlap: sheet 0..400 high needs
        // (400 - 20) / 320 = 1.19, two rows, from Y 400 down to 60 and from 80 down to -260.
        {"two down at 1:2", {{5, 5, 5, 395}}, 2, 2, 1, {{2, 1, 1}, {3, 2, 1}}},
    };
    const TPapier A4 = PapierStrony("A4-landscape", {}, 1);
    EXPECT_EQ(A4.Szerokosc, 297);
    EXPECT_EQ(A4.Wysokosc, 210);
    EXPECT_EQ(PoleSzerokoscMm(A4), 277);
    EXPECT_EQ(PoleWysokoscMm(A4), 170);
    for (const auto& P : Przypadki) {
        TStandinSchema S(0, {});
        int Id = 0;
        for (const auto& L : P.Linie)
            S.AddLine(L[0], L[1], L[2], L[3], 1, 0, 0, Id);
        const TRysunekStandin R = Rysunek(S);
        const TSiatkaStron Siatka = SiatkaStron(R, R.Arkusz(), A4, P.Skala);
        EXPECT_EQ(Siatka.Wiersze, P.Wiersze) << P.Opis;
        EXPECT_EQ(Siatka.Kolumny, P.Kolumny) << P.Opis;
        ASSERT_EQ(Siatka.Strony.size(), P.Strony.size()) << P.Opis;
        for (std::size_t I = 0; I < P.Strony.size(); ++I) {
            EXPECT_EQ(Siatka.Strony[I].Numer, P.Strony[I][0]) << P.Opis;
            EXPECT_EQ(Siatka.Strony[I].Wiersz, P.Strony[I][1]) << P.Opis;
            EXPECT_EQ(Siatka.Strony[I].Kolumna, P.Strony[I][2]) << P.Opis;
            EXPECT_NEAR(Siatka.Strony[I].Obszar.Szerokosc(), 277.0 * P.Skala, 1e-9) << P.Opis;
            EXPECT_NEAR(Siatka.Strony[I].Obszar.Wysokosc(), 170.0 * P.Skala, 1e-9) << P.Opis;
        }
    }
    // The overlap: the second page of "three across" starts 10 mm before the first ends.
    TStandinSchema S(0, {});
    int Id = 0;
    S.AddLine(5, 5, 545, 5, 1, 0, 0, Id);
    const TRysunekStandin R = Rysunek(S);
    const TSiatkaStron Siatka = SiatkaStron(R, R.Arkusz(), A4, 1);
    EXPECT_NEAR(Siatka.Strony[0].Obszar.MaxX - Siatka.Strony[1].Obszar.MinX, 10, 1e-9);
    EXPECT_NEAR(Siatka.Strony[0].Obszar.MaxY, 10, 1e-9); // from the sheet's top
    EXPECT_NEAR(Siatka.Strony[1].Obszar.MinX, 267, 1e-9);
}

TEST_F(Dokumenty, PaperOfEveryPageOption) {
    struct TPrzypadek {
        const char* Strona;
        double SzerokoscArkusza;
        int Skala;
        double Szerokosc, Wysokosc;
    };
    const TPrzypadek Przypadki[] = {
        {"A0-portrait", 100, 1, 841, 1189},
        {"A0-landscape", 100, 1, 1189, 841},
        {"A1-portrait", 100, 1, 594, 841},
        {"A2-landscape", 100, 1, 594, 420},
        {"A3-landscape", 100, 1, 420, 297},
        {"A4-portrait", 100, 1, 210, 297},
        // A roll: 914 mm across, as long as the drawing needs with the margins, 420 mm to 5 m.
        {"roll914", 3000, 1, 3020, 914},
        {"roll914", 3000, 10, 420, 914},
        {"roll914", 60000, 1, 5000, 914},
        // fit: A4 turned to the drawing (the sheet here is 10 units high).
        {"fit", 3000, 1, 297, 210},
    };
    for (const auto& P : Przypadki) {
        const TPapier Papier = PapierStrony(P.Strona, {0, 0, P.SzerokoscArkusza, 10}, P.Skala);
        EXPECT_EQ(Papier.Szerokosc, P.Szerokosc) << P.Strona << " " << P.SzerokoscArkusza;
        EXPECT_EQ(Papier.Wysokosc, P.Wysokosc) << P.Strona << " " << P.SzerokoscArkusza;
        EXPECT_EQ(Papier.Dopasuj, std::string(P.Strona) == "fit") << P.Strona;
    }
    EXPECT_EQ(PapierStrony("fit", {0, 0, 10, 3000}, 1).Wysokosc, 297);
}

// The overview of A3 landscape: the field is 400 x 257 mm, of which the legend's column and
// its gap take 85 mm, leaving 315 x 257 mm. K strips 6 mm apart make a drawing W x H units
// min(315 K / W, (257 - 6 (K - 1)) / (K H)) mm a unit; the K that makes it largest is taken.
TEST_F(Dokumenty, OverviewOfALongDrawingIsLaidOutInStrips) {
    struct TPrzypadek {
        double W, H;
        int Pasy;
        double Skala;
    };
    const TPrzypadek Przypadki[] = {
        {100, 100, 1, 2.57},        // 257 / 100: the height limits one strip, more only shrink it
        {300, 100, 2, 1.255},       // K = 2: min(2.1, 251 / 200); K = 3: 245 / 300 = 0.817
        {10000, 100, 8, 0.252},     // K = 8: min(0.252, 215 / 800); K = 9: 209 / 900 = 0.232
        {1000000, 10, 12, 0.00378}, // at most 12 strips: 315 * 12 / 1000000
    };
    const TPapier A3 = PapierStrony("A3-landscape", {}, 1);
    for (const TPrzypadek& P : Przypadki) {
        const TUkladPrzegladu Uklad = UkladPrzegladu(A3, {0, 0, P.W, P.H});
        EXPECT_EQ(Uklad.Pasy, P.Pasy) << P.W << " x " << P.H;
        EXPECT_NEAR(Uklad.Skala, P.Skala, 1e-9) << P.W << " x " << P.H;
    }
}

TEST_F(Dokumenty, TitleBlockNamesCableDateUserScaleAndPlace) {
    TOpisRysunku Opis;
    Opis.Kabel = QStringLiteral("K-001");
    Opis.TypKabla = QStringLiteral("Z-XOTKtsdD 24J");
    Opis.Uzytkownik = QStringLiteral("jan");
    Opis.Czas = QDateTime(QDate(2026, 3, 4), QTime(5, 6));
    Opis.Skala = 500;
    TStrona Strona;
    Strona.Numer = 3;
    Strona.Wiersz = 1;
    Strona.Kolumna = 2;
    EXPECT_EQ(TekstyTabliczki(Opis, &Strona, 7, true),
              (QStringList{"Kabel K-001, typ Z-XOTKtsdD 24J",
                           QString::fromUtf8("Narysowano 2026-03-04 05:06, użytkownik jan"), "Skala 1:500",
                           "Strona 3 z 7", "Arkusz: wiersz 1, kolumna 2"}));
    const QStringList Przeglad = TekstyTabliczki(Opis, nullptr, 7, true);
    EXPECT_EQ(Przeglad[2], "Arkusze w skali 1:500");
    EXPECT_EQ(Przeglad[3], "Strona 1 z 7");
    EXPECT_EQ(Przeglad[4], QString::fromUtf8("Przegląd arkuszy"));
    // A fit page gives the ratio it was drawn at: 0.25 mm a unit is 1:4; larger ratios to whole
    // numbers, smaller to three digits, enlargements turned round.
    const std::pair<double, const char*> Dopasowane[] = {{0.25, "Skala 1:4 (dopasowana do strony)"},
                                                         {1 / 264.55, "Skala 1:265 (dopasowana do strony)"},
                                                         {1 / 37.5, "Skala 1:37,5 (dopasowana do strony)"},
                                                         {2.0, "Skala 2:1 (dopasowana do strony)"}};
    for (const auto& [MmNaJednostke, Tekst] : Dopasowane)
        EXPECT_EQ(TekstyTabliczki(Opis, nullptr, 1, false, MmNaJednostke)[2], QString::fromUtf8(Tekst))
            << Tekst;
}

TEST_F(Dokumenty, LegendListsExactlyTheStylesUsed) {
    TStandinSchema S(0, {});
    int Id = 0;
    const auto Lamana = [&](int ASzerokosc, int AStyl, TColor AKolor, int ATyp) {
        S.BeginPoints();
        S.AddPoint(0, 0);
        S.AddPoint(10, 0);
        S.AddPolyline(ASzerokosc, AStyl, AKolor, clBrakWypelnienia, false, ATyp, 1, 0, 0, Id);
    };
    Lamana(1, 0, 0x0000FF, 10048); // a red fibre
    Lamana(1, 0, 0x0000FF, 10048); // the same style again
    Lamana(1, 0, 0xFF0000, 10048); // a blue fibre: another colour of the same row
    Lamana(3, 1, 0x0000FF, 10048); // in operation: wide and dashed
    Lamana(1, 0, 0x808080, 10048); // greyed
    Lamana(0, 0, 0, 124);          // patchcord
    Lamana(0, 0, 0, 0);            // cross-connect
    S.AddRectangle(0, 1, 1, 0, 0, 0, 0x008000, true, 0x008000, 35, 2, Id);       // planned splice
    S.AddRectangle(0, 1, 1, 0, 0, 0, clBrakWypelnienia, false, 0, 11105, 3, Id); // draws nothing
    S.AddRectangle(0, 1, 1, 0, 0, 0, 0, false, 0, 72, 4, Id);                    // a street cabinet
    S.AddText("opis", 0, 0, 2, "Arial", 0, 0, 0, 0, 0, Id);                      // texts are not styles
    const auto Pozycje = Legenda(Rysunek(S));
    QStringList Znaczenia;
    for (const auto& P : Pozycje)
        Znaczenia << P.Znaczenie;
    EXPECT_EQ(Znaczenia, (QStringList{QString::fromUtf8("włókno"), QString::fromUtf8("włókno czynne"),
                                      QString::fromUtf8("włókno zajęte (wyszarzone)"), "patchcord",
                                      "kros (połączenie krosowe)", "spaw planowany", "szafa uliczna"}));
    ASSERT_EQ(Pozycje.size(), 7u);
    EXPECT_EQ(Pozycje[0].Kolory, (std::vector<TColor>{0x0000FF, 0xFF0000}));
    EXPECT_EQ(Pozycje[1].Kolory, (std::vector<TColor>{0x0000FF}));
    EXPECT_EQ(Pozycje[1].Wzor.LineWidth, 3);
    EXPECT_EQ(Pozycje[1].Wzor.LineStyle, 1);
    EXPECT_EQ(Pozycje[5].Kolory, (std::vector<TColor>{0x008000})); // a fill's colour
}

// ---------------------------------------------------------------------------------------
// SVG

struct TElementSvg {
    QString Nazwa;
    std::map<QString, QString> Atrybuty;
    QString Tekst;
};

std::vector<TElementSvg> ElementySvg(const std::string& APlik, std::map<QString, QString>* ASvg = nullptr,
                                     QString* AStyl = nullptr) {
    QXmlStreamReader Xml(QByteArray::fromStdString(Czytaj(APlik)));
    std::vector<TElementSvg> Wynik;
    while (!Xml.atEnd()) {
        if (Xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        TElementSvg E{Xml.name().toString(), {}, {}};
        for (const auto& A : Xml.attributes())
            E.Atrybuty[A.qualifiedName().toString()] = A.value().toString();
        if (E.Nazwa == u"svg" && ASvg)
            *ASvg = E.Atrybuty;
        if (E.Nazwa == u"style" && AStyl)
            *AStyl = Xml.readElementText();
        if (E.Nazwa == u"text")
            E.Tekst = Xml.readElementText();
        if (E.Atrybuty.count("id"))
            Wynik.push_back(E);
    }
    EXPECT_FALSE(Xml.hasError()) << Xml.errorString().toStdString() << " at line " << Xml.lineNumber();
    return Wynik;
}

TEST_F(Dokumenty, SvgHasOneElementPerObjectWithItsIdsAndData) {
    TOpcjeHosta Opcje;
    Opcje.Scale = 2;
    Narysuj(
        {Plik("d.svg")},
        [](TStandinSchema& S) {
            int Id = 0;
            S.AddRectangle(10, 40, 30, 20, 1, 0, 0, true, 0xC0C0C0, 11106, 55, Id);
            S.AddLine(-21.041666666666668, 2.5, 10.0 / 3, 40.0 / 3, 1, 0, 0x0000FF, Id);
            S.AddText("K1", 20, 45, 5.0, "Courier New", 1, 0, 0.0, 0, 0, Id);
            S.AttachObject(1, 3, 0);
            S.BeginPoints();
            S.AddPoint(0, 30);
            S.AddPoint(12.5, 30);
            S.AddPoint(12.5, 0.1);
            S.AddPolyline(3, 1, 0x00FF00, clBrakWypelnienia, false, 10048, 901, 0, 0, Id);
            S.BeginPoints();
            for (const auto& [X, Y] : {std::pair{1, 1}, {2, 1}, {2, -1}, {1, -1}})
                S.AddPoint(X, Y);
            S.AddPolygon(0, 0, 0xFF0000, 0xFF0000, true, true, Id);
            S.AddElementText("1", 1.25, -8.75, 2.0, "Courier New", 0, 0, 90.0, 1, 10048, 901, Id);
        },
        Opcje);
    std::map<QString, QString> Svg;
    QString Styl;
    const auto E = ElementySvg(Plik("d.svg"), &Svg, &Styl);
    using A = std::map<QString, QString>;
    const std::vector<std::pair<QString, A>> Oczekiwane = {
        {"rect",
         {{"id", "o1"},
          {"class", "t11106"},
          {"data-schema-type", "11106"},
          {"data-element-id", "55"},
          {"x", "10"},
          {"y", "-40"},
          {"width", "20"},
          {"height", "20"},
          {"stroke", "#000"},
          {"stroke-width", "0.25"},
          {"fill", "#c0c0c0"}}},
        {"line",
         {{"id", "o2"},
          {"class", "t0"},
          {"data-schema-type", "0"},
          {"x1", "-21.04"},
          {"y1", "-2.5"},
          {"x2", "3.33"},
          {"y2", "-13.33"},
          {"stroke", "#f00"},
          {"stroke-width", "0.25"}}},
        // The most frequent font, size and alignment of the texts are the whole picture's.
        {"text",
         {{"id", "o3"},
          {"class", "t0"},
          {"data-schema-type", "0"},
          {"data-parent", "o1"},
          {"x", "20"},
          {"y", "-45"}}},
        {"polyline",
         {{"id", "o4"},
          {"class", "t10048"},
          {"data-schema-type", "10048"},
          {"data-element-id", "901"},
          {"points", "0,-30 12.5,-30 12.5,-0.1"},
          {"stroke", "#0f0"},
          {"stroke-width", "0.75"},
          {"stroke-dasharray", "1.5 1"},
          {"stroke-linecap", "butt"},
          {"fill", "none"}}},
        // A hairline: the picture's width of hairlines, 0.15 mm on paper.
        {"polygon",
         {{"id", "o5"},
          {"class", "t0"},
          {"data-schema-type", "0"},
          {"points", "1,-1 2,-1 2,1 1,1"},
          {"stroke", "#00f"},
          {"fill", "#00f"}}},
        {"text",
         {{"id", "o6"},
          {"class", "t10048"},
          {"data-schema-type", "10048"},
          {"data-element-id", "901"},
          {"x", "1.25"},
          {"y", "8.75"},
          {"transform", "rotate(-90 1.25 8.75)"},
          {"font-size", "2"},
          {"text-anchor", "start"}}},
    };
    ASSERT_EQ(E.size(), Oczekiwane.size());
    for (std::size_t I = 0; I < E.size(); ++I) {
        EXPECT_EQ(E[I].Nazwa, Oczekiwane[I].first) << I;
        EXPECT_EQ(E[I].Atrybuty, Oczekiwane[I].second) << "element " << I + 1;
    }
    EXPECT_EQ(E[2].Tekst, "K1");
    EXPECT_EQ(E[5].Tekst, "1");
    for (const char* Klasa : {".t0{", ".t10048{", ".t11106{"})
        EXPECT_TRUE(Styl.contains(QLatin1String(Klasa))) << Klasa;
    // Both texts in Courier New; sizes 5 and 2, alignments centre and left once each: the first wins.
    // Hairlines 0.15 mm on paper: 0.3 units at 1:2. The halo for every reader, none left to
    // a rule that some readers skip.
    EXPECT_EQ(Svg["stroke-width"], "0.3");
    EXPECT_FALSE(Styl.contains(QLatin1String("@supports")));
    EXPECT_TRUE(Styl.contains(QLatin1String("text{paint-order:stroke;stroke:#fff;")));
    EXPECT_EQ(Svg["font-family"], "Courier New");
    EXPECT_EQ(Svg["font-size"], "5");
    EXPECT_EQ(Svg["text-anchor"], "middle");
    // The sheet in schema units (Y negated), the size in millimetres at 1:2. Its left edge is
    // the line's start less the 5-unit margin.
    const QStringList ViewBox = Svg["viewBox"].split(' ');
    ASSERT_EQ(ViewBox.size(), 4);
    EXPECT_EQ(ViewBox[0], "-26.04");
    const double W = ViewBox[2].toDouble(), H = ViewBox[3].toDouble();
    EXPECT_NEAR(Svg["width"].chopped(2).toDouble(), W / 2, 0.01);
    EXPECT_NEAR(Svg["height"].chopped(2).toDouble(), H / 2, 0.01);
    EXPECT_TRUE(Svg["width"].endsWith("mm"));
}

TEST_F(Dokumenty, HostileTextGivesWellFormedSvgAndValidJsonLines) {
    const std::string Wrogi = std::string("a\0b", 3) + "\x1b\x07 \xff\xfe ok \xc5\x82 \xe2\x82 x";
    Narysuj({Plik("w.svg"), Plik("w.jsonl")}, [&](TStandinSchema& S) {
        int Id = 0;
        S.AddText(Wrogi, 0, 0, 2, "Arial", 0, 0, 0, 0, 0, Id);
        S.AddText("zwykły", 0, 5, 2, "Arial\x01", 0, 0, 0, 0, 0, Id);
    });
    const auto E = ElementySvg(Plik("w.svg"));
    ASSERT_EQ(E.size(), 2u);
    // What cannot be written is replaced, byte by byte, every other character kept.
    const QString Zastapiony = QString::fromUtf8(
        "a\xEF\xBF\xBD"
        "b\xEF\xBF\xBD\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD ok ł \xEF\xBF\xBD\xEF\xBF\xBD x");
    EXPECT_EQ(E[0].Tekst, Zastapiony);
    EXPECT_EQ(E[1].Tekst, QString::fromUtf8("zwykły"));
    // In the trace only the bytes that are not UTF-8 are replaced: control characters are escaped.
    std::ifstream Slad(Plik("w.jsonl"));
    std::vector<QJsonObject> Wywolania;
    for (std::string Linia; std::getline(Slad, Linia);) {
        QJsonParseError Blad;
        Wywolania.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(Linia), &Blad).object());
        EXPECT_EQ(Blad.error, QJsonParseError::NoError) << Linia;
    }
    ASSERT_GE(Wywolania.size(), 4u);
    EXPECT_EQ(Wywolania[2]["Text"].toString(),
              QString::fromUtf8("a") + QChar(0) +
                  QString::fromUtf8("b\x1b\x07 \xEF\xBF\xBD\xEF\xBF\xBD ok ł \xEF\xBF\xBD\xEF\xBF\xBD x"));
}

// ---------------------------------------------------------------------------------------
// PNG and PDF

// At 254 dpi and 1:1 a unit is 10 px: the line (0, 0)-(10, 10) with the 5-unit margin gives
// 200 x 200 px; (0, 0) lands on (50, 150).
TEST_F(Dokumenty, PngAtTheScaleAndResolution) {
    struct TPrzypadek {
        int Dpi, Skala;
        int Bok;
    };
    for (const auto& P : {TPrzypadek{254, 1, 200}, TPrzypadek{254, 2, 100}, TPrzypadek{127, 1, 100}}) {
        TOpcjeHosta Opcje;
        Opcje.Dpi = P.Dpi;
        Opcje.Scale = P.Skala;
        Narysuj(
            {Plik("a.png")},
            [](TStandinSchema& S) {
                int Id = 0;
                S.AddLine(0, 0, 10, 10, 0, 0, 0, Id);
                S.AddRectangle(6, 4, 9, 1, 0, 0, 0, true, 0x0000FF, 1, 1, Id);
            },
            Opcje);
        const QImage Obraz(QString::fromStdString(Plik("a.png")));
        ASSERT_FALSE(Obraz.isNull());
        EXPECT_EQ(Obraz.size(), QSize(P.Bok, P.Bok)) << P.Dpi << " " << P.Skala;
        EXPECT_NEAR(Obraz.dotsPerMeterX(), P.Dpi / 0.0254, 1);
        const double K = P.Bok / 20.0; // pixels per unit
        // The square's centre (7.5, 2.5) is red; above the line at (2, 8) white.
        EXPECT_EQ(Obraz.pixelColor(int(12.5 * K), int(12.5 * K)), QColor(255, 0, 0));
        EXPECT_EQ(Obraz.pixelColor(int(7 * K), int(7 * K)), QColor(Qt::white));
        // On the line x + y = 20 K: the centre of pixel (10 K - 1, 10 K).
        EXPECT_LT(Obraz.pixelColor(int(10 * K) - 1, int(10 * K)).lightness(), 200);
    }
}

// A drawing 2010 units wide at 1:1 and 300 dpi is 23740 px: too wide for one picture. The
// A4 pages of the PDF are written as tiles in a folder of their own beside an overview under
// the given name: eight columns at 0, 267, ..., 1869, of which the first and the last show
// something.
TEST_F(Dokumenty, TooLargeAPngGoesInTilesOfThePages) {
    TOpcjeHosta Opcje;
    Opcje.Dpi = 300;
    Opcje.Page = "A4-landscape";
    Narysuj(
        {Plik("t.png")},
        [](TStandinSchema& S) {
            int Id = 0;
            S.AddLine(5, 5, 10, 5, 1, 0, 0, Id);
            S.AddLine(2000, 5, 2005, 5, 1, 0, 0, Id);
        },
        Opcje);
    EXPECT_EQ(NazwaKafla(Plik("t.png"), 3), Plik("t-kafle/t-003.png"));
    const QImage Przeglad(QString::fromStdString(Plik("t.png")));
    const QImage Kafel2(QString::fromStdString(Plik("t-kafle/t-002.png")));
    const QImage Kafel3(QString::fromStdString(Plik("t-kafle/t-003.png")));
    const QSize A4(3508, 2481); // 297 x 210 mm at 300 dpi, rounded up
    EXPECT_EQ(Przeglad.size(), A4);
    EXPECT_EQ(Kafel2.size(), A4);
    EXPECT_EQ(Kafel3.size(), A4);
    EXPECT_EQ(QDir(FKatalog.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"t-kafle", "t.png"}));
    EXPECT_EQ(
        QDir(FKatalog.filePath("t-kafle")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        (QStringList{"t-002.png", "t-003.png"}));
}

// The rows of a PNG as written: every chunk's CRC checked, the compressed data inflated with
// its Adler-32 checked. Filters undone for 8-bit RGB; an empty picture on any fault.
QImage RozpakujPng(const std::string& ATresc) {
    const auto Liczba32 = [&](std::size_t AGdzie) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(ATresc[AGdzie])) << 24 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(ATresc[AGdzie + 1])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(ATresc[AGdzie + 2])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(ATresc[AGdzie + 3]));
    };
    if (ATresc.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0)
        return {};
    int W = 0, H = 0;
    std::string Dane;
    bool Koniec = false;
    for (std::size_t I = 8; I + 12 <= ATresc.size() && !Koniec;) {
        const std::uint32_t Dlugosc = Liczba32(I);
        if (I + 12 + Dlugosc > ATresc.size())
            return {};
        const auto* Kawalek = reinterpret_cast<const Bytef*>(ATresc.data() + I + 4);
        if (crc32(0, Kawalek, Dlugosc + 4) != Liczba32(I + 8 + Dlugosc))
            return {};
        const std::string Rodzaj = ATresc.substr(I + 4, 4);
        if (Rodzaj == "IHDR") {
            W = static_cast<int>(Liczba32(I + 8));
            H = static_cast<int>(Liczba32(I + 12));
            if (ATresc[I + 16] != 8 || ATresc[I + 17] != 2)
                return {};
        } else if (Rodzaj == "IDAT") {
            Dane += ATresc.substr(I + 8, Dlugosc);
        }
        Koniec = Rodzaj == "IEND";
        I += 12 + Dlugosc;
    }
    const std::size_t Wiersz = 3 * static_cast<std::size_t>(W) + 1;
    std::vector<unsigned char> Surowe(Wiersz * static_cast<std::size_t>(H));
    uLongf Rozmiar = static_cast<uLongf>(Surowe.size());
    if (!Koniec || W <= 0 ||
        uncompress(Surowe.data(), &Rozmiar, reinterpret_cast<const Bytef*>(Dane.data()),
                   static_cast<uLong>(Dane.size())) != Z_OK ||
        Rozmiar != Surowe.size())
        return {};
    QImage Obraz(W, H, QImage::Format_RGB888);
    for (int Y = 0; Y < H; ++Y) {
        const unsigned char* Zrodlo = Surowe.data() + Wiersz * static_cast<std::size_t>(Y);
        unsigned char* Cel = Obraz.scanLine(Y);
        const unsigned char* Wyzej = Y ? Obraz.constScanLine(Y - 1) : nullptr;
        for (std::size_t X = 0; X + 1 < Wiersz; ++X) {
            const unsigned char Nad = Wyzej ? Wyzej[X] : 0, Lewo = X >= 3 ? Cel[X - 3] : 0;
            switch (Zrodlo[0]) {
            case 0:
                Cel[X] = Zrodlo[X + 1];
                break;
            case 1:
                Cel[X] = static_cast<unsigned char>(Zrodlo[X + 1] + Lewo);
                break;
            case 2:
                Cel[X] = static_cast<unsigned char>(Zrodlo[X + 1] + Nad);
                break;
            default:
                return {}; // not written by the stand-in
            }
        }
    }
    return Obraz;
}

// The PNG keeps every pixel the drawing paints. Most rows of a drawing repeat the row above
// and are written apart from the compressed ones: white paper after a drawn row, a black first
// row (equal to the zeros "above" the picture), runs of repeats cut by drawn rows, and a
// picture 8000 px wide, drawn in bands (each drawing only what it shows), whose repeats run
// across the bands' seams and whose wide lines are whole on both sides of a seam.
TEST_F(Dokumenty, PngKeepsEveryPixelOfTheDrawing) {
    struct TPrzypadek {
        const char* Opis;
        std::function<void(TStandinSchema&)> Rysuj;
    };
    const TPrzypadek Przypadki[] = {
        {"a line on white paper",
         [](TStandinSchema& S) {
             int Id = 0;
             S.AddLine(0, 0, 10, 10, 0, 0, 0, Id);
         }},
        {"black from the first row",
         [](TStandinSchema& S) {
             int Id = 0;
             S.AddRectangle(-20, 40, 60, 10, 0, 0, 0, true, 0x000000, 0, 0, Id);
             S.AddLine(0, 0, 30, 0, 4, 1, 0x0000FF, Id);
         }},
        {"repeats cut by drawn rows, a text",
         [](TStandinSchema& S) {
             int Id = 0;
             for (int Y = 0; Y < 30; Y += 3)
                 S.AddLine(0, Y, 40, Y, Y % 2 ? 0 : 2, Y % 9 ? 0 : 1, 0x00FF00 * (Y % 2), Id);
             S.AddLine(5, -2, 35, 31, 1, 0, 0xFF0000, Id);
             S.AddText("Zażółć gęślą jaźń", 2, 12, 3, "Arial", 0, 0, 0, 0, 0, Id);
         }},
        {"bands",
         [](TStandinSchema& S) {
             int Id = 0;
             S.AddLine(0, 0, 790, 140, 0, 0, 0, Id);
             S.AddLine(0, 70, 790, 70, 2, 0, 0x0000FF, Id);
             S.AddLine(0, 100, 790, 100, 40, 0, 0x00FFFF, Id); // 10 units wide: across bands
             S.AddLine(400, 5, 750, 5, 40, 1, 0xFF00FF, Id);   // dashed, its box in one band
             S.AddRectangle(100, 140, 200, 0, 0, 0, 0x808080, false, 0, 0, 0, Id);
         }},
    };
    for (const TPrzypadek& P : Przypadki) {
        TOpcjeHosta Opcje;
        Opcje.Dpi = 254; // 10 px a unit
        Opcje.Page = "fit";
        Narysuj(
            {Plik("p.png")}, [&](TStandinSchema& S) { P.Rysuj(S); }, Opcje);
        const QImage Zapisany = RozpakujPng(Czytaj(Plik("p.png")));
        ASSERT_FALSE(Zapisany.isNull()) << P.Opis;
        // What the drawing paints, whole, in one picture on whole pixels, as a PNG is drawn.
        TStandinSchemaManager Manager(TOpcjeHosta{});
        std::shared_ptr<IOLESchema> Schema;
        Manager.GetActiveSchema(Schema);
        P.Rysuj(Manager.Schemat());
        const TRysunekStandin R = Rysunek(Manager.Schemat());
        QImage Wzor(Zapisany.size(), QImage::Format_RGB888);
        Wzor.fill(Qt::white);
        {
            QPainter Painter(&Wzor);
            R.Rysuj(Painter, R.Arkusz(), 10.0, true);
        }
        EXPECT_EQ(Zapisany.size(), QSize(static_cast<int>(std::ceil(R.Arkusz().Szerokosc() * 10 - 1e-6)),
                                         static_cast<int>(std::ceil(R.Arkusz().Wysokosc() * 10 - 1e-6))))
            << P.Opis;
        // A band is drawn from its own corner: an edge may fall a hair differently, so a pixel
        // on a shallow line's edge may take another shade of it; a line lost or added at a
        // band's edge would differ by far more.
        int Najwiecej = 0, Rozne = 0;
        for (int Y = 0; Y < Wzor.height(); ++Y)
            for (int X = 0; X < 3 * Wzor.width(); ++X) {
                const int Roznica = std::abs(Wzor.constScanLine(Y)[X] - Zapisany.constScanLine(Y)[X]);
                Najwiecej = std::max(Najwiecej, Roznica);
                Rozne += Roznica != 0;
            }
        EXPECT_LE(Najwiecej, 48) << P.Opis << ": " << Rozne << " bytes differ";
        // Qt's own reader agrees.
        EXPECT_EQ(QImage(QString::fromStdString(Plik("p.png"))).convertToFormat(QImage::Format_RGB888),
                  Zapisany)
            << P.Opis;
    }
}

// A disk that fills takes a write in part and gives no reason; the next write fails with the
// system's. The picture writers write the rest again: the bytes taken are the first ones, and
// the failure names the reason of the write that could not go on.
class TDyskSiePelni : public QIODevice {
public:
    explicit TDyskSiePelni(qint64 AMiejsce) : FMiejsce(AMiejsce) { open(QIODevice::WriteOnly); }
    QByteArray Zapisane;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* ADane, qint64 ADlugosc) override {
        const qint64 Wolne = FMiejsce - Zapisane.size();
        if (Wolne <= 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        const qint64 Teraz = std::min(ADlugosc, Wolne);
        Zapisane.append(ADane, Teraz);
        return Teraz;
    }

private:
    qint64 FMiejsce;
};

TEST(PiszCale, APartialWriteIsFollowedByTheRestOrTheSystemsReason) {
    const std::string Dane = "0123456789abcdef";
    {
        TDyskSiePelni Dysk(1000);
        PiszCale(Dysk, Dane.data(), Dane.size());
        EXPECT_EQ(Dysk.Zapisane.toStdString(), Dane);
    }
    TDyskSiePelni Dysk(10);
    try {
        PiszCale(Dysk, Dane.data(), Dane.size());
        ADD_FAILURE() << "a full disk went unnoticed";
    } catch (const std::runtime_error& E) {
        EXPECT_STREQ(E.what(), "No space left on device");
    }
    EXPECT_EQ(Dysk.Zapisane.toStdString(), Dane.substr(0, 10));
}

// The PNG writer keeps exactly the pixels it is given, on pictures whose every pixel is set by
// hand: a row is written as zeros where its pixels are those above and compressed where they
// differ, so the cases are runs that differ at a row's ends and between equal gaps of every
// length up to and past what ends a run, a row of one colour (one pattern repeated), a
// change in one channel only, rows wider than a compressed block and than the bytes summed
// at once, and rows compared across the seam of two bands.
TEST_F(Dokumenty, PngWriterKeepsEveryPixelItIsGiven) {
    struct TPrzypadek {
        const char* Opis;
        int W, H;
        std::function<void(QImage&)> Ustaw; // on a white picture
    };
    std::mt19937 Los(7);
    const auto Szum = [&Los](QImage& AObraz, int AY, int AOd, int ADo) {
        for (int X = AOd; X < ADo; ++X)
            AObraz.setPixel(X, AY, static_cast<QRgb>(Los()) | 0xFF000000u);
    };
    const TPrzypadek Przypadki[] = {
        {"one pixel", 1, 1, [](QImage& A) { A.setPixel(0, 0, qRgb(255, 0, 0)); }},
        {"black, as the zeros above the picture", 5, 4, [](QImage& A) { A.fill(Qt::black); }},
        {"runs and gaps along a row", 37, 6,
         [](QImage& A) {
             for (const int X : {0, 5, 6, 7, 8, 9, 12, 14, 17, 21, 26, 32, 36})
                 A.setPixel(X, 1, qRgb(X, 2 * X, 255 - X));
             for (int X = 0; X < 37; ++X) {
                 A.setPixel(X, 2, qRgb(16, 32, 48));
                 A.setPixel(X, 3, qRgb(16, 32, 48 + X % 2));
                 A.setPixel(X, 4, qRgb(16, 32, 48 + X % 2));
             }
         }},
        {"rows wider than a block", 12000, 3,
         [&](QImage& A) {
             Szum(A, 1, 0, 12000);
             Szum(A, 2, 0, 6000);
         }},
        {"rows wider than the bytes summed at once", 400000, 3,
         [&](QImage& A) {
             Szum(A, 1, 0, 200000);
             for (int X = 200000; X < 400000; ++X)
                 A.setPixel(X, 1, qRgb(1, 2, 3));
             Szum(A, 2, 390000, 400000);
         }},
        {"two bands", 1000, 2000,
         [](QImage& A) {
             for (int Y = 0; Y < 2000; ++Y)
                 for (int X = 0; X < 1000; ++X)
                     if (Y / 7 % 3 == 0 || X == Y / 2)
                         A.setPixel(X, Y, qRgb(Y % 256, X % 256, 128));
         }},
    };
    for (const TPrzypadek& P : Przypadki) {
        QImage Zrodlo(P.W, P.H, QImage::Format_RGB32);
        Zrodlo.fill(Qt::white);
        P.Ustaw(Zrodlo);
        QByteArray Plik;
        QBuffer Cel(&Plik);
        ASSERT_TRUE(Cel.open(QIODevice::WriteOnly));
        QImage Pas;
        PiszPng(Cel, P.W, P.H, 150, Pas, [&](QPainter& APainter) { APainter.drawImage(0, 0, Zrodlo); });
        const QImage Zapisany = RozpakujPng(Plik.toStdString());
        ASSERT_FALSE(Zapisany.isNull()) << P.Opis;
        EXPECT_EQ(Zapisany, Zrodlo.convertToFormat(QImage::Format_RGB888)) << P.Opis;
    }
}

// The overview and the pages that show something, all of the paper of the page option:
// A4 is 297 x 210 mm, 841.89 x 595.28 points.
TEST_F(Dokumenty, PdfHasTheOverviewAndEveryPageThatShowsSomething) {
    struct TPrzypadek {
        const char* Strona;
        int Strony;
        const char* Rozmiar;
    };
    // "empty pages out": the overview and pages 2 and 3; fit keeps one page, turned to the drawing.
    for (const auto& P :
         {TPrzypadek{"A4-landscape", 3, "841.89 x 595.28 pts"},
          TPrzypadek{"A4-portrait", 3, "595.28 x 841.89 pts"}, TPrzypadek{"fit", 1, "841.89 x 595.28 pts"}}) {
        TOpcjeHosta Opcje;
        Opcje.Page = P.Strona;
        Narysuj(
            {Plik("d.pdf")},
            [](TStandinSchema& S) {
                int Id = 0;
                S.AddLine(5, 5, 10, 5, 1, 0, 0, Id);
                S.AddLine(1000, 5, 1005, 5, 1, 0, 0, Id);
                S.AddText("Łódź żółć", 5, 8, 2, "Arial", 0, 0, 0, 0, 0, Id);
            },
            Opcje);
        const QString Pdf = QString::fromStdString(Plik("d.pdf"));
        EXPECT_EQ(Uruchom(QStringLiteral("qpdf"), {"--check", Pdf}).first, 0) << P.Strona;
        const QString N = QString::number(P.Strony);
        const auto [Kod, Info] = Uruchom(QStringLiteral("pdfinfo"), {"-f", "1", "-l", N, Pdf});
        EXPECT_EQ(Kod, 0) << P.Strona;
        EXPECT_TRUE(Info.contains("Pages:           " + N.toLatin1() + "\n")) << Info.toStdString();
        EXPECT_EQ(Info.count(QByteArray("size:  ") + P.Rozmiar), P.Strony) << Info.toStdString();
        EXPECT_TRUE(Info.contains("Title:           Schemat kabla element 0\n")) << Info.toStdString();
        EXPECT_TRUE(Info.contains("Creator:         fibrolay\n")) << Info.toStdString();
        // The text on the page that shows it, once, letter for letter; the title block's too.
        const QString Strona = P.Strony > 1 ? QStringLiteral("2") : QStringLiteral("1");
        const QString Tekst = QString::fromUtf8(
            Uruchom(QStringLiteral("pdftotext"), {"-f", Strona, "-l", Strona, Pdf, "-"}).second);
        EXPECT_EQ(Tekst.count(QStringLiteral("Łódź żółć")), 1) << Tekst.toStdString();
        EXPECT_EQ(Tekst.count(QStringLiteral("Kabel element 0, typ nieznany")), 1) << Tekst.toStdString();
    }
}

// A page of the PDF at 1:1, rendered by poppler at 254 dpi (10 px per mm), shows what the PNG
// at 254 dpi shows: the drawing's sheet starts at the page's field, 10 mm (100 px) in from
// the left and the top. Rendering differs at the edges of lines and letters only.
TEST_F(Dokumenty, PdfPageLooksLikeThePngOfTheSameArea) {
    TOpcjeHosta Opcje;
    Opcje.Page = "A4-landscape";
    Opcje.Dpi = 254;
    Narysuj(
        {Plik("d.pdf"), Plik("d.png")},
        [](TStandinSchema& S) {
            int Id = 0;
            S.AddRectangle(10, 50, 40, 30, 2, 0, 0, true, 0xFF0000, 11106, 1, Id); // blue, black frame
            S.AddLine(0, 0, 90, 60, 0, 0, 0x0000FF, Id);                           // a red hairline
            S.BeginPoints();
            for (const auto& [X, Y] : {std::pair{0, 20}, {80, 20}, {80, 5}})
                S.AddPoint(X, Y);
            S.AddPolyline(4, 1, 0x008000, clBrakWypelnienia, false, 10048, 2, 0, 0, Id); // green, dashed
            S.AddText("Łódź 24/1", 45, 40, 6, "Arial", 0, 0, 0, 0, 0, Id);
            S.AddText("pion", 85, 10, 4, "Courier New", 0, 0, 90, 0, 0, Id);
        },
        Opcje);
    const QImage Png(QString::fromStdString(Plik("d.png")));
    ASSERT_FALSE(Png.isNull());
    const QString Prefiks = QString::fromStdString(Plik("strona"));
    ASSERT_EQ(Uruchom(QStringLiteral("pdftoppm"),
                      {"-r", "254", "-f", "2", "-l", "2", "-x", "100", "-y", "100", "-W",
                       QString::number(Png.width()), "-H", QString::number(Png.height()), "-png",
                       "-singlefile", QString::fromStdString(Plik("d.pdf")), Prefiks})
                  .first,
              0);
    const QImage Strona(Prefiks + QStringLiteral(".png"));
    // Compared in blocks of 4 x 4 px (0.4 mm), their mean colours within 64 of each other:
    // renderers place and smooth the edges of lines and letters a little differently. The
    // page's frame, on the field's edge, is left out with the outermost blocks.
    constexpr int Blok = 4;
    const auto Srednia = [](const QImage& AObraz, int ABX, int ABY) {
        int R = 0, G = 0, B = 0;
        for (int Y = ABY * Blok; Y < (ABY + 1) * Blok; ++Y)
            for (int X = ABX * Blok; X < (ABX + 1) * Blok; ++X) {
                const QColor K = AObraz.pixelColor(X, Y);
                R += K.red();
                G += K.green();
                B += K.blue();
            }
        return std::array<int, 3>{R / (Blok * Blok), G / (Blok * Blok), B / (Blok * Blok)};
    };
    int Rozne = 0, Rysunek = 0;
    for (int BY = 1; BY < Png.height() / Blok - 1; ++BY)
        for (int BX = 1; BX < Png.width() / Blok - 1; ++BX) {
            const auto A = Srednia(Png, BX, BY), B = Srednia(Strona, BX, BY);
            Rysunek += A != std::array<int, 3>{255, 255, 255};
            Rozne += std::abs(A[0] - B[0]) > 64 || std::abs(A[1] - B[1]) > 64 || std::abs(A[2] - B[2]) > 64;
        }
    EXPECT_GT(Rysunek, Png.width() * Png.height() / (10 * Blok * Blok));
    EXPECT_LT(Rozne, Rysunek / 50) << Rozne << " of " << Rysunek << " drawn blocks differ";
    // The rectangle's inside, (25, 40), is blue in both: 300 px right and 250 px down of the
    // sheet's corner (-5, 65).
    EXPECT_EQ(Strona.pixelColor(300, 250), QColor(0, 0, 255));
    EXPECT_EQ(Png.pixelColor(300, 250), QColor(0, 0, 255));
}

// ---------------------------------------------------------------------------------------
// Options

TEST_F(Dokumenty, PageScaleAndResolutionOptions) {
    struct TPrzypadek {
        std::vector<std::string> Argumenty;
        std::string Strona;
        int Skala, Dpi;
    };
    const TPrzypadek Dobre[] = {
        {{}, "A3-landscape", 1, 150},
        {{"--page", "a0-Portrait", "--scale", "1:500", "--dpi", "300"}, "A0-portrait", 500, 300},
        {{"--page=roll914", "--scale=1:1", "--dpi=30"}, "roll914", 1, 30},
        {{"--page", "FIT", "--dpi", "1200"}, "fit", 1, 1200},
    };
    for (const auto& P : Dobre) {
        auto Argumenty = P.Argumenty;
        const TOpcjeHosta O = ParsujOpcjeHosta(Argumenty);
        EXPECT_EQ(O.Page, P.Strona);
        EXPECT_EQ(O.Scale, P.Skala);
        EXPECT_EQ(O.Dpi, P.Dpi);
        EXPECT_TRUE(Argumenty.empty());
    }
    const std::vector<std::vector<std::string>> Zle = {
        {"--page", "A5-portrait"},
        {"--page", "A3"},
        {"--page", "letter"},
        {"--page="},
        {"--scale", "500"},
        {"--scale", "1:0"},
        {"--scale", "1:-5"},
        {"--scale", "2:1"},
        {"--scale", "1:1.5"},
        {"--scale", "1:x"},
        {"--dpi", "0"},
        {"--dpi", "29"},
        {"--dpi", "1201"},
        {"--dpi", "150dpi"},
        {"--dpi"},
    };
    for (const auto& Z : Zle) {
        auto Argumenty = Z;
        try {
            ParsujOpcjeHosta(Argumenty);
            ADD_FAILURE() << ::testing::PrintToString(Z) << " accepted";
        } catch (const std::invalid_argument& E) {
            EXPECT_EQ(std::string(E.what()).rfind("Opcja " + Z[0].substr(0, Z[0].find('=')), 0), 0u)
                << E.what();
        }
    }
    const std::string Opis = OpisOpcjiHosta();
    for (const char* Opcja : {"--page SIZE", "--scale 1:N", "--dpi N", "A3-landscape", "roll914", "fit"})
        EXPECT_NE(Opis.find(Opcja), std::string::npos) << Opcja;
}

TEST_F(Dokumenty, DatabaseGivenAsADocumentIsRefused) {
    const std::string Baza = Plik("net.db");
    std::ofstream(Baza) << "baza";
    std::filesystem::create_symlink(Baza, Plik("link.svg"));
    std::filesystem::create_symlink(Baza, Plik("sys.pdf"));
    std::filesystem::create_hard_link(Baza, Plik("twardy.jsonl"));
    const std::vector<std::vector<std::string>> Zle = {
        {"--database", Plik("link.svg"), "--document", Plik("link.svg")},
        {"--database", Baza, "--document", Plik("link.svg")},
        {"--document", Plik("link.svg"), "--database", Baza}, // the order does not matter
        {"--database", Plik("x.db"), "--system-database", Baza, "--document", Plik("sys.pdf")},
        {"--database", Baza, "--document", Plik("twardy.jsonl")}, // the same file under another name
    };
    for (const auto& Z : Zle) {
        auto Argumenty = Z;
        EXPECT_THROW(ParsujOpcjeHosta(Argumenty), std::invalid_argument) << ::testing::PrintToString(Z);
    }
    auto Dobre = std::vector<std::string>{"--database", Baza, "--document", Plik("net.svg")};
    EXPECT_NO_THROW(ParsujOpcjeHosta(Dobre));
    EXPECT_EQ(Czytaj(Baza), "baza");
}

// ---------------------------------------------------------------------------------------
// Documents that never lie and never destroy

class Awarie : public Dokumenty {
protected:
    // Four good documents from an earlier run.
    void Wczesniejsze() {
        for (const char* Nazwa : {"d.jsonl", "d.svg", "d.png", "d.pdf"})
            std::ofstream(Plik(Nazwa)) << "dobry " << Nazwa;
    }
    std::vector<std::string> Pliki() const {
        return {Plik("d.jsonl"), Plik("d.svg"), Plik("d.png"), Plik("d.pdf")};
    }
    void SprawdzNietkniete() {
        for (const char* Nazwa : {"d.jsonl", "d.svg", "d.png", "d.pdf"})
            EXPECT_EQ(Czytaj(Plik(Nazwa)), std::string("dobry ") + Nazwa) << Nazwa;
        EXPECT_EQ(QDir(FKatalog.path()).entryList(QDir::Files | QDir::Hidden).size(), 4)
            << "no temporary files left";
    }
};

TEST_F(Awarie, FailedRunWritesNothingAndKeepsEarlierFiles) {
    struct TPrzypadek {
        const char* Opis;
        const char* Awaria; // the call told to fail, "" for none
        bool Ukonczony;
    };
    const TPrzypadek Przypadki[] = {
        {"never finished (the run stopped on an error of its own)", "", false},
        {"a host call failed", "AddLine:1", true},
        {"the end of the update failed", "EndUpdate:1", true},
    };
    for (const auto& P : Przypadki) {
        Wczesniejsze();
        if (*P.Awaria)
            setenv("VORNGIS_STANDIN_FAIL", P.Awaria, 1);
        {
            TOpcjeHosta Opcje;
            Opcje.Documents = Pliki();
            TStandinSchemaManager Manager(Opcje);
            std::shared_ptr<IOLESchema> Schema;
            Manager.GetActiveSchema(Schema);
            Schema->BeginUpdate();
            int Id = 0;
            Schema->AddLine(0, 0, 1, 1, 0, 0, 0, Id);
            if (P.Ukonczony)
                Schema->FinishDrawing();
            Schema->EndUpdate();
            Manager.ReleaseSchema();
        }
        unsetenv("VORNGIS_STANDIN_FAIL");
        SprawdzNietkniete();
    }
}

TEST_F(Awarie, EveryDocumentIsAttemptedAndEachFailureNamed) {
    struct TPrzypadek {
        const char* Opis;
        std::string Zly;   // the bad document
        const char* Powod; // the system's reason as it reads
    };
    // A full disk: a device that is always full, made here, reached through links.
    std::string Powod;
    const std::string Pelny = UrzadzeniePelne(Plik("pelny"), Powod);
    if (!Pelny.empty()) {
        std::filesystem::create_symlink(Pelny, Plik("pelny.svg"));
        std::filesystem::create_symlink(Pelny, Plik("pelny.pdf"));
    }
    std::vector<TPrzypadek> Przypadki = {
        {"missing folder", Plik("brak/d.pdf"), "No such file or directory"},
        {"a folder of that name", Plik("folder.png"), "folder"},
    };
    if (Pelny.empty())
        std::cout << "[  SKIPPED ] the full disk cases: " << Powod << std::endl;
    else
        Przypadki.insert(Przypadki.begin(),
                         {{"full disk", Plik("pelny.svg"), "No space left on device"},
                          {"full disk, PDF", Plik("pelny.pdf"), "No space left on device"}});
    std::filesystem::create_directory(Plik("folder.png"));
    for (const auto& P : Przypadki) {
        for (const char* Nazwa : {"d.jsonl", "d.svg", "d.png"})
            std::filesystem::remove(Plik(Nazwa));
        TOpcjeHosta Opcje;
        Opcje.Documents = {Plik("d.jsonl"), P.Zly, Plik("d.svg"), Plik("d.png")};
        TStandinSchemaManager Manager(Opcje);
        std::shared_ptr<IOLESchema> Schema;
        Manager.GetActiveSchema(Schema);
        Schema->BeginUpdate();
        int Id = 0;
        Schema->AddText("Łódź", 0, 0, 2, "Arial", 0, 0, 0, 0, 0, Id);
        Schema->FinishDrawing();
        try {
            Schema->EndUpdate();
            ADD_FAILURE() << P.Opis << ": no error";
        } catch (const std::runtime_error& E) {
            const std::string Komunikat = E.what();
            EXPECT_EQ(Komunikat.rfind("Nie zapisano 1 z 4 dokumentów schematu:", 0), 0u) << Komunikat;
            EXPECT_NE(Komunikat.find(P.Zly + ": "), std::string::npos) << Komunikat;
            EXPECT_NE(Komunikat.find(P.Powod), std::string::npos) << Komunikat;
        }
        // The good ones are written whole.
        EXPECT_FALSE(QImage(QString::fromStdString(Plik("d.png"))).isNull()) << P.Opis;
        EXPECT_EQ(ElementySvg(Plik("d.svg")).size(), 1u) << P.Opis;
        EXPECT_NE(Czytaj(Plik("d.jsonl")).find("FinishDrawing"), std::string::npos) << P.Opis;
        // The run has failed: releasing the schema writes nothing more.
        const std::string Slad = Czytaj(Plik("d.jsonl"));
        EXPECT_NO_THROW(Manager.ReleaseSchema());
        EXPECT_EQ(Czytaj(Plik("d.jsonl")), Slad) << P.Opis;
    }
    if (!Pelny.empty()) { // the links and the device stay as they were
        EXPECT_TRUE(std::filesystem::is_symlink(Plik("pelny.svg")));
        EXPECT_TRUE(std::filesystem::is_symlink(Plik("pelny.pdf")));
        EXPECT_TRUE(std::filesystem::is_character_file(Pelny));
    }
}

} // namespace

// Sheets a crew can follow: the overview's numbers and pieces, the pages that show something,
// labels cut by a page's edge, the legend's rows, the scale bar, white lines on white paper,
// the page total and the marked content of the PDF, and the SVG as another reader draws it.
#include "DokumentStandin.h"
#include "OpisyTypowSchematu.h"
#include "PdfStandin.h"
#include "RysunekStandin.h"
#include "RysunekTestowy.h"
#include "StandinHost.h"
#include "StronyStandin.h"

#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class Arkusze : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("VORNGIS_STANDIN_FAIL");
        ZapewnijAplikacje();
        ASSERT_TRUE(FKatalog.isValid());
    }
    QString Plik(const char* ANazwa) const { return FKatalog.filePath(QString::fromUtf8(ANazwa)); }
    template <typename TRysuj>
    void Narysuj(const std::vector<QString>& APliki, TRysuj ARysuj, TOpcjeHosta AOpcje = {}) {
        for (const QString& P : APliki)
            AOpcje.Documents.push_back(P.toStdString());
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
// The overview's numbers. A4 portrait: the field is 190 x 257 mm, the overview's place beside
// the legend 190 - 80 - 5 = 105 mm wide. A line from (5, 5) to (1895, 5) has the sheet
// 0..1900 x 0..10: pages of 190 units every 180, eleven across (pages 2 to 12). K strips make
// it min(105 K / 1900, (257 - 6 (K - 1)) / 10 K) mm a unit: at most 12 strips, 1260 / 1900 =
// 0.66316 mm a unit, each 158.33 units long, 6.6316 mm high, 12.6316 mm apart from top to top.
TEST_F(Arkusze, EveryOverviewNumberLiesInThePieceShowingMostOfItsPage) {
    TStandinSchema S(0, {});
    int Id = 0;
    S.AddLine(5, 5, 1895, 5, 1, 0, 0, Id);
    const TRysunekStandin R = Rysunek(S);
    const TPapier A4 = PapierStrony("A4-portrait", R.Arkusz(), 1);
    const TSiatkaStron Siatka = SiatkaStron(R, R.Arkusz(), A4, 1);
    ASSERT_EQ(Siatka.Strony.size(), 11u);
    const TUkladPrzegladu Uklad = UkladPrzegladu(A4, R.Arkusz());
    EXPECT_EQ(Uklad.Pasy, 12);
    EXPECT_FALSE(Uklad.Kolumny);
    EXPECT_NEAR(Uklad.Skala, 1260.0 / 1900, 1e-12);
    const std::vector<QRectF> Miejsca = MiejscaNumerow(A4, R.Arkusz(), Siatka);
    ASSERT_EQ(Miejsca.size(), 11u);
    // Page 2 (0..190) is mostly in strip 1 (0..158.33): the strip's whole length, 10..115 mm.
    // Page 3 (180..370): 136.67 units in strip 2 (158.33..316.67), from 10 + 21.667 x 0.66316 =
    // 24.368 mm. Page 12 (1800..1990): in strip 12 (1741.67..1900) from 48.684 mm, whose top
    // is 10 + 11 x 12.6316 = 148.947 mm.
    const struct {
        std::size_t Strona;
        double X, Y; // the centre, mm
    } Oczekiwane[] = {{0, 62.5, 13.31579}, {1, 69.68421, 25.94737}, {10, 81.84211, 152.26316}};
    for (const auto& O : Oczekiwane) {
        EXPECT_NEAR(Miejsca[O.Strona].center().x(), O.X, 1e-4) << O.Strona + 2;
        EXPECT_NEAR(Miejsca[O.Strona].center().y(), O.Y, 1e-4) << O.Strona + 2;
        EXPECT_NEAR(Miejsca[O.Strona].height(), 6.63158, 1e-4) << O.Strona + 2;
    }
    // Every number has room in one strip: at least the overlap's width of its page.
    const std::vector<TKawalekPrzegladu> Kawalki = KawalkiPrzegladu(A4, R.Arkusz());
    ASSERT_EQ(Kawalki.size(), 12u);
    for (std::size_t I = 0; I < Miejsca.size(); ++I) {
        EXPECT_GE(Miejsca[I].width(), 10 * Uklad.Skala) << I + 2;
        int W = 0;
        for (const TKawalekPrzegladu& K : Kawalki)
            W += K.Miejsce.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(Miejsca[I]);
        EXPECT_EQ(W, 1) << I + 2;
    }
}

// The same drawing as a PDF: on the overview page, pdftotext finds every number from 2 to 12
// once, each inside a strip: strip P spans 10..115 mm across and 10 + 12.6316 P .. + 6.6316 mm
// down (a millimetre is 72 / 25.4 points).
TEST_F(Arkusze, EveryOverviewNumberIsPrintedInsideAStrip) {
    TOpcjeHosta Opcje;
    Opcje.Page = "A4-portrait";
    Narysuj(
        {Plik("d.pdf")},
        [](TStandinSchema& S) {
            int Id = 0;
            S.AddLine(5, 5, 1895, 5, 1, 0, 0, Id);
        },
        Opcje);
    const auto [Kod, Html] =
        Uruchom(QStringLiteral("pdftotext"), {"-bbox", "-f", "1", "-l", "1", Plik("d.pdf"), "-"});
    ASSERT_EQ(Kod, 0);
    static const char* const Wzor =
        R"x(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(\d+)</word>)x";
    const QRegularExpression Slowo(QString::fromLatin1(Wzor));
    std::map<int, int> Znalezione; // number -> how many times inside a strip
    constexpr double Mm = 72 / 25.4;
    for (auto It = Slowo.globalMatch(QString::fromUtf8(Html)); It.hasNext();) {
        const auto M = It.next();
        const double X = (M.captured(1).toDouble() + M.captured(3).toDouble()) / 2 / Mm;
        const double Y = (M.captured(2).toDouble() + M.captured(4).toDouble()) / 2 / Mm;
        for (int P = 0; P < 12; ++P)
            if (X > 10 && X < 115 && Y > 10 + 12.6316 * P && Y < 10 + 12.6316 * P + 6.6316)
                ++Znalezione[M.captured(5).toInt()];
    }
    for (int Numer = 2; Numer <= 12; ++Numer)
        EXPECT_EQ(Znalezione[Numer], 1) << Numer;
    EXPECT_EQ(Znalezione.size(), 11u);
}

// A tall drawing goes in columns side by side. A4 portrait (105 x 257 mm): a sheet of
// 568 x 5449 in K columns is min((105 - 6 (K - 1)) / 568 K, 257 K / 5449) mm a unit: 0.04716
// in one, 99 / 1136 = 0.08715 in two, 93 / 1704 = 0.05458 in three. A3 landscape (315 x 257):
// 100 x 3000 in six columns, min(285 / 600, 1542 / 3000) = 0.475, against 0.428 in five and
// 0.399 in seven.
TEST_F(Arkusze, TallDrawingsAreLaidOutInColumns) {
    const struct {
        const char* Strona;
        double W, H;
        int Kolumny;
        double Skala;
    } Przypadki[] = {{"A4-portrait", 568, 5449, 2, 99.0 / 1136}, {"A3-landscape", 100, 3000, 6, 0.475}};
    for (const auto& P : Przypadki) {
        const TPapier Papier = PapierStrony(P.Strona, {}, 1);
        const TUkladPrzegladu Uklad = UkladPrzegladu(Papier, {0, 0, P.W, P.H});
        EXPECT_TRUE(Uklad.Kolumny) << P.Strona;
        EXPECT_EQ(Uklad.Pasy, P.Kolumny) << P.Strona;
        EXPECT_NEAR(Uklad.Skala, P.Skala, 1e-9) << P.Strona;
    }
    // The two columns of the first: the upper half at the place's left, the lower half
    // 568 x 0.08715 + 6 = 55.5 mm to the right, both from the field's top.
    const auto K = KawalkiPrzegladu(PapierStrony("A4-portrait", {}, 1), {0, 0, 568, 5449});
    ASSERT_EQ(K.size(), 2u);
    EXPECT_EQ(K[0].Obszar, (TObszarSchematu{0, 2724.5, 568, 5449}));
    EXPECT_EQ(K[1].Obszar, (TObszarSchematu{0, 0, 568, 2724.5}));
    EXPECT_NEAR(K[0].Miejsce.left(), 10, 1e-9);
    EXPECT_NEAR(K[1].Miejsce.left(), 10 + 568 * 99.0 / 1136 + 6, 1e-9);
    EXPECT_NEAR(K[1].Miejsce.top(), 10, 1e-9);
    EXPECT_NEAR(K[1].Miejsce.height(), 2724.5 * 99.0 / 1136, 1e-9);
}

// ---------------------------------------------------------------------------------------
// Pages that show nothing are left out. A4 landscape at 1:1: pages of 277 x 170 units, a new
// one every 267 across and 160 down.
TEST_F(Arkusze, PagesWhereNothingShowsAreLeftOut) {
    struct TPrzypadek {
        const char* Opis;
        std::function<void(TStandinSchema&, int&)> Rysuj;
        int Wiersze, Kolumny;
        std::vector<std::array<int, 2>> Strony; // row, column of pages 2, 3, ...
    };
    const TPrzypadek Przypadki[] = {
        // Sheet 0..550 x 0..340: rows from Y 340 down: 170..340, 10..180, -150..10; columns from
        // 0, 267, 534. The hairline y = 5 + (x - 5) 330 / 540 passes below Y 10 only while
        // x < 13.2, crosses Y 170 at x = 275 and Y 180 at x = 291.4: it misses the right column
        // below Y 170 and both right columns of the bottom row, though its box meets them all.
        {"a diagonal line",
         [](TStandinSchema& S, int& Id) { S.AddLine(5, 5, 545, 335, 0, 0, 0, Id); },
         3,
         3,
         {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {3, 1}}},
        // Sheet 0..1005 x 0..340, four columns (from 0, 267, 534, 801): a rectangle's outline
        // at x 5 and 1000, y 5 and 335 passes through every page but the middle two of the
        // middle row, which lie inside it.
        {"inside an outline",
         [](TStandinSchema& S, int& Id) {
             S.AddRectangle(5, 335, 1000, 5, 0, 0, 0, false, clBrakWypelnienia, 72, 1, Id);
         },
         3,
         4,
         {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 4}, {3, 1}, {3, 2}, {3, 3}, {3, 4}}},
        // Filled, it covers them too.
        {"inside a fill",
         [](TStandinSchema& S, int& Id) {
             S.AddRectangle(5, 335, 1000, 5, 0, 0, 0, true, 0xC0C0C0, 72, 1, Id);
         },
         3,
         4,
         {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 1}, {3, 2}, {3, 3}, {3, 4}}},
        // A rectangle with neither line nor fill draws nothing: sheet 0..1010 x 0..15, four
        // columns, only the first shows the short line.
        {"nothing drawn",
         [](TStandinSchema& S, int& Id) {
             S.AddLine(5, 5, 10, 5, 1, 0, 0, Id);
             S.AddRectangle(1000, 10, 1005, 5, 1, 0, clBrakWypelnienia, false, clBrakWypelnienia, 72, 1, Id);
         },
         1,
         4,
         {{1, 1}}},
    };
    const TPapier A4 = PapierStrony("A4-landscape", {}, 1);
    for (const TPrzypadek& P : Przypadki) {
        TStandinSchema S(0, {});
        int Id = 0;
        P.Rysuj(S, Id);
        const TRysunekStandin R = Rysunek(S);
        const TSiatkaStron Siatka = SiatkaStron(R, R.Arkusz(), A4, 1);
        EXPECT_EQ(Siatka.Wiersze, P.Wiersze) << P.Opis;
        EXPECT_EQ(Siatka.Kolumny, P.Kolumny) << P.Opis;
        std::vector<std::array<int, 2>> Strony;
        for (std::size_t I = 0; I < Siatka.Strony.size(); ++I) {
            EXPECT_EQ(Siatka.Strony[I].Numer, static_cast<int>(I) + 2) << P.Opis;
            Strony.push_back({Siatka.Strony[I].Wiersz, Siatka.Strony[I].Kolumna});
        }
        EXPECT_EQ(Strony, P.Strony) << P.Opis;
    }
}

// The PDF's page total is the count of pages it holds, and each page says so: the diagonal
// line above gives the overview and six pages.
TEST_F(Arkusze, EveryPageGivesThePdfsOwnPageTotal) {
    TOpcjeHosta Opcje;
    Opcje.Page = "A4-landscape";
    Narysuj(
        {Plik("d.pdf")},
        [](TStandinSchema& S) {
            int Id = 0;
            S.AddLine(5, 5, 545, 335, 0, 0, 0, Id);
        },
        Opcje);
    const auto [Kod, Info] = Uruchom(QStringLiteral("pdfinfo"), {Plik("d.pdf")});
    ASSERT_EQ(Kod, 0);
    const QRegularExpressionMatch Strony =
        QRegularExpression(QStringLiteral("Pages: +(\\d+)")).match(QString::fromUtf8(Info));
    ASSERT_TRUE(Strony.hasMatch());
    const int Liczba = Strony.captured(1).toInt();
    EXPECT_EQ(Liczba, 7);
    const QStringList Tekst =
        QString::fromUtf8(Uruchom(QStringLiteral("pdftotext"), {Plik("d.pdf"), "-"}).second).split(u'\f');
    ASSERT_GE(Tekst.size(), Liczba);
    for (int I = 1; I <= Liczba; ++I)
        EXPECT_EQ(Tekst[I - 1].count(QStringLiteral("Strona %1 z %2").arg(I).arg(Liczba)), 1) << I;
}

// No Q in a PDF's content (uncompressed by qpdf) stands inside BDC ... EMC; some marked content
// and some Q after it are there. AOpis names the case.
void SprawdzZnaczone(const QString& APdf, const QString& AJawny, const char* AOpis) {
    ASSERT_EQ(Uruchom(QStringLiteral("qpdf"), {"--qdf", "--object-streams=disable", APdf, AJawny}).first, 0)
        << AOpis;
    QFile Qdf(AJawny);
    ASSERT_TRUE(Qdf.open(QIODevice::ReadOnly)) << AOpis;
    int Glebokosc = 0, Znaczone = 0, ZamknieteKlipy = 0;
    for (const QByteArray& Linia : Qdf.readAll().split('\n')) {
        if (Linia.endsWith("BDC")) {
            ++Glebokosc;
            ++Znaczone;
        } else if (Linia == "EMC") {
            --Glebokosc;
        } else if (Linia == "Q") {
            EXPECT_EQ(Glebokosc, 0) << AOpis << ": Q inside marked content";
            ZamknieteKlipy += Znaczone > 0;
        }
        ASSERT_GE(Glebokosc, 0) << AOpis;
    }
    EXPECT_EQ(Glebokosc, 0) << AOpis;
    EXPECT_GT(Znaczone, 0) << AOpis;
    EXPECT_GT(ZamknieteKlipy, 0) << AOpis;
}

// The PDF engine: a halo (a white copy of a text) drawn last in a clip is closed before the
// clip's graphics state is restored, whether a clip change or the page's end comes next.
TEST_F(Arkusze, MarkedContentIsClosedBeforeTheClipsStateIsRestored) {
    const std::pair<const char*, std::function<void(QPainter&)>> Przypadki[] = {
        {"clip change",
         [](QPainter& P) {
             P.save();
             P.setClipRect(QRectF(10, 10, 50, 20));
             P.setPen(QPen(Qt::white, 0.4));
             P.drawText(QPointF(15, 20), QStringLiteral("Łącze"));
             P.restore();
             P.setPen(QPen(Qt::black, 0.25));
             P.drawLine(QPointF(5, 40), QPointF(90, 40));
         }},
        {"end of page",
         [](QPainter& P) {
             P.setClipRect(QRectF(10, 10, 50, 20));
             P.setPen(QPen(Qt::white, 0.4));
             P.drawText(QPointF(15, 20), QStringLiteral("Łącze"));
         }},
    };
    int Numer = 0;
    for (const auto& [Opis, Rysuj] : Przypadki) {
        const QString Nazwa = FKatalog.filePath(QStringLiteral("e%1.pdf").arg(++Numer));
        {
            QFile Plik(Nazwa);
            ASSERT_TRUE(Plik.open(QIODevice::WriteOnly));
            PiszPdfStandin(Plik, {QStringLiteral("Próba"), QStringLiteral("test"), 100, 50}, 1,
                           [&](QPainter& APainter, std::size_t) {
                               APainter.scale(RozdzielczoscPdf / 25.4, RozdzielczoscPdf / 25.4);
                               QFont Font(QStringLiteral("DejaVu Sans"));
                               Font.setPixelSize(5);
                               APainter.setFont(Font);
                               Rysuj(APainter);
                           });
        }
        SprawdzZnaczone(Nazwa, Nazwa + QStringLiteral(".qdf"), Opis);
    }
}

// The same on the pages of a drawing: no Q stands inside BDC ... EMC, on any page.
TEST_F(Arkusze, MarkedContentIsClosedBeforeAClipEnds) {
    TOpcjeHosta Opcje;
    Opcje.Page = "A4-landscape";
    Narysuj(
        {Plik("d.pdf")},
        [](TStandinSchema& S) {
            int Id = 0;
            S.AddLine(5, 5, 545, 5, 1, 0, 0, Id);
            for (int X = 10; X < 540; X += 40)
                S.AddText("Łącze " + std::to_string(X), X, 8, 3, "Arial", 0, 0, 0, 0, 0, Id);
        },
        Opcje);
    SprawdzZnaczone(Plik("d.pdf"), Plik("d.qdf"), "pages");
}

// Neighbours are named on the edge that leads to them. A4 landscape (841.9 x 595.3 pt): the
// frame spans 10..287 mm across and 10..180 mm down, 28.35..813.5 and 28.35..510.2 pt. A filled
// rectangle (5, 5)..(530, 300) has the sheet 0..535 x 0..305: two pages across ((535 - 10) /
// 267 = 1.97) and two down ((305 - 10) / 160 = 1.84), pages 2 and 3 above 4 and 5. Page 2 names
// 3 beyond its right edge and 4 below its foot; page 5 names 4 beyond its left edge and 3 above.
TEST_F(Arkusze, NeighboursAreNamedOnTheEdgeThatLeadsToThem) {
    TOpcjeHosta Opcje;
    Opcje.Page = "A4-landscape";
    Narysuj(
        {Plik("d.pdf")},
        [](TStandinSchema& S) {
            int Id = 0;
            S.AddRectangle(5, 300, 530, 5, 1, 0, 0, true, 0xE0E0E0, 72, 1, Id);
        },
        Opcje);
    struct TSlowo {
        double X1, Y1, X2, Y2;
    };
    // The words of page AStrona by their text.
    const auto Slowa = [&](int AStrona) {
        const auto [Kod, Html] =
            Uruchom(QStringLiteral("pdftotext"), {"-bbox", "-f", QString::number(AStrona), "-l",
                                                  QString::number(AStrona), Plik("d.pdf"), "-"});
        EXPECT_EQ(Kod, 0);
        static const char* const Wzor =
            R"x(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]+)</word>)x";
        std::multimap<QString, TSlowo> Wynik;
        for (auto It = QRegularExpression(QString::fromLatin1(Wzor)).globalMatch(QString::fromUtf8(Html));
             It.hasNext();) {
            const auto M = It.next();
            Wynik.emplace(M.captured(5), TSlowo{M.captured(1).toDouble(), M.captured(2).toDouble(),
                                                M.captured(3).toDouble(), M.captured(4).toDouble()});
        }
        return Wynik;
    };
    const auto Jedno = [](const std::multimap<QString, TSlowo>& ASlowa, const char* ATekst) {
        EXPECT_EQ(ASlowa.count(QString::fromUtf8(ATekst)), 1u) << ATekst;
        const auto It = ASlowa.find(QString::fromUtf8(ATekst));
        return It == ASlowa.end() ? TSlowo{-1, -1, -1, -1} : It->second;
    };
    const auto Druga = Slowa(2);
    EXPECT_GT(Jedno(Druga, "→").X1, 813.5);
    EXPECT_GT(Jedno(Druga, "3").X1, 813.5);
    EXPECT_GT(Jedno(Druga, "↓").Y1, 510.2);
    EXPECT_GT(Jedno(Druga, "4").Y1, 510.2);
    EXPECT_EQ(Druga.count(QString::fromUtf8("←")) + Druga.count(QString::fromUtf8("↑")), 0u);
    const auto Piata = Slowa(5);
    EXPECT_LT(Jedno(Piata, "←").X2, 28.35);
    EXPECT_LT(Jedno(Piata, "4").X2, 28.35);
    EXPECT_LT(Jedno(Piata, "↑").Y2, 28.35);
    EXPECT_LT(Jedno(Piata, "3").Y2, 28.35);
    EXPECT_EQ(Piata.count(QString::fromUtf8("→")) + Piata.count(QString::fromUtf8("↓")), 0u);
    // Beside the middle of their edges.
    EXPECT_NEAR((Jedno(Druga, "→").Y1 + Jedno(Druga, "→").Y2) / 2, 269.3, 40);
    EXPECT_NEAR((Jedno(Druga, "↓").X1 + Jedno(Druga, "↓").X2) / 2, 420.9, 40);
}

// ---------------------------------------------------------------------------------------
// A label cut by a page's edge. Three pages across (sheet 0..550): 0..277, 267..544, 534..811.
// "Blok Brzozowa 7", 3 units high from x 262, is some 25 units long in any font: it crosses
// the first page's right edge (277) and starts before the second's left (267), whole on none.
// The centre of its box (about 275) lies on pages 2 and 3: the first of them, page 2, draws
// it whole. "7" at 268, 2 high, lies whole in the overlap: no page needs to.
TEST_F(Arkusze, ALabelCutByAnEdgeIsWholeOnOnePage) {
    TStandinSchema S(0, {});
    int Id = 0;
    S.AddLine(5, 5, 545, 5, 1, 0, 0, Id);
    S.AddText("Blok Brzozowa 7", 262, 3, 3, "Arial", 0, 0, 0, 0, 0, Id); // object 2, index 1
    S.AddText("7", 268, 3, 2, "Arial", 0, 0, 0, 0, 0, Id);
    const TRysunekStandin R = Rysunek(S);
    const TObszarSchematu& Box = R.Obiekty()[1].Obwiednia;
    ASSERT_LT(Box.MinX, 267);
    ASSERT_GT(Box.MaxX, 277);
    ASSERT_GT((Box.MinX + Box.MaxX) / 2, 267);
    ASSERT_LT((Box.MinX + Box.MaxX) / 2, 277);
    const TSiatkaStron Siatka = SiatkaStron(R, R.Arkusz(), PapierStrony("A4-landscape", {}, 1), 1);
    ASSERT_EQ(Siatka.Strony.size(), 3u);
    EXPECT_EQ(NapisyWCalosci(R, Siatka, Siatka.Strony[0]), std::vector<std::uint32_t>{1});
    EXPECT_EQ(NapisyWCalosci(R, Siatka, Siatka.Strony[1]), std::vector<std::uint32_t>{});
    EXPECT_EQ(NapisyWCalosci(R, Siatka, Siatka.Strony[2]), std::vector<std::uint32_t>{});
}

// ---------------------------------------------------------------------------------------
// The legend: one row for each look a reader can tell apart, no caption twice.
TEST_F(Arkusze, LegendRowsDifferInCaptionWhereverTheyDifferInLook) {
    TStandinSchema S(0, {});
    int Id = 0;
    const auto Lamana = [&](int ASzerokosc, int AStyl, TColor AKolor, int ATyp) {
        S.BeginPoints();
        S.AddPoint(0, 0);
        S.AddPoint(10, 0);
        S.AddPolyline(ASzerokosc, AStyl, AKolor, clBrakWypelnienia, false, ATyp, 1, 0, 0, Id);
    };
    Lamana(0, 0, 0x808080, 10048);             // the stub of a fibre in use
    Lamana(1, 0, 0x808080, 10048);             // a fibre in use
    Lamana(3, 1, 0x808080, 10048);             // an operating fibre in use
    Lamana(2, 1, 0x808080, 10048);             // a striped fibre in use
    S.AddLine(0, 0, 0, 5, 1, 0, 0x00FFFF, Id); // the mark of a tube beside its fibres, yellow
    S.AddLine(1, 0, 1, 5, 1, 0, 0xFF0000, Id); // and a blue one
    S.BeginPoints();
    for (const auto& [X, Y] : {std::pair{0, 0}, {1, 0}, {1, 2}, {0, 2}})
        S.AddPoint(X, Y);
    S.AddPolygon(0, 0, 0x00FFFF, 0x00FFFF, true, true, Id); // the mark of a tube at a fibre
    S.AddRectangle(0, 10, 10, 0, 0, 0, 0, false, clBrakWypelnienia, 72, 1, Id);   // a cabinet, thin
    S.AddRectangle(0, 10, 10, 0, 3, 0, 0, false, clBrakWypelnienia, 72, 2, Id);   // and thick
    S.AddRectangle(0, 10, 10, 0, 3, 0, 0, false, clBrakWypelnienia, 4711, 3, Id); // a node of another type
    QStringList Znaczenia;
    for (const auto& P : Legenda(Rysunek(S)))
        Znaczenia << P.Znaczenie;
    EXPECT_EQ(Znaczenia, (QStringList{QString::fromUtf8("koniec lub przejście włókna zajętego (wyszarzone)"),
                                      QString::fromUtf8("włókno zajęte (wyszarzone)"),
                                      QString::fromUtf8("włókno czynne, zajęte (wyszarzone)"),
                                      QString::fromUtf8("włókno z paskiem, zajęte (wyszarzone)"),
                                      QString::fromUtf8("kreska tuby przy grupie włókien"),
                                      QString::fromUtf8("znacznik tuby przy włóknie"),
                                      QString::fromUtf8("szafa uliczna (linia cienka)"),
                                      QString::fromUtf8("szafa uliczna (linia 0,75 mm)"),
                                      QString::fromUtf8("węzeł typu 4711")}));
}

// Every schema type the drawing gives has a meaning of its own; a code the system does not
// know is named with its number.
TEST_F(Arkusze, EverySchemaTypeHasAMeaning) {
    const struct {
        TWygladObiektu Wyglad;
        const char* Znaczenie;
    } Przypadki[] = {
        {{10048, TKsztaltObiektu::Lamana, 1, 0, 0x0000FF}, "włókno"},
        {{10048, TKsztaltObiektu::Lamana, 3, 1, 0x0000FF}, "włókno czynne"},
        {{10048, TKsztaltObiektu::Lamana, 2, 1, 0x0000FF}, "włókno z paskiem"},
        {{10048, TKsztaltObiektu::Lamana, 0, 0, 0x0000FF}, "koniec lub przejście włókna"},
        {{10051, TKsztaltObiektu::Prostokat}, "port"},
        {{35, TKsztaltObiektu::Prostokat, 0, 0, 0, 0x008000, true}, "spaw planowany"},
        {{35, TKsztaltObiektu::Prostokat, 0, 0, 0, 0x0000FF, true}, "spaw"},
        {{30, TKsztaltObiektu::Prostokat, 0, 0, 0, 0xFF0000, true}, "gniazdo splittera"},
        {{30, TKsztaltObiektu::Prostokat}, "gniazdo złącza"},
        {{35, TKsztaltObiektu::Prostokat}, "gniazdo spawu"},
        {{38, TKsztaltObiektu::Prostokat}, "ramka zapasu"},
        {{72, TKsztaltObiektu::Prostokat}, "szafa uliczna"},
        {{111, TKsztaltObiektu::Lamana}, "kabel miedziany"},
        {{116, TKsztaltObiektu::Prostokat}, "urządzenie"},
        {{124, TKsztaltObiektu::Lamana}, "patchcord"},
        {{142, TKsztaltObiektu::Lamana}, "włókno między splitterami"},
        {{tsLokalizacja, TKsztaltObiektu::Lamana}, "lokalizacja (budynek)"},
        {{tsMufa, TKsztaltObiektu::Lamana}, "mufa"},
        {{tsPrzelacznica, TKsztaltObiektu::Lamana}, "przełącznica"},
        {{tsSlup, TKsztaltObiektu::Lamana}, "słup"},
        {{tsStudnia, TKsztaltObiektu::Lamana}, "studnia"},
        {{tsSwiatlowod, TKsztaltObiektu::Lamana, 3}, "światłowód (kabel)"},
        {{tsSplitter, TKsztaltObiektu::Lamana}, "splitter"},
        {{0, TKsztaltObiektu::Wielokat}, "symbol urządzenia"},
        {{4711, TKsztaltObiektu::Lamana}, "węzeł typu 4711"},
        {{4711, TKsztaltObiektu::Linia}, "obiekt typu 4711"},
    };
    for (const auto& P : Przypadki)
        EXPECT_EQ(ZnaczenieObiektu(P.Wyglad), P.Znaczenie) << P.Wyglad.SchemaType;
    EXPECT_EQ(NazwaTypuSchematu(38), "ramka zapasu");
    EXPECT_EQ(NazwaTypuSchematu(tsMufa), "mufa (tsMufa)");
}

// The colour's name beside its sample: the database's, else its code.
TEST_F(Arkusze, LegendNamesColoursFromTheDatabase) {
    TOpisRysunku Opis;
    Opis.NazwyKolorow = {{0x0000FF, QStringLiteral("czerwony")}, {0x00FFFF, QString()}};
    EXPECT_EQ(NazwaKoloruLegendy(Opis, 0x0000FF), "czerwony");
    EXPECT_EQ(NazwaKoloruLegendy(Opis, 0x00FFFF), "#ffff00"); // named with nothing
    EXPECT_EQ(NazwaKoloruLegendy(Opis, 0x0080FF), "#ff8000"); // not in the table
}

// The scale bar: the longest of 1, 2 or 5 times a power of ten units that is at most 50 mm.
TEST_F(Arkusze, ScaleBarIsARoundLengthOfTwentyToFiftyMillimetres) {
    const std::pair<double, double> Przypadki[] = {
        {1.0, 50},           // 1:1: 50 units are 50 mm
        {1.0 / 500, 20000},  // 50 000 would be 100 mm; 20 000 are 40 mm
        {1260.0 / 1900, 50}, // 50 units are 33.2 mm; 100 would be 66.3
        {2.57, 10},          // 20 units would be 51.4 mm; 10 are 25.7
        {0.03, 1000},        // 1000 units are 30 mm; 2000 would be 60
    };
    for (const auto& [MmNaJednostke, Dlugosc] : Przypadki)
        EXPECT_DOUBLE_EQ(DlugoscPodzialki(MmNaJednostke), Dlugosc) << MmNaJednostke;
}

// ---------------------------------------------------------------------------------------
// White on white paper: the picture edges a white line in grey; a black one gets no grey.
TEST_F(Arkusze, AWhiteLineIsEdgedInGreyInThePicture) {
    for (const TColor Kolor : {TColor(0xFFFFFF), TColor(0)}) {
        TStandinSchema S(0, {});
        int Id = 0;
        S.AddLine(0, 5, 20, 5, 2, 0, Kolor, Id); // half a unit wide
        const TRysunekStandin R = Rysunek(S);
        QImage Obraz(200, 100, QImage::Format_RGB32);
        Obraz.fill(Qt::white);
        {
            QPainter P(&Obraz);
            R.Rysuj(P, {0, 0, 20, 10}, 10.0); // 10 px a unit: the line is rows 47.5..52.5
        }
        int Szare = 0;
        for (int Y = 40; Y < 60; ++Y) {
            const QColor K = Obraz.pixelColor(100, Y);
            Szare += K.red() == K.green() && K.green() == K.blue() && K.red() > 40 && K.red() < 220;
        }
        if (Kolor == 0xFFFFFF) {
            EXPECT_GE(Szare, 2) << "a grey edge on each side";
            EXPECT_EQ(Obraz.pixelColor(100, 50), QColor(Qt::white)) << "the line itself stays white";
        } else {
            EXPECT_EQ(Obraz.pixelColor(100, 50), QColor(Qt::black));
        }
    }
}

// ---------------------------------------------------------------------------------------
// The SVG as librsvg draws it (rsvg-convert, what the desktop's viewers use) against the PNG
// of the same drawing at the same 150 dpi: ports as hairline boxes with their numbers, lines
// of widths, a label on a line. Compared in blocks of 4 x 4 px (0.68 mm); the ink of the two
// within a third of each other: hairlines a unit wide would give several times the PNG's.
TEST_F(Arkusze, SvgDrawnByLibrsvgLooksLikeThePng) {
    const QString Rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    if (Rsvg.isEmpty())
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin, installed by scripts/setup.sh) is missing";
    Narysuj({Plik("d.svg"), Plik("d.png")}, [](TStandinSchema& S) {
        int Id = 0;
        for (int K = 0; K < 12; ++K) {
            const double X = 5 + K * 6;
            S.AddRectangle(X, 30, X + 5, 25, 0, 0, 0, false, clBrakWypelnienia, 10051, K + 1, Id);
            S.AddElementText(std::to_string(K + 1), X + 2.5, 26.5, 2.0, "Courier New", 1, 0, 0, 0, 10051,
                             K + 1, Id);
            S.AddLine(X + 2.5, 25, X + 2.5, 5, 0, 0, 0x0000FF, Id);
        }
        S.AddRectangle(2, 32, 78, 2, 0, 0, 0, false, clBrakWypelnienia, 116, 99, Id);
        S.BeginPoints();
        S.AddPoint(2, 15);
        S.AddPoint(78, 15);
        S.AddPolyline(3, 0, 0xFF0000, clBrakWypelnienia, false, 10048, 5, 0, 0, Id);
        S.AddText("Blok Brzozowa 7", 40, 16, 3.0, "Arial", 1, 0, 0, 0, 0, Id);
    });
    ASSERT_EQ(
        Uruchom(Rsvg, {"--dpi-x", "150", "--dpi-y", "150", "-o", Plik("rsvg.png"), Plik("d.svg")}).first, 0);
    QImage Nasz(Plik("d.png")), Ich(Plik("rsvg.png"));
    ASSERT_FALSE(Nasz.isNull());
    ASSERT_FALSE(Ich.isNull());
    EXPECT_LE(std::abs(Nasz.width() - Ich.width()), 1);
    EXPECT_LE(std::abs(Nasz.height() - Ich.height()), 1);
    // rsvg-convert leaves what the SVG does not paint transparent: on white paper.
    QImage Tlo(Ich.size(), QImage::Format_RGB32);
    Tlo.fill(Qt::white);
    {
        QPainter P(&Tlo);
        P.drawImage(0, 0, Ich);
    }
    Ich = Tlo;
    Nasz = Nasz.convertToFormat(QImage::Format_RGB32);
    const int W = std::min(Nasz.width(), Ich.width()), H = std::min(Nasz.height(), Ich.height());
    const auto Tusz = [&](const QImage& AObraz) {
        double Suma = 0;
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X)
                Suma += 255 - qGray(AObraz.pixel(X, Y));
        return Suma;
    };
    const double TuszNasz = Tusz(Nasz), TuszIch = Tusz(Ich);
    EXPECT_GT(TuszIch, TuszNasz * 2 / 3);
    EXPECT_LT(TuszIch, TuszNasz * 3 / 2);
    constexpr int Blok = 4;
    int Rozne = 0, Rysunek = 0;
    for (int BY = 0; BY < H / Blok; ++BY)
        for (int BX = 0; BX < W / Blok; ++BX) {
            std::array<int, 3> A{}, B{};
            for (int Y = BY * Blok; Y < (BY + 1) * Blok; ++Y)
                for (int X = BX * Blok; X < (BX + 1) * Blok; ++X) {
                    const QRgb P = Nasz.pixel(X, Y), Q = Ich.pixel(X, Y);
                    A[0] += qRed(P), A[1] += qGreen(P), A[2] += qBlue(P);
                    B[0] += qRed(Q), B[1] += qGreen(Q), B[2] += qBlue(Q);
                }
            bool Inny = false;
            for (int C = 0; C < 3; ++C)
                Inny = Inny || std::abs(A[C] - B[C]) / (Blok * Blok) > 96;
            Rysunek += A != std::array<int, 3>{255 * Blok * Blok, 255 * Blok * Blok, 255 * Blok * Blok};
            Rozne += Inny;
        }
    EXPECT_GT(Rysunek, 100);
    EXPECT_LT(Rozne, Rysunek / 10) << Rozne << " of " << Rysunek << " drawn blocks differ";
}

} // namespace

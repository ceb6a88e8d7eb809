// The PDF paint engine: the operators it writes for what QPainter draws, real text in
// embedded fonts that comes back with its letters, halos that add no text, a valid file.
#include "PdfStandin.h"
#include "PelnyDysk.h"
#include "RysunekStandin.h"
#include "RysunekTestowy.h"
#include "StandinHost.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <stdexcept>
#include <vector>

namespace {

class PdfStandin : public ::testing::Test {
protected:
    void SetUp() override {
        ZapewnijAplikacje();
        ASSERT_TRUE(FKatalog.isValid());
    }
    // A PDF of pages 100 x 50 mm, page I painted by ARysuj(painter in millimetres, I); its
    // file name.
    QString Pdf(std::size_t ALiczba, const std::function<void(QPainter&, std::size_t)>& ARysuj) {
        const QString Nazwa = FKatalog.filePath(QStringLiteral("p%1.pdf").arg(++FNumer));
        QFile Plik(Nazwa);
        EXPECT_TRUE(Plik.open(QIODevice::WriteOnly));
        PiszPdfStandin(Plik, {QStringLiteral("Próba ąę"), QStringLiteral("test"), 100, 50}, ALiczba,
                       [&](QPainter& APainter, std::size_t I) {
                           APainter.scale(RozdzielczoscPdf / 25.4, RozdzielczoscPdf / 25.4);
                           ARysuj(APainter, I);
                       });
        return Nazwa;
    }
    // The page's operators, uncompressed by qpdf (which also checks the file).
    QByteArray Operatory(const QString& APdf) {
        const QString Jawny = APdf + QStringLiteral(".qdf");
        EXPECT_EQ(Uruchom(QStringLiteral("qpdf"), {"--qdf", "--object-streams=disable", APdf, Jawny}).first,
                  0);
        QFile Plik(Jawny);
        EXPECT_TRUE(Plik.open(QIODevice::ReadOnly));
        return Plik.readAll();
    }

    QTemporaryDir FKatalog;
    int FNumer = 0;
};

// A page of 100 x 50 mm is 283.46 x 141.73 points; a millimetre is 72 / 25.4 = 2.8346 points
// and Y grows upwards from the page's foot: (10, 10) mm lies at (28.35, 113.39).
TEST_F(PdfStandin, PaintingBecomesTheOperatorsOfItsGeometryAndPen) {
    struct TPrzypadek {
        const char* Opis;
        std::function<void(QPainter&)> Rysuj;
        std::vector<const char*> Operatory;
    };
    const TPrzypadek Przypadki[] = {
        {"a dashed red line 0.5 mm wide",
         [](QPainter& P) {
             QPen Pioro(Qt::red);
             Pioro.setWidthF(0.5);
             Pioro.setCapStyle(Qt::FlatCap);
             Pioro.setJoinStyle(Qt::RoundJoin);
             Pioro.setDashPattern({3, 2}); // in widths of the pen: 4.252 and 2.835 points
             P.setPen(Pioro);
             P.drawLine(QPointF(10, 10), QPointF(90, 10));
         },
         {"1 0 0 RG\n", "1.417 w 0 J 1 j [4.252 2.835] 0 d\n", "28.35 113.39 m 255.12 113.39 l\nS\n"}},
        {"a blue hairline",
         [](QPainter& P) {
             QPen Pioro(Qt::blue, 0);
             Pioro.setCosmetic(true);
             P.setPen(Pioro);
             P.drawLine(QPointF(0, 0), QPointF(10, 0));
         },
         {"0 0 1 RG\n", "0 w 2 J 2 j [] 0 d\n", "0 141.73 m 28.35 141.73 l\nS\n"}},
        {"a filled rectangle without a line",
         [](QPainter& P) {
             P.setPen(Qt::NoPen);
             P.setBrush(QColor(0, 128, 0));
             P.drawRect(QRectF(20, 20, 20, 10));
         },
         {"0 0.502 0 rg\n", "56.69 85.04 56.69 -28.35 re\nf\n"}},
        {"a closed even-odd path, filled and stroked",
         [](QPainter& P) {
             QPainterPath Sciezka;
             Sciezka.setFillRule(Qt::OddEvenFill);
             Sciezka.moveTo(0, 0);
             Sciezka.lineTo(10, 0);
             Sciezka.lineTo(10, 10);
             Sciezka.closeSubpath();
             P.setPen(QPen(Qt::black, 1));
             P.setBrush(Qt::yellow);
             P.drawPath(Sciezka);
         },
         {"1 1 0 rg\n", "0 0 0 RG\n", "0 141.73 m\n28.35 141.73 l\n28.35 113.39 l\nh\nB*\n"}},
        {"drawing clipped to a rectangle",
         [](QPainter& P) {
             P.setClipRect(QRectF(0, 0, 50, 25));
             P.fillRect(QRectF(0, 0, 100, 50), Qt::black);
             P.setClipping(false);
             P.fillRect(QRectF(0, 0, 1, 1), Qt::black);
         },
         {"q\n0 141.73 m\n141.73 141.73 l\n141.73 70.87 l\n0 70.87 l\nh\nW n\n0 0 0 rg\n0 141.73 283.46 "
          "-141.73 re\nf\nQ\n"}},
    };
    for (const auto& P : Przypadki) {
        const QByteArray Tresc =
            Operatory(Pdf(1, [&](QPainter& APainter, std::size_t) { P.Rysuj(APainter); }));
        for (const char* Operator : P.Operatory)
            EXPECT_TRUE(Tresc.contains(Operator))
                << P.Opis << ": no " << ::testing::PrintToString(Operator) << " in\n"
                << Tresc.mid(Tresc.indexOf("stream\n"), 400).toStdString();
    }
}

// Polish letters in two fonts, each label under four white copies (the halo), on three pages
// painted side by side: every label comes back once, letter for letter.
TEST_F(PdfStandin, TextsComeBackOnceWithTheirLettersHaloOrNot) {
    const QString Teksty[] = {QStringLiteral("Zażółć gęślą jaźń"), QStringLiteral("ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż"),
                              QStringLiteral("Łódź 24/1")};
    const QString Plik = Pdf(3, [&](QPainter& P, std::size_t AStrona) {
        QFont Font(AStrona == 1 ? QStringLiteral("Courier New") : QStringLiteral("DejaVu Sans"));
        Font.setPixelSize(5);
        P.setFont(Font);
        for (int I = 0; I < 3; ++I) {
            const QPointF Punkt(5, 10 + 12 * I);
            P.setPen(Qt::white);
            for (const auto& [DX, DY] : {std::pair{-0.3, -0.3}, {0.3, -0.3}, {-0.3, 0.3}, {0.3, 0.3}})
                P.drawText(Punkt + QPointF(DX, DY), Teksty[I]);
            P.setPen(Qt::black);
            P.drawText(Punkt, Teksty[I]);
        }
    });
    EXPECT_EQ(Uruchom(QStringLiteral("qpdf"), {"--check", Plik}).first, 0);
    const auto [Kod, Info] = Uruchom(QStringLiteral("pdfinfo"), {Plik});
    EXPECT_EQ(Kod, 0);
    EXPECT_TRUE(Info.contains("Pages:           3\n")) << Info.toStdString();
    EXPECT_TRUE(Info.contains("Page size:       283.46 x 141.73 pts")) << Info.toStdString();
    EXPECT_TRUE(QString::fromUtf8(Info).contains(QStringLiteral("Title:           Próba ąę\n")))
        << Info.toStdString();
    for (int Strona = 1; Strona <= 3; ++Strona) {
        const QString N = QString::number(Strona);
        const QString Tekst =
            QString::fromUtf8(Uruchom(QStringLiteral("pdftotext"), {"-f", N, "-l", N, Plik, "-"}).second);
        for (const QString& T : Teksty)
            EXPECT_EQ(Tekst.count(T), 1) << "page " << Strona << ": " << Tekst.toStdString();
        EXPECT_EQ(Tekst.count(u'Ł'), 2) << Tekst.toStdString(); // in "ĄĆĘŁŃÓŚŹŻ" and "Łódź", nowhere else
    }
    // Two fonts (DejaVu Sans, and what the machine gives for Courier New), each embedded with
    // a map back to its letters: as one font (TrueType, CFF) or one per 256 glyphs (Type 1, 3).
    const QStringList Fonty = QString::fromUtf8(Uruchom(QStringLiteral("pdffonts"), {Plik}).second)
                                  .split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(Fonty.size(), 4) << Fonty.join(u'\n').toStdString();
    QSet<QString> Nazwy;
    for (const QString& Wiersz : Fonty.mid(2)) {
        EXPECT_TRUE(Wiersz.contains(QRegularExpression(QStringLiteral(" yes (yes|no ) yes "))))
            << Wiersz.toStdString();
        Nazwy.insert(Wiersz.section(u' ', 0, 0).section(u'+', -1));
    }
    EXPECT_EQ(Nazwy.size(), 2) << Fonty.join(u'\n').toStdString();
    QFont Mono(QStringLiteral("Courier New"));
    Mono.setPixelSize(100);
    EXPECT_TRUE(Nazwy.contains(QRawFont::fromFont(Mono).familyName().remove(u' ') + u'-' +
                               QRawFont::fromFont(Mono).styleName().remove(u' ')))
        << Fonty.join(u'\n').toStdString();
}

// Pages painted side by side, some slow, are written in their order: page I says "Strona I".
TEST_F(PdfStandin, PagesComeInTheirOrder) {
    constexpr int Liczba = 40;
    const QString Plik = Pdf(Liczba, [](QPainter& P, std::size_t I) {
        if (I % 7 == 0) // a long page: the ones after it are done first
            for (int K = 0; K < 2000; ++K)
                P.drawLine(QPointF(0, K * 0.01), QPointF(100, K * 0.02));
        QFont Font(QStringLiteral("DejaVu Sans"));
        Font.setPixelSize(5);
        P.setFont(Font);
        P.drawText(QPointF(10, 20), QStringLiteral("Strona %1").arg(I + 1));
    });
    // pdftotext ends every page with a form feed.
    const QStringList Strony =
        QString::fromUtf8(Uruchom(QStringLiteral("pdftotext"), {Plik, "-"}).second).split(u'\f');
    ASSERT_EQ(Strony.size(), Liczba + 1);
    for (int I = 0; I < Liczba; ++I)
        EXPECT_EQ(Strony[I].trimmed(), QStringLiteral("Strona %1").arg(I + 1));
}

// A text turned with the painter keeps its letters, and white text alone is no text.
TEST_F(PdfStandin, TurnedTextIsTextAndWhiteTextIsNone) {
    const QString Plik = Pdf(1, [](QPainter& P, std::size_t) {
        QFont Font(QStringLiteral("DejaVu Sans"));
        Font.setPixelSize(4);
        P.setFont(Font);
        P.translate(50, 40);
        P.rotate(-90);
        P.drawText(QPointF(0, 0), QStringLiteral("pionowy"));
        P.setPen(Qt::white);
        P.drawText(QPointF(0, 20), QStringLiteral("biały"));
    });
    const QString Tekst = QString::fromUtf8(Uruchom(QStringLiteral("pdftotext"), {Plik, "-"}).second);
    EXPECT_TRUE(Tekst.contains(QStringLiteral("pionowy"))) << Tekst.toStdString();
    EXPECT_FALSE(Tekst.contains(QStringLiteral("biały"))) << Tekst.toStdString();
}

// The drawing's labels on a page: each is laid out once and drawn twice, its halo and itself:
// every label comes back once, the same text at two sizes twice, a turned one too. The halo is
// the text in white, filled and stroked (2 Tr) 0.12 of the label's height wide with round
// joins, in a span that stands for no text. Three labels: 6 Tj, 3 spans. The page is 100 x 50
// mm at 1:1 and a point is 1/72 inch: Height 4 gives a stroke of 0.48 mm, 1.361 pt, and Height
// 6 one of 0.72 mm, 2.041 pt.
TEST_F(PdfStandin, DrawingsLabelsAreTextWithTheirHalos) {
    TStandinSchema S(0, {});
    int Id = 0;
    S.AddText("Łódź 24/1", 10, 30, 4, "DejaVu Sans", 0, 0, 0, 0, 0, Id);
    S.AddText("Łódź 24/1", 10, 10, 6, "DejaVu Sans", 0, 0, 0, 0, 0, Id);
    S.AddText("pionowy", 80, 25, 4, "DejaVu Sans", 1, 1, 90, 0, 0, Id);
    const TRysunekStandin R = Rysunek(S);
    const QString Plik = Pdf(1, [&](QPainter& P, std::size_t) { R.Rysuj(P, {0, 0, 100, 50}, 1.0); });
    const QString Tekst = QString::fromUtf8(Uruchom(QStringLiteral("pdftotext"), {Plik, "-"}).second);
    EXPECT_EQ(Tekst.count(QStringLiteral("Łódź 24/1")), 2) << Tekst.toStdString();
    EXPECT_EQ(Tekst.count(QStringLiteral("pionowy")), 1) << Tekst.toStdString();
    const QByteArray Tresc = Operatory(Plik);
    EXPECT_EQ(Tresc.count(" Tj ET"), 6);
    EXPECT_EQ(Tresc.count("/Span<</ActualText()>>BDC"), 3);
    EXPECT_EQ(Tresc.count("EMC"), 3);
    EXPECT_EQ(Tresc.count("2 Tr"), 3) << Tresc.toStdString();
    EXPECT_EQ(Tresc.count("0 Tr"), 3) << Tresc.toStdString();
    EXPECT_EQ(Tresc.count("1.361 w 1 J 1 j"), 2) << Tresc.toStdString();
    EXPECT_EQ(Tresc.count("2.041 w 1 J 1 j"), 1) << Tresc.toStdString();
    EXPECT_TRUE(Tresc.contains("1 1 1 RG")) << Tresc.toStdString();
}

// A full device and a page that fails: the reason reaches the caller, no file is claimed whole.
TEST_F(PdfStandin, FailuresReachTheCaller) {
    // A device that is always full, made in the test's folder.
    std::string Powod;
    const std::string Urzadzenie =
        UrzadzeniePelne(FKatalog.filePath(QStringLiteral("pelny")).toStdString(), Powod);
    if (Urzadzenie.empty()) {
        std::cout << "[  SKIPPED ] the full device: " << Powod << std::endl;
    } else {
        QFile Pelny(QString::fromStdString(Urzadzenie));
        ASSERT_TRUE(Pelny.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        try {
            PiszPdfStandin(Pelny, {"t", "t", 100, 50}, 20,
                           [](QPainter& P, std::size_t) { P.drawLine(0, 0, 10, 10); });
            ADD_FAILURE() << "no error on a full device";
        } catch (const std::runtime_error& E) {
            EXPECT_NE(std::string(E.what()).find("No space left on device"), std::string::npos) << E.what();
        }
    }
    QBuffer Bufor;
    Bufor.open(QIODevice::WriteOnly);
    EXPECT_THROW(PiszPdfStandin(Bufor, {"t", "t", 100, 50}, 50,
                                [](QPainter&, std::size_t I) {
                                    if (I == 17)
                                        throw std::runtime_error("strona 18");
                                }),
                 std::runtime_error);
}

} // namespace

// The viewer's window with Qt Test input on the offscreen platform: clicks, the wheel,
// dragging, keys, the overview strip, search results, the element panel and export.
#include "OknoSchematu.h"
#include "SladSchematu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// The small document of four objects (fibre 1, label 2, node box 3, filled socket 4) is defined
// with the document's tests and reused here, so the clicks below aim at the same coordinates.
extern const std::string MalyDokument; // TestDokumentu.cpp

namespace {

// Each test gets a window that owns a fresh document built from the trace, sized to 1000 x 700 and
// shown; the fit to the whole drawing comes last, once the view has its size, so every test starts
// from that fitted scale.
std::unique_ptr<TOknoSchematu> Okno(const TSladSchematu& ASlad) {
    auto O =
        std::make_unique<TOknoSchematu>(std::make_unique<TDokumentSchematu>(ASlad), QStringLiteral("test"));
    O->resize(1000, 700);
    O->show();
    O->Widok()->DopasujCalosc();
    return O;
}

// Qt Test takes integer widget positions, so toPoint rounds the mapped document point to the
// nearest pixel; the half pixel lost stays well inside the 3 px tolerance.
QPoint Ekran(const TWidokSchematu& AWidok, TPunktHosta APunkt) {
    return AWidok.Odwzorowanie().NaEkran(APunkt).toPoint();
}

TEST(Okno, KlikniecieNaWloknieZaznaczaJeObokNic) {
    const auto O = Okno(WczytajSlad(MalyDokument, "maly.jsonl"));
    TWidokSchematu& W = *O->Widok();
    // The checks below rely on the fitted scale being above 4 px a unit, as in the document's own
    // hit-test: then 3 px of tolerance are under 0.75 units.
    ASSERT_GT(W.Odwzorowanie().Skala(), 4); // 110 units across several hundred pixels

    // Nothing is attached to or bound to the fibre, so clicking it lights object 1 alone and fills
    // the panel with the element number, then the schema type with its name.
    QTest::mouseClick(&W, Qt::LeftButton, {}, Ekran(W, {70, 0}));
    ASSERT_TRUE(W.Zaznaczenie());
    EXPECT_EQ(W.Zaznaczenie()->Element, (TKluczElementu{10048, 7}));
    EXPECT_EQ(W.Zaznaczenie()->Obiekty, std::vector<int>{1});
    EXPECT_TRUE(
        O->memElement->toPlainText().startsWith(QStringLiteral("Element: 7\nTyp schematu: 10048 włókno\n")))
        << O->memElement->toPlainText().toStdString();
    // The hover description gives the same two facts in the other order: schema type first, then
    // element.
    EXPECT_EQ(W.OpisPod(Ekran(W, {70, 0})), QStringLiteral("Typ schematu: 10048 włókno\nElement: 7"));

    // 6 px beside the fibre: nothing, and the highlight goes.
    QTest::mouseClick(&W, Qt::LeftButton, {}, Ekran(W, {70, 0}) + QPoint(0, 6));
    // A click that hits nothing clears the earlier selection and empties the panel, and the hover
    // description there is empty.
    EXPECT_FALSE(W.Zaznaczenie());
    EXPECT_TRUE(O->memElement->toPlainText().isEmpty());
    EXPECT_TRUE(W.OpisPod(Ekran(W, {70, 0}) + QPoint(0, 6)).isEmpty());

    // The label over the fibre is chosen: a text of no element, alone.
    QTest::mouseClick(&W, Qt::LeftButton, {}, Ekran(W, {50, 0}));
    // The label lies over the fibre at (50, 0); the text wins the hit, and with TextElementId 0 it
    // has no element, so it is selected alone.
    ASSERT_TRUE(W.Zaznaczenie());
    EXPECT_EQ(W.Zaznaczenie()->Obiekty, std::vector<int>{2});
    EXPECT_EQ(W.OpisPod(Ekran(W, {50, 0})),
              QStringLiteral("Obiekt 2 (AddText): bez typu schematu i elementu"));

    // Escape clears the selection without a click.
    QTest::keyClick(&W, Qt::Key_Escape);
    EXPECT_FALSE(W.Zaznaczenie());
}

TEST(Okno, KolkoPowiekszaWokolKursora) {
    const auto O = Okno(WczytajSlad(MalyDokument, "maly.jsonl"));
    TWidokSchematu& W = *O->Widok();
    const QPointF Kursor(100, 120);
    // The document point under the cursor and the scale are taken before the wheel turns, so the
    // zoom can be checked against them.
    const TPunktHosta Pod = W.Odwzorowanie().NaDokument(Kursor);
    const double Skala = W.Odwzorowanie().Skala();
    // An angle delta of 120 is one upward notch of a standard wheel.
    QWheelEvent Kolko(Kursor, W.mapToGlobal(Kursor), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&W, &Kolko);
    // One notch multiplies the scale by KrokKolka once, and the point that was under the cursor
    // must still be there to 1e-6 px.
    EXPECT_DOUBLE_EQ(W.Odwzorowanie().Skala(), Skala * TWidokSchematu::KrokKolka);
    const QPointF Teraz = W.Odwzorowanie().NaEkran(Pod);
    EXPECT_NEAR(Teraz.x(), Kursor.x(), 1e-6);
    EXPECT_NEAR(Teraz.y(), Kursor.y(), 1e-6);
}

TEST(Okno, PrzeciaganieIKlawiszePrzesuwajaBezZaznaczania) {
    const auto O = Okno(WczytajSlad(MalyDokument, "maly.jsonl"));
    TWidokSchematu& W = *O->Widok();
    const double Skala = W.Odwzorowanie().Skala();
    const TPunktHosta Srodek = W.Odwzorowanie().Srodek();
    const QPoint Start = Ekran(W, {70, 0}); // starting on the fibre: a drag, not a click
    // Press, two moves and release make a drag: although the press starts on the fibre, no
    // selection follows.
    QTest::mousePress(&W, Qt::LeftButton, {}, Start);
    QTest::mouseMove(&W, Start + QPoint(20, 0));
    QTest::mouseMove(&W, Start + QPoint(50, 30));
    QTest::mouseRelease(&W, Qt::LeftButton, {}, Start + QPoint(50, 30));
    EXPECT_FALSE(W.Zaznaczenie());
    // The drawing followed the mouse: 50 px right and 30 px down.
    EXPECT_NEAR(W.Odwzorowanie().Srodek().X, Srodek.X - 50 / Skala, 1e-9);
    // Screen Y grows downward and document Y upward, so moving the drawing 50 px right and 30 px
    // down moves the centre 50 / Skala units left and 30 / Skala units up.
    EXPECT_NEAR(W.Odwzorowanie().Srodek().Y, Srodek.Y + 30 / Skala, 1e-9);

    const TPunktHosta PrzedKlawiszem = W.Odwzorowanie().Srodek();
    QTest::keyClick(&W, Qt::Key_Right); // shows what lies to the right: an eighth of the width
    // Dragging does not zoom, so the scale taken before it still converts the key step of an
    // eighth of the view's width, or height for Up, into units.
    EXPECT_NEAR(W.Odwzorowanie().Srodek().X, PrzedKlawiszem.X + W.width() / 8.0 / Skala, 1e-9);
    QTest::keyClick(&W, Qt::Key_Up);
    EXPECT_NEAR(W.Odwzorowanie().Srodek().Y, PrzedKlawiszem.Y + W.height() / 8.0 / Skala, 1e-9);

    QTest::keyClick(&W, Qt::Key_1);
    // Key 1 sets 1:1, taking units as millimetres: Dpi px an inch over 25.4 mm; Home refits, and
    // since the size is unchanged the fitted scale comes back exactly.
    EXPECT_DOUBLE_EQ(W.Odwzorowanie().Skala(), W.Dpi() / 25.4);
    QTest::keyClick(&W, Qt::Key_Home);
    EXPECT_DOUBLE_EQ(W.Odwzorowanie().Skala(), Skala);
}

TEST(Okno, PrzegladPokazujeWidocznyProstokatIKlikniecieSkacze) {
    const auto O = Okno(WczytajSlad(PRZYKLAD_SLADU));
    TWidokSchematu& W = *O->Widok();
    TPasekPrzegladu& P = *O->Przeglad();
    // Zooming in 8 times makes the view's rectangle small in the overview strip.
    W.Powieksz(8);
    const QPoint Klik(P.width() / 4, P.height() / 2);
    QTest::mouseClick(&P, Qt::LeftButton, {}, Klik);
    // The strip has its own mapping; the click's document point through it must become the view's
    // centre exactly.
    const TPunktHosta Cel = P.Odwzorowanie().NaDokument(Klik);
    EXPECT_DOUBLE_EQ(W.Odwzorowanie().Srodek().X, Cel.X);
    EXPECT_DOUBLE_EQ(W.Odwzorowanie().Srodek().Y, Cel.Y);
    // The red frame is the view's rectangle: its centre is where the click was.
    const QRectF Ramka = P.Odwzorowanie().NaEkran(W.Odwzorowanie().Widoczny());
    EXPECT_NEAR(Ramka.center().x(), Klik.x(), 1e-6);
    EXPECT_NEAR(Ramka.center().y(), Klik.y(), 1e-6);
    // The red frame is the view's visible area mapped into the strip; zoomed in, it is narrower
    // than a quarter of the strip.
    EXPECT_LT(Ramka.width(), P.width() / 4.0);
}

TEST(Okno, WynikiSzukaniaIPanelElementu) {
    const auto O = Okno(WczytajSlad(PRZYKLAD_SLADU));
    TWidokSchematu& W = *O->Widok();
    // Typing and Return run the same search as the document's SzukanieWrzeszcz test: six results,
    // counted on the label.
    QTest::keyClicks(O->edtSzukaj, QStringLiteral("Wrzeszcz"));
    QTest::keyClick(O->edtSzukaj, Qt::Key_Return);
    ASSERT_EQ(O->lstWyniki->count(), 6);
    EXPECT_EQ(O->lblWyniki->text(), QStringLiteral("Wyniki: 6"));
    EXPECT_FALSE(W.Zaznaczenie()); // filling the list chooses nothing

    // Choosing row 1 traces fibre 1001 and zooms to its route texts; the panel counts 14 lit
    // objects: sockets 10 and 240, polyline 312 and the labels and route texts 319 to 329.
    O->lstWyniki->setCurrentRow(1); // fibre 1001
    ASSERT_TRUE(W.Zaznaczenie());
    EXPECT_EQ(W.Zaznaczenie()->Element, (TKluczElementu{10048, 1001}));
    // Zoomed to its route texts (x 122 .. 786 at y -8.33): all of them in view.
    const TObszarSchematu Widoczny = W.Odwzorowanie().Widoczny();
    EXPECT_LE(Widoczny.MinX, 100);
    EXPECT_GE(Widoczny.MaxX, 800);
    EXPECT_EQ(O->memElement->toPlainText(),
              QStringLiteral("Element: 1001\n"
                             "Typ schematu: 10048 włókno\n"
                             "Podświetlone obiekty: 14\n"
                             "\nTeksty:\n"
                             "  1\n"
                             "  Łącze SDH Oliwa - Wrzeszcz, Rezerwa Grunwaldzka\n"
                             "\nWęzły po kolei:\n"
                             "  1. L-201 Centrala Oliwa [CO-1]\n"
                             "  2. S-101 SK-1; Gdańsk, ul. Grunwaldzka 101\n"
                             "  3. S-102 SK-2 przelotowa; Gdańsk, ul. Grunwaldzka 150\n"
                             "  4. P-301 Gdańsk, ul. Słowackiego 5\n"
                             "  5. SZ-401 SZU-12; Gdańsk, ul. Kołobrzeska 12\n"
                             "  6. L-202 Węzeł Wrzeszcz\n"));
    // Escape clears the trace and empties the panel.
    QTest::keyClick(&W, Qt::Key_Escape);
    EXPECT_FALSE(W.Zaznaczenie());
    EXPECT_TRUE(O->memElement->toPlainText().isEmpty());
}

// The view's PDF: every label on it comes back once from pdftotext, Polish letters whole,
// though each is drawn twice (its white halo and itself). The small document's "K-9" and two
// labels "Łącze Oliwa" added: "Łącze" twice, "K-9" once.
TEST(Okno, EksportWidokuPdfDajeKazdyNapisRaz) {
    // Two labels with Polish letters in two fonts, objects 5 and 6, are appended at y 20 and y
    // -20, clear of the fibre.
    const std::string Slad =
        MalyDokument +
        R"({"op":"AddText","Text":"Łącze Oliwa","X":20,"Y":20,"Height":4,"FontName":"Arial","HorzAlign":0,"VertAlign":0,"Angle":0,"TextFlags":0,"TextElementId":0,"ObjectId":5})"
        "\n"
        R"({"op":"AddText","Text":"Łącze Oliwa","X":20,"Y":-20,"Height":4,"FontName":"Courier New","HorzAlign":0,"VertAlign":0,"Angle":0,"TextFlags":0,"TextElementId":0,"ObjectId":6})"
        "\n";
    const auto O = Okno(WczytajSlad(Slad, "napisy.jsonl"));
    QTemporaryDir Folder;
    const QString Pdf = Folder.filePath(QStringLiteral("widok.pdf"));
    O->EksportujWidok(Pdf);
    QProcess Tekst;
    // With "-" pdftotext writes the extracted text to standard output, which is read after it
    // finishes.
    Tekst.start(QStringLiteral("pdftotext"), {Pdf, QStringLiteral("-")});
    ASSERT_TRUE(Tekst.waitForFinished(60000));
    const QString Wynik = QString::fromUtf8(Tekst.readAllStandardOutput());
    EXPECT_EQ(Wynik.count(QStringLiteral("Łącze Oliwa")), 2) << Wynik.toStdString();
    EXPECT_EQ(Wynik.count(QStringLiteral("K-9")), 1) << Wynik.toStdString();
    QProcess Sprawdzenie;
    // qpdf --check exits with 0 only when the file's structure reads back whole.
    Sprawdzenie.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), Pdf});
    ASSERT_TRUE(Sprawdzenie.waitForFinished(60000));
    EXPECT_EQ(Sprawdzenie.exitCode(), 0) << Sprawdzenie.readAllStandardOutput().toStdString();
}

TEST(Okno, EksportWidokuICalosci) {
    const auto O = Okno(WczytajSlad(PRZYKLAD_SLADU));
    QTemporaryDir Folder;
    const QString Png = Folder.filePath(QStringLiteral("widok.png"));
    O->EksportujWidok(Png);
    const QImage Obraz(Png);
    // A PNG of the view has the view widget's pixel size.
    EXPECT_EQ(Obraz.size(), O->Widok()->size());
    const QString Pdf = Folder.filePath(QStringLiteral("widok.pdf"));
    O->EksportujWidok(Pdf);
    EXPECT_GT(QFileInfo(Pdf).size(), 1000);
    const QString Svg = Folder.filePath(QStringLiteral("calosc.svg"));
    O->EksportujCalosc(Svg, "A3-landscape", 1, 150);
    EXPECT_GT(QFileInfo(Svg).size(), 1000);
    // The writers' page options reach them: one page to fit, several at 1:1 on A4 (the sample
    // is about 1154 x 942 units, a landscape A4 page holds less than 277 x 190 of them).
    const auto Strony = [](const QString& APlik) {
        QFile Plik(APlik);
        EXPECT_TRUE(Plik.open(QIODevice::ReadOnly));
        // "/Type /Page" followed by anything but s counts page objects and leaves out the /Pages
        // tree nodes.
        return static_cast<int>(QString::fromLatin1(Plik.readAll())
                                    .count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
    };
    const QString Jedna = Folder.filePath(QStringLiteral("jedna.pdf"));
    O->EksportujCalosc(Jedna, "fit", 1, 150);
    // "fit" puts the whole drawing on one page; A4 landscape at the same arguments needs more than
    // four.
    EXPECT_EQ(Strony(Jedna), 1);
    const QString Wiele = Folder.filePath(QStringLiteral("wiele.pdf"));
    O->EksportujCalosc(Wiele, "A4-landscape", 1, 150);
    EXPECT_GT(Strony(Wiele), 4);

    const QString Brak = Folder.filePath(QStringLiteral("brak/widok.png"));
    // Writing into a folder that does not exist throws and leaves no file behind.
    EXPECT_THROW(O->EksportujWidok(Brak), std::runtime_error);
    EXPECT_FALSE(QFileInfo::exists(Brak));
    try {
        O->EksportujWidok(Folder.filePath(QStringLiteral("widok.svg")));
        FAIL() << "a view was written as SVG";
    } catch (const std::runtime_error& E) {
        // A view is written only as .png or .pdf; .svg is refused with that message.
        EXPECT_NE(std::string(E.what()).find("widok zapisuje się jako .png albo .pdf"), std::string::npos);
    }
}

} // namespace

// Editing: picking and placing ports, selecting, moving, deleting, properties, size, grid,
// the free-ports strip and the picture.
#include "TestEdytora.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace {

constexpr QRgb Bialy = 0xFFFFFF, Czarny = 0x000000, Szary = 0x808080, Niebieski = 0x0000FF,
               Czerwony = 0xFF0000;

using TEdycja = TTestEdytora;

TEST_F(TEdycja, ClickInAddingModePlacesA10x8PortAtTheNearestMillimetre) {
    Baza.Urzadzenie(3);
    Baza.Widok(483, 44);
    TMain& okno = OtworzUrzadzenie();
    ASSERT_EQ(PozycjeMenu(), QStringList({"1", "2", "3"}));
    WybierzZMenu("2");
    EXPECT_TRUE(okno.TrybDodawania);
    EXPECT_EQ(okno.cursor().shape(), Qt::BitmapCursor); // cursor 1
    Kliknij(QPoint(100, 50));
    ASSERT_EQ(okno.Porty.size(), 1u);
    const TPort& p = okno.Porty[0];
    // 100 / 3 = 33.3 -> 33, 50 / 3 = 16.7 -> 17
    EXPECT_EQ(p.x, 33);
    EXPECT_EQ(p.y, 17);
    EXPECT_EQ(p.w, 10);
    EXPECT_EQ(p.h, 8);
    EXPECT_EQ(p.wm, 30);
    EXPECT_EQ(p.hm, 24);
    EXPECT_EQ(p.nr, QStringLiteral("2"));
    EXPECT_EQ(p.port_id, 0);
    EXPECT_TRUE(p.telekom);
    EXPECT_FALSE(okno.TrybDodawania);
    EXPECT_EQ(okno.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(Wolne(), QStringList({"1", "3"}));
    EXPECT_EQ(PozycjeMenu(), QStringList({"1", "3"}));
    EXPECT_TRUE(okno.Zmodyfikowany);
    EXPECT_FALSE(okno.Ramka);
}

class TSiatkaPrzyKliknieciu : public TTestEdytora, public ::testing::WithParamInterface<bool> {};

// With the grid on, a click places the port without redrawing the picture; without the
// grid the picture is drawn again.
TEST_P(TSiatkaPrzyKliknieciu, RedrawOnlyWithoutTheGrid) {
    const bool siatka = GetParam();
    Baza.Urzadzenie(2);
    Baza.Widok(483, 44);
    TMain& okno = OtworzUrzadzenie();
    okno.cbSiatka->setChecked(siatka);
    WybierzZMenu("1");
    // a mark where neither the grid nor the new port draws
    const_cast<TObraz*>(okno.imgZdjecie)->Piksel(400, 100, qRgb(255, 0, 0));
    Kliknij(QPoint(100, 50));
    EXPECT_EQ(Piksel(400, 100), siatka ? 0xFF0000u : Bialy);
    // the port's outline along the top of (99, 51)..(129, 75) is there in both cases
    EXPECT_TRUE(Piksel(114, 50) == Niebieski || Piksel(114, 51) == Niebieski || Piksel(114, 52) == Niebieski);
}

INSTANTIATE_TEST_SUITE_P(Siatka, TSiatkaPrzyKliknieciu, ::testing::Bool());

TEST_F(TEdycja, GridLinesEveryTenMillimetresAndDotsEveryMillimetre) {
    Baza.Urzadzenie(0);
    Baza.Widok(100, 40);
    TMain& okno = OtworzUrzadzenie();
    QTest::mouseClick(okno.cbSiatka, Qt::LeftButton);
    ASSERT_TRUE(okno.cbSiatka->isChecked());
    struct {
        int x, y;
        QRgb kolor;
    } piksele[] = {
        {30, 50, Czarny},  {60, 7, Czarny},  // columns that are multiples of 30
        {31, 60, Czarny},  {44, 90, Czarny}, // rows that are positive multiples of 30
        {33, 51, Szary},   {3, 3, Szary},    // dots where both are multiples of 3
        {34, 51, Bialy},   {33, 52, Bialy},  // the rest stays
        {299, 100, Bialy},
    };
    for (const auto& p : piksele)
        EXPECT_EQ(Piksel(p.x, p.y), p.kolor) << p.x << "," << p.y;
    // switched off, only the outline remains
    QTest::mouseClick(okno.cbSiatka, Qt::LeftButton);
    EXPECT_EQ(Piksel(30, 50), Bialy);
    EXPECT_EQ(Piksel(33, 51), Bialy);
}

struct TPasmo {
    QPoint Od, Do;
    bool Zaznaczony;
};

void PrintTo(const TPasmo& AP, std::ostream* AOs) {
    *AOs << AP.Od.x() << "," << AP.Od.y() << " to " << AP.Do.x() << "," << AP.Do.y()
         << (AP.Zaznaczony ? " selects" : " misses");
}

class TRamkaZaznaczenia : public TTestEdytora, public ::testing::WithParamInterface<TPasmo> {};

// One port with its top-left corner at pixel (30, 30).
TEST_P(TRamkaZaznaczenia, StrictEdgesWithTwoPixelsOfGraceOnTheRightAndBottom) {
    const TPasmo& b = GetParam();
    Baza.Urzadzenie(1);
    Baza.Widok(483, 44);
    Baza.PortWidoku(1, "1", 10, 10, 10, 8);
    TMain& okno = OtworzUrzadzenie();
    Przeciagnij(b.Od, b.Do);
    EXPECT_FALSE(okno.Ramka);
    EXPECT_EQ(okno.Zaznaczone.size(), b.Zaznaczony ? 1u : 0u);
    if (b.Zaznaczony) {
        EXPECT_EQ(okno.ObszarZaznaczenia.Left, 30);
        EXPECT_EQ(okno.ObszarZaznaczenia.Top, 30);
        EXPECT_EQ(okno.ObszarZaznaczenia.Right, 60);
        EXPECT_EQ(okno.ObszarZaznaczenia.Bottom, 54);
    }
}

INSTANTIATE_TEST_SUITE_P(Krawedzie, TRamkaZaznaczenia,
                         ::testing::Values(TPasmo{{30, 0}, {90, 90}, false}, // on the left edge
                                           TPasmo{{0, 30}, {90, 90}, false}, // on the top edge
                                           TPasmo{{1, 1}, {30, 30}, true},   // on the right and bottom edges
                                           TPasmo{{1, 1}, {29, 29}, true},   // 1 pixel beyond them
                                           TPasmo{{1, 1}, {28, 60}, false},  // 2 pixels beyond the right edge
                                           TPasmo{{1, 1}, {60, 28}, false}, // 2 pixels beyond the bottom edge
                                           TPasmo{{90, 90}, {29, 29}, true}, // drawn the other way
                                           TPasmo{{90, 90}, {30, 30}, false}));

TEST_F(TEdycja, ClickWhereTwoPortsOverlapSelectsBoth) {
    Baza.Urzadzenie(3);
    Baza.Widok(483, 44);
    Baza.PortWidoku(1, "1", 10, 10, 10, 8); // pixels 30..60 x 30..54
    Baza.PortWidoku(2, "2", 15, 12, 10, 8); // pixels 45..75 x 36..60
    Baza.PortWidoku(3, "3", 40, 10, 10, 8);
    TMain& okno = OtworzUrzadzenie();
    Kliknij(QPoint(50, 40));
    EXPECT_EQ(ZaznaczoneNr(), QStringList({"1", "2"}));
    EXPECT_EQ(okno.ObszarZaznaczenia.Left, 30);
    EXPECT_EQ(okno.ObszarZaznaczenia.Top, 30);
    EXPECT_EQ(okno.ObszarZaznaczenia.Right, 75);
    EXPECT_EQ(okno.ObszarZaznaczenia.Bottom, 60);
    // a click on nothing clears the selection
    Kliknij(QPoint(300, 100));
    EXPECT_TRUE(okno.Zaznaczone.empty());
    EXPECT_EQ(okno.ObszarZaznaczenia.Right, 0);
    // edges count: the top-right corner (60, 30) of port 1 only
    Kliknij(QPoint(60, 30));
    EXPECT_EQ(ZaznaczoneNr(), QStringList({"1"}));
}

// A drop outside the view never deletes: the ports go back where they were.
TEST_F(TEdycja, DropOutsideTheViewIsRefusedAndThePortsGoBack) {
    Baza.Urzadzenie(4);
    Baza.Widok(483, 44);
    Baza.PortWidoku(1, "1", 10, 10, 10, 8);
    Baza.PortWidoku(2, "3", 30, 10, 10, 8);
    TMain& okno = OtworzUrzadzenie();
    ASSERT_EQ(Wolne(), QStringList({"2", "4"}));
    Przeciagnij(QPoint(1, 1), QPoint(200, 100));
    ASSERT_EQ(ZaznaczoneNr(), QStringList({"1", "3"}));
    // below (the view is 132 pixels high: 0..131), above, left and right of it
    for (const QPoint puszczenie : {QPoint(40, 132), QPoint(40, -1), QPoint(-1, 40), QPoint(1449, 40)}) {
        Przeciagnij(QPoint(40, 35), puszczenie);
        ASSERT_EQ(NaWidoku(), QStringList({"1", "3"}));
        EXPECT_EQ(QPoint(okno.Porty[0].x, okno.Porty[0].y), QPoint(10, 10));
        EXPECT_EQ(QPoint(okno.Porty[1].x, okno.Porty[1].y), QPoint(30, 10));
        EXPECT_EQ(ZaznaczoneNr(), QStringList({"1", "3"}));
        EXPECT_EQ(Wolne(), QStringList({"2", "4"}));
        EXPECT_EQ(PozycjeMenu(), QStringList({"2", "4"}));
        EXPECT_FALSE(okno.Zmodyfikowany);
        EXPECT_FALSE(okno.Przesuwanie);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(okno.actCofnij->isEnabled()); // nothing to undo
        EXPECT_TRUE(okno.sbStan->currentMessage().contains(QStringLiteral("poza widokiem")));
    }
    // the blue outline is back where the port is
    EXPECT_EQ(Piksel(30, 40), Czerwony);
}

struct TRuchKilku {
    int dx;
    int x1, x2;
};

void PrintTo(const TRuchKilku& AR, std::ostream* AOs) {
    *AOs << "dx " << AR.dx;
}

class TPrzesuwanieKilku : public TTestEdytora, public ::testing::WithParamInterface<TRuchKilku> {};

// Ports "1" at x = 5 mm and "2" at x = 20 mm, both selected, moved by dx pixels.
TEST_P(TPrzesuwanieKilku, EachPortMovesByWholeMillimetresAndStopsAtTheEdges) {
    const TRuchKilku& r = GetParam();
    Baza.Urzadzenie(2);
    Baza.Widok(483, 44);
    Baza.PortWidoku(1, "1", 5, 10, 10, 8);
    Baza.PortWidoku(2, "2", 20, 12, 10, 8);
    TMain& okno = OtworzUrzadzenie();
    Przeciagnij(QPoint(1, 1), QPoint(200, 100));
    ASSERT_EQ(okno.Zaznaczone.size(), 2u);
    Przeciagnij(QPoint(40, 40), QPoint(40 + r.dx, 40));
    EXPECT_EQ(okno.Porty[0].x, r.x1);
    EXPECT_EQ(okno.Porty[1].x, r.x2);
    EXPECT_EQ(okno.Porty[0].y, 10);
    EXPECT_EQ(okno.Porty[1].y, 12);
    EXPECT_EQ(okno.Zaznaczone[0].x, r.x1);
    EXPECT_EQ(okno.ObszarZaznaczenia.Left, std::min(r.x1, r.x2) * 3);
    EXPECT_EQ(okno.ObszarZaznaczenia.Right, std::max(r.x1, r.x2) * 3 + 30);
    EXPECT_TRUE(okno.Zmodyfikowany);
}

INSTANTIATE_TEST_SUITE_P(Ruchy, TPrzesuwanieKilku,
                         ::testing::Values(TRuchKilku{-40, 0, 7},        // -13: the first stops at 0
                                           TRuchKilku{31, 15, 30},       // 31 / 3 = 10 whole millimetres
                                           TRuchKilku{-14, 1, 16},       // -14 / 3 = -4, towards zero
                                           TRuchKilku{-31, 0, 10},       // -10: the first stops at 0
                                           TRuchKilku{1400, 471, 473})); // 483 - 10 at the right edge

struct TRuchJednego {
    QPoint Puszczenie;
    int x, y;
    bool Zmieniony;
};

void PrintTo(const TRuchJednego& AR, std::ostream* AOs) {
    *AOs << "release at " << AR.Puszczenie.x() << "," << AR.Puszczenie.y();
}

class TPrzesuwanieJednego : public TTestEdytora, public ::testing::WithParamInterface<TRuchJednego> {};

// Port "1" of 10 x 8 mm at (10, 10) mm selected by a click, pressed at pixel (35, 35) and
// released elsewhere: it moves by the drag's distance in whole millimetres, within the view; a
// drop outside the view moves nothing.
TEST_P(TPrzesuwanieJednego, MovesByTheDragsDistance) {
    const TRuchJednego& r = GetParam();
    Baza.Urzadzenie(1);
    Baza.Widok(483, 44);
    Baza.PortWidoku(1, "1", 10, 10, 10, 8);
    TMain& okno = OtworzUrzadzenie();
    Kliknij(QPoint(35, 35));
    ASSERT_EQ(okno.Zaznaczone.size(), 1u);
    QTest::mousePress(Obraz(), Qt::LeftButton, Qt::NoModifier, QPoint(35, 35));
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BitmapCursor); // cursor 2
    QTest::mouseMove(Obraz(), r.Puszczenie);
    QTest::mouseRelease(Obraz(), Qt::LeftButton, Qt::NoModifier, r.Puszczenie);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(okno.Przesuwanie);
    EXPECT_EQ(okno.Zmodyfikowany, r.Zmieniony);
    ASSERT_EQ(okno.Porty.size(), 1u);
    EXPECT_EQ(okno.Porty[0].x, r.x);
    EXPECT_EQ(okno.Porty[0].y, r.y);
    EXPECT_EQ(okno.ObszarZaznaczenia.Left, r.x * 3);
    EXPECT_EQ(okno.ObszarZaznaczenia.Bottom, r.y * 3 + 24);
}

INSTANTIATE_TEST_SUITE_P(
    Ruchy, TPrzesuwanieJednego,
    ::testing::Values(TRuchJednego{{35, 35}, 10, 10, false},   // a click: nothing moves
                      TRuchJednego{{37, 37}, 10, 10, false},   // 2 pixels: less than 1 mm
                      TRuchJednego{{38, 34}, 11, 10, true},    // 3 and -1 pixels: 1 and 0 mm
                      TRuchJednego{{200, 40}, 65, 11, true},   // 165 and 5 pixels: 55 and 1 mm
                      TRuchJednego{{-5, -5}, 10, 10, false},   // outside the view: refused
                      TRuchJednego{{1440, 40}, 473, 11, true}, // 468 mm: 483 - 10 at the right edge
                      TRuchJednego{{100, 108}, 31, 34, true},  // 65 / 3 = 21, 73 / 3 = 24
                      TRuchJednego{{100, 130}, 31, 36, true},  // 31 mm down: 44 - 8 at the bottom
                      TRuchJednego{{100, 132}, 10, 10, false}, // below the view (0..131): refused
                      TRuchJednego{{100, 133}, 10, 10, false}));

TEST_F(TEdycja, DeletingPorts2And5Of7RenumbersTheRest) {
    Baza.Urzadzenie(7);
    Baza.Widok(483, 44);
    for (int i = 1; i <= 7; ++i) // "2" and "5" lower than the others
        Baza.PortWidoku(i, std::to_string(i), 15 * (i - 1), i == 2 || i == 5 ? 20 : 0, 10, 8);
    TMain& okno = OtworzUrzadzenie();
    Przeciagnij(QPoint(0, 50), QPoint(1440, 100));
    ASSERT_EQ(ZaznaczoneNr(), QStringList({"2", "5"}));
    QTest::mouseClick(okno.btnUsun, Qt::LeftButton);
    EXPECT_EQ(NaWidoku(), QStringList({"1", "3", "4", "6", "7"}));
    for (std::size_t i = 0; i < okno.Porty.size(); ++i)
        EXPECT_EQ(okno.Porty[i].idx, static_cast<int>(i));
    EXPECT_EQ(Wolne(), QStringList({"2", "5"}));
    EXPECT_EQ(PozycjeMenu(), QStringList({"2", "5"}));
    EXPECT_TRUE(okno.Zaznaczone.empty());
    EXPECT_TRUE(okno.Zmodyfikowany);
    // nothing selected: the button does nothing
    okno.Zmodyfikowany = false;
    QTest::mouseClick(okno.btnUsun, Qt::LeftButton);
    EXPECT_EQ(okno.Porty.size(), 5u);
    EXPECT_FALSE(okno.Zmodyfikowany);
}

// Any of the pixels around (AX, AY) in the strip is blue (the pen is 2 pixels wide).
bool NiebieskoWPasku(const QImage& APasek, int AX, int AY) {
    for (int dy = -1; dy <= 1; ++dy)
        if ((APasek.pixel(AX, AY + dy) & 0xFFFFFF) == Niebieski)
            return true;
    return false;
}

TEST_F(TEdycja, StripOf100PixelsHoldsTwoCellsARow) {
    Baza.Urzadzenie(3);
    Baza.Widok(483, 44);
    TMain& okno = OtworzUrzadzenie();
    Pasek()->setFixedSize(100, 90);
    okno.RysujWolnePorty();
    const QImage& pasek = okno.imgWolnePorty->Plotno();
    EXPECT_TRUE(NiebieskoWPasku(pasek, 10, 3));  // cell 1: column 0, row 0
    EXPECT_TRUE(NiebieskoWPasku(pasek, 46, 3));  // cell 2: column 1, row 0
    EXPECT_TRUE(NiebieskoWPasku(pasek, 10, 33)); // cell 3: column 0, row 1
    EXPECT_FALSE(NiebieskoWPasku(pasek, 82, 3)); // no third cell in row 0
    EXPECT_FALSE(NiebieskoWPasku(pasek, 46, 33));
}

TEST_F(TEdycja, StripClickPicksTheCellInItsRow) {
    Baza.Urzadzenie(3);
    Baza.Widok(33.4, 30); // 99 pixels: 2 cells a row
    TMain& okno = OtworzUrzadzenie();
    ASSERT_EQ(okno.KomorekWWierszu, 2);
    QTest::mouseClick(Pasek(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 40)); // row 1, column 0: port 3
    EXPECT_TRUE(okno.TrybDodawania);
    EXPECT_EQ(okno.NowyPort.nr, QStringLiteral("3"));
    QTest::mouseClick(Pasek(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40)); // row 1, column 1: nothing
    EXPECT_EQ(okno.NowyPort.nr, QStringLiteral("3"));
    QTest::mouseClick(okno.btnZaznacz, Qt::LeftButton);
    EXPECT_FALSE(okno.TrybDodawania);
    EXPECT_EQ(okno.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(TEdycja, DraggingAFreePortOntoThePicturePlacesIt) {
    Baza.Urzadzenie(3);
    Baza.Widok(483, 44);
    TMain& okno = OtworzUrzadzenie();
    okno.cbSiatka->setChecked(true);
    QTest::mousePress(Pasek(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseMove(Pasek(), QPoint(50, 10)); // the pick follows the mouse: port "2"
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BitmapCursor);
    // released over the picture at its pixel (60, 30)
    const QPoint nadObrazem = Pasek()->mapFromGlobal(Obraz()->mapToGlobal(QPoint(60, 30)));
    QTest::mouseRelease(Pasek(), Qt::LeftButton, Qt::NoModifier, nadObrazem);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ASSERT_EQ(okno.Porty.size(), 1u);
    EXPECT_EQ(okno.Porty[0].nr, QStringLiteral("2"));
    EXPECT_EQ(okno.Porty[0].x, 20);
    EXPECT_EQ(okno.Porty[0].y, 10);
    EXPECT_EQ(Wolne(), QStringList({"1", "3"}));
    EXPECT_FALSE(okno.TrybDodawania);
}

TEST_F(TEdycja, DragReleasedOutsideThePicturePlacesNothing) {
    Baza.Urzadzenie(2);
    Baza.Widok(483, 44);
    TMain& okno = OtworzUrzadzenie();
    QTest::mousePress(Pasek(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseMove(Pasek(), QPoint(12, 10));
    QTest::mouseRelease(Pasek(), Qt::LeftButton, Qt::NoModifier, QPoint(12, 500));
    EXPECT_TRUE(okno.Porty.empty());
    EXPECT_EQ(Wolne(), QStringList({"1", "2"}));
    // still picked: a click places it
    Kliknij(QPoint(30, 30));
    EXPECT_EQ(NaWidoku(), QStringList({"1"}));
}

struct TWlasciwosci {
    const char* Szerokosc;
    const char* Wysokosc;
    bool Ok;               // OK, or Anuluj
    const char* Komunikat; // "" for none
    char Zle;              // the edit refused ('w' or 'h'), then corrected to 7 and OK again
    int w, h;              // the port's size afterwards
};

void PrintTo(const TWlasciwosci& AW, std::ostream* AOs) {
    *AOs << "'" << AW.Szerokosc << "' x '" << AW.Wysokosc << "'" << (AW.Ok ? " OK" : " Anuluj");
}

class TOknoWlasciwosci : public TTestEdytora, public ::testing::WithParamInterface<TWlasciwosci> {};

// Port "1" of 10 x 8 mm on a view of 483 x 44 mm.
TEST_P(TOknoWlasciwosci, SizesAreWholeMillimetresWithinTheViewAndABadOneIsKeptForCorrecting) {
    const TWlasciwosci& c = GetParam();
    Baza.Urzadzenie(2);
    Baza.Widok(483, 44);
    Baza.PortWidoku(1, "1", 10, 10, 10, 8);
    TMain& okno = OtworzUrzadzenie();
    Kliknij(QPoint(35, 35));
    QStringList pokazane;
    bool zostaloOtwarte = false;
    QString zaznaczone;
    Dialog = [&](QDialog& ADialog) {
        auto& d = static_cast<TfrmWlasciwosciPortu&>(ADialog);
        pokazane << d.edtNumer->text() << d.edtSzerokosc->text() << d.edtWysokosc->text();
        d.edtSzerokosc->setText(QString::fromUtf8(c.Szerokosc));
        d.edtWysokosc->setText(QString::fromUtf8(c.Wysokosc));
        QTest::mouseClick(c.Ok ? static_cast<QWidget*>(d.btnOk) : d.btnAnuluj, Qt::LeftButton);
        if (c.Ok && d.result() != QDialog::Accepted) {
            // still open: the typed value is there, selected for correcting
            zostaloOtwarte = true;
            QLineEdit* zle = c.Zle == 'w' ? d.edtSzerokosc : d.edtWysokosc;
            zaznaczone = zle->selectedText();
            EXPECT_EQ(zle->text(), QString::fromUtf8(c.Zle == 'w' ? c.Szerokosc : c.Wysokosc));
            zle->setText(QStringLiteral("7"));
            QTest::mouseClick(d.btnOk, Qt::LeftButton);
        }
        return d.result();
    };
    QTest::mouseClick(okno.btnWlasciwosci, Qt::LeftButton);
    EXPECT_EQ(pokazane, QStringList({"1", "10", "8"}));
    EXPECT_EQ(Komunikaty, std::string(c.Komunikat).empty() ? QStringList()
                                                           : QStringList({QString::fromUtf8(c.Komunikat)}));
    EXPECT_EQ(zostaloOtwarte, c.Zle != 0);
    if (c.Zle != 0) {
        EXPECT_EQ(zaznaczone, QString::fromUtf8(c.Zle == 'w' ? c.Szerokosc : c.Wysokosc));
    }
    EXPECT_TRUE(Bledy.isEmpty()) << Bledy.join("\n"); // one message, no second error
    EXPECT_EQ(okno.Porty[0].w, c.w);
    EXPECT_EQ(okno.Porty[0].h, c.h);
    EXPECT_EQ(okno.Porty[0].wm, c.w * 3);
    EXPECT_EQ(okno.Porty[0].hm, c.h * 3);
    EXPECT_EQ(okno.Porty[0].x, std::min(10, 483 - c.w)); // a port the size takes past the edge moves in
    EXPECT_EQ(okno.Zmodyfikowany, c.Ok);
}

INSTANTIATE_TEST_SUITE_P(
    Wartosci, TOknoWlasciwosci,
    ::testing::Values(
        TWlasciwosci{"12", "6", true, "", 0, 12, 6},
        TWlasciwosci{"483", "44", true, "", 0, 483, 44}, // the whole view
        TWlasciwosci{"abc", "6", true, "Nieprawidłowo wprowadzona szerokość portu", 'w', 7, 6},
        TWlasciwosci{"12", "6,5", true, "Nieprawidłowo wprowadzona wysokość portu", 'h', 12, 7},
        TWlasciwosci{"", "6", true, "Nieprawidłowo wprowadzona szerokość portu", 'w', 7, 6},
        TWlasciwosci{
            "0", "6", true,
            "Nieprawidłowo wprowadzona szerokość portu: 0 mm; dozwolone od 1 do 483 mm (rozmiar widoku)", 'w',
            7, 6},
        TWlasciwosci{
            "-5", "6", true,
            "Nieprawidłowo wprowadzona szerokość portu: -5 mm; dozwolone od 1 do 483 mm (rozmiar widoku)",
            'w', 7, 6},
        TWlasciwosci{
            "100000", "6", true,
            "Nieprawidłowo wprowadzona szerokość portu: 100000 mm; dozwolone od 1 do 483 mm (rozmiar "
            "widoku)",
            'w', 7, 6},
        TWlasciwosci{
            "12", "45", true,
            "Nieprawidłowo wprowadzona wysokość portu: 45 mm; dozwolone od 1 do 44 mm (rozmiar widoku)", 'h',
            12, 7},
        TWlasciwosci{"12", "6", false, "", 0, 10, 8})); // Anuluj

TEST_F(TEdycja, PropertiesOfSeveralPortsStartEmptyAndSetAll) {
    Baza.Urzadzenie(2);
    Baza.Widok(483, 44);
    Baza.PortWidoku(1, "1", 10, 10, 10, 8);
    Baza.PortWidoku(2, "2", 30, 10, 10, 8);
    TMain& okno = OtworzUrzadzenie();
    Przeciagnij(QPoint(1, 1), QPoint(200, 100));
    QStringList pokazane;
    Dialog = [&](QDialog& ADialog) {
        auto& d = static_cast<TfrmWlasciwosciPortu&>(ADialog);
        pokazane << d.edtNumer->text() << d.edtSzerokosc->text() << d.edtWysokosc->text();
        d.edtSzerokosc->setText(QStringLiteral("5"));
        d.edtWysokosc->setText(QStringLiteral("4"));
        QTest::mouseClick(d.btnOk, Qt::LeftButton);
        return d.result();
    };
    QTest::mouseClick(okno.btnWlasciwosci, Qt::LeftButton);
    EXPECT_EQ(pokazane, QStringList({"", "", ""}));
    for (const TPort& p : okno.Porty) {
        EXPECT_EQ(p.w, 5);
        EXPECT_EQ(p.h, 4);
    }
    EXPECT_EQ(okno.Porty[1].x, 30);
}

TEST_F(TEdycja, DoubleClickOnAPortOpensItsPropertiesAndMovesNothing) {
    Baza.Urzadzenie(1);
    Baza.Widok(483, 44);
    Baza.PortWidoku(1, "1", 10, 10, 10, 8);
    TMain& okno = OtworzUrzadzenie();
    // the first click of the double click selects the port
    Kliknij(QPoint(40, 40));
    // the second press arrives before the double click, as it does from a real mouse
    QTest::mousePress(Obraz(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    QTest::mouseDClick(Obraz(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    QTest::mouseRelease(Obraz(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    EXPECT_EQ(PokazaneDialogi, 1);
    EXPECT_EQ(okno.Porty[0].x, 10);
    EXPECT_EQ(okno.Porty[0].y, 10);
    EXPECT_FALSE(okno.Przesuwanie);
    EXPECT_FALSE(okno.Ramka);
    EXPECT_FALSE(okno.Zmodyfikowany);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // a double click on nothing opens nothing
    QTest::mouseDClick(Obraz(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 100));
    EXPECT_EQ(PokazaneDialogi, 1);
}

struct TRozmiar {
    const char* X;
    const char* Y;
    const char* Blad; // "" when the size is taken
    int W, H;         // pixels of the picture area after the attempt
};

void PrintTo(const TRozmiar& AR, std::ostream* AOs) {
    *AOs << "'" << AR.X << "' x '" << AR.Y << "'";
}

class TUstawRozmiar : public TTestEdytora, public ::testing::WithParamInterface<TRozmiar> {};

TEST_P(TUstawRozmiar, ButtonAppliesTheSizeOrRefusesIt) {
    const TRozmiar& r = GetParam();
    const bool przyjety = std::string(r.Blad).empty();
    Baza.Urzadzenie(30);
    Baza.Widok(483, 44);
    TMain& okno = OtworzUrzadzenie();
    okno.edMaksX->setText(QString::fromUtf8(r.X));
    okno.edMaksY->setText(QString::fromUtf8(r.Y));
    QTest::mouseClick(okno.btnUstawRozmiar, Qt::LeftButton);
    EXPECT_EQ(Bledy, przyjety ? QStringList() : QStringList({QString::fromUtf8(r.Blad)}));
    EXPECT_EQ(okno.Zmodyfikowany, przyjety);
    EXPECT_EQ(Obraz()->size(), QSize(r.W, r.H));
    if (!przyjety)
        return;
    // cells a row and rows for 30 element ports
    const int komorek = r.W / 36;
    EXPECT_EQ(okno.KomorekWWierszu, komorek);
    EXPECT_EQ(Pasek()->size(), QSize(r.W, (30 / komorek + 1) * 30));
}

INSTANTIATE_TEST_SUITE_P(
    Rozmiary, TUstawRozmiar,
    ::testing::Values(
        TRozmiar{"200", "100", "", 600, 300}, TRozmiar{"482,6", "44,45", "", 1449, 132},
        TRozmiar{"11,5", "20", "", 36, 60},       // 12 mm: one cell a row
        TRozmiar{"1000", "2100", "", 3000, 6300}, // the largest view
        TRozmiar{"11,4", "20", "szerokość widoku 11 mm: dozwolone od 12 do 1000 mm", 1449, 132},
        TRozmiar{"0", "20", "szerokość widoku 0 mm: dozwolone od 12 do 1000 mm", 1449, 132},
        TRozmiar{"1000,5", "20", "szerokość widoku 1001 mm: dozwolone od 12 do 1000 mm", 1449, 132},
        TRozmiar{"200", "0", "wysokość widoku 0 mm: dozwolone od 1 do 2100 mm", 1449, 132},
        TRozmiar{"200", "-10", "wysokość widoku -10 mm: dozwolone od 1 do 2100 mm", 1449, 132},
        TRozmiar{"200", "44450", "wysokość widoku 44450 mm: dozwolone od 1 do 2100 mm", 1449, 132},
        TRozmiar{"200.5", "20", "szerokość widoku: \"200.5\" nie jest poprawną liczbą zmiennoprzecinkową",
                 1449, 132},
        TRozmiar{"200", "", "wysokość widoku: \"\" nie jest poprawną liczbą zmiennoprzecinkową", 1449, 132}));

class TRysowaniePoRozmiarze : public TTestEdytora, public ::testing::WithParamInterface<bool> {};

// Port "1" at (10, 10) mm on the view and port "2" free; the height becomes 50 mm by Enter
// in the box or by "Ustaw": the port and the strip's cell are drawn again.
TEST_P(TRysowaniePoRozmiarze, NothingGoesBlank) {
    Baza.Urzadzenie(2);
    Baza.Widok(483, 44);
    Baza.PortWidoku(1, "1", 10, 10, 10, 8);
    TMain& okno = OtworzUrzadzenie();
    okno.edMaksY->setText(QStringLiteral("50"));
    if (GetParam())
        QTest::keyClick(okno.edMaksY, Qt::Key_Return);
    else
        QTest::mouseClick(okno.btnUstawRozmiar, Qt::LeftButton);
    ASSERT_TRUE(Bledy.isEmpty()) << Bledy.join("\n");
    ASSERT_EQ(Obraz()->size(), QSize(1449, 150));
    // the port's outline along its top, 30..60 at y = 30 (the pen is 2 pixels wide)
    EXPECT_TRUE(NiebieskoWPasku(okno.imgZdjecie->Plotno(), 45, 30));
    // the view's outline along its top
    EXPECT_EQ(Piksel(700, 0), Czarny);
    // the free port's cell, 3..33 at y = 3
    EXPECT_TRUE(NiebieskoWPasku(okno.imgWolnePorty->Plotno(), 18, 3));
}

INSTANTIATE_TEST_SUITE_P(EnterIUstaw, TRysowaniePoRozmiarze, ::testing::Bool());

TEST_F(TEdycja, EnterInASizeBoxAppliesTheSize) {
    Baza.Urzadzenie(1);
    Baza.Widok(483, 44);
    TMain& okno = OtworzUrzadzenie();
    okno.edMaksY->setText(QStringLiteral("50"));
    QTest::keyClick(okno.edMaksY, Qt::Key_Return);
    EXPECT_EQ(Obraz()->size(), QSize(1449, 150));
    EXPECT_TRUE(okno.Zmodyfikowany);
}

TEST_F(TEdycja, PortsAreClampedToTheStoredViewWhenTheSizeIsApplied) {
    Baza.Urzadzenie(1);
    Baza.Widok(100, 44);
    Baza.PortWidoku(1, "1", 80, 30, 10, 8);
    TMain& okno = OtworzUrzadzenie();
    okno.Porty[0].x = 95; // as if moved past the stored width of 100
    QTest::mouseClick(okno.btnUstawRozmiar, Qt::LeftButton);
    EXPECT_EQ(okno.Porty[0].x, 90);
}

// The view is shrunk from 483 x 44 to 300 x 30 mm: the ports stay inside the new size,
// on screen and in the database.
TEST_F(TEdycja, ShrinkingAStoredViewKeepsEveryPortInsideIt) {
    Baza.Urzadzenie(2);
    Baza.Widok(483, 44);
    Baza.PortWidoku(1, "1", 463, 30, 20, 8);
    Baza.PortWidoku(2, "2", 100, 10, 10, 8);
    TMain& okno = OtworzUrzadzenie();
    okno.edMaksX->setText(QStringLiteral("300"));
    okno.edMaksY->setText(QStringLiteral("30"));
    QTest::mouseClick(okno.btnUstawRozmiar, Qt::LeftButton);
    ASSERT_TRUE(Bledy.isEmpty()) << Bledy.join("\n");
    EXPECT_EQ(okno.Porty[0].x, 280); // 300 - 20
    EXPECT_EQ(okno.Porty[0].y, 22);  // 30 - 8
    EXPECT_EQ(okno.Porty[1].x, 100); // already inside
    EXPECT_EQ(okno.Porty[1].y, 10);
    QTest::mouseClick(okno.btnZapisz, Qt::LeftButton);
    EXPECT_TRUE(Komunikaty.isEmpty()) << Komunikaty.join("\n");
    EXPECT_EQ(Baza.Wiersze("select cast(SZEROKOSC as int), cast(WYSOKOSC as int) from WIDOK_URZADZENIA"),
              std::vector<std::string>({"300|30"}));
    EXPECT_EQ(
        Baza.Wiersze("select ID, cast(POZYCJA_X as int), cast(POZYCJA_Y as int) from WIDOK_URZADZENIA_PORT "
                     "order by ID"),
        std::vector<std::string>({"1|280|22", "2|100|10"}));
}

TEST_F(TEdycja, AViewSmallerThanAPortIsRefused) {
    Baza.Urzadzenie(1);
    Baza.Widok(483, 44);
    Baza.PortWidoku(1, "1", 100, 10, 20, 8);
    TMain& okno = OtworzUrzadzenie();
    okno.edMaksX->setText(QStringLiteral("19"));
    QTest::mouseClick(okno.btnUstawRozmiar, Qt::LeftButton);
    EXPECT_EQ(Bledy, QStringList({"Port 1 (20 x 8 mm) nie zmieści się w widoku 19 x 44 mm"}));
    EXPECT_EQ(Obraz()->width(), 1449);
    EXPECT_EQ(okno.Porty[0].x, 100);
    EXPECT_FALSE(okno.Zmodyfikowany);
}

TEST_F(TEdycja, WithoutAStoredViewTheClampUsesTheSizeBoxes) {
    Baza.Urzadzenie(1);
    TMain& okno = Otworz({"URZADZENIE", "10", "1", "0"});
    ASSERT_EQ(okno.IdWidoku, 0);
    WybierzZMenu("1");
    Kliknij(QPoint(1440, 120)); // placed at (480, 40) mm, reaching past 483 x 44
    okno.edMaksX->setText(QStringLiteral("300"));
    QTest::mouseClick(okno.btnUstawRozmiar, Qt::LeftButton);
    EXPECT_TRUE(Bledy.isEmpty()) << Bledy.join("\n");
    EXPECT_EQ(okno.Porty[0].x, 290);
    EXPECT_EQ(okno.Porty[0].y, 36);
}

class TZdjecie : public TTestEdytora {
protected:
    QString Plik(const QString& ANazwa) const { return Baza.Folder() + QLatin1Char('/') + ANazwa; }
    void ZapiszObraz(const QString& ANazwa, const char* AFormat) const {
        QImage obraz(20, 10, QImage::Format_RGB32);
        obraz.fill(Qt::white);
        QPainter p(&obraz);
        p.fillRect(0, 0, 10, 10, Qt::green); // left half green, right half white
        p.end();
        ASSERT_TRUE(obraz.save(Plik(ANazwa), AFormat));
    }
};

TEST_F(TZdjecie, PictureIsStretchedOverTheView) {
    Baza.Urzadzenie(1);
    Baza.Widok(100, 20); // 300 x 60 pixels
    Baza.PortWidoku(1, "1", 10, 10, 10, 8);
    TMain& okno = OtworzUrzadzenie();
    for (const auto& [nazwa, format] :
         {std::pair{"a.png", "PNG"}, std::pair{"b.BMP", "BMP"}, std::pair{"c.jpeg", "JPG"}}) {
        SCOPED_TRACE(nazwa);
        okno.Podklad = QImage();
        ZapiszObraz(QString::fromUtf8(nazwa), format);
        PlikZdjecia = Plik(QString::fromUtf8(nazwa));
        QTest::mouseClick(okno.btnDodajZdjecie, Qt::LeftButton);
        ASSERT_TRUE(Bledy.isEmpty()) << Bledy.join("\n");
        EXPECT_TRUE(okno.JestPodklad);
        EXPECT_TRUE(okno.PodkladZmieniony);
        EXPECT_TRUE(okno.Zmodyfikowany);
        ASSERT_EQ(okno.Podklad.size(), QSize(300, 60));
        // the 10 green columns of 20 cover the left half of the 300 pixels
        EXPECT_GT(qGreen(okno.Podklad.pixel(100, 30)), 200);
        EXPECT_LT(qRed(okno.Podklad.pixel(100, 30)), 60);
        EXPECT_GT(qRed(okno.Podklad.pixel(200, 30)), 200);
        EXPECT_GT(qGreen(okno.imgZdjecie->Plotno().pixel(100, 10)), 200);
        EXPECT_LT(qRed(okno.imgZdjecie->Plotno().pixel(100, 10)), 60);
    }
    EXPECT_EQ(okno.Porty[0].wm, 30);
}

TEST_F(TZdjecie, UnreadablePictureIsReportedAndChangesNothing) {
    Baza.Urzadzenie(1);
    Baza.Podklad(7, 300, 60, Qt::red);
    Baza.Widok(100, 20, 7);
    TMain& okno = OtworzUrzadzenie();
    const QImage przed = okno.Podklad;
    ZapiszObraz(QStringLiteral("png-z-inna-nazwa.jpg"), "PNG"); // decoded by its extension as JPEG
    QFile zepsuty(Plik(QStringLiteral("zepsuty.png")));
    ASSERT_TRUE(zepsuty.open(QIODevice::WriteOnly));
    zepsuty.write("\x89PNG to nie jest obraz");
    zepsuty.close();
    for (const char* nazwa : {"zepsuty.png", "png-z-inna-nazwa.jpg", "nie-ma.bmp"}) {
        Bledy.clear();
        PlikZdjecia = Plik(QString::fromUtf8(nazwa));
        QTest::mouseClick(okno.btnDodajZdjecie, Qt::LeftButton);
        EXPECT_EQ(Bledy.size(), 1) << nazwa;
        EXPECT_EQ(okno.Podklad, przed) << nazwa;
        EXPECT_FALSE(okno.PodkladZmieniony);
        EXPECT_FALSE(okno.Zmodyfikowany);
        EXPECT_EQ(okno.IdPodkladu, 7);
    }
    // the user cancelling the dialog does nothing either
    PlikZdjecia.clear();
    QTest::mouseClick(okno.btnDodajZdjecie, Qt::LeftButton);
    EXPECT_FALSE(okno.Zmodyfikowany);
}

TEST_F(TZdjecie, RemovingThePicture) {
    Baza.Urzadzenie(1);
    Baza.Podklad(7, 300, 60, Qt::red);
    Baza.Widok(100, 20, 7);
    TMain& okno = OtworzUrzadzenie();
    okno.Usu1->trigger();
    EXPECT_FALSE(okno.JestPodklad);
    EXPECT_TRUE(okno.PodkladZmieniony);
    EXPECT_EQ(okno.IdPodkladu, 0);
    EXPECT_EQ(okno.IdPodkladuZapisany, 7);
    EXPECT_TRUE(okno.Zmodyfikowany);
    EXPECT_EQ(Piksel(150, 30), Bialy);
}

} // namespace

// What is saved, exported and shown is the view as it stands: the applied size, ports inside
// it, whole port numbers, and labels and previews that tell the truth.
#include "PlotnoWidoku.h"
#include "TestEdytora.h"
#include "srcRzadPortow.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

using VS = std::vector<std::string>;

class TSpojnosc : public TTestEdytora {
protected:
    TMain& OtworzAktywne() {
        TMain& okno = OtworzUrzadzenie();
        QApplication::setActiveWindow(&okno);
        okno.activateWindow();
        return okno;
    }
    VS PortyWidoku() const {
        return Baza.Wiersze("select NR, cast(POZYCJA_X as int), cast(POZYCJA_Y as int) from "
                            "WIDOK_URZADZENIA_PORT order by ID");
    }
    // Any of the pixels at (AX, AY - 1..AY + 1) of the view has the colour (lines are 2 pixels wide).
    static bool Kolor(const TMain& AOkno, int AX, int AY, QRgb AKolor) {
        for (int dy = -1; dy <= 1; ++dy)
            if ((AOkno.imgZdjecie->Plotno().pixel(AX, AY + dy) & 0xFFFFFF) == AKolor)
                return true;
        return false;
    }
    VS RozmiarWidoku() const {
        return Baza.Wiersze("select cast(SZEROKOSC as int), cast(WYSOKOSC as int) from WIDOK_URZADZENIA");
    }
};

struct TSciezkaZapisu {
    const char* Opis;
    std::function<void(TMain&)> Zapisz;
};

void PrintTo(const TSciezkaZapisu& AS, std::ostream* AOs) {
    *AOs << AS.Opis;
}

class TRozmiarWpisany : public TSpojnosc, public ::testing::WithParamInterface<TSciezkaZapisu> {};

// A width typed into its box without Enter or "Ustaw" is applied before the save: the port at
// 400 mm moves in to 83 - 10 = 73 mm, the view and its ports are stored so, and one undo step
// gives back the 483 mm and the port at 400.
TEST_P(TRozmiarWpisany, IsAppliedBeforeTheSaveAsOneUndoStep) {
    Baza.Urzadzenie(2);
    Baza.Widok(483, 44);
    Baza.PortWidoku(1, "1", 400, 10, 10, 8);
    Baza.PortWidoku(2, "2", 10, 10, 10, 8);
    TMain& okno = OtworzAktywne();
    okno.edMaksX->setText(QStringLiteral("83"));
    GetParam().Zapisz(okno);
    EXPECT_TRUE(Komunikaty.isEmpty()) << Komunikaty.join("\n");
    EXPECT_EQ(RozmiarWidoku(), VS({"83|44"}));
    EXPECT_EQ(PortyWidoku(), VS({"1|73|10", "2|10|10"}));
    EXPECT_EQ(Obraz()->width(), 83 * 3);
    EXPECT_FALSE(okno.Zmodyfikowany);
    EXPECT_EQ(okno.actCofnij->text(), QStringLiteral("Cofnij zmiana rozmiaru widoku"));
    okno.actCofnij->trigger();
    EXPECT_EQ(okno.edMaksX->text(), QStringLiteral("483"));
    EXPECT_EQ(okno.Porty[0].x, 400);
    EXPECT_TRUE(okno.Zmodyfikowany);
}

INSTANTIATE_TEST_SUITE_P(
    Sciezki, TRozmiarWpisany,
    ::testing::Values(
        TSciezkaZapisu{"btnZapisz", [](TMain& AOkno) { QTest::mouseClick(AOkno.btnZapisz, Qt::LeftButton); }},
        TSciezkaZapisu{"Ctrl+S",
                       [](TMain& AOkno) { QTest::keyClick(&AOkno, Qt::Key_S, Qt::ControlModifier); }}));

// A typed size that a port does not fit into stops the save before anything is written.
TEST_F(TSpojnosc, ATypedSizeThatCannotBeAppliedStopsTheSave) {
    Baza.Urzadzenie(1);
    Baza.Widok(483, 44);
    Baza.PortWidoku(1, "1", 100, 10, 20, 8);
    TMain& okno = OtworzUrzadzenie();
    okno.edMaksX->setText(QStringLiteral("15"));
    const VS przed = Baza.StanEdytora();
    QTest::mouseClick(okno.btnZapisz, Qt::LeftButton);
    EXPECT_EQ(Komunikaty,
              QStringList({"Nieprawidłowo wprowadzone wymiary urządzenia\n\nPort 1 (20 x 8 mm) nie "
                           "zmieści się w widoku 15 x 44 mm"}));
    EXPECT_EQ(Ostrzezenia, Komunikaty);
    EXPECT_EQ(Baza.StanEdytora(), przed);
    EXPECT_EQ(Obraz()->width(), 483 * 3);
    EXPECT_EQ(okno.Porty[0].x, 100);
}

// The export shows the applied size: the typed 83 mm is applied first, so the SVG's face is
// 83 + 2 x 10 mm wide.
TEST_F(TSpojnosc, TheExportAppliesATypedSizeFirst) {
    Baza.Urzadzenie(1);
    Baza.Widok(483, 44);
    TMain& okno = OtworzUrzadzenie();
    okno.edMaksX->setText(QStringLiteral("83"));
    const QString plik = Baza.Folder() + QStringLiteral("/twarz.svg");
    OknaDialogowe().ZapiszPlik = [plik](QWidget*, const QString&, const QString&) { return plik; };
    okno.Eksportuj(QStringLiteral("svg"));
    QFile svg(plik);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(svg.readAll()).contains(QStringLiteral("width=\"103mm\"")));
    EXPECT_EQ(Obraz()->width(), 83 * 3);
}

// Stored ports reaching out of the stored 100 x 44 mm view are moved in by the load, which
// lists each with its move; the view then counts as changed.
TEST_F(TSpojnosc, ALoadThatMovesPortsListsThemAndCountsAsChanged) {
    Baza.Urzadzenie(3);
    Baza.Widok(100, 44);
    Baza.PortWidoku(1, "1", 95, 10, 10, 8); // to 100 - 10 = 90: 5 mm to the left
    Baza.PortWidoku(2, "2", 10, 40, 10, 8); // to 44 - 8 = 36: 4 mm up
    Baza.PortWidoku(3, "3", 10, 10, 10, 8); // inside
    TMain& okno = OtworzUrzadzenie();
    ASSERT_EQ(Ostrzezenia.size(), 1) << Komunikaty.join("\n");
    const QString& tekst = Ostrzezenia[0];
    EXPECT_TRUE(tekst.startsWith(QStringLiteral("2 portów wychodziło poza widok 100 x 44 mm"))) << tekst;
    EXPECT_TRUE(tekst.contains(
        QStringLiteral("port 1: z (95, 10) na (90, 10) mm, o -5 mm w poziomie i 0 mm w pionie")))
        << tekst;
    EXPECT_TRUE(tekst.contains(
        QStringLiteral("port 2: z (10, 40) na (10, 36) mm, o 0 mm w poziomie i -4 mm w pionie")))
        << tekst;
    EXPECT_FALSE(tekst.contains(QStringLiteral("port 3:"))) << tekst;
    EXPECT_TRUE(okno.Zmodyfikowany);
    EXPECT_EQ(okno.lblZmiany->text(), QStringLiteral("Zmiany niezapisane"));
    okno.close();
    EXPECT_EQ(Pytania.size(), 1);
}

struct TDlugoscNumeru {
    int Dlugosc;
    bool Umieszczony;
};

void PrintTo(const TDlugoscNumeru& AD, std::ostream* AOs) {
    *AOs << AD.Dlugosc << " characters";
}

class TNumerPortu : public TSpojnosc, public ::testing::WithParamInterface<TDlugoscNumeru> {};

// A free element port whose number has 100 characters is placed and stored whole; one of 101
// is refused, by a click and by a row alike.
TEST_P(TNumerPortu, IsPlacedUpTo100Characters) {
    const std::string nr(static_cast<std::size_t>(GetParam().Dlugosc), 'n');
    Baza.Urzadzenie(0);
    Baza.Widok(483, 44);
    Baza.Wykonaj("insert into PORT (ID, NR, ID_WEZEL) values (211, '" + nr + "', 100)");
    TMain& okno = OtworzAktywne();
    Komunikaty.clear();
    QTest::mouseClick(Pasek(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    Kliknij(QPoint(30, 30));
    if (!GetParam().Umieszczony) {
        EXPECT_EQ(Bledy,
                  QStringList({"Portu o id 211 nie można umieścić na widoku: numer dłuższy niż 100 znaków "
                               "(101). Popraw numer w portach elementu."}));
        EXPECT_TRUE(okno.Porty.empty());
        // nor as the first port of a row
        Dialog = [](QDialog& ADialog) {
            auto& d = static_cast<TfrmRzadPortow&>(ADialog);
            d.edtLiczba->setText(QStringLiteral("1"));
            d.edtPodzialka->setText(QStringLiteral("12"));
            d.btnOkClick();
            return d.result();
        };
        QTest::keyClick(&okno, Qt::Key_R, Qt::ControlModifier);
        EXPECT_FALSE(okno.TrybRzedu());
        Kliknij(QPoint(30, 30));
        EXPECT_TRUE(okno.Porty.empty());
        EXPECT_EQ(Bledy.size(), 2) << Bledy.join("\n");
        return;
    }
    EXPECT_TRUE(Bledy.isEmpty()) << Bledy.join("\n");
    ASSERT_EQ(okno.Porty.size(), 1u);
    QTest::mouseClick(okno.btnZapisz, Qt::LeftButton);
    EXPECT_EQ(Baza.Wiersze("select NR from WIDOK_URZADZENIA_PORT"), VS({nr}));
}

INSTANTIATE_TEST_SUITE_P(Dlugosci, TNumerPortu,
                         ::testing::Values(TDlugoscNumeru{100, true}, TDlugoscNumeru{101, false}));

// A stored port of a 101-character number, taken off the view, goes back to the free list
// whole; it cannot be placed again, and the save removes its row instead of storing a cut one.
TEST_F(TSpojnosc, AnOverLongNumberTakenOffTheViewIsNeverStoredCut) {
    const std::string dlugi = "N" + std::string(100, 'x');
    Baza.Urzadzenie(0);
    Baza.Widok(483, 44);
    Baza.Wykonaj("insert into PORT (ID, NR, ID_WEZEL) values (211, '" + dlugi + "', 100)");
    Baza.PortWidoku(1, dlugi, 10, 10, 10, 8);
    TMain& okno = OtworzUrzadzenie();
    Kliknij(QPoint(35, 35));
    QTest::mouseClick(okno.btnUsun, Qt::LeftButton);
    EXPECT_EQ(Wolne(), QStringList({QString::fromStdString(dlugi)}));
    QTest::mouseClick(Pasek(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    Kliknij(QPoint(90, 30));
    EXPECT_TRUE(okno.Porty.empty());
    EXPECT_EQ(Bledy.size(), 1);
    QTest::mouseClick(okno.btnZapisz, Qt::LeftButton);
    EXPECT_EQ(Baza.Liczba("select count(*) from WIDOK_URZADZENIA_PORT"), 0);
}

// A port placed near an edge of the 483 x 44 mm view stays inside it: at the nearest mm, then
// moved in so that its 10 x 8 mm fit.
TEST_F(TSpojnosc, APlacedPortStaysInsideTheView) {
    Baza.Urzadzenie(2);
    Baza.Widok(483, 44);
    TMain& okno = OtworzUrzadzenie();
    WybierzZMenu("1");
    Kliknij(QPoint(1440, 60)); // 480 mm: to 483 - 10 = 473
    ASSERT_EQ(okno.Porty.size(), 1u);
    EXPECT_EQ(okno.Porty[0].x, 473);
    EXPECT_EQ(okno.Porty[0].y, 20);
    // dropped from the strip at 43 mm down: to 44 - 8 = 36
    QTest::mousePress(Pasek(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseMove(Pasek(), QPoint(12, 10));
    const QPoint nadObrazem = Pasek()->mapFromGlobal(Obraz()->mapToGlobal(QPoint(300, 129)));
    QTest::mouseMove(Pasek(), nadObrazem);
    // the label tells where the drop will put it
    EXPECT_EQ(okno.lblPolozenie->text(), QStringLiteral("Port 2 stanie w x = 100 mm, y = 36 mm"));
    QTest::mouseRelease(Pasek(), Qt::LeftButton, Qt::NoModifier, nadObrazem);
    ASSERT_EQ(okno.Porty.size(), 2u);
    EXPECT_EQ(okno.Porty[1].x, 100);
    EXPECT_EQ(okno.Porty[1].y, 36);
    // after the drop the label tells the mouse's place again: (300, 129) pixels
    EXPECT_EQ(okno.lblPolozenie->text(), QStringLiteral("x = 100 mm, y = 43 mm"));
}

// A picture loaded while a width is typed but not applied covers the applied 100 x 20 mm.
TEST_F(TSpojnosc, APictureCoversTheAppliedSize) {
    Baza.Urzadzenie(1);
    Baza.Widok(100, 20);
    TMain& okno = OtworzUrzadzenie();
    okno.edMaksX->setText(QStringLiteral("200"));
    PlikZdjecia = Baza.Folder() + QStringLiteral("/a.png");
    QImage obraz(20, 10, QImage::Format_RGB32);
    obraz.fill(Qt::green);
    ASSERT_TRUE(obraz.save(PlikZdjecia, "PNG"));
    QTest::mouseClick(okno.btnDodajZdjecie, Qt::LeftButton);
    ASSERT_TRUE(Bledy.isEmpty()) << Bledy.join("\n");
    EXPECT_EQ(okno.Podklad.size(), QSize(300, 60));
    EXPECT_EQ(Obraz()->width(), 300);
}

// A box holding "abc" changes nothing on the view: it stays drawn, and applying the box names it.
TEST_F(TSpojnosc, ABadSizeNeverBlanksTheViewAndItsMessageNamesTheBox) {
    Baza.Urzadzenie(1);
    Baza.Widok(483, 44);
    Baza.PortWidoku(1, "1", 10, 10, 10, 8);
    TMain& okno = OtworzUrzadzenie();
    okno.edMaksX->setText(QStringLiteral("abc"));
    QTest::mouseClick(okno.cbSiatka, Qt::LeftButton); // redraws the view
    EXPECT_TRUE(Bledy.isEmpty()) << Bledy.join("\n");
    EXPECT_EQ(Piksel(700, 0), 0x000000u);       // the view's outline
    EXPECT_TRUE(Kolor(okno, 45, 30, 0x0000FF)); // the port's top edge
    QTest::keyClick(okno.edMaksX, Qt::Key_Return);
    EXPECT_EQ(Bledy, QStringList({"szerokość widoku: \"abc\" nie jest poprawną liczbą zmiennoprzecinkową"}));
    EXPECT_TRUE(Kolor(okno, 45, 30, 0x0000FF));
    EXPECT_EQ(Obraz()->width(), 1449);
}

struct TOsWidoku {
    const char* Kolumna; // the element column of the view's height
    int Jednostki;
};

void PrintTo(const TOsWidoku& AO, std::ostream* AOs) {
    *AOs << AO.Kolumna;
}

class TJednostkiRack : public TSpojnosc, public ::testing::WithParamInterface<TOsWidoku> {};

// A 2U device: the front (height down the view) shows its units, the view from above (depth
// down the view) none, for a stored view and for one not yet stored alike.
TEST_P(TJednostkiRack, AreDrawnOnlyWhereTheViewRunsDownTheHeight) {
    Baza.Urzadzenie(1);
    Baza.Wykonaj("insert into SZAFA_NR_U (ID, NAZWA, U, DZIURA) values (3, '2U', 2, 0);"
                 "update URZADZENIE set ID_WYMIAR = 3, GLEBOKOSC = 300 where ID = 10;"
                 "update WIDOK_URZADZENIA_TYP set WYSOKOSC = '" +
                 std::string(GetParam().Kolumna) + "' where ID = 1");
    TMain& nowy = Otworz({"URZADZENIE", "10", "1", "0"});
    EXPECT_EQ(nowy.plotno->JednostkiRack(), GetParam().Jednostki);
    Okno.reset();
    Baza.Widok(483, 89);
    TMain& zapisany = OtworzUrzadzenie();
    EXPECT_EQ(zapisany.plotno->JednostkiRack(), GetParam().Jednostki);
}

INSTANTIATE_TEST_SUITE_P(Osie, TJednostkiRack,
                         ::testing::Values(TOsWidoku{"WYSOKOSC", 2}, TOsWidoku{"wysokosc", 2},
                                           TOsWidoku{"GLEBOKOSC", 0}));

// A selection dragged past the view's right edge would be refused on release: it is shown
// where it stays, not at a spot clamped to the edge.
TEST_F(TSpojnosc, ADropThatWillBeRefusedIsNotPreviewed) {
    Baza.Urzadzenie(1);
    Baza.Widok(483, 44);
    Baza.PortWidoku(1, "1", 10, 10, 10, 8);
    TMain& okno = OtworzUrzadzenie();
    Kliknij(QPoint(35, 35));
    ASSERT_EQ(okno.Zaznaczone.size(), 1u);
    QTest::mousePress(Obraz(), Qt::LeftButton, Qt::NoModifier, QPoint(35, 35));
    QTest::mouseMove(Obraz(), QPoint(1449, 35));
    // clamped, the port would stand at 483 - 10 = 473 mm: pixels 1419..1449 along y = 30
    for (int x = 1421; x < 1447; ++x)
        EXPECT_FALSE(Kolor(okno, x, 30, 0xFF0000)) << x;
    EXPECT_TRUE(Kolor(okno, 45, 30, 0xFF0000)); // red where it stays
    EXPECT_EQ(okno.lblPolozenie->text(),
              QStringLiteral("Poza widokiem: upuszczone porty zostaną na swoim miejscu"));
    QTest::mouseRelease(Obraz(), Qt::LeftButton, Qt::NoModifier, QPoint(1449, 35));
    EXPECT_EQ(okno.Porty[0].x, 10);
}

// Zoomed in 8 times, the view is drawn again at that scale: a grid line (at 30 mm, the
// canvas's pixel column 90) stays one screen pixel wide instead of becoming an 8 pixel
// block, and a port's number is drawn in the zoomed font, whose edges do not follow the
// canvas's pixels.
TEST_F(TSpojnosc, ZoomDrawsTheViewAgainAtTheZoomedScale) {
    Baza.Urzadzenie(1);
    Baza.Widok(100, 44);
    Baza.PortWidoku(1, "1", 10, 10, 10, 8);
    TMain& okno = OtworzUrzadzenie();
    QTest::mouseClick(okno.cbSiatka, Qt::LeftButton);
    okno.plotno->UstawPowiekszenie(8);
    ASSERT_EQ(Obraz()->size(), QSize(2400, 1056));
    // the line at 30 mm, canvas pixel (90, 50): screen pixels 720..727 x 400..407
    const QImage blok = Obraz()->grab(QRect(720, 400, 8, 8)).toImage();
    int czarne = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            czarne += (blok.pixel(x, y) & 0xFFFFFF) == 0;
    EXPECT_GT(czarne, 0);
    EXPECT_LE(czarne, 16);
    // around the number "1" of the port (canvas 30..60 x 30..54): some 8 x 8 block is not of
    // one colour, which an enlarged bitmap could not give
    const QImage port = Obraz()->grab(QRect(240, 240, 240, 192)).toImage();
    int mieszane = 0;
    for (int by = 0; by < port.height(); by += 8)
        for (int bx = 0; bx < port.width(); bx += 8) {
            const QRgb pierwszy = port.pixel(bx, by);
            bool jeden = true;
            for (int y = by; y < by + 8 && jeden; ++y)
                for (int x = bx; x < bx + 8 && jeden; ++x)
                    jeden = port.pixel(x, y) == pierwszy;
            mieszane += !jeden;
        }
    EXPECT_GT(mieszane, 0);
}

// The mouse's place in mm shows whenever the mouse is over the view, no button pressed.
TEST_F(TSpojnosc, TheMousePositionShowsWithoutAButton) {
    Baza.Urzadzenie(1);
    Baza.Widok(483, 44);
    TMain& okno = OtworzUrzadzenie();
    QTest::mouseMove(Obraz(), QPoint(300, 90));
    EXPECT_EQ(okno.lblPolozenie->text(), QStringLiteral("x = 100 mm, y = 30 mm"));
}

TEST_F(TSpojnosc, AFailedLoadNeverSaysSaved) {
    Baza.Urzadzenie(1);
    TMain& okno = Otworz({"URZADZENIE", "99", "1", "0"}); // no element 99
    ASSERT_FALSE(okno.Wczytany);
    EXPECT_EQ(okno.lblZmiany->text(), QStringLiteral("Nie wczytano widoku"));
}

// A failed save is told with the warning icon.
TEST_F(TSpojnosc, FailuresShowTheWarningIcon) {
    Baza.Urzadzenie(1);
    Baza.Widok(483, 44);
    TMain& okno = OtworzUrzadzenie();
    WybierzZMenu("1");
    Kliknij(QPoint(30, 30));
    Baza.Wykonaj("create trigger AWARIA before insert on WIDOK_URZADZENIA_PORT begin select raise(abort, "
                 "'awaria'); end");
    QTest::mouseClick(okno.btnZapisz, Qt::LeftButton);
    ASSERT_EQ(Ostrzezenia.size(), 1);
    EXPECT_TRUE(Ostrzezenia[0].startsWith(QStringLiteral("Błąd podczas zapisu danych"))) << Ostrzezenia[0];
    // the box itself
    OknaDialogowe().Ostrzezenie = FZapisaneOkna.Ostrzezenie;
    QMessageBox::Icon ikona = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&ikona] {
        if (auto* pudelko = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ikona = pudelko->icon();
            pudelko->accept();
        }
    });
    OknaDialogowe().Ostrzezenie(&okno, QStringLiteral("Błąd"));
    EXPECT_EQ(ikona, QMessageBox::Warning);
}

} // namespace

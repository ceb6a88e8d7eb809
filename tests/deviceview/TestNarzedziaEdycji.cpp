// Editing beyond the design, through real mouse and key events: undo and redo of every kind of
// edit, keys, live dragging, zoom, rows of ports, alignment, the size clipboard and templates,
// kinds in colour, and the face's export.
#include "EksportWidoku.h"
#include "PlotnoWidoku.h"
#include "PoleceniaEdycji.h"
#include "RodzajePortow.h"
#include "TestEdytora.h"
#include "WzorceRozmiarow.h"
#include "srcRzadPortow.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QWheelEvent>

namespace {

using VS = std::vector<std::string>;

constexpr QRgb Czerwony = 0xFF0000;

class TNarzedzia : public TTestEdytora {
protected:
    // The window active, so that its shortcuts work as they do for a user.
    TMain& OtworzAktywne() {
        TMain& okno = OtworzUrzadzenie();
        QApplication::setActiveWindow(&okno);
        okno.activateWindow();
        return okno;
    }
    void Klawisz(Qt::Key AKlawisz, Qt::KeyboardModifiers AModyfikatory = Qt::NoModifier) {
        QTest::keyClick(Okno.get(), AKlawisz, AModyfikatory);
    }
    void Cofnij() { Klawisz(Qt::Key_Z, Qt::ControlModifier); }
    void Ponow() { Klawisz(Qt::Key_Y, Qt::ControlModifier); }
    QString TekstCofnij() const { return Okno->actCofnij->text(); }
    QPoint Polozenie(std::size_t AI) const { return QPoint(Okno->Porty[AI].x, Okno->Porty[AI].y); }
    VS PortyWidoku() const {
        return Baza.Wiersze(
            "select ID, NR, cast(POZYCJA_X as int), cast(POZYCJA_Y as int), "
            "cast(ROZMIAR_X as int), cast(ROZMIAR_Y as int), B_RODZAJ from WIDOK_URZADZENIA_PORT "
            "order by ID");
    }
    QString ZapiszPng(QColor AKolor) const {
        const QString plik = Baza.Folder() + QStringLiteral("/nowy.png");
        QImage obraz(40, 20, QImage::Format_RGB32);
        obraz.fill(AKolor);
        obraz.save(plik, "PNG");
        return plik;
    }
    // Answers the properties dialog with this size (and position, when given).
    void DialogRozmiaru(const QString& AW, const QString& AH) {
        Dialog = [AW, AH](QDialog& ADialog) {
            auto& d = static_cast<TfrmWlasciwosciPortu&>(ADialog);
            d.edtSzerokosc->setText(AW);
            d.edtWysokosc->setText(AH);
            return int(QDialog::Accepted);
        };
    }
};

class TCofanie;

struct TEdycjaDoCofniecia {
    const char* Nazwa; // of the undo item
    std::function<void(TCofanie&, TMain&)> Edycja;
};

void PrintTo(const TEdycjaDoCofniecia& AE, std::ostream* AOs) {
    *AOs << AE.Nazwa;
}

class TCofanie : public TNarzedzia, public ::testing::WithParamInterface<TEdycjaDoCofniecia> {
public:
    void Edytuj(TMain& AOkno) { GetParam().Edycja(*this, AOkno); }
    using TNarzedzia::Dialog;
    using TNarzedzia::DialogRozmiaru;
    using TNarzedzia::Klawisz;
    using TNarzedzia::Kliknij;
    using TNarzedzia::Obraz;
    using TNarzedzia::PlikZdjecia;
    using TNarzedzia::Przeciagnij;
    using TNarzedzia::WybierzZMenu;
    using TNarzedzia::ZapiszPng;
};

// Ports "1" at (10, 10) and "3" at (30, 10) mm on a 483 x 44 mm view with a red picture;
// "2" and "4" are free. Every kind of edit is undone by Ctrl+Z and redone by Ctrl+Y.
TEST_P(TCofanie, CtrlZGivesBackTheStateBeforeAndCtrlYTheStateAfter) {
    Baza.Urzadzenie(4);
    Baza.Podklad(7, 300, 60, Qt::red);
    Baza.Widok(483, 44, 7);
    Baza.PortWidoku(1, "1", 10, 10, 10, 8);
    Baza.PortWidoku(2, "3", 30, 10, 10, 8);
    TMain& okno = OtworzAktywne();
    ASSERT_TRUE(Bledy.isEmpty()) << Bledy.join("\n");
    const TStanWidoku przed = okno.Stan();
    EXPECT_FALSE(okno.actCofnij->isEnabled());
    Edytuj(okno);
    ASSERT_TRUE(Bledy.isEmpty()) << Bledy.join("\n");
    const TStanWidoku po = okno.Stan();
    ASSERT_FALSE(po.RownyEdycji(przed));
    EXPECT_EQ(TekstCofnij(), QStringLiteral("Cofnij ") + QString::fromUtf8(GetParam().Nazwa));
    EXPECT_TRUE(okno.Zmodyfikowany);
    EXPECT_EQ(okno.lblZmiany->text(), QStringLiteral("Zmiany niezapisane"));
    Cofnij();
    EXPECT_TRUE(okno.Stan().RownyEdycji(przed));
    EXPECT_FALSE(okno.Zmodyfikowany); // back where the load left it
    EXPECT_EQ(okno.Historia->count(), 1);
    EXPECT_EQ(okno.actPonow->text(), QStringLiteral("Ponów ") + QString::fromUtf8(GetParam().Nazwa));
    // the menu follows the restored free list
    EXPECT_EQ(PozycjeMenu().size(), static_cast<int>(przed.WolnePorty.size()));
    Ponow();
    EXPECT_TRUE(okno.Stan().RownyEdycji(po));
    EXPECT_TRUE(okno.Zmodyfikowany);
    EXPECT_EQ(okno.Historia->count(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Edycje, TCofanie,
    ::testing::Values(TEdycjaDoCofniecia{"dodanie portu 2",
                                         [](TCofanie& T, TMain&) {
                                             T.WybierzZMenu("2");
                                             T.Kliknij(QPoint(300, 60));
                                         }},
                      TEdycjaDoCofniecia{"przesunięcie portu 1",
                                         [](TCofanie& T, TMain&) {
                                             T.Kliknij(QPoint(35, 35));
                                             T.Przeciagnij(QPoint(35, 35), QPoint(95, 65));
                                         }},
                      TEdycjaDoCofniecia{"przesunięcie 2 portów",
                                         [](TCofanie& T, TMain&) {
                                             T.Przeciagnij(QPoint(1, 1), QPoint(200, 100));
                                             T.Klawisz(Qt::Key_Down, Qt::ShiftModifier);
                                         }},
                      TEdycjaDoCofniecia{"zmiana rozmiaru portu 3",
                                         [](TCofanie& T, TMain&) {
                                             T.DialogRozmiaru(QStringLiteral("16"), QStringLiteral("14"));
                                             QTest::mouseDClick(T.Obraz(), Qt::LeftButton, Qt::NoModifier,
                                                                QPoint(95, 35));
                                         }},
                      TEdycjaDoCofniecia{"usunięcie portu 3",
                                         [](TCofanie& T, TMain&) {
                                             T.Kliknij(QPoint(95, 35));
                                             T.Klawisz(Qt::Key_Delete);
                                         }},
                      TEdycjaDoCofniecia{"usunięcie 2 portów",
                                         [](TCofanie& T, TMain& O) {
                                             T.Klawisz(Qt::Key_A, Qt::ControlModifier);
                                             QTest::mouseClick(O.btnUsun, Qt::LeftButton);
                                         }},
                      TEdycjaDoCofniecia{"wczytanie zdjęcia",
                                         [](TCofanie& T, TMain& O) {
                                             T.PlikZdjecia = T.ZapiszPng(Qt::blue);
                                             QTest::mouseClick(O.btnDodajZdjecie, Qt::LeftButton);
                                         }},
                      TEdycjaDoCofniecia{"usunięcie zdjęcia", [](TCofanie&, TMain& O) { O.Usu1->trigger(); }},
                      TEdycjaDoCofniecia{"zmiana rozmiaru widoku", [](TCofanie&, TMain& O) {
                                             // the port "3" at x = 30 is clamped into the narrower view
                                             O.edMaksX->setText(QStringLiteral("35"));
                                             QTest::mouseClick(O.btnUstawRozmiar, Qt::LeftButton);
                                         }}));

TEST_F(TNarzedzia, AfterASaveUndoStillWorksAndTheWindowTellsOfUnsavedChanges) {
    Baza.Urzadzenie(2);
    Baza.Widok(483, 44);
    Baza.PortWidoku(1, "1", 10, 10, 10, 8);
    TMain& okno = OtworzAktywne();
    EXPECT_EQ(okno.lblZmiany->text(), QStringLiteral("Zapisano"));
    Kliknij(QPoint(35, 35));
    Klawisz(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(okno.Porty[0].x, 20);
    EXPECT_EQ(okno.lblZmiany->text(), QStringLiteral("Zmiany niezapisane"));
    Klawisz(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(Komunikaty.isEmpty()) << Komunikaty.join("\n");
    EXPECT_EQ(PortyWidoku(), VS({"1|1|20|10|10|8|1"}));
    EXPECT_FALSE(okno.Zmodyfikowany);
    EXPECT_EQ(okno.lblZmiany->text(), QStringLiteral("Zapisano"));
    EXPECT_EQ(TekstCofnij(), QStringLiteral("Cofnij przesunięcie portu 1"));
    Cofnij();
    EXPECT_EQ(okno.Porty[0].x, 10);
    EXPECT_TRUE(okno.Zmodyfikowany);
    EXPECT_EQ(okno.lblZmiany->text(), QStringLiteral("Zmiany niezapisane"));
    Ponow();
    EXPECT_EQ(okno.Porty[0].x, 20);
    EXPECT_FALSE(okno.Zmodyfikowany); // the saved state again
    // closing asks only when something is not saved
    Cofnij();
    okno.close();
    EXPECT_EQ(Pytania.size(), 1);
}

// Save, edit every way, undo every edit, save again: every row of every table is as it was.
TEST_F(TNarzedzia, EditsThatWereUndoneChangeNoStoredValue) {
    Baza.Urzadzenie(6, 2);
    Baza.Podklad(7, 300, 60, Qt::red);
    Baza.Widok(483, 44, 7);
    Baza.PortWidoku(1, "1", 10, 10, 10, 8);
    Baza.PortWidoku(2, "3", 30, 10, 10, 8);
    Baza.PortWidoku(3, "E1", 50, 10, 12, 6, 2);
    TMain& okno = OtworzAktywne();
    Klawisz(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(Komunikaty.isEmpty()) << Komunikaty.join("\n");
    const VS zapisany = Baza.StanEdytora();

    WybierzZMenu("2");
    Kliknij(QPoint(300, 60)); // add
    Kliknij(QPoint(35, 35));
    Przeciagnij(QPoint(35, 35), QPoint(65, 50)); // move
    Klawisz(Qt::Key_Right);                      // key move
    DialogRozmiaru(QStringLiteral("13"), QStringLiteral("10"));
    QTest::mouseDClick(Obraz(), Qt::LeftButton, Qt::NoModifier, QPoint(95, 35)); // properties
    Kliknij(QPoint(155, 35));
    Klawisz(Qt::Key_Delete); // delete E1
    PlikZdjecia = ZapiszPng(Qt::blue);
    QTest::mouseClick(okno.btnDodajZdjecie, Qt::LeftButton); // picture
    okno.Usu1->trigger();                                    // no picture
    okno.edMaksY->setText(QStringLiteral("30"));
    QTest::mouseClick(okno.btnUstawRozmiar, Qt::LeftButton); // view size
    Klawisz(Qt::Key_A, Qt::ControlModifier);
    Klawisz(Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier); // align
    ASSERT_TRUE(Bledy.isEmpty()) << Bledy.join("\n");
    ASSERT_EQ(okno.Historia->count(), 9);
    while (okno.actCofnij->isEnabled())
        Cofnij();
    EXPECT_FALSE(okno.Zmodyfikowany);
    EXPECT_FALSE(okno.PodkladZmieniony);
    Klawisz(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(Komunikaty.isEmpty()) << Komunikaty.join("\n");
    EXPECT_EQ(Baza.StanEdytora(), zapisany);
}

// A port whose picture was saved, and then the load of the picture undone: the next save stores
// the picture that shows (the old one is gone from the database), not a reference to nothing.
TEST_F(TNarzedzia, UndoingASavedPictureStoresThePictureThatShows) {
    Baza.Urzadzenie(1);
    Baza.Podklad(7, 300, 60, Qt::red);
    Baza.Widok(483, 44, 7);
    TMain& okno = OtworzAktywne();
    PlikZdjecia = ZapiszPng(Qt::blue);
    QTest::mouseClick(okno.btnDodajZdjecie, Qt::LeftButton);
    Klawisz(Qt::Key_S, Qt::ControlModifier);
    const std::string nowy = Baza.Tekst("select ID_PODKLAD from WIDOK_URZADZENIA where ID = 50");
    ASSERT_NE(nowy, "7");
    EXPECT_EQ(Baza.Liczba("select count(*) from WZOR_URZ_PODKLAD where ID = 7"), 0);
    Cofnij(); // the red picture again
    EXPECT_TRUE(okno.PodkladZmieniony);
    EXPECT_TRUE(okno.Zmodyfikowany);
    Klawisz(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(Komunikaty.isEmpty()) << Komunikaty.join("\n");
    const std::string trzeci = Baza.Tekst("select ID_PODKLAD from WIDOK_URZADZENIA where ID = 50");
    EXPECT_NE(trzeci, nowy);
    EXPECT_EQ(Baza.Liczba("select count(*) from WZOR_URZ_PODKLAD"), 1);
    Ponow(); // the blue one, whose row the last save removed: stored anew
    EXPECT_TRUE(okno.PodkladZmieniony);
    Cofnij(); // the red one, the stored one
    EXPECT_FALSE(okno.PodkladZmieniony);
    EXPECT_EQ(std::to_string(okno.IdPodkladu), trzeci);
}

// The picture an undo brings back is the one a later size change stretches.
TEST_F(TNarzedzia, AfterUndoingAPictureANewSizeStretchesThePictureThatShows) {
    Baza.Urzadzenie(1);
    Baza.Podklad(7, 300, 60, Qt::red);
    Baza.Widok(100, 20, 7);
    TMain& okno = OtworzAktywne();
    PlikZdjecia = ZapiszPng(Qt::blue);
    QTest::mouseClick(okno.btnDodajZdjecie, Qt::LeftButton);
    EXPECT_GT(qBlue(okno.imgZdjecie->Plotno().pixel(150, 30)), 200);
    Cofnij();
    EXPECT_GT(qRed(okno.imgZdjecie->Plotno().pixel(150, 30)), 200);
    okno.edMaksX->setText(QStringLiteral("120"));
    QTest::mouseClick(okno.btnUstawRozmiar, Qt::LeftButton);
    ASSERT_EQ(okno.Podklad.size(), QSize(360, 60));
    EXPECT_GT(qRed(okno.imgZdjecie->Plotno().pixel(330, 30)), 200);
    EXPECT_LT(qBlue(okno.imgZdjecie->Plotno().pixel(330, 30)), 60);
    EXPECT_FALSE(okno.PodkladZmieniony); // still the stored picture
}

// Port "1" at (470, 10) 10 x 8 mm on a 483 x 44 mm view: the arrows stop at the edges.
TEST_F(TNarzedzia, ArrowKeysMoveByOneOrTenMillimetresWithinTheView) {
    Baza.Urzadzenie(2);
    Baza.Widok(483, 44);
    Baza.PortWidoku(1, "1", 470, 10, 10, 8);
    Baza.PortWidoku(2, "2", 3, 30, 10, 8);
    TMain& okno = OtworzAktywne();
    Kliknij(QPoint(1412, 32));
    ASSERT_EQ(ZaznaczoneNr(), QStringList({"1"}));
    Klawisz(Qt::Key_Right);
    EXPECT_EQ(Polozenie(0), QPoint(471, 10));
    Klawisz(Qt::Key_Right, Qt::ShiftModifier); // 481 would pass 483 - 10
    EXPECT_EQ(Polozenie(0), QPoint(473, 10));
    Klawisz(Qt::Key_Right);
    EXPECT_EQ(Polozenie(0), QPoint(473, 10));
    EXPECT_TRUE(okno.sbStan->currentMessage().contains(QStringLiteral("krawędzi")));
    Klawisz(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(Polozenie(0), QPoint(473, 0));
    Klawisz(Qt::Key_Down, Qt::ShiftModifier);
    Klawisz(Qt::Key_Down, Qt::ShiftModifier);
    Klawisz(Qt::Key_Down, Qt::ShiftModifier);
    Klawisz(Qt::Key_Down, Qt::ShiftModifier); // 40 would pass 44 - 8
    EXPECT_EQ(Polozenie(0), QPoint(473, 36));
    Klawisz(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(Polozenie(0), QPoint(463, 36));
    EXPECT_EQ(okno.ObszarZaznaczenia.Left, 463 * 3);
    // both: the selection moves as a whole, "2" at x = 3 stops it at the left edge
    Klawisz(Qt::Key_A, Qt::ControlModifier);
    Klawisz(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(Polozenie(0), QPoint(460, 36));
    EXPECT_EQ(Polozenie(1), QPoint(0, 30));
    // nine edits: the press at the edge changed nothing
    EXPECT_EQ(okno.Historia->count(), 9);
}

// Keys go where the user's focus is: after a click on the view, Delete deletes the port, not
// a character of the size box that had the focus.
TEST_F(TNarzedzia, AClickOnTheViewTakesTheKeysFromTheSizeBoxes) {
    Baza.Urzadzenie(1);
    Baza.Widok(483, 44);
    Baza.PortWidoku(1, "1", 10, 10, 10, 8);
    TMain& okno = OtworzAktywne();
    okno.edMaksX->setFocus();
    okno.edMaksX->end(false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left); // in the box: the cursor moves
    EXPECT_EQ(Polozenie(0), QPoint(10, 10));
    Kliknij(QPoint(35, 35));
    EXPECT_EQ(QApplication::focusWidget(), Obraz());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(Polozenie(0), QPoint(11, 10));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_TRUE(okno.Porty.empty());
    EXPECT_EQ(okno.edMaksX->text(), QStringLiteral("483"));
}

TEST_F(TNarzedzia, EscapeCancelsAddingAndDragging) {
    Baza.Urzadzenie(2);
    Baza.Widok(483, 44);
    Baza.PortWidoku(1, "1", 10, 10, 10, 8);
    TMain& okno = OtworzAktywne();
    WybierzZMenu("2");
    ASSERT_TRUE(okno.TrybDodawania);
    Klawisz(Qt::Key_Escape);
    EXPECT_FALSE(okno.TrybDodawania);
    Kliknij(QPoint(300, 60));
    EXPECT_EQ(okno.Porty.size(), 1u);

    Kliknij(QPoint(35, 35));
    QTest::mousePress(Obraz(), Qt::LeftButton, Qt::NoModifier, QPoint(35, 35));
    QTest::mouseMove(Obraz(), QPoint(95, 65));
    ASSERT_TRUE(okno.Przesuwanie);
    Klawisz(Qt::Key_Escape);
    EXPECT_FALSE(okno.Przesuwanie);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QTest::mouseRelease(Obraz(), Qt::LeftButton, Qt::NoModifier, QPoint(95, 65));
    EXPECT_EQ(Polozenie(0), QPoint(10, 10));
    EXPECT_FALSE(okno.Zmodyfikowany);
}

// While dragging, the selection is drawn where the drop would put it, in whole millimetres,
// and the status bar tells that place.
TEST_F(TNarzedzia, DraggedPortsFollowTheMouseSnappedToMillimetres) {
    Baza.Urzadzenie(1);
    Baza.Widok(483, 44);
    Baza.PortWidoku(1, "1", 10, 10, 10, 8);
    TMain& okno = OtworzAktywne();
    Kliknij(QPoint(35, 35));
    QTest::mousePress(Obraz(), Qt::LeftButton, Qt::NoModifier, QPoint(35, 35));
    QTest::mouseMove(Obraz(), QPoint(97, 66)); // 62 / 3 = 20, 31 / 3 = 10 mm: (30, 20)
    EXPECT_EQ(okno.lblPolozenie->text(), QStringLiteral("Przesuwanie: x = 30 mm, y = 20 mm"));
    EXPECT_EQ(Piksel(90, 70), Czerwony);     // the left edge of the outline at x = 90 pixels
    EXPECT_EQ(Piksel(100, 60), Czerwony);    // its top edge at y = 60 pixels
    EXPECT_EQ(Polozenie(0), QPoint(10, 10)); // nothing moved yet
    QTest::mouseRelease(Obraz(), Qt::LeftButton, Qt::NoModifier, QPoint(97, 66));
    EXPECT_EQ(Polozenie(0), QPoint(30, 20));
}

// Shift+click and Ctrl+click add a port to the selection or take it from it.
TEST_F(TNarzedzia, ShiftAndCtrlClickAddToTheSelectionOrTakeFromIt) {
    Baza.Urzadzenie(3);
    Baza.Widok(483, 44);
    for (int i = 1; i <= 3; ++i)
        Baza.PortWidoku(i, std::to_string(i), 20 * i, 10, 10, 8);
    TMain& okno = OtworzAktywne();
    Kliknij(QPoint(65, 35));                                                        // "1" at x = 20
    QTest::mouseClick(Obraz(), Qt::LeftButton, Qt::ShiftModifier, QPoint(185, 35)); // "3"
    EXPECT_EQ(ZaznaczoneNr(), QStringList({"1", "3"}));
    QTest::mouseClick(Obraz(), Qt::LeftButton, Qt::ControlModifier, QPoint(125, 35)); // "2"
    EXPECT_EQ(ZaznaczoneNr(), QStringList({"1", "2", "3"}));
    QTest::mouseClick(Obraz(), Qt::LeftButton, Qt::ShiftModifier, QPoint(65, 35));
    EXPECT_EQ(ZaznaczoneNr(), QStringList({"2", "3"}));
    EXPECT_EQ(okno.ObszarZaznaczenia.Left, 40 * 3);
    EXPECT_EQ(okno.ObszarZaznaczenia.Right, 60 * 3 + 30);
    EXPECT_FALSE(okno.Zmodyfikowany);
}

// A device with ports "1".."20", none on the view: ports 3 to 14 at a 12.5 mm pitch from the
// point clicked at (60, 30) pixels, that is (20, 10) mm.
TEST_F(TNarzedzia, RowOf12PortsAt12AndAHalfMillimetres) {
    Baza.Urzadzenie(20);
    Baza.Widok(483, 44);
    TMain& okno = OtworzAktywne();
    Dialog = [](QDialog& ADialog) {
        auto& d = static_cast<TfrmRzadPortow&>(ADialog);
        d.cbPierwszy->setCurrentIndex(d.cbPierwszy->findText(QStringLiteral("3 (port telekomunikacyjny)")));
        d.edtLiczba->clear();
        QTest::keyClicks(d.edtLiczba, QStringLiteral("12"));
        d.edtPodzialka->clear();
        QTest::keyClicks(d.edtPodzialka, QStringLiteral("12,5"));
        QTest::mouseClick(d.btnOk, Qt::LeftButton);
        return d.result();
    };
    Klawisz(Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(Komunikaty.isEmpty()) << Komunikaty.join("\n");
    ASSERT_TRUE(okno.TrybRzedu());
    Kliknij(QPoint(60, 30));
    // offsets 0, 12.5, 25, 37.5, ... rounded half away from zero: 0, 13, 25, 38, ...
    const int x[] = {20, 33, 45, 58, 70, 83, 95, 108, 120, 133, 145, 158};
    ASSERT_EQ(okno.Porty.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(okno.Porty[i].nr, QString::number(i + 3));
        EXPECT_EQ(Polozenie(i), QPoint(x[i], 10)) << i;
        EXPECT_EQ(okno.Porty[i].w, 10);
        EXPECT_EQ(okno.Porty[i].h, 8);
    }
    EXPECT_EQ(Wolne(), QStringList({"1", "2", "15", "16", "17", "18", "19", "20"}));
    EXPECT_EQ(ZaznaczoneNr().size(), 12);
    EXPECT_EQ(TekstCofnij(), QStringLiteral("Cofnij wstawienie 12 portów"));
    Klawisz(Qt::Key_S, Qt::ControlModifier);
    VS oczekiwane;
    for (int i = 0; i < 12; ++i)
        oczekiwane.push_back(std::to_string(i + 3) + "|" + std::to_string(x[i]) + "|10|10|8|1");
    EXPECT_EQ(Baza.Wiersze("select NR, cast(POZYCJA_X as int), cast(POZYCJA_Y as int), cast(ROZMIAR_X as "
                           "int), cast(ROZMIAR_Y as int), B_RODZAJ from WIDOK_URZADZENIA_PORT order by ID"),
              oczekiwane);
    // one undo takes the whole row back
    Cofnij();
    EXPECT_TRUE(okno.Porty.empty());
    EXPECT_EQ(Wolne().size(), 20);
}

TEST_F(TNarzedzia, ARowThatDoesNotFitIsRefusedWhole) {
    Baza.Urzadzenie(5);
    Baza.Widok(100, 44);
    TMain& okno = OtworzAktywne();
    Dialog = [](QDialog& ADialog) {
        auto& d = static_cast<TfrmRzadPortow&>(ADialog);
        d.edtLiczba->setText(QStringLiteral("5"));
        d.edtPodzialka->setText(QStringLiteral("20"));
        d.btnOkClick();
        return d.result();
    };
    Klawisz(Qt::Key_R, Qt::ControlModifier);
    Kliknij(QPoint(60, 30)); // from 20 mm the fifth port reaches 20 + 80 + 10 = 110 > 100
    EXPECT_TRUE(okno.Porty.empty());
    EXPECT_EQ(Komunikaty.size(), 1);
    EXPECT_FALSE(okno.actCofnij->isEnabled());
    // a wrong pitch keeps the dialog open and names the value
    Komunikaty.clear();
    Dialog = [](QDialog& ADialog) {
        auto& d = static_cast<TfrmRzadPortow&>(ADialog);
        d.edtPodzialka->setText(QStringLiteral("12.5"));
        d.btnOkClick();
        return d.result();
    };
    Klawisz(Qt::Key_R, Qt::ControlModifier);
    EXPECT_FALSE(okno.TrybRzedu());
    EXPECT_EQ(Komunikaty.size(), 1);
    EXPECT_TRUE(Komunikaty.front().contains(QStringLiteral("podziałka")));
}

// A at (10, 5) 10 x 8, B at (20, 12) 12 x 10, C at (50, 20) 10 x 8 mm, all selected.
TEST_F(TNarzedzia, AlignAndDistributeThreePorts) {
    Baza.Urzadzenie(3);
    Baza.Widok(483, 44);
    Baza.PortWidoku(1, "1", 10, 5, 10, 8);
    Baza.PortWidoku(2, "2", 20, 12, 12, 10);
    Baza.PortWidoku(3, "3", 50, 20, 10, 8);
    OtworzAktywne();
    struct {
        Qt::Key Klawisz;
        QPoint A, B, C;
        const char* Nazwa;
    } przypadki[] = {
        {Qt::Key_L, {10, 5}, {10, 12}, {10, 20}, "wyrównanie 3 portów do lewej"},
        {Qt::Key_T, {10, 5}, {20, 5}, {50, 5}, "wyrównanie 3 portów do góry"},
        {Qt::Key_E, {30, 5}, {29, 12}, {30, 20}, "wyrównanie 3 portów środkami w pionie"},
        {Qt::Key_M, {10, 13}, {20, 12}, {50, 13}, "wyrównanie 3 portów środkami w poziomie"},
        {Qt::Key_H, {10, 5}, {29, 12}, {50, 20}, "rozłożenie 3 portów w poziomie"},
        {Qt::Key_V, {10, 5}, {20, 12}, {50, 20}, "rozłożenie 3 portów w pionie"}, // 5, 11.5 -> 12, 20
    };
    for (const auto& p : przypadki) {
        Klawisz(Qt::Key_A, Qt::ControlModifier);
        Klawisz(p.Klawisz, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(Polozenie(0), p.A) << p.Nazwa;
        EXPECT_EQ(Polozenie(1), p.B) << p.Nazwa;
        EXPECT_EQ(Polozenie(2), p.C) << p.Nazwa;
        if (Polozenie(0) != QPoint(10, 5) || Polozenie(1) != QPoint(20, 12) ||
            Polozenie(2) != QPoint(50, 20)) {
            EXPECT_EQ(TekstCofnij(), QStringLiteral("Cofnij ") + QString::fromUtf8(p.Nazwa));
            Cofnij();
        }
        EXPECT_EQ(Polozenie(1), QPoint(20, 12)) << p.Nazwa;
    }
}

// Each template's size, chosen in the properties dialog, is stored as given.
TEST_F(TNarzedzia, TemplateSizesAreStoredAsGiven) {
    const auto& wzorce = WzorceRozmiarow();
    Baza.Urzadzenie(static_cast<int>(wzorce.size()));
    Baza.Widok(483, 44);
    for (std::size_t i = 0; i < wzorce.size(); ++i)
        Baza.PortWidoku(static_cast<int>(i + 1), std::to_string(i + 1), 30 * i, 0, 10, 8);
    TMain& okno = OtworzAktywne();
    for (std::size_t i = 0; i < wzorce.size(); ++i) {
        Dialog = [i](QDialog& ADialog) {
            auto& d = static_cast<TfrmWlasciwosciPortu&>(ADialog);
            d.cbWzorzec->setCurrentIndex(static_cast<int>(i + 1));
            emit d.cbWzorzec->activated(static_cast<int>(i + 1));
            QTest::mouseClick(d.btnOk, Qt::LeftButton);
            return d.result();
        };
        QTest::mouseDClick(Obraz(), Qt::LeftButton, Qt::NoModifier, QPoint(90 * static_cast<int>(i) + 5, 5));
    }
    ASSERT_TRUE(Bledy.isEmpty()) << Bledy.join("\n");
    Klawisz(Qt::Key_S, Qt::ControlModifier);
    const VS wiersze = Baza.Wiersze("select NR, cast(ROZMIAR_X as int), cast(ROZMIAR_Y as int) from "
                                    "WIDOK_URZADZENIA_PORT order by ID");
    ASSERT_EQ(wiersze.size(), wzorce.size());
    // LC duplex 13 x 10, SC simplex 13 x 10, SC duplex 26 x 10, E2000 13 x 10, RJ45 16 x 14,
    // SFP cage 14 x 10, ST 11 x 11
    EXPECT_EQ(wiersze, VS({"1|13|10", "2|13|10", "3|26|10", "4|13|10", "5|16|14", "6|14|10", "7|11|11"}));
    EXPECT_EQ(okno.Historia->count(), 7);
}

TEST_F(TNarzedzia, ThePropertiesDialogShowsAndSetsThePosition) {
    Baza.Urzadzenie(1);
    Baza.Widok(483, 44);
    Baza.PortWidoku(1, "1", 10, 10, 10, 8);
    OtworzAktywne();
    QString pokazane;
    QString y = QStringLiteral("36");
    Dialog = [&](QDialog& ADialog) {
        auto& d = static_cast<TfrmWlasciwosciPortu&>(ADialog);
        pokazane = d.edtPozycjaX->text() + QLatin1Char(',') + d.edtPozycjaY->text();
        d.edtPozycjaX->setText(QStringLiteral("100"));
        d.edtPozycjaY->setText(y);
        QTest::mouseClick(d.btnOk, Qt::LeftButton);
        return d.result();
    };
    QTest::mouseDClick(Obraz(), Qt::LeftButton, Qt::NoModifier, QPoint(35, 35));
    EXPECT_EQ(pokazane, QStringLiteral("10,10"));
    EXPECT_EQ(Polozenie(0), QPoint(100, 36));
    // 37 + 8 passes the view's 44 mm: the port moves in to 44 - 8
    y = QStringLiteral("37");
    QTest::mouseDClick(Obraz(), Qt::LeftButton, Qt::NoModifier, QPoint(305, 110));
    EXPECT_EQ(Polozenie(0), QPoint(100, 36));
    EXPECT_TRUE(Komunikaty.isEmpty());
    // outside the view: the dialog names it and stays open, nothing changes
    y = QStringLiteral("44");
    QTest::mouseDClick(Obraz(), Qt::LeftButton, Qt::NoModifier, QPoint(305, 110));
    ASSERT_EQ(Komunikaty.size(), 1);
    EXPECT_TRUE(Komunikaty.front().contains(QStringLiteral("położenie y"))) << Komunikaty.front();
    EXPECT_EQ(Polozenie(0), QPoint(100, 36));
}

TEST_F(TNarzedzia, CopyAndPasteTheSizeOfAPort) {
    Baza.Urzadzenie(3);
    Baza.Widok(483, 44);
    Baza.PortWidoku(1, "1", 10, 10, 16, 14);
    Baza.PortWidoku(2, "2", 40, 10, 10, 8);
    Baza.PortWidoku(3, "3", 475, 10, 5, 5);
    TMain& okno = OtworzAktywne();
    Kliknij(QPoint(35, 35));
    Klawisz(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(okno.sbStan->currentMessage().contains(QStringLiteral("16 × 14 mm")));
    Kliknij(QPoint(125, 35));
    QTest::mouseClick(Obraz(), Qt::LeftButton, Qt::ShiftModifier, QPoint(1430, 35));
    Klawisz(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(okno.Porty[1].w, 16);
    EXPECT_EQ(okno.Porty[1].h, 14);
    EXPECT_EQ(Polozenie(1), QPoint(40, 10));
    EXPECT_EQ(Polozenie(2), QPoint(467, 10)); // 475 + 16 would pass 483
    EXPECT_TRUE(okno.Porty[2].telekom);       // the kind stays the port's own
    EXPECT_EQ(TekstCofnij(), QStringLiteral("Cofnij zmiana rozmiaru 2 portów"));
}

TEST_F(TNarzedzia, CtrlWheelZoomsAboutTheCursorAndKeysFitOrGoBackToThreePixelsAMillimetre) {
    Baza.Urzadzenie(1);
    Baza.Widok(483, 89);
    TMain& okno = OtworzAktywne();
    okno.resize(600, 400);
    QApplication::processEvents();
    TPlotnoWidoku& plotno = *okno.plotno;
    QWidget* okienko = plotno.Przewijanie()->viewport();
    EXPECT_GT(plotno.Przewijanie()->horizontalScrollBar()->maximum(), 0); // 1449 pixels in a narrower window
    // the canvas pixel under the cursor stays under it
    const QPoint kursor(200, 100);
    const QPoint przed = Obraz()->mapFrom(okienko, kursor);
    QWheelEvent kolko(kursor, okienko->mapToGlobal(kursor), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(okienko, &kolko);
    EXPECT_DOUBLE_EQ(plotno.Powiekszenie(), 1.25);
    EXPECT_EQ(Obraz()->size(), QSize(1811, 334)); // 1449 x 267 pixels times 1.25, rounded
    const QPoint po = Obraz()->mapFrom(okienko, kursor);
    EXPECT_NEAR(po.x() / 1.25, przed.x(), 1);
    EXPECT_NEAR(po.y() / 1.25, przed.y(), 1);
    // a click goes to the canvas pixel under it: (300, 150) at 1.25 is pixel (240, 120)
    WybierzZMenu("1");
    Kliknij(QPoint(300, 150));
    EXPECT_EQ(Polozenie(0), QPoint(80, 40));
    Klawisz(Qt::Key_0, Qt::ControlModifier);
    EXPECT_LT(plotno.Powiekszenie(), 1);
    EXPECT_EQ(plotno.Przewijanie()->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(plotno.Przewijanie()->verticalScrollBar()->maximum(), 0);
    Klawisz(Qt::Key_1, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(plotno.Powiekszenie(), 1);
    EXPECT_EQ(Obraz()->size(), QSize(1449, 267));
}

TEST_F(TNarzedzia, RackUnitsOfTheElementGiveLinesOnTheView) {
    Baza.Urzadzenie(1);
    Baza.Wykonaj("insert into SZAFA_NR_U (ID, NAZWA, U, DZIURA) values (3, '2U', 2, 0);"
                 "update URZADZENIE set ID_WYMIAR = 3 where ID = 10");
    Baza.Widok(483, 89);
    TMain& okno = OtworzAktywne();
    EXPECT_EQ(okno.plotno->JednostkiRack(), 2);
    // drawn over the canvas on the screen at 44.45 mm = 133 pixels, not into the canvas
    const QImage ekran = Obraz()->grab().toImage();
    int kreski = 0;
    for (int x = 0; x < 1449; ++x) {
        kreski += (ekran.pixel(x, 133) & 0xFFFFFF) != 0xFFFFFF;
        EXPECT_EQ(Piksel(x, 133), 0xFFFFFFu);
    }
    EXPECT_GT(kreski, 1449 / 2); // a dashed line
    int wolne = 0;
    for (int x = 0; x < 1449; ++x)
        wolne += (ekran.pixel(x, 120) & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_EQ(wolne, 1449); // nothing between the units
}

TEST_F(TNarzedzia, EachKindHasItsOwnColourOnTheViewAndInTheStrip) {
    Baza.Urzadzenie(1, 1);
    Baza.Widok(483, 44);
    Baza.PortWidoku(1, "1", 10, 10, 10, 8);
    Baza.PortWidoku(2, "1", 30, 10, 10, 8, 2); // the same number, another kind
    TMain& okno = OtworzAktywne();
    EXPECT_EQ(Piksel(30, 40), KolorRodzaju(1).rgb() & 0xFFFFFF);
    EXPECT_EQ(Piksel(90, 40), KolorRodzaju(2).rgb() & 0xFFFFFF);
    EXPECT_NE(KolorRodzaju(1), KolorRodzaju(2));
    EXPECT_NE(KolorRodzaju(2), KolorRodzaju(3));
    EXPECT_NE(KolorRodzaju(1), KolorRodzaju(3));
    // the free "E1" (electrical) in its colour in the strip's first cell
    ASSERT_EQ(Wolne(), QStringList({"E1"}));
    EXPECT_EQ(PikselPaska(3, 15), KolorRodzaju(2).rgb() & 0xFFFFFF);
    EXPECT_TRUE(okno.lgRodzaje->isVisible());
}

TEST_F(TNarzedzia, TheFaceExportsToPdfAtRealSizePngAndSvg) {
    Baza.Urzadzenie(2);
    Baza.Podklad(7, 300, 60, Qt::red);
    Baza.Widok(100, 20, 7);
    Baza.PortWidoku(1, "1", 10, 5, 10, 8);
    TMain& okno = OtworzAktywne();
    for (const char* rozszerzenie : {"pdf", "png", "svg"}) {
        const QString plik = Baza.Folder() + QStringLiteral("/twarz.") + QLatin1String(rozszerzenie);
        OknaDialogowe().ZapiszPlik = [plik](QWidget*, const QString&, const QString& ANazwa) {
            EXPECT_EQ(ANazwa.section(QLatin1Char('.'), 0, 0), QStringLiteral("U-10"));
            return plik;
        };
        okno.Eksportuj(QLatin1String(rozszerzenie));
        ASSERT_TRUE(QFile::exists(plik)) << rozszerzenie;
    }
    ASSERT_TRUE(Bledy.isEmpty()) << Bledy.join("\n");
    // PDF: a page of (100 + 2 x 10) x (20 + 2 x 10 + 8) mm, so the face prints at 1:1
    QFile pdf(Baza.Folder() + QStringLiteral("/twarz.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray dane = pdf.readAll();
    // 120 mm = 340.157 pt and 48 mm = 136.063 pt, which the PDF writer keeps in whole points
    EXPECT_TRUE(dane.contains("/MediaBox [0 0 340.000000 136.000000]")) << dane.left(2000).toStdString();
    // PNG: 10 pixels a mm, and that resolution in the file
    const QImage png(Baza.Folder() + QStringLiteral("/twarz.png"));
    EXPECT_EQ(png.size(), QSize(1200, 480));
    EXPECT_EQ(png.dotsPerMeterX(), 10000);
    // the picture under the port: red at the face's (50, 15) mm
    EXPECT_GT(qRed(png.pixel(600, 250)), 200);
    // SVG: the name, kind, view and date, and each port with its number and kind
    QFile svg(Baza.Folder() + QStringLiteral("/twarz.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString tekst = QString::fromUtf8(svg.readAll());
    EXPECT_TRUE(tekst.contains(QStringLiteral("width=\"120mm\" height=\"48mm\"")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("Urządzenie U-10 - Front, ") +
                               QDate::currentDate().toString(Qt::ISODate)));
    EXPECT_TRUE(tekst.contains(QStringLiteral("data-nr=\"1\" data-rodzaj=\"1\"")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("x=\"10\" y=\"5\" width=\"10\" height=\"8\"")));
    EXPECT_TRUE(tekst.contains(QStringLiteral("data:image/jpeg;base64,")));
    // a file that cannot be written is named in the message and nothing is left behind
    TTwarzUrzadzenia twarz;
    twarz.W = 100;
    twarz.H = 20;
    EXPECT_THROW(EksportujTwarz(twarz, Baza.Folder() + QStringLiteral("/nie-ma/t.pdf")), std::runtime_error);
}

} // namespace

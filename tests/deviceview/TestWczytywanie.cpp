// Start and loading: parameters, element kinds, the view, its ports, the free ports, the
// picture and the size of the picture area.
#include "TestEdytora.h"

#include <QBuffer>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace {

using TWczytywanie = TTestEdytora;

TEST_F(TWczytywanie, ThreeParametersShowAnEmptyDefaultViewAndReadNothing) {
    Baza.Urzadzenie(3);
    Baza.Widok(200, 100);
    TMain& okno = Otworz({"URZADZENIE", "10", "1"});
    EXPECT_EQ(UtworzeniaHosta, 0);
    EXPECT_EQ(okno.edMaksX->text(), QStringLiteral("483"));
    EXPECT_EQ(okno.edMaksY->text(), QStringLiteral("44"));
    EXPECT_EQ(Obraz()->size(), QSize(483 * 3, 44 * 3));
    EXPECT_TRUE(okno.Porty.empty());
    EXPECT_TRUE(okno.WolnePorty.empty());
    EXPECT_EQ(okno.IdElementu, 0);
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Edycja widoku urządzenia"));
    EXPECT_TRUE(Bledy.isEmpty());
    // the outline of the view: black lines along the top and the bottom
    EXPECT_EQ(Piksel(700, 0), 0x000000u);
    EXPECT_EQ(Piksel(700, 5), 0xFFFFFFu);
}

struct TRodzaj {
    const char* Parametr;
    int TypPaszportu;
    const char* Podpis;
    int PortyElementu;
};

void PrintTo(const TRodzaj& AR, std::ostream* AOs) {
    *AOs << AR.Parametr;
}

class TRodzajeElementow : public TTestEdytora, public ::testing::WithParamInterface<TRodzaj> {};

// One element of each kind with id 10, the view type 1 and a stored view of that element
// under the kind's passport type; each kind reads its own port tables.
TEST_P(TRodzajeElementow, PassportTypeCaptionAndElementPorts) {
    const TRodzaj& r = GetParam();
    Baza.Wykonaj(
        "insert into WIDOK_URZADZENIA_TYP (ID, NAZWA, SZEROKOSC, WYSOKOSC) values (1, 'Front', 'SZEROKOSC', "
        "'WYSOKOSC');"
        "insert into PASSPORT_TYPE (ID, ID_TYP_SCHEMA) values (205, 8);"
        "insert into PASSPORT_TYPE (ID, ID_TYP_SCHEMA) values (201, 6);"
        // device 10 of passport type 205 with two ports and one electrical port
        "insert into URZADZENIE (ID, NR, ID_PASSPORT_TYPE) values (10, 'U-10', 205);"
        "insert into WEZEL (ID, ID_ELEMENT, ID_PASSPORT_TYPE) values (100, 10, 205);"
        "insert into WEZEL (ID, ID_ELEMENT, ID_PASSPORT_TYPE, ID_WEZEL_PARENT) values (101, 77, 205, 100);"
        "insert into PORT (ID, NR, ID_WEZEL) values (1, 'u1', 100), (2, 'u2', 101);"
        "insert into EL_URZADZENIE_PORTY (ID, NR, ID_AKT_URZ) values (3, 'ue1', 10);"
        // switchboard 10 with three ports
        "insert into PRZELACZNICA (ID, NR) values (10, 'P-10');"
        "insert into WEZEL (ID, ID_ELEMENT, ID_PASSPORT_TYPE) values (110, 10, 201);"
        "insert into PORT (ID, NR, ID_WEZEL) values (11, 'p1', 110), (12, 'p2', 110), (13, 'p3', 110);"
        // device template 10 (model 'Model X') with one port and two electrical ports
        "insert into TYP_URZADZENIA_MODEL (ID, NAZWA) values (5, 'Model X');"
        "insert into WZOR_URZ (ID, ID_TYP_URZADZENIA_MODEL) values (10, 5);"
        "insert into WZOR_URZ_PORT (ID, NR, ID_WZOR_URZ) values (21, 'w1', 10);"
        "insert into WZOR_URZ_ELPORT (ID, NR, ID_WZOR_URZ) values (22, 'we1', 10), (23, 'we2', 10);"
        // switchboard template 10 with four ports
        "insert into WZOR_PRZELACZNICY (ID, NAZWA) values (10, 'Wzór P');"
        "insert into WZOR_PRZELACZNICY_PORT (ID, NR, ID_WZOR_PRZELACZNICY) values (31, 'a', 10), (32, 'b', "
        "10), (33, 'c', 10), (34, 'd', 10);"
        // the stored view of the element under the kind's passport type
        "insert into WIDOK_URZADZENIA (ID, WU_TYP, SZEROKOSC, WYSOKOSC) values (50, 1, 300, 100);"
        "insert into WIDOK_URZADZENIA_POWIAZANIE (ID, ID_PASSPORT_TYPE, ID_ELEMENT, ID_WIDOK) values (60, " +
        std::to_string(r.TypPaszportu) + ", 10, 50);");
    TMain& okno = Otworz({r.Parametr, "10", "1", "50"});
    ASSERT_TRUE(Bledy.isEmpty()) << Bledy.join("\n");
    EXPECT_EQ(okno.TypPaszportu, r.TypPaszportu);
    EXPECT_EQ(okno.IdWidoku, 50);
    EXPECT_EQ(okno.windowTitle(), QString::fromUtf8(r.Podpis));
    EXPECT_EQ(okno.LiczbaPortowUrzadzenia, r.PortyElementu);
    EXPECT_EQ(okno.edMaksX->text(), QStringLiteral("300"));
}

INSTANTIATE_TEST_SUITE_P(Rodzaje, TRodzajeElementow,
                         ::testing::Values(TRodzaj{"URZADZENIE", 205, "Urządzenie U-10 - Front", 3},
                                           TRodzaj{"WZOR_URZ", 891, "Wzorzec urządzenia Model X - Front", 3},
                                           TRodzaj{"WZOR_PRZEL", -201, "Wzorzec przełącznicy Wzór P - Front",
                                                   4},
                                           TRodzaj{"PRZELACZNICA", 201, "Przełącznica P-10 - Front", 3}));

struct TNieudane {
    const char* Opis;
    QStringList Parametry;
    const char* Sql;           // what breaks the database, run after the fixture
    const char* ZawodzacyHost; // a host call that fails
    const char* Powod;         // part of the message shown
};

void PrintTo(const TNieudane& AN, std::ostream* AOs) {
    *AOs << AN.Opis;
}

class TNieudaneWczytanie : public TTestEdytora, public ::testing::WithParamInterface<TNieudane> {};

// View 50 of device 10 is 300 x 89 mm with picture 7 and port "1"; whatever stops the load
// half way, the window says why and nothing can be edited or saved over the stored view.
TEST_P(TNieudaneWczytanie, ShowsWhyAndNeitherEditsNorSaves) {
    const TNieudane& n = GetParam();
    Baza.Urzadzenie(2);
    Baza.Podklad(7, 30, 9);
    Baza.Widok(300, 89, 7);
    Baza.PortWidoku(1, "1", 10, 10, 10, 8);
    if (*n.Sql)
        Baza.Wykonaj(n.Sql);
    ZawodzacaOperacjaHosta = n.ZawodzacyHost;
    const auto przed = Baza.StanEdytora();
    TMain& okno = Otworz(n.Parametry);

    ASSERT_EQ(Bledy.size(), 1);
    EXPECT_TRUE(Bledy[0].contains(QString::fromUtf8(n.Powod))) << Bledy[0];
    EXPECT_FALSE(okno.Wczytany);
    EXPECT_TRUE(okno.lblBladWczytania->isVisibleTo(&okno));
    EXPECT_TRUE(okno.lblBladWczytania->text().contains(QString::fromUtf8(n.Powod)))
        << okno.lblBladWczytania->text();
    for (QWidget* w : {static_cast<QWidget*>(okno.btnZapisz), static_cast<QWidget*>(okno.edMaksX),
                       static_cast<QWidget*>(okno.btnUstawRozmiar), static_cast<QWidget*>(okno.btnDodajPort),
                       static_cast<QWidget*>(okno.btnDodajZdjecie), Obraz(), Pasek()})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();

    // what a user can still try: the mouse on the view and the strip, Save, and closing with Yes
    const std::size_t portow = okno.Porty.size();
    Kliknij(QPoint(35, 35));
    QTest::mouseClick(Pasek(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    Kliknij(QPoint(200, 60));
    EXPECT_EQ(okno.Porty.size(), portow);
    EXPECT_FALSE(okno.Zmodyfikowany);
    QTest::mouseClick(okno.btnZapisz, Qt::LeftButton);
    okno.Zmodyfikowany = true;
    EXPECT_FALSE(okno.btnZapiszClick());
    OdpowiedzTak = true;
    okno.close();
    EXPECT_EQ(Baza.StanEdytora(), przed);
}

INSTANTIATE_TEST_SUITE_P(
    Przyczyny, TNieudaneWczytanie,
    ::testing::Values(
        TNieudane{"element port table missing",
                  {"URZADZENIE", "10", "1", "50"},
                  "drop table PORT",
                  "",
                  "no such table: PORT"},
        // the layer's own words for it may change; the editor's are these
        TNieudane{"view port position not a number",
                  {"URZADZENIE", "10", "1", "50"},
                  "update WIDOK_URZADZENIA_PORT set POZYCJA_X = 'abc'",
                  "",
                  "Błąd bazy danych: "},
        TNieudane{"system logon refused",
                  {"URZADZENIE", "10", "1", "50"},
                  "",
                  "GetSystemLogonInfo",
                  "GetSystemLogonInfo"},
        TNieudane{"main logon refused", {"URZADZENIE", "10", "1", "50"}, "", "GetLogonInfo", "GetLogonInfo"},
        TNieudane{"element not found",
                  {"URZADZENIE", "99999", "1", "0"},
                  "",
                  "",
                  "Nie znaleziono elementu: w tabeli urzadzenie nie ma wiersza o id 99999"},
        TNieudane{"template not found",
                  {"WZOR_URZ", "10", "1", "0"},
                  "",
                  "",
                  "w tabeli wzor_urz nie ma wiersza o id 10"},
        TNieudane{"unknown kind", {"FOO", "10", "1", "50"}, "", "", "Nieznany rodzaj elementu \"FOO\""},
        TNieudane{"kind in lower case",
                  {"urzadzenie", "10", "1", "50"},
                  "",
                  "",
                  "Nieznany rodzaj elementu \"urzadzenie\""},
        TNieudane{"fourth parameter", {"URZADZENIE", "10", "1", "x"}, "", "", "\"x\" nie jest"}));

TEST_F(TWczytywanie, ViewPortsAreRoundedSizedAndClampedToTheStoredView) {
    Baza.Urzadzenie(0);
    Baza.Widok(483, 44);
    Baza.Wykonaj("insert into WIDOK_URZADZENIA_PORT (ID, ID_WIDOK, NR, POZYCJA_X, POZYCJA_Y, ROZMIAR_X, "
                 "ROZMIAR_Y, B_RODZAJ) values "
                 "(1, 50, 'bez rozmiaru', 5, 6, null, 12, 1),"
                 "(2, 50, 'przy krawedzi', 470, 10, 20, 8, 2),"
                 "(3, 50, 'ulamki', 12.6, 3.4, 9.5, 7.49, 3),"
                 "(4, 50, 'za nisko', 0, 40, 10, 8, 1);");
    TMain& okno = OtworzUrzadzenie();
    ASSERT_TRUE(Bledy.isEmpty()) << Bledy.join("\n");
    ASSERT_EQ(okno.Porty.size(), 4u);
    struct {
        int x, y, w, h, port_id;
        bool telekom, para_cu;
    } oczekiwane[] = {
        {5, 6, 10, 8, 1, true, false},     // a null size gives 10 x 8 mm
        {463, 10, 20, 8, 2, false, false}, // 470 + 20 > 483: x = 483 - 20
        {13, 3, 10, 7, 3, false, true},    // rounded to whole mm
        {0, 36, 10, 8, 4, true, false},    // 40 + 8 > 44: y = 44 - 8
    };
    for (std::size_t i = 0; i < 4; ++i) {
        const TPort& p = okno.Porty[i];
        SCOPED_TRACE(p.nr.toStdString());
        EXPECT_EQ(p.idx, static_cast<int>(i));
        EXPECT_EQ(p.x, oczekiwane[i].x);
        EXPECT_EQ(p.y, oczekiwane[i].y);
        EXPECT_EQ(p.w, oczekiwane[i].w);
        EXPECT_EQ(p.h, oczekiwane[i].h);
        EXPECT_EQ(p.wm, oczekiwane[i].w * 3);
        EXPECT_EQ(p.hm, oczekiwane[i].h * 3);
        EXPECT_EQ(p.port_id, oczekiwane[i].port_id);
        EXPECT_EQ(p.telekom, oczekiwane[i].telekom);
        EXPECT_EQ(p.para_cu, oczekiwane[i].para_cu);
    }
}

TEST_F(TWczytywanie, ElementPortOnTheViewWithAnotherKindStaysFree) {
    Baza.Urzadzenie(3, 1); // telecom 1, 2, 3 and electrical E1
    Baza.Widok(483, 44);
    Baza.PortWidoku(1, "1", 0, 0, 10, 8, 1);   // telecom "1" is placed
    Baza.PortWidoku(2, "2", 20, 0, 10, 8, 2);  // "2" is placed as an electrical port
    Baza.PortWidoku(3, "E1", 40, 0, 10, 8, 2); // electrical "E1" is placed
    TMain& okno = OtworzUrzadzenie();
    ASSERT_TRUE(Bledy.isEmpty()) << Bledy.join("\n");
    EXPECT_EQ(okno.LiczbaPortowUrzadzenia, 4);
    EXPECT_EQ(Wolne(), QStringList({"2", "3"}));
    EXPECT_EQ(PozycjeMenu(), QStringList({"2", "3"}));
    EXPECT_EQ(okno.WolnePorty[0].port_id, 202);
    EXPECT_TRUE(okno.WolnePorty[0].telekom);
    ASSERT_EQ(okno.pmDodajPort->actions().size(), 2);
    EXPECT_EQ(okno.pmDodajPort->actions()[0]->data().toInt(), 1);
}

struct TRozmiarZTypu {
    const char* Opis;
    const char* KolumnaSzerokosci;
    const char* KolumnaWysokosci;
    const char* SzerokoscElementu; // SQL value
    const char* OczekiwanyX;
    const char* OczekiwanyY;
};

void PrintTo(const TRozmiarZTypu& AR, std::ostream* AOs) {
    *AOs << AR.Opis;
}

class TRozmiarNowegoWidoku : public TTestEdytora, public ::testing::WithParamInterface<TRozmiarZTypu> {};

// A switchboard without a stored view in a rack of 2 units and 1 hole; the view type names
// the columns that give the size.
TEST_P(TRozmiarNowegoWidoku, SizeBoxesFromTheElementOrItsRackUnits) {
    const TRozmiarZTypu& r = GetParam();
    Baza.Wykonaj(
        std::string(
            "insert into SZAFA_NR_U (ID, NAZWA, U, DZIURA) values (7, '2U', 2, 1);"
            "insert into PRZELACZNICA (ID, NR, ID_WYMIAR) values (10, 'P-10', 7);"
            "insert into URZADZENIE (ID, NR, SZEROKOSC, ID_WYMIAR, ID_PASSPORT_TYPE) values (11, 'U-11', ") +
        r.SzerokoscElementu + ", 7, 200);" +
        "insert into WIDOK_URZADZENIA_TYP (ID, NAZWA, SZEROKOSC, WYSOKOSC) values (1, 'Front', '" +
        r.KolumnaSzerokosci + "', '" + r.KolumnaWysokosci + "');");
    const bool urzadzenie = std::string(r.SzerokoscElementu) != "null";
    TMain& okno =
        urzadzenie ? Otworz({"URZADZENIE", "11", "1", "0"}) : Otworz({"PRZELACZNICA", "10", "1", "0"});
    ASSERT_TRUE(Bledy.isEmpty()) << Bledy.join("\n");
    EXPECT_EQ(okno.IdWidoku, 0);
    EXPECT_EQ(okno.edMaksX->text(), QString::fromUtf8(r.OczekiwanyX)) << r.Opis;
    EXPECT_EQ(okno.edMaksY->text(), QString::fromUtf8(r.OczekiwanyY)) << r.Opis;
    EXPECT_EQ(okno.windowTitle(), urzadzenie ? QStringLiteral("Urządzenie U-11 - Front")
                                             : QStringLiteral("Przełącznica P-10 - Front"));
}

INSTANTIATE_TEST_SUITE_P(
    Typy, TRozmiarNowegoWidoku,
    ::testing::Values(
        // 2 x 44.45 + 1 x 14.816 = 103.716
        TRozmiarZTypu{"rack units", "SZEROKOSC", "WYSOKOSC", "null", "482,6", "103,716"},
        TRozmiarZTypu{"names in any case", "szerokosc", "Wysokosc", "null", "482,6", "103,716"},
        // a column the element does not have leaves that box alone
        TRozmiarZTypu{"unknown column", "NIE_MA", "WYSOKOSC", "null", "483", "103,716"},
        // a column that is neither name: nothing from the rack units
        TRozmiarZTypu{"other column", "GLEBOKOSC", "WYSOKOSC", "null", "483", "103,716"},
        // the element's own width wins over the rack
        TRozmiarZTypu{"element width", "SZEROKOSC", "WYSOKOSC", "450.5", "450,5", "103,716"}));

TEST_F(TWczytywanie, WithoutViewTypeTheCaptionHasTheNumberOnly) {
    Baza.Urzadzenie(0);
    TMain& okno = Otworz({"URZADZENIE", "10", "9", "0"});
    EXPECT_TRUE(Bledy.isEmpty()) << Bledy.join("\n");
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Urządzenie U-10"));
    EXPECT_EQ(okno.edMaksX->text(), QStringLiteral("483"));
}

TEST_F(TWczytywanie, FourthParameterMustBeAnInteger) {
    Baza.Urzadzenie(2);
    TMain& okno = Otworz({"URZADZENIE", "10", "1", "x"});
    ASSERT_EQ(Bledy.size(), 1);
    EXPECT_EQ(UtworzeniaHosta, 0);
    EXPECT_TRUE(okno.WolnePorty.empty());
}

TEST_F(TWczytywanie, NonIntegerElementIdGivesZeroWhichIsNotFound) {
    Baza.Urzadzenie(2);
    TMain& okno = Otworz({"URZADZENIE", "dziesiec", "typ", "0"});
    EXPECT_EQ(okno.IdElementu, 0);
    EXPECT_EQ(okno.TypWidoku, 0);
    EXPECT_EQ(UtworzeniaHosta, 1);
    EXPECT_EQ(Bledy, QStringList({"Nie znaleziono elementu: w tabeli urzadzenie nie ma wiersza o id 0"}));
    EXPECT_FALSE(okno.Wczytany);
    EXPECT_TRUE(okno.WolnePorty.empty());
}

TEST_F(TWczytywanie, StoredPictureAndGeometry) {
    Baza.Urzadzenie(30);
    Baza.Podklad(7, 300, 60, Qt::red);
    Baza.Widok(100, 20, 7); // 300 x 60 pixels
    TMain& okno = OtworzUrzadzenie();
    ASSERT_TRUE(Bledy.isEmpty()) << Bledy.join("\n");
    EXPECT_TRUE(okno.JestPodklad);
    EXPECT_FALSE(okno.PodkladZmieniony);
    EXPECT_EQ(okno.IdPodkladu, 7);
    EXPECT_EQ(okno.IdPodkladuZapisany, 7);
    EXPECT_EQ(okno.Podklad.size(), QSize(300, 60));
    // the picture shows in the view (JPEG keeps red close to red)
    const QRgb p = okno.imgZdjecie->Plotno().pixel(151, 31);
    EXPECT_GT(qRed(p), 200);
    EXPECT_LT(qGreen(p), 60);
    // 300 pixels hold 8 cells a row; 30 element ports need 30 div 8 + 1 = 4 rows
    EXPECT_EQ(okno.KomorekWWierszu, 8);
    // at 3 pixels per mm, the strip below the view as wide as it, the window not narrower than 562
    EXPECT_EQ(Obraz()->size(), QSize(300, 60));
    EXPECT_EQ(Pasek()->size(), QSize(300, 4 * 30));
    EXPECT_GT(okno.sbWolnePorty->mapTo(&okno, QPoint(0, 0)).y(), Obraz()->mapTo(&okno, QPoint(0, 60)).y());
    EXPECT_EQ(okno.width(), 562);
    EXPECT_FALSE(okno.Zmodyfikowany);
}

// A stored view far higher than any rack is refused at load, before any bitmap of its size.
TEST_F(TWczytywanie, StoredViewBeyondTheLargestSizeIsRefused) {
    Baza.Urzadzenie(1);
    Baza.Widok(483, 44450);
    TMain& okno = OtworzUrzadzenie();
    EXPECT_EQ(Bledy, QStringList({"wysokość widoku 44450 mm: dozwolone od 1 do 2100 mm"}));
    EXPECT_FALSE(okno.Wczytany);
    EXPECT_LE(Obraz()->height(), 2100 * 3);
}

// A picture of 150 x 30 pixels, its left half green and its right half white, stored for a
// view of 100 x 20 mm: it is stretched over the view's 300 x 60 pixels at load, and over the
// new size when "Ustaw" applies one.
TEST_F(TWczytywanie, StoredPictureIsStretchedOverTheView) {
    QImage obraz(150, 30, QImage::Format_RGB32);
    obraz.fill(Qt::white);
    QPainter(&obraz).fillRect(0, 0, 75, 30, Qt::green);
    QByteArray jpeg;
    QBuffer bufor(&jpeg);
    bufor.open(QIODevice::WriteOnly);
    obraz.save(&bufor, "JPG");
    Baza.Urzadzenie(1);
    Baza.WykonajZBlobem("insert into WZOR_URZ_PODKLAD (ID, NAZWA_PLIKU, OBRAZ) values (7, '" +
                            NazwaPodkladu(7) + "', ?)",
                        std::vector<unsigned char>(jpeg.begin(), jpeg.end()));
    Baza.Widok(100, 20, 7);
    TMain& okno = OtworzUrzadzenie();
    ASSERT_TRUE(Bledy.isEmpty()) << Bledy.join("\n");
    EXPECT_TRUE(Komunikaty.isEmpty()) << Komunikaty.join("\n");
    const auto zielony = [](QRgb AP) { return qGreen(AP) > 200 && qRed(AP) < 60; };
    const auto bialy = [](QRgb AP) { return qGreen(AP) > 200 && qRed(AP) > 200; };
    EXPECT_EQ(okno.Podklad.size(), QSize(300, 60));
    EXPECT_TRUE(zielony(okno.imgZdjecie->Plotno().pixel(100, 40))); // a third of the way: green
    EXPECT_TRUE(bialy(okno.imgZdjecie->Plotno().pixel(200, 40)));   // two thirds: white
    EXPECT_TRUE(zielony(okno.imgZdjecie->Plotno().pixel(10, 57)));  // the whole height

    okno.edMaksX->setText(QStringLiteral("200"));
    QTest::mouseClick(okno.btnUstawRozmiar, Qt::LeftButton);
    EXPECT_EQ(okno.Podklad.size(), QSize(600, 60));
    EXPECT_TRUE(zielony(okno.imgZdjecie->Plotno().pixel(200, 40)));
    EXPECT_TRUE(bialy(okno.imgZdjecie->Plotno().pixel(400, 40)));
    EXPECT_FALSE(okno.PodkladZmieniony);
}

struct TZlyObraz {
    const char* Opis;
    const char* Sql; // the picture row, or nothing
    const char* Powod;
};

void PrintTo(const TZlyObraz& AZ, std::ostream* AOs) {
    *AOs << AZ.Opis;
}

class TZlyPodklad : public TTestEdytora, public ::testing::WithParamInterface<TZlyObraz> {};

// The view references picture 7, which cannot be read: the load says so and goes on; saving
// keeps the reference.
TEST_P(TZlyPodklad, IsReportedAndTheViewKeepsIt) {
    Baza.Urzadzenie(1);
    if (*GetParam().Sql)
        Baza.Wykonaj(GetParam().Sql);
    Baza.Widok(100, 20, 7);
    TMain& okno = OtworzUrzadzenie();
    EXPECT_TRUE(Bledy.isEmpty()) << Bledy.join("\n");
    ASSERT_EQ(Komunikaty.size(), 1);
    EXPECT_TRUE(Komunikaty[0].startsWith(QStringLiteral("Nie można odczytać obrazu podkładu o id 7: ") +
                                         QString::fromUtf8(GetParam().Powod)))
        << Komunikaty[0];
    EXPECT_TRUE(okno.Wczytany);
    EXPECT_EQ(okno.IdPodkladu, 7);
    okno.edMaksY->setText(QStringLiteral("30"));
    QTest::mouseClick(okno.btnUstawRozmiar, Qt::LeftButton);
    QTest::mouseClick(okno.btnZapisz, Qt::LeftButton);
    EXPECT_EQ(Komunikaty.size(), 1);
    EXPECT_EQ(Baza.Tekst("select cast(WYSOKOSC as int) || '|' || ID_PODKLAD from WIDOK_URZADZENIA"), "30|7");
}

INSTANTIATE_TEST_SUITE_P(
    Obrazy, TZlyPodklad,
    ::testing::Values(TZlyObraz{"not a JPEG",
                                "insert into WZOR_URZ_PODKLAD values (7, 'a.jpg', x'0102030405')", ""},
                      TZlyObraz{"no data", "insert into WZOR_URZ_PODKLAD values (7, 'a.jpg', null)", ""},
                      TZlyObraz{"no row", "", "w tabeli wzor_urz_podklad nie ma wiersza o id 7"}));

TEST_F(TWczytywanie, CursorFilesBesideTheProgram) {
    EXPECT_EQ(WczytajKursor(Baza.Folder() + QStringLiteral("/nie-ma.cur")).shape(), Qt::ArrowCursor);
    const QString folder = QCoreApplication::applicationDirPath();
    EXPECT_EQ(WczytajKursor(folder + QStringLiteral("/portn.cur")).shape(), Qt::BitmapCursor);
    EXPECT_EQ(WczytajKursor(folder + QStringLiteral("/portc.cur")).shape(), Qt::BitmapCursor);
}

} // namespace

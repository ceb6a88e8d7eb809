// Every port keeps its own row: ports of repeated, empty or over-long numbers are placed one
// by one from the free list and saved each to its own row.
#include "TestEdytora.h"

#include <QPushButton>
#include <QToolButton>

namespace {

using VS = std::vector<std::string>;

class TTozsamoscPortow : public TTestEdytora {
protected:
    void Zapisz() { QTest::mouseClick(Okno->btnZapisz, Qt::LeftButton); }
    VS PortyWidoku() const {
        return Baza.Wiersze(
            "select ID, coalesce(NR, 'NULL'), cast(POZYCJA_X as int), cast(POZYCJA_Y as int), "
            "cast(ROZMIAR_X as int), cast(ROZMIAR_Y as int), B_RODZAJ from WIDOK_URZADZENIA_PORT "
            "order by ID");
    }
    // picks the first cell of the free-ports strip and clicks the view at the pixel
    void UmiescPierwszyWolny(QPoint AP) {
        QTest::mouseClick(Pasek(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        Kliknij(AP);
    }
    // selects the port under the pixel by a click and gives it this size in the properties dialog
    void ZmienRozmiar(QPoint AP, const char* AW, const char* AH) {
        Kliknij(AP);
        ASSERT_EQ(Okno->Zaznaczone.size(), 1u);
        Dialog = [&](QDialog& ADialog) {
            auto& d = static_cast<TfrmWlasciwosciPortu&>(ADialog);
            d.edtSzerokosc->setText(QString::fromUtf8(AW));
            d.edtWysokosc->setText(QString::fromUtf8(AH));
            QTest::mouseClick(d.btnOk, Qt::LeftButton);
            return d.result();
        };
        QTest::mouseClick(Okno->btnWlasciwosci, Qt::LeftButton);
    }
    QStringList PortyWolne() const {
        QStringList wynik;
        for (const TPustyPort& p : Okno->WolnePorty)
            wynik << QStringLiteral("%1:%2").arg(p.port_id).arg(p.nr);
        return wynik;
    }
};

TEST_F(TTozsamoscPortow, TwoElementPortsOfOneNumberArePlacedAndSavedOneByOne) {
    Baza.Urzadzenie(0);
    Baza.Widok(483, 44);
    Baza.Wykonaj("insert into PORT (ID, NR, ID_WEZEL) values (211, '2', 100), (212, '2', 100)");
    TMain& okno = OtworzUrzadzenie();
    ASSERT_EQ(PortyWolne(), QStringList({"211:2", "212:2"}));
    UmiescPierwszyWolny(QPoint(30, 30)); // (10, 10) mm
    EXPECT_EQ(PortyWolne(), QStringList({"212:2"}));
    EXPECT_EQ(PozycjeMenu(), QStringList({"2"}));
    UmiescPierwszyWolny(QPoint(90, 30)); // (30, 10) mm
    EXPECT_TRUE(okno.WolnePorty.empty());
    ASSERT_EQ(okno.Porty.size(), 2u);
    Zapisz();
    // the sequence stood at 1000
    EXPECT_EQ(PortyWidoku(), VS({"1001|2|10|10|10|8|1", "1002|2|30|10|10|8|1"}));
    // the second save updates each row from its own port
    ZmienRozmiar(QPoint(95, 35), "12", "6");
    Zapisz();
    EXPECT_TRUE(Komunikaty.isEmpty()) << Komunikaty.join("\n");
    EXPECT_EQ(PortyWidoku(), VS({"1001|2|10|10|10|8|1", "1002|2|30|10|12|6|1"}));
    // taken off the view, the port goes back to the free list once, and its row goes
    Kliknij(QPoint(35, 35));
    QTest::mouseClick(okno.btnUsun, Qt::LeftButton);
    EXPECT_EQ(Wolne(), QStringList({"2"}));
    Zapisz();
    EXPECT_EQ(PortyWidoku(), VS({"1002|2|30|10|12|6|1"}));
}

TEST_F(TTozsamoscPortow, PortsWithoutANumberKeepTheirOwnRowsAndAreNotPlacedAgain) {
    Baza.Urzadzenie(0);
    Baza.Widok(483, 44);
    Baza.Wykonaj(
        "insert into PORT (ID, NR, ID_WEZEL) values (211, null, 100), (212, null, 100), (213, null, 100);"
        "insert into WIDOK_URZADZENIA_PORT (ID, ID_WIDOK, NR, POZYCJA_X, POZYCJA_Y, ROZMIAR_X, ROZMIAR_Y, "
        "B_RODZAJ) values (1, 50, null, 10, 10, 10, 8, 1), (2, 50, null, 30, 10, 10, 8, 1)");
    TMain& okno = OtworzUrzadzenie();
    // the two rows stand for two of the three element ports
    EXPECT_EQ(PortyWolne(), QStringList({"213:"}));
    ASSERT_EQ(Komunikaty.size(), 1);
    for (const char* linia :
         {"\nport widoku o id 1: pusty numer\n", "\nport widoku o id 2: pusty numer\n",
          "\nport elementu o id 211: pusty numer\n", "\nport elementu o id 213: pusty numer\n"})
        EXPECT_TRUE(Komunikaty[0].contains(QString::fromUtf8(linia))) << linia;
    Komunikaty.clear();

    // the free one cannot be placed: it could never be told apart
    QTest::mouseClick(Pasek(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(Bledy, QStringList({"Portu o id 213 nie można umieścić na widoku: pusty numer. Popraw numer w "
                                  "portach elementu."}));
    EXPECT_FALSE(okno.TrybDodawania);
    Kliknij(QPoint(300, 60));
    EXPECT_EQ(okno.Porty.size(), 2u);

    ZmienRozmiar(QPoint(95, 35), "12", "6");
    Zapisz();
    EXPECT_TRUE(Komunikaty.isEmpty()) << Komunikaty.join("\n");
    EXPECT_EQ(PortyWidoku(), VS({"1|NULL|10|10|10|8|1", "2|NULL|30|10|12|6|1"}));
}

TEST_F(TTozsamoscPortow, AnOverLongNumberKeepsItsRowWhole) {
    const std::string dlugi = "N" + std::string(100, 'x'), drugi = "M" + std::string(100, 'y');
    Baza.Urzadzenie(0);
    Baza.Widok(483, 44);
    Baza.Wykonaj("insert into PORT (ID, NR, ID_WEZEL) values (211, '" + dlugi + "', 100), (212, '" + drugi +
                 "', 100)");
    Baza.PortWidoku(1, dlugi, 10, 10, 10, 8);
    TMain& okno = OtworzUrzadzenie();
    ASSERT_EQ(okno.Porty.size(), 1u);
    // whole: a number cut to 100 characters would name a port the element does not have
    EXPECT_EQ(okno.Porty[0].nr, QString::fromStdString(dlugi));
    // the element port of the row is on the view; only the other is free
    EXPECT_EQ(PortyWolne(), QStringList({"212:" + QString::fromStdString(drugi)}));
    ASSERT_EQ(Komunikaty.size(), 1);
    for (const char* linia : {"\nport widoku o id 1: numer dłuższy niż 100 znaków (101)\n",
                              "\nport elementu o id 211: numer dłuższy niż 100 znaków (101)\n",
                              "\nport elementu o id 212: numer dłuższy niż 100 znaków (101)\n"})
        EXPECT_TRUE(Komunikaty[0].contains(QString::fromUtf8(linia))) << linia;
    Komunikaty.clear();
    QTest::mouseClick(Pasek(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(Bledy.size(), 1);
    EXPECT_FALSE(okno.TrybDodawania);

    ZmienRozmiar(QPoint(35, 35), "12", "6");
    Zapisz();
    EXPECT_TRUE(Komunikaty.isEmpty()) << Komunikaty.join("\n");
    EXPECT_EQ(PortyWidoku(), VS({"1|" + dlugi + "|10|10|12|6|1"}));
}

} // namespace

// Two editors of one view, each with its own sessions on the same database: the first save
// wins; the second finds the view changed since it read it, writes nothing and lets the user
// read the view again or go on editing.
#include "TestEdytora.h"

#include <QPushButton>
#include <QToolButton>

namespace {

using VS = std::vector<std::string>;

class TDwaEdytory;

struct TPrzebieg {
    const char* Opis;
    std::function<void(TDwaEdytory&, TMain&)> EdycjaA, EdycjaB;
    bool WidokIstnieje;
    const char* Zmiany; // what B is told changed; empty: B's save goes through
    VS WierszeA;        // the port rows after A's save (and after B's refused one)
};

void PrintTo(const TPrzebieg& AP, std::ostream* AOs) {
    *AOs << AP.Opis;
}

class TDwaEdytory : public TTestEdytora, public ::testing::WithParamInterface<TPrzebieg> {
public:
    std::unique_ptr<TMain> B;

    // The second editor, on the same host and database as the first.
    TMain& OtworzB(const QStringList& AParametry) {
        B = std::make_unique<TMain>(
            AParametry, [this] { return std::make_shared<THostTestowy>(Baza.Glowna(), Baza.Systemowa()); });
        B->show();
        QCoreApplication::processEvents();
        return *B;
    }
    void TearDown() override {
        B.reset();
        TTestEdytora::TearDown();
    }
    VS PortyWidoku() const {
        return Baza.Wiersze("select NR, cast(POZYCJA_X as int), cast(POZYCJA_Y as int) from "
                            "WIDOK_URZADZENIA_PORT order by NR");
    }
    static void Zapisz(TMain& AOkno) { QTest::mouseClick(AOkno.btnZapisz, Qt::LeftButton); }
    // Selects the port at its top-left corner (mm) by a click and moves it 1 mm to the right.
    static void Przesun(TMain& AOkno, int AXmm, int AYmm) {
        QTest::mouseClick(AOkno.imgZdjecie, Qt::LeftButton, Qt::NoModifier,
                          QPoint(AXmm * 3 + 3, AYmm * 3 + 3));
        AOkno.PrzesunKlawiszem(1, 0);
    }
    static void Umiesc(TMain& AOkno, const QString& ANr, QPoint APiksel) {
        for (QAction* a : AOkno.pmDodajPort->actions())
            if (a->text() == ANr)
                a->trigger();
        QTest::mouseClick(AOkno.imgZdjecie, Qt::LeftButton, Qt::NoModifier, APiksel);
    }
    using TTestEdytora::Baza;
    using TTestEdytora::OdpowiedzTak;
};

// Ports "1".."5" stored at (10, 10), (30, 10), ... (90, 10) mm on view 50 (483 x 44 mm),
// "6" free. A edits and saves, then B, which read the view before A saved, edits and saves.
TEST_P(TDwaEdytory, TheFirstSaveWinsAndTheSecondWritesNothing) {
    const TPrzebieg& p = GetParam();
    Baza.Urzadzenie(6);
    const QStringList parametry = {"URZADZENIE", "10", "1", p.WidokIstnieje ? "50" : "0"};
    if (p.WidokIstnieje) {
        Baza.Widok(483, 44);
        for (int i = 0; i < 5; ++i)
            Baza.PortWidoku(i + 1, std::to_string(i + 1), 10 + 20 * i, 10, 10, 8);
    }
    TMain& a = Otworz(parametry);
    TMain& b = OtworzB(parametry);
    ASSERT_TRUE(a.Wczytany && b.Wczytany);
    p.EdycjaA(*this, a);
    Zapisz(a);
    ASSERT_TRUE(Komunikaty.isEmpty()) << Komunikaty.join("\n");
    ASSERT_FALSE(a.Zmodyfikowany);
    EXPECT_EQ(PortyWidoku(), p.WierszeA);
    const VS poA = Baza.StanEdytora();

    p.EdycjaB(*this, b);
    const std::vector<TPort> portyB = b.Porty;
    ASSERT_TRUE(b.Zmodyfikowany);
    Zapisz(b);
    if (!*p.Zmiany) {
        EXPECT_TRUE(Pytania.isEmpty()) << Pytania.join("\n");
        EXPECT_FALSE(b.Zmodyfikowany);
        return;
    }
    // B is told, nothing of B's is written, and B's edits stay in B
    EXPECT_TRUE(Komunikaty.isEmpty()) << Komunikaty.join("\n");
    ASSERT_EQ(Pytania.size(), 1);
    EXPECT_TRUE(Pytania[0].startsWith(QStringLiteral("Zapis widoku urządzenia: Widok zmienił się w bazie od "
                                                     "wczytania: ") +
                                      QString::fromUtf8(p.Zmiany) + QStringLiteral(".\nNic nie zapisano.")))
        << Pytania[0];
    EXPECT_EQ(Baza.StanEdytora(), poA);
    EXPECT_TRUE(b.Zmodyfikowany);
    EXPECT_EQ(b.Porty, portyB);
    // going on editing and saving again is refused again
    Zapisz(b);
    EXPECT_EQ(Pytania.size(), 2);
    EXPECT_EQ(Baza.StanEdytora(), poA);
    // reading it again gives B the stored view, unmodified, and B's next save goes through
    OdpowiedzTak = true;
    Zapisz(b);
    QCoreApplication::processEvents();
    EXPECT_EQ(Pytania.size(), 3);
    EXPECT_FALSE(b.Zmodyfikowany);
    EXPECT_EQ(b.Porty.size(), a.Porty.size());
    EXPECT_TRUE(Bledy.isEmpty()) << Bledy.join("\n");
    Zapisz(b);
    EXPECT_EQ(Pytania.size(), 3);
    EXPECT_EQ(Baza.StanEdytora(), poA);
}

INSTANTIATE_TEST_SUITE_P(
    Przebiegi, TDwaEdytory,
    ::testing::Values(TPrzebieg{"A deletes every port, B moves every port",
                                [](TDwaEdytory&, TMain& A) {
                                    A.ZaznaczWszystko();
                                    QTest::mouseClick(A.btnUsun, Qt::LeftButton);
                                },
                                [](TDwaEdytory&, TMain& B) {
                                    B.ZaznaczWszystko();
                                    B.PrzesunKlawiszem(1, 0);
                                },
                                true, "porty usunięte: 5", VS{}},
                      TPrzebieg{"A moves port 1, B moves port 2",
                                [](TDwaEdytory& T, TMain& A) { T.Przesun(A, 10, 10); },
                                [](TDwaEdytory& T, TMain& B) { T.Przesun(B, 30, 10); }, true,
                                "porty przesunięte lub zmienione: 1",
                                VS{"1|11|10", "2|30|10", "3|50|10", "4|70|10", "5|90|10"}},
                      TPrzebieg{"both place the free port 6",
                                [](TDwaEdytory& T, TMain& A) { T.Umiesc(A, "6", QPoint(330, 30)); },
                                [](TDwaEdytory& T, TMain& B) { T.Umiesc(B, "6", QPoint(390, 30)); }, true,
                                "porty dodane: 1",
                                VS{"1|10|10", "2|30|10", "3|50|10", "4|70|10", "5|90|10", "6|110|10"}},
                      TPrzebieg{"A narrows the view, B places port 6",
                                [](TDwaEdytory&, TMain& A) {
                                    A.edMaksX->setText(QStringLiteral("300"));
                                    QTest::mouseClick(A.btnUstawRozmiar, Qt::LeftButton);
                                },
                                [](TDwaEdytory& T, TMain& B) { T.Umiesc(B, "6", QPoint(390, 30)); }, true,
                                "rozmiar 300 x 44 mm zamiast 483 x 44 mm",
                                VS{"1|10|10", "2|30|10", "3|50|10", "4|70|10", "5|90|10"}},
                      TPrzebieg{"A saves nothing new, B moves port 2",
                                [](TDwaEdytory& T, TMain& A) {
                                    // moved and moved back: the rows stay as they were
                                    T.Przesun(A, 10, 10);
                                    A.PrzesunKlawiszem(-1, 0);
                                },
                                [](TDwaEdytory& T, TMain& B) { T.Przesun(B, 30, 10); }, true, "",
                                VS{"1|10|10", "2|30|10", "3|50|10", "4|70|10", "5|90|10"}},
                      TPrzebieg{"both create the view, each with port 1",
                                [](TDwaEdytory& T, TMain& A) { T.Umiesc(A, "1", QPoint(30, 30)); },
                                [](TDwaEdytory& T, TMain& B) { T.Umiesc(B, "1", QPoint(90, 30)); }, false,
                                "widok utworzono w innym oknie lub programie", VS{"1|10|10"}}));

} // namespace

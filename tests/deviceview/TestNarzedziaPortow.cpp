// The tools over several ports, the size templates and the names of edits, without a window.
#include "NarzedziaPortow.h"
#include "OknaDialogowe.h"
#include "PoleceniaEdycji.h"
#include "WzorceRozmiarow.h"
#include "srcRzadPortow.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

TPort Port(const char* ANr, int AX, int AY, int AW, int AH, int AKod = 1) {
    TPort p;
    p.nr = QString::fromUtf8(ANr);
    p.x = AX;
    p.y = AY;
    p.w = AW;
    p.h = AH;
    p.wm = AW * 3;
    p.hm = AH * 3;
    p.telekom = AKod == 1;
    p.para_cu = AKod == 3;
    return p;
}

TEST(TRzadPortow, TwelvePortsAt12AndAHalfMmRoundEachPositionOnItsOwn) {
    // offsets 0, 12.5, 25, 37.5, ... rounded half away from zero: 0, 13, 25, 38, 50, 63, ...
    const std::vector<QPoint> poziomo = PozycjeRzedu(QPoint(20, 30), 12, 12.5, false);
    const std::vector<int> x{20, 33, 45, 58, 70, 83, 95, 108, 120, 133, 145, 158};
    ASSERT_EQ(poziomo.size(), 12u);
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_EQ(poziomo[i], QPoint(x[i], 30)) << i;
    const std::vector<QPoint> pionowo = PozycjeRzedu(QPoint(5, 0), 3, 12.5, true);
    EXPECT_EQ(pionowo, std::vector<QPoint>({{5, 0}, {5, 13}, {5, 25}}));
}

TEST(TRzadPortow, NumberOrderTakesDigitRunsAsNumbers) {
    struct {
        const char *A, *B;
        bool Przed;
    } przypadki[] = {{"2", "10", true},  {"10", "2", false}, {"T2", "T10", true}, {"T10", "T9", false},
                     {"L1", "T1", true}, {"1", "1", false},  {"01", "2", true},   {"ZAS-1", "ZAS-12", true},
                     {"", "1", true},    {"1a", "1b", true}, {"1", "1a", true}};
    for (const auto& p : przypadki)
        EXPECT_EQ(NumerPrzed(QString::fromUtf8(p.A), QString::fromUtf8(p.B)), p.Przed) << p.A << " " << p.B;
}

TEST(TRzadPortow, FreePortsOfTheFirstOnesKindInNumberOrderFromIt) {
    // the list as the load leaves it: not in number order, two kinds mixed
    const std::vector<TPustyPort> wolne{
        {"10", 1, true, false}, {"E1", 2, false, false}, {"2", 3, true, false}, {"1", 4, true, false},
        {"3", 5, true, false},  {"E2", 6, false, false}, {"9", 7, true, false}};
    EXPECT_EQ(PortyRzedu(wolne, 2, 3), std::vector<std::size_t>({2, 4, 6})); // 2, 3, 9
    EXPECT_EQ(PortyRzedu(wolne, 3, 10),
              std::vector<std::size_t>({3, 2, 4, 6, 0}));                 // 1, 2, 3, 9, 10: the list ends
    EXPECT_EQ(PortyRzedu(wolne, 1, 5), std::vector<std::size_t>({1, 5})); // E1, E2
    EXPECT_TRUE(PortyRzedu(wolne, 7, 1).empty());
}

// Three ports: A at (10, 5) 10 x 8, B at (20, 12) 12 x 10, C at (50, 20) 10 x 8 mm.
std::vector<TPort> TrzyPorty() {
    return {Port("A", 10, 5, 10, 8), Port("B", 20, 12, 12, 10), Port("C", 50, 20, 10, 8)};
}

TEST(TWyrownanie, LeftTopAndCentresOfThreePorts) {
    struct {
        TWyrownanie Jak;
        std::vector<QPoint> Polozenia;
    } przypadki[] = {
        {TWyrownanie::DoLewej, {{10, 5}, {10, 12}, {10, 20}}},
        {TWyrownanie::DoGory, {{10, 5}, {20, 5}, {50, 5}}},
        // box 10..60 mm wide: centre 35; A and C 35 - 5 = 30, B 35 - 6 = 29
        {TWyrownanie::SrodkiWPionie, {{30, 5}, {29, 12}, {30, 20}}},
        // box 5..28 mm high: centre 16.5; A and C 16.5 - 4 = 12.5 -> 13, B 16.5 - 5 = 11.5 -> 12
        {TWyrownanie::SrodkiWPoziomie, {{10, 13}, {20, 12}, {50, 13}}},
    };
    for (const auto& p : przypadki) {
        std::vector<TPort> porty = TrzyPorty();
        Wyrownaj(porty, p.Jak);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(QPoint(porty[i].x, porty[i].y), p.Polozenia[i]) << static_cast<int>(p.Jak) << " " << i;
            EXPECT_EQ(porty[i].w, TrzyPorty()[i].w);
        }
    }
}

// A box of an odd width: A at 10, B at 20 (12 wide), C at 49, each to 59 mm: 49 mm, centre
// 34.5; A and C 34.5 - 5 = 29.5 -> 30, B 34.5 - 6 = 28.5 -> 29 (halves away from zero).
TEST(TWyrownanie, CentresOnAVerticalLineOverAnOddSpan) {
    std::vector<TPort> porty = {Port("A", 10, 5, 10, 8), Port("B", 20, 12, 12, 10), Port("C", 49, 20, 10, 8)};
    Wyrownaj(porty, TWyrownanie::SrodkiWPionie);
    EXPECT_EQ(porty[0].x, 30);
    EXPECT_EQ(porty[1].x, 29);
    EXPECT_EQ(porty[2].x, 30);
    EXPECT_EQ(porty[1].y, 12);
}

TEST(TWyrownanie, DistributeLeavesEqualGapsBetweenTheFirstAndTheLast) {
    // horizontally: span 10..60 = 50 mm, widths 32, two gaps of 9: A 10, B 10 + 10 + 9 = 29, C 50
    std::vector<TPort> porty = TrzyPorty();
    Rozloz(porty, false);
    EXPECT_EQ(porty[0].x, 10);
    EXPECT_EQ(porty[1].x, 29);
    EXPECT_EQ(porty[2].x, 50);
    EXPECT_EQ(porty[1].y, 12);
    // vertically: span 5..28 = 23 mm, heights 26, gaps of -1.5: A 5, B 5 + 8 - 1.5 = 11.5 -> 12, C 20
    porty = TrzyPorty();
    Rozloz(porty, true);
    EXPECT_EQ(porty[0].y, 5);
    EXPECT_EQ(porty[1].y, 12);
    EXPECT_EQ(porty[2].y, 20);
    // the order on the view counts, not the order in the list
    porty = {Port("C", 50, 0, 10, 8), Port("A", 0, 0, 10, 8), Port("B", 10, 0, 10, 8)};
    Rozloz(porty, false);
    EXPECT_EQ(porty[2].x, 25); // 0..60, widths 30, gaps 15: B at 0 + 10 + 15
    // two ports have nothing between them
    porty = {Port("A", 0, 0, 10, 8), Port("B", 13, 0, 10, 8)};
    Rozloz(porty, false);
    EXPECT_EQ(porty[1].x, 13);
}

TEST(TWzorce, EveryTemplateWithItsSizeAndTheComboFillsTheEdits) {
    const auto& wzorce = WzorceRozmiarow();
    ASSERT_EQ(wzorce.size(), 7u);
    EXPECT_EQ(wzorce[0].Opis(), QStringLiteral("LC duplex (13 × 10 mm)"));
    EXPECT_EQ(WzorzecORozmiarze(16, 14), 4); // RJ45
    EXPECT_EQ(WzorzecORozmiarze(10, 8), -1);
    QComboBox combo;
    QLineEdit w(QStringLiteral("10")), h(QStringLiteral("8"));
    PodlaczWzorce(&combo, &w, &h);
    EXPECT_EQ(combo.currentIndex(), 0); // own size
    for (std::size_t i = 0; i < wzorce.size(); ++i) {
        combo.setCurrentIndex(static_cast<int>(i + 1));
        emit combo.activated(static_cast<int>(i + 1));
        EXPECT_EQ(w.text().toInt(), wzorce[i].W) << wzorce[i].Nazwa.toStdString();
        EXPECT_EQ(h.text().toInt(), wzorce[i].H) << wzorce[i].Nazwa.toStdString();
    }
    w.setText(QStringLiteral("26"));
    h.setText(QStringLiteral("10"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("SC duplex (26 × 10 mm)"));
}

// A template is the one of both sizes: a width or a height alone matches none.
TEST(TWzorce, AreMatchedOnWidthAndHeightBoth) {
    EXPECT_EQ(WzorzecORozmiarze(13, 10), 0);  // LC duplex, the first of that size
    EXPECT_EQ(WzorzecORozmiarze(13, 11), -1); // the width of LC duplex
    EXPECT_EQ(WzorzecORozmiarze(16, 10), -1); // the width of RJ45, the height of LC duplex
    EXPECT_EQ(WzorzecORozmiarze(11, 11), 6);  // ST
}

// "własny rozmiar" heads the box; chosen, it leaves the size typed, and a size of no template
// shows it.
TEST(TWzorce, OwnSizeLeavesTheEditsAndStandsForSizesOfNoTemplate) {
    QComboBox combo;
    QLineEdit w(QStringLiteral("26")), h(QStringLiteral("10"));
    PodlaczWzorce(&combo, &w, &h);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("własny rozmiar"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("SC duplex (26 × 10 mm)"));
    combo.setCurrentIndex(0);
    emit combo.activated(0);
    EXPECT_EQ(w.text(), QStringLiteral("26"));
    EXPECT_EQ(h.text(), QStringLiteral("10"));
    h.setText(QStringLiteral("11"));
    EXPECT_EQ(combo.currentIndex(), 0);
}

// With three free ports the row dialog takes 1 to 3 of them and refuses 4, naming the limit.
TEST(TRzadPortow, TheDialogRefusesMorePortsThanAreFree) {
    const TOknaDialogowe zapisane = OknaDialogowe();
    QStringList komunikaty;
    OknaDialogowe().Komunikat = [&komunikaty](QWidget*, const QString& ATekst) { komunikaty << ATekst; };
    TfrmRzadPortow dialog(nullptr);
    dialog.Przygotuj({{QStringLiteral("1"), 201, true, false},
                      {QStringLiteral("2"), 202, true, false},
                      {QStringLiteral("3"), 203, true, false}},
                     10, 8);
    dialog.edtPodzialka->setText(QStringLiteral("12"));
    dialog.edtLiczba->setText(QStringLiteral("4"));
    dialog.btnOkClick();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(komunikaty, QStringList({"Liczba portów musi być liczbą całkowitą od 1 do 3"}));
    dialog.edtLiczba->setText(QStringLiteral("3"));
    dialog.btnOkClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Ustawienia().Liczba, 3);
    OknaDialogowe() = zapisane;
}

TEST(TNazwyEdycji, EachEditIsNamedAfterWhatItChanged) {
    TStanWidoku przed;
    przed.Porty = {Port("T1", 0, 0, 10, 8), Port("T3", 20, 0, 10, 8), Port("T4", 40, 0, 10, 8)};
    przed.RozmiarX = QStringLiteral("483");
    przed.RozmiarY = QStringLiteral("44");
    struct {
        std::function<void(TStanWidoku&)> Edycja;
        const char* Nazwa;
    } przypadki[] = {
        {[](TStanWidoku& S) { S.Porty[1].x = 25; }, "przesunięcie portu T3"},
        {[](TStanWidoku& S) { S.Porty[1].y = 2, S.Porty[2].y = 2; }, "przesunięcie 2 portów"},
        {[](TStanWidoku& S) { S.Porty[0].w = 13; }, "zmiana rozmiaru portu T1"},
        {[](TStanWidoku& S) { S.Porty[2].h = 6; }, "zmiana rozmiaru portu T4"}, // the height alone
        {[](TStanWidoku& S) { S.Porty.push_back(Port("T5", 60, 0, 10, 8)); }, "dodanie portu T5"},
        {[](TStanWidoku& S) { S.Porty.insert(S.Porty.end(), 12, Port("", 0, 0, 10, 8)); },
         "wstawienie 12 portów"},
        {[](TStanWidoku& S) { S.Porty.erase(S.Porty.begin()); }, "usunięcie portu T1"},
        {[](TStanWidoku& S) { S.Porty.clear(); }, "usunięcie 3 portów"},
        {[](TStanWidoku& S) { S.RozmiarY = QStringLiteral("89"); }, "zmiana rozmiaru widoku"},
        {[](TStanWidoku& S) { S.JestPodklad = true, S.Podklad = QImage(3, 3, QImage::Format_RGB32); },
         "wczytanie zdjęcia"},
    };
    for (const auto& p : przypadki) {
        TStanWidoku po = przed;
        p.Edycja(po);
        EXPECT_FALSE(po.RownyEdycji(przed)) << p.Nazwa;
        EXPECT_EQ(NazwaEdycji(przed, po).toStdString(), p.Nazwa);
    }
    TStanWidoku zaznaczenie = przed;
    zaznaczenie.Zaznaczone = {0, 2};
    EXPECT_TRUE(zaznaczenie.RownyEdycji(przed)); // a selection is no edit
}

TEST(TNazwyEdycji, ACommandRestoresTheStatesButDoesNothingWhenPushed) {
    TStanWidoku przed, po;
    po.RozmiarX = QStringLiteral("100");
    std::vector<QString> odtworzone;
    TPolecenieEdycji polecenie(QStringLiteral("zmiana rozmiaru widoku"), przed, po,
                               [&](const TStanWidoku& AStan) { odtworzone.push_back(AStan.RozmiarX); });
    polecenie.redo(); // the push: the edit is already done
    EXPECT_TRUE(odtworzone.empty());
    polecenie.undo();
    polecenie.redo();
    EXPECT_EQ(odtworzone, std::vector<QString>({QString(), QStringLiteral("100")}));
}

} // namespace

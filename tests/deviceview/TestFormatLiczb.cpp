#include "FormatLiczb.h"

#include <gtest/gtest.h>

namespace {

struct TPrzypadekOdczytu {
    const char* Tekst; // UTF-8
    bool Poprawny;
    double Wartosc;
};

void PrintTo(const TPrzypadekOdczytu& AP, std::ostream* AOs) {
    *AOs << "'" << AP.Tekst << "'";
}

class TOdczytLiczby : public ::testing::TestWithParam<TPrzypadekOdczytu> {};

TEST_P(TOdczytLiczby, CommaIsTheDecimalSeparatorAndAPointIsRefused) {
    const TPrzypadekOdczytu& p = GetParam();
    const TFormatLiczb format;
    double wynik = -1;
    EXPECT_EQ(format.ProbujNaLiczbe(QString::fromUtf8(p.Tekst), wynik), p.Poprawny) << p.Tekst;
    if (p.Poprawny) {
        EXPECT_DOUBLE_EQ(wynik, p.Wartosc) << p.Tekst;
        EXPECT_DOUBLE_EQ(format.NaLiczbe(QString::fromUtf8(p.Tekst)), p.Wartosc);
    } else {
        EXPECT_THROW(format.NaLiczbe(QString::fromUtf8(p.Tekst)), EKonwersja);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Teksty, TOdczytLiczby,
    ::testing::Values(TPrzypadekOdczytu{"482,6", true, 482.6}, TPrzypadekOdczytu{"44", true, 44.0},
                      TPrzypadekOdczytu{" 44,45 ", true, 44.45}, TPrzypadekOdczytu{"-3,5", true, -3.5},
                      TPrzypadekOdczytu{"1\u00A0024,5", true, 1024.5},
                      TPrzypadekOdczytu{"103,716", true, 103.716}, TPrzypadekOdczytu{"482.6", false, 0},
                      TPrzypadekOdczytu{"", false, 0}, TPrzypadekOdczytu{"abc", false, 0},
                      TPrzypadekOdczytu{"12 mm", false, 0}, TPrzypadekOdczytu{"1\u00A002,5", false, 0},
                      TPrzypadekOdczytu{"1,2,3", false, 0}));

TEST(FormatLiczb, WritesWithCommaAndNoTrailingZeros) {
    const TFormatLiczb format;
    EXPECT_EQ(format.ZLiczby(483), QStringLiteral("483"));
    EXPECT_EQ(format.ZLiczby(44.45), QStringLiteral("44,45"));
    // 2 rack units and 1 hole: 2 x 44.45 + 14.816
    EXPECT_EQ(format.ZLiczby(2 * 44.45 + 1 * 14.816), QStringLiteral("103,716"));
    EXPECT_EQ(format.ZLiczby(-0.5), QStringLiteral("-0,5"));
}

TEST(FormatLiczb, WrittenNumbersReadBack) {
    const TFormatLiczb format;
    for (const double v : {483.0, 44.45, 103.716, 0.1, 12345.5})
        EXPECT_DOUBLE_EQ(format.NaLiczbe(format.ZLiczby(v)), v);
}

TEST(FormatLiczb, RoundingHalfAwayFromZero) {
    EXPECT_EQ(Zaokraglij(482.6), 483);
    EXPECT_EQ(Zaokraglij(482.4), 482);
    EXPECT_EQ(Zaokraglij(482.5), 483);
    EXPECT_EQ(Zaokraglij(-2.5), -3);
    EXPECT_EQ(Zaokraglij(100 / 3.0), 33);
    EXPECT_EQ(Zaokraglij(50 / 3.0), 17);
    EXPECT_THROW(Zaokraglij(1e12), EKonwersja);
}

TEST(FormatLiczb, WholeNumbersOnlyForPortSizes) {
    int w = 0;
    EXPECT_TRUE(ProbujNaCalkowita(QStringLiteral("12"), w));
    EXPECT_EQ(w, 12);
    EXPECT_TRUE(ProbujNaCalkowita(QStringLiteral("-3"), w));
    EXPECT_EQ(w, -3);
    for (const char* zly : {"", "12,5", "1e2", "abc", "99999999999"})
        EXPECT_FALSE(ProbujNaCalkowita(QString::fromUtf8(zly), w)) << zly;
    EXPECT_THROW(NaCalkowita(QStringLiteral("x")), EKonwersja);
}

} // namespace

#include <gtest/gtest.h>

#include "NazwyKolorow.h"

namespace {

TColor Kolor(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}

struct TPrzypadek {
    int R, G, B;
    const char* Nazwa;
};

class TNazwaKoloru : public testing::TestWithParam<TPrzypadek> {};

TEST_P(TNazwaKoloru, NamesTheColour) {
    const TPrzypadek& p = GetParam();
    EXPECT_EQ(NazwaKoloru(Kolor(p.R, p.G, p.B)), p.Nazwa);
}

INSTANTIATE_TEST_SUITE_P(Kolory, TNazwaKoloru,
                         testing::Values(
                             // Repeated names and colours: the last exact entry wins.
                             TPrzypadek{255, 0, 0, "czerwony"},       // entry 38 after 36 of the same name
                             TPrzypadek{128, 0, 0, "wiśniowy"},       // 16, 116 and 152
                             TPrzypadek{0, 49, 83, "błękit pruski"},  // 5 and 13
                             TPrzypadek{255, 255, 0, "żółty"},        // 33 and 163
                             TPrzypadek{65, 105, 225, "modry"},       // 11 and 90
                             TPrzypadek{255, 255, 240, "mleczny"},    // 66 and 89
                             TPrzypadek{235, 235, 235, "biały"},      // 165
                             TPrzypadek{255, 255, 255, "biały"},      // 9
                             TPrzypadek{127, 255, 212, "akwamaryna"}, // first entry
                             TPrzypadek{252, 3, 0, "czerwony"},       // 36, exact; 38 is only near
                             TPrzypadek{0, 166, 147, "zieleń miedziana"},
                             // Approximate: within 5 in every component, the last such entry wins.
                             TPrzypadek{130, 2, 3, "wiśniowy"},
                             TPrzypadek{250, 5, 5, "czerwony"}, // near 36 and 38
                             TPrzypadek{5, 5, 5, "czarny"},     // the bound itself is near
                             // Further than 5 in one component from every entry.
                             TPrzypadek{6, 0, 0, ""}, TPrzypadek{100, 200, 30, ""}));

TEST(NazwaKoloru, ReadsRedFromTheLowestByte) {
    // Blue (0, 0, 255) as a colour value is 0xFF0000; read the other way it would be red.
    EXPECT_EQ(NazwaKoloru(0xFF0000), "niebieski");
    EXPECT_EQ(NazwaKoloru(0x0000FF), "czerwony");
}

} // namespace

#include "NazwyKolorow.h"

#include <array>
#include <cstdlib>

namespace {

struct TKolorNazwany {
    const char* Nazwa;
    int R, G, B;
};

// Names and colours repeat in places: the order decides which entry wins.
constexpr std::array<TKolorNazwany, 166> Kolory = {{
    {"akwamaryna", 127, 255, 212},         // 0
    {"alabastrowy", 250, 255, 250},        // 1
    {"amarantowy", 230, 28, 102},          // 2
    {"ametystowy", 153, 102, 204},         // 3
    {"antracytowy", 54, 65, 53},           // 4
    {"atramentowy", 0, 49, 83},            // 5
    {"bahama", 249, 224, 75},              // 6
    {"bananowy", 254, 254, 51},            // 7
    {"beżowy", 194, 178, 128},             // 8
    {"biały", 255, 255, 255},              // 9
    {"biskupi", 255, 0, 128},              // 10
    {"błękit królewski", 65, 105, 225},    // 11
    {"błękit paryski", 0, 39, 194},        // 12
    {"błękit pruski", 0, 49, 83},          // 13
    {"błękit Thenarda", 3, 0, 253},        // 14
    {"błękit Turnbulla", 8, 46, 121},      // 15
    {"bordowy", 128, 0, 0},                // 16
    {"brązowy", 150, 75, 0},               // 17
    {"brunatny", 112, 32, 31},             // 18
    {"brzoskwiniowy", 255, 204, 153},      // 19
    {"buraczkowy", 115, 0, 41},            // 20
    {"burgund", 96, 2, 1},                 // 21
    {"bursztynowy", 255, 191, 0},          // 22
    {"bury", 107, 86, 54},                 // 23
    {"ceglasty", 233, 107, 57},            // 24
    {"chabrowy", 51, 0, 204},              // 25
    {"chamois", 255, 255, 210},            // 26
    {"cielisty", 255, 229, 180},           // 27
    {"turkusowy", 0, 255, 255},            // 28
    {"cyjan", 0, 183, 235},                // 29
    {"cyklamen", 162, 0, 123},             // 30
    {"cynamonowy", 157, 91, 3},            // 31
    {"cynobrowy", 227, 66, 52},            // 32
    {"cytrynowy", 255, 255, 0},            // 33
    {"czarny", 0, 0, 0},                   // 34
    {"czekoladowy", 139, 71, 38},          // 35
    {"czerwony", 252, 3, 0},               // 36
    {"czerwień żelazowa", 128, 24, 24},    // 37
    {"czerwony", 255, 0, 0},               // 38
    {"ecru", 245, 245, 220},               // 39
    {"czerwonoróżowy", 195, 92, 111},      // 40
    {"ciemnoszary", 77, 93, 83},           // 41
    {"fioletowy", 184, 3, 255},            // 42
    {"fiołkowy", 238, 130, 238},           // 43
    {"fuksja", 255, 0, 255},               // 44
    {"gołębi", 198, 206, 206},             // 45
    {"grafitowy", 54, 69, 79},             // 46
    {"granatowy", 0, 0, 128},              // 47
    {"groszkowy", 202, 220, 121},          // 48
    {"zieleń miedziana", 0, 166, 147},     // 49
    {"habanowy", 61, 43, 31},              // 50
    {"herbaciany", 204, 93, 43},           // 51
    {"indygo", 75, 0, 130},                // 52
    {"jagodowy", 102, 0, 102},             // 53
    {"jaśminowy", 205, 235, 167},          // 54
    {"kakaowy", 144, 96, 48},              // 55
    {"kanarkowy", 255, 255, 51},           // 56
    {"kardynalski", 255, 36, 0},           // 57
    {"karmazynowy", 220, 20, 60},          // 58
    {"karminowy", 132, 24, 57},            // 59
    {"kasztanowy", 77, 31, 28},            // 60
    {"kawowy", 44, 27, 1},                 // 61
    {"khaki", 195, 176, 145},              // 62
    {"kobaltowy", 25, 36, 124},            // 63
    {"koniakowy", 199, 60, 7},             // 64
    {"koralowy", 255, 127, 80},            // 65
    {"kość słoniowa", 255, 255, 240},      // 66
    {"kremowy", 255, 253, 208},            // 67
    {"krwisty", 207, 41, 41},              // 68
    {"lawendowy", 201, 162, 191},          // 69
    {"błękitny", 51, 102, 204},            // 70
    {"lazurowy", 0, 127, 255},             // 71
    {"lila", 200, 162, 200},               // 72
    {"lila róż", 222, 180, 203},           // 73
    {"liliowy", 221, 158, 205},            // 74
    {"limonkowy", 147, 246, 0},            // 75
    {"łososiowy", 250, 128, 114},          // 76
    {"magenta", 255, 0, 144},              // 77
    {"mahoniowy", 192, 64, 0},             // 78
    {"jasnoróżowy", 228, 190, 207},        // 79
    {"makowy", 226, 30, 19},               // 80
    {"malachitowy", 0, 102, 51},           // 81
    {"malinowy", 235, 1, 101},             // 82
    {"marchewkowy", 255, 192, 0},          // 83
    {"ciemnoszary", 91, 93, 116},          // 84
    {"miedziany", 184, 115, 51},           // 85
    {"miętowy", 188, 226, 127},            // 86
    {"minia", 178, 34, 34},                // 87
    {"miodowy", 227, 175, 52},             // 88
    {"mleczny", 255, 255, 240},            // 89
    {"modry", 65, 105, 225},               // 90
    {"morelowy", 233, 150, 123},           // 91
    {"morski", 0, 128, 128},               // 92
    {"mosiądz", 212, 194, 121},            // 93
    {"mysi", 227, 231, 230},               // 94
    {"niebieski", 0, 0, 255},              // 95
    {"niebieskofioletowy", 159, 159, 223}, // 96
    {"oberżynowy", 83, 35, 56},            // 97
    {"ochra", 204, 119, 34},               // 98
    {"oliwkowy", 128, 128, 0},             // 99
    {"oranż", 255, 165, 0},                // 100
    {"orzechowy", 189, 148, 96},           // 101
    {"palisander", 83, 47, 40},            // 102
    {"patynowy", 110, 190, 159},           // 103
    {"pąsowy", 237, 181, 174},             // 104
    {"perłowy", 250, 250, 231},            // 105
    {"piaskowy", 243, 236, 219},           // 106
    {"pistacjowy", 159, 251, 136},         // 107
    {"jasnożółty", 253, 228, 86},          // 108
    {"platynowy", 229, 228, 226},          // 109
    {"płowy", 225, 217, 172},              // 110
    {"pomarańczowy", 254, 127, 0},         // 111
    {"popielaty", 219, 227, 222},          // 112
    {"porcelanowy", 250, 247, 229},        // 113
    {"poziomkowy", 207, 47, 47},           // 114
    {"purpurowy", 128, 0, 128},            // 115
    {"rdzawy", 128, 0, 0},                 // 116
    {"róż indyjski", 195, 68, 68},         // 117
    {"róż pompejański", 184, 0, 0},        // 118
    {"róż wenecki", 243, 179, 135},        // 119
    {"różowy", 255, 192, 203},             // 120
    {"rubinowy", 212, 27, 86},             // 121
    {"rudy", 205, 87, 0},                  // 122
    {"sadza", 58, 52, 49},                 // 123
    {"seledynowy", 172, 225, 175},         // 124
    {"sepia", 172, 122, 51},               // 125
    {"siarkowy", 237, 250, 142},           // 126
    {"siny", 138, 164, 183},               // 127
    {"siwy", 222, 213, 208},               // 128
    {"sjena palona", 233, 116, 81},        // 129
    {"słomkowy", 255, 255, 153},           // 130
    {"smolisty", 12, 36, 25},              // 131
    {"spiżowy", 205, 127, 50},             // 132
    {"srebrny", 192, 192, 192},            // 133
    {"stalowy", 122, 125, 128},            // 134
    {"stare złoto", 207, 181, 59},         // 135
    {"szafirowy", 8, 37, 103},             // 136
    {"szafranowy", 244, 196, 48},          // 137
    {"szary", 128, 128, 128},              // 138
    {"szkarłatny żołądź", 173, 17, 17},    // 139
    {"szmaragdowy", 25, 165, 111},         // 140
    {"śliwkowy", 80, 52, 79},              // 141
    {"świniowy", 255, 225, 190},           // 142
    {"tabaczkowy", 134, 100, 35},          // 143
    {"tango", 135, 1, 33},                 // 144
    {"truskawkowy", 207, 41, 66},          // 145
    {"turkusowy", 48, 213, 200},           // 146
    {"tycjan", 255, 128, 0},               // 147
    {"ugier", 218, 124, 32},               // 148
    {"ultramaryna", 0, 45, 110},           // 149
    {"umbra", 115, 84, 47},                // 150
    {"winny", 102, 0, 51},                 // 151
    {"wiśniowy", 128, 0, 0},               // 152
    {"woskowy", 226, 225, 163},            // 153
    {"wrzosowy", 219, 176, 239},           // 154
    {"zieleń butelkowa", 50, 102, 71},     // 155
    {"jasnozielony", 0, 255, 0},           // 156
    {"zieleń Veronese'a", 51, 204, 102},   // 157
    {"zieleń wiosenna", 192, 215, 39},     // 158
    {"zgniła zieleń", 110, 111, 47},       // 159
    {"zielony", 0, 128, 0},                // 160
    {"złocisty", 255, 193, 37},            // 161
    {"złoty", 255, 215, 0},                // 162
    {"żółty", 255, 255, 0},                // 163
    {"ciemnożółty", 255, 239, 0},          // 164
    {"biały", 235, 235, 235},              // 165
}};

} // namespace

std::string NazwaKoloru(TColor Kolor) {
    const int r = Kolor & 0xFF;
    const int g = (Kolor >> 8) & 0xFF;
    const int b = (Kolor >> 16) & 0xFF;
    std::string wynik;
    for (const TKolorNazwany& k : Kolory)
        if (k.R == r && k.G == g && k.B == b)
            wynik = k.Nazwa;
    if (!wynik.empty())
        return wynik;
    for (const TKolorNazwany& k : Kolory)
        if (std::abs(k.R - r) <= 5 && std::abs(k.G - g) <= 5 && std::abs(k.B - b) <= 5)
            wynik = k.Nazwa;
    return wynik;
}

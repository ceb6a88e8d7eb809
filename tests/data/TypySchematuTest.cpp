// Type codes, number comparison and the orderings that need no database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TypySchematu.h"
#include "Wspolne.h"

namespace {

// Anything numbered, as fibres and ports are.
struct TNumerowany {
    std::string FNr;
    const std::string& Nr() const { return FNr; }
};

std::vector<TNumerowany*> Wskazniki(std::vector<TNumerowany>& AElementy) {
    std::vector<TNumerowany*> wynik;
    for (TNumerowany& element : AElementy)
        wynik.push_back(&element);
    return wynik;
}

class TypySchematuTest : public ::testing::Test {
protected:
    void SetUp() override { ResetujWspolne(); }
    void TearDown() override { ResetujWspolne(); }
};

TEST_F(TypySchematuTest, MapujTypSchematuGivesTheCodeOfEachKind) {
    const struct {
        int FIdTypSchema;
        int FOczekiwany;
    } przypadki[] = {
        {41, tsLokalizacja},
        {13, tsMufa},
        {6, tsPrzelacznica},
        {141, tsSlup},
        {2, tsStudnia},
        {4, 11106},
        {8, tsSplitter},
        {72, 72},
        {0, 0},
        {-5, -5},
        {11101, 11101},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(MapujTypSchematu(p.FIdTypSchema), p.FOczekiwany) << "ID_TYP_SCHEMA " << p.FIdTypSchema;
    EXPECT_EQ(tsLokalizacja, 11101);
    EXPECT_EQ(tsMufa, 11102);
    EXPECT_EQ(tsPrzelacznica, 11103);
    EXPECT_EQ(tsSlup, 11104);
    EXPECT_EQ(tsStudnia, 11105);
    EXPECT_EQ(tsSwiatlowod, 11106);
    EXPECT_EQ(tsSplitter, 11107);
}

TEST_F(TypySchematuTest, MapujTypSchematuReadsTheCableCodeAtEachCall) {
    EXPECT_EQ(MapujTypSchematu(4), 11106);
    Wspolne().TypSchematuKabla = 111;
    EXPECT_EQ(MapujTypSchematu(4), 111);
    EXPECT_EQ(MapujTypSchematu(2), tsStudnia);
}

TEST_F(TypySchematuTest, MapujTypGniazda) {
    const struct {
        int FIdTypGniazda;
        int FOczekiwany;
    } przypadki[] = {{-1, 35}, {-2, 30}, {-3, 30}, {-4, -1}, {0, -1}, {1, -1}, {35, -1}, {30, -1}};
    for (const auto& p : przypadki)
        EXPECT_EQ(MapujTypGniazda(p.FIdTypGniazda), p.FOczekiwany) << "ID_TYP_GNIAZDA " << p.FIdTypGniazda;
}

TEST_F(TypySchematuTest, PorownajNumeryComparesDigitGroupsOnly) {
    const struct {
        const char* A;
        const char* B;
        int FOczekiwany;
    } przypadki[] = {
        {"12a3", "12b3", 0},                  // only the letters differ
        {"A1", "1", -1},                      // a letter where the other has digits is a group of value 0
        {"1", "A1", 1},      {" 7 ", "7", 0}, // blanks around do not count
        {"", "1", -1},                        // an empty number comes first
        {"1", "", 1},        {"", "", 0},         {"   ", "", 0},
        {"10", "9", 1}, // the difference of the group values
        {"2", "10", -8},     {"1.10", "1.9", 1},  {"1-2", "1-3", -1},
        {"1", "1a", 0},                                                // the letter ends the last group
        {"a", "b", 0},       {"3/12", "3/2", 10}, {"1/2/3", "1/2", 3}, // a missing group is worth 0
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(PorownajNumery(p.A, p.B), p.FOczekiwany) << '"' << p.A << "\" vs \"" << p.B << '"';
}

TEST_F(TypySchematuTest, PorownajNumeryKeepsTheSignOfVeryLongNumbers) {
    EXPECT_GT(PorownajNumery("99999999999999999999999", "1"), 0);
    EXPECT_LT(PorownajNumery("1", "99999999999999999999999"), 0);
    EXPECT_GT(PorownajNumery("5000000000", "1"), 0);
    EXPECT_LT(PorownajNumery("0", "5000000000"), 0);
}

TEST_F(TypySchematuTest, StrToInt) {
    const struct {
        const char* FTekst;
        int FOczekiwany;
    } dobre[] = {{"12", 12}, {" 7 ", 7}, {"-3", -3}, {"+4", 4}, {"007", 7}, {"2147483647", 2147483647}};
    for (const auto& p : dobre)
        EXPECT_EQ(StrToInt(p.FTekst), p.FOczekiwany) << '"' << p.FTekst << '"';
    for (const char* zly : {"", " ", "-", "1a", "a1", "1 2", "1.5", "2147483648", "0x10"})
        EXPECT_THROW(StrToInt(zly), EConvertError) << '"' << zly << '"';
}

TEST_F(TypySchematuTest, SortujWloknaOrdersByValueAndKeepsInputOrderAmongEquals) {
    std::vector<TNumerowany> wlokna = {{"10"}, {"2"}, {"02"}, {"1"}, {" 2"}};
    const std::vector<TNumerowany*> wynik = SortujWlokna(Wskazniki(wlokna));
    const std::vector<TNumerowany*> oczekiwany = {&wlokna[3], &wlokna[1], &wlokna[2], &wlokna[4], &wlokna[0]};
    EXPECT_EQ(wynik, oczekiwany);
}

TEST_F(TypySchematuTest, SortujWloknaRaisesForANumberThatIsNotAnInteger) {
    std::vector<TNumerowany> wlokna = {{"1"}, {"2a"}, {"3"}};
    EXPECT_THROW(SortujWlokna(Wskazniki(wlokna)), EConvertError);
    EXPECT_TRUE(SortujWlokna(std::vector<TNumerowany*>{}).empty());
}

TEST_F(TypySchematuTest, RowneBezWielkosciLiter) {
    EXPECT_TRUE(RowneBezWielkosciLiter("In1", "iN1"));
    EXPECT_TRUE(RowneBezWielkosciLiter("", ""));
    EXPECT_FALSE(RowneBezWielkosciLiter("IN", "IN1"));
    EXPECT_FALSE(RowneBezWielkosciLiter("A1", "B1"));
}

TEST_F(TypySchematuTest, ResetujWspolneRestoresStartValuesAndKeepsTheCallback) {
    int wywolania = 0;
    Wspolne().PrzetwarzajKomunikaty = [&wywolania] { ++wywolania; };
    Wspolne().TypSchematuKabla = 111;
    Wspolne().NrSwiatlowoduZBledem = "K-7";
    Wspolne().ObsluzoneGniazda.insert("12");
    Wspolne().FontSizeWezel = 14;
    Wspolne().StudniePrzelotowe = false;

    ResetujWspolne();

    EXPECT_EQ(Wspolne().TypSchematuKabla, 11106);
    EXPECT_EQ(Wspolne().NrSwiatlowoduZBledem, "");
    EXPECT_TRUE(Wspolne().ObsluzoneGniazda.empty());
    EXPECT_EQ(Wspolne().FontSizeWezel, 6);
    EXPECT_TRUE(Wspolne().StudniePrzelotowe);
    PrzetworzKomunikaty();
    EXPECT_EQ(wywolania, 1);

    Wspolne().PrzetwarzajKomunikaty = nullptr;
    PrzetworzKomunikaty(); // nothing installed: nothing happens
    EXPECT_EQ(wywolania, 1);
}

TEST_F(TypySchematuTest, NazwaTypuSchematuNamesTheCodesTheDrawingUses) {
    const struct {
        int FTyp;
        const char* FNazwa;
    } przypadki[] = {
        {tsLokalizacja, "lokalizacja (tsLokalizacja)"},
        {tsStudnia, "studnia (tsStudnia)"},
        {tsSwiatlowod, "światłowód (tsSwiatlowod)"},
        {tsSplitter, "splitter (tsSplitter)"},
        {10048, "włókno"},
        {10051, "port"},
        {35, "gniazdo spawu"},
        {30, "gniazdo złącza"},
        {72, "szafa uliczna"},
        {4711, "typ 4711"},
        {-1, "typ -1"},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(NazwaTypuSchematu(p.FTyp), p.FNazwa) << p.FTyp;
}

} // namespace

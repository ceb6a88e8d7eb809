// The schema: every object the programs name, views over their base tables, the
// columns that must stay out for the unqualified names, sequences and the system file.
#include "BazaTestowa.h"
#include "Schemat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool MaKolumne(TBazaTestowa& ABaza, const std::string& AObiekt, const std::string& AKolumna) {
    return ABaza.Liczba("SELECT count(*) FROM pragma_table_info('" + AObiekt + "') WHERE upper(name) = '" +
                        AKolumna + "'") > 0;
}

// The default constructor creates the main schema. Each name's kind is read from sqlite_master,
// compared in upper case.
TEST(Schemat, HoldsEveryObjectWithItsKind) {
    TBazaTestowa baza;
    const std::vector<std::pair<std::string, std::string>> obiekty = {
        {"DUAL", "table"},
        {"EMU_SEQUENCE", "table"},
        {"PASSPORT_TYPE", "table"},
        {"WEZEL", "table"},
        {"WEZEL_V", "view"},
        {"WEZEL_KABEL_V", "view"},
        {"SWIATLOWOD", "table"},
        {"TYP_SWIATLOWODU", "table"},
        {"WLOKNO", "table"},
        {"WLOKNO_WKV", "view"},
        {"GNIAZDO", "table"},
        {"PORT", "table"},
        {"URZADZENIE", "table"},
        {"URZADZENIE_WLOKNO", "table"},
        {"PATCHCORD", "table"},
        {"TRASA_SW_POL", "table"},
        {"STATUS", "table"},
        {"KOLOR", "table"},
        {"STUDNIA", "table"},
        {"SLUP", "table"},
        {"LOKALIZACJA", "table"},
        {"WEZEL_ADRES_V", "view"},
        {"KART_SZAFA_UL_V", "view"},
        {"TRANSLACJE_SDH", "table"},
        {"TYP_URZADZENIA", "table"},
        {"TYP_URZADZENIA_MODEL", "table"},
        {"KARTOTEKA_URZADZEN", "table"},
        {"MUFA", "table"},
        {"TYP_MUFY", "table"},
        {"PRZELACZNICA", "table"},
        {"TYP_PRZELACZNICY", "table"},
        {"WIDOK_URZADZENIA", "table"},
        {"WIDOK_URZADZENIA_POWIAZANIE", "table"},
        {"WIDOK_URZADZENIA_TYP", "table"},
        {"WIDOK_URZADZENIA_PORT", "table"},
        {"WZOR_URZ_PODKLAD", "table"},
        {"SZAFA_NR_U", "table"},
        {"WZOR_URZ", "table"},
        {"WZOR_PRZELACZNICY", "table"},
        {"EL_URZADZENIE_PORTY", "table"},
        {"WZOR_URZ_PORT", "table"},
        {"WZOR_URZ_ELPORT", "table"},
        {"WZOR_PRZELACZNICY_PORT", "table"},
        {"KABEL_CU", "table"},
        {"TYP_KABLA_CU", "table"},
        {"PARA_CU", "table"},
        {"PARA_CU_WKV", "view"},
        {"KROS_CU", "table"},
    };
    for (const auto& [nazwa, rodzaj] : obiekty)
        EXPECT_EQ(baza.Tekst("SELECT type FROM sqlite_master WHERE upper(name) = '" + nazwa + "'"), rodzaj)
            << nazwa;
    // VORN_SCAN belongs only in the system schema, so the main schema must not hold it.
    EXPECT_EQ(baza.Liczba("SELECT count(*) FROM sqlite_master WHERE upper(name) = 'VORN_SCAN'"), 0);
}

// Each listed column must be absent from that object so that the statements' unqualified names
// resolve to a single table. The two EXPECT_TRUE checks confirm where LP and B_PASEK do live.
TEST(Schemat, ColumnsNamedUnqualifiedExistInOneTableOnly) {
    TBazaTestowa baza;
    const std::vector<std::pair<std::string, std::string>> nieobecne = {
        {"TYP_SWIATLOWODU", "NR"}, {"WEZEL_V", "LP"},      {"WEZEL_V", "B_PASEK"}, {"WEZEL_V", "NR_WLOKNO"},
        {"SZAFA_NR_U", "NR"},      {"TYP_KABLA_CU", "NR"}, {"PORT", "B_PASEK"},    {"GNIAZDO", "NR_WLOKNO"},
    };
    for (const auto& [obiekt, kolumna] : nieobecne)
        EXPECT_FALSE(MaKolumne(baza, obiekt, kolumna)) << obiekt << "." << kolumna;
    EXPECT_TRUE(MaKolumne(baza, "WLOKNO_WKV", "B_PASEK"));
    EXPECT_TRUE(MaKolumne(baza, "WEZEL_KABEL_V", "LP"));
}

TEST(Schemat, ViewsShowTheirBaseRows) {
    TBazaTestowa baza;
    // Rows go straight into the base tables. Node 2 points to passport type 999, which has no
    // PASSPORT_TYPE row.
    baza.Wykonaj("INSERT INTO PASSPORT_TYPE (ID, ID_TYP_SCHEMA) VALUES (102, 2);"
                 "INSERT INTO WEZEL (ID, ID_ELEMENT, ID_TYP_WEZLA, ID_PASSPORT_TYPE, ELEMENT) VALUES"
                 " (1, 11, 1, 102, 'S-1'), (2, 12, 5, 999, 'U-1');"
                 "INSERT INTO WEZEL_KABEL (ID, ID_WEZEL, ID_ELEMENT, LP) VALUES (7, 1, 3, 1);"
                 "INSERT INTO WLOKNO (ID, ID_SWIATLOWOD, NR_WLOKNO, B_PASEK) VALUES (5, 3, '1', 1);"
                 "INSERT INTO SZAFA_UL (ID, OZNACZENIE) VALUES (4, 'SZ');"
                 "INSERT INTO WEZEL_ADRES (ID_PASSPORT_TYPE, ID_ELEMENT, MIASTO) VALUES (102, 11, 'Gdańsk');"
                 "INSERT INTO PARA_CU (ID, ID_KABEL_CU, NR) VALUES (6, 2, '1')");
    // The schema kind comes from the passport type; a node of an unknown passport type has none.
    EXPECT_EQ(
        baza.Wiersze("SELECT ID, ID_ELEMENT, ID_TYP_WEZLA, ID_TYP_SCHEMA, ELEMENT FROM WEZEL_V ORDER BY ID"),
        (std::vector<std::string>{"1|11|1|2|S-1", "2|12|5|NULL|U-1"}));
    // The insert set neither ID_TYP_ELEMENTU nor ZAPAS_1, so the view supplies 101 and 0.
    EXPECT_EQ(
        baza.Wiersze("SELECT ID, ID_WEZEL, ID_ELEMENT, ID_TYP_ELEMENTU, LP, ZAPAS_1 FROM WEZEL_KABEL_V"),
        (std::vector<std::string>{"7|1|3|101|1|0"}));
    // No socket was set, so ID_GNIAZDO_1 shows as NULL.
    EXPECT_EQ(baza.Wiersze("SELECT ID, ID_SWIATLOWOD, NR_WLOKNO, B_PASEK, ID_GNIAZDO_1 FROM WLOKNO_WKV"),
              (std::vector<std::string>{"5|3|1|1|NULL"}));
    EXPECT_EQ(baza.Wiersze("SELECT ID, OZNACZENIE FROM KART_SZAFA_UL_V"), (std::vector<std::string>{"4|SZ"}));
    // The city is present while ADRES is NULL, since it was never inserted.
    EXPECT_EQ(baza.Wiersze("SELECT ID_ELEMENT, ID_PASSPORT_TYPE, MIASTO, ADRES FROM WEZEL_ADRES_V"),
              (std::vector<std::string>{"11|102|Gdańsk|NULL"}));
    EXPECT_EQ(baza.Wiersze("SELECT ID, ID_KABEL_CU, NR FROM PARA_CU_WKV"),
              (std::vector<std::string>{"6|2|1"}));
}

// Both forms of WEZEL_V give the same rows: the schema kind of a known passport type, none
// for an unknown or a missing one.
TEST(Schemat, BothFormsOfTheNodeViewGiveTheSameRows) {
    // A schema-less database is used so each view form can be created on its own. Both forms must
    // pass the same checks.
    for (const TPostacWidokow postac : {TPostacWidokow::Podzapytania, TPostacWidokow::Zlaczenia}) {
        TBazaTestowa baza(false);
        UtworzSchemat(baza.Db(), postac);
        baza.Wykonaj(
            "INSERT INTO PASSPORT_TYPE (ID, ID_TYP_SCHEMA) VALUES (102, 2), (103, 8);"
            "INSERT INTO WEZEL (ID, ID_ELEMENT, ID_TYP_WEZLA, ID_PASSPORT_TYPE, ID_WEZEL_PARENT, ELEMENT)"
            " VALUES (3, 11, 1, 102, NULL, 'S-1'), (1, 12, 5, 999, 3, 'U-1'), (2, 13, 5, NULL, 3, 'U-2'),"
            " (4, 14, 5, 103, 3, 'U-3')");
        // Passport type 999 has no row and node 2 has none at all; both give a NULL schema type.
        EXPECT_EQ(baza.Wiersze("SELECT ID, ID_ELEMENT, ID_TYP_WEZLA, ID_PASSPORT_TYPE, ID_WEZEL_PARENT,"
                               " ID_TYP_SCHEMA, ELEMENT FROM WEZEL_V"),
                  (std::vector<std::string>{"1|12|5|999|3|NULL|U-1", "2|13|5|NULL|3|NULL|U-2",
                                            "3|11|1|102|NULL|2|S-1", "4|14|5|103|3|8|U-3"}));
        // Rows are ordered by w0.ID 1 to 4. Nodes 1, 2 and 4 have parent 3 with schema type 2,
        // while node 3 has no parent, so the left join gives NULL|NULL.
        EXPECT_EQ(baza.Wiersze("SELECT w.ID, w.ID_TYP_SCHEMA FROM WEZEL w0 LEFT JOIN WEZEL_V w"
                               " ON w.ID = w0.ID_WEZEL_PARENT ORDER BY w0.ID"),
                  (std::vector<std::string>{"3|2", "3|2", "NULL|NULL", "3|2"}));
    }
}

TEST(Schemat, DualHasOneRowAndTheSequencesStartAtZero) {
    TBazaTestowa baza;
    // DUAL must hold exactly one row.
    EXPECT_EQ(baza.Liczba("SELECT count(*) FROM DUAL"), 1);
    // In an empty schema every sequence is 0; the sample raises them to its row counts.
    EXPECT_EQ(baza.Wiersze("SELECT NAME, VALUE FROM EMU_SEQUENCE ORDER BY NAME"),
              (std::vector<std::string>{"WIDOK_URZADZENIA_PORT_SEQ|0", "WIDOK_URZADZENIA_POW_SEQ|0",
                                        "WIDOK_URZADZENIA_SEQ|0", "WZOR_URZ_PODKLAD_SEQ|0"}));
}

// Each insert names only a few columns, so the remaining columns must be nullable or have
// defaults.
TEST(Schemat, RowsNamingOnlyTheUsedColumnsCanBeInserted) {
    TBazaTestowa baza;
    baza.Wykonaj("INSERT INTO WLOKNO (ID, ID_SWIATLOWOD) VALUES (1, 1);"
                 "INSERT INTO URZADZENIE (ID, NR) VALUES (1, 'U');"
                 "INSERT INTO WIDOK_URZADZENIA_PORT (ID, ID_WIDOK, NR) VALUES (1, 1, 'P1');"
                 "INSERT INTO TRASA_SW_POL (ID) VALUES (1)");
    // STATUS_EKSPL defaults to 0.
    EXPECT_EQ(baza.Liczba("SELECT STATUS_EKSPL FROM WLOKNO"), 0);
    // A device's passport type stays 200 until the host says otherwise.
    EXPECT_EQ(baza.Liczba("SELECT ID_PASSPORT_TYPE FROM URZADZENIE"), 200);
}

TEST(Schemat, CreatingTwiceFailsWithTheDatabaseMessage) {
    // The default constructor already created the schema, so creating it again must throw.
    TBazaTestowa baza;
    try {
        UtworzSchemat(baza.Db());
        // Reached only if no exception was thrown.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // The error text must carry the database's own "already exists" message.
        EXPECT_NE(std::string(e.what()).find("already exists"), std::string::npos) << e.what();
    }
}

TEST(Schemat, SystemDatabaseHoldsOnlyTheScannedFiles) {
    // Starts with no schema, so only the system schema gets created.
    TBazaTestowa baza(false);
    UtworzSchematSystemowy(baza.Db());
    // The type = 'table' filter means no other table may exist here.
    EXPECT_EQ(baza.Wiersze("SELECT name FROM sqlite_master WHERE type = 'table'"),
              (std::vector<std::string>{"VORN_SCAN"}));
    EXPECT_TRUE(MaKolumne(baza, "VORN_SCAN", "ID"));
    EXPECT_TRUE(MaKolumne(baza, "VORN_SCAN", "FILE_NAME"));
}

} // namespace

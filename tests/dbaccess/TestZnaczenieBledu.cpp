// What a database error means: the kind from SQLite's code or an ODBC record.
#include "ZnaczenieBledu.h"

#include <gtest/gtest.h>

namespace {

struct TBladOdbc {
    const char* Opis;
    const char* SqlState;
    long Natywny;
    bool Oracle;
    const char* Komunikat;
    TRodzajBledu Rodzaj;
};

class RodzajBleduOdbcTest : public testing::TestWithParam<TBladOdbc> {};

TEST_P(RodzajBleduOdbcTest, FromTheFirstRecord) {
    const TBladOdbc& p = GetParam();
    EXPECT_EQ(RodzajBleduOdbc(p.SqlState, p.Natywny, p.Oracle, p.Komunikat), p.Rodzaj) << p.Opis;
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, RodzajBleduOdbcTest,
    testing::Values(
        TBladOdbc{"ORA-00054 resource busy", "HY000", 54, true, "ORA-00054: resource busy",
                  TRodzajBledu::Zablokowana},
        TBladOdbc{"ORA-00060 deadlock", "40001", 60, true, "ORA-00060: deadlock", TRodzajBledu::Zablokowana},
        TBladOdbc{"ORA-00942 no table", "42S02", 942, true, "ORA-00942", TRodzajBledu::BrakObiektu},
        TBladOdbc{"ORA-01031 no right", "42000", 1031, true, "ORA-01031", TRodzajBledu::BrakUprawnien},
        TBladOdbc{"ORA-01017 bad password", "28000", 1017, true, "ORA-01017", TRodzajBledu::Logowanie},
        TBladOdbc{"ORA-12154 no service", "08001", 12154, true, "ORA-12154", TRodzajBledu::Polaczenie},
        TBladOdbc{"ORA-00001 unique", "23000", 1, true, "ORA-00001", TRodzajBledu::Spojnosc},
        TBladOdbc{"ORA-20999 the application's own", "HY000", 20999, true, "ORA-20999: x",
                  TRodzajBledu::Inny},
        // the SQLite ODBC driver hands on SQLite's code
        TBladOdbc{"SQLite busy", "HY000", 5, false, "database is locked", TRodzajBledu::Zablokowana},
        TBladOdbc{"SQLite no table", "HY000", 1, false, "no such table: T", TRodzajBledu::BrakObiektu},
        TBladOdbc{"SQLite syntax", "HY000", 1, false, "near \"x\": syntax error", TRodzajBledu::Inny},
        TBladOdbc{"SQLite read-only", "HY000", 8, false, "attempt to write a readonly database",
                  TRodzajBledu::BrakUprawnien},
        TBladOdbc{"unknown server, by SQLSTATE", "08S01", 0, false, "link failure",
                  TRodzajBledu::Polaczenie}));

TEST(RodzajBleduSQLite, ExtendedCodesCountByTheirPrimaryCode) {
    EXPECT_EQ(RodzajBleduSQLite(5 | (1 << 8), "database is locked"),
              TRodzajBledu::Zablokowana); // BUSY_RECOVERY
    EXPECT_EQ(RodzajBleduSQLite(6, "database table is locked"), TRodzajBledu::Zablokowana);
    EXPECT_EQ(RodzajBleduSQLite(26, "file is not a database"), TRodzajBledu::NieBaza);
    EXPECT_EQ(RodzajBleduSQLite(19 | (8 << 8), "UNIQUE constraint failed"), TRodzajBledu::Spojnosc);
    EXPECT_EQ(RodzajBleduSQLite(1, "no such column: X"), TRodzajBledu::BrakObiektu);
}

TEST(ZnaczenieBledu, EveryKindHasItsOwnPolishSentence) {
    EXPECT_EQ(ZnaczenieBledu(TRodzajBledu::Zablokowana),
              "Baza danych jest zablokowana: inny program albo użytkownik właśnie w niej zapisuje. "
              "Spróbuj ponownie za chwilę.");
    EXPECT_NE(ZnaczenieBledu(TRodzajBledu::BrakObiektu), ZnaczenieBledu(TRodzajBledu::Inny));
    EXPECT_NE(ZnaczenieBledu(TRodzajBledu::BrakUprawnien), ZnaczenieBledu(TRodzajBledu::Logowanie));
}

} // namespace

// The data set: every row kept, searched and walked again from the first.
#include "SesjaTestowa.h"

#include "OracleData.h"

namespace {

using testing::ElementsAre;

// Each test gets a fresh KOLOR table of four rows from SetUp, and qKolory holds the select over it
// without being opened yet.
class TDataSetTest : public TSesjaTest {
protected:
    // qKolory is built on the fixture's session, so it reads the table that Wykonaj creates
    // through that same session.
    TOracleDataSet qKolory{&Sesja};

    void SetUp() override {
        TSesjaTest::SetUp();
        Wykonaj("create table KOLOR (NAZWA text, KOLOR integer)");
        // The tests expect the rows in insert order: RecNo 0 to 3 are niebieski, pomarańczowy,
        // czerwony and the row with a NULL name.
        Wykonaj("insert into KOLOR values ('niebieski', 16711680)");
        Wykonaj("insert into KOLOR values ('pomarańczowy', 33023)");
        Wykonaj("insert into KOLOR values ('czerwony', 255)");
        // Field gives the NULL name as an empty string, which is why Nazwy ends in "". FieldIsNull
        // is what tells it apart.
        Wykonaj("insert into KOLOR values (NULL, 0)");
        qKolory.SetSQL("select nazwa, kolor from kolor");
    }

    // The walk starts with First, so the result does not depend on the current position and two
    // calls give the same list.
    std::vector<std::string> Nazwy() {
        std::vector<std::string> wynik;
        for (qKolory.First(); !qKolory.Eof(); qKolory.Next())
            wynik.push_back(qKolory.Field("NAZWA"));
        return wynik;
    }
};

TEST_F(TDataSetTest, OpenKeepsEveryRowAndStandsOnTheFirst) {
    EXPECT_FALSE(qKolory.Active());
    qKolory.Open();
    EXPECT_TRUE(qKolory.Active());
    EXPECT_EQ(qKolory.RecordCount(), 4);
    EXPECT_EQ(qKolory.RecNo(), 0);
    EXPECT_EQ(qKolory.Field("nazwa"), "niebieski");
    EXPECT_EQ(qKolory.FieldCount(), 2);
    EXPECT_EQ(qKolory.FieldName(1), "KOLOR");
    EXPECT_THAT(Nazwy(), ElementsAre("niebieski", "pomarańczowy", "czerwony", ""));
    EXPECT_THAT(Nazwy(), ElementsAre("niebieski", "pomarańczowy", "czerwony", "")); // First goes back
    // Next at Eof stays at RecNo 4, which equals RecordCount and is one past the last row. Field
    // there throws.
    qKolory.Next(); // past the end stays there
    EXPECT_TRUE(qKolory.Eof());
    EXPECT_EQ(qKolory.RecNo(), 4);
    EXPECT_THROW(qKolory.Field("NAZWA"), EOracleError);
}

TEST_F(TDataSetTest, LocateByNumberAndByText) {
    qKolory.Open();
    // Column names match in any case ("nazwa" at Field, "kolor" below). 255 is the third row, so
    // RecNo is 2.
    EXPECT_TRUE(qKolory.Locate("KOLOR", 255));
    EXPECT_EQ(qKolory.RecNo(), 2);
    EXPECT_EQ(qKolory.Field("NAZWA"), "czerwony");
    // Text "33023" matches the integer column, but text "czerwony" does not.
    EXPECT_TRUE(qKolory.Locate("kolor", std::string("33023")));
    EXPECT_EQ(qKolory.Field("NAZWA"), "pomarańczowy");
    EXPECT_TRUE(qKolory.Locate("NAZWA", "niebieski"));
    EXPECT_EQ(qKolory.FieldAsInteger("KOLOR"), 16711680);
    // Searching for "" finds the NULL row, RecNo 3.
    EXPECT_TRUE(qKolory.Locate("NAZWA", ""));
    EXPECT_TRUE(qKolory.FieldIsNull("NAZWA"));
    EXPECT_EQ(qKolory.RecNo(), 3);
}

TEST_F(TDataSetTest, FailedLocateLeavesThePosition) {
    qKolory.Open();
    qKolory.Next();
    // Each failed Locate leaves the row that Next chose, row 1.
    EXPECT_FALSE(qKolory.Locate("KOLOR", 12345));
    EXPECT_FALSE(qKolory.Locate("NAZWA", "Czerwony")); // text compared exactly
    EXPECT_FALSE(qKolory.Locate("KOLOR", std::string("czerwony")));
    EXPECT_EQ(qKolory.RecNo(), 1);
    // An unknown column raises instead of returning false.
    EXPECT_THROW(qKolory.Locate("BRAK", 1), EOracleError);
}

TEST_F(TDataSetTest, RowsStayAfterTheStatementIsReleased) {
    qKolory.Open();
    // The drop succeeds while qKolory is open, so the rows must already be held by the data set.
    Wykonaj("drop table KOLOR"); // would fail while a statement still read the table
    EXPECT_EQ(qKolory.RecordCount(), 4);
    EXPECT_TRUE(qKolory.Locate("KOLOR", 255));
}

TEST_F(TDataSetTest, VariablesSubstitutionAndClose) {
    TOracleDataSet ds(&Sesja);
    ds.SetSQL("select NAZWA from KOLOR where KOLOR in (:KOLORY) and NAZWA <> :POMIN order by NAZWA");
    // :KOLORY is pasted into the text, while :POMIN is bound under the name "pomin" in any case.
    // Of the three colours, niebieski is excluded, and order by NAZWA puts czerwony first.
    ds.SetSubstitution("KOLORY", "255, 33023, 16711680");
    ds.SetVariable("pomin", "niebieski");
    ds.Open();
    EXPECT_EQ(ds.RecordCount(), 2);
    EXPECT_EQ(ds.Field("NAZWA"), "czerwony");
    // Close drops the rows: RecordCount becomes 0 and Field throws.
    ds.Close();
    EXPECT_FALSE(ds.Active());
    EXPECT_EQ(ds.RecordCount(), 0);
    EXPECT_THROW(ds.Field("NAZWA"), EOracleError);
    ds.Open(); // variables stay set
    EXPECT_EQ(ds.RecordCount(), 2);
    // A value that is not a list of integers is refused when it is set, not at Open.
    EXPECT_THROW(ds.SetSubstitution("KOLORY", "255 or 1=1"), EOracleError);
}

TEST_F(TDataSetTest, EmptyResult) {
    TOracleDataSet ds(&Sesja);
    ds.SetSQL("select NAZWA from KOLOR where KOLOR = :K");
    // -5 matches no row: the set is active but empty, Eof holds at once, and FieldCount still
    // counts the select list.
    ds.SetVariable("K", -5);
    ds.Open();
    EXPECT_TRUE(ds.Active());
    EXPECT_EQ(ds.RecordCount(), 0);
    EXPECT_TRUE(ds.Eof());
    EXPECT_FALSE(ds.Locate("NAZWA", "czerwony"));
    EXPECT_EQ(ds.FieldCount(), 1);
}

} // namespace

// Passwords out of database names: every PWD and PASSWORD value shown as "***".
#include "UkrycieHasel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

struct TUkrycie {
    const char* Nazwa;
    const char* Wynik;
};

class UkrycieHaselTest : public testing::TestWithParam<TUkrycie> {};

TEST_P(UkrycieHaselTest, EveryPasswordValueBecomesStars) {
    EXPECT_EQ(UkryjHasla(GetParam().Nazwa), GetParam().Wynik);
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, UkrycieHaselTest,
    testing::Values(TUkrycie{"Driver={Oracle 19};DBQ=siec:1521/ORCL;PWD=CsSecret456;UID=jan",
                             "Driver={Oracle 19};DBQ=siec:1521/ORCL;PWD=***;UID=jan"},
                    TUkrycie{"pwd=abc", "pwd=***"},
                    TUkrycie{"a;pWd=1;PASSWORD={x};b=2", "a;pWd=***;PASSWORD=***;b=2"},
                    // braces hold ';' and "}}" stands for '}'
                    TUkrycie{"PWD={a;b}}c};UID=u", "PWD=***;UID=u"},
                    TUkrycie{"X=1; Password = tajne ;Y=2", "X=1; Password =***;Y=2"},
                    // a brace never closed hides everything after it
                    TUkrycie{"UID=u;PWD={a;b;c=d", "UID=u;PWD=***"},
                    // other keys that merely end or begin alike stay
                    TUkrycie{"XPWD=abc;PWDX=def;UID=PWD=x", "XPWD=abc;PWDX=def;UID=PWD=x"},
                    TUkrycie{"PWD=", "PWD=***"}, TUkrycie{"sample.db", "sample.db"}, TUkrycie{"", ""},
                    TUkrycie{"a;;b;", "a;;b;"}));

TEST(WartosciHasel, AsWrittenAndWhatTheBracesHold) {
    EXPECT_THAT(WartosciHasel("DSN=x;PWD={a;b}}c};uid=u;password=zz"),
                testing::ElementsAre("{a;b}}c}", "a;b}c", "zz"));
    EXPECT_THAT(WartosciHasel("DSN=x;UID=u"), testing::IsEmpty());
}

} // namespace

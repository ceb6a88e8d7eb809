// Schema type codes and the small lookups and orderings that the run and the model share.
#include "TypySchematu.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "Wspolne.h"

namespace {

bool JestCyfra(char AZnak) {
    return AZnak >= '0' && AZnak <= '9';
}

// Spaces and control characters count as blanks around a number.
std::string Przytnij(const std::string& AText) {
    std::size_t poczatek = 0;
    std::size_t koniec = AText.size();
    while (poczatek < koniec && static_cast<unsigned char>(AText[poczatek]) <= ' ')
        ++poczatek;
    while (koniec > poczatek && static_cast<unsigned char>(AText[koniec - 1]) <= ' ')
        --koniec;
    return AText.substr(poczatek, koniec - poczatek);
}

// Reads one group of a number from the front of AText and removes it: the leading digits
// give the value, and the first character that is not a digit ends the group and goes too.
// Very long digit runs stop growing at a bound instead of overflowing.
std::int64_t CzytajGrupe(std::string& AText) {
    constexpr std::int64_t granica = INT64_MAX / 10 - 9;
    std::int64_t wartosc = 0;
    std::size_t i = 0;
    while (i < AText.size() && JestCyfra(AText[i])) {
        if (wartosc < granica)
            wartosc = wartosc * 10 + (AText[i] - '0');
        ++i;
    }
    if (i < AText.size())
        ++i; // the character that ended the group
    AText.erase(0, i);
    return wartosc;
}

char MalaLitera(char AZnak) {
    return AZnak >= 'A' && AZnak <= 'Z' ? static_cast<char>(AZnak - 'A' + 'a') : AZnak;
}

} // namespace

int StrToInt(const std::string& AText) {
    const std::string tekst = Przytnij(AText);
    std::size_t i = 0;
    if (i < tekst.size() && (tekst[i] == '+' || tekst[i] == '-'))
        ++i;
    if (i == tekst.size())
        throw EConvertError("'" + AText + "' is not a valid integer value");
    for (std::size_t j = i; j < tekst.size(); ++j)
        if (!JestCyfra(tekst[j]))
            throw EConvertError("'" + AText + "' is not a valid integer value");
    errno = 0;
    const long long wartosc = std::strtoll(tekst.c_str(), nullptr, 10);
    if (errno == ERANGE || wartosc < INT_MIN || wartosc > INT_MAX)
        throw EConvertError("'" + AText + "' is not a valid integer value");
    return static_cast<int>(wartosc);
}

int MapujTypSchematu(int AIdTypSchema) {
    switch (AIdTypSchema) {
    case 41:
        return tsLokalizacja;
    case 13:
        return tsMufa;
    case 6:
        return tsPrzelacznica;
    case 141:
        return tsSlup;
    case 2:
        return tsStudnia;
    case 4:
        return Wspolne().TypSchematuKabla;
    case 8:
        return tsSplitter;
    default:
        return AIdTypSchema;
    }
}

int MapujTypGniazda(int AIdTypGniazda) {
    switch (AIdTypGniazda) {
    case -1:
        return 35;
    case -2:
    case -3:
        return 30;
    default:
        return -1;
    }
}

std::string KluczPortuWejsciowego(int AIdUrzadzenia, TdmKabel& ADataModule) {
    TOracleQuery& q = ADataModule.qWejscie;
    const std::string d = std::to_string(AIdUrzadzenia);
    // The input is the port named in most SDH translations, the smallest number first among equals.
    q.Close();
    q.SetSQL("Select Distinct t.ID_PORT_1 As idport,\n"
             "                p.nr As nazwaport,\n"
             "                Count(t.ID_PORT_1) As liczbaport\n"
             "  From TRANSLACJE_SDH t\n"
             " JOIN PORT p on t.id_port_1 = p.id\n"
             " Where t.ID_URZADZENIE = " +
             d +
             "\n"
             " Group by t.ID_PORT_1, p.nr\n"
             "UNION\n"
             "Select Distinct t.ID_PORT_2 As idport,\n"
             "                p.nr As nazwaport,\n"
             "                Count(t.ID_PORT_2) As liczbaport\n"
             "  From TRANSLACJE_SDH t\n"
             " JOIN PORT p on t.id_port_2 = p.id\n"
             " Where t.ID_URZADZENIE = " +
             d +
             "\n"
             " Group by t.ID_PORT_2, p.nr\n"
             "order by 3 desc, 2 asc");
    q.Execute();
    if (!q.Eof())
        return q.Field("nazwaport") + q.Field("idport");
    // Without translations the device's first port serves as its input.
    q.Close();
    q.SetSQL("select nr, id as idport from PORT t\n"
             "where id_urzadzenie = " +
             d +
             "\n"
             "order by id");
    q.Execute();
    if (!q.Eof())
        return q.Field("nr") + q.Field("idport");
    return "IN";
}

int PorownajNumery(const std::string& A, const std::string& B) {
    std::string a = Przytnij(A);
    std::string b = Przytnij(B);
    if (a.empty() && b.empty())
        return 0;
    if (a.empty())
        return -1;
    if (b.empty())
        return 1;
    while (!a.empty() || !b.empty()) {
        const std::int64_t roznica = CzytajGrupe(a) - CzytajGrupe(b);
        if (roznica != 0)
            return roznica < INT_MIN ? INT_MIN : roznica > INT_MAX ? INT_MAX : static_cast<int>(roznica);
    }
    return 0;
}

bool RowneBezWielkosciLiter(const std::string& A, const std::string& B) {
    if (A.size() != B.size())
        return false;
    for (std::size_t i = 0; i < A.size(); ++i)
        if (MalaLitera(A[i]) != MalaLitera(B[i]))
            return false;
    return true;
}

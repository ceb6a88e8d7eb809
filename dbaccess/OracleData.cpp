#include "OracleData.h"

#include "OracleSQLite.h"

using namespace OracleSQLite;

struct TOracleDataSet::TImpl {
    std::string SQL;
    TZmienne Zmienne;
    bool Aktywny = false;
    TKolumny Kolumny;
    std::vector<std::vector<TWartosc>> Wiersze;
    std::size_t Pozycja = 0;

    void SprawdzOtwarty() const {
        if (!Aktywny)
            throw EOracleError("The data set is not open");
    }
    const TWartosc& Pole(const std::string& AName) const {
        SprawdzOtwarty();
        const int i = Kolumny.Indeks(AName);
        if (Pozycja >= Wiersze.size())
            throw EOracleError("No current row to read field " + AName + " from");
        return Wiersze[Pozycja][static_cast<std::size_t>(i)];
    }
    bool Szukaj(const std::string& AField, const auto& ARowna) {
        SprawdzOtwarty();
        const int i = Kolumny.Indeks(AField);
        for (std::size_t w = 0; w < Wiersze.size(); ++w) {
            if (ARowna(Wiersze[w][static_cast<std::size_t>(i)])) {
                Pozycja = w;
                return true;
            }
        }
        return false;
    }
};

TOracleDataSet::TOracleDataSet(TOracleSession* ASession)
    : Session(ASession), FImpl(std::make_unique<TImpl>()) {}

TOracleDataSet::~TOracleDataSet() = default;

void TOracleDataSet::SetSQL(const std::string& ASQL) {
    Close();
    FImpl->SQL = ASQL;
}

const std::string& TOracleDataSet::SQL() const {
    return FImpl->SQL;
}

void TOracleDataSet::SetVariable(const std::string& AName, int AValue) {
    FImpl->Zmienne.Ustaw(AName, std::int64_t{AValue});
}

void TOracleDataSet::SetVariable(const std::string& AName, std::int64_t AValue) {
    FImpl->Zmienne.Ustaw(AName, AValue);
}

void TOracleDataSet::SetVariable(const std::string& AName, double AValue) {
    FImpl->Zmienne.Ustaw(AName, AValue);
}

void TOracleDataSet::SetVariable(const std::string& AName, const std::string& AValue) {
    FImpl->Zmienne.Ustaw(AName, AValue);
}

void TOracleDataSet::SetVariable(const std::string& AName, const char* AValue) {
    SetVariable(AName, std::string(AValue ? AValue : ""));
}

void TOracleDataSet::SetSubstitution(const std::string& AName, const std::string& AIntegerList) {
    FImpl->Zmienne.UstawPodstawienie(AName, AIntegerList);
}

void TOracleDataSet::SetNull(const std::string& AName) {
    FImpl->Zmienne.Ustaw(AName, std::monostate{});
}

void TOracleDataSet::ClearVariables() {
    FImpl->Zmienne.Wyczysc();
}

void TOracleDataSet::Open() {
    Close();
    const auto kursor = Uruchom(Session, FImpl->SQL, FImpl->Zmienne);
    std::vector<std::vector<TWartosc>> wiersze;
    for (; !kursor->Eof(); kursor->Next())
        wiersze.push_back(kursor->Wiersz());
    FImpl->Kolumny = kursor->Kolumny();
    FImpl->Wiersze = std::move(wiersze);
    FImpl->Pozycja = 0;
    FImpl->Aktywny = true;
}

void TOracleDataSet::Close() {
    FImpl->Aktywny = false;
    FImpl->Wiersze.clear();
    FImpl->Kolumny = {};
    FImpl->Pozycja = 0;
}

bool TOracleDataSet::Active() const {
    return FImpl->Aktywny;
}

int TOracleDataSet::RecordCount() const {
    return static_cast<int>(FImpl->Wiersze.size());
}

void TOracleDataSet::First() {
    FImpl->Pozycja = 0;
}

void TOracleDataSet::Next() {
    if (FImpl->Pozycja < FImpl->Wiersze.size())
        ++FImpl->Pozycja;
}

bool TOracleDataSet::Eof() const {
    return FImpl->Pozycja >= FImpl->Wiersze.size();
}

int TOracleDataSet::RecNo() const {
    return static_cast<int>(FImpl->Pozycja);
}

bool TOracleDataSet::Locate(const std::string& AField, const std::string& AValue) {
    // Text is compared exactly; a number by value with the text read as a number.
    TWartosc szukana = AValue;
    return FImpl->Szukaj(AField, [&](const TWartosc& w) {
        if (std::holds_alternative<std::monostate>(w))
            return AValue.empty();
        if (std::holds_alternative<std::string>(w))
            return std::get<std::string>(w) == AValue;
        if (std::holds_alternative<TBlob>(w))
            return false;
        try {
            return !AValue.empty() && JakoFloat(szukana) == JakoFloat(w);
        } catch (const EOracleError&) {
            return false; // the value is not a number: it equals no number
        }
    });
}

bool TOracleDataSet::Locate(const std::string& AField, int AValue) {
    return FImpl->Szukaj(AField, [&](const TWartosc& w) {
        if (std::holds_alternative<std::monostate>(w) || std::holds_alternative<TBlob>(w))
            return false;
        try {
            return JakoFloat(w) == static_cast<double>(AValue);
        } catch (const EOracleError&) {
            return false;
        }
    });
}

int TOracleDataSet::FieldCount() const {
    FImpl->SprawdzOtwarty();
    return FImpl->Kolumny.Liczba();
}

std::string TOracleDataSet::FieldName(int AIndex) const {
    FImpl->SprawdzOtwarty();
    return FImpl->Kolumny.Nazwa(AIndex);
}

bool TOracleDataSet::FieldIsNull(const std::string& AName) const {
    return std::holds_alternative<std::monostate>(FImpl->Pole(AName));
}

std::string TOracleDataSet::Field(const std::string& AName) const {
    return JakoTekst(FImpl->Pole(AName));
}

int TOracleDataSet::FieldAsInteger(const std::string& AName) const {
    return JakoInteger(FImpl->Pole(AName));
}

double TOracleDataSet::FieldAsFloat(const std::string& AName) const {
    return JakoFloat(FImpl->Pole(AName));
}

TBlob TOracleDataSet::FieldAsBlob(const std::string& AName) const {
    return JakoBlob(FImpl->Pole(AName));
}

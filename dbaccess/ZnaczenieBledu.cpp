#include "ZnaczenieBledu.h"

#include <algorithm>
#include <initializer_list>

namespace {

bool Jeden(long AKod, std::initializer_list<long> AKody) {
    return std::find(AKody.begin(), AKody.end(), AKod) != AKody.end();
}

} // namespace

std::string ZnaczenieBledu(TRodzajBledu ARodzaj) {
    switch (ARodzaj) {
    case TRodzajBledu::Zablokowana:
        return "Baza danych jest zablokowana: inny program albo użytkownik właśnie w niej zapisuje. "
               "Spróbuj ponownie za chwilę.";
    case TRodzajBledu::BrakObiektu:
        return "W bazie danych brakuje tabeli, widoku, kolumny, funkcji albo sekwencji, których program "
               "potrzebuje: to nie jest baza danych hosta w oczekiwanej wersji albo użytkownik jej nie "
               "widzi.";
    case TRodzajBledu::BrakUprawnien:
        return "Brak uprawnień: użytkownik bazy danych nie ma prawa do tej operacji albo plik bazy danych "
               "jest "
               "tylko do odczytu.";
    case TRodzajBledu::Logowanie:
        return "Baza danych odrzuciła logowanie: sprawdź nazwę użytkownika i hasło.";
    case TRodzajBledu::Polaczenie:
        return "Nie można połączyć się z serwerem bazy danych albo połączenie zostało przerwane.";
    case TRodzajBledu::Spojnosc:
        return "Zapis naruszyłby reguły spójności danych w bazie (klucz, powiązanie albo wymagana wartość).";
    case TRodzajBledu::NieBaza:
        return "Plik nie jest bazą danych.";
    case TRodzajBledu::Uszkodzona:
        return "Plik bazy danych jest uszkodzony.";
    case TRodzajBledu::BrakMiejsca:
        return "Brak miejsca na zapis w bazie danych (pełny dysk albo przestrzeń tabel).";
    case TRodzajBledu::Pamiec:
        return "Bazie danych zabrakło pamięci.";
    case TRodzajBledu::Plik:
        return "Nie można otworzyć, odczytać albo zapisać pliku bazy danych.";
    case TRodzajBledu::Inny:
        break;
    }
    return "Baza danych nie wykonała polecenia.";
}

TRodzajBledu RodzajBleduSQLite(int AKod, std::string_view AKomunikat) {
    // SQLite's primary result codes (the low byte of an extended one).
    switch (AKod & 0xFF) {
    case 1: // SQLITE_ERROR
        for (const std::string_view brak :
             {"no such table", "no such column", "no such function", "no such view"})
            if (AKomunikat.find(brak) != std::string_view::npos)
                return TRodzajBledu::BrakObiektu;
        return TRodzajBledu::Inny;
    case 3:  // SQLITE_PERM
    case 8:  // SQLITE_READONLY
    case 23: // SQLITE_AUTH
        return TRodzajBledu::BrakUprawnien;
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return TRodzajBledu::Zablokowana;
    case 7: // SQLITE_NOMEM
        return TRodzajBledu::Pamiec;
    case 10: // SQLITE_IOERR
    case 14: // SQLITE_CANTOPEN
        return TRodzajBledu::Plik;
    case 11: // SQLITE_CORRUPT
        return TRodzajBledu::Uszkodzona;
    case 13: // SQLITE_FULL
        return TRodzajBledu::BrakMiejsca;
    case 19: // SQLITE_CONSTRAINT
        return TRodzajBledu::Spojnosc;
    case 26: // SQLITE_NOTADB
        return TRodzajBledu::NieBaza;
    default:
        return TRodzajBledu::Inny;
    }
}

TRodzajBledu RodzajBleduOdbc(std::string_view ASqlState, long ANatywny, bool AOracle,
                             std::string_view AKomunikat) {
    if (AOracle) {
        // ORA- numbers.
        if (Jeden(ANatywny, {54, 60, 4021, 30006}))
            return TRodzajBledu::Zablokowana;
        if (Jeden(ANatywny, {942, 904, 4043, 2289, 4063, 6576}))
            return TRodzajBledu::BrakObiektu;
        if (Jeden(ANatywny, {1031, 1045, 1950, 1749}))
            return TRodzajBledu::BrakUprawnien;
        if (Jeden(ANatywny, {1017, 28000, 28001, 1005}))
            return TRodzajBledu::Logowanie;
        if (Jeden(ANatywny, {12154, 12514, 12541, 12170, 12537, 12543, 3113, 3114, 3135, 1034, 1089}))
            return TRodzajBledu::Polaczenie;
        if (Jeden(ANatywny, {1, 1400, 1407, 2290, 2291, 2292}))
            return TRodzajBledu::Spojnosc;
        if (Jeden(ANatywny, {1536, 1653, 1654, 1688, 1691}))
            return TRodzajBledu::BrakMiejsca;
        if (Jeden(ANatywny, {4030, 4031}))
            return TRodzajBledu::Pamiec;
    } else if (ANatywny > 0 && ANatywny < 0x10000) {
        // The SQLite ODBC driver hands on SQLite's own code.
        const TRodzajBledu rodzaj = RodzajBleduSQLite(static_cast<int>(ANatywny), AKomunikat);
        if (rodzaj != TRodzajBledu::Inny)
            return rodzaj;
    }
    const auto klasa = ASqlState.substr(0, 2);
    if (ASqlState == "42S02" || ASqlState == "42S12" || ASqlState == "42S22")
        return TRodzajBledu::BrakObiektu;
    if (ASqlState == "40001")
        return TRodzajBledu::Zablokowana;
    if (klasa == "28")
        return TRodzajBledu::Logowanie;
    if (klasa == "08")
        return TRodzajBledu::Polaczenie;
    if (klasa == "23")
        return TRodzajBledu::Spojnosc;
    if (AKomunikat.find("database is locked") != std::string_view::npos)
        return TRodzajBledu::Zablokowana;
    return TRodzajBledu::Inny;
}

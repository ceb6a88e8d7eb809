/*
 * Routes each statement of a session either to an ODBC connection or to the built-in SQLite
 * connection, chosen when the session logs on. A query keeps its text and variables across runs;
 * Execute hands them to Uruchom, which builds a cursor for whichever backend the session holds.
 * Field reads then go to that cursor until Close, SetSQL or the next Execute drops it. The
 * session's statement count and database time come from whichever backend is active.
 */
#include "Oracle.h"

#include "OracleODBC.h"
#include "OracleSQLite.h"

using namespace OracleSQLite;

std::unique_ptr<TWynik> OracleSQLite::Uruchom(TOracleSession* ASession, const std::string& ASQL,
                                              const TZmienne& AZmienne) {
    // ODBC wins whenever the session holds a connection; a null session falls through to the
    // SQLite cursor, which receives the null pointer as it stands.
    if (ASession && ASession->Odbc())
        return std::make_unique<OracleODBC::TKursor>(*ASession->Odbc(), ASession->AutoCommit, ASQL, AZmienne);
    return std::make_unique<TKursor>(ASession, ASQL, AZmienne);
}

// --- TOracleSession --------------------------------------------------------------------

TOracleSession::TOracleSession() : FImpl(std::make_unique<TImpl>()) {}

TOracleSession::~TOracleSession() = default;

void TOracleSession::LogOn() {
    // Logging off first closes both backends, so logging on twice never leaves an old ODBC
    // connection next to a new SQLite one.
    LogOff();
    // The SQLite backend needs no user name or password; neither ever appears in a message.
#ifdef _WIN32
    // On Windows every database is reached through ODBC, the host's own names included.
    FOdbc = std::make_unique<OracleODBC::TPolaczenie>(OracleODBC::NazwaOdbcZHosta(LogonDatabase),
                                                      LogonUsername, LogonPassword);
#else
    // On other platforms the logon name decides: an ODBC name opens a connection, anything else
    // opens a SQLite file.
    if (OracleODBC::JestNazwaOdbc(LogonDatabase))
        FOdbc = std::make_unique<OracleODBC::TPolaczenie>(LogonDatabase, LogonUsername, LogonPassword);
    else
        FImpl->Otworz(LogonDatabase);
#endif
}

void TOracleSession::LogOff() {
    FOdbc.reset();
    FImpl->Zamknij();
}

bool TOracleSession::Connected() const {
    // Either backend counts as connected: a live ODBC connection, or an open SQLite handle.
    return FOdbc || FImpl->Db != nullptr;
}

void TOracleSession::Commit() {
    if (FOdbc)
        FOdbc->ZakonczTransakcje(true);
    else
        FImpl->ZakonczTransakcje("COMMIT");
}

void TOracleSession::Rollback() {
    if (FOdbc)
        FOdbc->ZakonczTransakcje(false);
    else
        FImpl->ZakonczTransakcje("ROLLBACK");
}

std::int64_t TOracleSession::StatementCount() const {
    // Reports the ODBC counters while connected through ODBC, otherwise the SQLite ones.
    return FOdbc ? FOdbc->LiczbaPolecen : FImpl->LiczbaPolecen;
}

double TOracleSession::DatabaseSeconds() const {
    return FOdbc ? FOdbc->Sekundy : FImpl->Sekundy;
}

void TOracleSession::ResetStatistics() {
    if (FOdbc) {
        FOdbc->LiczbaPolecen = 0;
        FOdbc->Sekundy = 0.0;
    }
    // The SQLite counters are zeroed even under ODBC, so a later logon onto a file starts from
    // zero.
    FImpl->LiczbaPolecen = 0;
    FImpl->Sekundy = 0.0;
}

TOracleSession::TImpl& TOracleSession::Impl() const {
    return *FImpl;
}

// --- TOracleQuery ----------------------------------------------------------------------

struct TOracleQuery::TImpl {
    std::string SQL;
    TZmienne Zmienne;
    std::unique_ptr<TWynik> Kursor;

    // Every field accessor goes through here, so reading a column before Execute raises
    // EOracleError rather than touching a null cursor.
    const TWynik& Otwarty() const {
        if (!Kursor)
            throw EOracleError("Zapytanie nie zostało wykonane");
        return *Kursor;
    }
};

TOracleQuery::TOracleQuery(TOracleSession* ASession) : Session(ASession), FImpl(std::make_unique<TImpl>()) {}

TOracleQuery::~TOracleQuery() = default;

void TOracleQuery::SetSQL(const std::string& ASQL) {
    // Changing the text drops the old cursor, so no result of the previous statement can be read
    // under the new text.
    Close();
    FImpl->SQL = ASQL;
}

const std::string& TOracleQuery::SQL() const {
    return FImpl->SQL;
}

void TOracleQuery::SetVariable(const std::string& AName, int AValue) {
    FImpl->Zmienne.Ustaw(AName, std::int64_t{AValue});
}

void TOracleQuery::SetVariable(const std::string& AName, std::int64_t AValue) {
    FImpl->Zmienne.Ustaw(AName, AValue);
}

void TOracleQuery::SetVariable(const std::string& AName, double AValue) {
    FImpl->Zmienne.Ustaw(AName, AValue);
}

void TOracleQuery::SetVariable(const std::string& AName, const std::string& AValue) {
    FImpl->Zmienne.Ustaw(AName, AValue);
}

void TOracleQuery::SetVariable(const std::string& AName, const char* AValue) {
    // A null C string is bound as an empty string, not as NULL; use SetNull for a NULL value.
    SetVariable(AName, std::string(AValue ? AValue : ""));
}

void TOracleQuery::SetSubstitution(const std::string& AName, const std::string& AIntegerList) {
    FImpl->Zmienne.UstawPodstawienie(AName, AIntegerList);
}

void TOracleQuery::SetBlob(const std::string& AName, const TBlob& AValue) {
    FImpl->Zmienne.Ustaw(AName, AValue);
}

void TOracleQuery::SetNull(const std::string& AName) {
    FImpl->Zmienne.Ustaw(AName, std::monostate{});
}

void TOracleQuery::ClearVariables() {
    FImpl->Zmienne.Wyczysc();
}

void TOracleQuery::Execute() {
    // The previous cursor is released before the new one is built, so a failing run leaves no
    // stale result behind.
    Close();
    TZajetoscSesji zajetosc(Session);
    FImpl->Kursor = Uruchom(Session, FImpl->SQL, FImpl->Zmienne);
}

bool TOracleQuery::Eof() const {
    // With no cursor there is nothing to read, so Eof reports true and a read loop ends at once.
    return !FImpl->Kursor || FImpl->Kursor->Eof();
}

void TOracleQuery::Next() {
    if (FImpl->Kursor)
        FImpl->Kursor->Next();
}

void TOracleQuery::Close() {
    FImpl->Kursor.reset();
}

int TOracleQuery::RowsProcessed() const {
    // Zero when nothing has been executed, rather than an error as the field accessors raise.
    return FImpl->Kursor ? FImpl->Kursor->RowsProcessed() : 0;
}

int TOracleQuery::FieldCount() const {
    return FImpl->Otwarty().Kolumny().Liczba();
}

std::string TOracleQuery::FieldName(int AIndex) const {
    return FImpl->Otwarty().Kolumny().Nazwa(AIndex);
}

bool TOracleQuery::FieldIsNull(const std::string& AName) const {
    return std::holds_alternative<std::monostate>(FImpl->Otwarty().Pole(AName));
}

std::string TOracleQuery::Field(const std::string& AName) const {
    return JakoTekst(FImpl->Otwarty().Pole(AName));
}

int TOracleQuery::FieldAsInteger(const std::string& AName) const {
    return JakoInteger(FImpl->Otwarty().Pole(AName), AName);
}

double TOracleQuery::FieldAsFloat(const std::string& AName) const {
    return JakoFloat(FImpl->Otwarty().Pole(AName), AName);
}

TBlob TOracleQuery::FieldAsBlob(const std::string& AName) const {
    return JakoBlob(FImpl->Otwarty().Pole(AName));
}

// Connection and statements of the host database: the plain facilities of the
// session / query / data set components that both programs use.
//
// Statements are written in Oracle's dialect; the backend translates what it does
// not speak (OracleDialect.h) before preparing. LogonDatabase chooses the backend:
//  - "odbc:NAME" logs on through ODBC to the data source NAME, "odbc:KEY=VALUE;..." with
//    that connection string (OracleODBC.h); the server must be Oracle or SQLite;
//  - anything else is the path of an SQLite file of the embedded backend; on Windows, where
//    every database is reached through ODBC, it is the host's name of its database, which
//    OracleODBC::NazwaOdbcZHosta turns into a data source or the Oracle driver's DBQ.
//
// Rules every caller may rely on:
//  - Substitution variables take only a comma-separated list of integers
//    (such as "-1" or "12,15,3"); anything else raises EOracleError before any SQL is built.
//  - Every other value travels as a bound value; text is never pasted into SQL.
//  - Bind names and field names are case-insensitive.
//  - A NULL field reads as 0, 0.0, empty text or an empty BLOB; FieldIsNull tells it apart.
//  - An empty text bound as a string is NULL, as in Oracle.
//  - Rows that tie on every ORDER BY term come in the order of their selected columns,
//    compared left to right (Oracle leaves that order open): one statement gives one order
//    whatever the plan, the caches or the indexes.
//  - A statement that writes, a sequence draw included, takes the write lock before it runs
//    and waits up to 5 s while another connection holds it. A draw outside a transaction
//    keeps its number, as Oracle does.
//  - Errors raise EOracleError with the database's message after a Polish sentence saying
//    what it means (ZnaczenieBledu.h) and its kind; it never contains the password (the
//    session's, nor a PWD or PASSWORD value of the database's name) nor the bound values.
//  - A session keeps the translations and prepared statements it used last (a few
//    thousand and 500) and rewrites "( :V is NULL or ... )" for the value V has, so that
//    SQLite can use an index. With VORNGIS_SQL_NO_CACHE set (not "0") in the environment
//    at logon the embedded backend keeps and rewrites nothing: slower, with the same rows in
//    the same order.
#pragma once

#include "ZnaczenieBledu.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace OracleODBC {
class TPolaczenie;
}

// A database error; Rodzaj() says what kind, for a caller that tells the user more (a locked
// database is not a missing table).
class EOracleError : public std::runtime_error {
public:
    explicit EOracleError(const std::string& AKomunikat, TRodzajBledu ARodzaj = TRodzajBledu::Inny)
        : std::runtime_error(AKomunikat), FRodzaj(ARodzaj) {}
    TRodzajBledu Rodzaj() const { return FRodzaj; }

private:
    TRodzajBledu FRodzaj;
};

using TBlob = std::vector<unsigned char>;

class TOracleSession {
public:
    TOracleSession();
    ~TOracleSession();
    TOracleSession(const TOracleSession&) = delete;
    TOracleSession& operator=(const TOracleSession&) = delete;

    std::string LogonDatabase;
    std::string LogonUsername;
    std::string LogonPassword;
    // Each statement commits by itself when set; otherwise changes wait for Commit.
    bool AutoCommit = false;
    // Called with true before a statement runs (TOracleQuery::Execute, TOracleDataSet::Open)
    // and with false once it has run or failed: a program shows its busy cursor meanwhile.
    std::function<void(bool AZajeta)> Zajetosc;

    void LogOn();
    void LogOff();
    bool Connected() const;
    void Commit();
    void Rollback();

    // Figures for benchmarks: statements executed and seconds spent in the database since
    // logon (the logon included) or the last reset: the parse (translating the statement
    // and preparing it, or finding both in the caches), binding, executing, fetching and
    // closing cursors.
    std::int64_t StatementCount() const;
    double DatabaseSeconds() const;
    void ResetStatistics();

    struct TImpl;
    // The backend; for the statement classes only. Odbc() is the ODBC connection when the
    // session is logged on through ODBC, otherwise nullptr and Impl() is the SQLite one.
    TImpl& Impl() const;
    OracleODBC::TPolaczenie* Odbc() const { return FOdbc.get(); }

private:
    std::unique_ptr<TImpl> FImpl;
    std::unique_ptr<OracleODBC::TPolaczenie> FOdbc;
};

// Reports the session busy (TOracleSession::Zajetosc) for the life of the object.
class TZajetoscSesji {
public:
    explicit TZajetoscSesji(const TOracleSession* ASession)
        : FZajetosc(ASession && ASession->Zajetosc ? &ASession->Zajetosc : nullptr) {
        if (FZajetosc)
            (*FZajetosc)(true);
    }
    ~TZajetoscSesji() {
        if (FZajetosc)
            (*FZajetosc)(false);
    }
    TZajetoscSesji(const TZajetoscSesji&) = delete;
    TZajetoscSesji& operator=(const TZajetoscSesji&) = delete;

private:
    const std::function<void(bool)>* FZajetosc;
};

// A statement with variables, executed and read forward.
class TOracleQuery {
public:
    explicit TOracleQuery(TOracleSession* ASession = nullptr);
    ~TOracleQuery();
    TOracleQuery(const TOracleQuery&) = delete;
    TOracleQuery& operator=(const TOracleQuery&) = delete;

    TOracleSession* Session;

    // Closes the query; variables already set stay set.
    void SetSQL(const std::string& ASQL);
    const std::string& SQL() const;

    void SetVariable(const std::string& AName, int AValue);
    void SetVariable(const std::string& AName, std::int64_t AValue);
    void SetVariable(const std::string& AName, double AValue);
    void SetVariable(const std::string& AName, const std::string& AValue);
    void SetVariable(const std::string& AName, const char* AValue);
    void SetSubstitution(const std::string& AName, const std::string& AIntegerList);
    void SetBlob(const std::string& AName, const TBlob& AValue);
    void SetNull(const std::string& AName);
    void ClearVariables();

    // Runs the statement; a query stands on its first row (Eof when there is none).
    void Execute();
    bool Eof() const;
    void Next();
    void Close();
    // Rows changed by the last insert, update or delete.
    int RowsProcessed() const;

    int FieldCount() const;
    std::string FieldName(int AIndex) const;
    bool FieldIsNull(const std::string& AName) const;
    // As text: numbers without a trailing ".0" and with "." as decimal point ("483", "0.5").
    std::string Field(const std::string& AName) const;
    int FieldAsInteger(const std::string& AName) const; // a fraction is cut toward zero
    double FieldAsFloat(const std::string& AName) const;
    TBlob FieldAsBlob(const std::string& AName) const;

    struct TImpl;

private:
    std::unique_ptr<TImpl> FImpl;
};

// A statement whose rows stay open for searching and moving back to the first row.
#pragma once

#include "Oracle.h"

class TOracleDataSet {
public:
    explicit TOracleDataSet(TOracleSession* ASession = nullptr);
    ~TOracleDataSet();
    TOracleDataSet(const TOracleDataSet&) = delete;
    TOracleDataSet& operator=(const TOracleDataSet&) = delete;

    TOracleSession* Session;

    // Closes the data set; variables already set stay set.
    void SetSQL(const std::string& ASQL);
    const std::string& SQL() const;

    void SetVariable(const std::string& AName, int AValue);
    void SetVariable(const std::string& AName, std::int64_t AValue);
    void SetVariable(const std::string& AName, double AValue);
    void SetVariable(const std::string& AName, const std::string& AValue);
    void SetVariable(const std::string& AName, const char* AValue);
    void SetSubstitution(const std::string& AName, const std::string& AIntegerList);
    void SetNull(const std::string& AName);
    void ClearVariables();

    // Runs the statement and keeps every row; stands on the first row.
    void Open();
    void Close();
    bool Active() const;
    int RecordCount() const;

    void First();
    void Next();
    bool Eof() const;
    int RecNo() const; // 0-based row the data set stands on

    // Moves to the first row whose field equals the value (text compared exactly,
    // numbers by value); False leaves the position unchanged.
    bool Locate(const std::string& AField, const std::string& AValue);
    bool Locate(const std::string& AField, int AValue);

    int FieldCount() const;
    std::string FieldName(int AIndex) const;
    bool FieldIsNull(const std::string& AName) const;
    std::string Field(const std::string& AName) const;
    int FieldAsInteger(const std::string& AName) const;
    double FieldAsFloat(const std::string& AName) const;
    TBlob FieldAsBlob(const std::string& AName) const;

    struct TImpl;

private:
    std::unique_ptr<TImpl> FImpl;
};

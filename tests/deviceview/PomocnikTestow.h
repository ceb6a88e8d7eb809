// Small database files for one test of the editor and a host that hands out their logons.
#pragma once

#include "vornGIS_TLB.h"

#include <QColor>
#include <QTemporaryDir>
#include <string>
#include <vector>

// The main and the system database of the host, empty but for the schema, in a folder
// that disappears with the object. Errors raise std::runtime_error.
class TBazaTestowa {
public:
    TBazaTestowa();

    std::string Glowna() const;
    std::string Systemowa() const;
    QString Folder() const { return FFolder.path(); }

    void Wykonaj(const std::string& ASql, bool ASystemowa = false) const;
    // Runs a statement with one BLOB bound to its single "?".
    void WykonajZBlobem(const std::string& ASql, const std::vector<unsigned char>& ABlob) const;
    // The first column of the first row: as an integer, or as text ("NULL" for a null).
    long long Liczba(const std::string& ASql, bool ASystemowa = false) const;
    std::string Tekst(const std::string& ASql, bool ASystemowa = false) const;
    // Every row as its columns quoted by SQLite and joined with "|".
    std::vector<std::string> Wiersze(const std::string& ASql, bool ASystemowa = false) const;
    // Every table the editor writes, row by row, for comparing states (sequences aside: the
    // host database does not give back numbers drawn in a transaction that failed).
    std::vector<std::string> StanEdytora() const;

    // A device (URZADZENIE 10, "U-10") with telecom ports "1".."n" (ids 201...) and
    // electrical ports "E1".."Em" (ids 301...), the view type 1 "Front" whose size comes from
    // SZEROKOSC and WYSOKOSC, and the sequences starting above every id used here.
    void Urzadzenie(int ALiczbaPortow, int ALiczbaElPortow = 0) const;
    // View 50 of type 1 of URZADZENIE 10 (link 60), optionally with a picture row.
    void Widok(double ASzerokosc, double AWysokosc, int AIdPodkladu = 0) const;
    // A picture row with the name the editor gives it and a JPEG of AW x AH pixels.
    void Podklad(int AId, int AW, int AH, QColor AKolor = Qt::red) const;
    // A port of view 50.
    void PortWidoku(int AId, const std::string& ANr, double AX, double AY, double AW, double AH,
                    int ARodzaj = 1) const;

private:
    QTemporaryDir FFolder;
};

// The host as the editor sees it: the logons of the two test databases.
class THostTestowy : public ISchemaManager {
public:
    THostTestowy(std::string AGlowna, std::string ASystemowa);

    std::string Zawodzi; // "GetLogonInfo" or "GetSystemLogonInfo": that call fails

    HRESULT GetActiveSchema(std::shared_ptr<IOLESchema>& Schema) override;
    HRESULT GetInfoText(int Index, std::string& Text) override;
    HRESULT ReleaseSchema() override;
    HRESULT GetLogonInfo(std::string& Database, std::string& UserName, std::string& Password) override;
    HRESULT GetContextInfo(std::string& Info1, std::string& Info2, std::string& Info3, std::string& Info4,
                           int& Value) override;
    HRESULT GetSystemLogonInfo(std::string& Database, std::string& UserName, std::string& Password) override;

private:
    std::string FGlowna, FSystemowa;
};

// A JPEG picture of one colour.
std::vector<unsigned char> ObrazJpeg(int AW, int AH, QColor AKolor);
// The name the editor gives picture row AId: "VORN_WZOR_" + 20 digits + ".jpg".
std::string NazwaPodkladu(int AId);

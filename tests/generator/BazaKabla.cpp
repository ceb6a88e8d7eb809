/*
 * Creates the small SQLite host databases the generator's tests run on, runs single statements on
 * such files, and prepares the settings file and environment of a program under test. TPolaczenie
 * holds one connection for a scope and closes it in its destructor. It turns a failed open or
 * statement into std::runtime_error carrying SQLite's text and the SQL, so each caller's
 * connection is closed even when a statement throws.
 */
#include "BazaKabla.h"

#include "SchemaRegistryStorage.h"
#include "Schemat.h"

#include <QFile>
#include <QSettings>

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace {

class TPolaczenie {
public:
    explicit TPolaczenie(const QString& APlik) {
        if (sqlite3_open(APlik.toUtf8().constData(), &FDb) != SQLITE_OK)
            throw std::runtime_error("cannot open " + APlik.toStdString());
    }
    ~TPolaczenie() { sqlite3_close(FDb); }
    TPolaczenie(const TPolaczenie&) = delete;
    TPolaczenie& operator=(const TPolaczenie&) = delete;

    sqlite3* Db() const { return FDb; }
    void Wykonaj(const std::string& ASql) {
        char* blad = nullptr;
        if (sqlite3_exec(FDb, ASql.c_str(), nullptr, nullptr, &blad) != SQLITE_OK) {
            // SQLite may leave the error text null; "?" takes its place, and the SQL is appended
            // so the message names the failing statement.
            const std::string tekst = blad ? blad : "?";
            sqlite3_free(blad);
            throw std::runtime_error(tekst + " in: " + ASql);
        }
    }

private:
    sqlite3* FDb = nullptr;
};

} // namespace

void UtworzBazeKabla(const QString& APlik, TWariantBazy AWariant) {
    // Removed first so the schema is created in an empty file; the result is ignored, so a missing
    // file is no error.
    QFile::remove(APlik);
    TPolaczenie baza(APlik);
    UtworzSchemat(baza.Db());
    // Passport type 1 is a well (schema kind 2).
    baza.Wykonaj("INSERT INTO PASSPORT_TYPE (ID, ID_TYP_SCHEMA, NAZWA) VALUES (1, 2, 'Studnia')");
    baza.Wykonaj("INSERT INTO WEZEL (ID, ID_ELEMENT, ID_TYP_WEZLA, ID_PASSPORT_TYPE, ELEMENT) VALUES "
                 "(10, 100, 1, 1, 'S-1'), (11, 101, 1, 1, 'S-2'), (12, 102, 1, 1, 'S-3')");
    baza.Wykonaj("INSERT INTO TYP_SWIATLOWODU (ID, NAZWA) VALUES (1, 'ZW-NOTKtsd 12J')");
    baza.Wykonaj("INSERT INTO SWIATLOWOD (ID, NR, ID_TYP_SWIATLOWODU, DLUGOSC) VALUES (1, 'K1', 1, 120)");
    baza.Wykonaj("INSERT INTO WEZEL_KABEL (ID, ID_WEZEL, ID_ELEMENT, ID_TYP_ELEMENTU, LP) VALUES "
                 "(1, 10, 1, 101, 1), (2, 11, 1, 101, 2)");
    // WloknoNaTrasie ends the fibre at node 11 (S-2, on the route of WEZEL_KABEL rows 1 and 2);
    // otherwise it ends at 12 (S-3), which no WEZEL_KABEL row names.
    const int koniec = AWariant == TWariantBazy::WloknoNaTrasie ? 11 : 12;
    baza.Wykonaj("INSERT INTO WLOKNO (ID, ID_SWIATLOWOD, NR_WLOKNO, ID_WEZEL_1, ID_WEZEL_2, KOLOR) VALUES "
                 "(1, 1, '1', 10, " +
                 std::to_string(koniec) + ", 255)");
}

void WykonajNaBazie(const QString& APlik, const char* ASql) {
    TPolaczenie baza(APlik);
    baza.Wykonaj(ASql);
}

QString PlikUstawien() {
    const QString klucz = KluczUstawien(); // Software/Vorn/<T>/SchemaSettings
    // Field 2 of the key split on '/': "Software/Vorn/<T>/SchemaSettings" gives "<T>".
    const QString tytul = klucz.section(QLatin1Char('/'), 2, 2);
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vorn"), tytul).fileName();
}

void UsunUstawienia() {
    QFile::remove(PlikUstawien());
}

QProcessEnvironment SrodowiskoProgramu(const QString& AFolderUstawien, const QStringList& ADodatki) {
    QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
    srodowisko.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    srodowisko.insert(QStringLiteral("XDG_CONFIG_HOME"), AFolderUstawien);
    // The system's messages (strerror) and number formats of the C locale, whatever the machine's.
    srodowisko.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // Dropped so that variables set in the tester's own shell cannot reach the program.
    srodowisko.remove(QStringLiteral("VORNGIS_STANDIN_FAIL"));
    srodowisko.remove(QStringLiteral("VORNGIS_DATABASE"));
    for (const QString& dodatek : ADodatki)
        srodowisko.insert(dodatek.section(QLatin1Char('='), 0, 0), dodatek.section(QLatin1Char('='), 1));
    return srodowisko;
}

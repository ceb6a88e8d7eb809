// Runs a program under test to its end. The limit is generous: a loaded machine may run a
// program many times slower than an idle one, and a test must not fail for that.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <ostream>

// What a program run to its end gave: its exit code, or one of the two codes below; its
// standard output and its standard error.
struct TWynikProgramu {
    static constexpr int NieSkonczyl = -1; // could not be started, or did not end in time and was killed
    static constexpr int Awaria = -2;      // ended by a signal (a crash)
    int Kod = NieSkonczyl;
    QString Wyjscie;
    QString Bledy;
};

// How long a program may run before it is taken for hung: ten minutes.
constexpr int LimitProgramuMs = 10 * 60 * 1000;

// Runs AProgram with AArgumenty in ASrodowisko, in the folder AFolder (the test's working folder
// when empty), with nothing on its standard input.
TWynikProgramu
UruchomProgram(const QString& AProgram, const QStringList& AArgumenty,
               const QProcessEnvironment& ASrodowisko = QProcessEnvironment::systemEnvironment(),
               const QString& AFolder = {});

// Texts in test messages as text, not as arrays of characters.
inline void PrintTo(const QString& ATekst, std::ostream* AStrumien) {
    *AStrumien << '"' << ATekst.toStdString() << '"';
}

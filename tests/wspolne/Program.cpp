#include "Program.h"

#include <QProcess>

TWynikProgramu UruchomProgram(const QString& AProgram, const QStringList& AArgumenty,
                              const QProcessEnvironment& ASrodowisko, const QString& AFolder) {
    QProcess proces;
    proces.setProcessEnvironment(ASrodowisko);
    proces.setStandardInputFile(QProcess::nullDevice());
    if (!AFolder.isEmpty())
        proces.setWorkingDirectory(AFolder);
    proces.start(AProgram, AArgumenty);
    TWynikProgramu wynik;
    if (!proces.waitForStarted(LimitProgramuMs))
        return wynik;
    if (!proces.waitForFinished(LimitProgramuMs)) {
        proces.kill();
        proces.waitForFinished();
        wynik.Bledy = QString::fromUtf8(proces.readAllStandardError());
        return wynik;
    }
    wynik.Kod = proces.exitStatus() == QProcess::NormalExit ? proces.exitCode() : TWynikProgramu::Awaria;
    wynik.Wyjscie = QString::fromUtf8(proces.readAllStandardOutput());
    wynik.Bledy = QString::fromUtf8(proces.readAllStandardError());
    return wynik;
}

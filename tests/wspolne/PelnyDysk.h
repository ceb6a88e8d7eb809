// A full disk for tests, made inside the test's own folder: nothing of the machine's is
// written to, renamed over or removed.
//
// UrzadzeniePelne: a character device with the numbers of the system's always-full device
// (1, 7), made with mknod where the test may (as root). MalyDysk: a shell command run in a
// private mount namespace with a small tmpfs mounted on a folder of the test's own (unshare,
// as root); the mount is gone with the command. Where neither can be had, the test skips with
// the reason.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstring>

// The device's path, or empty with the reason in APowod.
inline std::string UrzadzeniePelne(const std::string& APlik, std::string& APowod) {
    if (::mknod(APlik.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
        APowod = "nie można utworzyć urządzenia pełnego dysku (mknod): " + std::string(std::strerror(errno));
        return {};
    }
    return APlik;
}

struct TWynikMalegoDysku {
    bool Mozliwy = false; // false: no private mount namespace here (APowod says why)
    QString Powod;
    int Kod = -1;    // the script's exit code
    QString Wyjscie; // its standard output
};

// Runs the sh script ASkrypt with "$1" a tmpfs of AKilobajty kB mounted on AFolder (an empty
// folder of the test's own) and "$2"... the arguments AArgumenty, in a private mount namespace.
inline TWynikMalegoDysku
MalyDysk(const QString& AFolder, int AKilobajty, const QString& ASkrypt, const QStringList& AArgumenty = {},
         const QProcessEnvironment& ASrodowisko = QProcessEnvironment::systemEnvironment()) {
    TWynikMalegoDysku Wynik;
    QProcess Proba;
    Proba.start(QStringLiteral("unshare"),
                {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
                 QStringLiteral("sh"), QStringLiteral("-c"),
                 QStringLiteral("mount -t tmpfs -o size=4k tmpfs \"$0\""), AFolder});
    if (!Proba.waitForFinished(60000) || Proba.exitStatus() != QProcess::NormalExit ||
        Proba.exitCode() != 0) {
        Wynik.Powod = QStringLiteral("brak prywatnej przestrzeni montowania (unshare --mount): ") +
                      QString::fromLocal8Bit(Proba.readAllStandardError()) + Proba.errorString();
        return Wynik;
    }
    Wynik.Mozliwy = true;
    QProcess Skrypt;
    Skrypt.setProcessEnvironment(ASrodowisko);
    QStringList Argumenty{
        QStringLiteral("--mount"),
        QStringLiteral("--propagation"),
        QStringLiteral("private"),
        QStringLiteral("sh"),
        QStringLiteral("-c"),
        QStringLiteral("mount -t tmpfs -o size=%1k tmpfs \"$1\" || exit 99\n").arg(AKilobajty) + ASkrypt,
        QStringLiteral("sh"),
        AFolder};
    Argumenty << AArgumenty;
    Skrypt.start(QStringLiteral("unshare"), Argumenty);
    Skrypt.waitForFinished(300000);
    Wynik.Kod = Skrypt.exitStatus() == QProcess::NormalExit ? Skrypt.exitCode() : -1;
    Wynik.Wyjscie =
        QString::fromUtf8(Skrypt.readAllStandardOutput()) + QString::fromUtf8(Skrypt.readAllStandardError());
    return Wynik;
}

#include "BledyWiersza.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <memory>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#endif

namespace {

#ifdef Q_OS_WIN
bool Uchwyt(DWORD AKtory) {
    const HANDLE uchwyt = GetStdHandle(AKtory);
    return uchwyt != nullptr && uchwyt != INVALID_HANDLE_VALUE && GetFileType(uchwyt) != FILE_TYPE_UNKNOWN;
}
#endif

} // namespace

void PrzylaczKonsole() {
#ifdef Q_OS_WIN
    if (Uchwyt(STD_ERROR_HANDLE) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    // Only the streams that lead nowhere: a redirected one stays as it is.
    if (!Uchwyt(STD_OUTPUT_HANDLE) && std::freopen("CONOUT$", "w", stdout))
        SetStdHandle(STD_OUTPUT_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stdout))));
    if (std::freopen("CONOUT$", "w", stderr))
        SetStdHandle(STD_ERROR_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stderr))));
#endif
}

bool JestKonsola() {
#ifdef Q_OS_WIN
    return Uchwyt(STD_ERROR_HANDLE);
#else
    return true;
#endif
}

void ZglosBladWiersza(const QString& ATytul, const QString& ATekst) {
    if (JestKonsola()) {
        std::fputs(ATekst.toUtf8().constData(), stderr);
        if (!ATekst.endsWith(QLatin1Char('\n')))
            std::fputc('\n', stderr);
        std::fflush(stderr);
        return;
    }
    std::unique_ptr<QApplication> wlasna;
    static int argc = 1;
    static char nazwa[] = "program";
    static char* argv[] = {nazwa, nullptr};
    if (!qApp)
        wlasna = std::make_unique<QApplication>(argc, argv);
    QMessageBox::critical(nullptr, ATytul, ATekst.trimmed());
}

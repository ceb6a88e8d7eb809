// rackface KIND ELEMENT_ID VIEW_TYPE VIEW_ID [host options]: the device view editor.
#include "BledyWiersza.h"
#include "StandinHost.h"
#include "TlumaczeniaQt.h"
#include "frmMain.h"

#include <QApplication>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

void Pomoc() {
    std::printf("Usage: rackface KIND ELEMENT_ID VIEW_TYPE VIEW_ID [host options]\n"
                "The device view editor (\"Edycja widoku urządzenia\").\n"
                "  KIND        WZOR_URZ, WZOR_PRZEL, URZADZENIE or PRZELACZNICA\n"
                "  ELEMENT_ID  id of the element (not an integer: 0)\n"
                "  VIEW_TYPE   view type (not an integer: 0)\n"
                "  VIEW_ID     view id, an integer\n"
                "With fewer than four parameters the window shows an empty view and reads nothing.\n"
                "Options:\n"
                "  --help                  this text\n%s",
                OpisOpcjiHosta().c_str());
}

} // namespace

int main(int argc, char** argv) {
    PrzylaczKonsole();
    // The help needs no window: asked for, it is printed before Qt looks for a display.
    for (int i = 1; i < argc && std::string(argv[i]) != "--"; ++i)
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            Pomoc();
            return 0;
        }
    QApplication aplikacja(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rackface"));
    // the editor speaks Polish, Qt's own dialogs included
    if (const QString brak = ZaladujTlumaczeniaQt(aplikacja); !brak.isEmpty())
        std::fprintf(stderr, "rackface: %s\n", qPrintable(brak));

    std::vector<std::string> argumenty;
    for (const QString& a : QApplication::arguments().mid(1))
        argumenty.push_back(a.toStdString());
    QStringList parametry;
    try {
        UstawOpcjeHosta(ParsujOpcjeHosta(argumenty));
        for (const std::string& a : argumenty) {
            if (a.size() > 1 && a[0] == '-' && a[1] == '-')
                throw std::invalid_argument("nieznana opcja " + a);
            parametry << QString::fromStdString(a);
        }
        if (parametry.size() > 4)
            throw std::invalid_argument("za dużo parametrów (najwyżej cztery)");
        if (!parametry.isEmpty() && !ZnanyRodzajElementu(parametry.front()))
            throw std::invalid_argument("nieznany rodzaj elementu " + parametry.front().toStdString() +
                                        " (dozwolone WZOR_URZ, WZOR_PRZEL, URZADZENIE, PRZELACZNICA)");
    } catch (const std::exception& e) {
        ZglosBladWiersza(QStringLiteral("Rackface"),
                         QStringLiteral("rackface: ") + QString::fromStdString(e.what()) +
                             QStringLiteral("\nrackface --help opisuje parametry i opcje."));
        return 2;
    }

    TMain okno(parametry, [] { return CoSchemaManager(); });
    okno.show();
    return QApplication::exec();
}

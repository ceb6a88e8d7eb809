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
            if (a == "--help" || a == "-h") {
                Pomoc();
                return 0;
            }
            if (a.size() > 1 && a[0] == '-' && a[1] == '-')
                throw std::invalid_argument("unknown option " + a);
            parametry << QString::fromStdString(a);
        }
        if (parametry.size() > 4)
            throw std::invalid_argument("too many parameters (four at most)");
        if (!parametry.isEmpty() && !ZnanyRodzajElementu(parametry.front()))
            throw std::invalid_argument("unknown element kind " + parametry.front().toStdString() +
                                        " (WZOR_URZ, WZOR_PRZEL, URZADZENIE or PRZELACZNICA)");
    } catch (const std::exception& e) {
        ZglosBladWiersza(QStringLiteral("Rackface"),
                         QStringLiteral("rackface: ") + QString::fromStdString(e.what()) +
                             QStringLiteral("\nrackface --help describes the parameters and options."));
        return 2;
    }

    TMain okno(parametry, [] { return CoSchemaManager(); });
    okno.show();
    return QApplication::exec();
}

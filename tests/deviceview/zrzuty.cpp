// Screenshots of the editor (picture, grid, ports, free-ports strip, one port selected) and
// of the port properties dialog, and the window after a new height is applied, for looking at them:
//   rackface_zrzuty FOLDER                                   a 24-port panel of its own
//   rackface_zrzuty FOLDER DB SYSTEM_DB KIND ID TYPE VIEW    an existing database
#include "Obraz.h"
#include "OknaDialogowe.h"
#include "PomocnikTestow.h"
#include "frmMain.h"
#include "srcWlasciwosciPortu.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <cstdio>

namespace {

// A 24-port panel: 2 rows of 12 sockets 10 x 8 mm at 3 pixels per millimetre.
std::vector<unsigned char> ObrazPanelu() {
    QImage obraz(1449, 132, QImage::Format_RGB32);
    QPainter p(&obraz);
    p.fillRect(obraz.rect(), QColor(70, 74, 80));
    p.fillRect(QRect(0, 0, 1449, 6), QColor(120, 124, 130));
    p.setPen(QColor(230, 230, 230));
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 14, QFont::Bold));
    p.drawText(QRect(1200, 40, 230, 50), Qt::AlignCenter, QStringLiteral("PANEL 24"));
    for (int i = 0; i < 12; ++i)
        for (int r = 0; r < 2; ++r) {
            const QRect gniazdo((40 + 14 * i) * 3, (8 + 18 * r) * 3, 30, 24);
            p.fillRect(gniazdo, QColor(20, 20, 22));
            p.fillRect(gniazdo.adjusted(8, 16, -8, 0), QColor(60, 60, 60));
            p.fillRect(QRect(gniazdo.left() + 2, gniazdo.top() + 2, 5, 3),
                       r == 0 ? QColor(40, 200, 60) : QColor(230, 160, 30));
        }
    p.end();
    QByteArray dane;
    QBuffer bufor(&dane);
    bufor.open(QIODevice::WriteOnly);
    obraz.save(&bufor, "JPG");
    return std::vector<unsigned char>(dane.begin(), dane.end());
}

} // namespace

int main(int argc, char** argv) {
    QApplication aplikacja(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/rackface-shots");
    QDir().mkpath(folder);

    TBazaTestowa baza;
    QStringList parametry{"URZADZENIE", "10", "1", "50"};
    std::string glowna = baza.Glowna(), systemowa = baza.Systemowa();
    if (argc >= 8) {
        glowna = argv[2];
        systemowa = argv[3];
        parametry = QStringList{argv[4], argv[5], argv[6], argv[7]};
    } else {
        baza.Urzadzenie(24, 4);
        baza.WykonajZBlobem("insert into WZOR_URZ_PODKLAD (ID, NAZWA_PLIKU, OBRAZ) values (7, "
                            "'VORN_WZOR_00000000000000000007.jpg', ?)",
                            ObrazPanelu());
        baza.Widok(483, 44, 7);
        // 16 of the 24 ports are on the view, on their sockets
        int id = 1;
        for (int i = 0; i < 8; ++i)
            for (int r = 0; r < 2; ++r, ++id)
                baza.PortWidoku(id, std::to_string(2 * i + r + 1), 40 + 14 * i, 8 + 18 * r, 10, 8);
    }

    auto host = std::make_shared<THostTestowy>(glowna, systemowa);
    TMain okno(parametry, [host] { return host; });
    okno.show();
    QApplication::processEvents();
    okno.cbSiatka->setChecked(true);
    okno.RysujWidok();
    // the second port selected
    if (okno.Porty.size() > 1) {
        const TPort& port = okno.Porty[1];
        okno.ZaznaczWPunkcie(QPoint(port.x * 3 + 1, port.y * 3 + 1));
        okno.RysujZaznaczenie(true);
    }
    QApplication::processEvents();
    const QString plikOkna = folder + QStringLiteral("/edytor.png");
    if (!okno.grab().save(plikOkna))
        return 1;

    if (okno.Zaznaczone.empty())
        return 0;
    TfrmWlasciwosciPortu& dialog = *okno.frmWlasciwosciPortu;
    dialog.edtNumer->setText(okno.Zaznaczone.front().nr);
    dialog.edtSzerokosc->setText(QString::number(okno.Zaznaczone.front().w));
    dialog.edtWysokosc->setText(QString::number(okno.Zaznaczone.front().h));
    dialog.show();
    QApplication::processEvents();
    const QString plikDialogu = folder + QStringLiteral("/wlasciwosci.png");
    if (!dialog.grab().save(plikDialogu))
        return 1;
    dialog.hide();
    // a new height applied by Enter in its box: the picture, the ports and the strip are drawn again
    okno.edMaksY->setText(QStringLiteral("60"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(okno.edMaksY, &enter);
    QApplication::processEvents();
    const QString plikRozmiaru = folder + QStringLiteral("/po-rozmiarze.png");
    if (!okno.grab().save(plikRozmiaru))
        return 1;
    std::printf("%s\n%s\n%s\n", qPrintable(plikOkna), qPrintable(plikDialogu), qPrintable(plikRozmiaru));
    okno.Zmodyfikowany = false;
    return 0;
}

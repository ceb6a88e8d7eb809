// Screenshots of the editing tools for looking at them: the view zoomed with rulers, rack-unit
// lines, kinds in colour and a drag in progress; the properties dialog with its templates; the
// row dialog; the face exported to PDF (1:1), PNG and SVG; the view at 8x; a drag past the
// view's edge, which will be refused; and the box a save shows when another editor saved the
// view in the meantime.
//   rackface_zrzuty_edycji FOLDER DB SYSTEM_DB KIND ID TYPE VIEW
#include "Obraz.h"
#include "OknaDialogowe.h"
#include "PlotnoWidoku.h"
#include "PomocnikTestow.h"
#include "frmMain.h"
#include "srcRzadPortow.h"
#include "srcWlasciwosciPortu.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTimer>
#include <cstdio>

namespace {

void Mysz(QWidget* AKontrolka, QEvent::Type ATyp, QPoint AP, Qt::MouseButtons APrzyciski) {
    QMouseEvent e(ATyp, AP, AKontrolka->mapToGlobal(AP), Qt::LeftButton, APrzyciski, Qt::NoModifier);
    QApplication::sendEvent(AKontrolka, &e);
}

bool Zapisz(QWidget& AOkno, const QString& APlik) {
    QApplication::processEvents();
    std::printf("%s\n", qPrintable(APlik));
    return AOkno.grab().save(APlik);
}

} // namespace

int main(int argc, char** argv) {
    QApplication aplikacja(argc, argv);
    if (argc < 8) {
        std::fprintf(stderr, "usage: rackface_zrzuty_edycji FOLDER DB SYSTEM_DB KIND ID TYPE VIEW\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    auto host = std::make_shared<THostTestowy>(argv[2], argv[3]);
    TMain okno(QStringList{argv[4], argv[5], argv[6], argv[7]}, [host] { return host; });
    OknaDialogowe().PokazModalnie = [](QDialog&) { return int(QDialog::Rejected); };
    // the load's messages go to the standard error instead of boxes that wait for a user
    for (auto* skrzynka : {&OknaDialogowe().Blad, &OknaDialogowe().Komunikat, &OknaDialogowe().Ostrzezenie})
        *skrzynka = [](QWidget*, const QString& ATekst) { std::fprintf(stderr, "%s\n", qPrintable(ATekst)); };
    okno.show();
    QApplication::processEvents();
    okno.cbSiatka->setChecked(true);
    okno.plotno->UstawPowiekszenie(1.5, QPoint(0, 0));
    okno.RysujWidok();
    bool dobrze = Zapisz(okno, folder + QStringLiteral("/edytor-powiekszony.png"));

    // every port selected and dragged by (+20, +10) mm, the mouse still down
    okno.ZaznaczWszystko();
    if (!okno.Porty.empty()) {
        const TPort& port = okno.Porty.front();
        const QPoint od = ((QPointF(port.x * 3 + 2, port.y * 3 + 2)) * 1.5).toPoint();
        const QPoint doP = od + QPoint(90, 45);
        Mysz(okno.imgZdjecie, QEvent::MouseButtonPress, od, Qt::LeftButton);
        Mysz(okno.imgZdjecie, QEvent::MouseMove, od + QPoint(45, 20), Qt::LeftButton);
        Mysz(okno.imgZdjecie, QEvent::MouseMove, doP, Qt::LeftButton);
        dobrze = Zapisz(okno, folder + QStringLiteral("/edytor-przeciaganie.png")) && dobrze;
        okno.Anuluj();
        Mysz(okno.imgZdjecie, QEvent::MouseButtonRelease, doP, Qt::NoButton);
    }

    okno.plotno->Dopasuj();
    dobrze = Zapisz(okno, folder + QStringLiteral("/edytor-caly.png")) && dobrze;

    TfrmWlasciwosciPortu& dialog = *okno.frmWlasciwosciPortu;
    dialog.edtSzerokosc->setText(QStringLiteral("13"));
    dialog.edtWysokosc->setText(QStringLiteral("10"));
    dialog.edtPozycjaX->setText(QStringLiteral("20"));
    dialog.edtPozycjaY->setText(QStringLiteral("30"));
    dialog.show();
    dobrze = Zapisz(dialog, folder + QStringLiteral("/wlasciwosci-wzorce.png")) && dobrze;
    dialog.hide();
    okno.frmRzadPortow->Przygotuj(okno.WolnePorty, 10, 8);
    okno.frmRzadPortow->show();
    dobrze = Zapisz(*okno.frmRzadPortow, folder + QStringLiteral("/rzad-portow.png")) && dobrze;
    okno.frmRzadPortow->hide();

    for (const char* rozszerzenie : {"pdf", "png", "svg"}) {
        const QString plik = folder + QStringLiteral("/twarz.") + QLatin1String(rozszerzenie);
        OknaDialogowe().ZapiszPlik = [plik](QWidget*, const QString&, const QString&) { return plik; };
        try {
            okno.Eksportuj(QLatin1String(rozszerzenie));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            dobrze = false;
        }
        std::printf("%s\n", qPrintable(plik));
    }
    // the view at 8x about its first port, the grid on
    okno.plotno->UstawPowiekszenie(8);
    if (!okno.Porty.empty())
        okno.plotno->Przewijanie()->ensureVisible(okno.Porty.front().x * 24, okno.Porty.front().y * 24, 200,
                                                  150);
    dobrze = Zapisz(okno, folder + QStringLiteral("/edytor-8x.png")) && dobrze;
    okno.plotno->UstawPowiekszenie(1);

    // the first port dragged past the view's right edge: the drop will be refused
    if (!okno.Porty.empty()) {
        const TPort port = okno.Porty.front();
        const QPoint od(port.x * 3 + 2, port.y * 3 + 2);
        QMouseEvent klik(QEvent::MouseButtonPress, od, okno.imgZdjecie->mapToGlobal(od), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(okno.imgZdjecie, &klik);
        Mysz(okno.imgZdjecie, QEvent::MouseButtonRelease, od, Qt::NoButton);
        Mysz(okno.imgZdjecie, QEvent::MouseButtonPress, od, Qt::LeftButton);
        const QPoint poza(okno.imgZdjecie->Plotno().width() + 30, od.y());
        Mysz(okno.imgZdjecie, QEvent::MouseMove, poza, Qt::LeftButton);
        dobrze = Zapisz(okno, folder + QStringLiteral("/edytor-odmowa-upuszczenia.png")) && dobrze;
        Mysz(okno.imgZdjecie, QEvent::MouseButtonRelease, poza, Qt::NoButton);
    }

    // a second editor of the same view saves first; this one's save is refused with a box
    if (!okno.Porty.empty()) {
        TMain drugie(QStringList{argv[4], argv[5], argv[6], argv[7]}, [host] { return host; });
        drugie.show();
        QApplication::processEvents();
        drugie.ZaznaczWszystko();
        drugie.btnUsunClick();
        drugie.btnZapiszClick();
        drugie.hide();
        okno.ZaznaczWszystko();
        okno.PrzesunKlawiszem(1, 0);
        OknaDialogowe().Pytanie = [&](QWidget* AWlasciciel, const QString& ATekst, const QString& ATytul) {
            QTimer::singleShot(300, [&] {
                if (auto* pudelko = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    dobrze = Zapisz(*pudelko, folder + QStringLiteral("/zapis-konflikt.png")) && dobrze;
                    pudelko->reject();
                }
            });
            return QMessageBox::warning(AWlasciciel, ATytul, ATekst, QMessageBox::Yes | QMessageBox::No) ==
                   QMessageBox::Yes;
        };
        okno.btnZapiszClick();
    }
    okno.Zmodyfikowany = false;
    return dobrze ? 0 : 1;
}

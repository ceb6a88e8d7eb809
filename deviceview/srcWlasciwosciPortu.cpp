#include "srcWlasciwosciPortu.h"

#include "FormatLiczb.h"
#include "OknaDialogowe.h"
#include "WzorceRozmiarow.h"

#include <QComboBox>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmWlasciwosciPortu::TfrmWlasciwosciPortu(QWidget* AOwner)
    : QDialog(AOwner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Właściwości portu"));
    setFont(CzcionkaOkna());
    setFixedSize(265, 214);

    lblNumer = new QLabel(QStringLiteral("Numer portu"), this);
    lblNumer->setGeometry(16, 20, 96, 13);
    edtNumer = new QLineEdit(this);
    edtNumer->setGeometry(120, 16, 129, 21);
    edtNumer->setReadOnly(true);

    lblSzerokosc = new QLabel(QStringLiteral("Szerokość portu"), this);
    lblSzerokosc->setGeometry(16, 52, 96, 13);
    edtSzerokosc = new QLineEdit(this);
    edtSzerokosc->setGeometry(120, 48, 97, 21);
    lblSzerokoscMm = new QLabel(QStringLiteral("mm"), this);
    lblSzerokoscMm->setGeometry(224, 52, 25, 13);

    lblWysokosc = new QLabel(QStringLiteral("Wysokość portu"), this);
    lblWysokosc->setGeometry(16, 84, 96, 13);
    edtWysokosc = new QLineEdit(this);
    edtWysokosc->setGeometry(120, 80, 97, 21);
    lblWysokoscMm = new QLabel(QStringLiteral("mm"), this);
    lblWysokoscMm->setGeometry(224, 84, 25, 13);

    lblWzorzec = new QLabel(QStringLiteral("Wzorzec"), this);
    lblWzorzec->setGeometry(16, 116, 96, 13);
    cbWzorzec = new QComboBox(this);
    cbWzorzec->setGeometry(120, 112, 129, 21);
    PodlaczWzorce(cbWzorzec, edtSzerokosc, edtWysokosc);

    lblPozycja = new QLabel(QStringLiteral("Położenie x, y"), this);
    lblPozycja->setGeometry(16, 148, 96, 13);
    edtPozycjaX = new QLineEdit(this);
    edtPozycjaX->setGeometry(120, 144, 42, 21);
    lblPozycjaX = new QLabel(QStringLiteral(","), this);
    lblPozycjaX->setGeometry(166, 148, 6, 13);
    edtPozycjaY = new QLineEdit(this);
    edtPozycjaY->setGeometry(175, 144, 42, 21);
    lblPozycjaMm = new QLabel(QStringLiteral("mm"), this);
    lblPozycjaMm->setGeometry(224, 148, 25, 13);

    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setGeometry(92, 180, 75, 25);
    btnOk->setDefault(true);
    btnAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    btnAnuluj->setGeometry(174, 180, 75, 25);

    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmWlasciwosciPortu::btnOkClick() {
    const auto poprawny = [this](QLineEdit* AEdit, const QString& ANazwa, int AMaks) {
        int mm = 0;
        QString blad;
        if (!ProbujNaCalkowita(AEdit->text(), mm))
            blad = QStringLiteral("Nieprawidłowo wprowadzona %1 portu").arg(ANazwa);
        else if (mm < 1 || mm > AMaks)
            blad =
                QStringLiteral("Nieprawidłowo wprowadzona %1 portu: %2 mm; dozwolone od 1 do %3 mm (rozmiar "
                               "widoku)")
                    .arg(ANazwa)
                    .arg(mm)
                    .arg(AMaks);
        if (blad.isEmpty())
            return true;
        OknaDialogowe().Komunikat(this, blad);
        AEdit->setFocus();
        AEdit->selectAll();
        return false;
    };
    // the position of a single port: a whole number of mm inside the view (a port that would
    // then reach past the view's edge is moved in by the main window)
    const auto polozenie = [this](QLineEdit* AEdit, const QString& ANazwa, int AMaks) {
        int mm = 0;
        if (!AEdit->isEnabled() || (ProbujNaCalkowita(AEdit->text(), mm) && mm >= 0 && mm < AMaks))
            return true;
        OknaDialogowe().Komunikat(this,
                                  QStringLiteral("Nieprawidłowo wprowadzone położenie %1 portu; dozwolone "
                                                 "od 0 do %2 mm")
                                      .arg(ANazwa)
                                      .arg(AMaks - 1));
        AEdit->setFocus();
        AEdit->selectAll();
        return false;
    };
    if (poprawny(edtSzerokosc, QStringLiteral("szerokość"), MaksSzerokosc) &&
        poprawny(edtWysokosc, QStringLiteral("wysokość"), MaksWysokosc) &&
        polozenie(edtPozycjaX, QStringLiteral("x"), MaksSzerokosc) &&
        polozenie(edtPozycjaY, QStringLiteral("y"), MaksWysokosc))
        accept();
}

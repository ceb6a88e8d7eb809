#include "srcWlasciwosciPortu.h"

#include "FormatLiczb.h"
#include "OknaDialogowe.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmWlasciwosciPortu::TfrmWlasciwosciPortu(QWidget* AOwner)
    : QDialog(AOwner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Właściwości portu"));
    setFont(CzcionkaOkna());
    setFixedSize(265, 150);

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

    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setGeometry(92, 116, 75, 25);
    btnOk->setDefault(true);
    btnAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    btnAnuluj->setGeometry(174, 116, 75, 25);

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
    if (poprawny(edtSzerokosc, QStringLiteral("szerokość"), MaksSzerokosc) &&
        poprawny(edtWysokosc, QStringLiteral("wysokość"), MaksWysokosc))
        accept();
}

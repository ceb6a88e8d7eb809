#include "srcRzadPortow.h"

#include "FormatLiczb.h"
#include "NarzedziaPortow.h"
#include "OknaDialogowe.h"
#include "RodzajePortow.h"
#include "WzorceRozmiarow.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <numeric>

TfrmRzadPortow::TfrmRzadPortow(QWidget* AOwner)
    : QDialog(AOwner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Wstaw rząd portów"));
    setFont(CzcionkaOkna());

    auto* uklad = new QFormLayout(this);
    lblPierwszy = new QLabel(QStringLiteral("Pierwszy port"), this);
    cbPierwszy = new QComboBox(this);
    uklad->addRow(lblPierwszy, cbPierwszy);
    lblLiczba = new QLabel(QStringLiteral("Liczba portów"), this);
    edtLiczba = new QLineEdit(QStringLiteral("12"), this);
    uklad->addRow(lblLiczba, edtLiczba);
    lblPodzialka = new QLabel(QStringLiteral("Podziałka [mm]"), this);
    edtPodzialka = new QLineEdit(QStringLiteral("12,5"), this);
    uklad->addRow(lblPodzialka, edtPodzialka);
    rbPoziomo = new QRadioButton(QStringLiteral("poziomo"), this);
    rbPionowo = new QRadioButton(QStringLiteral("pionowo"), this);
    rbPoziomo->setChecked(true);
    auto* kierunek = new QHBoxLayout;
    kierunek->addWidget(rbPoziomo);
    kierunek->addWidget(rbPionowo);
    uklad->addRow(QStringLiteral("Kierunek"), kierunek);
    lblWzorzec = new QLabel(QStringLiteral("Wzorzec"), this);
    cbWzorzec = new QComboBox(this);
    uklad->addRow(lblWzorzec, cbWzorzec);
    lblRozmiar = new QLabel(QStringLiteral("Rozmiar portu [mm]"), this);
    edtSzerokosc = new QLineEdit(QStringLiteral("10"), this);
    edtWysokosc = new QLineEdit(QStringLiteral("8"), this);
    auto* rozmiar = new QHBoxLayout;
    rozmiar->addWidget(edtSzerokosc);
    rozmiar->addWidget(new QLabel(QStringLiteral("x"), this));
    rozmiar->addWidget(edtWysokosc);
    uklad->addRow(lblRozmiar, rozmiar);
    PodlaczWzorce(cbWzorzec, edtSzerokosc, edtWysokosc);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setDefault(true);
    btnAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    przyciski->addWidget(btnOk);
    przyciski->addWidget(btnAnuluj);
    uklad->addRow(przyciski);

    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmRzadPortow::Przygotuj(const std::vector<TPustyPort>& AWolne, int AW, int AH) {
    setResult(QDialog::Rejected);
    FWolnych = static_cast<int>(AWolne.size());
    FKolejnosc.resize(AWolne.size());
    std::iota(FKolejnosc.begin(), FKolejnosc.end(), 0);
    std::stable_sort(FKolejnosc.begin(), FKolejnosc.end(),
                     [&](std::size_t A, std::size_t B) { return NumerPrzed(AWolne[A].nr, AWolne[B].nr); });
    cbPierwszy->clear();
    for (const std::size_t i : FKolejnosc) {
        const int kod = KodRodzaju(AWolne[i].telekom, AWolne[i].para_cu);
        cbPierwszy->addItem(QStringLiteral("%1 (%2)").arg(AWolne[i].nr, NazwaRodzaju(kod)));
    }
    edtSzerokosc->setText(QString::number(AW));
    edtWysokosc->setText(QString::number(AH));
}

void TfrmRzadPortow::btnOkClick() {
    const auto zle = [this](QLineEdit* APole, const QString& ATekst) {
        OknaDialogowe().Komunikat(this, ATekst);
        APole->setFocus();
        APole->selectAll();
    };
    if (cbPierwszy->currentIndex() < 0) {
        OknaDialogowe().Komunikat(this, QStringLiteral("Urządzenie nie ma wolnych portów"));
        return;
    }
    TUstawieniaRzedu u;
    u.Pierwszy = FKolejnosc[static_cast<std::size_t>(cbPierwszy->currentIndex())];
    if (!ProbujNaCalkowita(edtLiczba->text().trimmed(), u.Liczba) || u.Liczba < 1 || u.Liczba > FWolnych)
        return zle(edtLiczba,
                   QStringLiteral("Liczba portów musi być liczbą całkowitą od 1 do %1").arg(FWolnych));
    if (!TFormatLiczb().ProbujNaLiczbe(edtPodzialka->text().trimmed(), u.Podzialka) || u.Podzialka <= 0 ||
        u.Podzialka > 10000)
        return zle(edtPodzialka, QStringLiteral("Nieprawidłowo wprowadzona podziałka (liczba dodatnia w mm, "
                                                "przecinek dziesiętny)"));
    if (!ProbujNaCalkowita(edtSzerokosc->text().trimmed(), u.W) || u.W < 1 || u.W > 10000)
        return zle(edtSzerokosc, QStringLiteral("Nieprawidłowo wprowadzona szerokość portu"));
    if (!ProbujNaCalkowita(edtWysokosc->text().trimmed(), u.H) || u.H < 1 || u.H > 10000)
        return zle(edtWysokosc, QStringLiteral("Nieprawidłowo wprowadzona wysokość portu"));
    u.Pionowo = rbPionowo->isChecked();
    FUstawienia = u;
    accept();
}

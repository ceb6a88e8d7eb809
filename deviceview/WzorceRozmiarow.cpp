#include "WzorceRozmiarow.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

QString TWzorzecRozmiaru::Opis() const {
    return QStringLiteral("%1 (%2 × %3 mm)").arg(Nazwa).arg(W).arg(H);
}

const std::vector<TWzorzecRozmiaru>& WzorceRozmiarow() {
    static const std::vector<TWzorzecRozmiaru> wzorce{
        {QStringLiteral("LC duplex"), 13, 10}, {QStringLiteral("SC simplex"), 13, 10},
        {QStringLiteral("SC duplex"), 26, 10}, {QStringLiteral("E2000"), 13, 10},
        {QStringLiteral("RJ45"), 16, 14},      {QStringLiteral("Klatka SFP"), 14, 10},
        {QStringLiteral("ST"), 11, 11},
    };
    return wzorce;
}

int WzorzecORozmiarze(int AW, int AH) {
    const auto& wzorce = WzorceRozmiarow();
    for (std::size_t i = 0; i < wzorce.size(); ++i)
        if (wzorce[i].W == AW && wzorce[i].H == AH)
            return static_cast<int>(i);
    return -1;
}

void PodlaczWzorce(QComboBox* ACombo, QLineEdit* ASzerokosc, QLineEdit* AWysokosc) {
    ACombo->clear();
    ACombo->addItem(QStringLiteral("własny rozmiar"));
    for (const TWzorzecRozmiaru& wzorzec : WzorceRozmiarow())
        ACombo->addItem(wzorzec.Opis());
    // the list shows whole names even where the box is narrow
    ACombo->view()->setMinimumWidth(ACombo->sizeHint().width());
    QObject::connect(ACombo, &QComboBox::activated, ACombo, [=](int AIndeks) {
        if (AIndeks < 1)
            return;
        const TWzorzecRozmiaru& wzorzec = WzorceRozmiarow()[static_cast<std::size_t>(AIndeks - 1)];
        ASzerokosc->setText(QString::number(wzorzec.W));
        AWysokosc->setText(QString::number(wzorzec.H));
    });
    const auto pokaz = [=] {
        bool w = false, h = false;
        const int szer = ASzerokosc->text().trimmed().toInt(&w), wys = AWysokosc->text().trimmed().toInt(&h);
        const int indeks = w && h ? WzorzecORozmiarze(szer, wys) : -1;
        // a size that two templates share keeps the one chosen
        if (ACombo->currentIndex() > 0 && w && h &&
            WzorceRozmiarow()[static_cast<std::size_t>(ACombo->currentIndex() - 1)].W == szer &&
            WzorceRozmiarow()[static_cast<std::size_t>(ACombo->currentIndex() - 1)].H == wys)
            return;
        ACombo->setCurrentIndex(indeks + 1);
    };
    QObject::connect(ASzerokosc, &QLineEdit::textChanged, ACombo, pokaz);
    QObject::connect(AWysokosc, &QLineEdit::textChanged, ACombo, pokaz);
    pokaz();
}

// Port properties: the number (read only), width and height of the selected ports in mm, a
// size template, and the position of a single port in mm.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmWlasciwosciPortu : public QDialog {
    Q_OBJECT
public:
    explicit TfrmWlasciwosciPortu(QWidget* AOwner);

    QLabel* lblNumer;
    QLineEdit* edtNumer;
    QLabel* lblSzerokosc;
    QLineEdit* edtSzerokosc;
    QLabel* lblSzerokoscMm;
    QLabel* lblWysokosc;
    QLineEdit* edtWysokosc;
    QLabel* lblWysokoscMm;
    QLabel* lblWzorzec;
    QComboBox* cbWzorzec;
    QLabel* lblPozycja;
    QLineEdit* edtPozycjaX;
    QLabel* lblPozycjaX;
    QLineEdit* edtPozycjaY;
    QLabel* lblPozycjaMm;
    QPushButton* btnOk;
    QPushButton* btnAnuluj;

    // Tells which of the two sizes is not a whole number, then closes with OK in every case;
    // the main window reads the sizes again.
    void btnOkClick();
};

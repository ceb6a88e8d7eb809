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

    // The largest width and height a port may have, in mm (the view's size).
    int MaksSzerokosc = 0;
    int MaksWysokosc = 0;

    // Closes with OK when both sizes are whole numbers of millimetres from 1 up to the view's
    // size; otherwise tells which one is wrong and stays open with it selected for correcting.
    void btnOkClick();
};

// Port properties: the number (read only), width and height of the selected ports in mm.
#pragma once

#include <QDialog>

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
    QPushButton* btnOk;
    QPushButton* btnAnuluj;

    // Tells which of the two sizes is not a whole number, then closes with OK in every case;
    // the main window reads the sizes again.
    void btnOkClick();
};

// "Wstaw rząd portów": N free ports in number order from a chosen first port, at a pitch in mm,
// to the right or downwards; the row starts where the user then clicks on the view.
#pragma once

#include "PortyWidoku.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// What the dialog gives when it closes with OK.
struct TUstawieniaRzedu {
    std::size_t Pierwszy = 0; // index into the free ports
    int Liczba = 0;
    double Podzialka = 0; // mm
    bool Pionowo = false;
    int W = 10, H = 8; // size of each port in mm
};

class TfrmRzadPortow : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRzadPortow(QWidget* AOwner);

    QLabel* lblPierwszy;
    QComboBox* cbPierwszy;
    QLabel* lblLiczba;
    QLineEdit* edtLiczba;
    QLabel* lblPodzialka;
    QLineEdit* edtPodzialka;
    QRadioButton* rbPoziomo;
    QRadioButton* rbPionowo;
    QLabel* lblWzorzec;
    QComboBox* cbWzorzec;
    QLabel* lblRozmiar;
    QLineEdit* edtSzerokosc;
    QLineEdit* edtWysokosc;
    QPushButton* btnOk;
    QPushButton* btnAnuluj;

    // The free ports offered as the first one, in number order, and the size offered.
    void Przygotuj(const std::vector<TPustyPort>& AWolne, int AW, int AH);
    const TUstawieniaRzedu& Ustawienia() const { return FUstawienia; }

    // Checks every value; a wrong one is named, highlighted, and the dialog stays open.
    void btnOkClick();

private:
    std::vector<std::size_t> FKolejnosc; // combo item -> index into the free ports
    int FWolnych = 0;
    TUstawieniaRzedu FUstawienia;
};

// Port size templates: the faces of common connectors as they sit on a device or a panel,
// in whole millimetres (width x height, as mounted upright on a horizontal panel). The
// README lists where each size comes from.
#pragma once

#include <QString>
#include <vector>

struct TWzorzecRozmiaru {
    QString Nazwa;
    int W = 0, H = 0; // mm
    // "LC duplex (13 × 10 mm)"
    QString Opis() const;
};

const std::vector<TWzorzecRozmiaru>& WzorceRozmiarow();

// Index of the template of exactly this size, or -1.
int WzorzecORozmiarze(int AW, int AH);

class QComboBox;
class QLineEdit;

// Fills ACombo with "własny rozmiar" and the templates; choosing one writes its size into the
// two edits, and typing a size shows the template of that size (or "własny rozmiar").
void PodlaczWzorce(QComboBox* ACombo, QLineEdit* ASzerokosc, QLineEdit* AWysokosc);

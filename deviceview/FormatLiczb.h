// Number format of the size boxes: "," as the decimal separator and the no-break
// space (U+00A0) as the thousands separator. A point is not a decimal separator.
#pragma once

#include <QString>
#include <stdexcept>

struct TFormatLiczb {
    QChar DecimalSeparator = QLatin1Char(',');
    QChar ThousandSeparator = QChar(0x00A0);

    // Reads a decimal number such as "482,6", "-3", "1\u00A0024,5" or "1,5E2"; thousands
    // separators are allowed only between groups of three digits. Raises EKonwersja otherwise.
    double NaLiczbe(const QString& ATekst) const;
    // True and the value in AWynik when the text is a number of this format.
    bool ProbujNaLiczbe(const QString& ATekst, double& AWynik) const;
    // Writes a number with up to 15 significant digits, no thousands separators and
    // no trailing zeros: 103.716 -> "103,716", 483 -> "483".
    QString ZLiczby(double AWartosc) const;
};

// A text that is not a number where one is needed; the message names the text.
class EKonwersja : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Rounds half away from zero to a whole number (sizes and positions in millimetres).
int Zaokraglij(double AWartosc);
// Reads a whole decimal number ("12", "-3"); raises EKonwersja otherwise.
int NaCalkowita(const QString& ATekst);
bool ProbujNaCalkowita(const QString& ATekst, int& AWynik);

#include "FormatLiczb.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {
EKonwersja BladKonwersji(const QString& ATekst, const char* ARodzaj) {
    return EKonwersja(QStringLiteral("\"%1\" nie jest poprawną liczbą %2")
                          .arg(ATekst, QString::fromUtf8(ARodzaj))
                          .toStdString());
}
} // namespace

bool TFormatLiczb::ProbujNaLiczbe(const QString& ATekst, double& AWynik) const {
    const QString tekst = ATekst.trimmed();
    const QString dec = QRegularExpression::escape(QString(DecimalSeparator));
    const QString tys = QRegularExpression::escape(QString(ThousandSeparator));
    // sign, digits (optionally grouped by threes), fraction, exponent
    const QRegularExpression wzorzec(
        QStringLiteral("^([+-]?)(\\d+|\\d{1,3}(?:%1\\d{3})+)(?:%2(\\d*))?(?:[eE]([+-]?\\d+))?$")
            .arg(tys, dec));
    const QRegularExpressionMatch m = wzorzec.match(tekst);
    if (!m.hasMatch())
        return false;
    QString calosc = m.captured(2);
    calosc.remove(ThousandSeparator);
    QString c = m.captured(1) + calosc + QLatin1Char('.') + m.captured(3) + QLatin1Char('0');
    if (!m.captured(4).isEmpty())
        c += QLatin1Char('e') + m.captured(4);
    bool ok = false;
    const double wartosc = c.toDouble(&ok);
    if (!ok || !std::isfinite(wartosc))
        return false;
    AWynik = wartosc;
    return true;
}

double TFormatLiczb::NaLiczbe(const QString& ATekst) const {
    double wynik = 0;
    if (!ProbujNaLiczbe(ATekst, wynik))
        throw BladKonwersji(ATekst, "zmiennoprzecinkową");
    return wynik;
}

QString TFormatLiczb::ZLiczby(double AWartosc) const {
    QString tekst = QString::number(AWartosc, 'g', 15);
    tekst.replace(QLatin1Char('.'), DecimalSeparator);
    return tekst;
}

int Zaokraglij(double AWartosc) {
    const double r = std::round(AWartosc);
    if (!(r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max()))
        throw EKonwersja(QStringLiteral("Liczba %1 jest poza zakresem").arg(AWartosc).toStdString());
    return static_cast<int>(r);
}

bool ProbujNaCalkowita(const QString& ATekst, int& AWynik) {
    static const QRegularExpression wzorzec(QStringLiteral("^[+-]?\\d+$"));
    const QString tekst = ATekst.trimmed();
    bool ok = false;
    const int wartosc = tekst.toInt(&ok);
    if (!wzorzec.match(tekst).hasMatch() || !ok)
        return false;
    AWynik = wartosc;
    return true;
}

int NaCalkowita(const QString& ATekst) {
    int wynik = 0;
    if (!ProbujNaCalkowita(ATekst, wynik))
        throw BladKonwersji(ATekst, "całkowitą");
    return wynik;
}

#include "EksportWidoku.h"

#include "RodzajePortow.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <stdexcept>

namespace {

QSizeF RozmiarStrony(const TTwarzUrzadzenia& ATwarz) {
    return QSizeF(ATwarz.W + 2 * MarginesEksportu, ATwarz.H + 2 * MarginesEksportu + WysokoscPodpisu);
}

[[noreturn]] void Blad(const QString& APlik, const QString& APowod) {
    throw std::runtime_error(QStringLiteral("Nie można zapisać pliku \"%1\": %2")
                                 .arg(QFileInfo(APlik).fileName(), APowod)
                                 .toStdString());
}

void Zatwierdz(QSaveFile& APlik) {
    if (!APlik.commit())
        Blad(APlik.fileName(), APlik.errorString());
}

void Pdf(const TTwarzUrzadzenia& ATwarz, QSaveFile& APlik) {
    QPdfWriter pdf(&APlik);
    pdf.setTitle(ATwarz.Podpis());
    pdf.setCreator(QStringLiteral("Rackface"));
    pdf.setResolution(1200);
    pdf.setPageSize(
        QPageSize(RozmiarStrony(ATwarz), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter malarz(&pdf);
    malarz.scale(pdf.resolution() / 25.4, pdf.resolution() / 25.4);
    RysujTwarz(malarz, ATwarz);
    if (!malarz.end())
        Blad(APlik.fileName(), QStringLiteral("błąd zapisu PDF"));
}

void Png(const TTwarzUrzadzenia& ATwarz, QSaveFile& APlik) {
    const QSizeF strona = RozmiarStrony(ATwarz) * PikseliNaMmPng;
    QImage obraz(strona.toSize(), QImage::Format_RGB32);
    obraz.fill(Qt::white);
    obraz.setDotsPerMeterX(PikseliNaMmPng * 1000);
    obraz.setDotsPerMeterY(PikseliNaMmPng * 1000);
    QPainter malarz(&obraz);
    malarz.setRenderHint(QPainter::Antialiasing);
    malarz.scale(PikseliNaMmPng, PikseliNaMmPng);
    RysujTwarz(malarz, ATwarz);
    malarz.end();
    if (!obraz.save(&APlik, "PNG"))
        Blad(APlik.fileName(), APlik.errorString());
}

QString Liczba(double AWartosc) {
    return QString::number(AWartosc, 'g', 10);
}

QString KolorSvg(const QColor& AKolor) {
    return AKolor.name(QColor::HexRgb);
}

// One element per port with its number and kind as data; the picture embedded as JPEG.
void Svg(const TTwarzUrzadzenia& ATwarz, QSaveFile& APlik) {
    const QSizeF strona = RozmiarStrony(ATwarz);
    QXmlStreamWriter x(&APlik);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeStartElement(QStringLiteral("svg"));
    x.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    x.writeNamespace(QStringLiteral("http://www.w3.org/1999/xlink"), QStringLiteral("xlink"));
    x.writeAttribute(QStringLiteral("width"), Liczba(strona.width()) + QStringLiteral("mm"));
    x.writeAttribute(QStringLiteral("height"), Liczba(strona.height()) + QStringLiteral("mm"));
    x.writeAttribute(QStringLiteral("viewBox"),
                     QStringLiteral("0 0 %1 %2").arg(Liczba(strona.width()), Liczba(strona.height())));
    x.writeTextElement(QStringLiteral("title"), ATwarz.Podpis());
    x.writeStartElement(QStringLiteral("g"));
    x.writeAttribute(QStringLiteral("id"), QStringLiteral("twarz"));
    x.writeAttribute(QStringLiteral("data-nazwa"), ATwarz.Nazwa);
    x.writeAttribute(QStringLiteral("data-rodzaj"), ATwarz.Rodzaj);
    x.writeAttribute(QStringLiteral("data-widok"), ATwarz.Widok);
    x.writeAttribute(QStringLiteral("data-data"), ATwarz.Data.toString(Qt::ISODate));
    x.writeAttribute(QStringLiteral("transform"),
                     QStringLiteral("translate(%1 %1)").arg(Liczba(MarginesEksportu)));
    if (!ATwarz.Podklad.isNull()) {
        QByteArray jpeg;
        QBuffer bufor(&jpeg);
        bufor.open(QIODevice::WriteOnly);
        ATwarz.Podklad.save(&bufor, "JPG");
        x.writeEmptyElement(QStringLiteral("image"));
        x.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
        x.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
        x.writeAttribute(QStringLiteral("width"), QString::number(ATwarz.W));
        x.writeAttribute(QStringLiteral("height"), QString::number(ATwarz.H));
        x.writeAttribute(QStringLiteral("preserveAspectRatio"), QStringLiteral("none"));
        x.writeAttribute(QStringLiteral("xlink:href"),
                         QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(jpeg.toBase64()));
    }
    x.writeEmptyElement(QStringLiteral("rect"));
    x.writeAttribute(QStringLiteral("width"), QString::number(ATwarz.W));
    x.writeAttribute(QStringLiteral("height"), QString::number(ATwarz.H));
    x.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
    x.writeAttribute(QStringLiteral("stroke"), QStringLiteral("#000000"));
    x.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("0.3"));
    for (const TPort& port : ATwarz.Porty) {
        const int kod = KodRodzaju(port.telekom, port.para_cu);
        x.writeStartElement(QStringLiteral("g"));
        x.writeAttribute(QStringLiteral("class"), QStringLiteral("port"));
        x.writeAttribute(QStringLiteral("data-nr"), port.nr);
        x.writeAttribute(QStringLiteral("data-rodzaj"), QString::number(kod));
        x.writeEmptyElement(QStringLiteral("rect"));
        x.writeAttribute(QStringLiteral("x"), QString::number(port.x));
        x.writeAttribute(QStringLiteral("y"), QString::number(port.y));
        x.writeAttribute(QStringLiteral("width"), QString::number(port.w));
        x.writeAttribute(QStringLiteral("height"), QString::number(port.h));
        x.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
        x.writeAttribute(QStringLiteral("stroke"), KolorSvg(KolorRodzaju(kod)));
        x.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("0.4"));
        x.writeStartElement(QStringLiteral("text"));
        x.writeAttribute(QStringLiteral("x"), Liczba(port.x + port.w / 2.0));
        x.writeAttribute(QStringLiteral("y"), Liczba(port.y + port.h / 2.0));
        x.writeAttribute(QStringLiteral("font-family"), QStringLiteral("Arial, sans-serif"));
        x.writeAttribute(QStringLiteral("font-size"), QStringLiteral("3"));
        x.writeAttribute(QStringLiteral("text-anchor"), QStringLiteral("middle"));
        x.writeAttribute(QStringLiteral("dominant-baseline"), QStringLiteral("central"));
        x.writeAttribute(QStringLiteral("fill"), KolorSvg(KolorRodzaju(kod)));
        x.writeCharacters(port.nr);
        x.writeEndElement(); // text
        x.writeEndElement(); // g
    }
    x.writeEndElement(); // g
    x.writeStartElement(QStringLiteral("text"));
    x.writeAttribute(QStringLiteral("x"), Liczba(MarginesEksportu));
    x.writeAttribute(QStringLiteral("y"), Liczba(MarginesEksportu + ATwarz.H + WysokoscPodpisu - 2));
    x.writeAttribute(QStringLiteral("font-family"), QStringLiteral("Arial, sans-serif"));
    x.writeAttribute(QStringLiteral("font-size"), QStringLiteral("4"));
    x.writeCharacters(ATwarz.Podpis());
    x.writeEndElement();
    x.writeEndElement(); // svg
    x.writeEndDocument();
    if (x.hasError())
        Blad(APlik.fileName(), APlik.errorString());
}

} // namespace

QString TTwarzUrzadzenia::Podpis() const {
    QStringList czesci;
    for (const QString& c : {Rodzaj, Nazwa})
        if (!c.isEmpty())
            czesci << c;
    QString podpis = czesci.join(QLatin1Char(' '));
    if (!Widok.isEmpty())
        podpis += QStringLiteral(" - ") + Widok;
    return podpis + QStringLiteral(", ") + Data.toString(Qt::ISODate);
}

void RysujTwarz(QPainter& APainter, const TTwarzUrzadzenia& ATwarz) {
    APainter.save();
    APainter.translate(MarginesEksportu, MarginesEksportu);
    const QRectF twarz(0, 0, ATwarz.W, ATwarz.H);
    if (!ATwarz.Podklad.isNull())
        APainter.drawImage(twarz, ATwarz.Podklad);
    APainter.setBrush(Qt::NoBrush);
    APainter.setPen(QPen(Qt::black, 0.3));
    APainter.drawRect(twarz);
    // sizes in the painter's unit, the mm, whatever the device's resolution
    QFont czcionka(QStringLiteral("Arial"));
    czcionka.setPixelSize(3);
    APainter.setFont(czcionka);
    for (const TPort& port : ATwarz.Porty) {
        const QColor kolor = KolorRodzaju(KodRodzaju(port.telekom, port.para_cu));
        const QRectF obszar(port.x, port.y, port.w, port.h);
        APainter.setPen(QPen(kolor, 0.4));
        APainter.drawRect(obszar);
        // the number on white, as in the editor, so that it reads on a dark face
        const QRectF tekst = APainter.boundingRect(obszar, Qt::AlignCenter | Qt::TextDontClip, port.nr)
                                 .adjusted(-0.3, 0, 0.3, 0);
        APainter.fillRect(tekst, Qt::white);
        APainter.drawText(obszar, Qt::AlignCenter | Qt::TextDontClip, port.nr);
    }
    czcionka.setPixelSize(4);
    APainter.setFont(czcionka);
    APainter.setPen(Qt::black);
    APainter.drawText(QRectF(0, ATwarz.H + 1, std::max(ATwarz.W, 100), WysokoscPodpisu - 1),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, ATwarz.Podpis());
    APainter.restore();
}

void EksportujTwarz(const TTwarzUrzadzenia& ATwarz, const QString& APlik) {
    const QString rozszerzenie = QFileInfo(APlik).suffix().toLower();
    if (rozszerzenie != QLatin1String("pdf") && rozszerzenie != QLatin1String("png") &&
        rozszerzenie != QLatin1String("svg"))
        Blad(APlik, QStringLiteral("nieznany rodzaj pliku (PDF, PNG albo SVG)"));
    QSaveFile plik(APlik);
    if (!plik.open(QIODevice::WriteOnly))
        Blad(APlik, plik.errorString());
    if (rozszerzenie == QLatin1String("pdf"))
        Pdf(ATwarz, plik);
    else if (rozszerzenie == QLatin1String("png"))
        Png(ATwarz, plik);
    else
        Svg(ATwarz, plik);
    Zatwierdz(plik);
}

#include "DokumentStandin.h"

#include "RysunekStandin.h"

#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// The largest PNG written: longer drawings are scaled down to fit.
constexpr double MaksBokPng = 10000.0;
constexpr double MaksPikseliPng = 25e6;

// Fonts and painting need a QGuiApplication. A batch run or a test may have none: one is
// created for the rest of the process, on the offscreen platform since nothing is shown.
// Nothing is drawn as the process ends: Qt's own statics may be gone by then.
void ZapewnijAplikacje(const std::string& APlik)
{
    if (ProgramSieKonczy())
        throw std::runtime_error("Nie zapisano dokumentu schematu " + APlik +
                                 ": program zakończył się bez EndUpdate i ReleaseSchema");
    if (!QCoreApplication::instance()) {
        static char Nazwa[] = "vorngis-standin";
        static char Opcja[] = "-platform";
        static char Platforma[] = "offscreen";
        static char* Argumenty[] = {Nazwa, Opcja, Platforma, nullptr};
        static int Liczba = 3;
        static QGuiApplication* Aplikacja = new QGuiApplication(Liczba, Argumenty);
        (void)Aplikacja;
    } else if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        throw std::runtime_error("Rysowanie dokumentu schematu wymaga QGuiApplication");
    }
}

void ZapiszPng(const std::string& APlik, const TRysunekStandin& ARysunek)
{
    const double Skala =
        std::min({TRysunekStandin::PikseliNaJednostke, MaksBokPng / ARysunek.Szerokosc(),
                  MaksBokPng / ARysunek.Wysokosc(),
                  std::sqrt(MaksPikseliPng / (ARysunek.Szerokosc() * ARysunek.Wysokosc()))});
    QImage Obraz(std::max(1, static_cast<int>(std::ceil(ARysunek.Szerokosc() * Skala))),
                 std::max(1, static_cast<int>(std::ceil(ARysunek.Wysokosc() * Skala))), QImage::Format_RGB32);
    Obraz.fill(Qt::white);
    {
        QPainter Painter(&Obraz);
        ARysunek.Rysuj(Painter, Skala);
    }
    if (!Obraz.save(QString::fromStdString(APlik), "PNG"))
        BladZapisuDokumentu(APlik);
}

void ZapiszSvg(const std::string& APlik, const TRysunekStandin& ARysunek)
{
    const double Skala = TRysunekStandin::PikseliNaJednostke;
    const QSizeF Rozmiar(ARysunek.Szerokosc() * Skala, ARysunek.Wysokosc() * Skala);
    QSvgGenerator Generator;
    Generator.setFileName(QString::fromStdString(APlik));
    Generator.setSize(Rozmiar.toSize());
    Generator.setViewBox(QRectF(QPointF(0, 0), Rozmiar));
    Generator.setTitle(QStringLiteral("Schemat"));
    QPainter Painter;
    if (!Painter.begin(&Generator))
        BladZapisuDokumentu(APlik);
    ARysunek.Rysuj(Painter, Skala);
    if (!Painter.end())
        BladZapisuDokumentu(APlik);
}

// On A4, turned to suit the drawing, fitted inside 10 mm margins and centred.
void ZapiszPdf(const std::string& APlik, const TRysunekStandin& ARysunek)
{
    QPdfWriter Pdf(QString::fromStdString(APlik));
    Pdf.setTitle(QStringLiteral("Schemat"));
    Pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                  ARysunek.Szerokosc() > ARysunek.Wysokosc() ? QPageLayout::Landscape
                                                                             : QPageLayout::Portrait,
                                  QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    QPainter Painter;
    if (!Painter.begin(&Pdf))
        BladZapisuDokumentu(APlik);
    const double Skala = std::min(Pdf.width() / ARysunek.Szerokosc(), Pdf.height() / ARysunek.Wysokosc());
    ARysunek.Rysuj(Painter, Skala,
                   QPointF((Pdf.width() - ARysunek.Szerokosc() * Skala) / 2,
                           (Pdf.height() - ARysunek.Wysokosc() * Skala) / 2));
    if (!Painter.end())
        BladZapisuDokumentu(APlik);
}

} // namespace

void ZapiszRysunek(const std::string& APlik, const std::vector<TWywolanieHosta>& AObiekty)
{
    const std::string R = RozszerzenieDokumentu(APlik);
    if (!ZnanyRodzajDokumentu(APlik) || JestSladem(APlik))
        throw std::invalid_argument("Nieznany rodzaj dokumentu schematu " + APlik);
    ZapewnijAplikacje(APlik);
    const TRysunekStandin Rysunek(AObiekty);
    if (R == ".png")
        ZapiszPng(APlik, Rysunek);
    else if (R == ".svg")
        ZapiszSvg(APlik, Rysunek);
    else
        ZapiszPdf(APlik, Rysunek);
}

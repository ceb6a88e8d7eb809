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
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

// The largest PNG written: longer drawings are scaled down to fit.
constexpr double MaksBokPng = 10000.0;
constexpr double MaksPikseliPng = 25e6;
constexpr double PikseliNaJednostke = 6.0; // picture scale at 100 %: a 2-unit text is 12 px

std::string Rozszerzenie(const std::string& APlik)
{
    std::string Wynik = std::filesystem::path(APlik).extension().string();
    std::transform(Wynik.begin(), Wynik.end(), Wynik.begin(), [](unsigned char C) { return std::tolower(C); });
    return Wynik;
}

[[noreturn]] void BladZapisu(const std::string& APlik)
{
    throw std::runtime_error("Nie można zapisać dokumentu schematu " + APlik);
}

bool KoniecProgramu = false;

// Fonts and painting need a QGuiApplication. A batch run or a test may have none: one is
// created for the rest of the process, on the offscreen platform since nothing is shown.
// Nothing is drawn as the process ends: Qt's own statics may be gone by then.
void ZapewnijAplikacje(const std::string& APlik)
{
    if (KoniecProgramu)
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
    const TObszarSchematu Arkusz = ARysunek.Arkusz();
    const double Skala = std::min({PikseliNaJednostke, MaksBokPng / Arkusz.Szerokosc(),
                                   MaksBokPng / Arkusz.Wysokosc(),
                                   std::sqrt(MaksPikseliPng / (Arkusz.Szerokosc() * Arkusz.Wysokosc()))});
    QImage Obraz(std::max(1, static_cast<int>(std::ceil(Arkusz.Szerokosc() * Skala))),
                 std::max(1, static_cast<int>(std::ceil(Arkusz.Wysokosc() * Skala))), QImage::Format_RGB32);
    Obraz.fill(Qt::white);
    {
        QPainter Painter(&Obraz);
        ARysunek.Rysuj(Painter, Arkusz, Skala);
    }
    if (!Obraz.save(QString::fromStdString(APlik), "PNG"))
        BladZapisu(APlik);
}

void ZapiszSvg(const std::string& APlik, const TRysunekStandin& ARysunek)
{
    const double Skala = PikseliNaJednostke;
    const TObszarSchematu Arkusz = ARysunek.Arkusz();
    const QSizeF Rozmiar(Arkusz.Szerokosc() * Skala, Arkusz.Wysokosc() * Skala);
    QSvgGenerator Generator;
    Generator.setFileName(QString::fromStdString(APlik));
    Generator.setSize(Rozmiar.toSize());
    Generator.setViewBox(QRectF(QPointF(0, 0), Rozmiar));
    Generator.setTitle(QStringLiteral("Schemat"));
    QPainter Painter;
    if (!Painter.begin(&Generator))
        BladZapisu(APlik);
    ARysunek.Rysuj(Painter, Arkusz, Skala);
    if (!Painter.end())
        BladZapisu(APlik);
}

// On A4, turned to suit the drawing, fitted inside 10 mm margins and centred.
void ZapiszPdf(const std::string& APlik, const TRysunekStandin& ARysunek)
{
    const TObszarSchematu Arkusz = ARysunek.Arkusz();
    QPdfWriter Pdf(QString::fromStdString(APlik));
    Pdf.setTitle(QStringLiteral("Schemat"));
    Pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                  Arkusz.Szerokosc() > Arkusz.Wysokosc() ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait,
                                  QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    QPainter Painter;
    if (!Painter.begin(&Pdf))
        BladZapisu(APlik);
    const double Skala = std::min(Pdf.width() / Arkusz.Szerokosc(), Pdf.height() / Arkusz.Wysokosc());
    Painter.translate((Pdf.width() - Arkusz.Szerokosc() * Skala) / 2, (Pdf.height() - Arkusz.Wysokosc() * Skala) / 2);
    ARysunek.Rysuj(Painter, Arkusz, Skala);
    if (!Painter.end())
        BladZapisu(APlik);
}

} // namespace

void OznaczKoniecProgramu()
{
    KoniecProgramu = true;
}

bool ZnanyRodzajDokumentu(const std::string& APlik)
{
    const std::string R = Rozszerzenie(APlik);
    return R == ".jsonl" || R == ".svg" || R == ".png" || R == ".pdf";
}

void ZapiszSlad(const std::string& APlik, std::size_t ALiczba,
                const std::function<std::string(std::size_t)>& ALinia)
{
    std::ofstream Plik(APlik, std::ios::binary | std::ios::trunc);
    for (std::size_t I = 0; I < ALiczba; ++I)
        Plik << ALinia(I) << '\n';
    Plik.close();
    if (!Plik)
        BladZapisu(APlik);
}

bool JestSladem(const std::string& APlik)
{
    return Rozszerzenie(APlik) == ".jsonl";
}

namespace {

void ZapiszObraz(const std::string& APlik, const TRysunekStandin& Rysunek)
{
    const std::string R = Rozszerzenie(APlik);
    if (R == ".png")
        ZapiszPng(APlik, Rysunek);
    else if (R == ".svg")
        ZapiszSvg(APlik, Rysunek);
    else
        ZapiszPdf(APlik, Rysunek);
}

void SprawdzRodzaj(const std::string& APlik)
{
    if (!ZnanyRodzajDokumentu(APlik))
        throw std::invalid_argument("Nieznany rodzaj dokumentu schematu " + APlik);
}

} // namespace

void ZapiszDokument(const std::string& APlik, const std::vector<TWywolanieHosta>& AWywolania,
                    const std::vector<TWywolanieHosta>& AObiekty)
{
    if (JestSladem(APlik))
        return ZapiszSlad(APlik, AWywolania.size(),
                          [&AWywolania](std::size_t I) { return AWywolania[I].Json(); });
    SprawdzRodzaj(APlik);
    ZapewnijAplikacje(APlik);
    TRysunekStandin Rysunek;
    for (const TWywolanieHosta& O : AObiekty)
        Rysunek.Dodaj(O);
    ZapiszObraz(APlik, Rysunek);
}

void ZapiszDokument(const std::string& APlik, const TStandinSchema& ASchemat)
{
    if (JestSladem(APlik))
        return ZapiszSlad(APlik, ASchemat.LiczbaWszystkichWywolan(),
                          [&ASchemat](std::size_t I) { return ASchemat.Wywolanie(I).Json(); });
    SprawdzRodzaj(APlik);
    ZapewnijAplikacje(APlik);
    TRysunekStandin Rysunek;
    ASchemat.PrzegladajWywolania([&Rysunek](const TWywolanieHosta& W) { Rysunek.Dodaj(W); });
    ZapiszObraz(APlik, Rysunek);
}

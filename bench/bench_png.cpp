// The PNG writer on one tile of a drawing, in one thread of Qt's pool: an A3 page at 150 dpi (2481 x 1754
// px) with what a cable's schematic puts on it: fibres across in their colours, joints and
// connections down and aslant, dashed planned ones, and their labels. "encode" draws the tile
// painted beforehand (a copy per band: what is measured is the writer), "paint" paints the
// tile's lines and texts in every band as the documents do.
#include "PngStandin.h"
#include "ProgramBenchmarku.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QThreadPool>
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <stdexcept>

namespace {

constexpr int Szerokosc = 2481, Wysokosc = 1754, Dpi = 150;

// The tile's lines and texts, the same for every call.
void RysujKafel(QPainter& APainter) {
    static const std::array<QColor, 12> Kolory = {
        QColor(0, 0, 255),     QColor(255, 128, 0),   QColor(0, 160, 0),     QColor(139, 69, 19),
        QColor(128, 128, 128), QColor(255, 255, 255), QColor(255, 0, 0),     QColor(0, 0, 0),
        QColor(255, 255, 0),   QColor(128, 0, 128),   QColor(255, 105, 180), QColor(0, 200, 200)};
    std::mt19937 Los(16);
    const auto Z = [&Los](int AOd, int ADo) { return std::uniform_int_distribution<int>(AOd, ADo)(Los); };
    APainter.setRenderHint(QPainter::Antialiasing);
    APainter.setFont(QFont(QStringLiteral("DejaVu Sans"), 7));
    for (int I = 0; I < 110; ++I) { // fibres across
        const int Y = 60 + 14 * I;
        APainter.setPen(QPen(Kolory[static_cast<std::size_t>(I % 12)], 2));
        const int X0 = Z(20, 600), X1 = Z(1800, 2460);
        APainter.drawLine(X0, Y, X1, Y);
        APainter.setPen(Qt::black);
        APainter.drawText(X0 + 4, Y - 3, QStringLiteral("W%1 / %2").arg(I + 1).arg(Z(1, 288)));
    }
    APainter.setPen(QPen(Qt::black, 1));
    for (int I = 0; I < 40; ++I) { // joints down
        const int X = Z(100, 2400), Y0 = Z(40, 900);
        APainter.drawLine(X, Y0, X, Y0 + Z(50, 800));
    }
    for (int I = 0; I < 60; ++I) { // connections aslant
        const int X = Z(100, 2300), Y = Z(40, 1600);
        APainter.drawLine(X, Y, X + Z(20, 160), Y + Z(-140, 140));
    }
    APainter.setPen(QPen(Qt::red, 2, Qt::DashLine));
    for (int I = 0; I < 30; ++I) { // planned
        const int X = Z(100, 1500), Y = Z(40, 1700);
        APainter.drawLine(X, Y, X + Z(100, 900), Y + Z(-5, 5));
    }
    APainter.setPen(Qt::black);
    for (int I = 0; I < 200; ++I) // labels of joints and cables
        APainter.drawText(Z(20, 2300), Z(20, 1740),
                          QStringLiteral("ZS-%1 Ł%2 spaw %3").arg(Z(1, 999)).arg(Z(1, 48)).arg(Z(1, 12)));
}

void Pisz(benchmark::State& AState, const std::function<void(QPainter&)>& ARysuj) {
    QImage Obraz;
    QByteArray Plik;
    for (auto _ : AState) {
        // In a thread of Qt's pool, as the documents' tiles: Qt does not split fills there.
        QThreadPool::globalInstance()->start([&] {
            Plik.clear();
            QBuffer Cel(&Plik);
            Cel.open(QIODevice::WriteOnly);
            PiszPng(Cel, Szerokosc, Wysokosc, Dpi, Obraz, ARysuj);
        });
        QThreadPool::globalInstance()->waitForDone();
        benchmark::DoNotOptimize(Plik.data());
    }
    AState.counters["bytes"] = static_cast<double>(Plik.size());
    AState.counters["px/s"] = benchmark::Counter(static_cast<double>(Szerokosc) * Wysokosc,
                                                 benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

int main(int argc, char** argv) {
    return GlownaBenchmarkow(argc, argv, [] {
        static QImage Kafel;
        benchmark::RegisterBenchmark("png/encode/A3-150dpi",
                                     [](benchmark::State& AState) {
                                         if (Kafel.isNull()) {
                                             Kafel = QImage(Szerokosc, Wysokosc, QImage::Format_RGB32);
                                             Kafel.fill(Qt::white);
                                             QPainter Painter(&Kafel);
                                             RysujKafel(Painter);
                                         }
                                         Pisz(AState,
                                              [](QPainter& APainter) { APainter.drawImage(0, 0, Kafel); });
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark("png/paint/A3-150dpi",
                                     [](benchmark::State& AState) { Pisz(AState, RysujKafel); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    });
}

// Whole layouts of the sample network and of synthetic networks: invariants that every
// drawing must keep, and the lazily recomputed cable rectangle against recomputing it
// at every change.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "BazaModelu.h"
#include "Przyklad.h"
#include "Swiatlowod.h"
#include "Syntetyczna.h"
#include "Wspolne.h"

namespace {

std::unique_ptr<TSwiatlowod> Ulozony(TBazaModelu& ABaza, int AId, const char* ANr) {
    auto kabel = std::make_unique<TSwiatlowod>(&ABaza.Dm(), nullptr, AId, ANr, "", "");
    DodajTrase(*kabel, ABaza.Dm());
    EXPECT_TRUE(kabel->PrepareWlokna());
    EXPECT_TRUE(kabel->PrepareWezly());
    UlozSchemat(*kabel);
    return kabel;
}

void KazdyKabel(const TSwiatlowod& AKabel, const std::function<void(const TSwiatlowod&)>& AAkcja) {
    AAkcja(AKabel);
    for (const auto& wezel : AKabel.WezelArray())
        for (const auto& galaz : wezel->SwiatlowodArray())
            KazdyKabel(*galaz, AAkcja);
}

void Dopisz(std::vector<double>& AWartosci, const TDoubleRect& AR) {
    AWartosci.insert(AWartosci.end(), {AR.Left, AR.Top, AR.Right, AR.Bottom});
}

void Dopisz(std::vector<double>& AWartosci, const TDoublePointArray& APunkty) {
    AWartosci.push_back(static_cast<double>(APunkty.size()));
    for (const TDoublePoint& p : APunkty)
        AWartosci.insert(AWartosci.end(), {p.X, p.Y});
}

// Every coordinate of the drawing, in a fixed order.
std::vector<double> Geometria(const TSwiatlowod& AKabel) {
    std::vector<double> wynik;
    KazdyKabel(AKabel, [&wynik](const TSwiatlowod& AK) {
        Dopisz(wynik, AK.Rect());
        for (const auto& wlokno : AK.WloknoArray()) {
            Dopisz(wynik, wlokno->Rect());
            Dopisz(wynik, wlokno->PointArray());
            Dopisz(wynik, wlokno->Przylacze1PointArray());
            Dopisz(wynik, wlokno->Przylacze2PointArray());
        }
        for (const auto& wezel : AK.WezelArray()) {
            Dopisz(wynik, wezel->Rect());
            for (const auto& urzadzenie : wezel->UrzadzenieArray()) {
                Dopisz(wynik, urzadzenie->Rect());
                for (const auto& port : urzadzenie->PortArray()) {
                    Dopisz(wynik, port->Rect());
                    for (const TGniazdo* g : {port->Gniazdo(), port->GniazdoEx()})
                        if (g)
                            Dopisz(wynik, g->Rect());
                }
                for (const auto& wlokno : urzadzenie->WloknoSpliteraArray()) {
                    Dopisz(wynik, wlokno->Przylacze1PointArray());
                    Dopisz(wynik, wlokno->Przylacze2PointArray());
                }
            }
            for (const auto& patchcord : wezel->PatchcordArray())
                Dopisz(wynik, patchcord->PointArray());
        }
    });
    return wynik;
}

void SprawdzNiezmienniki(const TSwiatlowod& AGlowny) {
    std::size_t wezly = 0;
    KazdyKabel(AGlowny, [&wezly](const TSwiatlowod& AK) {
        for (const auto& wezel : AK.WezelArray()) {
            if (!Wspolne().StudniePrzelotowe && wezel->IsPrzelotowy())
                continue;
            ++wezly;
            SCOPED_TRACE(wezel->Nr());
            for (const TWloknoArray* lista : {&wezel->Wlokno1Array(), &wezel->Wlokno2Array()})
                for (const TWlokno* wlokno : *lista)
                    EXPECT_FALSE(wlokno->PointArray().empty()) << "fibre " << wlokno->Id();
            if (const TWezel* poprzedni = wezel->PreviousWezel()) {
                EXPECT_GT(wezel->Rect().Left, poprzedni->Rect().Right);
            }
        }
    });
    EXPECT_GT(wezly, 0u);

    // After the collision pass no branch of a node reaches into an earlier node's.
    const auto& trasa = AGlowny.WezelArray();
    for (std::size_t i = 1; i < trasa.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) {
            TDoublePoint p;
            EXPECT_FALSE(trasa[j]->CalcCollisionOffset(trasa[i]->GetAllSwiatlowodRects(), p))
                << trasa[i]->Nr() << " against " << trasa[j]->Nr();
        }

    const std::vector<double> geometria = Geometria(AGlowny);
    for (double wartosc : geometria)
        ASSERT_TRUE(std::isfinite(wartosc));
}

// Sets the way the cable rectangle is kept while in scope.
class TRectNatychmiast {
public:
    TRectNatychmiast() { TSwiatlowod::PrzeliczajRectNatychmiast = true; }
    ~TRectNatychmiast() { TSwiatlowod::PrzeliczajRectNatychmiast = false; }
};

} // namespace

TEST(UkladSieci, SampleNetworkKeepsTheInvariants) {
    for (bool przelotowe : {true, false}) {
        SCOPED_TRACE(przelotowe);
        TWspolneTestu wspolne;
        Wspolne().StudniePrzelotowe = przelotowe;
        TBazaModelu baza([](sqlite3* ADb) { WypelnijPrzyklad(ADb); });
        const auto kabel = Ulozony(baza, IdKablaPrzykladu, NrKablaPrzykladu);
        SprawdzNiezmienniki(*kabel);
    }
}

TEST(UkladSieci, SyntheticNetworksKeepTheInvariants) {
    for (std::uint64_t ziarno : {1u, 2u, 3u, 7u}) {
        SCOPED_TRACE(ziarno);
        TWspolneTestu wspolne;
        TParametrySyntetyczne parametry;
        parametry.Wezly = 8;
        parametry.Wlokna = 24;
        parametry.Odgalezienia = 4;
        parametry.Glebokosc = 2;
        parametry.Ziarno = ziarno;
        TBazaModelu baza([&parametry](sqlite3* ADb) { WypelnijSyntetyczna(ADb, parametry); });
        const auto kabel = Ulozony(baza, IdKablaSyntetycznego, NrKablaSyntetycznego);
        SprawdzNiezmienniki(*kabel);
    }
}

TEST(UkladSieci, LateCableRectangleEqualsRecomputingAtEveryChange) {
    TWspolneTestu wspolne;
    TBazaModelu baza([](sqlite3* ADb) { WypelnijPrzyklad(ADb); });
    const auto leniwie = Ulozony(baza, IdKablaPrzykladu, NrKablaPrzykladu);
    std::unique_ptr<TSwiatlowod> natychmiast;
    {
        TRectNatychmiast tryb;
        natychmiast = Ulozony(baza, IdKablaPrzykladu, NrKablaPrzykladu);
    }
    const std::vector<double> a = Geometria(*leniwie);
    const std::vector<double> b = Geometria(*natychmiast);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_GT(a.size(), 100u);
    for (std::size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(a[i], b[i]) << "value " << i; // bit for bit
}

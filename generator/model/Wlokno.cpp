#include "Wlokno.h"

#include <algorithm>
#include <utility>

#include "Swiatlowod.h"
#include "TypySchematu.h"
#include "Urzadzenie.h"
#include "Wezel.h"
#include "Wspolne.h"

TWlokno::TWlokno(std::shared_ptr<IOLESchema> ASchema, int AId, int AStatusEksploatacji, TGniazdo* AGniazdo1,
                 TGniazdo* AGniazdo2, TWezel* AWezel1, TWezel* AWezel2, const std::string& ANr,
                 const std::string& ANrOdcinka, const std::string& ATuba, const std::string& ATrasa,
                 TColor AKolor, TColor AKolorTuby, TSwiatlowod* ASwiatlowod, bool ABPasek)
    : TElementSchematu(std::move(ASchema), AId, -1, tsWlokno, ANr, ""), FNrOdcinka(ANrOdcinka),
      FKolor(AKolor), FKolorTuby(AKolorTuby), FTuba(ATuba),
      FTrasa(Wspolne().WloknaTrasy ? ATrasa : std::string()), FStatusEksploatacji(AStatusEksploatacji),
      FGniazdo1(AGniazdo1), FGniazdo2(AGniazdo2), FWezel1(AWezel1), FWezel2(AWezel2),
      FSwiatlowod(ASwiatlowod), FBPasek(ABPasek) {
    if (FWezel1)
        FWezel1->AddWlokno2(this); // the fibre starts there
    if (FWezel2)
        FWezel2->AddWlokno1(this); // and ends there
    if (FGniazdo1) {
        if (FGniazdo1->Wlokno2()) {
            FGniazdo1->SetWlokno1(this);
            FGniazdo1->FDwaWloknaWychodzace = true;
        } else {
            FGniazdo1->SetWlokno2(this);
        }
    }
    if (FGniazdo2)
        FGniazdo2->SetWlokno1(this);
}

int TWlokno::GetIndex() const {
    return FSwiatlowod ? FSwiatlowod->GetWloknoIndex(this) : 0;
}

TDoublePoint TWlokno::GetFirstPoint() const {
    return FPointArray.empty() ? DoublePoint(0, 0) : FPointArray.front();
}

TDoublePoint TWlokno::GetLastPoint() const {
    return FPointArray.empty() ? DoublePoint(0, 0) : FPointArray.back();
}

bool TWlokno::IsOdejscieSegmentu() const {
    if (!FGniazdo1)
        return false;
    if (FGniazdo1->IsSpawSegmentu())
        return true;
    if (FGniazdo1->Wlokno1() && FGniazdo1->Urzadzenie())
        return FGniazdo1->Urzadzenie()->IsWlokno1Segmentu(FGniazdo1->Wlokno1());
    return false;
}

namespace {
bool IsGniazdoSplitera(const TGniazdo* AGniazdo) {
    return AGniazdo && (AGniazdo->IsPortWejsciowySplitera() || AGniazdo->IsPortWyjsciowySplitera());
}
} // namespace

bool TWlokno::IsWlokno1Splitera() const {
    return IsGniazdoSplitera(FGniazdo2);
}

bool TWlokno::IsWlokno2Splitera() const {
    return IsGniazdoSplitera(FGniazdo1);
}

bool TWlokno::IsWloknoSplitera() const {
    return IsWlokno1Splitera() || IsWlokno2Splitera();
}

bool TWlokno::IsWlokno2PortuPrzelacznicy() const {
    return FGniazdo1 && FGniazdo1->Urzadzenie() && FGniazdo1->Urzadzenie()->SchemaType() == tsPrzelacznica &&
           !FGniazdo1->IsSpaw() && FGniazdo1->Wlokno2();
}

void TWlokno::AddPrzylacze1Point(const TDoublePoint& APt) {
    FPrzylacze1PointArray.push_back(APt);
    CalculateRect();
}

void TWlokno::AddPrzylacze2Point(const TDoublePoint& APt) {
    FPrzylacze2PointArray.push_back(APt);
    CalculateRect();
}

void TWlokno::Move(double AOffsetX) {
    for (std::size_t i = 0; i + 1 < FPointArray.size(); ++i)
        FPointArray[i].X += AOffsetX;
    for (TDoublePoint& punkt : FPrzylacze1PointArray)
        punkt.X += AOffsetX;
    CalculateRect();
}

void TWlokno::MoveLastPoint(double AOffsetX) {
    if (!FPointArray.empty())
        FPointArray.back().X += AOffsetX;
    for (TDoublePoint& punkt : FPrzylacze2PointArray)
        punkt.X += AOffsetX;
    CalculateRect();
}

void TWlokno::CalculateRect() {
    // Without a polyline the rectangle keeps its previous value and the connectors only widen it.
    if (!FPointArray.empty())
        FRect = DoubleRect(FPointArray[0].X, FPointArray[0].Y, FPointArray[0].X, FPointArray[0].Y);
    for (const TDoublePointArray* lista : {&FPointArray, &FPrzylacze1PointArray, &FPrzylacze2PointArray})
        for (const TDoublePoint& punkt : *lista) {
            FRect.Left = std::min(FRect.Left, punkt.X);
            FRect.Right = std::max(FRect.Right, punkt.X);
            FRect.Top = std::max(FRect.Top, punkt.Y);
            FRect.Bottom = std::min(FRect.Bottom, punkt.Y);
        }
    if (FSwiatlowod)
        FSwiatlowod->UniewaznijRect();
}

void TWlokno::Arrange() {
    FPointArray.clear();
    FPrzylacze1PointArray.clear();
    FPrzylacze2PointArray.clear();
    for (TWezel* wezel : FSwiatlowod->FindWezlyWlokna(this))
        if (wezel)
            wezel->ArrangeWlokno(this);
    CalculateRect();
}

std::string TWlokno::GetNrSegmentu() const {
    // Trimmed as blanks and control characters at both ends.
    const auto poczatek =
        std::find_if(FNrOdcinka.begin(), FNrOdcinka.end(), [](unsigned char c) { return c > ' '; });
    const auto koniec =
        std::find_if(FNrOdcinka.rbegin(), FNrOdcinka.rend(), [](unsigned char c) { return c > ' '; }).base();
    std::string wynik = poczatek < koniec ? std::string(poczatek, koniec) : std::string();
    const std::size_t ukosnik = wynik.find('/');
    if (ukosnik != std::string::npos)
        wynik.erase(0, ukosnik + 1);
    return wynik;
}

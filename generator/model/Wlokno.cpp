#include "Wlokno.h"

#include <algorithm>
#include <utility>

#include "NazwyKolorow.h"
#include "QsDataModule.h"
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

// ---------------------------------------------------------------------------------------
// Painting.

namespace {
// Schema type binding fibre objects to the fibre's database row.
constexpr int tsObiektWlokna = 10048;
} // namespace

TDoublePoint TWlokno::Punkt(std::size_t AIndex) const {
    return AIndex < FPointArray.size() ? FPointArray[AIndex] : GetLastPoint();
}

bool TWlokno::IsZajety() const {
    return Wspolne().WyszarzenieWlokienZajetych && !FTrasa.empty();
}

TColor TWlokno::KolorRysowania() const {
    return IsZajety() ? clSzary : FKolor;
}

std::string TWlokno::NazwaKoloruWlokna() const {
    const TColor kolor = KolorRysowania();
    std::string nazwa;
    bool wTabeli = false;
    if (TdmKabel* dataModule = FSwiatlowod ? FSwiatlowod->DataModule() : nullptr) {
        // Kept open after the first search: the colour table is read once per run.
        TOracleDataSet& qKolory = dataModule->qKolory;
        if (!qKolory.Active())
            qKolory.Open();
        wTabeli = qKolory.Locate("KOLOR", kolor);
        if (wTabeli)
            nazwa = qKolory.Field("NAZWA");
    }
    if (IsZajety())
        return NazwaKoloru(clSzary);
    return wTabeli ? nazwa : NazwaKoloru(kolor);
}

void TWlokno::Paint() {
    const TColor kolor = KolorRysowania();
    if (Wspolne().WloknaSwiatlowodu) {
        RysujWlokno(kolor);
        if (Wspolne().NazwyKolorow && !FPointArray.empty())
            RysujNazweKoloru();
        PrzetworzKomunikaty();
    } else if (!FPointArray.empty()) {
        RysujKonceWlokna(kolor);
        PrzetworzKomunikaty();
    }
    if (!FPointArray.empty())
        RysujZnacznikiIOpisy();
}

void TWlokno::RysujWlokno(TColor AKolor) {
    TDoublePointArray punkty = FPrzylacze1PointArray;
    punkty.insert(punkty.end(), FPointArray.begin(), FPointArray.end());
    punkty.insert(punkty.end(), FPrzylacze2PointArray.begin(), FPrzylacze2PointArray.end());
    RozpocznijPunkty(*FSchema, punkty);

    int szerokosc = 1;
    int styl = 0;
    if (Wspolne().KolorujWloknaCzynne && FStatusEksploatacji != 0) {
        szerokosc = 3; // an operating fibre stands out
        styl = 1;
    } else if (FBPasek) {
        szerokosc = 2;
        styl = 1;
    }
    OleCheck(FSchema->AddPolyline(szerokosc, styl, AKolor, clBrakWypelnienia, false, tsObiektWlokna, FId, 0,
                                  0, FSchemaID),
             "AddPolyline");

    // A polyline without vertices has nothing to bind.
    if (punkty.empty())
        return;
    const int cel1 = FGniazdo1 ? FGniazdo1->SchemaID() : (FWezel1 ? FWezel1->SchemaID() : 0);
    OleCheck(FSchema->ConnectLine(cel1, FSchemaID, 0), "ConnectLine");
    const int cel2 = FGniazdo2 ? FGniazdo2->SchemaID() : (FWezel2 ? FWezel2->SchemaID() : 0);
    OleCheck(FSchema->ConnectLine(cel2, FSchemaID, static_cast<int>(punkty.size()) - 1), "ConnectLine");
}

void TWlokno::RysujNazweKoloru() {
    const std::string nazwa = NazwaKoloruWlokna();
    if (!FWezel1 || !FWezel2)
        return;
    if (FWezel2->ParentWezel()) {
        // Down a branch: vertical, ending above the run into the branch.
        OleCheck(FSchema->AddText(nazwa, Punkt(2).X, FWezel1->Rect().Bottom - MarginesWezla, 2.0, "Arial", 2,
                                  0, 90, 1, 0, FSchemaID),
                 "AddText");
    } else {
        OleCheck(FSchema->AddText(nazwa, FWezel1->Rect().Right + MarginesWezla, Punkt(0).Y, 2.0, "Arial", 0,
                                  0, 0, 1, 0, FSchemaID),
                 "AddText");
    }
}

void TWlokno::RysujKonceWlokna(TColor AKolor) {
    // Fibres of a branch cable that leave downwards start their stub one step higher, where the
    // cable's run down from the node's bottom begins. The main cable never runs down: its fibres
    // stay on their track (the layout leads only branch fibres down).
    const bool galaz = FSwiatlowod && !FSwiatlowod->IsMain();
    const bool podniesione = galaz && (FSwiatlowod->ParentWezel()->IsFirstWezel() || IsOdejscieSegmentu() ||
                                       IsWlokno2Splitera() || IsWlokno2PortuPrzelacznicy());
    const double a = podniesione ? 10 : 0;

    TDoublePointArray poczatek;
    for (std::size_t i = 0; i < FPrzylacze1PointArray.size(); ++i)
        poczatek.push_back(
            DoublePoint(FPrzylacze1PointArray[i].X, FPrzylacze1PointArray[i].Y + (i == 0 ? 0 : a)));
    poczatek.push_back(DoublePoint(FPointArray[0].X, FPointArray[0].Y + a));
    RozpocznijPunkty(*FSchema, poczatek);
    OleCheck(
        FSchema->AddPolyline(0, 0, AKolor, clBrakWypelnienia, false, tsObiektWlokna, FId, 0, 0, FSchemaID),
        "AddPolyline");

    const TDoublePoint ostatni = FPointArray.back();
    TDoublePointArray koniec{DoublePoint(ostatni.X - 11, ostatni.Y), ostatni};
    koniec.insert(koniec.end(), FPrzylacze2PointArray.begin(), FPrzylacze2PointArray.end());
    RozpocznijPunkty(*FSchema, koniec);
    OleCheck(
        FSchema->AddPolyline(0, 0, AKolor, clBrakWypelnienia, false, tsObiektWlokna, FId, 0, 0, FSchemaID),
        "AddPolyline");
}

void TWlokno::RysujZnacznik(const TDoublePointArray& APunkty) {
    RozpocznijPunkty(*FSchema, APunkty);
    int id = 0;
    OleCheck(FSchema->AddPolygon(0, 0, FKolorTuby, FKolorTuby, true, true, id), "AddPolygon");
}

void TWlokno::RysujOpis(double AX, double AY, int AHorzAlign, double AAngle) {
    const std::string& opis = FNrOdcinka.empty() ? FNr : FNrOdcinka;
    int id = 0;
    OleCheck(FSchema->AddElementText(opis, AX, AY, 2.0, "Courier New", AHorzAlign, 0, AAngle, 0,
                                     tsObiektWlokna, FId, id),
             "AddElementText");
}

void TWlokno::RysujTrase(double AX, double AY, double AAngle) {
    if (FTrasa.empty())
        return;
    int id = 0;
    OleCheck(FSchema->AddText(FTrasa, AX, AY, 2.0, "Courier New", 1, 0, AAngle, 0, FId, id), "AddText");
}

void TWlokno::RysujZnacznikiIOpisy() {
    const TDoublePoint pt0 = Punkt(0);
    const TDoublePoint pt1 = Punkt(1);
    const TDoublePoint pt2 = Punkt(2);
    const TDoublePoint ostatni = FPointArray.back();
    // Markers: filled 1.25 x 2.5 rectangles in the tube's colour.
    const auto znacznikPoziomy = [&](double ALewa, double AY) {
        RysujZnacznik({DoublePoint(ALewa, AY + 1.25), DoublePoint(ALewa + 1.25, AY + 1.25),
                       DoublePoint(ALewa + 1.25, AY - 1.25), DoublePoint(ALewa, AY - 1.25)});
    };

    if (FWezel1 && FWezel1 == FWezel2 && FGniazdo2) {
        // Starts and ends in one node: one marker and label before the end device.
        const double lewa = FGniazdo2->Urzadzenie()->Rect().Left;
        znacznikPoziomy(lewa - 10.625, ostatni.Y);
        RysujOpis(lewa - 8.75, ostatni.Y, 0, 0);
        return;
    }
    if (!FWezel2)
        return;

    // The fibre runs from its left end to its right end along the route: from W1 to W2, or,
    // for a fibre stored from its far end (W2 before W1 on the route), from W2 to W1; then its
    // points run from the right end to the left one.
    const auto przed = [](const TWezel* A, const TWezel* B) { // A on B's PreviousWezel chain
        for (const TWezel* q = B ? B->PreviousWezel() : nullptr; q; q = q->PreviousWezel())
            if (q == A)
                return true;
        return false;
    };
    const bool odwrotnie = FWezel1 && przed(FWezel2, FWezel1);
    TWezel* lewy = odwrotnie ? FWezel2 : FWezel1;
    TWezel* prawy = odwrotnie ? FWezel1 : FWezel2;
    // Heights, counted from the left end's point: where it leaves the nodes (the first point),
    // of the labels after them (the third, or the right end's point when there are fewer),
    // where it enters the right end (the right end's point).
    const std::size_t n = FPointArray.size();
    const double yWyjscia = odwrotnie ? ostatni.Y : pt0.Y;
    const double yOpisu = odwrotnie ? FPointArray[n >= 3 ? n - 3 : 0].Y : pt2.Y;
    const double yWejscia = odwrotnie ? pt0.Y : ostatni.Y;

    // The nodes the fibre leaves on its way to the right end, from there backwards, the left
    // end the last. Each is some node's PreviousWezel, so its NextWezel is set.
    std::vector<TWezel*> wyjscia;
    for (TWezel* q = prawy->PreviousWezel(); q; q = q->PreviousWezel()) {
        wyjscia.push_back(q);
        if (q == lewy)
            break;
    }
    const bool wGalaz = FWezel1 && FWezel2->ParentWezel() == FWezel1;

    znacznikPoziomy(prawy->Rect().Left - 10.625, yWejscia);
    for (const TWezel* q : wyjscia)
        znacznikPoziomy(q->Rect().Right + 9.375, yWyjscia);
    if (wGalaz) {
        const double dol = FWezel1->Rect().Bottom;
        RysujZnacznik({DoublePoint(pt1.X + 1.25, dol - 10.625), DoublePoint(pt1.X + 1.25, dol - 9.375),
                       DoublePoint(pt1.X - 1.25, dol - 9.375), DoublePoint(pt1.X - 1.25, dol - 10.625)});
    }

    RysujOpis(prawy->Rect().Left - 8.75, yWejscia, 0, 0);
    for (const TWezel* q : wyjscia) {
        RysujOpis(q->Rect().Right + 8.75, yOpisu, 2, 0);
        RysujTrase((q->Rect().Right + q->NextWezel()->Rect().Left) / 2, yWejscia, 0);
    }
    if (wGalaz) {
        RysujOpis(pt1.X, FWezel1->Rect().Bottom - 8.75, 0, 90);
        RysujTrase(pt1.X, (FWezel1->Rect().Bottom + FWezel2->Rect().Top) / 2, 90);
    }
}

int TWlokno::NrCalkowity() const {
    try {
        return StrToInt(FNr);
    } catch (const EConvertError&) {
        const std::string kabel = FSwiatlowod ? "Światłowód " + FSwiatlowod->Nr() + " (SWIATLOWOD.ID " +
                                                    std::to_string(FSwiatlowod->Id()) + "): "
                                              : std::string();
        const std::string wlokno = "włókno WLOKNO.ID " + std::to_string(FId);
        throw EConvertError(
            kabel + wlokno +
            (FNr.empty() ? " nie ma numeru (pusty WLOKNO.NR_WLOKNO)."
                         : " ma numer WLOKNO.NR_WLOKNO '" + FNr + "', który nie jest liczbą całkowitą."));
    }
}

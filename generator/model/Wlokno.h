// One fibre of a cable (or an internal fibre of a splitter): its identity and colours,
// its end nodes and sockets, and the point lists along which it is drawn.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ElementSchematu.h"

class TGniazdo;
class TWezel;
class TSwiatlowod;

constexpr int tsWlokno = 31;

class TWlokno : public TElementSchematu {
public:
    // Registers the fibre with both end nodes and both end sockets.
    TWlokno(std::shared_ptr<IOLESchema> ASchema, int AId, int AStatusEksploatacji, TGniazdo* AGniazdo1,
            TGniazdo* AGniazdo2, TWezel* AWezel1, TWezel* AWezel2, const std::string& ANr,
            const std::string& ANrOdcinka, const std::string& ATuba, const std::string& ATrasa, TColor AKolor,
            TColor AKolorTuby, TSwiatlowod* ASwiatlowod, bool ABPasek);

    const std::string& NrOdcinka() const { return FNrOdcinka; }
    TColor Kolor() const { return FKolor; }
    TColor KolorTuby() const { return FKolorTuby; }
    const std::string& Tuba() const { return FTuba; }
    const std::string& Trasa() const { return FTrasa; }
    int StatusEksploatacji() const { return FStatusEksploatacji; }
    void SetStatusEksploatacji(int AValue) { FStatusEksploatacji = AValue; }
    TGniazdo* Gniazdo1() const { return FGniazdo1; }
    void SetGniazdo1(TGniazdo* AValue) { FGniazdo1 = AValue; }
    TGniazdo* Gniazdo2() const { return FGniazdo2; }
    void SetGniazdo2(TGniazdo* AValue) { FGniazdo2 = AValue; }
    TWezel* Wezel1() const { return FWezel1; }
    void SetWezel1(TWezel* AValue) { FWezel1 = AValue; }
    TWezel* Wezel2() const { return FWezel2; }
    void SetWezel2(TWezel* AValue) { FWezel2 = AValue; }
    TSwiatlowod* Swiatlowod() const { return FSwiatlowod; }
    const TDoublePointArray& PointArray() const { return FPointArray; }
    void SetPointArray(const TDoublePointArray& AValue) { FPointArray = AValue; }
    const TDoublePointArray& Przylacze1PointArray() const { return FPrzylacze1PointArray; }
    const TDoublePointArray& Przylacze2PointArray() const { return FPrzylacze2PointArray; }
    int GlobalIndex() const { return FGlobalIndex; }
    void SetGlobalIndex(int AValue) { FGlobalIndex = AValue; }
    bool Pasek() const { return FBPasek; }
    void SetPasek(bool AValue) { FBPasek = AValue; }

    // Row slot of the fibre among the loaded fibres of its cable; 0 without a cable.
    int GetIndex() const;
    TDoublePoint GetFirstPoint() const;
    TDoublePoint GetLastPoint() const;
    bool IsOdejscieSegmentu() const;
    bool IsWlokno1Splitera() const;
    bool IsWlokno2Splitera() const;
    bool IsWloknoSplitera() const;
    bool IsWlokno2PortuPrzelacznicy() const;
    void AddPrzylacze1Point(const TDoublePoint& APt);
    void AddPrzylacze2Point(const TDoublePoint& APt);
    // Shifts the fibre's start side (all but the last polyline point, first-end connector).
    void Move(double AOffsetX);
    // Shifts the fibre's end side (last polyline point, second-end connector).
    void MoveLastPoint(double AOffsetX);
    // The bounding rectangle of the three point lists; the cable's rectangle becomes
    // stale and is recomputed when next read.
    void CalculateRect();
    // The main polyline: every drawn node the fibre runs through adds its bends.
    void Arrange();
    // The segment number after its first "/" (the whole trimmed text when there is none).
    std::string GetNrSegmentu() const;
    // The fibre's number as an integer; raises EConvertError naming the fibre and its cable
    // when the number is empty or not an integer.
    int NrCalkowity() const;

    // Draws the fibre after its nodes, devices and sockets: the whole polyline bound to its
    // ends (fibres drawn one by one) or the two end stubs (cable drawn as one line), then
    // the tube markers and number labels at every node boundary it crosses.
    void Paint();
    // The colour the fibre is drawn in: grey for a fibre that an optical route occupies
    // when occupied fibres are greyed out, else its own.
    TColor KolorRysowania() const;
    // The name written beside the fibre: the colour table's name, else the built-in one.
    std::string NazwaKoloruWlokna() const;

    std::string FNrOdcinka;
    TColor FKolor;
    TColor FKolorTuby;
    std::string FTuba;
    std::string FTrasa;
    int FStatusEksploatacji;
    TGniazdo* FGniazdo1;
    TGniazdo* FGniazdo2;
    TWezel* FWezel1;
    TWezel* FWezel2;
    TSwiatlowod* FSwiatlowod;
    TDoublePointArray FPointArray;
    TDoublePointArray FPrzylacze1PointArray;
    TDoublePointArray FPrzylacze2PointArray;
    int FGlobalIndex = 0;
    bool FBPasek;

private:
    bool IsZajety() const;
    void RysujWlokno(TColor AKolor);
    void RysujKonceWlokna(TColor AKolor);
    void RysujNazweKoloru();
    void RysujZnacznikiIOpisy();
    void RysujZnacznik(const TDoublePointArray& APunkty);
    void RysujOpis(double AX, double AY, int AHorzAlign, double AAngle);
    void RysujTrase(double AX, double AY, double AAngle);
    // The i-th point of the polyline; the last one when it has fewer.
    TDoublePoint Punkt(std::size_t AIndex) const;
};

// Grey of occupied fibres.
constexpr TColor clSzary = 0x808080;

using TWloknoArray = std::vector<TWlokno*>;

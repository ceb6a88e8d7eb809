#include "PngStandin.h"

#include <QIODevice>
#include <QImage>
#include <QPainter>

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

constexpr std::size_t NajwiekszyPasPng = 2 << 20; // bytes of picture drawn at once

// Writes a deflate stream of literals and matches three bytes back, in blocks whose codes
// are made for the block's own symbols (RFC 1951, 3.2.7): paper, lines across and repeated
// rows take a bit or two a match, an edge's shades a few bits a byte. It keeps the stream's
// Adler-32 too: a match repeats the three bytes before it, so its sums follow from those
// three bytes and its length, without reading it.
class TDeflatePikseli {
public:
    TDeflatePikseli() {
        static_assert(std::endian::native == std::endian::little,
                      "matches are found in words read as little endian");
        static const int Podstawy[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static const int Dodatkowe[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        for (int Dlugosc = 3; Dlugosc <= 258; ++Dlugosc) {
            int K = 28;
            while (Podstawy[K] > Dlugosc)
                --K;
            FDlugosci[Dlugosc] = {static_cast<std::uint16_t>(257 + K),
                                  {static_cast<std::uint32_t>(Dlugosc - Podstawy[K]), Dodatkowe[K]}};
        }
        FSymbole.resize(SymboleBloku);
    }

    // One byte, as it is.
    void Bajt(unsigned char ABajt, std::vector<unsigned char>& AWyjscie) {
        Literal(ABajt, AWyjscie);
        FOstatnie = FOstatnie >> 8 | std::uint32_t{ABajt} << 16;
        ++FPrzeczytane;
    }

    // ADlugosc zeros, known without looking at them: once three zeros stand before, the rest
    // repeat them.
    void Zera(std::size_t ADlugosc, std::vector<unsigned char>& AWyjscie) {
        std::size_t Zostalo = ADlugosc;
        for (; Zostalo > 0 && !(FPrzeczytane >= 3 && FOstatnie == 0); --Zostalo)
            Bajt(0, AWyjscie);
        FSumaB += Zostalo * FSumaA; // zeros leave the first sum as it is
        FPrzeczytane += Zostalo;
        Dodaj(256 + 258, Zostalo / 258, AWyjscie);
        Zostalo %= 258;
        if (Zostalo >= 3)
            Dodaj(static_cast<std::uint16_t>(256 + Zostalo), 1, AWyjscie);
        else
            Dodaj(0, Zostalo, AWyjscie);
        Redukuj();
    }

    // Compresses ADlugosc bytes at ADane; the three bytes before ADane must be those Ostatnie
    // gives (for the stream's first bytes they are never looked at).
    void Kompresuj(const unsigned char* ADane, std::size_t ADlugosc, std::vector<unsigned char>& AWyjscie) {
        std::size_t I = 0;
        for (; I < ADlugosc && FPrzeczytane + I < 3; ++I)
            Literal(ADane[I], AWyjscie);
        while (I < ADlugosc) {
            for (const std::size_t Koniec = std::min(ADlugosc, I + BajtyMiedzyRedukcjami); I < Koniec;) {
                const std::size_t Dlugosc =
                    DlugoscPowtorzenia(ADane + I, std::min<std::size_t>(258, ADlugosc - I));
                if (Dlugosc >= 3) {
                    Powtorzenie(ADane + I, Dlugosc, AWyjscie);
                    I += Dlugosc;
                } else {
                    Literal(ADane[I++], AWyjscie);
                }
            }
            Redukuj();
        }
        FOstatnie = 0;
        std::memcpy(&FOstatnie, ADane + ADlugosc - 3, 3); // some of them before ADane if it is short
        FPrzeczytane += ADlugosc;
    }

    // The last three bytes of the stream so far (zeros before its start) into ACel.
    void Ostatnie(unsigned char* ACel) const { std::memcpy(ACel, &FOstatnie, 3); }

    // The last block, filled up to a whole byte.
    void Zakoncz(std::vector<unsigned char>& AWyjscie) {
        Blok(true, AWyjscie);
        if (FLiczbaBitow > 0)
            AWyjscie.push_back(static_cast<unsigned char>(FBity));
        FBity = 0;
        FLiczbaBitow = 0;
    }

    // Adler-32 of the bytes compressed so far.
    std::uint32_t Suma() const { return static_cast<std::uint32_t>(FSumaB << 16 | FSumaA); }

private:
    static constexpr std::size_t SymboleBloku = 1 << 15;
    static constexpr std::uint64_t ModulSumy = 65521;
    // Bytes summed between reductions: the second sum stays below 255 * n^2 / 2 + 65521 n.
    static constexpr std::size_t BajtyMiedzyRedukcjami = 1 << 20;
    // A symbol's code with what follows it, sent from its lowest bit.
    struct TKod {
        std::uint32_t Bity = 0;
        int Liczba = 0;
    };
    struct TDlugosc {
        std::uint16_t Symbol = 0; // 257 to 285
        TKod Dodatkowe;           // its extra bits
    };
    // Bits written into room made beforehand, a whole word at a time.
    struct TPisarz {
        unsigned char* Cel;
        std::uint64_t Bity;
        int Liczba; // below 8 between codes

        void Pisz(TKod AKod) { Pisz(AKod.Bity, AKod.Liczba); }
        // Up to 57 bits at once.
        void Pisz(std::uint64_t ABity, int ALiczba) {
            Bity |= ABity << Liczba;
            Liczba += ALiczba;
            std::memcpy(Cel, &Bity, 8);
            Cel += Liczba >> 3;
            Bity >>= Liczba & ~7;
            Liczba &= 7;
        }
    };

    void Literal(unsigned char ABajt, std::vector<unsigned char>& AWyjscie) {
        FSumaA += ABajt;
        FSumaB += FSumaA;
        Dodaj(ABajt, AWyjscie);
    }

    // ADlugosc bytes at AP that repeat the three before: byte j is AP[j % 3 - 3]. Byte j
    // adds to the second sum once for every byte from it to the end, ADlugosc - j times.
    void Powtorzenie(const unsigned char* AP, std::size_t ADlugosc, std::vector<unsigned char>& AWyjscie) {
        FSumaB += ADlugosc * FSumaA;
        for (int K = 0; K < 3; ++K) {
            const std::size_t Razy = (ADlugosc + 2 - K) / 3; // j = K, K + 3, ...
            const std::size_t Wagi = Razy * (ADlugosc - K) - 3 * Razy * (Razy - 1) / 2;
            FSumaA += Razy * AP[K - 3];
            FSumaB += Wagi * AP[K - 3];
        }
        Dodaj(static_cast<std::uint16_t>(256 + ADlugosc), AWyjscie);
    }

    void Redukuj() {
        FSumaA %= ModulSumy;
        FSumaB %= ModulSumy;
    }

    // How many of the bytes at AP, at most ANajwiecej, repeat the three bytes before them.
    static std::size_t DlugoscPowtorzenia(const unsigned char* AP, std::size_t ANajwiecej) {
        std::size_t Dlugosc = 0;
        for (; Dlugosc + 8 <= ANajwiecej; Dlugosc += 8) {
            std::uint64_t A, B;
            std::memcpy(&A, AP + Dlugosc, 8);
            std::memcpy(&B, AP + Dlugosc - 3, 8);
            if (const std::uint64_t Roznica = A ^ B)
                return Dlugosc + static_cast<std::size_t>(std::countr_zero(Roznica)) / 8;
        }
        while (Dlugosc < ANajwiecej && AP[Dlugosc] == AP[Dlugosc - 3])
            ++Dlugosc;
        return Dlugosc;
    }

    // A symbol: a byte (below 256), or 256 + the length of a match three bytes back.
    void Dodaj(std::uint16_t ASymbol, std::vector<unsigned char>& AWyjscie) {
        FSymbole[FLiczbaSymboli++] = ASymbol;
        ++FCzestosci[ASymbol];
        if (FLiczbaSymboli == SymboleBloku)
            Blok(false, AWyjscie);
    }
    // The symbol ARazy times.
    void Dodaj(std::uint16_t ASymbol, std::size_t ARazy, std::vector<unsigned char>& AWyjscie) {
        while (ARazy > 0) {
            const std::size_t Teraz = std::min(ARazy, SymboleBloku - FLiczbaSymboli);
            std::fill_n(FSymbole.begin() + static_cast<std::ptrdiff_t>(FLiczbaSymboli), Teraz, ASymbol);
            FLiczbaSymboli += Teraz;
            FCzestosci[ASymbol] += Teraz;
            ARazy -= Teraz;
            if (FLiczbaSymboli == SymboleBloku)
                Blok(false, AWyjscie);
        }
    }

    // Lengths of a Huffman code for the frequencies, none over ANajdluzszy bits; a symbol of
    // frequency 0 has none. The symbols, rarest first, are joined in pairs from two queues
    // (the leaves, and the joined nodes, which are made in order of weight). Where the tree
    // is deeper than allowed, the deepest leaves go up to the limit and the code is made
    // whole again by moving a shallower leaf down, one step at a time.
    static std::vector<int> DlugosciKodu(const std::vector<std::uint64_t>& ACzestosci, int ANajdluzszy) {
        std::vector<int> Wynik(ACzestosci.size(), 0);
        std::vector<std::pair<std::uint64_t, int>> Liscie;
        for (std::size_t S = 0; S < ACzestosci.size(); ++S)
            if (ACzestosci[S] > 0)
                Liscie.push_back({ACzestosci[S], static_cast<int>(S)});
        const std::size_t N = Liscie.size();
        if (N == 1)
            Wynik[static_cast<std::size_t>(Liscie[0].second)] = 1;
        if (N <= 1)
            return Wynik;
        std::sort(Liscie.begin(), Liscie.end());
        // Nodes 0 to N - 1 are the leaves, N on the joined ones; the last is the root.
        std::vector<std::uint64_t> Waga(2 * N - 1);
        std::vector<std::size_t> Rodzic(2 * N - 1);
        for (std::size_t I = 0; I < N; ++I)
            Waga[I] = Liscie[I].first;
        std::size_t Lisc = 0, Wezel = N;
        const auto Najlzejszy = [&](std::size_t ANowy) {
            return Lisc < N && (Wezel == ANowy || Waga[Lisc] <= Waga[Wezel]) ? Lisc++ : Wezel++;
        };
        for (std::size_t Nowy = N; Nowy < 2 * N - 1; ++Nowy) {
            const std::size_t A = Najlzejszy(Nowy), B = Najlzejszy(Nowy);
            Waga[Nowy] = Waga[A] + Waga[B];
            Rodzic[A] = Rodzic[B] = Nowy;
        }
        // A parent is made after its children: from the root down each depth is known.
        std::vector<int> Glebokosc(2 * N - 1, 0);
        // Leaves at each depth, the deeper ones at the limit.
        std::vector<int> Liczba(static_cast<std::size_t>(ANajdluzszy) + 1, 0);
        for (std::size_t W = 2 * N - 2; W-- > 0;) {
            Glebokosc[W] = Glebokosc[Rodzic[W]] + 1;
            if (W < N)
                ++Liczba[static_cast<std::size_t>(std::min(Glebokosc[W], ANajdluzszy))];
        }
        // Kraft's sum in units of the deepest code: over 1 << ANajdluzszy after the cut.
        std::uint64_t Kraft = 0;
        for (int D = 1; D <= ANajdluzszy; ++D)
            Kraft += static_cast<std::uint64_t>(Liczba[static_cast<std::size_t>(D)]) << (ANajdluzszy - D);
        for (; Kraft > std::uint64_t{1} << ANajdluzszy; --Kraft) {
            --Liczba[static_cast<std::size_t>(ANajdluzszy)];
            int D = ANajdluzszy - 1;
            while (Liczba[static_cast<std::size_t>(D)] == 0)
                --D;
            --Liczba[static_cast<std::size_t>(D)];
            Liczba[static_cast<std::size_t>(D + 1)] += 2;
        }
        // The rarest symbols take the longest codes.
        std::size_t I = 0;
        for (int D = ANajdluzszy; D >= 1; --D)
            for (int K = 0; K < Liczba[static_cast<std::size_t>(D)]; ++K)
                Wynik[static_cast<std::size_t>(Liscie[I++].second)] = D;
        return Wynik;
    }

    // The canonical codes of the lengths, reversed: they are sent from their highest bit.
    static std::vector<TKod> Kody(const std::vector<int>& ADlugosci) {
        int Liczba[16] = {};
        for (const int D : ADlugosci)
            ++Liczba[D];
        Liczba[0] = 0;
        std::uint32_t Kod = 0, Nastepne[16] = {};
        for (int B = 1; B < 16; ++B) {
            Kod = (Kod + static_cast<std::uint32_t>(Liczba[B - 1])) << 1;
            Nastepne[B] = Kod;
        }
        std::vector<TKod> Wynik(ADlugosci.size());
        for (std::size_t S = 0; S < ADlugosci.size(); ++S)
            if (const int D = ADlugosci[S]) {
                std::uint32_t Odwrocony = 0;
                for (int I = 0; I < D; ++I)
                    Odwrocony |= ((Nastepne[D] >> I) & 1u) << (D - 1 - I);
                ++Nastepne[D];
                Wynik[S] = {Odwrocony, D};
            }
        return Wynik;
    }

    // The symbols so far as one block with its own codes.
    void Blok(bool AOstatni, std::vector<unsigned char>& AWyjscie) {
        std::vector<std::uint64_t> Czestosci(FCzestosci, FCzestosci + 257);
        Czestosci.resize(286, 0);
        for (int Dlugosc = 3; Dlugosc <= 258; ++Dlugosc)
            Czestosci[FDlugosci[Dlugosc].Symbol] += FCzestosci[256 + Dlugosc];
        Czestosci[256] = 1; // the end of the block
        const std::vector<int> Dlugosci = DlugosciKodu(Czestosci, 15);
        const std::vector<TKod> KodyLiter = Kody(Dlugosci);
        int Hlit = 286;
        while (Hlit > 257 && Dlugosci[Hlit - 1] == 0)
            --Hlit;
        // The lengths of both codes in one row (distance codes 0, 0, 1), runs shortened: 16
        // repeats the length before 3 to 6 times, 17 and 18 are 3 to 10 and 11 to 138 zeros.
        std::vector<int> Rzad(Dlugosci.begin(), Dlugosci.begin() + Hlit);
        Rzad.insert(Rzad.end(), {0, 0, 1});
        std::vector<std::pair<int, std::uint32_t>> Serie; // symbol, its extra bits' value
        for (std::size_t I = 0; I < Rzad.size();) {
            const int D = Rzad[I];
            std::size_t Ile = 1;
            while (I + Ile < Rzad.size() && Rzad[I + Ile] == D)
                ++Ile;
            I += Ile;
            if (D != 0) {
                Serie.push_back({D, 0});
                --Ile;
            }
            while (Ile >= 3) {
                const std::size_t Ile1 = std::min<std::size_t>(Ile, D != 0 ? 6 : 138);
                Serie.push_back({D != 0       ? 16
                                 : Ile1 >= 11 ? 18
                                              : 17,
                                 static_cast<std::uint32_t>(Ile1 - (D != 0       ? 3
                                                                    : Ile1 >= 11 ? 11
                                                                                 : 3))});
                Ile -= Ile1;
            }
            for (; Ile > 0; --Ile)
                Serie.push_back({D, 0});
        }
        std::vector<std::uint64_t> CzestosciDlugosci(19, 0);
        for (const auto& [Symbol, Wartosc] : Serie)
            ++CzestosciDlugosci[static_cast<std::size_t>(Symbol)];
        // This code must be complete: one symbol alone gets a partner.
        if (std::count_if(CzestosciDlugosci.begin(), CzestosciDlugosci.end(),
                          [](std::uint64_t C) { return C > 0; }) < 2)
            ++CzestosciDlugosci[CzestosciDlugosci[0] > 0 ? 1 : 0];
        const std::vector<int> DlugosciDlugosci = DlugosciKodu(CzestosciDlugosci, 7);
        const std::vector<TKod> KodyDlugosci = Kody(DlugosciDlugosci);
        static const int Porzadek[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
        int Hclen = 19;
        while (Hclen > 4 && DlugosciDlugosci[static_cast<std::size_t>(Porzadek[Hclen - 1])] == 0)
            --Hclen;
        // Every symbol's whole code: a length's code, its extra bits and the one distance code
        // (code 2, three back, the only one: one bit, 0), at most 15 + 5 + 1 bits.
        TKod Pelne[515];
        std::copy(KodyLiter.begin(), KodyLiter.begin() + 257, Pelne);
        for (int Dlugosc = 3; Dlugosc <= 258; ++Dlugosc) {
            const TDlugosc& D = FDlugosci[Dlugosc];
            const TKod& K = KodyLiter[D.Symbol];
            Pelne[256 + Dlugosc] = {K.Bity | D.Dodatkowe.Bity << K.Liczba, K.Liczba + D.Dodatkowe.Liczba + 1};
        }

        // The header takes less than 600 bytes, a symbol 3 and the word written last 8.
        const std::size_t Bylo = AWyjscie.size();
        AWyjscie.resize(Bylo + 600 + 3 * (FLiczbaSymboli + 1) + 8);
        TPisarz Pisarz{AWyjscie.data() + Bylo, FBity, FLiczbaBitow};
        Pisarz.Pisz({AOstatni ? 1u : 0u, 1});
        Pisarz.Pisz({2, 2}); // codes of its own
        Pisarz.Pisz({static_cast<std::uint32_t>(Hlit - 257), 5});
        Pisarz.Pisz({2, 5}); // three distance codes
        Pisarz.Pisz({static_cast<std::uint32_t>(Hclen - 4), 4});
        for (int K = 0; K < Hclen; ++K)
            Pisarz.Pisz(
                {static_cast<std::uint32_t>(DlugosciDlugosci[static_cast<std::size_t>(Porzadek[K])]), 3});
        for (const auto& [Symbol, Wartosc] : Serie) {
            const TKod& K = KodyDlugosci[static_cast<std::size_t>(Symbol)];
            const int Dodatkowe = Symbol < 16 ? 0 : Symbol == 16 ? 2 : Symbol == 17 ? 3 : 7;
            Pisarz.Pisz(K.Bity | std::uint64_t{Wartosc} << K.Liczba, K.Liczba + Dodatkowe);
        }
        std::size_t I = 0;
        for (; I + 2 <= FLiczbaSymboli; I += 2) { // two at a time, at most 42 bits
            const TKod& A = Pelne[FSymbole[I]];
            const TKod& B = Pelne[FSymbole[I + 1]];
            Pisarz.Pisz(A.Bity | std::uint64_t{B.Bity} << A.Liczba, A.Liczba + B.Liczba);
        }
        if (I < FLiczbaSymboli)
            Pisarz.Pisz(Pelne[FSymbole[I]]);
        Pisarz.Pisz(KodyLiter[256]);
        AWyjscie.resize(static_cast<std::size_t>(Pisarz.Cel - AWyjscie.data()));
        FBity = Pisarz.Bity;
        FLiczbaBitow = Pisarz.Liczba;
        FLiczbaSymboli = 0;
        std::fill(std::begin(FCzestosci), std::end(FCzestosci), 0);
    }

    TDlugosc FDlugosci[259];
    std::vector<std::uint16_t> FSymbole; // of the block being gathered
    std::size_t FLiczbaSymboli = 0;
    std::uint64_t FCzestosci[515] = {}; // of each symbol in the block
    std::uint64_t FBity = 0;            // not yet a whole byte
    int FLiczbaBitow = 0;
    std::size_t FPrzeczytane = 0;
    std::uint32_t FOstatnie = 0;          // the last three bytes of the stream, the last one highest
    std::uint64_t FSumaA = 1, FSumaB = 0; // Adler-32's sums, reduced at times
};

class TPng {
public:
    // The header of an AW x AH RGB picture at ADpi.
    TPng(QIODevice& ACel, int AW, int AH, int ADpi)
        : FCel(ACel), FPiksele(static_cast<std::size_t>(AW)), FDlugoscWiersza(3 * FPiksele) {
        // Above the picture: zeros, black.
        FPoprzedni.resize(4 * FPiksele);
        for (std::size_t I = 0; I < FPiksele; ++I)
            std::memcpy(FPoprzedni.data() + 4 * I, &CzarnyRgb32, 4);
        // The three bytes before, the pixels that differ and a byte written over.
        FFiltr.assign(3 + FDlugoscWiersza + 1, 0);
        static const unsigned char Sygnatura[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        Pisz(reinterpret_cast<const char*>(Sygnatura), sizeof Sygnatura);
        unsigned char Ihdr[13] = {};
        Bajty32(Ihdr, static_cast<std::uint32_t>(AW));
        Bajty32(Ihdr + 4, static_cast<std::uint32_t>(AH));
        Ihdr[8] = 8; // bits per sample
        Ihdr[9] = 2; // RGB; compression, filter method and interlace 0
        Kawalek("IHDR", Ihdr, sizeof Ihdr);
        unsigned char Phys[9] = {};
        const auto NaMetr = static_cast<std::uint32_t>(std::lround(ADpi / 0.0254));
        Bajty32(Phys, NaMetr);
        Bajty32(Phys + 4, NaMetr);
        Phys[8] = 1; // per metre
        Kawalek("pHYs", Phys, sizeof Phys);
        FDane = {0x78, 0x01}; // zlib's header: deflate, 32 KB window
    }

    // The first AWiersze rows of a band (RGB32); the band's rows are compared with those
    // above them where they lie, the first with the last row of the band before.
    void Wiersze(const QImage& APas, int AWiersze) {
        for (int Y = 0; Y < AWiersze; ++Y) {
            Wiersz(APas.constScanLine(Y), Y > 0 ? APas.constScanLine(Y - 1) : FPoprzedni.data());
            if (FDane.size() >= NajwiekszyKawalek)
                PiszDane();
        }
        if (AWiersze > 0)
            std::memcpy(FPoprzedni.data(), APas.constScanLine(AWiersze - 1), 4 * FPiksele);
    }

    void Koniec() {
        FDeflate.Zakoncz(FDane);
        unsigned char Suma[4];
        Bajty32(Suma, FDeflate.Suma());
        FDane.insert(FDane.end(), Suma, Suma + 4);
        PiszDane();
        Kawalek("IEND", nullptr, 0);
    }

private:
    static constexpr std::size_t NajwiekszyKawalek = 1 << 20; // bytes of an IDAT chunk
    static constexpr std::uint32_t CzarnyRgb32 = 0xFF000000;
    static constexpr std::size_t RowneMiedzyRoznymi = 4; // pixels that end the ones that differ

    // A row filtered "up" (less the row above): where its pixels are those above, zeros,
    // known without subtracting or looking for repeats; the rest subtracted and compressed.
    void Wiersz(const unsigned char* AWiersz, const unsigned char* AWyzej) {
        FDeflate.Bajt(2, FDane); // the filter, "up"
        for (std::size_t X = 0; X < FPiksele;) {
            const std::size_t Rozne = PierwszyRozny(AWiersz, AWyzej, X);
            FDeflate.Zera(3 * (Rozne - X), FDane);
            if (Rozne == FPiksele)
                break;
            X = KoniecRoznych(AWiersz, AWyzej, Rozne);
            FDeflate.Ostatnie(FFiltr.data());
            Odejmij(AWiersz + 4 * Rozne, AWyzej + 4 * Rozne, FFiltr.data() + 3, X - Rozne);
            FDeflate.Kompresuj(FFiltr.data() + 3, 3 * (X - Rozne), FDane);
        }
    }

    // The first pixel from AX on that differs from the one above, or the row's end: 64
    // pixels at a time, then two, then one.
    std::size_t PierwszyRozny(const unsigned char* AA, const unsigned char* AB, std::size_t AX) const {
        std::size_t X = AX;
        while (X + 64 <= FPiksele && std::memcmp(AA + 4 * X, AB + 4 * X, 4 * 64) == 0)
            X += 64;
        while (X + 2 <= FPiksele && std::memcmp(AA + 4 * X, AB + 4 * X, 8) == 0)
            X += 2;
        while (X < FPiksele && std::memcmp(AA + 4 * X, AB + 4 * X, 4) == 0)
            ++X;
        return X;
    }

    // The end of the pixels from AX on that differ from those above: where RowneMiedzyRoznymi
    // equal ones follow, or the row's end. Fewer equal ones between are subtracted with the
    // rest, as zeros.
    std::size_t KoniecRoznych(const unsigned char* AA, const unsigned char* AB, std::size_t AX) const {
        std::size_t Rowne = 0;
        for (std::size_t X = AX; X < FPiksele; ++X) {
            if (std::memcmp(AA + 4 * X, AB + 4 * X, 4) != 0)
                Rowne = 0;
            else if (++Rowne == RowneMiedzyRoznymi)
                return X + 1 - Rowne;
        }
        return FPiksele;
    }

    // The red, green and blue bytes of the RGB32 pixels AA less those of AB, byte by byte,
    // two pixels at a time; each pixel's three bytes are written with a fourth, which the
    // next pixel writes over (the last one a byte after the row).
    static void Odejmij(const unsigned char* AA, const unsigned char* AB, unsigned char* ACel,
                        std::size_t APiksele) {
        constexpr std::uint64_t Wysokie = 0x8080808080808080u;
        const auto Rgb = [](std::uint32_t APiksel) { // 0xAARRGGBB: bytes R, G, B, 0
            return (APiksel >> 16 & 0xFF) | (APiksel & 0xFF00) | (APiksel & 0xFF) << 16;
        };
        std::size_t I = 0;
        for (; I + 2 <= APiksele; I += 2) {
            std::uint64_t A, B;
            std::memcpy(&A, AA + 4 * I, 8);
            std::memcpy(&B, AB + 4 * I, 8);
            const std::uint64_t Roznica = ((A | Wysokie) - (B & ~Wysokie)) ^ ((A ^ ~B) & Wysokie);
            const std::uint32_t Pierwszy = Rgb(static_cast<std::uint32_t>(Roznica));
            const std::uint32_t Drugi = Rgb(static_cast<std::uint32_t>(Roznica >> 32));
            std::memcpy(ACel + 3 * I, &Pierwszy, 4);
            std::memcpy(ACel + 3 * I + 3, &Drugi, 4);
        }
        if (I < APiksele) {
            std::uint32_t A, B;
            std::memcpy(&A, AA + 4 * I, 4);
            std::memcpy(&B, AB + 4 * I, 4);
            const std::uint32_t Roznica =
                Rgb(((A | 0x80808080u) - (B & 0x7F7F7F7Fu)) ^ ((A ^ ~B) & 0x80808080u));
            std::memcpy(ACel + 3 * I, &Roznica, 4);
        }
    }
    static void Bajty32(unsigned char* ACel, std::uint32_t AWartosc) {
        ACel[0] = static_cast<unsigned char>(AWartosc >> 24);
        ACel[1] = static_cast<unsigned char>(AWartosc >> 16);
        ACel[2] = static_cast<unsigned char>(AWartosc >> 8);
        ACel[3] = static_cast<unsigned char>(AWartosc);
    }
    void Pisz(const char* ADane, std::size_t ADlugosc) { PiszCale(FCel, ADane, ADlugosc); }
    void Kawalek(const char* ARodzaj, const unsigned char* ADane, std::size_t ADlugosc) {
        unsigned char Naglowek[8];
        Bajty32(Naglowek, static_cast<std::uint32_t>(ADlugosc));
        std::memcpy(Naglowek + 4, ARodzaj, 4);
        uLong Crc = crc32(0, Naglowek + 4, 4);
        if (ADlugosc > 0) // crc32 of no buffer is its starting value, not the sum so far
            Crc = crc32(Crc, ADane, static_cast<uInt>(ADlugosc));
        unsigned char Koncowka[4];
        Bajty32(Koncowka, static_cast<std::uint32_t>(Crc));
        Pisz(reinterpret_cast<const char*>(Naglowek), 8);
        Pisz(reinterpret_cast<const char*>(ADane), ADlugosc);
        Pisz(reinterpret_cast<const char*>(Koncowka), 4);
    }
    void PiszDane() {
        Kawalek("IDAT", FDane.data(), FDane.size());
        FDane.clear();
    }

    QIODevice& FCel;
    const std::size_t FPiksele;            // of a row
    const std::size_t FDlugoscWiersza;     // bytes of a row as written, without its filter byte
    std::vector<unsigned char> FPoprzedni; // the last row of the band before, as drawn
    std::vector<unsigned char> FFiltr;     // pixels that differ, filtered, after the three bytes before them
    TDeflatePikseli FDeflate;
    std::vector<unsigned char> FDane; // compressed, not yet written
};

} // namespace

void PiszCale(QIODevice& ACel, const char* ADane, std::size_t ADlugosc) {
    while (ADlugosc > 0) {
        const qint64 Zapisane = ACel.write(ADane, static_cast<qint64>(ADlugosc));
        if (Zapisane <= 0)
            throw std::runtime_error(ACel.errorString().toStdString());
        ADane += Zapisane;
        ADlugosc -= static_cast<std::size_t>(Zapisane);
    }
}

void PiszPng(QIODevice& ACel, int AW, int AH, int ADpi, QImage& AObraz,
             const std::function<void(QPainter&)>& ARysuj) {
    TPng Png(ACel, AW, AH, ADpi);
    // As few bands as the size allows, of even height: a band costs a drawing of its own.
    const std::size_t Wiersz = 4 * static_cast<std::size_t>(AW), Wysokosc = static_cast<std::size_t>(AH);
    const std::size_t Pasy =
        std::min(Wysokosc, (Wysokosc * Wiersz + NajwiekszyPasPng - 1) / NajwiekszyPasPng);
    const int Pas = static_cast<int>((Wysokosc + Pasy - 1) / std::max<std::size_t>(Pasy, 1));
    if (AObraz.width() != AW || AObraz.height() != Pas || AObraz.format() != QImage::Format_RGB32)
        AObraz = QImage(AW, Pas, QImage::Format_RGB32);
    if (AObraz.isNull())
        throw std::bad_alloc();
    QImage& Obraz = AObraz;
    for (int Gora = 0; Gora < AH; Gora += Pas) {
        const int Wiersze = std::min(Pas, AH - Gora);
        // White, in this thread.
        std::memset(Obraz.bits(), 0xFF,
                    static_cast<std::size_t>(Obraz.bytesPerLine()) * static_cast<std::size_t>(Wiersze));
        {
            QPainter Painter(&Obraz);
            Painter.translate(0, -Gora);
            ARysuj(Painter);
        }
        Png.Wiersze(Obraz, Wiersze);
    }
    Png.Koniec();
}

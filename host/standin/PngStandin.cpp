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
#include <queue>
#include <stdexcept>
#include <vector>

namespace {

constexpr std::size_t NajwiekszyPasPng = 4 << 20; // bytes of picture drawn at once

// Writes a deflate stream of literals and matches three bytes back, in blocks whose codes
// are made for the block's own symbols (RFC 1951, 3.2.7): paper, lines across and repeated
// rows take a bit or two a match, an edge's shades a few bits a byte.
class TDeflatePikseli {
public:
    TDeflatePikseli()
    {
        static const int Podstawy[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static const int Dodatkowe[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        for (int Dlugosc = 3; Dlugosc <= 258; ++Dlugosc) {
            int K = 28;
            while (Podstawy[K] > Dlugosc)
                --K;
            FDlugosci[Dlugosc] = {static_cast<std::uint16_t>(257 + K), {static_cast<std::uint32_t>(Dlugosc - Podstawy[K]), Dodatkowe[K]}};
        }
        FSymbole.reserve(SymboleBloku);
    }

    // Compresses ADlugosc bytes at ADane; the three bytes before ADane are those before in
    // the stream (for the stream's first bytes they are never looked at).
    void Kompresuj(const unsigned char* ADane, std::size_t ADlugosc, std::vector<unsigned char>& AWyjscie)
    {
        std::size_t I = 0;
        while (I < ADlugosc) {
            std::size_t Dlugosc = 0;
            if (FPrzeczytane + I >= 3) {
                const std::size_t Najwiecej = std::min<std::size_t>(258, ADlugosc - I);
                const unsigned char* P = ADane + I;
                while (Dlugosc + 8 <= Najwiecej) {
                    std::uint64_t A, B;
                    std::memcpy(&A, P + Dlugosc, 8);
                    std::memcpy(&B, P + Dlugosc - 3, 8);
                    if (const std::uint64_t Roznica = A ^ B) {
                        Dlugosc += static_cast<std::size_t>(std::countr_zero(Roznica)) / 8;
                        break;
                    }
                    Dlugosc += 8;
                }
                if (Dlugosc + 8 > Najwiecej)
                    while (Dlugosc < Najwiecej && P[Dlugosc] == P[Dlugosc - 3])
                        ++Dlugosc;
                Dlugosc = std::min(Dlugosc, Najwiecej);
            }
            Dodaj(static_cast<std::uint16_t>(Dlugosc >= 3 ? 256 + Dlugosc : ADane[I]), AWyjscie);
            I += Dlugosc >= 3 ? Dlugosc : 1;
        }
        FPrzeczytane += ADlugosc;
    }

    // The filter byte AFiltr and ADlugosc zeros: a row equal to the one above, known without
    // looking at it.
    void KompresujZera(unsigned char AFiltr, std::size_t ADlugosc, std::vector<unsigned char>& AWyjscie)
    {
        Dodaj(AFiltr, AWyjscie);
        std::size_t Zostalo = ADlugosc;
        for (; Zostalo > 0 && Zostalo + 3 > ADlugosc; --Zostalo) // three zeros to repeat
            Dodaj(0, AWyjscie);
        for (; Zostalo >= 3; Zostalo -= std::min<std::size_t>(Zostalo, 258))
            Dodaj(static_cast<std::uint16_t>(256 + std::min<std::size_t>(Zostalo, 258)), AWyjscie);
        for (; Zostalo > 0; --Zostalo)
            Dodaj(0, AWyjscie);
        FPrzeczytane += ADlugosc + 1;
    }

    // The last block, filled up to a whole byte.
    void Zakoncz(std::vector<unsigned char>& AWyjscie)
    {
        Blok(true, AWyjscie);
        Oproznij(AWyjscie);
        if (FLiczbaBitow > 0)
            AWyjscie.push_back(static_cast<unsigned char>(FBity));
        FBity = 0;
        FLiczbaBitow = 0;
    }

private:
    static constexpr std::size_t SymboleBloku = 1 << 15;
    struct TKod {
        std::uint32_t Bity = 0;
        int Liczba = 0;
    };
    struct TDlugosc {
        std::uint16_t Symbol = 0; // 257 to 285
        TKod Dodatkowe;           // its extra bits
    };

    // A symbol: a byte (below 256), or 256 + the length of a match three bytes back.
    void Dodaj(std::uint16_t ASymbol, std::vector<unsigned char>& AWyjscie)
    {
        FSymbole.push_back(ASymbol);
        if (FSymbole.size() >= SymboleBloku)
            Blok(false, AWyjscie);
    }

    // Lengths of a Huffman code for the frequencies, none over ANajdluzszy bits; a symbol of
    // frequency 0 has none. Too long a code is made again of flattened frequencies.
    static std::vector<int> DlugosciKodu(std::vector<std::uint64_t> ACzestosci, int ANajdluzszy)
    {
        const int N = static_cast<int>(ACzestosci.size());
        std::vector<int> Wynik(ACzestosci.size(), 0);
        for (;;) {
            using TWezel = std::pair<std::uint64_t, int>;
            std::priority_queue<TWezel, std::vector<TWezel>, std::greater<>> Kolejka;
            for (int S = 0; S < N; ++S)
                if (ACzestosci[S] > 0)
                    Kolejka.push({ACzestosci[S], S});
            if (Kolejka.size() == 1)
                Wynik[Kolejka.top().second] = 1;
            if (Kolejka.size() <= 1)
                return Wynik;
            std::vector<int> Rodzic(2 * ACzestosci.size(), -1);
            int Nastepny = N;
            while (Kolejka.size() > 1) {
                const TWezel A = Kolejka.top();
                Kolejka.pop();
                const TWezel B = Kolejka.top();
                Kolejka.pop();
                Rodzic[A.second] = Rodzic[B.second] = Nastepny;
                Kolejka.push({A.first + B.first, Nastepny++});
            }
            // A parent is made after its children: from the root down each depth is known.
            std::vector<int> Glebokosc(Nastepny, 0);
            int Najglebiej = 0;
            for (int W = Nastepny - 2; W >= 0; --W)
                if (Rodzic[W] >= 0) {
                    Glebokosc[W] = Glebokosc[Rodzic[W]] + 1;
                    if (W < N)
                        Najglebiej = std::max(Najglebiej, Glebokosc[W]);
                }
            if (Najglebiej <= ANajdluzszy) {
                for (int S = 0; S < N; ++S)
                    Wynik[S] = ACzestosci[S] > 0 ? Glebokosc[S] : 0;
                return Wynik;
            }
            for (std::uint64_t& C : ACzestosci)
                if (C > 0)
                    C = (C + 1) / 2;
        }
    }

    // The canonical codes of the lengths, reversed: they are sent from their highest bit.
    static std::vector<TKod> Kody(const std::vector<int>& ADlugosci)
    {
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
    void Blok(bool AOstatni, std::vector<unsigned char>& AWyjscie)
    {
        std::vector<std::uint64_t> Czestosci(286, 0);
        for (const std::uint16_t S : FSymbole)
            ++Czestosci[S < 256 ? S : FDlugosci[S - 256].Symbol];
        Czestosci[256] = 1; // the end of the block
        const std::vector<int> Dlugosci = DlugosciKodu(Czestosci, 15);
        const std::vector<TKod> KodyLiter = Kody(Dlugosci);
        const TKod KodOdleglosci{0, 1}; // the one distance, three back (code 2), as one bit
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
                Serie.push_back({D != 0 ? 16 : Ile1 >= 11 ? 18 : 17,
                                 static_cast<std::uint32_t>(Ile1 - (D != 0 ? 3 : Ile1 >= 11 ? 11 : 3))});
                Ile -= Ile1;
            }
            for (; Ile > 0; --Ile)
                Serie.push_back({D, 0});
        }
        std::vector<std::uint64_t> CzestosciDlugosci(19, 0);
        for (const auto& [Symbol, Wartosc] : Serie)
            ++CzestosciDlugosci[static_cast<std::size_t>(Symbol)];
        // This code must be complete: one symbol alone gets a partner.
        if (std::count_if(CzestosciDlugosci.begin(), CzestosciDlugosci.end(), [](std::uint64_t C) { return C > 0; }) < 2)
            ++CzestosciDlugosci[CzestosciDlugosci[0] > 0 ? 1 : 0];
        const std::vector<int> DlugosciDlugosci = DlugosciKodu(CzestosciDlugosci, 7);
        const std::vector<TKod> KodyDlugosci = Kody(DlugosciDlugosci);
        static const int Porzadek[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
        int Hclen = 19;
        while (Hclen > 4 && DlugosciDlugosci[static_cast<std::size_t>(Porzadek[Hclen - 1])] == 0)
            --Hclen;

        Dopisz({AOstatni ? 1u : 0u, 1}, AWyjscie);
        Dopisz({2, 2}, AWyjscie); // codes of its own
        Dopisz({static_cast<std::uint32_t>(Hlit - 257), 5}, AWyjscie);
        Dopisz({2, 5}, AWyjscie); // three distance codes
        Dopisz({static_cast<std::uint32_t>(Hclen - 4), 4}, AWyjscie);
        for (int K = 0; K < Hclen; ++K)
            Dopisz({static_cast<std::uint32_t>(DlugosciDlugosci[static_cast<std::size_t>(Porzadek[K])]), 3}, AWyjscie);
        for (const auto& [Symbol, Wartosc] : Serie) {
            Dopisz(KodyDlugosci[static_cast<std::size_t>(Symbol)], AWyjscie);
            if (Symbol >= 16)
                Dopisz({Wartosc, Symbol == 16 ? 2 : Symbol == 17 ? 3 : 7}, AWyjscie);
        }
        for (const std::uint16_t S : FSymbole) {
            if (S < 256) {
                Dopisz(KodyLiter[S], AWyjscie);
                continue;
            }
            const TDlugosc& D = FDlugosci[S - 256];
            Dopisz(KodyLiter[D.Symbol], AWyjscie);
            if (D.Dodatkowe.Liczba > 0)
                Dopisz(D.Dodatkowe, AWyjscie);
            Dopisz(KodOdleglosci, AWyjscie);
        }
        Dopisz(KodyLiter[256], AWyjscie);
        FSymbole.clear();
    }

    // Codes are at most 15 bits: with fewer than 32 waiting there is always room.
    void Dopisz(const TKod& AKod, std::vector<unsigned char>& AWyjscie)
    {
        FBity |= static_cast<std::uint64_t>(AKod.Bity) << FLiczbaBitow;
        FLiczbaBitow += AKod.Liczba;
        if (FLiczbaBitow >= 32)
            Oproznij(AWyjscie);
    }
    void Oproznij(std::vector<unsigned char>& AWyjscie)
    {
        while (FLiczbaBitow >= 8) {
            AWyjscie.push_back(static_cast<unsigned char>(FBity));
            FBity >>= 8;
            FLiczbaBitow -= 8;
        }
    }

    TDlugosc FDlugosci[259];
    std::vector<std::uint16_t> FSymbole; // of the block being gathered
    std::uint64_t FBity = 0;
    int FLiczbaBitow = 0;
    std::size_t FPrzeczytane = 0;
};

class TPng {
public:
    // The header of an AW x AH RGB picture at ADpi.
    TPng(QIODevice& ACel, int AW, int AH, int ADpi) : FCel(ACel), FDlugoscWiersza(3 * static_cast<std::size_t>(AW))
    {
        FPoprzedni.assign(FDlugoscWiersza, 0);
        FFiltr.assign(FDlugoscWiersza + 4, 0); // three bytes of the row before, the filter byte, the row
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

    // The rows of a band (RGB888).
    void Wiersze(const QImage& APas)
    {
        for (int Y = 0; Y < APas.height(); ++Y) {
            if (std::memcmp(APas.constScanLine(Y), FPoprzedni.data(), FDlugoscWiersza) == 0) {
                // Zeros after the filter: nothing to subtract, sum or look for.
                FDeflate.KompresujZera(2, FDlugoscWiersza, FDane);
                std::uint64_t A = (FSuma & 0xFFFF) + 2, B = (FSuma >> 16) + A;
                B += FDlugoscWiersza % 65521 * (A % 65521);
                FSuma = static_cast<std::uint32_t>((B % 65521) << 16 | (A % 65521));
                std::memset(FFiltr.data() + FFiltr.size() - 3, 0, 3);
            } else {
                std::memcpy(FFiltr.data(), FFiltr.data() + FFiltr.size() - 3, 3);
                FFiltr[3] = 2; // "up"
                Odejmij(APas.constScanLine(Y), FPoprzedni.data(), FFiltr.data() + 4, FDlugoscWiersza);
                std::memcpy(FPoprzedni.data(), APas.constScanLine(Y), FDlugoscWiersza);
                Suma(FFiltr.data() + 3, FDlugoscWiersza + 1);
                FDeflate.Kompresuj(FFiltr.data() + 3, FDlugoscWiersza + 1, FDane);
            }
            if (FDane.size() >= NajwiekszyKawalek)
                PiszDane();
        }
    }

    void Koniec()
    {
        FDeflate.Zakoncz(FDane);
        unsigned char Suma[4];
        Bajty32(Suma, static_cast<std::uint32_t>(FSuma));
        FDane.insert(FDane.end(), Suma, Suma + 4);
        PiszDane();
        Kawalek("IEND", nullptr, 0);
    }

private:
    static constexpr std::size_t NajwiekszyKawalek = 1 << 20; // bytes of an IDAT chunk

    // ACel = AA - AB byte by byte, eight bytes at a time.
    static void Odejmij(const unsigned char* AA, const unsigned char* AB, unsigned char* ACel, std::size_t ADlugosc)
    {
        constexpr std::uint64_t Wysokie = 0x8080808080808080u;
        std::size_t I = 0;
        for (; I + 8 <= ADlugosc; I += 8) {
            std::uint64_t A, B;
            std::memcpy(&A, AA + I, 8);
            std::memcpy(&B, AB + I, 8);
            const std::uint64_t Roznica = ((A | Wysokie) - (B & ~Wysokie)) ^ ((A ^ ~B) & Wysokie);
            std::memcpy(ACel + I, &Roznica, 8);
        }
        for (; I < ADlugosc; ++I)
            ACel[I] = static_cast<unsigned char>(AA[I] - AB[I]);
    }
    // Adler-32 of the filtered row, taken on. The row is mostly zeros, which leave the first
    // sum as it is and add it to the second once a byte: eight at a time.
    void Suma(const unsigned char* ADane, std::size_t ADlugosc)
    {
        constexpr std::uint64_t Modul = 65521;
        std::uint64_t A = FSuma & 0xFFFF, B = FSuma >> 16;
        // Between reductions A grows by at most 255 a byte and B by A a byte: a block of
        // 1 << 16 bytes keeps both far within 64 bits.
        for (std::size_t Blok = 0; Blok < ADlugosc; Blok += 1 << 16) {
            const std::size_t Koniec = std::min(ADlugosc, Blok + (1 << 16));
            std::size_t I = Blok;
            while (I < Koniec) {
                std::uint64_t Slowo = 0;
                if (I + 8 <= Koniec && (std::memcpy(&Slowo, ADane + I, 8), Slowo == 0)) {
                    B += 8 * A;
                    I += 8;
                } else {
                    A += ADane[I++];
                    B += A;
                }
            }
            A %= Modul;
            B %= Modul;
        }
        FSuma = static_cast<std::uint32_t>(B << 16 | A);
    }
    static void Bajty32(unsigned char* ACel, std::uint32_t AWartosc)
    {
        ACel[0] = static_cast<unsigned char>(AWartosc >> 24);
        ACel[1] = static_cast<unsigned char>(AWartosc >> 16);
        ACel[2] = static_cast<unsigned char>(AWartosc >> 8);
        ACel[3] = static_cast<unsigned char>(AWartosc);
    }
    void Pisz(const char* ADane, std::size_t ADlugosc)
    {
        if (FCel.write(ADane, static_cast<qint64>(ADlugosc)) != static_cast<qint64>(ADlugosc))
            throw std::runtime_error(FCel.errorString().toStdString());
    }
    void Kawalek(const char* ARodzaj, const unsigned char* ADane, std::size_t ADlugosc)
    {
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
    void PiszDane()
    {
        Kawalek("IDAT", FDane.data(), FDane.size());
        FDane.clear();
    }

    QIODevice& FCel;
    const std::size_t FDlugoscWiersza;     // bytes of a row without its filter byte
    std::vector<unsigned char> FPoprzedni; // the row above, as drawn
    std::vector<unsigned char> FFiltr;     // the row being written, filtered, after three bytes before it
    TDeflatePikseli FDeflate;
    std::uint32_t FSuma = 1;               // Adler-32 of the rows so far
    std::vector<unsigned char> FDane;      // compressed, not yet written
};

} // namespace

void PiszPng(QIODevice& ACel, int AW, int AH, int ADpi, QImage& AObraz, const std::function<void(QPainter&)>& ARysuj)
{
    TPng Png(ACel, AW, AH, ADpi);
    const int Pas = std::clamp(static_cast<int>(NajwiekszyPasPng / (3 * static_cast<std::size_t>(AW))), 1, AH);
    if (AObraz.width() != AW || AObraz.height() != Pas)
        AObraz = QImage(AW, Pas, QImage::Format_RGB888);
    if (AObraz.isNull())
        throw std::bad_alloc();
    QImage& Obraz = AObraz;
    for (int Gora = 0; Gora < AH; Gora += Pas) {
        const int Wiersze = std::min(Pas, AH - Gora);
        std::memset(Obraz.bits(), 0xFF, static_cast<std::size_t>(Obraz.sizeInBytes())); // white, in this thread
        {
            QPainter Painter(&Obraz);
            Painter.translate(0, -Gora);
            ARysuj(Painter);
        }
        Png.Wiersze(Wiersze == Pas ? Obraz : Obraz.copy(0, 0, AW, Wiersze));
    }
    Png.Koniec();
}


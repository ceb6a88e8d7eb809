#include "DokumentStandin.h"

#include "PdfStandin.h"
#include "RysunekStandin.h"
#include "StronyStandin.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QThreadPool>
#include <QXmlStreamWriter>

#include <zlib.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <latch>
#include <memory>
#include <map>
#include <mutex>
#include <numbers>
#include <queue>
#include <stdexcept>
#include <thread>

namespace {

constexpr double NajwiekszyBokPng = 16384.0; // pixels; larger pictures go in tiles
constexpr std::size_t NajwiekszyPasPng = 4 << 20; // bytes of picture drawn at once


[[noreturn]] void BladZapisu(const std::string& APlik, const QString& APowod)
{
    throw std::runtime_error("Nie można zapisać dokumentu schematu " + APlik + ": " + APowod.toStdString());
}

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

// Writes APlik whole through APisz: under a temporary name in the same folder, renamed into
// place only when every write, the flush and the close succeeded. A link is followed (the
// file it names is replaced, the link stays). What is no regular file, such as a device,
// cannot be replaced: it is written in place, every write checked.
void ZapiszPlik(const std::string& APlik, const std::function<void(QIODevice&)>& APisz)
{
    const QFileInfo Info(QString::fromStdString(APlik));
    QString Cel = Info.filePath();
    if (Info.isSymLink())
        Cel = Info.exists() ? Info.canonicalFilePath() : Info.symLinkTarget();
    const QFileInfo InfoCelu(Cel);
    if (InfoCelu.isDir())
        BladZapisu(APlik, QStringLiteral("to jest folder"));
    if (InfoCelu.exists() && !InfoCelu.isFile()) {
        QFile Plik(Cel);
        if (!Plik.open(QIODevice::WriteOnly))
            BladZapisu(APlik, Plik.errorString());
        APisz(Plik);
        if (!Plik.flush() || Plik.error() != QFileDevice::NoError)
            BladZapisu(APlik, Plik.errorString());
        Plik.close();
        if (Plik.error() != QFileDevice::NoError)
            BladZapisu(APlik, Plik.errorString());
        return;
    }
    QSaveFile Plik(Cel);
    if (!Plik.open(QIODevice::WriteOnly))
        BladZapisu(APlik, Plik.errorString());
    APisz(Plik);
    if (!Plik.commit())
        BladZapisu(APlik, Plik.errorString());
}

// A writer that names the file in its failures.
void ZapiszPlikZPowodem(const std::string& APlik, const std::function<void(QIODevice&)>& APisz)
{
    ZapiszPlik(APlik, [&](QIODevice& ACel) {
        try {
            APisz(ACel);
        } catch (const std::runtime_error& E) {
            BladZapisu(APlik, QString::fromStdString(E.what()));
        }
    });
}

// ---------------------------------------------------------------------------------------
// What the title block says: the cable from the host's database, read only.

std::pair<QString, QString> KabelElementu(const std::string& ABaza, int AElementId)
{
    sqlite3* Baza = nullptr;
    std::pair<QString, QString> Wynik;
    if (sqlite3_open_v2(ABaza.c_str(), &Baza, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(Baza, 2000);
        for (const char* Zapytanie :
             {"SELECT S.NR, T.NAZWA FROM SWIATLOWOD S LEFT JOIN TYP_SWIATLOWODU T ON T.ID = S.ID_TYP_SWIATLOWODU "
              "WHERE S.ID = ?1",
              "SELECT K.NR, T.NAZWA FROM KABEL_CU K LEFT JOIN TYP_KABLA_CU T ON T.ID = K.ID_TYP_KABLA_CU "
              "WHERE K.ID = ?1"}) {
            sqlite3_stmt* Instrukcja = nullptr;
            if (sqlite3_prepare_v2(Baza, Zapytanie, -1, &Instrukcja, nullptr) == SQLITE_OK) {
                sqlite3_bind_int(Instrukcja, 1, AElementId);
                if (sqlite3_step(Instrukcja) == SQLITE_ROW) {
                    const auto Tekst = [&](int AKolumna) {
                        const auto* T = sqlite3_column_text(Instrukcja, AKolumna);
                        return T ? QString::fromUtf8(reinterpret_cast<const char*>(T)) : QString();
                    };
                    Wynik = {Tekst(0), Tekst(1)};
                }
            }
            sqlite3_finalize(Instrukcja);
            if (!Wynik.first.isEmpty())
                break;
        }
    }
    sqlite3_close(Baza);
    if (Wynik.first.isEmpty())
        Wynik.first = QStringLiteral("element %1").arg(AElementId);
    if (Wynik.second.isEmpty())
        Wynik.second = QStringLiteral("nieznany");
    return Wynik;
}

TOpisRysunku OpisRysunku(const TOpcjeHosta& AOpcje, std::chrono::system_clock::time_point ACzas)
{
    TOpisRysunku Opis;
    std::tie(Opis.Kabel, Opis.TypKabla) = KabelElementu(AOpcje.Database, AOpcje.ElementId);
    Opis.Uzytkownik = QString::fromStdString(AOpcje.User);
    if (Opis.Uzytkownik.isEmpty())
        Opis.Uzytkownik = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME", QStringLiteral("nieznany")));
    Opis.Czas = QDateTime::fromSecsSinceEpoch(std::chrono::system_clock::to_time_t(ACzas));
    Opis.Skala = AOpcje.Scale;
    return Opis;
}

// ---------------------------------------------------------------------------------------
// PNG: drawn in bands and streamed, so that a large picture never sits whole in memory.
//
// A drawing is mostly paper. Every row is filtered "up" (less the row above), so what repeats
// the row above is zeros, and a line across is a run of one pixel's value; what is left are a
// line's edges and the texts. Such data is compressed here, much faster than a general
// compressor would: each run of bytes that repeats the pixel before (three bytes back) is one
// match of at most 258 bytes, anything else a literal.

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

// An AW x AH picture at ADpi, drawn by ARysuj in bands: the painter's origin is the picture's
// top left corner, the band's image its device (the drawing draws only what its device
// shows). The band is drawn in AObraz, kept for the next picture of the same width.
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

// ---------------------------------------------------------------------------------------
// SVG: the document's objects as data, one element each, in call order.

// XML 1.0 allows no control characters but tab, line feed and carriage return.
QString TekstXml(const std::string& ATekst)
{
    QString Wynik = QString::fromUtf8(ATekst.data(), static_cast<qsizetype>(ATekst.size()));
    for (QChar& Znak : Wynik)
        if (Znak.unicode() < 0x20 && Znak != u'\t' && Znak != u'\n' && Znak != u'\r')
            Znak = QChar(0xFFFD);
        else if (Znak.unicode() == 0xFFFE || Znak.unicode() == 0xFFFF)
            Znak = QChar(0xFFFD);
    return Wynik;
}

// A coordinate rounded to 0.01: "12.5", "-3", "0.07".
QString Liczba(double AWartosc)
{
    if (!std::isfinite(AWartosc))
        return QStringLiteral("0");
    const long long Setne = std::llround(AWartosc * 100.0);
    const unsigned long long Bez = Setne < 0 ? static_cast<unsigned long long>(-Setne) : Setne;
    char Bufor[40];
    int Dlugosc = std::snprintf(Bufor, sizeof Bufor, "%s%llu", Setne < 0 ? "-" : "", Bez / 100);
    if (const unsigned long long Ulamek = Bez % 100)
        Dlugosc += Ulamek % 10 ? std::snprintf(Bufor + Dlugosc, sizeof Bufor - Dlugosc, ".%02llu", Ulamek)
                               : std::snprintf(Bufor + Dlugosc, sizeof Bufor - Dlugosc, ".%llu", Ulamek / 10);
    return QString::fromLatin1(Bufor, Dlugosc);
}

QString KolorSvg(TColor AKolor)
{
    const int R = AKolor & 0xFF, G = (AKolor >> 8) & 0xFF, B = (AKolor >> 16) & 0xFF;
    char Bufor[8];
    // #rgb where each pair is one digit twice.
    if (R % 17 == 0 && G % 17 == 0 && B % 17 == 0)
        return QString::fromLatin1(Bufor, std::snprintf(Bufor, sizeof Bufor, "#%x%x%x", R / 17, G / 17, B / 17));
    return QString::fromLatin1(Bufor, std::snprintf(Bufor, sizeof Bufor, "#%02x%02x%02x", R, G, B));
}

// The drawing as SVG in schema units (Y negated: SVG's grows downwards), sized in millimetres
// at the scale. One element per object, in call order, with its id, schema type, element id
// and parent as data; a class per schema type.
void PiszSvg(QIODevice& ACel, const TRysunekStandin& ARysunek, const TOpcjeHosta& AOpcje)
{
    const TObszarSchematu A = ARysunek.Arkusz();
    QXmlStreamWriter Xml(&ACel);
    Xml.setAutoFormatting(false);
    Xml.writeStartDocument();
    Xml.writeCharacters(QStringLiteral("\n"));
    Xml.writeStartElement(QStringLiteral("svg"));
    Xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    Xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    Xml.writeAttribute(QStringLiteral("width"), Liczba(A.Szerokosc() / AOpcje.Scale) + QStringLiteral("mm"));
    Xml.writeAttribute(QStringLiteral("height"), Liczba(A.Wysokosc() / AOpcje.Scale) + QStringLiteral("mm"));
    Xml.writeAttribute(QStringLiteral("viewBox"), Liczba(A.MinX) + u' ' + Liczba(-A.MaxY) + u' ' +
                                                      Liczba(A.Szerokosc()) + u' ' + Liczba(A.Wysokosc()));
    Xml.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("1")); // of hairlines
    // The texts' most frequent font, size and alignment are given once, here, for all to inherit.
    const auto Najczestszy = [&](auto AWartosc) {
        std::map<decltype(AWartosc(ARysunek.Obiekty().front())), std::pair<int, std::size_t>> Liczniki;
        for (std::size_t I = 0; I < ARysunek.Obiekty().size(); ++I)
            if (JestTekstem(ARysunek.Obiekty()[I].Rodzaj)) {
                auto& [Ile, Pierwszy] = Liczniki.try_emplace(AWartosc(ARysunek.Obiekty()[I]), 0, I).first->second;
                ++Ile;
            }
        auto Wynik = Liczniki.begin();
        for (auto It = Liczniki.begin(); It != Liczniki.end(); ++It)
            if (It->second.first > Wynik->second.first ||
                (It->second.first == Wynik->second.first && It->second.second < Wynik->second.second))
                Wynik = It;
        return Wynik->first;
    };
    const auto Kotwica = [](int AHorzAlign) {
        return AHorzAlign == 1 ? QStringLiteral("middle") : AHorzAlign == 2 ? QStringLiteral("end") : QStringLiteral("start");
    };
    QString Font, Rozmiar, Wyrownanie;
    if (std::any_of(ARysunek.Obiekty().begin(), ARysunek.Obiekty().end(),
                    [](const TObiektRysunku& O) { return JestTekstem(O.Rodzaj); })) {
        Font = TekstXml(Najczestszy([&](const TObiektRysunku& O) { return ARysunek.FontName(O); }));
        Rozmiar = Liczba(Najczestszy([](const TObiektRysunku& O) { return O.Height; }));
        Wyrownanie = Kotwica(Najczestszy([](const TObiektRysunku& O) { return O.HorzAlign == 1 || O.HorzAlign == 2 ? O.HorzAlign : 0; }));
        Xml.writeAttribute(QStringLiteral("font-family"), Font);
        Xml.writeAttribute(QStringLiteral("font-size"), Rozmiar);
        Xml.writeAttribute(QStringLiteral("text-anchor"), Wyrownanie);
    }
    Xml.writeCharacters(QStringLiteral("\n"));
    Xml.writeTextElement(QStringLiteral("title"), QStringLiteral("Schemat"));
    // The classes: one per schema type; texts with a white halo.
    std::vector<int> Typy;
    for (const TObiektRysunku& O : ARysunek.Obiekty())
        Typy.push_back(O.SchemaType);
    std::sort(Typy.begin(), Typy.end());
    Typy.erase(std::unique(Typy.begin(), Typy.end()), Typy.end());
    QString Styl = QStringLiteral("\ntext{white-space:pre}\n");
    for (const int Typ : Typy)
        Styl += QStringLiteral(".t%1{stroke-linecap:round;stroke-linejoin:round}\n").arg(Typ);
    // For browsers: the halo only where the stroke can go under the letters (elsewhere it would
    // cover them), and a font of the same kind where the named one is missing.
    Styl += QStringLiteral("@supports (paint-order:stroke){\ntext{paint-order:stroke;stroke:#fff;stroke-width:0.12em;"
                           "stroke-linejoin:round}\n");
    std::vector<std::string> Fonty;
    for (const TObiektRysunku& O : ARysunek.Obiekty())
        if (JestTekstem(O.Rodzaj) && std::find(Fonty.begin(), Fonty.end(), ARysunek.FontName(O)) == Fonty.end())
            Fonty.push_back(ARysunek.FontName(O));
    for (const std::string& F : Fonty) {
        QString Nazwa = TekstXml(F);
        Nazwa.remove(u'"').remove(u'\\');
        const bool Staly = Nazwa.contains(QLatin1String("Courier"), Qt::CaseInsensitive) ||
                           Nazwa.contains(QLatin1String("Mono"), Qt::CaseInsensitive);
        // The texts in the picture's font have no font of their own.
        const QString Wybor = Nazwa == Font ? QStringLiteral("text:not([font-family])")
                                            : QStringLiteral("text[font-family=\"%1\"]").arg(Nazwa);
        Styl += QStringLiteral("%1{font-family:\"%2\",%3}\n")
                    .arg(Wybor, Nazwa, Staly ? QStringLiteral("monospace") : QStringLiteral("sans-serif"));
    }
    Styl += QStringLiteral("}\n");
    Xml.writeTextElement(QStringLiteral("style"), Styl);
    Xml.writeEmptyElement(QStringLiteral("rect"));
    Xml.writeAttribute(QStringLiteral("x"), Liczba(A.MinX));
    Xml.writeAttribute(QStringLiteral("y"), Liczba(-A.MaxY));
    Xml.writeAttribute(QStringLiteral("width"), Liczba(A.Szerokosc()));
    Xml.writeAttribute(QStringLiteral("height"), Liczba(A.Wysokosc()));
    Xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("#fff"));
    Xml.writeCharacters(QStringLiteral("\n"));

    const QString Id = QStringLiteral("id"), Klasa = QStringLiteral("class");
    QString Punkty;
    for (const TObiektRysunku& O : ARysunek.Obiekty()) {
        const auto P = ARysunek.Punkty(O);
        const bool Tekst = JestTekstem(O.Rodzaj);
        const bool Zamkniety = O.Zamkniety || O.Rodzaj == TRodzajObiektu::Prostokat;
        const char* Element = Tekst ? "text"
                              : O.Rodzaj == TRodzajObiektu::Linia     ? "line"
                              : O.Rodzaj == TRodzajObiektu::Prostokat ? "rect"
                              : Zamkniety                             ? "polygon"
                                                                      : "polyline";
        if (Tekst)
            Xml.writeStartElement(QLatin1String(Element));
        else
            Xml.writeEmptyElement(QLatin1String(Element));
        Xml.writeAttribute(Id, QStringLiteral("o") + QString::number(O.ObjectId));
        Xml.writeAttribute(Klasa, QStringLiteral("t") + QString::number(O.SchemaType));
        Xml.writeAttribute(QStringLiteral("data-schema-type"), QString::number(O.SchemaType));
        if (O.ElementId != 0)
            Xml.writeAttribute(QStringLiteral("data-element-id"), QString::number(O.ElementId));
        if (O.ParentObjectId != 0)
            Xml.writeAttribute(QStringLiteral("data-parent"), QStringLiteral("o") + QString::number(O.ParentObjectId));
        if (Tekst) {
            // The baseline's start as the renderer places it.
            const double Kat = O.Angle * std::numbers::pi / 180.0;
            const double Linia = ARysunek.LiniaBazowaTekstu(O);
            const double X = P[0].X - Linia * std::sin(Kat), Y = P[0].Y + Linia * std::cos(Kat);
            const QString XS = Liczba(X), YS = Liczba(-Y);
            Xml.writeAttribute(QStringLiteral("x"), XS);
            Xml.writeAttribute(QStringLiteral("y"), YS);
            if (O.Angle != 0)
                Xml.writeAttribute(QStringLiteral("transform"),
                                   QStringLiteral("rotate(%1 %2 %3)").arg(Liczba(-O.Angle), XS, YS));
            if (const QString F = TekstXml(ARysunek.FontName(O)); F != Font)
                Xml.writeAttribute(QStringLiteral("font-family"), F);
            if (const QString R = Liczba(O.Height); R != Rozmiar)
                Xml.writeAttribute(QStringLiteral("font-size"), R);
            if (const QString W = Kotwica(O.HorzAlign); W != Wyrownanie)
                Xml.writeAttribute(QStringLiteral("text-anchor"), W);
            Xml.writeCharacters(TekstXml(ARysunek.Tekst(O)));
            Xml.writeEndElement();
            Xml.writeCharacters(QStringLiteral("\n"));
            continue;
        }
        if (O.Rodzaj == TRodzajObiektu::Linia) {
            Xml.writeAttribute(QStringLiteral("x1"), Liczba(P[0].X));
            Xml.writeAttribute(QStringLiteral("y1"), Liczba(-P[0].Y));
            Xml.writeAttribute(QStringLiteral("x2"), Liczba(P[1].X));
            Xml.writeAttribute(QStringLiteral("y2"), Liczba(-P[1].Y));
        } else if (O.Rodzaj == TRodzajObiektu::Prostokat) {
            Xml.writeAttribute(QStringLiteral("x"), Liczba(std::min(P[0].X, P[1].X)));
            Xml.writeAttribute(QStringLiteral("y"), Liczba(-std::max(P[0].Y, P[1].Y)));
            Xml.writeAttribute(QStringLiteral("width"), Liczba(std::abs(P[1].X - P[0].X)));
            Xml.writeAttribute(QStringLiteral("height"), Liczba(std::abs(P[1].Y - P[0].Y)));
        } else {
            Punkty.clear();
            for (std::size_t I = 0; I < P.size(); ++I) {
                if (I)
                    Punkty += u' ';
                Punkty += Liczba(P[I].X);
                Punkty += u',';
                Punkty += Liczba(-P[I].Y);
            }
            Xml.writeAttribute(QStringLiteral("points"), Punkty);
        }
        if (O.MaLinie()) {
            Xml.writeAttribute(QStringLiteral("stroke"), KolorSvg(O.LineColor));
            // A hairline: one pixel at any zoom, its width the picture's.
            if (O.LineWidth == 0)
                Xml.writeAttribute(QStringLiteral("vector-effect"), QStringLiteral("non-scaling-stroke"));
            else
                Xml.writeAttribute(QStringLiteral("stroke-width"), Liczba(O.LineWidth * 0.25));
            if (O.LineStyle == 1) {
                Xml.writeAttribute(QStringLiteral("stroke-dasharray"), QStringLiteral("1.5 1"));
                Xml.writeAttribute(QStringLiteral("stroke-linecap"), QStringLiteral("butt"));
            }
        } else {
            Xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("none"));
        }
        if (O.MaWypelnienie())
            Xml.writeAttribute(QStringLiteral("fill"), KolorSvg(O.FillColor));
        else if (O.Rodzaj != TRodzajObiektu::Linia) // a line has nothing to fill
            Xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
        Xml.writeCharacters(QStringLiteral("\n"));
    }
    Xml.writeEndElement();
    Xml.writeEndDocument();
    if (Xml.hasError())
        throw std::runtime_error(ACel.errorString().isEmpty() ? "niedozwolony znak w tekście"
                                                             : ACel.errorString().toStdString());
}

// ---------------------------------------------------------------------------------------
// PDF: the overview, then the pages that show something.

void PiszPdf(QIODevice& ACel, const TRysunekStandin& ARysunek, const TOpcjeHosta& AOpcje, const TOpisRysunku& AOpis)
{
    const TObszarSchematu Arkusz = ARysunek.Arkusz();
    const TPapier Papier = PapierStrony(AOpcje.Page, Arkusz, AOpcje.Scale);
    const TSiatkaStron Siatka = SiatkaStron(ARysunek, Arkusz, Papier, AOpcje.Scale);
    const std::vector<TPozycjaLegendy> Pozycje = Legenda(ARysunek);
    const TOpisPdf Opis{QStringLiteral("Schemat kabla ") + AOpis.Kabel, QStringLiteral("fibrolay"), Papier.Szerokosc,
                        Papier.Wysokosc};
    ARysunek.Szukaj({}); // the index is built before the painters share it
    PiszPdfStandin(ACel, Opis, 1 + Siatka.Strony.size(), [&](QPainter& APainter, std::size_t AStrona) {
        APainter.scale(RozdzielczoscPdf / 25.4, RozdzielczoscPdf / 25.4);
        RysujStrone(APainter, ARysunek, Arkusz, Papier, Siatka, AStrona ? &Siatka.Strony[AStrona - 1] : nullptr,
                    AOpis, Pozycje);
    });
}

// The drawing at the scale and resolution in one picture; too large a one goes in tiles, the
// pages of the PDF, beside an overview under the given name.
void ZapiszPng(const std::string& APlik, const TRysunekStandin& ARysunek, const TOpcjeHosta& AOpcje,
               const TOpisRysunku& AOpis)
{
    const TObszarSchematu Arkusz = ARysunek.Arkusz();
    double Skala = AOpcje.Dpi / 25.4 / AOpcje.Scale; // pixels per schema unit
    const bool Dopasuj = AOpcje.Page == "fit";
    if (Dopasuj)
        Skala = std::min({Skala, NajwiekszyBokPng / Arkusz.Szerokosc(), NajwiekszyBokPng / Arkusz.Wysokosc()});
    const double W = std::ceil(Arkusz.Szerokosc() * Skala - 1e-6), H = std::ceil(Arkusz.Wysokosc() * Skala - 1e-6);
    if (Dopasuj || (W <= NajwiekszyBokPng && H <= NajwiekszyBokPng)) {
        QImage Obraz;
        ZapiszPlikZPowodem(APlik, [&](QIODevice& ACel) {
            PiszPng(ACel, std::max(1, static_cast<int>(W)), std::max(1, static_cast<int>(H)), AOpcje.Dpi, Obraz,
                    [&](QPainter& APainter) { ARysunek.Rysuj(APainter, Arkusz, Skala); });
        });
        return;
    }
    const TPapier Papier = PapierStrony(AOpcje.Page, Arkusz, AOpcje.Scale);
    const TSiatkaStron Siatka = SiatkaStron(ARysunek, Arkusz, Papier, AOpcje.Scale);
    const std::vector<TPozycjaLegendy> Pozycje = Legenda(ARysunek);
    const double NaMm = AOpcje.Dpi / 25.4;
    const int SzerokoscStrony = static_cast<int>(std::ceil(Papier.Szerokosc * NaMm));
    const int WysokoscStrony = static_cast<int>(std::ceil(Papier.Wysokosc * NaMm));
    const auto Strona = [&](QIODevice& ACel, const TStrona* AStrona, QImage& AObraz) {
        PiszPng(ACel, SzerokoscStrony, WysokoscStrony, AOpcje.Dpi, AObraz, [&](QPainter& APainter) {
            APainter.scale(NaMm, NaMm);
            RysujStrone(APainter, ARysunek, Arkusz, Papier, Siatka, AStrona, AOpis, Pozycje);
        });
    };
    // The tiles under temporary names first: they replace the old ones only when all are
    // written. Drawn side by side (Qt draws texts into images in any thread), each file
    // closed when written, so that thousands of tiles need no more than a few open files.
    const std::size_t Liczba = Siatka.Strony.size();
    std::vector<std::unique_ptr<QTemporaryFile>> Kafle(Liczba);
    std::vector<std::string> Bledy(Liczba);
    std::exception_ptr BrakPamieci;
    std::mutex Zamek;
    std::atomic<std::size_t> Nastepny{0};
    const auto Rysuj = [&] {
        QImage Obraz;
        for (std::size_t I = Nastepny++; I < Liczba; I = Nastepny++) {
            auto Kafel = std::make_unique<QTemporaryFile>(
                QString::fromStdString(NazwaKafla(APlik, Siatka.Strony[I].Numer)) + QStringLiteral(".XXXXXX"));
            try {
                if (!Kafel->open())
                    throw std::runtime_error(Kafel->errorString().toStdString());
                Strona(*Kafel, &Siatka.Strony[I], Obraz);
                if (!Kafel->flush())
                    throw std::runtime_error(Kafel->errorString().toStdString());
                Kafel->close();
                if (Kafel->error() != QFileDevice::NoError)
                    throw std::runtime_error(Kafel->errorString().toStdString());
            } catch (const std::bad_alloc&) {
                const std::lock_guard Blokada(Zamek);
                BrakPamieci = std::current_exception();
            } catch (const std::exception& E) {
                Bledy[I] = E.what();
            }
            Kafle[I] = std::move(Kafel);
        }
    };
    // In Qt's own pool: Qt splits a large fill among that pool's threads unless it is painted
    // in one of them, and so many painters waiting on each other cost more than they gain.
    QThreadPool& Pula = *QThreadPool::globalInstance();
    const int Watki = static_cast<int>(std::clamp<std::size_t>(Liczba, 1, std::max(1, Pula.maxThreadCount())));
    std::latch Gotowe(Watki);
    for (int I = 0; I < Watki; ++I)
        Pula.start([&] {
            Rysuj();
            Gotowe.count_down();
        });
    Gotowe.wait();
    if (BrakPamieci)
        std::rethrow_exception(BrakPamieci);
    for (std::size_t I = 0; I < Liczba; ++I)
        if (!Bledy[I].empty())
            BladZapisu(NazwaKafla(APlik, Siatka.Strony[I].Numer), QString::fromStdString(Bledy[I]));
    QImage Obraz;
    ZapiszPlikZPowodem(APlik, [&](QIODevice& ACel) { Strona(ACel, nullptr, Obraz); });
    for (std::size_t I = 0; I < Liczba; ++I) {
        const std::string Nazwa = NazwaKafla(APlik, Siatka.Strony[I].Numer);
        std::error_code Blad;
        std::filesystem::rename(Kafle[I]->fileName().toStdString(), Nazwa, Blad); // replaces at once
        if (Blad)
            BladZapisu(Nazwa, QString::fromStdString(Blad.message()));
        Kafle[I]->setAutoRemove(false);
    }
}

void SprawdzRodzaj(const std::string& APlik)
{
    if (!ZnanyRodzajDokumentu(APlik))
        throw std::invalid_argument("Nieznany rodzaj dokumentu schematu " + APlik);
}

void ZapiszObraz(const std::string& APlik, const TRysunekStandin& ARysunek, const TOpcjeHosta& AOpcje,
                 const TOpisRysunku& AOpis)
{
    const std::string R = RozszerzenieDokumentu(APlik);
    if (R == ".png")
        ZapiszPng(APlik, ARysunek, AOpcje, AOpis);
    else if (R == ".svg")
        ZapiszPlikZPowodem(APlik, [&](QIODevice& ACel) { PiszSvg(ACel, ARysunek, AOpcje); });
    else
        ZapiszPlikZPowodem(APlik, [&](QIODevice& ACel) { PiszPdf(ACel, ARysunek, AOpcje, AOpis); });
}

} // namespace

// Every document is written in a thread of its own, the traces from the start, the pictures
// once the drawing is built (they share it, reading only); the failures are reported in the
// order of the files once all are done. Running out of memory in any of them ends the whole.
void ZapiszDokumenty(const std::vector<std::string>& APliki, const TStandinSchema& ASchemat,
                     const std::function<void(const std::string& APlik, const std::string& ABlad)>& ABlad)
{
    std::vector<std::string> Bledy(APliki.size());
    std::mutex Zamek;
    std::exception_ptr BrakPamieci;
    std::unique_ptr<TRysunekStandin> Rysunek;
    TOpisRysunku Opis;
    std::vector<std::jthread> Watki; // joined before anything they use is gone
    const auto Zapisz = [&](std::size_t I, auto APisz) {
        Watki.emplace_back([&, I, APisz] {
            try {
                APisz();
            } catch (const std::bad_alloc&) {
                const std::lock_guard Blokada(Zamek);
                BrakPamieci = std::current_exception();
            } catch (const std::exception& E) {
                Bledy[I] = E.what();
            }
        });
    };
    for (std::size_t I = 0; I < APliki.size(); ++I)
        if (JestSladem(APliki[I]))
            Zapisz(I, [&, I] {
                ZapiszSlad(APliki[I], ASchemat.LiczbaWszystkichWywolan(),
                           [&ASchemat](std::size_t AIndeks) { return ASchemat.Wywolanie(AIndeks).Json(); });
            });
    for (std::size_t I = 0; I < APliki.size(); ++I) {
        if (JestSladem(APliki[I]))
            continue;
        try {
            SprawdzRodzaj(APliki[I]);
            ZapewnijAplikacje(APliki[I]);
            if (!Rysunek) {
                auto Nowy = std::make_unique<TRysunekStandin>();
                ASchemat.PrzegladajWywolania([&Nowy](const TWywolanieHosta& W) { Nowy->Dodaj(W); });
                Nowy->Szukaj({}); // the index is built before the writers share the drawing
                Opis = OpisRysunku(ASchemat.Opcje(), ASchemat.CzasRysunku());
                Rysunek = std::move(Nowy);
            }
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& E) {
            Bledy[I] = E.what();
            continue;
        }
        Zapisz(I, [&, I] { ZapiszObraz(APliki[I], *Rysunek, ASchemat.Opcje(), Opis); });
    }
    Watki.clear();
    if (BrakPamieci)
        std::rethrow_exception(BrakPamieci);
    for (std::size_t I = 0; I < APliki.size(); ++I)
        if (!Bledy[I].empty())
            ABlad(APliki[I], Bledy[I]);
}

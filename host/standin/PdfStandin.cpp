#include "PdfStandin.h"
#include "PngStandin.h"
#include "RysunekStandin.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIODevice>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTransform>

#include <QtGui/private/qfontengine_p.h>
#include <QtGui/private/qpainter_p.h>
#include <QtGui/private/qrawfont_p.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_FONT_FORMATS_H
#include FT_ADVANCES_H

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr double PunktyNaKropke = 72.0 / RozdzielczoscPdf;
constexpr double PunktyNaMm = 72.0 / 25.4;
constexpr std::size_t NajwiecejCzekajacych = 32 << 20; // bytes of deflated pages ahead of the writing
// Painters at once. Qt takes one lock of its font database for every text drawn: past six
// threads they mostly wait for it, and the other documents are drawn at the same time.
constexpr unsigned NajwiecejWatkow = 6;

// ---------------------------------------------------------------------------------------
// Numbers and bytes

// AWartosc with at most AMiejsca decimals, trailing zeros dropped, in C's notation whatever
// the locale: "12.5", "-3", "0".
void DopiszLiczbe(std::string& ACel, double AWartosc, int AMiejsca = 2) {
    static constexpr long long Potegi[] = {1, 10, 100, 1000, 10000};
    const long long Mnoznik = Potegi[std::clamp(AMiejsca, 0, 4)];
    const double Skalowana = AWartosc * static_cast<double>(Mnoznik);
    if (!(std::abs(Skalowana) < 1e15)) { // not a number, or far beyond any page
        ACel += '0';
        return;
    }
    // In whole units of the last decimal: integers print fast and exactly.
    const long long N = std::llround(Skalowana);
    const unsigned long long Bez = static_cast<unsigned long long>(N < 0 ? -N : N);
    char Bufor[32];
    char* Koniec = Bufor;
    if (N < 0)
        *Koniec++ = '-';
    Koniec = std::to_chars(Koniec, Bufor + sizeof Bufor, Bez / static_cast<unsigned long long>(Mnoznik)).ptr;
    unsigned long long Ulamek = Bez % static_cast<unsigned long long>(Mnoznik);
    if (Ulamek) {
        int Cyfry = AMiejsca;
        while (Ulamek % 10 == 0) {
            Ulamek /= 10;
            --Cyfry;
        }
        *Koniec++ = '.';
        for (int I = Cyfry - 1; I >= 0; --I, Ulamek /= 10)
            Koniec[I] = static_cast<char>('0' + Ulamek % 10);
        Koniec += Cyfry;
    }
    ACel.append(Bufor, static_cast<std::size_t>(Koniec - Bufor));
}

void DopiszPunkt(std::string& ACel, QPointF APunkt) {
    DopiszLiczbe(ACel, APunkt.x());
    ACel += ' ';
    DopiszLiczbe(ACel, APunkt.y());
    ACel += ' ';
}

void DopiszHex(std::string& ACel, unsigned AWartosc, int ACyfry) {
    static const char Cyfry[] = "0123456789ABCDEF";
    for (int I = ACyfry - 1; I >= 0; --I)
        ACel += Cyfry[(AWartosc >> (4 * I)) & 0xF];
}

// A text string of the document's information: UTF-16 with its byte order mark, in hex.
std::string TekstPdf(const QString& ATekst) {
    std::string Wynik = "<FEFF";
    for (const QChar Znak : ATekst)
        DopiszHex(Wynik, Znak.unicode(), 4);
    return Wynik + '>';
}

// ADane deflated; ABufor is working space, kept for the next call.
std::string Deflate(std::string_view ADane, int APoziom, std::string& ABufor) {
    uLongf Dlugosc = compressBound(static_cast<uLong>(ADane.size()));
    if (ABufor.size() < Dlugosc)
        ABufor.resize(Dlugosc);
    const int Kod =
        compress2(reinterpret_cast<Bytef*>(ABufor.data()), &Dlugosc,
                  reinterpret_cast<const Bytef*>(ADane.data()), static_cast<uLong>(ADane.size()), APoziom);
    if (Kod == Z_MEM_ERROR)
        throw std::bad_alloc();
    if (Kod != Z_OK)
        throw std::runtime_error("błąd kompresji strony PDF");
    return ABufor.substr(0, Dlugosc);
}

std::uint32_t Czytaj16(const QByteArray& ATabela, int AGdzie) {
    if (AGdzie + 2 > ATabela.size())
        return 0;
    const auto* B = reinterpret_cast<const unsigned char*>(ATabela.constData()) + AGdzie;
    return static_cast<std::uint32_t>(B[0] << 8 | B[1]);
}

std::uint32_t Czytaj32(const QByteArray& ATabela, int AGdzie) {
    return Czytaj16(ATabela, AGdzie) << 16 | Czytaj16(ATabela, AGdzie + 2);
}

std::int16_t Czytaj16ZeZnakiem(const QByteArray& ATabela, int AGdzie) {
    return static_cast<std::int16_t>(Czytaj16(ATabela, AGdzie));
}

void Dopisz16(QByteArray& ACel, std::uint32_t AWartosc) {
    ACel.append(static_cast<char>(AWartosc >> 8 & 0xFF)).append(static_cast<char>(AWartosc & 0xFF));
}

void Dopisz32(QByteArray& ACel, std::uint32_t AWartosc) {
    Dopisz16(ACel, AWartosc >> 16);
    Dopisz16(ACel, AWartosc & 0xFFFF);
}

void Zapisz32(QByteArray& ACel, int AGdzie, std::uint32_t AWartosc) {
    for (int I = 0; I < 4; ++I)
        ACel[AGdzie + I] = static_cast<char>(AWartosc >> (24 - 8 * I) & 0xFF);
}

// The sum of a table's big-endian words, the last one padded with zeros.
std::uint32_t SumaKontrolna(const QByteArray& ADane) {
    std::uint32_t Suma = 0;
    for (int I = 0; I < ADane.size(); I += 4) {
        std::uint32_t Slowo = 0;
        for (int K = 0; K < 4; ++K)
            Slowo = Slowo << 8 | (I + K < ADane.size() ? static_cast<unsigned char>(ADane[I + K]) : 0u);
        Suma += Slowo;
    }
    return Suma;
}

// ---------------------------------------------------------------------------------------
// Fonts

// The glyphs of one font used on the pages, and the letter each stands for.
using TGlify = std::map<std::uint32_t, char32_t>;

// A glyph that stands for several letters stands for the lowest of them: the same in any
// order the pages end in.
void DodajGlif(TGlify& ACel, std::uint32_t AGlif, char32_t AZnak) {
    auto [It, Nowy] = ACel.emplace(AGlif, AZnak);
    if (!Nowy && AZnak < It->second)
        It->second = AZnak;
}

// Whether Qt opened a file of AFont: a font it could not open is drawn by its engine of boxes,
// of no family.
bool Otwarta(const QRawFont& AFont) {
    const QFontEngine* Silnik = AFont.isValid() ? QRawFontPrivate::get(AFont)->fontEngine : nullptr;
    return Silnik && Silnik->type() != QFontEngine::Box && !Silnik->fontDef.families.isEmpty();
}

// A font as a PDF name: its family and style without what a name cannot hold.
std::string NazwaCzcionki(const QRawFont& AFont) {
    std::string Nazwa;
    if (!Otwarta(AFont))
        return "Font";
    for (const QChar Znak : AFont.familyName() + u'-' + AFont.styleName())
        if ((Znak >= u'A' && Znak <= u'Z') || (Znak >= u'a' && Znak <= u'z') ||
            (Znak >= u'0' && Znak <= u'9') || Znak == u'-')
            Nazwa += static_cast<char>(Znak.unicode());
    return Nazwa.empty() ? std::string("Font") : Nazwa;
}

// The resource of block ABlok (glyphs 256 * ABlok to 256 * ABlok + 255) of a font written as
// simple fonts (Type 1, Type 3).
std::string NazwaBloku(const std::string& ANazwa, std::uint32_t ABlok) {
    return ANazwa + '_' + std::to_string(ABlok);
}

// How a font is written into the document.
enum class TRodzajCzcionki {
    TrueType, // its TrueType outlines, only the glyphs used (CIDFontType2, FontFile2)
    Cff,      // an OpenType font with CFF outlines, whole (CIDFontType0, FontFile3 OpenType)
    Type1,    // its Type 1 program, whole (FontFile), 256 glyphs a PDF font
    Type3     // anything else: the glyphs' shapes as Qt draws them, 256 glyphs a PDF font
};

// What a font's kind needs, found out once for the whole document.
struct TOsadzenie {
    TRodzajCzcionki Rodzaj = TRodzajCzcionki::Type3;
    // Type 1: the program as PDF holds it (the clear text, the encrypted part in binary, the
    // trailer) with the length of each, its PostScript name, and each glyph's name and width
    // in thousandths of an em; the font's box, ascent and descent in the same units.
    std::string Program;
    std::size_t Dlugosci[3] = {};
    std::string NazwaPs;
    std::vector<std::string> Nazwy;
    std::vector<long> Szerokosci;
    long Ramka[4] = {}, Wznios = 0, Zejscie = 0;
};

// The tables a TrueType font cannot be embedded without, and those of an OpenType CFF font.
constexpr const char* TabeleTrueType[] = {"glyf", "head", "loca", "maxp", "hhea", "hmtx"};
constexpr const char* TabeleCff[] = {"CFF ", "cmap", "head", "maxp", "hhea", "hmtx"};

template <std::size_t N> bool MaTabele(const QRawFont& AFont, const char* const (&ATabele)[N]) {
    return std::all_of(std::begin(ATabele), std::end(ATabele),
                       [&](const char* ATag) { return !AFont.fontTable(ATag).isEmpty(); });
}

// Why a TrueType font's tables cannot be embedded; empty when they can.
std::string WadaTrueType(const QRawFont& AFont) {
    const QByteArray Head = AFont.fontTable("head"), Maxp = AFont.fontTable("maxp");
    if (Head.size() < 54 || Maxp.size() < 6)
        return "tabela head albo maxp jest za krótka";
    const std::uint32_t LiczbaGlifow = Czytaj16(Maxp, 4);
    if (AFont.fontTable("loca").size() < static_cast<int>((LiczbaGlifow + 1) * (Czytaj16(Head, 50) ? 4 : 2)))
        return "tabela loca jest za krótka na " + std::to_string(LiczbaGlifow) + " glifów";
    return {};
}

// FreeType's library and a face of it, freed at the end of the scope.
struct TFreeType {
    FT_Library Biblioteka = nullptr;
    FT_Face Twarz = nullptr;
    ~TFreeType() {
        if (Twarz)
            FT_Done_Face(Twarz);
        if (Biblioteka)
            FT_Done_FreeType(Biblioteka);
    }
};

// The Type 1 program in AProgram (PFB, PFA or the binary form) split as PDF holds it: the clear
// text to "eexec" and its line's end, the encrypted part in binary, the trailer of 512 zeros
// and "cleartomark". Raises std::runtime_error with what is wrong.
void PodzielType1(const QByteArray& AProgram, TOsadzenie& AWynik) {
    std::string Jawny, Tajny, Koniec;
    if (AProgram.startsWith("\x80\x01")) {
        // PFB: segments of clear text (1) and binary (2), each after its type and length.
        qsizetype P = 0;
        while (P + 6 <= AProgram.size() && static_cast<unsigned char>(AProgram[P]) == 0x80 &&
               AProgram[P + 1] != 3) {
            const int Typ = AProgram[P + 1];
            const auto* D = reinterpret_cast<const unsigned char*>(AProgram.constData()) + P + 2;
            const qsizetype Dlugosc = D[0] | D[1] << 8 | D[2] << 16 | static_cast<qsizetype>(D[3]) << 24;
            P += 6;
            if (Dlugosc > AProgram.size() - P)
                throw std::runtime_error("segment pliku PFB sięga za koniec pliku");
            (Typ == 2        ? Tajny
             : Tajny.empty() ? Jawny
                             : Koniec)
                .append(AProgram.constData() + P, static_cast<std::size_t>(Dlugosc));
            P += Dlugosc;
        }
    } else {
        const qsizetype Eexec = AProgram.indexOf("eexec");
        if (Eexec < 0)
            throw std::runtime_error("brak części szyfrowanej (eexec)");
        qsizetype P = Eexec + 5;
        if (AProgram.mid(P, 2) == "\r\n")
            P += 2;
        else if (P < AProgram.size() && std::strchr(" \t\r\n", AProgram[P]))
            ++P;
        Jawny.assign(AProgram.constData(), static_cast<std::size_t>(P));
        // The trailer: "cleartomark" after 512 zeros and the line breaks between them.
        qsizetype K = AProgram.lastIndexOf("cleartomark");
        if (K < P)
            K = AProgram.size();
        int Zera = 0;
        while (K > P && Zera < 512 && std::strchr("0\r\n \t", AProgram[K - 1]))
            Zera += AProgram[--K] == '0';
        Koniec = AProgram.mid(K).toStdString();
        const QByteArray Szyfr = AProgram.mid(P, K - P);
        // Hexadecimal (PFA) when its first four bytes are hex digits.
        const QByteArray Poczatek = Szyfr.simplified().left(4);
        if (Poczatek.size() == 4 && std::all_of(Poczatek.begin(), Poczatek.end(), [](char C) {
                return std::isxdigit(static_cast<unsigned char>(C));
            }))
            Tajny = QByteArray::fromHex(Szyfr).toStdString();
        else
            Tajny = Szyfr.toStdString();
    }
    if (Jawny.empty() || Tajny.size() < 4)
        throw std::runtime_error("program Type 1 bez części jawnej albo szyfrowanej");
    AWynik.Dlugosci[0] = Jawny.size();
    AWynik.Dlugosci[1] = Tajny.size();
    AWynik.Dlugosci[2] = Koniec.size();
    AWynik.Program = Jawny + Tajny + Koniec;
}

// Font file APlik (face AIndeks) as a Type 1 font: false when it is of another kind; raises
// std::runtime_error with the reason when it cannot be read.
bool CzytajType1(const QString& APlik, int AIndeks, TOsadzenie& AWynik) {
    QFile Plik(APlik);
    if (!Plik.open(QIODevice::ReadOnly))
        throw std::runtime_error(Plik.errorString().toStdString());
    const QByteArray Dane = Plik.readAll();
    if (Plik.error() != QFileDevice::NoError)
        throw std::runtime_error(Plik.errorString().toStdString());
    TFreeType F;
    if (const FT_Error Blad = FT_Init_FreeType(&F.Biblioteka))
        throw std::runtime_error("FreeType nie ruszył (błąd " + std::to_string(Blad) + ")");
    if (const FT_Error Blad =
            FT_New_Memory_Face(F.Biblioteka, reinterpret_cast<const FT_Byte*>(Dane.constData()),
                               static_cast<FT_Long>(Dane.size()), AIndeks, &F.Twarz)) {
        const char* Opis = FT_Error_String(Blad);
        throw std::runtime_error("FreeType nie czyta pliku: " +
                                 (Opis ? std::string(Opis) : "błąd " + std::to_string(Blad)));
    }
    if (std::strcmp(FT_Get_Font_Format(F.Twarz), "Type 1") != 0 || !FT_HAS_GLYPH_NAMES(F.Twarz))
        return false;
    PodzielType1(Dane, AWynik);
    const double Em = std::max<FT_UShort>(1, F.Twarz->units_per_EM);
    const auto Tysiaczne = [&](double AJednostki) { return std::lround(AJednostki * 1000 / Em); };
    if (const char* Ps = FT_Get_Postscript_Name(F.Twarz))
        AWynik.NazwaPs = Ps;
    for (FT_Long G = 0; G < F.Twarz->num_glyphs; ++G) {
        char Nazwa[128] = "";
        FT_Get_Glyph_Name(F.Twarz, static_cast<FT_UInt>(G), Nazwa, sizeof Nazwa);
        FT_Fixed Szerokosc = 0;
        FT_Get_Advance(F.Twarz, static_cast<FT_UInt>(G), FT_LOAD_NO_SCALE, &Szerokosc);
        AWynik.Nazwy.emplace_back(*Nazwa ? Nazwa : ".notdef");
        AWynik.Szerokosci.push_back(Tysiaczne(static_cast<double>(Szerokosc)));
    }
    const FT_BBox& R = F.Twarz->bbox;
    AWynik.Ramka[0] = Tysiaczne(R.xMin);
    AWynik.Ramka[1] = Tysiaczne(R.yMin);
    AWynik.Ramka[2] = Tysiaczne(R.xMax);
    AWynik.Ramka[3] = Tysiaczne(R.yMax);
    AWynik.Wznios = Tysiaczne(F.Twarz->ascender);
    AWynik.Zejscie = Tysiaczne(F.Twarz->descender);
    return true;
}

// How font AFont, Qt's face of font AOpis, is written: by its tables or its file; a font that
// cannot be read so is written in the shapes of its glyphs, with one warning on standard error
// that names it, its file and why.
std::shared_ptr<const TOsadzenie> ZbadajCzcionke(const QRawFont& AFont, const std::string& AOpis) {
    auto Wynik = std::make_shared<TOsadzenie>();
    std::string Wada;
    const QFontEngine* Silnik = AFont.isValid() ? QRawFontPrivate::get(AFont)->fontEngine : nullptr;
    const QFontEngine::FaceId Id = Silnik ? Silnik->faceId() : QFontEngine::FaceId();
    const QString Plik = QFile::decodeName(Id.filename);
    if (MaTabele(AFont, TabeleTrueType)) {
        Wada = WadaTrueType(AFont);
        if (Wada.empty())
            Wynik->Rodzaj = TRodzajCzcionki::TrueType;
    } else if (MaTabele(AFont, TabeleCff)) {
        Wynik->Rodzaj = TRodzajCzcionki::Cff;
    } else if (AFont.fontTable("head").isEmpty()) {
        // Not an sfnt: a Type 1 font is embedded from its file, others (bitmaps) are shapes.
        if (!Plik.isEmpty() && !Plik.startsWith(u':')) {
            try {
                if (CzytajType1(Plik, Id.index, *Wynik))
                    Wynik->Rodzaj = TRodzajCzcionki::Type1;
            } catch (const std::runtime_error& E) {
                Wada = E.what();
            }
        }
    }
    if (!Wada.empty())
        std::cerr << "Ostrzeżenie: czcionki " << AOpis
                  << (Plik.isEmpty() || Plik.startsWith(u':') ? "" : " (plik " + Plik.toStdString() + ")")
                  << " nie można osadzić w PDF: " << Wada
                  << "; jej teksty zapisano kształtami jej glifów (Type 3)\n";
    return Wynik;
}

// The fonts of the whole document: each page adds the glyphs it used as it ends.
class TCzcionkiPdf {
public:
    struct TCzcionka {
        QFont Font; // as first met: it reopens the font in the thread that embeds it
        std::shared_ptr<const TOsadzenie> Osadzenie;
        TGlify Glify;
    };

    void Dolacz(const std::string& ANazwa, const QFont& AFont,
                const std::shared_ptr<const TOsadzenie>& AOsadzenie, const TGlify& AGlify) {
        const std::lock_guard Blokada(FMutex);
        TGlify& Glify = FCzcionki.try_emplace(ANazwa, TCzcionka{AFont, AOsadzenie, {}}).first->second.Glify;
        for (const auto& [Glif, Znak] : AGlify)
            DodajGlif(Glify, Glif, Znak);
    }
    // How font ANazwa is written: found out once for the document (its tables or file read).
    std::shared_ptr<const TOsadzenie> Osadzenie(const std::string& ANazwa, const QRawFont& AFont) {
        const std::lock_guard Blokada(FMutex);
        auto [It, Nowa] = FOsadzenia.try_emplace(ANazwa);
        if (Nowa)
            It->second = ZbadajCzcionke(
                AFont, '"' +
                           (Otwarta(AFont) ? (AFont.familyName() + u' ' + AFont.styleName()).toStdString()
                                           : ANazwa) +
                           '"');
        return It->second;
    }
    // The family drawn instead of family ARodzina, whose file Qt could not open: the first of
    // the application's font and the system's families that opens, found once with a warning;
    // empty when none does.
    QString Zastepstwo(const QString& ARodzina) {
        const std::lock_guard Blokada(FMutex);
        auto [It, Nowa] = FZastepstwa.try_emplace(ARodzina);
        if (!Nowa)
            return It->second;
        QStringList Rodziny{QGuiApplication::font().family()};
        Rodziny += QFontDatabase::families();
        for (const QString& R : Rodziny) {
            QFont Font(R);
            Font.setPixelSize(100);
            if (Otwarta(QRawFont::fromFont(Font))) {
                It->second = R;
                break;
            }
        }
        // Qt does not say why; the usual reason, no file to spare, shows on opening any file.
        QFile Proba(QCoreApplication::applicationFilePath());
        const std::string Powod =
            Proba.open(QIODevice::ReadOnly) ? "" : ": " + Proba.errorString().toStdString();
        std::cerr << "Ostrzeżenie: nie można odczytać czcionki \"" << ARodzina.toStdString()
                  << "\": Qt nie otworzył jej pliku" << Powod
                  << (It->second.isEmpty()
                          ? std::string("; żadna inna czcionka też się nie otwiera, jej teksty zapisano "
                                        "prostokątami")
                          : "; jej teksty zapisano czcionką \"" + It->second.toStdString() + '"')
                  << '\n';
        return It->second;
    }
    // By name; only once every page has ended.
    const std::map<std::string, TCzcionka>& Wszystkie() const { return FCzcionki; }

private:
    std::mutex FMutex;
    std::map<std::string, TCzcionka> FCzcionki;
    std::map<std::string, std::shared_ptr<const TOsadzenie>> FOsadzenia;
    std::map<QString, QString> FZastepstwa;
};

QByteArray PlikSfnt(std::map<std::string, QByteArray>& ADane, std::uint32_t AWersja);

// The OpenType CFF file of AFont rebuilt from its tables, whole.
QByteArray PlikCff(const QRawFont& AFont) {
    std::map<std::string, QByteArray> Dane;
    for (const char* Tag : {"CFF ", "OS/2", "cmap", "head", "hhea", "hmtx", "maxp", "name", "post"})
        if (QByteArray T = AFont.fontTable(Tag); !T.isEmpty())
            Dane[Tag] = T;
    return PlikSfnt(Dane, 0x4F54544F);
}

// The TrueType file of AFont rebuilt from its tables, with the outlines of AGlify's glyphs
// (and of the glyphs they are made of) only: the others are left empty, their numbers stay.
// Empty when its tables are missing or damaged.
QByteArray PlikTrueType(const QRawFont& AFont, const TGlify& AGlify) {
    static const char* const Tabele[] = {"OS/2", "cmap", "cvt ", "fpgm", "glyf", "head", "hhea",
                                         "hmtx", "loca", "maxp", "name", "post", "prep"};
    std::map<std::string, QByteArray> Dane;
    for (const char* Tag : Tabele)
        if (QByteArray T = AFont.fontTable(Tag); !T.isEmpty())
            Dane[Tag] = T;
    for (const char* Potrzebna : TabeleTrueType)
        if (!Dane.count(Potrzebna))
            return {};
    QByteArray& Head = Dane["head"];
    const QByteArray& Loca = Dane["loca"];
    const QByteArray& Glyf = Dane["glyf"];
    const std::uint32_t LiczbaGlifow = Czytaj16(Dane["maxp"], 4);
    const bool Dlugie = Czytaj16(Head, 50) != 0;
    if (Head.size() < 54 || Loca.size() < static_cast<int>((LiczbaGlifow + 1) * (Dlugie ? 4 : 2)))
        return {};
    const auto Poczatek = [&](std::uint32_t AGlif) {
        return Dlugie ? Czytaj32(Loca, static_cast<int>(4 * AGlif))
                      : 2 * Czytaj16(Loca, static_cast<int>(2 * AGlif));
    };
    // The glyphs kept: .notdef, those used, and the parts of composite ones.
    std::set<std::uint32_t> Zostaja{0};
    std::vector<std::uint32_t> DoSprawdzenia{0};
    for (const auto& G : AGlify)
        if (G.first < LiczbaGlifow && Zostaja.insert(G.first).second)
            DoSprawdzenia.push_back(G.first);
    while (!DoSprawdzenia.empty()) {
        const std::uint32_t G = DoSprawdzenia.back();
        DoSprawdzenia.pop_back();
        const std::uint32_t Od = Poczatek(G), Do = Poczatek(G + 1);
        if (Do <= Od + 10 || Do > static_cast<std::uint32_t>(Glyf.size()) || Czytaj16ZeZnakiem(Glyf, Od) >= 0)
            continue;
        // A composite: flags, glyph, its two arguments and its transform, part after part.
        for (std::uint32_t P = Od + 10; P + 4 <= Do;) {
            const std::uint32_t Flagi = Czytaj16(Glyf, P), Czesc = Czytaj16(Glyf, P + 2);
            if (Czesc < LiczbaGlifow && Zostaja.insert(Czesc).second)
                DoSprawdzenia.push_back(Czesc);
            P += 4 + (Flagi & 0x1 ? 4 : 2) + (Flagi & 0x8 ? 2 : Flagi & 0x40 ? 4 : Flagi & 0x80 ? 8 : 0);
            if (!(Flagi & 0x20))
                break;
        }
    }
    QByteArray NoweGlyf, NowaLoca;
    for (std::uint32_t G = 0; G < LiczbaGlifow; ++G) {
        Dopisz32(NowaLoca, static_cast<std::uint32_t>(NoweGlyf.size()));
        const std::uint32_t Od = Poczatek(G),
                            Do = std::min(Poczatek(G + 1), static_cast<std::uint32_t>(Glyf.size()));
        if (Zostaja.count(G) && Do > Od) {
            NoweGlyf.append(Glyf.constData() + Od, static_cast<qsizetype>(Do - Od));
            while (NoweGlyf.size() % 4)
                NoweGlyf.append('\0');
        }
    }
    Dopisz32(NowaLoca, static_cast<std::uint32_t>(NoweGlyf.size()));
    Dane["glyf"] = NoweGlyf;
    Dane["loca"] = NowaLoca;
    // The glyphs' names are not needed: 'post' of version 3 has none.
    if (QByteArray& Post = Dane["post"]; Post.size() >= 32) {
        Post.truncate(32);
        Zapisz32(Post, 0, 0x00030000);
    } else {
        Dane.erase("post");
    }
    Head[50] = 0; // indexToLocFormat: long offsets
    Head[51] = 1;
    return PlikSfnt(Dane, 0x00010000);
}

// A font file of tables ADane (by tag), version AWersja (0x00010000 TrueType, 'OTTO' CFF).
QByteArray PlikSfnt(std::map<std::string, QByteArray>& ADane, std::uint32_t AWersja) {
    std::map<std::string, QByteArray>& Dane = ADane;
    if (Dane["head"].size() >= 12)
        Zapisz32(Dane["head"], 8, 0); // checkSumAdjustment, set once the whole file is known

    // The sfnt header, the table directory (by tag), the tables each on four bytes.
    const auto Liczba = static_cast<std::uint32_t>(Dane.size());
    std::uint32_t Potega = 1, Wykladnik = 0;
    while (Potega * 2 <= Liczba) {
        Potega *= 2;
        ++Wykladnik;
    }
    QByteArray Plik;
    Dopisz32(Plik, AWersja);
    Dopisz16(Plik, Liczba);
    Dopisz16(Plik, Potega * 16);
    Dopisz16(Plik, Wykladnik);
    Dopisz16(Plik, Liczba * 16 - Potega * 16);
    std::uint32_t Miejsce = 12 + 16 * Liczba;
    int MiejsceHead = 0;
    for (const auto& [Tag, Tabela] : Dane) {
        Plik.append(Tag.data(), 4);
        Dopisz32(Plik, SumaKontrolna(Tabela));
        Dopisz32(Plik, Miejsce);
        Dopisz32(Plik, static_cast<std::uint32_t>(Tabela.size()));
        if (Tag == "head")
            MiejsceHead = static_cast<int>(Miejsce);
        Miejsce += (static_cast<std::uint32_t>(Tabela.size()) + 3) & ~3u;
    }
    for (const auto& Tabela : Dane) {
        Plik.append(Tabela.second);
        while (Plik.size() % 4)
            Plik.append('\0');
    }
    Zapisz32(Plik, MiejsceHead + 8, 0xB1B0AFBA - SumaKontrolna(Plik));
    return Plik;
}

// ---------------------------------------------------------------------------------------
// The paint engine of one page: PDF operators in a content stream

class TSilnikPdf : public QPaintEngine {
public:
    // The content stream goes to ATresc, emptied first.
    TSilnikPdf(double AWysokoscPt, TCzcionkiPdf& ACzcionki, std::string& ATresc)
        : QPaintEngine(PaintEngineFeatures(AllFeatures) &
                       ~PaintEngineFeatures(PorterDuff | PerspectiveTransform | ObjectBoundingModeGradients |
                                            LinearGradientFill | RadialGradientFill | ConicalGradientFill)),
          FDoPdf(PunktyNaKropke, 0, 0, -PunktyNaKropke, 0, AWysokoscPt), FCzcionki(ACzcionki),
          FTresc(ATresc) {
        FTresc.clear();
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override {
        Przygotuj();
        if (FKlipOtwarty)
            FTresc += "Q\n";
        FKlipOtwarty = false;
        for (const auto& [Nazwa, C] : FFonty)
            if (!C.Glify.empty())
                FCzcionki.Dolacz(Nazwa, C.Font, C.Osadzenie, C.Glify);
        return true;
    }
    Type type() const override { return SilnikZObwodkaTekstu; }

    void updateState(const QPaintEngineState& AStan) override;
    void drawPath(const QPainterPath& ASciezka) override;
    void drawPolygon(const QPointF* APunkty, int ALiczba, PolygonDrawMode ATryb) override;
    void drawPolygon(const QPoint* APunkty, int ALiczba, PolygonDrawMode ATryb) override;
    void drawRects(const QRectF* AProstokaty, int ALiczba) override;
    void drawRects(const QRect* AProstokaty, int ALiczba) override;
    void drawLines(const QLineF* ALinie, int ALiczba) override;
    void drawLines(const QLine* ALinie, int ALiczba) override;
    void drawTextItem(const QPointF& APunkt, const QTextItem& ATekst) override;
    // Nothing in a schema is a picture: they are left out.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}

private:
    // A font of this page: the one the painter's fonts of the same family and style resolve
    // to, and the glyphs used of it.
    struct TFont {
        QRawFont Raw;
        QFont Font;
        std::string Nazwa; // its name in the document: its resource's, or the stem of its resources'
        std::shared_ptr<const TOsadzenie> Osadzenie;
        TGlify Glify;
    };

    TFont& Font(const QFont& AFont);
    // The clip, the fill colour and the pen as the next painting needs them: before its path,
    // since nothing may stand between a path and its painting operator.
    // AObwodka: for a halo copy of a text (see drawTextItem).
    void Przygotuj(bool AWypelnij = false, bool AObrysuj = false, bool AObwodka = false);
    void Sciezka(const QPainterPath& ASciezka, const QTransform& AT);
    void Maluj(bool AParzyste, bool AWypelnij, bool AObrysuj);
    void Klip();
    void KolorWypelnienia(const QColor& AKolor);
    void Pioro(); // the stroking parameters of the pen, as needed
    bool JestPioro() const { return FPioro.style() != Qt::NoPen && FPioro.color().alpha() != 0; }
    bool JestPedzel() const { return FPedzel.style() != Qt::NoBrush && FPedzel.color().alpha() != 0; }
    void Kolor(QRgb AKolor, const char* AOperator);

    QTransform FDoPdf;   // the device's dots to PDF points, Y upwards
    QTransform FMacierz; // the painter's transform followed by FDoPdf
    QPen FPioro;
    QBrush FPedzel;
    TCzcionkiPdf& FCzcionki;
    std::string& FTresc;
    // The clip: paths in PDF points, all of which clip (intersection); emitted within q ... Q.
    std::vector<std::pair<QPainterPath, bool>> FKlip; // with: even-odd
    bool FKlipWlaczony = false, FKlipZmieniony = false, FKlipOtwarty = false;
    bool FObwodka = false; // within the marked content of a halo
    // The graphics state as last written: what a Q forgets is written again.
    std::optional<QRgb> FWypelnienie, FObrys;
    std::optional<std::pair<QPen, double>> FStyl; // the pen and the drawing's scale
    std::optional<int> FTrybTekstu = 0;           // 0 filled, 2 filled and stroked
    std::map<QString, std::string> FFontyMalarza; // the painter's font -> its font's name
    std::map<std::string, TFont> FFonty;
    QFont FOstatniFont;
    TFont* FOstatni = nullptr;
};

void TSilnikPdf::updateState(const QPaintEngineState& AStan) {
    const DirtyFlags Zmiany = AStan.state();
    if (Zmiany & DirtyTransform)
        FMacierz = AStan.transform() * FDoPdf;
    if (Zmiany & DirtyPen)
        FPioro = AStan.pen();
    if (Zmiany & DirtyBrush)
        FPedzel = AStan.brush();
    if (Zmiany & (DirtyClipPath | DirtyClipRegion)) {
        // A clip is given in the painter's units of the moment.
        const QTransform T = AStan.transform() * FDoPdf;
        QPainterPath Klip;
        bool Parzyste = false;
        if (Zmiany & DirtyClipPath) {
            Klip = AStan.clipPath();
            Parzyste = Klip.fillRule() == Qt::OddEvenFill;
        } else {
            Klip.addRegion(AStan.clipRegion());
        }
        switch (AStan.clipOperation()) {
        case Qt::NoClip:
            FKlip.clear();
            break;
        case Qt::ReplaceClip:
            FKlip = {{T.map(Klip), Parzyste}};
            break;
        case Qt::IntersectClip:
            FKlip.emplace_back(T.map(Klip), Parzyste);
            break;
        }
        FKlipWlaczony = AStan.clipOperation() != Qt::NoClip;
        FKlipZmieniony = true;
    }
    if (Zmiany & DirtyClipEnabled) {
        FKlipWlaczony = AStan.isClipEnabled();
        FKlipZmieniony = true;
    }
}

void TSilnikPdf::Przygotuj(bool AWypelnij, bool AObrysuj, bool AObwodka) {
    if (FObwodka && (!AObwodka || FKlipZmieniony)) {
        FTresc += "EMC\n";
        FObwodka = false;
    }
    if (FKlipZmieniony)
        Klip();
    if (AObwodka && !FObwodka) {
        // Replaced by no text at all for search and copying; the copies of a halo one after
        // another share it.
        FTresc += "/Span<</ActualText()>>BDC\n";
        FObwodka = true;
    }
    if (AWypelnij)
        KolorWypelnienia(FPedzel.color());
    if (AObrysuj)
        Pioro();
}

void TSilnikPdf::Klip() {
    FKlipZmieniony = false;
    if (FKlipOtwarty) {
        FTresc += "Q\n";
        FWypelnienie.reset();
        FObrys.reset();
        FStyl.reset();
        FTrybTekstu.reset();
    }
    FKlipOtwarty = FKlipWlaczony && !FKlip.empty();
    if (!FKlipOtwarty)
        return;
    FTresc += "q\n";
    for (const auto& [Klip, Parzyste] : FKlip) {
        Sciezka(Klip, QTransform());
        FTresc += Parzyste ? "W* n\n" : "W n\n";
    }
}

void TSilnikPdf::Sciezka(const QPainterPath& ASciezka, const QTransform& AT) {
    QPointF Start;
    for (int I = 0; I < ASciezka.elementCount(); ++I) {
        const QPainterPath::Element E = ASciezka.elementAt(I);
        const QPointF P = AT.map(QPointF(E.x, E.y));
        switch (E.type) {
        case QPainterPath::MoveToElement:
            Start = P;
            DopiszPunkt(FTresc, P);
            FTresc += "m\n";
            break;
        case QPainterPath::LineToElement: {
            // Back to the start at a subpath's end: it is closed (joined, not capped).
            const bool Ostatni = I + 1 == ASciezka.elementCount() ||
                                 ASciezka.elementAt(I + 1).type == QPainterPath::MoveToElement;
            if (Ostatni && I > 1 && P == Start) {
                FTresc += "h\n";
            } else {
                DopiszPunkt(FTresc, P);
                FTresc += "l\n";
            }
            break;
        }
        case QPainterPath::CurveToElement:
            if (I + 2 < ASciezka.elementCount()) {
                DopiszPunkt(FTresc, P);
                const QPainterPath::Element E2 = ASciezka.elementAt(I + 1), E3 = ASciezka.elementAt(I + 2);
                DopiszPunkt(FTresc, AT.map(QPointF(E2.x, E2.y)));
                DopiszPunkt(FTresc, AT.map(QPointF(E3.x, E3.y)));
                FTresc += "c\n";
                I += 2;
            }
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
}

void TSilnikPdf::Kolor(QRgb AKolor, const char* AOperator) {
    for (const int C : {qRed(AKolor), qGreen(AKolor), qBlue(AKolor)}) {
        DopiszLiczbe(FTresc, C / 255.0, 3);
        FTresc += ' ';
    }
    FTresc += AOperator;
}

void TSilnikPdf::KolorWypelnienia(const QColor& AKolor) {
    const QRgb Nowy = AKolor.rgb();
    if (Nowy != FWypelnienie) {
        Kolor(Nowy, "rg\n");
        FWypelnienie = Nowy;
    }
}

void TSilnikPdf::Pioro() {
    if (const QRgb Nowy = FPioro.color().rgb(); Nowy != FObrys) {
        Kolor(Nowy, "RG\n");
        FObrys = Nowy;
    }
    const double Skala = std::sqrt(std::abs(FMacierz.determinant()));
    if (FStyl && FStyl->second == Skala && FStyl->first == FPioro)
        return;
    FStyl.emplace(FPioro, Skala);
    // The width: a cosmetic pen's in the device's dots, a hairline the thinnest line the
    // device draws; any other's in the painter's units, scaled as the drawing is.
    const bool Kosmetyczne = FPioro.isCosmetic();
    const double Szerokosc = Kosmetyczne ? FPioro.widthF() * PunktyNaKropke : FPioro.widthF() * Skala;
    std::string& Styl = FTresc;
    DopiszLiczbe(Styl, Szerokosc, 3);
    Styl += " w ";
    Styl += FPioro.capStyle() == Qt::FlatCap ? '0' : FPioro.capStyle() == Qt::RoundCap ? '1' : '2';
    Styl += " J ";
    const Qt::PenJoinStyle Zlacze = FPioro.joinStyle();
    Styl += Zlacze == Qt::RoundJoin ? '1' : Zlacze == Qt::BevelJoin ? '2' : '0';
    Styl += " j ";
    if (Zlacze == Qt::MiterJoin || Zlacze == Qt::SvgMiterJoin) {
        DopiszLiczbe(Styl, std::max(1.0, FPioro.miterLimit() * 2), 3);
        Styl += " M ";
    }
    // Dashes count widths of the pen; a hairline's dots.
    Styl += '[';
    if (FPioro.style() != Qt::SolidLine) {
        const double Jednostka = Kosmetyczne ? std::max(1.0, FPioro.widthF()) * PunktyNaKropke
                                             : (Szerokosc > 0 ? Szerokosc : PunktyNaKropke);
        const QList<qreal> Wzor = FPioro.dashPattern();
        for (qsizetype I = 0; I < Wzor.size(); ++I) {
            if (I)
                Styl += ' ';
            DopiszLiczbe(Styl, Wzor[I] * Jednostka, 3);
        }
        Styl += "] ";
        DopiszLiczbe(Styl, FPioro.dashOffset() * Jednostka, 3);
    } else {
        Styl += "] 0";
    }
    Styl += " d\n";
}

void TSilnikPdf::Maluj(bool AParzyste, bool AWypelnij, bool AObrysuj) {
    if (AWypelnij && AObrysuj)
        FTresc += AParzyste ? "B*\n" : "B\n";
    else if (AWypelnij)
        FTresc += AParzyste ? "f*\n" : "f\n";
    else
        FTresc += "S\n";
}

void TSilnikPdf::drawPath(const QPainterPath& ASciezka) {
    const bool Wypelnij = JestPedzel(), Obrysuj = JestPioro();
    if ((!Wypelnij && !Obrysuj) || ASciezka.isEmpty())
        return;
    Przygotuj(Wypelnij, Obrysuj);
    Sciezka(ASciezka, FMacierz);
    Maluj(ASciezka.fillRule() == Qt::OddEvenFill, Wypelnij, Obrysuj);
}

void TSilnikPdf::drawPolygon(const QPointF* APunkty, int ALiczba, PolygonDrawMode ATryb) {
    const bool Lamana = ATryb == PolylineMode;
    const bool Wypelnij = !Lamana && JestPedzel(), Obrysuj = JestPioro();
    if ((!Wypelnij && !Obrysuj) || ALiczba < 1)
        return;
    Przygotuj(Wypelnij, Obrysuj);
    for (int I = 0; I < ALiczba; ++I) {
        DopiszPunkt(FTresc, FMacierz.map(APunkty[I]));
        FTresc += I ? "l\n" : "m\n";
    }
    if (!Lamana)
        FTresc += "h\n";
    Maluj(ATryb == OddEvenMode, Wypelnij, Obrysuj);
}

void TSilnikPdf::drawPolygon(const QPoint* APunkty, int ALiczba, PolygonDrawMode ATryb) {
    std::vector<QPointF> Punkty(APunkty, APunkty + ALiczba);
    drawPolygon(Punkty.data(), ALiczba, ATryb);
}

void TSilnikPdf::drawRects(const QRectF* AProstokaty, int ALiczba) {
    const bool Wypelnij = JestPedzel(), Obrysuj = JestPioro();
    if (!Wypelnij && !Obrysuj)
        return;
    Przygotuj(Wypelnij, Obrysuj);
    const bool Prosta = FMacierz.m12() == 0 && FMacierz.m21() == 0; // no turn: rectangles stay such
    for (int I = 0; I < ALiczba; ++I) {
        const QRectF& R = AProstokaty[I];
        if (Prosta) {
            const QPointF A = FMacierz.map(R.topLeft()), B = FMacierz.map(R.bottomRight());
            DopiszPunkt(FTresc, A);
            DopiszLiczbe(FTresc, B.x() - A.x());
            FTresc += ' ';
            DopiszLiczbe(FTresc, B.y() - A.y());
            FTresc += " re\n";
        } else {
            const QPolygonF W = FMacierz.map(QPolygonF(R));
            for (int K = 0; K < 4; ++K) {
                DopiszPunkt(FTresc, W[K]);
                FTresc += K ? "l\n" : "m\n";
            }
            FTresc += "h\n";
        }
    }
    Maluj(false, Wypelnij, Obrysuj);
}

void TSilnikPdf::drawRects(const QRect* AProstokaty, int ALiczba) {
    std::vector<QRectF> Prostokaty(AProstokaty, AProstokaty + ALiczba);
    drawRects(Prostokaty.data(), ALiczba);
}

void TSilnikPdf::drawLines(const QLineF* ALinie, int ALiczba) {
    if (!JestPioro() || ALiczba < 1)
        return;
    Przygotuj(false, true);
    for (int I = 0; I < ALiczba; ++I) {
        DopiszPunkt(FTresc, FMacierz.map(ALinie[I].p1()));
        FTresc += "m ";
        DopiszPunkt(FTresc, FMacierz.map(ALinie[I].p2()));
        FTresc += "l\n";
    }
    FTresc += "S\n";
}

void TSilnikPdf::drawLines(const QLine* ALinie, int ALiczba) {
    std::vector<QLineF> Linie(ALinie, ALinie + ALiczba);
    drawLines(Linie.data(), ALiczba);
}

TSilnikPdf::TFont& TSilnikPdf::Font(const QFont& AFont) {
    if (FOstatni && AFont == FOstatniFont) // the copies of a halo and their text
        return *FOstatni;
    const QString Klucz = AFont.family() + u'\x1f' + QString::number(AFont.weight()) + u'\x1f' +
                          QString::number(AFont.style()) + u'\x1f' + QString::number(AFont.stretch());
    auto Znany = FFontyMalarza.find(Klucz);
    if (Znany == FFontyMalarza.end()) {
        // Opened at a size of its own: at a fraction of a unit (a small text on a page in
        // millimetres) Qt gives a font of boxes. The glyphs are the same at any size.
        // A new font of the family and style: the painter's is resolved for the page's
        // resolution, at which a font of bitmaps has none of its own.
        QFont Wzor(AFont.family());
        Wzor.setWeight(AFont.weight());
        Wzor.setStyle(AFont.style());
        Wzor.setStretch(AFont.stretch());
        Wzor.setPixelSize(100);
        QRawFont Raw = QRawFont::fromFont(Wzor);
        // A font whose file Qt could not open (the process has no file to spare, say) draws
        // boxes and names no family: another family is drawn instead.
        if (!Otwarta(Raw)) {
            if (const QString Inna = FCzcionki.Zastepstwo(AFont.family()); !Inna.isEmpty()) {
                Wzor.setFamily(Inna);
                Raw = QRawFont::fromFont(Wzor);
            }
        }
        const std::string Nazwa = NazwaCzcionki(Raw);
        FFonty.try_emplace(Nazwa, TFont{Raw, Wzor, Nazwa, FCzcionki.Osadzenie(Nazwa, Raw), {}});
        Znany = FFontyMalarza.emplace(Klucz, Nazwa).first;
    }
    FOstatniFont = AFont;
    FOstatni = &FFonty.at(Znany->second);
    return *FOstatni;
}

void TSilnikPdf::drawTextItem(const QPointF& APunkt, const QTextItem& ATekst) {
    const QString Tekst = ATekst.text();
    if (Tekst.isEmpty() || !JestPioro())
        return;
    const QFont QF = ATekst.font();
    TFont& F = Font(QF);
    const QColor Barwa = FPioro.color();
    // A white copy under a text is its halo: drawn, but no text of its own to search or copy;
    // with a pen of some width, its outline is stroked as wide (the halo in one copy).
    const bool Obwodka = Barwa.toRgb() == QColor(Qt::white);
    const bool Obrysuj = Obwodka && !FPioro.isCosmetic() && FPioro.widthF() > 0;
    Przygotuj(false, Obrysuj, Obwodka);
    KolorWypelnienia(Barwa);
    // The font's size in the painter's units (the device's dots per inch make a point).
    const double Rozmiar = QF.pixelSize() > 0 ? QF.pixelSize() : QF.pointSizeF() * RozdzielczoscPdf / 72.0;
    const TRodzajCzcionki Rodzaj = F.Osadzenie->Rodzaj;
    if (Rodzaj == TRodzajCzcionki::Type3 && Obrysuj) {
        // A Type 3 glyph is only filled: a halo of such a font is its outline as a path (a font
        // of bitmaps has none: its texts go without).
        QPainterPath Obrys;
        Obrys.addText(QPointF(), F.Font, Tekst);
        if (Obrys.isEmpty())
            return;
        const double Skala = Rozmiar / F.Font.pixelSize();
        Sciezka(Obrys, QTransform::fromScale(Skala, Skala) *
                           QTransform::fromTranslate(APunkt.x(), APunkt.y()) * FMacierz);
        FTresc += "B\n";
        return;
    }
    const QList<quint32> Glify = F.Raw.glyphIndexesForString(Tekst);
    const QList<uint> Znaki = Tekst.toUcs4();
    for (qsizetype I = 0; I < Glify.size(); ++I)
        DodajGlif(F.Glify, Glify[I], Glify.size() == Znaki.size() ? Znaki[I] : 0xFFFD);
    // One unit of text space is the font's em, the glyphs upright on the baseline at APunkt.
    const QPointF Poczatek = FMacierz.map(APunkt);
    const bool Prosta = Rodzaj == TRodzajCzcionki::Type1 || Rodzaj == TRodzajCzcionki::Type3;
    FTresc += "BT ";
    if (!Prosta) {
        FTresc += '/';
        FTresc += F.Nazwa;
        FTresc += " 1 Tf ";
    }
    for (const double M : {Rozmiar * FMacierz.m11(), Rozmiar * FMacierz.m12(), -Rozmiar * FMacierz.m21(),
                           -Rozmiar * FMacierz.m22()}) {
        DopiszLiczbe(FTresc, M, 4);
        FTresc += ' ';
    }
    DopiszPunkt(FTresc, Poczatek);
    FTresc += "Tm ";
    if (const int Tryb = Obrysuj ? 2 : 0; Tryb != FTrybTekstu) {
        FTresc += Obrysuj ? "2 Tr " : "0 Tr ";
        FTrybTekstu = Tryb;
    }
    if (!Prosta) {
        FTresc += '<';
        for (const quint32 G : Glify)
            DopiszHex(FTresc, G, 4);
        FTresc += "> Tj ET\n";
        return;
    }
    // A simple font holds 256 glyphs: glyph G is code G % 256 of font G / 256 of the family.
    for (qsizetype I = 0; I < Glify.size();) {
        const quint32 Blok = Glify[I] / 256;
        FTresc += '/' + NazwaBloku(F.Nazwa, Blok) + " 1 Tf <";
        for (; I < Glify.size() && Glify[I] / 256 == Blok; ++I)
            DopiszHex(FTresc, Glify[I] % 256, 2);
        FTresc += "> Tj ";
    }
    FTresc += "ET\n";
}

// A page: the device the painter draws on.
class TStronaPdf : public QPaintDevice {
public:
    TStronaPdf(double ASzerokoscMm, double AWysokoscMm, TCzcionkiPdf& ACzcionki, std::string& ATresc)
        : FSzerokoscMm(ASzerokoscMm), FWysokoscMm(AWysokoscMm),
          FSilnik(std::make_unique<TSilnikPdf>(AWysokoscMm * PunktyNaMm, ACzcionki, ATresc)) {}
    ~TStronaPdf() override = default;
    QPaintEngine* paintEngine() const override { return FSilnik.get(); }

protected:
    int metric(PaintDeviceMetric AMiara) const override {
        const auto Kropki = [](double AMm) {
            return static_cast<int>(std::lround(AMm / 25.4 * RozdzielczoscPdf));
        };
        switch (AMiara) {
        case PdmWidth:
            return Kropki(FSzerokoscMm);
        case PdmHeight:
            return Kropki(FWysokoscMm);
        case PdmWidthMM:
            return static_cast<int>(std::lround(FSzerokoscMm));
        case PdmHeightMM:
            return static_cast<int>(std::lround(FWysokoscMm));
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return RozdzielczoscPdf;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(AMiara);
        }
    }

private:
    double FSzerokoscMm, FWysokoscMm;
    std::unique_ptr<TSilnikPdf> FSilnik;
};

// ---------------------------------------------------------------------------------------
// The file

class TPlikPdf {
public:
    explicit TPlikPdf(QIODevice& ACel) : FCel(ACel) {}

    void Pisz(std::string_view ADane) {
        PiszCale(FCel, ADane.data(), ADane.size());
        FPozycja += ADane.size();
    }
    int NowyObiekt() {
        FPrzesuniecia.push_back(0);
        return static_cast<int>(FPrzesuniecia.size());
    }
    // Object ANumer, written whole: "n 0 obj", ATresc, "endobj".
    void Obiekt(int ANumer, std::string_view ATresc) {
        FPrzesuniecia[static_cast<std::size_t>(ANumer - 1)] = FPozycja;
        Pisz(std::to_string(ANumer) + " 0 obj\n");
        Pisz(ATresc);
        Pisz("\nendobj\n");
    }
    // A stream object of deflated ADane, with more of its dictionary in ASlownik.
    void Strumien(int ANumer, std::string_view ASlownik, std::string_view ADane) {
        FPrzesuniecia[static_cast<std::size_t>(ANumer - 1)] = FPozycja;
        Pisz(std::to_string(ANumer) + " 0 obj\n<<" + std::string(ASlownik) + "/Length " +
             std::to_string(ADane.size()) + "/Filter/FlateDecode>>\nstream\n");
        Pisz(ADane);
        Pisz("\nendstream\nendobj\n");
    }
    void Koniec(int AKatalog, int AInformacje) {
        const std::size_t Xref = FPozycja;
        std::string T = "xref\n0 " + std::to_string(FPrzesuniecia.size() + 1) + "\n0000000000 65535 f \n";
        char Wiersz[24];
        for (const std::size_t P : FPrzesuniecia) {
            std::snprintf(Wiersz, sizeof Wiersz, "%010zu 00000 n \n", P);
            T += Wiersz;
        }
        T += "trailer\n<</Size " + std::to_string(FPrzesuniecia.size() + 1) + "/Root " +
             std::to_string(AKatalog) + " 0 R/Info " + std::to_string(AInformacje) + " 0 R>>\nstartxref\n" +
             std::to_string(Xref) + "\n%%EOF\n";
        Pisz(T);
    }

private:
    QIODevice& FCel;
    std::size_t FPozycja = 0;
    std::vector<std::size_t> FPrzesuniecia; // of objects 1, 2, ...
};

std::string Ref(int ANumer) {
    return std::to_string(ANumer) + " 0 R";
}

// The map of codes ABajty bytes long back to letters (a ToUnicode CMap), letters as UTF-16.
std::string MapaLiter(const std::vector<std::pair<std::uint32_t, char32_t>>& AKody, int ABajty) {
    std::string Mapa = "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                       "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
                       "/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n";
    Mapa += ABajty == 1 ? "<00><FF>" : "<0000><FFFF>";
    Mapa += "\nendcodespacerange\n";
    std::size_t Licznik = 0;
    for (const auto& [Kod, Znak] : AKody) {
        if (Licznik % 100 == 0)
            Mapa += std::to_string(std::min<std::size_t>(100, AKody.size() - Licznik)) + " beginbfchar\n";
        Mapa += '<';
        DopiszHex(Mapa, Kod, 2 * ABajty);
        Mapa += "><";
        if (Znak > 0xFFFF) {
            DopiszHex(Mapa, 0xD800 + ((Znak - 0x10000) >> 10), 4);
            DopiszHex(Mapa, 0xDC00 + ((Znak - 0x10000) & 0x3FF), 4);
        } else {
            DopiszHex(Mapa, Znak, 4);
        }
        Mapa += ">\n";
        if (++Licznik % 100 == 0 || Licznik == AKody.size())
            Mapa += "endbfchar\n";
    }
    Mapa += "endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n";
    return Mapa;
}

// A font's name in the document, tagged by six letters of its own from the glyphs written of it.
std::string NazwaZZnacznikiem(const std::string& ANazwa, const TGlify& AGlify) {
    std::uint32_t Skrot = 2166136261u;
    for (const auto& G : AGlify)
        Skrot = (Skrot ^ G.first) * 16777619u;
    std::string Nazwa;
    for (int I = 0; I < 6; ++I, Skrot /= 26)
        Nazwa += static_cast<char>('A' + Skrot % 26);
    return Nazwa + '+' + ANazwa;
}

// The objects of a TrueType or CFF font: the Type 0 font with its CID font, descriptor, file
// and the map of its glyphs back to letters. Returns its resource, "/Name n 0 R".
std::string PiszCzcionkeCid(TPlikPdf& APlik, const std::string& ANazwa,
                            const TCzcionkiPdf::TCzcionka& ACzcionka) {
    const QRawFont Raw = QRawFont::fromFont(ACzcionka.Font);
    const bool Cff = ACzcionka.Osadzenie->Rodzaj == TRodzajCzcionki::Cff;
    const QByteArray Program = Cff ? PlikCff(Raw) : PlikTrueType(Raw, ACzcionka.Glify);
    if (Program.isEmpty()) // its tables changed since they were looked at
        throw std::runtime_error("nie można osadzić czcionki " + ANazwa);
    const QByteArray Head = Raw.fontTable("head"), Hhea = Raw.fontTable("hhea"), Hmtx = Raw.fontTable("hmtx");
    const QByteArray Os2 = Raw.fontTable("OS/2");
    const double Em = std::max(1u, Czytaj16(Head, 18));
    const auto Tysiaczne = [&](double AJednostki) {
        return std::to_string(std::lround(AJednostki * 1000 / Em));
    };
    // A subset's name is tagged; a whole font's is its own.
    const std::string Nazwa = Cff ? ANazwa : NazwaZZnacznikiem(ANazwa, ACzcionka.Glify);

    std::string Bufor;
    const int Typ0 = APlik.NowyObiekt(), Cid = APlik.NowyObiekt(), Opis = APlik.NowyObiekt(),
              Plik = APlik.NowyObiekt(), Litery = APlik.NowyObiekt();
    // Widths from the horizontal metrics: glyphs past the last metric have its width.
    const std::uint32_t Metryki = std::max(1u, Czytaj16(Hhea, 34));
    std::string W = "[";
    std::uint32_t Poprzedni = 0;
    bool Pierwszy = true;
    for (const auto& G : ACzcionka.Glify) {
        const std::uint32_t Szerokosc = Czytaj16(Hmtx, static_cast<int>(4 * std::min(G.first, Metryki - 1)));
        if (Pierwszy || G.first != Poprzedni + 1)
            W += (Pierwszy ? "" : "]") + std::to_string(G.first) + '[';
        else
            W += ' ';
        W += Tysiaczne(Szerokosc);
        Poprzedni = G.first;
        Pierwszy = false;
    }
    W += Pierwszy ? "]" : "]]";
    APlik.Obiekt(Typ0, "<</Type/Font/Subtype/Type0/BaseFont/" + Nazwa +
                           "/Encoding/Identity-H/DescendantFonts[" + Ref(Cid) + "]/ToUnicode " + Ref(Litery) +
                           ">>");
    // The CIDs are the glyphs' numbers: a CFF font that is not CID-keyed takes them so.
    APlik.Obiekt(Cid,
                 "<</Type/Font/Subtype/" + std::string(Cff ? "CIDFontType0" : "CIDFontType2") + "/BaseFont/" +
                     Nazwa +
                     "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/FontDescriptor " +
                     Ref(Opis) + (Cff ? "" : "/CIDToGIDMap/Identity") + "/W" + W + ">>");
    const double Wznios = Czytaj16ZeZnakiem(Hhea, 4), Zejscie = Czytaj16ZeZnakiem(Hhea, 6);
    const double Wersaliki = Czytaj16(Os2, 0) >= 2 && Os2.size() >= 90 ? Czytaj16ZeZnakiem(Os2, 88) : Wznios;
    APlik.Obiekt(Opis,
                 "<</Type/FontDescriptor/FontName/" + Nazwa + "/Flags 4/FontBBox[" +
                     Tysiaczne(Czytaj16ZeZnakiem(Head, 36)) + ' ' + Tysiaczne(Czytaj16ZeZnakiem(Head, 38)) +
                     ' ' + Tysiaczne(Czytaj16ZeZnakiem(Head, 40)) + ' ' +
                     Tysiaczne(Czytaj16ZeZnakiem(Head, 42)) + "]/ItalicAngle 0/Ascent " + Tysiaczne(Wznios) +
                     "/Descent " + Tysiaczne(Zejscie) + "/CapHeight " + Tysiaczne(Wersaliki) + "/StemV 80/" +
                     (Cff ? "FontFile3 " : "FontFile2 ") + Ref(Plik) + ">>");
    const std::string_view Dane(Program.constData(), static_cast<std::size_t>(Program.size()));
    APlik.Strumien(Plik, Cff ? "/Subtype/OpenType" : "/Length1 " + std::to_string(Program.size()),
                   Deflate(Dane, 6, Bufor));
    APlik.Strumien(Litery, "",
                   Deflate(MapaLiter({ACzcionka.Glify.begin(), ACzcionka.Glify.end()}, 2), 6, Bufor));
    return '/' + ANazwa + ' ' + Ref(Typ0);
}

// The glyphs of a font of bitmaps at one of its sizes, read by FreeType from the font's file:
// Qt shares one face of a file between its sizes, and gives the glyphs of the size another
// font of the file set last.
class TBitmapyCzcionki {
public:
    // Of Qt's font AFont at its size; none when it has no file or FreeType cannot read it.
    explicit TBitmapyCzcionki(const QRawFont& AFont) {
        const QFontEngine* Silnik = AFont.isValid() ? QRawFontPrivate::get(AFont)->fontEngine : nullptr;
        const QString Plik = Silnik ? QFile::decodeName(Silnik->faceId().filename) : QString();
        QFile Czytany(Plik);
        if (Plik.isEmpty() || Plik.startsWith(u':') || !Czytany.open(QIODevice::ReadOnly))
            return;
        FDane = Czytany.readAll();
        if (FT_Init_FreeType(&FFreeType.Biblioteka) ||
            FT_New_Memory_Face(FFreeType.Biblioteka, reinterpret_cast<const FT_Byte*>(FDane.constData()),
                               static_cast<FT_Long>(FDane.size()), Silnik->faceId().index, &FFreeType.Twarz))
            return;
        FT_Face Twarz = FFreeType.Twarz;
        if (FT_IS_SCALABLE(Twarz) || Twarz->num_fixed_sizes < 1)
            return;
        // The strike nearest the size Qt gives.
        int Najblizszy = 0;
        for (int I = 1; I < Twarz->num_fixed_sizes; ++I)
            if (std::abs(Twarz->available_sizes[I].y_ppem / 64.0 - AFont.pixelSize()) <
                std::abs(Twarz->available_sizes[Najblizszy].y_ppem / 64.0 - AFont.pixelSize()))
                Najblizszy = I;
        FGotowe = FT_Select_Size(Twarz, Najblizszy) == 0;
    }
    bool Gotowe() const { return FGotowe; }

    // Glyph AGlif's pixels inked at least half as rectangles in pixels, Y upwards, from its
    // origin; its advance in pixels to AWysuniecie.
    QPainterPath Ksztalt(std::uint32_t AGlif, double& AWysuniecie) const {
        QPainterPath Wynik;
        FT_Face Twarz = FFreeType.Twarz;
        if (FT_Load_Glyph(Twarz, AGlif, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO))
            return Wynik;
        const FT_GlyphSlot Glif = Twarz->glyph;
        AWysuniecie = Glif->advance.x / 64.0;
        const FT_Bitmap& Obraz = Glif->bitmap;
        const auto Tusz = [&](unsigned AX, unsigned AY) {
            const unsigned char* Wiersz = Obraz.buffer + static_cast<std::ptrdiff_t>(AY) * Obraz.pitch;
            return Obraz.pixel_mode == FT_PIXEL_MODE_MONO ? (Wiersz[AX / 8] >> (7 - AX % 8) & 1) != 0
                                                          : Wiersz[AX] >= 128;
        };
        for (unsigned Y = 0; Y < Obraz.rows; ++Y)
            for (unsigned X = 0; X < Obraz.width;) {
                if (!Tusz(X, Y)) {
                    ++X;
                    continue;
                }
                const unsigned Od = X;
                while (X < Obraz.width && Tusz(X, Y))
                    ++X;
                Wynik.addRect(QRectF(Glif->bitmap_left + static_cast<double>(Od), Glif->bitmap_top - Y - 1.0,
                                     X - Od, 1));
            }
        return Wynik;
    }

private:
    QByteArray FDane; // the file, read by the face
    TFreeType FFreeType;
    bool FGotowe = false;
};

// The shape of glyph AGlif of AFont for a Type 3 font, in its pixels with Y upwards, and its
// advance to AWysuniecie: its outline, or for a font of bitmaps (ABitmapy when they could be
// read) the runs of its pixels that are inked at least half.
QPainterPath KsztaltGlifu(const QRawFont& AFont, const TBitmapyCzcionki& ABitmapy, std::uint32_t AGlif,
                          double& AWysuniecie) {
    AWysuniecie = AFont.advancesForGlyphIndexes(QList<quint32>{AGlif}).value(0).x();
    if (ABitmapy.Gotowe())
        return ABitmapy.Ksztalt(AGlif, AWysuniecie);
    return QTransform::fromScale(1, -1).map(AFont.pathForGlyph(AGlif));
}

// The objects of a font written as simple fonts of 256 glyphs each (Type 1, Type 3): per block
// of glyphs used a font with its encoding of glyph names, widths and map back to letters; the
// blocks of a Type 1 font share one descriptor and program. Returns their resources.
std::string PiszCzcionkiProste(TPlikPdf& APlik, const std::string& ANazwa,
                               const TCzcionkiPdf::TCzcionka& ACzcionka) {
    const TOsadzenie& O = *ACzcionka.Osadzenie;
    const bool Type1 = O.Rodzaj == TRodzajCzcionki::Type1;
    std::string Bufor, Zasoby;
    int Opis = 0;
    if (Type1) {
        const std::string Nazwa = O.NazwaPs.empty() ? ANazwa : O.NazwaPs;
        Opis = APlik.NowyObiekt();
        const int Plik = APlik.NowyObiekt();
        APlik.Obiekt(Opis, "<</Type/FontDescriptor/FontName/" + Nazwa + "/Flags 4/FontBBox[" +
                               std::to_string(O.Ramka[0]) + ' ' + std::to_string(O.Ramka[1]) + ' ' +
                               std::to_string(O.Ramka[2]) + ' ' + std::to_string(O.Ramka[3]) +
                               "]/ItalicAngle 0/Ascent " + std::to_string(O.Wznios) + "/Descent " +
                               std::to_string(O.Zejscie) + "/CapHeight " + std::to_string(O.Wznios) +
                               "/StemV 80/FontFile " + Ref(Plik) + ">>");
        APlik.Strumien(Plik,
                       "/Length1 " + std::to_string(O.Dlugosci[0]) + "/Length2 " +
                           std::to_string(O.Dlugosci[1]) + "/Length3 " + std::to_string(O.Dlugosci[2]),
                       Deflate(O.Program, 6, Bufor));
    }
    // Type 3: glyph space is the font's pixels at the size it was opened at, Y upwards.
    const QRawFont Raw = Type1 ? QRawFont() : QRawFont::fromFont(ACzcionka.Font);
    const TBitmapyCzcionki Bitmapy(Raw);
    const double Piksel = 1.0 / std::max(1, ACzcionka.Font.pixelSize());
    for (auto Od = ACzcionka.Glify.begin(); Od != ACzcionka.Glify.end();) {
        const std::uint32_t Blok = Od->first / 256;
        auto Do = Od;
        while (Do != ACzcionka.Glify.end() && Do->first / 256 == Blok)
            ++Do;
        const std::uint32_t Pierwszy = Od->first % 256, Ostatni = std::prev(Do)->first % 256;
        std::string Kodowanie = "<</Type/Encoding/Differences[", Szerokosci = "[", Procedury = "<<";
        std::vector<std::pair<std::uint32_t, char32_t>> Kody;
        std::vector<std::pair<int, std::string>> Ksztalty; // Type 3: each glyph's procedure
        QRectF Ramka;
        std::uint32_t Kod = Pierwszy;
        for (auto G = Od; G != Do; ++G) {
            const std::uint32_t K = G->first % 256;
            for (; Kod < K; ++Kod)
                Szerokosci += "0 ";
            ++Kod;
            Kody.emplace_back(K, G->second);
            std::string Glif;
            if (Type1) {
                Glif = G->first < O.Nazwy.size() ? O.Nazwy[G->first] : ".notdef";
                Szerokosci +=
                    std::to_string(G->first < O.Szerokosci.size() ? O.Szerokosci[G->first] : 0) + ' ';
            } else {
                Glif = 'g' + std::to_string(G->first);
                double Szerokosc = 0;
                const QPainterPath Ksztalt = KsztaltGlifu(Raw, Bitmapy, G->first, Szerokosc);
                const QRectF R = Ksztalt.boundingRect();
                Ramka = Ramka.united(R);
                std::string Tresc;
                DopiszLiczbe(Tresc, Szerokosc, 3);
                Tresc += " 0 ";
                for (const double V : {R.left(), R.top(), R.right(), R.bottom()}) {
                    DopiszLiczbe(Tresc, V, 3);
                    Tresc += ' ';
                }
                Tresc += "d1\n";
                if (!Ksztalt.isEmpty()) {
                    for (int I = 0; I < Ksztalt.elementCount(); ++I) {
                        const QPainterPath::Element E = Ksztalt.elementAt(I);
                        DopiszPunkt(Tresc, QPointF(E.x, E.y));
                        if (E.type == QPainterPath::MoveToElement)
                            Tresc += "m\n";
                        else if (E.type == QPainterPath::LineToElement)
                            Tresc += "l\n";
                        else if (E.type == QPainterPath::CurveToDataElement)
                            Tresc += I + 1 < Ksztalt.elementCount() &&
                                             Ksztalt.elementAt(I + 1).type == QPainterPath::CurveToDataElement
                                         ? ""
                                         : "c\n";
                    }
                    Tresc += Ksztalt.fillRule() == Qt::OddEvenFill ? "f*\n" : "f\n";
                }
                const int Procedura = APlik.NowyObiekt();
                APlik.Strumien(Procedura, "", Deflate(Tresc, 6, Bufor));
                Procedury += '/' + Glif + ' ' + Ref(Procedura);
                DopiszLiczbe(Szerokosci, Szerokosc, 3);
                Szerokosci += ' ';
            }
            Kodowanie += std::to_string(K) + '/' + Glif + ' ';
        }
        Kodowanie += "]>>";
        Szerokosci += ']';
        const int Font = APlik.NowyObiekt(), Litery = APlik.NowyObiekt();
        std::string Slownik = "<</Type/Font/FirstChar " + std::to_string(Pierwszy) + "/LastChar " +
                              std::to_string(Ostatni) + "/Widths" + Szerokosci + "/Encoding" + Kodowanie +
                              "/ToUnicode " + Ref(Litery);
        if (Type1) {
            Slownik += "/Subtype/Type1/BaseFont/" + (O.NazwaPs.empty() ? ANazwa : O.NazwaPs) +
                       "/FontDescriptor " + Ref(Opis);
        } else {
            std::string Macierz = "[";
            DopiszLiczbe(Macierz, Piksel, 4);
            Macierz += " 0 0 ";
            DopiszLiczbe(Macierz, Piksel, 4);
            Macierz += " 0 0]";
            std::string R = "[";
            for (const double V : {Ramka.left(), Ramka.top(), Ramka.right(), Ramka.bottom()}) {
                DopiszLiczbe(R, V, 3);
                R += ' ';
            }
            Slownik += "/Subtype/Type3/FontBBox" + R + "]/FontMatrix" + Macierz + "/CharProcs" + Procedury +
                       ">>/Resources<<>>";
        }
        APlik.Obiekt(Font, Slownik + ">>");
        APlik.Strumien(Litery, "", Deflate(MapaLiter(Kody, 1), 6, Bufor));
        Zasoby += '/' + NazwaBloku(ANazwa, Blok) + ' ' + Ref(Font);
        Od = Do;
    }
    return Zasoby;
}

// The objects of a font; returns its resources.
std::string PiszCzcionke(TPlikPdf& APlik, const std::string& ANazwa,
                         const TCzcionkiPdf::TCzcionka& ACzcionka) {
    switch (ACzcionka.Osadzenie->Rodzaj) {
    case TRodzajCzcionki::TrueType:
    case TRodzajCzcionki::Cff:
        return PiszCzcionkeCid(APlik, ANazwa, ACzcionka);
    case TRodzajCzcionki::Type1:
    case TRodzajCzcionki::Type3:
        break;
    }
    return PiszCzcionkiProste(APlik, ANazwa, ACzcionka);
}

} // namespace

void PiszPdfStandin(QIODevice& ACel, const TOpisPdf& AOpis, std::size_t ALiczbaStron,
                    const std::function<void(QPainter&, std::size_t)>& ARysujStrone) {
    TPlikPdf Plik(ACel);
    Plik.Pisz("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n");
    const int Katalog = Plik.NowyObiekt(), Strony = Plik.NowyObiekt(), Zasoby = Plik.NowyObiekt(),
              Informacje = Plik.NowyObiekt();
    Plik.Obiekt(Katalog, "<</Type/Catalog/Pages " + Ref(Strony) + ">>");
    Plik.Obiekt(Informacje, "<</Title" + TekstPdf(AOpis.Tytul) + "/Creator" + TekstPdf(AOpis.Tworca) + ">>");
    std::string Rozmiar;
    DopiszLiczbe(Rozmiar, AOpis.SzerokoscMm * PunktyNaMm);
    Rozmiar += ' ';
    DopiszLiczbe(Rozmiar, AOpis.WysokoscMm * PunktyNaMm);

    // Pages painted by workers. One long page (the overview of a large drawing) must not stop
    // the others: pages done wait for their turn deflated, up to NajwiecejCzekajacych bytes.
    TCzcionkiPdf Czcionki;
    const std::size_t Watki =
        std::min<std::size_t>(std::clamp(std::thread::hardware_concurrency(), 1u, NajwiecejWatkow),
                              std::max<std::size_t>(ALiczbaStron, 1));
    struct TWynik {
        std::string Tresc; // deflated
        std::exception_ptr Blad;
        bool Gotowy = false;
    };
    std::vector<TWynik> Wyniki(ALiczbaStron);
    std::mutex Mutex;
    std::condition_variable Gotowa, Miejsce;               // a page is done; the writing made room
    std::size_t Nastepna = 0, Zapisane = 0, Czekajace = 0; // bytes of pages done, not written
    bool Przerwij = false;
    const auto Narysuj = [&](std::size_t I, std::string& ATresc, std::string& ABufor) {
        TWynik Wynik;
        try {
            TStronaPdf Strona(AOpis.SzerokoscMm, AOpis.WysokoscMm, Czcionki, ATresc);
            {
                QPainter Painter;
                if (!Painter.begin(&Strona))
                    throw std::runtime_error("nie można rozpocząć strony PDF");
                try {
                    ARysujStrone(Painter, I);
                } catch (...) {
                    // The states the painting saved are given back: no painter ends with any.
                    for (auto N = QPainterPrivate::get(&Painter)->savedStates.size(); N > 0; --N)
                        Painter.restore();
                    throw;
                }
                Painter.end();
            }
            Wynik.Tresc = Deflate(ATresc, Z_BEST_SPEED, ABufor);
        } catch (...) {
            Wynik.Blad = std::current_exception();
        }
        Wynik.Gotowy = true;
        return Wynik;
    };
    const auto Pracuj = [&] {
        std::string Tresc, Bufor; // a page's content and its deflating, kept from page to page
        for (;;) {
            std::unique_lock Blokada(Mutex);
            Miejsce.wait(Blokada, [&] {
                return Przerwij || Nastepna >= ALiczbaStron || Nastepna < Zapisane + Watki ||
                       Czekajace < NajwiecejCzekajacych;
            });
            if (Przerwij || Nastepna >= ALiczbaStron)
                return;
            const std::size_t I = Nastepna++;
            Blokada.unlock();
            TWynik Wynik = Narysuj(I, Tresc, Bufor);
            Blokada.lock();
            Czekajace += Wynik.Tresc.size();
            Wyniki[I] = std::move(Wynik);
            Gotowa.notify_one();
        }
    };
    std::vector<std::thread> Pomocnicy;
    const auto Zakoncz = [&] {
        {
            const std::lock_guard Blokada(Mutex);
            Przerwij = true;
        }
        Miejsce.notify_all();
        Gotowa.notify_all();
        for (std::thread& W : Pomocnicy)
            W.join();
        Pomocnicy.clear();
    };
    std::vector<int> Kids;
    try {
        // As many workers as the system gives; with none, the pages are painted here.
        try {
            while (Pomocnicy.size() < Watki)
                Pomocnicy.emplace_back(Pracuj);
        } catch (const std::system_error&) {
        }
        std::string Tresc, Bufor;
        for (std::size_t I = 0; I < ALiczbaStron; ++I) {
            TWynik Wynik;
            if (Pomocnicy.empty()) {
                Wynik = Narysuj(I, Tresc, Bufor);
            } else {
                std::unique_lock Blokada(Mutex);
                Gotowa.wait(Blokada, [&] { return Wyniki[I].Gotowy; });
                Wynik = std::move(Wyniki[I]);
            }
            if (Wynik.Blad)
                std::rethrow_exception(Wynik.Blad);
            const int Strona = Plik.NowyObiekt(), Tresc = Plik.NowyObiekt();
            Plik.Obiekt(Strona, "<</Type/Page/Parent " + Ref(Strony) + "/MediaBox [0 0 " + Rozmiar +
                                    "]/Resources " + Ref(Zasoby) + "/Contents " + Ref(Tresc) + ">>");
            Plik.Strumien(Tresc, "", Wynik.Tresc);
            Kids.push_back(Strona);
            if (!Pomocnicy.empty()) {
                {
                    const std::lock_guard Blokada(Mutex);
                    Zapisane = I + 1;
                    Czekajace -= Wynik.Tresc.size();
                }
                Miejsce.notify_all();
            }
        }
    } catch (...) {
        Zakoncz();
        throw;
    }
    Zakoncz();

    std::string Fonty;
    for (const auto& [Nazwa, C] : Czcionki.Wszystkie())
        Fonty += PiszCzcionke(Plik, Nazwa, C);
    Plik.Obiekt(Zasoby, "<</Font<<" + Fonty + ">>/ProcSet[/PDF/Text]>>");
    std::string Lista = "<</Type/Pages/Count " + std::to_string(Kids.size()) + "/Kids[";
    for (std::size_t I = 0; I < Kids.size(); ++I)
        Lista += (I ? " " : "") + Ref(Kids[I]);
    Plik.Obiekt(Strony, Lista + "]>>");
    Plik.Koniec(Katalog, Informacje);
}

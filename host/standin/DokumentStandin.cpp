#include "DokumentStandin.h"

#include "Oracle.h"
#include "PdfStandin.h"
#include "PngStandin.h"
#include "RysunekStandin.h"
#include "StronyStandin.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QThreadPool>
#include <QXmlStreamWriter>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <latch>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace {

constexpr long long NajwiekszyBokPng = 8192;          // pixels a side; larger pictures go in tiles
constexpr long long NajwiecejPikseliPng = 32'000'000; // pixels of a picture; as above

[[noreturn]] void BladZapisu(const std::string& APlik, const QString& APowod) {
    throw std::runtime_error("Nie można zapisać dokumentu schematu " + APlik + ": " + APowod.toStdString());
}

// Fonts and painting need a QGuiApplication. A batch run or a test may have none: one is
// created for the rest of the process, on the offscreen platform since nothing is shown.
// Nothing is drawn as the process ends: Qt's own statics may be gone by then.
void ZapewnijAplikacje(const std::string& APlik) {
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

// A device for Qt's writers over a file being written whole (TZapisPliku): a failed write
// keeps the writer's own error, named with the file and the system's reason.
class TUrzadzenieZapisu : public QIODevice {
public:
    explicit TUrzadzenieZapisu(TZapisPliku& APlik) : FPlik(APlik) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    std::exception_ptr Blad;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* ADane, qint64 ADlugosc) override {
        try {
            FPlik.Pisz(ADane, static_cast<std::size_t>(ADlugosc));
            return ADlugosc;
        } catch (const std::runtime_error& E) {
            Blad = std::current_exception();
            setErrorString(QString::fromStdString(E.what()));
            return -1;
        }
    }

private:
    TZapisPliku& FPlik;
};

// Writes APlik whole through APisz (TZapisPliku). A failure of APisz is named with the file.
void ZapiszPlikZPowodem(const std::string& APlik, const std::function<void(QIODevice&)>& APisz) {
    TZapisPliku Plik(APlik);
    TUrzadzenieZapisu Urzadzenie(Plik);
    try {
        APisz(Urzadzenie);
    } catch (const std::runtime_error& E) {
        if (Urzadzenie.Blad)
            std::rethrow_exception(Urzadzenie.Blad);
        BladZapisu(APlik, QString::fromStdString(E.what()));
    }
    Plik.Zatwierdz();
}

// Text from the database as it can be shown and written: bytes that are not UTF-8 and the
// control characters XML 1.0 forbids (all but tab, line feed and carriage return) become U+FFFD.
QString TekstXml(const std::string& ATekst) {
    QString Wynik = QString::fromUtf8(ATekst.data(), static_cast<qsizetype>(ATekst.size()));
    for (QChar& Znak : Wynik)
        if (Znak.unicode() < 0x20 && Znak != u'\t' && Znak != u'\n' && Znak != u'\r')
            Znak = QChar(0xFFFD);
        else if (Znak.unicode() == 0xFFFE || Znak.unicode() == 0xFFFF)
            Znak = QChar(0xFFFD);
    return Wynik;
}

// ---------------------------------------------------------------------------------------
// What the title block says: the cable from the host's database, read with the run's logon
// (the database, user and password the host hands out) through the data access layer, so that
// it reads the embedded database and Oracle through ODBC alike. A fibre cable, else a copper
// one; a cable without a type row has the type "nieznany", an id of no cable "element N".
// A database that cannot be read leaves the title so, with a warning: the drawing is whole
// without it.

// The colour table's names (table KOLOR: NAZWA by KOLOR) are read in the same session, for the
// legend; a colour named twice keeps its first name. Without them the legend gives codes.
std::pair<QString, QString> KabelElementu(const TOpcjeHosta& AOpcje,
                                          std::map<TColor, QString>& ANazwyKolorow) {
    std::pair<QString, QString> Wynik;
    if (!AOpcje.Database.empty()) { // else a document made in code, of no database
        try {
            TOracleSession Sesja;
            Sesja.LogonDatabase = AOpcje.Database;
            Sesja.LogonUsername = AOpcje.User;
            Sesja.LogonPassword = HasloHosta();
            Sesja.LogOn();
            TOracleQuery Zapytanie(&Sesja);
            for (const char* Sql : {"select S.NR, T.NAZWA from SWIATLOWOD S, TYP_SWIATLOWODU T "
                                    "where S.ID = :ID and S.ID_TYP_SWIATLOWODU = T.ID (+)",
                                    "select K.NR, T.NAZWA from KABEL_CU K, TYP_KABLA_CU T "
                                    "where K.ID = :ID and K.ID_TYP_KABLA_CU = T.ID (+)"}) {
                Zapytanie.SetSQL(Sql);
                Zapytanie.SetVariable("ID", AOpcje.ElementId);
                Zapytanie.Execute();
                if (!Zapytanie.Eof())
                    Wynik = {TekstXml(Zapytanie.Field("NR")), TekstXml(Zapytanie.Field("NAZWA"))};
                if (!Wynik.first.isEmpty())
                    break;
            }
            try {
                Zapytanie.SetSQL("select NAZWA, KOLOR from KOLOR order by ID");
                Zapytanie.Execute();
                for (; !Zapytanie.Eof(); Zapytanie.Next())
                    ANazwyKolorow.emplace(static_cast<TColor>(Zapytanie.FieldAsInteger("KOLOR")),
                                          TekstXml(Zapytanie.Field("NAZWA")));
            } catch (const std::bad_alloc&) {
                throw;
            } catch (const std::exception& E) {
                ANazwyKolorow.clear();
                std::cerr << "Ostrzeżenie: legenda bez nazw kolorów z tabeli KOLOR: " << E.what() << '\n';
            }
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& E) {
            Wynik = {};
            std::cerr << "Ostrzeżenie: tabliczka rysunkowa bez numeru i typu kabla elementu "
                      << AOpcje.ElementId << ": " << E.what() << '\n';
        }
    }
    if (Wynik.first.isEmpty())
        Wynik.first = QStringLiteral("element %1").arg(AOpcje.ElementId);
    if (Wynik.second.isEmpty())
        Wynik.second = QStringLiteral("nieznany");
    return Wynik;
}

TOpisRysunku OpisRysunku(const TOpcjeHosta& AOpcje, std::chrono::system_clock::time_point ACzas) {
    TOpisRysunku Opis;
    std::tie(Opis.Kabel, Opis.TypKabla) = KabelElementu(AOpcje, Opis.NazwyKolorow);
    Opis.Uzytkownik = QString::fromStdString(AOpcje.User);
    if (Opis.Uzytkownik.isEmpty())
        Opis.Uzytkownik =
            qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME", QStringLiteral("nieznany")));
    Opis.Czas = QDateTime::fromSecsSinceEpoch(std::chrono::system_clock::to_time_t(ACzas));
    Opis.Skala = AOpcje.Scale;
    return Opis;
}

// ---------------------------------------------------------------------------------------
// SVG: the document's objects as data, one element each, in call order.

// A coordinate rounded to 0.01: "12.5", "-3", "0.07".
QString Liczba(double AWartosc) {
    if (!std::isfinite(AWartosc))
        return QStringLiteral("0");
    const long long Setne = std::llround(AWartosc * 100.0);
    const unsigned long long Bez = Setne < 0 ? static_cast<unsigned long long>(-Setne) : Setne;
    char Bufor[40];
    char* Koniec = Bufor;
    if (Setne < 0)
        *Koniec++ = '-';
    Koniec = std::to_chars(Koniec, Bufor + sizeof Bufor, Bez / 100).ptr;
    if (const unsigned long long Ulamek = Bez % 100) {
        *Koniec++ = '.';
        *Koniec++ = static_cast<char>('0' + Ulamek / 10);
        if (Ulamek % 10)
            *Koniec++ = static_cast<char>('0' + Ulamek % 10);
    }
    return QString::fromLatin1(Bufor, static_cast<qsizetype>(Koniec - Bufor));
}

QString KolorSvg(TColor AKolor) {
    const int R = AKolor & 0xFF, G = (AKolor >> 8) & 0xFF, B = (AKolor >> 16) & 0xFF;
    char Bufor[8];
    // #rgb where each pair is one digit twice.
    if (R % 17 == 0 && G % 17 == 0 && B % 17 == 0)
        return QString::fromLatin1(Bufor,
                                   std::snprintf(Bufor, sizeof Bufor, "#%x%x%x", R / 17, G / 17, B / 17));
    return QString::fromLatin1(Bufor, std::snprintf(Bufor, sizeof Bufor, "#%02x%02x%02x", R, G, B));
}

// The drawing as SVG in schema units (Y negated: SVG's grows downwards), sized in millimetres
// at the scale. One element per object, in call order, with its id, schema type, element id
// and parent as data; a class per schema type.
void PiszSvg(QIODevice& ACel, const TRysunekStandin& ARysunek, const TOpcjeHosta& AOpcje) {
    const TObszarSchematu A = ARysunek.Arkusz();
    // Written in pieces of about a megabyte through PiszCale: the writer of XML gives no
    // reason for a write that fills the disk.
    QBuffer Kawalek;
    Kawalek.open(QIODevice::WriteOnly);
    const auto Oddaj = [&] {
        PiszCale(ACel, Kawalek.data().constData(), static_cast<std::size_t>(Kawalek.data().size()));
        Kawalek.buffer().clear();
        Kawalek.seek(0);
    };
    QXmlStreamWriter Xml(&Kawalek);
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
    // Hairlines are GruboscWlosaMm wide on paper at the scale: a width of their own that every
    // reader draws alike.
    const double Wlos = GruboscWlosaMm * AOpcje.Scale;
    Xml.writeAttribute(QStringLiteral("stroke-width"), Liczba(Wlos));
    // The texts' most frequent font, size and alignment are given once, here, for all to inherit.
    const auto Najczestszy = [&](auto AWartosc) {
        std::map<decltype(AWartosc(ARysunek.Obiekty().front())), std::pair<int, std::size_t>> Liczniki;
        for (std::size_t I = 0; I < ARysunek.Obiekty().size(); ++I)
            if (JestTekstem(ARysunek.Obiekty()[I].Rodzaj)) {
                auto& [Ile, Pierwszy] =
                    Liczniki.try_emplace(AWartosc(ARysunek.Obiekty()[I]), 0, I).first->second;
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
        return AHorzAlign == 1   ? QStringLiteral("middle")
               : AHorzAlign == 2 ? QStringLiteral("end")
                                 : QStringLiteral("start");
    };
    QString Font, Rozmiar, Wyrownanie;
    if (std::any_of(ARysunek.Obiekty().begin(), ARysunek.Obiekty().end(),
                    [](const TObiektRysunku& O) { return JestTekstem(O.Rodzaj); })) {
        Font = TekstXml(Najczestszy([&](const TObiektRysunku& O) { return ARysunek.FontName(O); }));
        Rozmiar = Liczba(Najczestszy([](const TObiektRysunku& O) { return O.Height; }));
        Wyrownanie = Kotwica(Najczestszy(
            [](const TObiektRysunku& O) { return O.HorzAlign == 1 || O.HorzAlign == 2 ? O.HorzAlign : 0; }));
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
    // The halo: a white stroke under the letters (browsers, Inkscape and librsvg all draw the
    // stroke first when told so), and a font of the same kind where the named one is missing.
    Styl +=
        QStringLiteral("text{paint-order:stroke;stroke:#fff;stroke-width:0.12em;stroke-linejoin:round}\n");
    std::vector<std::string> Fonty;
    for (const TObiektRysunku& O : ARysunek.Obiekty())
        if (JestTekstem(O.Rodzaj) &&
            std::find(Fonty.begin(), Fonty.end(), ARysunek.FontName(O)) == Fonty.end())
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
        const char* Element = Tekst                                   ? "text"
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
            Xml.writeAttribute(QStringLiteral("data-parent"),
                               QStringLiteral("o") + QString::number(O.ParentObjectId));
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
            // A hairline takes the picture's width of hairlines.
            if (O.LineWidth != 0)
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
        if (Kawalek.size() >= (1 << 20))
            Oddaj();
    }
    Xml.writeEndElement();
    Xml.writeEndDocument();
    if (Xml.hasError())
        throw std::runtime_error("niedozwolony znak w tekście");
    Oddaj();
}

// ---------------------------------------------------------------------------------------
// Qt's global thread pool, where the pictures are painted.
//
// Qt splits a large fill of an image among that pool's threads and waits for them, unless it
// is painted in one of them. A pool thread the system refuses to start loses its task for
// ever: the painter waits on it, and so does the program's end. So the pool's threads are
// started once, all together, before the documents' own threads; they are kept for the life of
// the program and the pool never starts another. Gives how many there are: none when the system
// gives no thread, and then no picture may be painted (APowod says why).
int PulaRysowania(std::string* APowod = nullptr) {
    static std::once_flag Raz;
    static int Watki = 0;
    static std::string Powod;
    std::call_once(Raz, [] {
        QThreadPool& Pula = *QThreadPool::globalInstance();
        const auto Chce = static_cast<std::size_t>(std::max(1, Pula.maxThreadCount()));
        // How many the system gives now, tried with threads of our own: their failure costs nothing.
        std::size_t Mozna = 0;
        {
            std::latch Puszczone(1);
            std::vector<std::jthread> Proby;
            try {
                while (Proby.size() < Chce)
                    Proby.emplace_back([&Puszczone] { Puszczone.wait(); });
            } catch (const std::system_error& E) {
                Powod = E.code().message();
            }
            Mozna = Proby.size();
            Puszczone.count_down();
        }
        if (Mozna == 0)
            return;
        Pula.setExpiryTimeout(-1);
        Pula.setMaxThreadCount(static_cast<int>(Mozna));
        // Each waits until all have started, so that each has a thread of its own.
        struct TStart {
            std::mutex Zamek;
            std::condition_variable Zmiana;
            std::size_t Ruszylo = 0;
            bool Koniec = false;
        };
        const auto Start = std::make_shared<TStart>(); // a task started late finds it still there
        for (std::size_t I = 0; I < Mozna; ++I)
            Pula.start([Start, Mozna] {
                std::unique_lock Blokada(Start->Zamek);
                ++Start->Ruszylo;
                Start->Zmiana.notify_all();
                Start->Zmiana.wait(Blokada, [&] { return Start->Ruszylo >= Mozna || Start->Koniec; });
            });
        std::unique_lock Blokada(Start->Zamek);
        Start->Zmiana.wait_for(Blokada, std::chrono::seconds(10), [&] { return Start->Ruszylo >= Mozna; });
        Start->Koniec = true;
        Start->Zmiana.notify_all();
        Watki = static_cast<int>(Start->Ruszylo);
        if (Watki == 0)
            Powod = "żaden wątek puli nie ruszył";
    });
    if (APowod)
        *APowod = Powod;
    return Watki;
}

// APraca for the picture APlik in ALiczba of the pool's threads at once (as many as it has),
// waited for; the first failure is thrown here.
void WPuli(const std::string& APlik, int ALiczba, const std::function<void()>& APraca) {
    std::string Powod;
    const int Watki = std::min(ALiczba, PulaRysowania(&Powod));
    if (Watki == 0)
        BladZapisu(APlik, QStringLiteral("system nie daje wątku, w którym można rysować obraz (%1)")
                              .arg(QString::fromStdString(Powod)));
    std::latch Gotowe(Watki);
    std::mutex Zamek;
    std::exception_ptr Blad;
    for (int I = 0; I < Watki; ++I)
        QThreadPool::globalInstance()->start([&] {
            try {
                APraca();
            } catch (...) {
                const std::lock_guard Blokada(Zamek);
                if (!Blad)
                    Blad = std::current_exception();
            }
            Gotowe.count_down();
        });
    Gotowe.wait();
    if (Blad)
        std::rethrow_exception(Blad);
}

// ---------------------------------------------------------------------------------------
// PDF: the overview, then the pages that show something.

void PiszPdf(QIODevice& ACel, const TRysunekStandin& ARysunek, const TOpcjeHosta& AOpcje,
             const TOpisRysunku& AOpis) {
    const TObszarSchematu Arkusz = ARysunek.Arkusz();
    const TPapier Papier = PapierStrony(AOpcje.Page, Arkusz, AOpcje.Scale);
    const TSiatkaStron Siatka = SiatkaStron(ARysunek, Arkusz, Papier, AOpcje.Scale);
    const std::vector<TPozycjaLegendy> Pozycje = Legenda(ARysunek);
    const TOpisPdf Opis{QStringLiteral("Schemat kabla ") + AOpis.Kabel, QStringLiteral("fibrolay"),
                        Papier.Szerokosc, Papier.Wysokosc};
    ARysunek.Szukaj({}); // the index is built before the painters share it
    PiszPdfStandin(ACel, Opis, 1 + Siatka.Strony.size(), [&](QPainter& APainter, std::size_t AStrona) {
        APainter.scale(RozdzielczoscPdf / 25.4, RozdzielczoscPdf / 25.4);
        RysujStrone(APainter, ARysunek, Arkusz, Papier, Siatka,
                    AStrona ? &Siatka.Strony[AStrona - 1] : nullptr, AOpis, Pozycje, false, nullptr);
    });
}

// The largest PNG written: what common readers open with their default limits (Qt's reader
// allocates at most 128 MB, 32 Mi pixels of 4 bytes; PIL and ImageMagick allow less than
// 16384 px a side with their default policies).
bool PngWGranicach(long long AW, long long AH) {
    return AW <= NajwiekszyBokPng && AH <= NajwiekszyBokPng && AW * AH <= NajwiecejPikseliPng;
}

// The pixels of a length of AMm at ANaMm pixels a millimetre (or unit).
long long Piksele(double AMm, double ANaMm) {
    return std::max<long long>(1, static_cast<long long>(std::ceil(AMm * ANaMm - 1e-6)));
}

// The largest pixels a unit, at most ANaMm, at which AW x AH units make a picture in the limits.
double SkalaWGranicach(double AW, double AH, double ANaMm) {
    double Skala = std::min({ANaMm, NajwiekszyBokPng / AW, NajwiekszyBokPng / AH,
                             std::sqrt(static_cast<double>(NajwiecejPikseliPng) / (AW * AH))});
    while (!PngWGranicach(Piksele(AW, Skala), Piksele(AH, Skala)))
        Skala *= 1 - 1e-6;
    return Skala;
}

// The parts across and down that split an AW x AH picture into pictures in the limits: as
// few columns as the width allows, then as few rows as the size allows.
std::pair<int, int> PodzialPng(long long AW, long long AH) {
    const int Kolumny = static_cast<int>((AW + NajwiekszyBokPng - 1) / NajwiekszyBokPng);
    const long long Szerokosc = (AW + Kolumny - 1) / Kolumny;
    for (int Wiersze = static_cast<int>((AH + NajwiekszyBokPng - 1) / NajwiekszyBokPng);; ++Wiersze)
        if (Szerokosc * ((AH + Wiersze - 1) / Wiersze) <= NajwiecejPikseliPng)
            return {Kolumny, Wiersze};
}

// Whether APlik has a tile set from an earlier drawing. Its folder may hold nothing but the
// tiles: anything else there (or a file, a link of that name) is no tile set of this drawing,
// and is left alone with the PNG refused.
bool SaKafle(const std::string& APlik) {
    const std::string Folder = FolderKafli(APlik);
    std::error_code Blad;
    const auto Stan = std::filesystem::symlink_status(SciezkaPliku(Folder), Blad);
    if (!std::filesystem::exists(Stan))
        return false;
    if (!std::filesystem::is_directory(Stan))
        BladZapisu(APlik, QStringLiteral("%1 nie jest folderem kafli").arg(QString::fromStdString(Folder)));
    for (std::filesystem::directory_iterator It(SciezkaPliku(Folder), Blad), Koniec; !Blad && It != Koniec;
         It.increment(Blad))
        if (!It->is_regular_file() || It->is_symlink() || !JestKaflem(APlik, It->path().filename().string()))
            BladZapisu(APlik, QStringLiteral("w folderze kafli %1 jest też %2, który nie jest kaflem")
                                  .arg(QString::fromStdString(Folder),
                                       QString::fromStdString(It->path().filename().string())));
    if (Blad)
        BladZapisu(APlik, QString::fromStdString(Folder + ": " + Blad.message()));
    return true;
}

// Removes a folder (of tiles) at once: renamed to a temporary name, then emptied.
void UsunFolder(const std::string& APlik, const std::filesystem::path& AFolder) {
    const std::filesystem::path Tymczasowy = NazwaTymczasowa(AFolder);
    std::error_code Blad;
    ZarejestrujTymczasowy(Tymczasowy, true);
    if (!PrzeniesTymczasowy(AFolder, Tymczasowy, Blad) || Blad) {
        WyrejestrujTymczasowy(Tymczasowy);
        BladZapisu(APlik,
                   QString::fromStdString(AFolder.string() + ": " + (Blad ? Blad.message() : "sygnał")));
    }
    std::filesystem::remove_all(Tymczasowy, Blad);
    WyrejestrujTymczasowy(Tymczasowy);
}

// The drawing at the scale and resolution in one picture; too large a one goes in tiles, the
// pages of the PDF (a page too large in parts), in a folder of their own beside an overview
// under the given name. The folder is replaced whole; a drawing in one picture removes the
// tiles of an earlier one.
void ZapiszPng(const std::string& APlik, const TRysunekStandin& ARysunek, const TOpcjeHosta& AOpcje,
               const TOpisRysunku& AOpis) {
    const TObszarSchematu Arkusz = ARysunek.Arkusz();
    double Skala = AOpcje.Dpi / 25.4 / AOpcje.Scale; // pixels per schema unit
    const bool Dopasuj = AOpcje.Page == "fit";
    if (Dopasuj)
        Skala = SkalaWGranicach(Arkusz.Szerokosc(), Arkusz.Wysokosc(), Skala);
    const long long W = Piksele(Arkusz.Szerokosc(), Skala), H = Piksele(Arkusz.Wysokosc(), Skala);
    const bool StareKafle = SaKafle(APlik);
    const std::filesystem::path Folder = SciezkaPliku(FolderKafli(APlik));
    UsunPozostalosci(Folder); // of tile sets a killed run left
    if (PngWGranicach(W, H)) {
        WPuli(APlik, 1, [&] {
            QImage Obraz;
            ZapiszPlikZPowodem(APlik, [&](QIODevice& ACel) {
                PiszPng(ACel, static_cast<int>(W), static_cast<int>(H), AOpcje.Dpi, Obraz,
                        [&](QPainter& APainter) { ARysunek.Rysuj(APainter, Arkusz, Skala, true); });
            });
        });
        if (StareKafle)
            UsunFolder(APlik, Folder);
        return;
    }
    const TPapier Papier = PapierStrony(AOpcje.Page, Arkusz, AOpcje.Scale);
    const TSiatkaStron Siatka = SiatkaStron(ARysunek, Arkusz, Papier, AOpcje.Scale);
    const std::vector<TPozycjaLegendy> Pozycje = Legenda(ARysunek);
    const double NaMm = AOpcje.Dpi / 25.4;
    const long long SzerokoscStrony = Piksele(Papier.Szerokosc, NaMm),
                    WysokoscStrony = Piksele(Papier.Wysokosc, NaMm);
    // The overview is one picture, at a lower resolution where the page would be too large.
    const double NaMmPrzegladu = SkalaWGranicach(Papier.Szerokosc, Papier.Wysokosc, NaMm);
    const auto [Kolumny, Wiersze] = PodzialPng(SzerokoscStrony, WysokoscStrony);
    const int Czesci = Kolumny * Wiersze;
    // One task a picture: the overview, then each page's parts.
    struct TZadanie {
        const TStrona* Strona;
        int Czesc; // 0 for a whole page
    };
    std::vector<TZadanie> Zadania{{nullptr, 0}};
    for (const TStrona& Strona : Siatka.Strony)
        for (int C = Czesci > 1 ? 1 : 0; C <= (Czesci > 1 ? Czesci : 0); ++C)
            Zadania.push_back({&Strona, C});
    const auto Nazwa = [&](const TZadanie& AZadanie) {
        return AZadanie.Strona ? NazwaKafla(APlik, AZadanie.Strona->Numer, AZadanie.Czesc) : APlik;
    };
    // Each thread keeps its picture and its texts laid out from one tile to the next.
    const auto Rysuj = [&](QIODevice& ACel, const TZadanie& AZadanie, QImage& AObraz,
                           TRysunekStandin::TNapisy& ANapisy) {
        long long X = 0, Y = 0, PW = SzerokoscStrony, PH = WysokoscStrony;
        double Skala = NaMm;
        if (!AZadanie.Strona) {
            Skala = NaMmPrzegladu;
            PW = Piksele(Papier.Szerokosc, Skala);
            PH = Piksele(Papier.Wysokosc, Skala);
        } else if (AZadanie.Czesc > 0) { // an even share of the page's pixels
            const int K = (AZadanie.Czesc - 1) % Kolumny, R = (AZadanie.Czesc - 1) / Kolumny;
            X = SzerokoscStrony * K / Kolumny;
            Y = WysokoscStrony * R / Wiersze;
            PW = SzerokoscStrony * (K + 1) / Kolumny - X;
            PH = WysokoscStrony * (R + 1) / Wiersze - Y;
        }
        PiszPng(ACel, static_cast<int>(PW), static_cast<int>(PH), static_cast<int>(std::lround(Skala * 25.4)),
                AObraz, [&](QPainter& APainter) {
                    APainter.translate(static_cast<double>(-X), static_cast<double>(-Y));
                    APainter.scale(Skala, Skala);
                    RysujStrone(APainter, ARysunek, Arkusz, Papier, Siatka, AZadanie.Strona, AOpis, Pozycje,
                                true, &ANapisy);
                });
    };
    // The tiles go in a new folder under a temporary name, each file closed when written, so
    // that thousands of tiles need no more than a few open files; the folder takes the place
    // of the old one at once when all are written, and is removed otherwise.
    struct TNowyFolder {
        std::filesystem::path Sciezka;
        ~TNowyFolder() {
            std::error_code Pominiety;
            std::filesystem::remove_all(Sciezka, Pominiety);
            WyrejestrujTymczasowy(Sciezka);
        }
    } Nowy{NazwaTymczasowa(Folder)};
    try {
        ZarejestrujTymczasowy(Nowy.Sciezka, true);
    } catch (const std::runtime_error& E) {
        BladZapisu(APlik, QString::fromStdString(E.what()));
    }
    std::error_code BladFolderu;
    if (!std::filesystem::create_directory(Nowy.Sciezka, BladFolderu))
        BladZapisu(FolderKafli(APlik), QString::fromStdString(BladFolderu.message()));
    std::vector<std::string> Bledy(Zadania.size());
    std::exception_ptr BrakPamieci;
    std::mutex Zamek;
    // The overview first, the longest to draw, in memory: it goes in place with the tiles.
    QByteArray Przeglad;
    std::atomic<std::size_t> Nastepny{0};
    const auto Praca = [&] {
        QImage Obraz;
        TRysunekStandin::TNapisy Napisy;
        for (std::size_t I = Nastepny++; I < Zadania.size(); I = Nastepny++) {
            try {
                if (I == 0) {
                    QBuffer Bufor(&Przeglad);
                    Bufor.open(QIODevice::WriteOnly);
                    Rysuj(Bufor, Zadania[I], Obraz, Napisy);
                    continue;
                }
                const std::filesystem::path Sciezka =
                    Nowy.Sciezka / SciezkaPliku(Nazwa(Zadania[I])).filename();
                QFile Kafel(QString::fromStdU16String(Sciezka.u16string()));
                if (!Kafel.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
                    throw std::runtime_error(Kafel.errorString().toStdString());
                Rysuj(Kafel, Zadania[I], Obraz, Napisy);
                if (!Kafel.flush())
                    throw std::runtime_error(Kafel.errorString().toStdString());
                Kafel.close();
                if (Kafel.error() != QFileDevice::NoError)
                    throw std::runtime_error(Kafel.errorString().toStdString());
            } catch (const std::bad_alloc&) {
                const std::lock_guard Blokada(Zamek);
                BrakPamieci = std::current_exception();
            } catch (const std::exception& E) {
                Bledy[I] = E.what();
            }
        }
    };
    // In Qt's own pool: so many painters splitting their fills and waiting on each other
    // would cost more than they gain.
    WPuli(APlik, static_cast<int>(std::min<std::size_t>(Zadania.size(), std::numeric_limits<int>::max())),
          Praca);
    if (BrakPamieci)
        std::rethrow_exception(BrakPamieci);
    for (std::size_t I = 0; I < Zadania.size(); ++I)
        if (!Bledy[I].empty())
            BladZapisu(Nazwa(Zadania[I]), QString::fromStdString(Bledy[I]));
    // The overview under its temporary name, the new folder in place of the old one, the
    // overview in place.
    TZapisPliku PlikPrzegladu(APlik);
    PlikPrzegladu.Pisz(Przeglad.constData(), static_cast<std::size_t>(Przeglad.size()));
    std::error_code Blad;
    if (!ZamienFolder(Nowy.Sciezka, Folder, Blad) || Blad)
        BladZapisu(FolderKafli(APlik),
                   QString::fromStdString(Blad ? Blad.message() : "program kończy się na sygnał"));
    PlikPrzegladu.Zatwierdz();
}

void SprawdzRodzaj(const std::string& APlik) {
    if (!ZnanyRodzajDokumentu(APlik))
        throw std::invalid_argument("Nieznany rodzaj dokumentu schematu " + APlik);
}

void ZapiszObraz(const std::string& APlik, const TRysunekStandin& ARysunek, const TOpcjeHosta& AOpcje,
                 const TOpisRysunku& AOpis) {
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
                     const std::function<void(const std::string& APlik, const std::string& ABlad)>& ABlad,
                     bool AZatwierdzSlady) {
    std::vector<std::string> Bledy(APliki.size());
    std::mutex Zamek;
    std::exception_ptr BrakPamieci;
    std::unique_ptr<TRysunekStandin> Rysunek;
    TOpisRysunku Opis;
    std::vector<std::jthread> Watki; // joined before anything they use is gone
    // A document in a thread of its own, or here when no thread can be had.
    const auto Zapisz = [&](std::size_t I, auto APisz) {
        const auto Praca = [&, I, APisz] {
            try {
                APisz();
            } catch (const std::bad_alloc&) {
                const std::lock_guard Blokada(Zamek);
                BrakPamieci = std::current_exception();
            } catch (const std::exception& E) {
                Bledy[I] = E.what();
            }
        };
        try {
            Watki.emplace_back(Praca);
        } catch (const std::system_error&) {
            Praca();
        }
    };
    // The pool that paints the pictures has its threads before the documents take theirs
    // (as the process ends, no picture is drawn, and Qt's pool may be gone).
    if (!ProgramSieKonczy() && std::any_of(APliki.begin(), APliki.end(),
                                           [](const std::string& APlik) { return !JestSladem(APlik); }))
        PulaRysowania();
    for (std::size_t I = 0; I < APliki.size(); ++I)
        if (JestSladem(APliki[I]))
            Zapisz(I, [&, I, Otwarty = &ASchemat.OtwartySlad(APliki[I])] {
                PiszSlad(*Otwarty, APliki[I], ASchemat, AZatwierdzSlady);
            });
    for (std::size_t I = 0; I < APliki.size(); ++I) {
        if (JestSladem(APliki[I]))
            continue;
        try {
            SprawdzRodzaj(APliki[I]);
            ZapewnijAplikacje(APliki[I]);
            if (!Rysunek) {
                auto Nowy = std::make_unique<TRysunekStandin>();
                Nowy->Rezerwuj(ASchemat.LiczbaWszystkichWywolan());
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

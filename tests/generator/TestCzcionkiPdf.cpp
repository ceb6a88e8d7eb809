// The sample's PDF under a font configuration that offers one kind of font only: each kind is
// embedded (TrueType, OpenType CFF, Type 1; a font of bitmaps as Type 3), the file is valid,
// and every label comes back from the text once, Polish letters whole.
#include "BazaKabla.h"
#include "Przyklad.h"
#include "Schemat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

struct TRodzajCzcionki {
    const char* Nazwa;
    const char* Plik;         // the only font file offered (installed by scripts/setup.sh)
    const char* TypWPdffonts; // the font's type as pdffonts names it
};

std::ostream& operator<<(std::ostream& AStrumien, const TRodzajCzcionki& ARodzaj) {
    return AStrumien << ARodzaj.Nazwa;
}

// What a tool writes on its standard output, and its exit code.
std::pair<int, QString> Narzedzie(const QString& AProgram, const QStringList& AArgumenty) {
    QProcess proces;
    proces.start(AProgram, AArgumenty);
    EXPECT_TRUE(proces.waitForFinished(60000)) << AProgram.toStdString();
    return {proces.exitCode(), QString::fromUtf8(proces.readAllStandardOutput())};
}

class CzcionkiPdfBaza : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FFolder.isValid());
        QDir(FFolder.path()).mkpath(QStringLiteral("config"));
        QDir(FFolder.path()).mkpath(QStringLiteral("fonty"));
    }
    QString Sciezka(const QString& ANazwa) const { return FFolder.filePath(ANazwa); }

    // A font configuration of the test's own: the folder fonty with a link to the one font file
    // APlik (or, with no file given, what the test put there), and a cache of its own. Its
    // fonts.conf.
    QString KonfiguracjaFontow(const QString& APlik = {}) const {
        if (!APlik.isEmpty()) {
            EXPECT_TRUE(QFileInfo::exists(APlik)) << APlik.toStdString() << ": run scripts/setup.sh";
            EXPECT_TRUE(QFile::link(APlik, Sciezka(QStringLiteral("fonty/")) + QFileInfo(APlik).fileName()));
        }
        QFile conf(Sciezka(QStringLiteral("fonts.conf")));
        EXPECT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                  "<fontconfig><dir>%1</dir><cachedir>%2</cachedir></fontconfig>\n")
                       .arg(Sciezka(QStringLiteral("fonty")), Sciezka(QStringLiteral("cache")))
                       .toUtf8());
        return conf.fileName();
    }
    QString Przyklad() const {
        const QString przyklad = Sciezka(QStringLiteral("przyklad.db"));
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(przyklad.toUtf8().constData(), &db), SQLITE_OK);
        UtworzSchemat(db);
        WypelnijPrzyklad(db);
        sqlite3_close(db);
        return przyklad;
    }

    // The sample drawn by the program on one page (--page fit) into d.pdf under font
    // configuration AKonfiguracja.
    TWynikProgramu Narysuj(const QString& AKonfiguracja) const {
        return UruchomProgram(QStringLiteral(FIBROLAY_PROGRAM),
                              {QStringLiteral("--batch"), QStringLiteral("--database"), Przyklad(),
                               QStringLiteral("--element"), QString::number(IdKablaPrzykladu),
                               QStringLiteral("--page"), QStringLiteral("fit"), QStringLiteral("--document"),
                               Sciezka(QStringLiteral("d.pdf"))},
                              SrodowiskoProgramu(Sciezka(QStringLiteral("config")),
                                                 {QStringLiteral("FONTCONFIG_FILE=") + AKonfiguracja}),
                              FFolder.path());
    }

    QTemporaryDir FFolder;
};

class CzcionkiPdf : public CzcionkiPdfBaza, public testing::WithParamInterface<TRodzajCzcionki> {};

// The whole drawing on one page (--page fit): each text the trace holds is on it once. The
// sample's route text "Łącze SDH Oliwa - Wrzeszcz, Rezerwa Grunwaldzka" lies on its 20 sections
// of the route; the nodes "Centrala Oliwa [CO-1]" and "Węzeł Wrzeszcz" are each named twice (at
// the fibres' part of the drawing and at the route's below it).
TEST_P(CzcionkiPdf, PrzykladOsadzonyIPrzeszukiwalny) {
    const TRodzajCzcionki& rodzaj = GetParam();
    const QString pdf = Sciezka(QStringLiteral("d.pdf"));
    const TWynikProgramu wynik = Narysuj(KonfiguracjaFontow(QString::fromUtf8(rodzaj.Plik)));
    ASSERT_EQ(wynik.Kod, 0) << wynik.Bledy.toStdString();
    // No warning of any kind: the painter's, or of a font not embedded.
    EXPECT_TRUE(wynik.Bledy.trimmed().isEmpty()) << wynik.Bledy.toStdString();

    const auto [kodQpdf, qpdf] = Narzedzie(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    EXPECT_EQ(kodQpdf, 0) << qpdf.toStdString();
    // pdffonts: every font of this kind, embedded ("emb" yes) with its map to letters ("uni").
    const QStringList fonty =
        Narzedzie(QStringLiteral("pdffonts"), {pdf}).second.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(fonty.size(), 3) << fonty.join(u'\n').toStdString();
    for (const QString& wiersz : fonty.mid(2)) {
        EXPECT_TRUE(wiersz.contains(QString::fromUtf8(rodzaj.TypWPdffonts))) << wiersz.toStdString();
        EXPECT_TRUE(wiersz.contains(QRegularExpression(QStringLiteral(" yes (yes|no ) yes "))))
            << wiersz.toStdString();
    }
    const QString tekst = Narzedzie(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).second;
    EXPECT_EQ(tekst.count(QStringLiteral("Łącze SDH Oliwa")), 20) << tekst.toStdString();
    EXPECT_EQ(tekst.count(QStringLiteral("Węzeł Wrzeszcz")), 2) << tekst.toStdString();
    EXPECT_EQ(tekst.count(QStringLiteral("Centrala Oliwa")), 2) << tekst.toStdString();
    // Type 3 glyphs have their shapes: of the glyph procedures (uncompressed by qpdf) only the
    // space's is empty.
    if (QByteArray(rodzaj.TypWPdffonts) == "Type 3") {
        const QString jawny = Sciezka(QStringLiteral("d.qdf"));
        ASSERT_EQ(Narzedzie(QStringLiteral("qpdf"),
                            {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), pdf, jawny})
                      .first,
                  0);
        QFile plik(jawny);
        ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
        const QString tresc = QString::fromLatin1(plik.readAll());
        EXPECT_GT(tresc.count(QRegularExpression(QStringLiteral(" d1\n[^e]"))), 40);
        EXPECT_LE(tresc.count(QRegularExpression(QStringLiteral(" d1\nendstream"))), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rodzaje, CzcionkiPdf,
    testing::Values(
        TRodzajCzcionki{"TrueType", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "CID TrueType"},
        TRodzajCzcionki{"OpenTypeCff", "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf",
                        "CID Type 0C (OT)"},
        TRodzajCzcionki{"Type1", "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1", "Type 1"},
        TRodzajCzcionki{"BitmapyJakoType3", "/usr/share/fonts/opentype/terminus/terminus-normal.otb",
                        "Type 3"}),
    [](const testing::TestParamInfo<TRodzajCzcionki>& AInfo) { return std::string(AInfo.param.Nazwa); });

// A TrueType font whose glyph index (loca) is shorter than its glyph count says: FreeType and
// Qt draw it, but its outlines cannot be cut out for embedding. The document is written all
// the same, its texts as Type 3 shapes of its glyphs, still found once; one warning names the
// font, its file and what is wrong with it.
TEST_F(CzcionkiPdfBaza, CzcionkaNieDoOsadzeniaZostajeKsztaltamiZOstrzezeniem) {
    QFile wzor(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    ASSERT_TRUE(wzor.open(QIODevice::ReadOnly)) << "run scripts/setup.sh";
    QByteArray dane = wzor.readAll();
    // The table directory: after the 12 bytes of the header, 16 bytes a table (tag, checksum,
    // offset, length); maxp's glyph count is at its offset + 4, big-endian.
    const int tabele = static_cast<unsigned char>(dane[4]) << 8 | static_cast<unsigned char>(dane[5]);
    int maxp = -1;
    for (int i = 0; i < tabele; ++i)
        if (dane.mid(12 + 16 * i, 4) == "maxp")
            maxp = qFromBigEndian<quint32>(dane.constData() + 12 + 16 * i + 8);
    ASSERT_GT(maxp, 0);
    const quint16 glify = qFromBigEndian<quint16>(dane.constData() + maxp + 4);
    qToBigEndian<quint16>(static_cast<quint16>(glify + 1000), dane.data() + maxp + 4);
    const QString plik = Sciezka(QStringLiteral("fonty/Zepsuta.ttf"));
    QFile zepsuta(plik);
    ASSERT_TRUE(zepsuta.open(QIODevice::WriteOnly));
    ASSERT_EQ(zepsuta.write(dane), dane.size());
    zepsuta.close();

    const TWynikProgramu wynik = Narysuj(KonfiguracjaFontow());
    ASSERT_EQ(wynik.Kod, 0) << wynik.Bledy.toStdString();
    const QStringList wiersze = wynik.Bledy.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(wiersze.size(), 1) << wynik.Bledy.toStdString();
    for (const QString& czesc : {QStringLiteral("Ostrzeżenie: czcionki \"DejaVu Sans Book\""), plik,
                                 QStringLiteral("tabela loca jest za krótka"), QStringLiteral("(Type 3)")})
        EXPECT_TRUE(wiersze[0].contains(czesc))
            << czesc.toStdString() << " not in " << wiersze[0].toStdString();
    const QString pdf = Sciezka(QStringLiteral("d.pdf"));
    EXPECT_EQ(Narzedzie(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}).first, 0);
    EXPECT_TRUE(Narzedzie(QStringLiteral("pdffonts"), {pdf}).second.contains(QStringLiteral("Type 3")));
    const QString tekst = Narzedzie(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).second;
    EXPECT_EQ(tekst.count(QStringLiteral("Łącze SDH Oliwa")), 20) << tekst.toStdString();
}

} // namespace

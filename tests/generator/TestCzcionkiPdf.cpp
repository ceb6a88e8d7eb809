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

class CzcionkiPdf : public testing::TestWithParam<TRodzajCzcionki> {
protected:
    void SetUp() override { ASSERT_TRUE(FFolder.isValid()); }
    QString Sciezka(const QString& ANazwa) const { return FFolder.filePath(ANazwa); }

    // A font configuration of the test's own: a folder with a link to the one font file, and
    // a cache of its own. Its fonts.conf.
    QString KonfiguracjaFontow(const QString& APlik) const {
        QDir(FFolder.path()).mkpath(QStringLiteral("fonty"));
        EXPECT_TRUE(QFileInfo::exists(APlik)) << APlik.toStdString() << ": run scripts/setup.sh";
        EXPECT_TRUE(QFile::link(APlik, Sciezka(QStringLiteral("fonty/")) + QFileInfo(APlik).fileName()));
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

    QTemporaryDir FFolder;
};

// The whole drawing on one page (--page fit): each text the trace holds is on it once. The
// sample's route text "Łącze SDH Oliwa - Wrzeszcz, Rezerwa Grunwaldzka" lies on its 20 sections
// of the route; the nodes "Centrala Oliwa [CO-1]" and "Węzeł Wrzeszcz" are each named twice (at
// the fibres' part of the drawing and at the route's below it).
TEST_P(CzcionkiPdf, PrzykladOsadzonyIPrzeszukiwalny) {
    const TRodzajCzcionki& rodzaj = GetParam();
    QDir(FFolder.path()).mkpath(QStringLiteral("config"));
    const QString pdf = Sciezka(QStringLiteral("d.pdf"));
    const TWynikProgramu wynik =
        UruchomProgram(QStringLiteral(FIBROLAY_PROGRAM),
                       {QStringLiteral("--batch"), QStringLiteral("--database"), Przyklad(),
                        QStringLiteral("--element"), QString::number(IdKablaPrzykladu),
                        QStringLiteral("--page"), QStringLiteral("fit"), QStringLiteral("--document"), pdf},
                       SrodowiskoProgramu(Sciezka(QStringLiteral("config")),
                                          {QStringLiteral("FONTCONFIG_FILE=") +
                                           KonfiguracjaFontow(QString::fromUtf8(rodzaj.Plik))}),
                       FFolder.path());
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

} // namespace

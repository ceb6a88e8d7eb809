// The simple dialog and the error dialog, answered through the replaceable show function.
#include "BazaKabla.h"
#include "SchemaDialogs.h"
#include "TlumaczeniaQt.h"
#include "vornDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>

namespace {

// What a dialog looked like while it was shown.
struct TWidok {
    QString Tytul;
    QString Tresc;                        // the text handed to the show function
    QString Etykieta;                     // the message label once shown
    Qt::TextFormat Format = Qt::AutoText; // how the label reads its text
    QSize Rozmiar;
    bool NaWierzchu = false;
    std::vector<QString> Przyciski; // visible buttons, left to right
    std::vector<QRect> Polozenia;
    QString Aktywny; // caption of the focused button
    int Wynik = -1;  // the dialog's result after the answer
};

// Shows every dialog for real (offscreen), records it and answers with AOdpowiedz.
class TPrzechwyt {
public:
    explicit TPrzechwyt(std::function<void(QDialog&)> AOdpowiedz) {
        FPoprzednia = UstawPokazModalnie([this, AOdpowiedz](QDialog& ADialog, const QString& ATresc) {
            // Starting each showing at -1 means that if the answer never closes or decides the
            // dialog, the recorded result stays -1 instead of a result left from earlier.
            ADialog.setResult(-1);
            ADialog.show();
            // Events are processed once after show() so the size, the focus and the button layout
            // are settled before they are read.
            QApplication::processEvents();
            TWidok widok;
            widok.Tytul = ADialog.windowTitle();
            widok.Tresc = ATresc;
            widok.Rozmiar = ADialog.size();
            widok.NaWierzchu = ADialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            // The label is found by object name: "cxLabel" is the error dialog's
            // (TSchemaDialogForm) and "lblKomunikat" the simple dialog's (TvornDialogForm). If
            // neither exists, Etykieta stays empty and Format stays AutoText.
            QLabel* etykieta = ADialog.findChild<QLabel*>(QStringLiteral("cxLabel"));
            if (etykieta == nullptr)
                etykieta = ADialog.findChild<QLabel*>(QStringLiteral("lblKomunikat"));
            widok.Etykieta = etykieta ? etykieta->text() : QString();
            widok.Format = etykieta ? etykieta->textFormat() : Qt::AutoText;
            std::vector<QPushButton*> przyciski;
            // Only buttons visible to the dialog are recorded, so hidden ones do not count in the
            // Przyciski comparisons.
            for (QPushButton* p : ADialog.findChildren<QPushButton*>())
                if (p->isVisibleTo(&ADialog))
                    przyciski.push_back(p);
            // Buttons are ordered by their x position mapped into the dialog's coordinates,
            // because geometry() is relative to each button's own parent and cannot be compared
            // across parents.
            std::sort(przyciski.begin(), przyciski.end(), [&](QPushButton* a, QPushButton* b) {
                return a->mapTo(&ADialog, QPoint()).x() < b->mapTo(&ADialog, QPoint()).x();
            });
            for (QPushButton* p : przyciski) {
                widok.Przyciski.push_back(p->text());
                widok.Polozenia.push_back(p->geometry());
                // Aktywny stays empty when no visible button holds the focus.
                if (p->hasFocus())
                    widok.Aktywny = p->text();
            }
            // The answer runs while the dialog is shown and recorded. Its result is read
            // afterwards and becomes the show function's return value.
            AOdpowiedz(ADialog);
            widok.Wynik = ADialog.result();
            Widoki.push_back(widok);
            ADialog.hide();
            return widok.Wynik;
        });
    }
    // Restores the show function that was in place before construction, so the next test gets the
    // previous behaviour back.
    ~TPrzechwyt() { UstawPokazModalnie(FPoprzednia); }
    // Copying is deleted because the installed lambda captures this. A copy would let the copy's
    // destructor restore the function while the hook still wrote into the original's Widoki.
    TPrzechwyt(const TPrzechwyt&) = delete;
    TPrzechwyt& operator=(const TPrzechwyt&) = delete;

    std::vector<TWidok> Widoki;

private:
    TPokazModalnie FPoprzednia;
};

// The key goes to the focused widget, so Return acts on the focused button. If nothing has focus,
// the key goes to the dialog itself.
void Klawisz(QDialog& ADialog, Qt::Key AKlawisz) {
    QWidget* cel = ADialog.focusWidget() ? ADialog.focusWidget() : &ADialog;
    QTest::keyClick(cel, AKlawisz);
}

std::function<void(QDialog&)> Nacisnij(Qt::Key AKlawisz) {
    return [AKlawisz](QDialog& ADialog) { Klawisz(ADialog, AKlawisz); };
}

// The caption must match exactly, including the '&' mnemonic, for example "&Nie". Every visible
// matching button is clicked; if none matches, the dialog is left as it is.
std::function<void(QDialog&)> Kliknij(const QString& ATekst) {
    return [ATekst](QDialog& ADialog) {
        for (QPushButton* p : ADialog.findChildren<QPushButton*>())
            if (p->text() == ATekst && p->isVisibleTo(&ADialog))
                QTest::mouseClick(p, Qt::LeftButton);
    };
}

// ---------------------------------------------------------------------------------------
// The error dialog.

struct TPrzypadekBledu {
    const char* Opis;
    QString Komunikat;
    int Kod;
    // The label text the dialog must show for Komunikat and Kod.
    QString Pokazany;
    // Whether a "Raport" button must appear to the left of "OK".
    bool Raport;
};

class BladDialogu : public testing::TestWithParam<TPrzypadekBledu> {};

TEST_P(BladDialogu, TrescIPrzyciski) {
    TPrzechwyt przechwyt(Nacisnij(Qt::Key_Return));
    // The third argument decides whether the dialog stays on top, as BladDialoguNaWierzchu shows;
    // here it is false.
    PokazBlad(GetParam().Komunikat, GetParam().Kod, false);
    ASSERT_EQ(przechwyt.Widoki.size(), 1u);
    const TWidok& widok = przechwyt.Widoki[0];
    EXPECT_EQ(widok.Tytul, QStringLiteral("Błąd"));
    EXPECT_EQ(widok.Etykieta, GetParam().Pokazany);
    EXPECT_EQ(widok.Rozmiar, QSize(414, 189));
    EXPECT_FALSE(widok.NaWierzchu);
    const std::vector<QString> przyciski =
        GetParam().Raport ? std::vector<QString>{"Raport", "OK"} : std::vector<QString>{"OK"};
    EXPECT_EQ(widok.Przyciski, przyciski);
    EXPECT_EQ(widok.Aktywny, QStringLiteral("OK"));
}

// Cases are named by their index because gtest names allow only letters, digits and underscores,
// and the Opis texts contain spaces and hyphens. Traced cases: a literal backslash-n and CRLF both
// become one LF; Kod 17 adds the prefix "Błąd #17: "; with Kod -1 the nine characters "ORA-20999"
// are cut, leaving ": Kabel zablokowany".
INSTANTIATE_TEST_SUITE_P(
    Przypadki, BladDialogu,
    testing::Values(TPrzypadekBledu{"backslash-n", QStringLiteral("Pierwszy\\nDrugi"), -1,
                                    QStringLiteral("Pierwszy\nDrugi"), false},
                    TPrzypadekBledu{"prawdziwe konce wierszy", QStringLiteral("Jeden\r\nDwa\nTrzy"), -1,
                                    QStringLiteral("Jeden\nDwa\nTrzy"), false},
                    TPrzypadekBledu{"numer bledu", QStringLiteral("Brak danych"), 17,
                                    QStringLiteral("Błąd #17: Brak danych"), false},
                    TPrzypadekBledu{"ORA-20999", QStringLiteral("ORA-20999: Kabel zablokowany"), -1,
                                    QStringLiteral(": Kabel zablokowany"), true},
                    // The first nine characters go whatever they are: here the error number's prefix.
                    TPrzypadekBledu{"ORA-20999 z numerem", QStringLiteral("ORA-20999: Kabel zablokowany"), 5,
                                    QStringLiteral("ORA-20999: Kabel zablokowany"), true}),
    [](const testing::TestParamInfo<TPrzypadekBledu>& AInfo) { return std::to_string(AInfo.index); });

class KlawiszBledu : public testing::TestWithParam<Qt::Key> {};

// Escape, Return and Enter each close the error dialog with QDialog::Accepted, so Escape does not
// reject it.
TEST_P(KlawiszBledu, ZamykaDialogJakOK) {
    TPrzechwyt przechwyt(Nacisnij(GetParam()));
    PokazBlad(QStringLiteral("x"), -1, true);
    ASSERT_EQ(przechwyt.Widoki.size(), 1u);
    EXPECT_EQ(przechwyt.Widoki[0].Wynik, QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(Klawisze, KlawiszBledu,
                         testing::Values(Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter));

TEST(BladDialoguSchowek, KopiujeCalaTresc) {
    // The clipboard is cleared first so that text left by an earlier test cannot satisfy the final
    // check.
    QApplication::clipboard()->clear();
    TPrzechwyt przechwyt([](QDialog& ADialog) {
        // The cast relies on PokazBlad showing a TSchemaDialogForm. Its context menu must offer
        // exactly one action, and triggering it both selects the label's text and copies it.
        auto& forma = static_cast<TSchemaDialogForm&>(ADialog);
        ASSERT_EQ(forma.pmError->actions().size(), 1);
        EXPECT_EQ(forma.pmError->actions()[0]->text(), QStringLiteral("Kopiuj treść komunikatu do schowka"));
        forma.pmError->actions()[0]->trigger();
        EXPECT_TRUE(forma.cxLabel->hasSelectedText());
        forma.cxBtn3->click();
    });
    PokazBlad(QStringLiteral("Linia 1\\nLinia 2"), 3, false);
    // Trace: "Linia 1\\nLinia 2" with Kod 3 becomes "Błąd #3: " + "Linia 1" + LF + "Linia 2". The
    // whole shown text is copied, prefix included.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Błąd #3: Linia 1\nLinia 2"));
}

TEST(BladDialoguNaWierzchu, WedlugParametru) {
    TPrzechwyt przechwyt(Nacisnij(Qt::Key_Escape));
    PokazBlad(QStringLiteral("a"), -1, true);
    PokazBlad(QStringLiteral("b"), -1, false);
    ASSERT_EQ(przechwyt.Widoki.size(), 2u);
    EXPECT_TRUE(przechwyt.Widoki[0].NaWierzchu);
    EXPECT_FALSE(przechwyt.Widoki[1].NaWierzchu);
}

// ---------------------------------------------------------------------------------------
// The simple dialog.

// Qt's own buttons speak Polish once the distribution's translations are loaded.
TEST(TlumaczeniaQt, PrzyciskiQtPoPolsku) {
    // An empty returned string means the translations loaded; otherwise the message names the
    // package to install.
    ASSERT_EQ(ZaladujTlumaczeniaQt(*QApplication::instance()).toStdString(), "")
        << "package qt6-translations-l10n";
    // The loaded translator is found as a child of the application object.
    QTranslator* tlumacz = QApplication::instance()->findChild<QTranslator*>();
    ASSERT_NE(tlumacz, nullptr);
    QMessageBox okno(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("?"),
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    const QString tak = okno.button(QMessageBox::Yes)->text();
    const QString nie = okno.button(QMessageBox::No)->text();
    const QString anuluj = okno.button(QMessageBox::Cancel)->text();
    // The translator is removed and deleted after the captions are read, so the tests that follow
    // run without it.
    QApplication::removeTranslator(tlumacz);
    delete tlumacz;
    EXPECT_EQ(tak.toStdString(), "&Tak");
    EXPECT_EQ(nie.toStdString(), "&Nie");
    EXPECT_EQ(anuluj.toStdString(), "Anuluj");
}

// Without a title the information dialog is titled "Informacja"; a given title is used as it is.
// Unlike the error dialog in TrescIPrzyciski, it stays on top.
TEST(ProstyDialog, InformacjaBezTytuluMaTytulInformacja) {
    TPrzechwyt przechwyt(Nacisnij(Qt::Key_Return));
    PokazInformacje(QStringLiteral("Gotowe"));
    PokazInformacje(QStringLiteral("Gotowe"), QStringLiteral("vornGIS"));
    ASSERT_EQ(przechwyt.Widoki.size(), 2u);
    EXPECT_EQ(przechwyt.Widoki[0].Tytul, QStringLiteral("Informacja"));
    EXPECT_EQ(przechwyt.Widoki[1].Tytul, QStringLiteral("vornGIS"));
    EXPECT_EQ(przechwyt.Widoki[0].Przyciski, std::vector<QString>{QStringLiteral("&OK")});
    EXPECT_EQ(przechwyt.Widoki[0].Aktywny, QStringLiteral("&OK"));
    EXPECT_EQ(przechwyt.Widoki[0].Rozmiar, QSize(392, 153));
    EXPECT_TRUE(przechwyt.Widoki[0].NaWierzchu);
}

// The buttons appear left to right in the order they are given, and the button given as default
// holds the focus.
TEST(ProstyDialog, PrzyciskiOdPrawejWKolejnosciZadanej) {
    TPrzechwyt przechwyt(Kliknij(QStringLiteral("&Nie")));
    const int kod = PokazDialog(QStringLiteral("Pytanie"), QStringLiteral("Usunąć?"),
                                {pdTak, pdNie, pdWszystkie}, pdNie, rdPytanie);
    EXPECT_EQ(kod, pdNie);
    ASSERT_EQ(przechwyt.Widoki.size(), 1u);
    const TWidok& widok = przechwyt.Widoki[0];
    EXPECT_EQ(widok.Przyciski, (std::vector<QString>{"&Tak", "&Nie", "&Wszystkie"}));
    EXPECT_EQ(widok.Aktywny, QStringLiteral("&Nie"));
    // Panel 392 wide: "&Wszystkie" (85) ends 6 from the right edge, 3 pixels between buttons.
    ASSERT_EQ(widok.Polozenia.size(), 3u);
    EXPECT_EQ(widok.Polozenia[2], QRect(301, 6, 85, 26));
    // Trace: 392 − 6 − 85 = 301 for "&Wszystkie"; 301 − 3 − 70 = 228 for "&Nie"; 228 − 3 − 70 =
    // 155 for "&Tak".
    EXPECT_EQ(widok.Polozenia[1], QRect(228, 6, 70, 26));
    EXPECT_EQ(widok.Polozenia[0], QRect(155, 6, 70, 26));
}

struct TPrzypadekKlawisza {
    std::vector<TPrzyciskDialogu> Przyciski;
    int Aktywny;
    Qt::Key Klawisz;
    int Kod; // -1: the dialog stays open
};

class KlawiszProstegoDialogu : public testing::TestWithParam<TPrzypadekKlawisza> {};

// The key is sent first. If the dialog is still visible afterwards, done(0) closes it so that
// PokazDialog returns, and otwarty records that the key alone did not close it.
TEST_P(KlawiszProstegoDialogu, DajeKodPrzycisku) {
    bool otwarty = false;
    TPrzechwyt przechwyt([&](QDialog& ADialog) {
        Klawisz(ADialog, GetParam().Klawisz);
        otwarty = ADialog.isVisible();
        if (otwarty)
            ADialog.done(0);
    });
    const int kod = PokazDialog(QStringLiteral("T"), QStringLiteral("M"), GetParam().Przyciski,
                                GetParam().Aktywny, rdUwaga);
    EXPECT_EQ(kod, GetParam().Kod);
    EXPECT_EQ(otwarty, GetParam().Kod == -1);
}

// With Tak/Nie or OK/Anuluj, Escape gives the second button. Return gives the focused button. With
// a lone OK, Escape leaves the dialog open.
INSTANTIATE_TEST_SUITE_P(Przypadki, KlawiszProstegoDialogu,
                         testing::Values(TPrzypadekKlawisza{{pdTak, pdNie}, pdTak, Qt::Key_Escape, pdNie},
                                         TPrzypadekKlawisza{{pdTak, pdNie}, pdTak, Qt::Key_Return, pdTak},
                                         TPrzypadekKlawisza{{pdOK, pdAnuluj}, pdOK, Qt::Key_Escape, pdAnuluj},
                                         TPrzypadekKlawisza{{pdPrzerwij, pdPowtorz, pdZignoruj},
                                                            pdPowtorz,
                                                            Qt::Key_Return,
                                                            pdPowtorz},
                                         TPrzypadekKlawisza{{pdOK}, pdOK, Qt::Key_Escape, -1}));

TEST(ProstyDialog, KliknieciePrzywracaPolozenieIRozmiar) {
    // PolozenieDialogu() is assignable, so the stored position is set to 40, 50, 200, 300 before
    // showing.
    PolozenieDialogu() = TPolozenieDialogu{40, 50, 200, 300};
    TPrzechwyt przechwyt(Kliknij(QStringLiteral("P&owtórz")));
    EXPECT_EQ(PokazDialog(QStringLiteral("T"), QStringLiteral("M"), {pdPowtorz, pdPomoc}, pdPowtorz, rdBlad),
              pdPowtorz);
    ASSERT_EQ(przechwyt.Widoki.size(), 1u);
    // After the click the stored position reads Left 0, Top 0, Width 400, Height 180, not the
    // values set before; the dialog itself is shown at 292 x 173.
    EXPECT_EQ(przechwyt.Widoki[0].Rozmiar, QSize(292, 173));
    const TPolozenieDialogu po = PolozenieDialogu();
    EXPECT_EQ(po.Left, 0);
    EXPECT_EQ(po.Top, 0);
    EXPECT_EQ(po.Height, 180);
    EXPECT_EQ(po.Width, 400);
}

// Clicking "Po&moc" closes the dialog like any other button and returns pdPomoc.
TEST(ProstyDialog, PrzyciskPomocTezZamyka) {
    TPrzechwyt przechwyt(Kliknij(QStringLiteral("Po&moc")));
    EXPECT_EQ(PokazDialog(QStringLiteral("T"), QStringLiteral("M"), {pdOK, pdPomoc}, pdOK, rdInformacja),
              pdPomoc);
}

struct TPrzypadekPrzewijania {
    int Wiersze;
    bool Pasek;
};

class PrzewijanieTresci : public testing::TestWithParam<TPrzypadekPrzewijania> {};

// One line leaves no vertical scroll bar, and the label fills the viewport's height. Forty lines
// bring the scroll bar, and the label no longer matches the viewport's height. In both cases the
// label's width equals the viewport's width.
TEST_P(PrzewijanieTresci, KrotkaTrescWypelniaPoleDlugaSiePrzewija) {
    bool pasek = false;
    bool wypelnia = false;
    bool szerokosc = false;
    TPrzechwyt przechwyt([&](QDialog& ADialog) {
        auto& forma = static_cast<TvornDialogForm&>(ADialog);
        const QWidget* obszar = forma.sbKomunikat->viewport();
        pasek = forma.sbKomunikat->verticalScrollBar()->isVisible();
        wypelnia = forma.lblKomunikat->height() == obszar->height();
        szerokosc = forma.lblKomunikat->width() == obszar->width();
        Klawisz(ADialog, Qt::Key_Return);
    });
    QStringList wiersze;
    // Builds "Wiersz 0" … "Wiersz N-1" joined by LF, with no trailing newline.
    for (int i = 0; i < GetParam().Wiersze; ++i)
        wiersze << QStringLiteral("Wiersz %1").arg(i);
    PokazInformacje(wiersze.join(QLatin1Char('\n')));
    EXPECT_EQ(pasek, GetParam().Pasek);
    EXPECT_EQ(wypelnia, !GetParam().Pasek);
    EXPECT_TRUE(szerokosc);
}

INSTANTIATE_TEST_SUITE_P(Przypadki, PrzewijanieTresci,
                         testing::Values(TPrzypadekPrzewijania{1, false}, TPrzypadekPrzewijania{40, true}));

// Tresc keeps the text exactly as passed, CRLF included. The label shows the CR removed and the
// space before it kept.
TEST(ProstyDialog, KonceWierszyWTresci) {
    TPrzechwyt przechwyt(Nacisnij(Qt::Key_Return));
    PokazInformacje(QStringLiteral("A \r\nB"), QStringLiteral("vornGIS"));
    ASSERT_EQ(przechwyt.Widoki.size(), 1u);
    EXPECT_EQ(przechwyt.Widoki[0].Tresc, QStringLiteral("A \r\nB"));
    EXPECT_EQ(przechwyt.Widoki[0].Etykieta, QStringLiteral("A \nB"));
}

// A message that looks like markup (a cable "<K-1>", a bold tag, an ampersand) is shown as
// written in both dialogs, never interpreted.
class TrescZwyklymTekstem : public testing::TestWithParam<QString> {};

// Each text goes to both dialogs in turn. The title is streamed with each failure to tell which
// dialog showed the text altered or in a non-plain format.
TEST_P(TrescZwyklymTekstem, WObuDialogach) {
    TPrzechwyt przechwyt(Nacisnij(Qt::Key_Return));
    PokazInformacje(GetParam(), QStringLiteral("vornGIS"));
    PokazBlad(GetParam(), -1, false);
    ASSERT_EQ(przechwyt.Widoki.size(), 2u);
    for (const TWidok& widok : przechwyt.Widoki) {
        EXPECT_EQ(widok.Etykieta, GetParam()) << widok.Tytul.toStdString();
        EXPECT_EQ(widok.Format, Qt::PlainText) << widok.Tytul.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Przypadki, TrescZwyklymTekstem,
                         testing::Values(QStringLiteral("<b>K1</b> nie istnieje"),
                                         QStringLiteral("Kabel <K-1> & <K-2>"),
                                         QStringLiteral("<img src=\"x.png\">")));

} // namespace

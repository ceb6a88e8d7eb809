// The main window and the run, in process, against the stand-in host and a tiny database.
#include "BazaKabla.h"
#include "FibrolayMain.h"
#include "QsDataModule.h"
#include "SchemaRegistryStorage.h"
#include "StandinHost.h"
#include "Swiatlowod.h"
#include "Wspolne.h"
#include "vornDialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

const QString KomunikatK1 = QStringLiteral(
    "Błąd podczas generowania światłowodu K1.\r\n"
    "Nieprawidłowy typ zakończena światłowodu (dopuszczalne to: studnia, lokalizacja, słup).\r\n"
    "Zmodyfikuj listę lokalizacji dla światłowodu.");

struct TDialog {
    QString Tytul;
    QString Tresc;
    bool NaWierzchu;
};

class OknoGlowne : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FFolder.isValid());
        FBaza = FFolder.filePath(QStringLiteral("kabel.db"));
        UsunUstawienia();
        ResetujWspolne();
        // The hook that was active before this one is kept so that TearDown can put it back. Every
        // dialog shown modally while a test runs goes through the recorder in its place.
        FPoprzednia = UstawPokazModalnie([this](QDialog& ADialog, const QString& ATresc) {
            // The recorder keeps the dialog's title, the text passed to the hook, and whether the
            // stays-on-top flag was set. Tests assert on how many entries there are and what they
            // contain.
            FDialogi.push_back(
                {ADialog.windowTitle(), ATresc, ADialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint)});
            // Each recorded dialog is answered as if its default button were pressed. No message
            // ever waits for a user, and the code that showed it continues.
            return KliknijDomyslny(ADialog);
        });
    }
    void TearDown() override {
        FOkno.reset();
        UstawPokazModalnie(FPoprzednia);
        ZwolnijStandin();
        // A test may set this callback to a lambda that captures its locals by reference. Clearing
        // it here keeps a later run from calling into a finished test's stack.
        Wspolne().PrzetwarzajKomunikaty = nullptr;
        ResetujWspolne();
        UsunUstawienia();
    }

    // The window as the program opens it: FormCreate, then shown unless it closed itself.
    TQsKabelMainForm& Otworz(TWariantBazy AWariant, int AElement = IdKablaK1) {
        // The database file is rebuilt for the requested variant at the same path on every call.
        // The host options point at that file and at the element, before the form starts.
        UtworzBazeKabla(FBaza, AWariant);
        TOpcjeHosta opcje;
        opcje.Database = FBaza.toStdString();
        opcje.ElementId = AElement;
        UstawOpcjeHosta(opcje);
        FOkno = std::make_unique<TQsKabelMainForm>();
        // Exceptions from FormCreate go to the application's exception handler, as they would in
        // the program. They then appear as a recorded dialog instead of failing the test. Tests
        // that expect a failed start rely on this.
        try {
            FOkno->FormCreate();
        } catch (const std::exception& E) {
            TQsKabelMainForm::ApplicationEvents1Exception(E);
        }
        // A start that closes the window itself, such as an element without a cable, leaves it
        // hidden. The returned reference stays valid until FOkno is reset.
        if (!FOkno->Zamkniety())
            FOkno->show();
        return *FOkno;
    }

    TStandinSchemaManager& Host() { return *OstatniStandin(); }
    int Liczba(const char* AOperacja) { return Host().LiczbaWywolan(AOperacja); }
    // Position of the first call of the operation in the trace, -1 when absent.
    int Pozycja(const char* AOperacja) {
        // A linear scan that returns the index of the first match. An operation that never
        // happened yields -1, so an EXPECT_LT with it on the left always holds. The order checks
        // below are paired with count checks for that reason.
        const auto& wywolania = Host().Wywolania();
        for (std::size_t i = 0; i < wywolania.size(); ++i)
            if (wywolania[i].Operacja == AOperacja)
                return static_cast<int>(i);
        return -1;
    }
    // A recorded host operation whose name starts with "Add" is taken as evidence that something
    // was drawn into the schema. Tests of runs that must draw nothing assert that there is none.
    bool JakiesAdd() {
        const auto& wywolania = Host().Wywolania();
        return std::any_of(wywolania.begin(), wywolania.end(),
                           [](const TWywolanieHosta& w) { return w.Operacja.starts_with("Add"); });
    }

    // The temporary folder holds the database for one test and is deleted with the fixture.
    QTemporaryDir FFolder;
    QString FBaza;
    std::unique_ptr<TQsKabelMainForm> FOkno;
    // One entry per modal dialog, in the order the dialogs were shown.
    std::vector<TDialog> FDialogi;
    TPokazModalnie FPoprzednia;
};

// An object whose handler of user events fails.
class TZawodnyOdbiorca : public QObject {
public:
    // Only user events fail. Every other event goes to the default handler, so the object still
    // behaves normally for Qt's own events.
    bool event(QEvent* AZdarzenie) override {
        if (AZdarzenie->type() == QEvent::User)
            throw std::runtime_error("Zdarzenie nieobsłużone");
        return QObject::event(AZdarzenie);
    }
};

// The exception thrown inside event() does not escape sendEvent, which returns false. The
// exception's text reaches the application's handler and becomes exactly one dialog, titled with
// the application name.
TEST_F(OknoGlowne, WyjatekZObslugiZdarzeniaTrafiaDoObslugiAplikacji) {
    TZawodnyOdbiorca odbiorca;
    QEvent zdarzenie(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&odbiorca, &zdarzenie));
    ASSERT_EQ(FDialogi.size(), 1u);
    EXPECT_EQ(FDialogi[0].Tytul, QApplication::applicationName());
    EXPECT_EQ(FDialogi[0].Tresc, QStringLiteral("Zdarzenie nieobsłużone"));
}

// Settings were removed in SetUp, so every value checked here is a default from the form.
TEST_F(OknoGlowne, KontrolkiPierwszegoStartu) {
    TQsKabelMainForm& okno = Otworz(TWariantBazy::WloknoNaTrasie);
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Generator schematu kabla optycznego"));
    EXPECT_EQ(okno.size(), QSize(410, 513));
    EXPECT_TRUE(okno.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(okno.lblWezelDesc->text(), QStringLiteral("Światłowód:"));
    EXPECT_EQ(okno.lblWezel->text(), QStringLiteral("K1"));
    EXPECT_TRUE(okno.lblWezel->font().bold());
    EXPECT_EQ(okno.font().pointSize(), 8);

    // Each row holds a checkbox, its caption and its default state. The order of the rows is also
    // the order on screen.
    const std::tuple<QCheckBox*, const char*, bool> pola[] = {
        {okno.chbStudniePrzelotowe, "Rysuj studnie przelotowe", true},
        {okno.chbSwiatlowodProsty, "Rysuj światłowód prosty", true},
        {okno.chbWloknaSwiatlowodu, "Rysuj włókna światłowodu", true},
        {okno.chbIdentyfikatoryUrzadzenPionowo, "Rysuj pionowo identyfikatory urządzeń", true},
        {okno.chkSpawyPlanowane, "Rysuj spawy planowane", true},
        {okno.chkPatchcordy, "Rysuj patchcordy", true},
        {okno.chkKolorujWloknaCzynne, "Wyróżnij włókna czynne", true},
        {okno.chkWloknaTrasy, "Pokaż włókna trasy optycznej", true},
        {okno.chkNazwyKolorow, "Pokaż nazwy kolorów włókien światłowodów", false},
        {okno.chkPokazWspolrzedne, "Pokaż współrzędne węzłów", false},
        {okno.chkPokazWolnePorty, "Pokaż wolne porty splitterów", false},
        {okno.chkWyszarzWloknaZajete, "Zaznacz włókna zajęte kolorem szarym", false},
        {okno.chkPokazDlugosci, "Pokaż długości", false},
    };
    // Starting from the top of pnl1, each control must lie strictly below the previous one.
    // Reordering either this table or the form makes the test fail.
    int y = okno.pnl1->y();
    for (const auto& [pole, tekst, zaznaczone] : pola) {
        EXPECT_EQ(pole->text(), QString::fromUtf8(tekst));
        EXPECT_EQ(pole->isChecked(), zaznaczone) << tekst;
        EXPECT_GT(pole->y(), y) << tekst; // top to bottom in this order
        y = pole->y();
    }
    // The three spin boxes follow the last checkbox. Each defaults to 6 and allows 0 to 20, and
    // each label is paired with its field.
    const std::tuple<QSpinBox*, QLabel*, const char*> rozmiary[] = {
        {okno.edtFontSizeWezel, okno.Label1, "Wielkość czcionki identyfikatora węzła"},
        {okno.edtFontSizeUrzadzenie, okno.Label2, "Wielkość czcionki identyfikatora urządzenia"},
        {okno.edtFontSizeSwiatlowod, okno.Label3, "Wielkość czcionki identyfikatora światłowodu"},
    };
    for (const auto& [pole, etykieta, tekst] : rozmiary) {
        EXPECT_EQ(etykieta->text(), QString::fromUtf8(tekst));
        EXPECT_EQ(pole->value(), 6);
        EXPECT_EQ(pole->minimum(), 0);
        EXPECT_EQ(pole->maximum(), 20);
        EXPECT_GT(pole->y(), y);
        y = pole->y();
    }
    EXPECT_EQ(okno.btnGeneruj->text(), QStringLiteral("OK"));
    EXPECT_EQ(okno.btnGeneruj->toolTip(), QStringLiteral("Zapamiętanie nowych ustawień"));
    EXPECT_TRUE(okno.btnGeneruj->isDefault());
    EXPECT_TRUE(okno.btnGeneruj->isEnabled());
    EXPECT_EQ(okno.btnCancel->text(), QStringLiteral("Anuluj"));
    EXPECT_EQ(okno.btnCancel->toolTip(), QStringLiteral("Anulowanie zmian w ustawieniach"));
    EXPECT_TRUE(okno.btnCancel->isEnabled());
    // OK sits to the left of Cancel and below the last spin box.
    EXPECT_LT(okno.btnGeneruj->x(), okno.btnCancel->x());
    EXPECT_GT(okno.btnGeneruj->y(), y);
    // A normal start shows no message and leaves no override cursor set.
    EXPECT_TRUE(FDialogi.empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Saved values replace the defaults field by field. WloknaTrasy was not saved, so it keeps its
// default of checked.
TEST_F(OknoGlowne, PokazanieWczytujeZapisaneUstawienia) {
    ZapiszBoolean(QStringLiteral("StudniePrzelotowe"), false);
    ZapiszBoolean(QStringLiteral("PokazDlugosci"), true);
    ZapiszInteger(QStringLiteral("FontSizeUrzadzenie"), 14);
    TQsKabelMainForm& okno = Otworz(TWariantBazy::WloknoNaTrasie);
    EXPECT_FALSE(okno.chbStudniePrzelotowe->isChecked());
    EXPECT_TRUE(okno.chkPokazDlugosci->isChecked());
    EXPECT_EQ(okno.edtFontSizeUrzadzenie->value(), 14);
    EXPECT_TRUE(okno.chkWloknaTrasy->isChecked());
}

TEST_F(OknoGlowne, ZlyTypUstawieniaPokazujeBladIZostawiaResztePol) {
    ZapiszBoolean(QStringLiteral("StudniePrzelotowe"), false);
    ZapiszInteger(QStringLiteral("SwiatlowodProsty"), 0);
    {
        // The value "tak" is written as a string straight into the INI group, which is not a valid
        // boolean. The scope ends the QSettings object so the file is written before the window
        // reads it.
        QSettings plik(PlikUstawien(), QSettings::IniFormat);
        plik.setValue(QStringLiteral("SchemaSettings/WloknaSwiatlowodu"), QStringLiteral("tak"));
    }
    ZapiszBoolean(QStringLiteral("SpawyPlanowane"), false);
    TQsKabelMainForm& okno = Otworz(TWariantBazy::WloknoNaTrasie);
    // Reading stops at the bad key with one message that names it. SpawyPlanowane was saved as
    // false but stays checked, showing that later keys are not read. The window is still shown.
    ASSERT_EQ(FDialogi.size(), 1u);
    EXPECT_TRUE(FDialogi[0].Tresc.contains(QStringLiteral("'WloknaSwiatlowodu'")))
        << FDialogi[0].Tresc.toStdString();
    EXPECT_FALSE(okno.chbStudniePrzelotowe->isChecked()); // read before the bad value
    EXPECT_FALSE(okno.chbSwiatlowodProsty->isChecked());
    EXPECT_TRUE(okno.chkSpawyPlanowane->isChecked()); // after it: the previous state stays
    EXPECT_TRUE(okno.isVisible());
}

TEST_F(OknoGlowne, OKZapisujeUstawieniaTakzeGdyUruchomienieSiePowiedzie) {
    // This database variant makes the run end in the K1 message, as the test further down shows.
    // The settings are stored anyway, before the run.
    TQsKabelMainForm& okno = Otworz(TWariantBazy::WloknoPozaTrasa);
    okno.chbSwiatlowodProsty->setChecked(false);
    okno.chkKolorujWloknaCzynne->setChecked(false);
    okno.chkPokazWolnePorty->setChecked(true);
    okno.edtFontSizeSwiatlowod->setValue(20);
    QTest::mouseClick(okno.btnGeneruj, Qt::LeftButton);

    const std::pair<const char*, int> oczekiwane[] = {
        {"StudniePrzelotowe", 1},   {"SwiatlowodProsty", 0},
        {"WloknaSwiatlowodu", 1},   {"IdentyfikatoryUrzadzenPionowo", 1},
        {"SpawyPlanowane", 1},      {"Patchcordy", 1},
        {"WloknaTrasy", 1},         {"KolorujWloknaCzynne", 0},
        {"NazwyKolorow", 0},        {"Wspolrzedne", 0},
        {"WolnePortySplittera", 1}, {"WyszarzenieWlokienZajetych", 0},
        {"PokazDlugosci", 0},       {"FontSizeWezel", 6},
        {"FontSizeUrzadzenie", 6},  {"FontSizeSwiatlowod", 20},
    };
    QSettings plik(PlikUstawien(), QSettings::IniFormat);
    // Values are compared as strings, so booleans must be stored as "1" and "0". Every key is
    // written, including the ones the user did not change.
    for (const auto& [nazwa, wartosc] : oczekiwane)
        EXPECT_EQ(plik.value(QStringLiteral("SchemaSettings/") + QLatin1String(nazwa)).toString(),
                  QString::number(wartosc))
            << nazwa;
    EXPECT_TRUE(okno.Zamkniety());
}

TEST_F(OknoGlowne, BladZapisuUstawienNieUruchamia) {
    TQsKabelMainForm& okno = Otworz(TWariantBazy::WloknoNaTrasie);
    QFile::remove(PlikUstawien());
    // A directory at the settings file's path makes the write fail. The first key written,
    // StudniePrzelotowe, is the one the message names.
    QDir().mkpath(PlikUstawien()); // the settings cannot be written
    okno.btnGeneruj->click();
    // The directory is removed so the settings path is an ordinary file location again for
    // cleanup.
    QDir(PlikUstawien()).removeRecursively();
    ASSERT_EQ(FDialogi.size(), 1u);
    EXPECT_TRUE(FDialogi[0].Tresc.contains(QStringLiteral("'StudniePrzelotowe'")))
        << FDialogi[0].Tresc.toStdString();
    // No BeginUpdate means the run never started after the failed save. Both buttons stay
    // disabled, the window stays visible, and the cursor is restored.
    EXPECT_EQ(Liczba("BeginUpdate"), 0);
    EXPECT_TRUE(okno.isVisible());
    EXPECT_FALSE(okno.btnGeneruj->isEnabled());
    EXPECT_FALSE(okno.btnCancel->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Cancel writes nothing. The stored 9 survives the change to 15, and a key that was never saved
// stays absent from the file.
TEST_F(OknoGlowne, AnulujNieZmieniaUstawien) {
    ZapiszInteger(QStringLiteral("FontSizeWezel"), 9);
    TQsKabelMainForm& okno = Otworz(TWariantBazy::WloknoNaTrasie);
    okno.edtFontSizeWezel->setValue(15);
    okno.chkNazwyKolorow->setChecked(true);
    QTest::mouseClick(okno.btnCancel, Qt::LeftButton);
    EXPECT_TRUE(okno.Zamkniety());
    EXPECT_EQ(CzytajInteger(QStringLiteral("FontSizeWezel"), 6), 9);
    QSettings plik(PlikUstawien(), QSettings::IniFormat);
    EXPECT_FALSE(plik.contains(QStringLiteral("SchemaSettings/NazwyKolorow")));
}

struct TPrzypadekWierszy {
    bool Wspolrzedne;
    bool Dlugosci;
    int Wiersze;
};

// Each case sets the two checkboxes and expects a number of description rows for a node. From the
// table, the base is 5, coordinates add 1 and lengths add 3. So true/true gives 5+1+3=9 and
// false/true gives 8.
class LiczbaWierszy : public OknoGlowne, public testing::WithParamInterface<TPrzypadekWierszy> {};

TEST_P(LiczbaWierszy, ZWspolrzednychIDlugosci) {
    // This variant's run fails with a message, yet the row count and the two flags in the shared
    // state are already set by then.
    TQsKabelMainForm& okno = Otworz(TWariantBazy::WloknoPozaTrasa);
    okno.chkPokazWspolrzedne->setChecked(GetParam().Wspolrzedne);
    okno.chkPokazDlugosci->setChecked(GetParam().Dlugosci);
    okno.btnGeneruj->click();
    EXPECT_EQ(Wspolne().LiczbaWierszyOpisuWezla, GetParam().Wiersze);
    EXPECT_EQ(Wspolne().Wspolrzedne, GetParam().Wspolrzedne);
    EXPECT_EQ(Wspolne().PokazDlugosci, GetParam().Dlugosci);
}

INSTANTIATE_TEST_SUITE_P(Przypadki, LiczbaWierszy,
                         testing::Values(TPrzypadekWierszy{true, true, 9}, TPrzypadekWierszy{false, true, 8},
                                         TPrzypadekWierszy{true, false, 6},
                                         TPrzypadekWierszy{false, false, 5}));

// For an element without a cable, the start closes the window itself with no message. The window
// is never shown, the label stays empty and no model is kept. The schema is released once, and no
// update bracket is opened.
TEST_F(OknoGlowne, ElementBezKablaKonczyBezKomunikatu) {
    TQsKabelMainForm& okno = Otworz(TWariantBazy::WloknoNaTrasie, IdBezKabla);
    EXPECT_TRUE(okno.Zamkniety());
    EXPECT_FALSE(okno.isVisible());
    EXPECT_TRUE(okno.lblWezel->text().isEmpty());
    EXPECT_EQ(okno.Swiatlowod(), nullptr);
    EXPECT_TRUE(FDialogi.empty());
    EXPECT_EQ(Liczba("ReleaseSchema"), 1);
    EXPECT_EQ(Liczba("BeginUpdate"), 0);
    EXPECT_FALSE(JakiesAdd());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

class ZamkniecieBezOK : public OknoGlowne, public testing::WithParamInterface<int> {};

// The parameter chooses the way of closing: 0 is the close box, 1 is Escape and 2 is Cancel. Each
// way must release the schema exactly once, even after a second close, and draw nothing.
TEST_P(ZamkniecieBezOK, ZwalniaRazINicNieRysuje) {
    TQsKabelMainForm& okno = Otworz(TWariantBazy::WloknoNaTrasie);
    switch (GetParam()) {
    case 0:
        okno.close(); // the window's close box
        break;
    case 1:
        QTest::keyClick(&okno, Qt::Key_Escape);
        break;
    default:
        okno.btnCancel->click();
        break;
    }
    EXPECT_TRUE(okno.Zamkniety());
    EXPECT_FALSE(okno.isVisible());
    okno.close(); // a second close changes nothing
    EXPECT_EQ(Liczba("ReleaseSchema"), 1);
    EXPECT_EQ(Liczba("BeginUpdate"), 0);
    EXPECT_FALSE(JakiesAdd());
    EXPECT_TRUE(FDialogi.empty());
}

INSTANTIATE_TEST_SUITE_P(Sposoby, ZamkniecieBezOK, testing::Values(0, 1, 2));

// A run that fails on the cable's end type opens and closes the update bracket once and shows one
// progress text. It never calls FinishDrawing. The message is titled "Błąd" without the
// stays-on-top flag, and the failing cable number is kept in the shared state.
TEST_F(OknoGlowne, WloknoPozaTrasaPokazujeKomunikatINicNieRysuje) {
    TQsKabelMainForm& okno = Otworz(TWariantBazy::WloknoPozaTrasa);
    QTest::mouseClick(okno.btnGeneruj, Qt::LeftButton);

    ASSERT_EQ(FDialogi.size(), 1u);
    EXPECT_EQ(FDialogi[0].Tytul, QStringLiteral("Błąd"));
    EXPECT_EQ(FDialogi[0].Tresc, KomunikatK1);
    EXPECT_FALSE(FDialogi[0].NaWierzchu);
    EXPECT_EQ(Wspolne().NrSwiatlowoduZBledem, "K1");

    EXPECT_EQ(Liczba("BeginUpdate"), 1);
    EXPECT_EQ(Liczba("EndUpdate"), 1);
    EXPECT_EQ(Liczba("FinishDrawing"), 0);
    EXPECT_FALSE(JakiesAdd());
    ASSERT_EQ(Host().Schemat().TekstyPostepu().size(), 1u);
    EXPECT_EQ(Host().Schemat().TekstyPostepu()[0], "Przygotowanie schematu światlowodu\r\n\r\nK1");
    // The order checks trace the run from BeginUpdate through the progress text and the context
    // query to EndUpdate. The schema is released only after that.
    EXPECT_LT(Pozycja("BeginUpdate"), Pozycja("ShowProgress"));
    EXPECT_LT(Pozycja("ShowProgress"), Pozycja("GetContextInfo"));
    EXPECT_LT(Pozycja("GetContextInfo"), Pozycja("EndUpdate"));
    EXPECT_LT(Pozycja("EndUpdate"), Pozycja("ReleaseSchema"));
    EXPECT_EQ(Liczba("ReleaseSchema"), 1);
    EXPECT_TRUE(okno.Zamkniety());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A successful run calls FinishDrawing before EndUpdate. It shows no message, releases the schema
// once, frees the model and closes the window.
TEST_F(OknoGlowne, UdaneUruchomienieKonczyRysowanieIZamyka) {
    TQsKabelMainForm& okno = Otworz(TWariantBazy::WloknoNaTrasie);
    okno.btnGeneruj->click();
    EXPECT_TRUE(FDialogi.empty());
    EXPECT_EQ(Liczba("BeginUpdate"), 1);
    EXPECT_EQ(Liczba("FinishDrawing"), 1);
    EXPECT_EQ(Liczba("EndUpdate"), 1);
    EXPECT_LT(Pozycja("FinishDrawing"), Pozycja("EndUpdate"));
    EXPECT_EQ(Liczba("ReleaseSchema"), 1);
    EXPECT_EQ(okno.Swiatlowod(), nullptr); // the model is freed on close
    EXPECT_TRUE(okno.Zamkniety());
}

// Records what the host would show, for the life of the object.
struct TPokazaneDokumenty {
    // The constructor installs a preview hook that records each shown schema and its name, and
    // keeps the previous hook. The destructor restores it, so the recording lasts exactly as long
    // as the object.
    TPokazaneDokumenty()
        : FPoprzedni(
              UstawPodgladDokumentu([this](std::shared_ptr<TStandinSchema> ASchemat, const QString& ANazwa) {
                  Pokazane.emplace_back(std::move(ASchemat), ANazwa);
              })) {}
    ~TPokazaneDokumenty() { UstawPodgladDokumentu(FPoprzedni); }
    std::vector<std::pair<std::shared_ptr<TStandinSchema>, QString>> Pokazane;
    TPodgladDokumentu FPoprzedni;
};

TEST_F(OknoGlowne, UdaneUruchomieniePokazujeNarysowanyDokument) {
    TPokazaneDokumenty podglad;
    TQsKabelMainForm& okno = Otworz(TWariantBazy::WloknoNaTrasie);
    okno.btnGeneruj->click();
    ASSERT_EQ(podglad.Pokazane.size(), 1u);
    // The preview receives the host's own schema object, and that schema already holds drawn
    // objects. The name passed is the cable number.
    EXPECT_EQ(podglad.Pokazane[0].first.get(), &Host().Schemat()); // the document drawn, not a copy
    EXPECT_FALSE(podglad.Pokazane[0].first->Obiekty().empty());
    EXPECT_EQ(podglad.Pokazane[0].second, QStringLiteral("K1"));
    EXPECT_TRUE(okno.Zamkniety());
}

TEST_F(OknoGlowne, NieudaneUruchomienieIWsadNicNiePokazuja) {
    TPokazaneDokumenty podglad;
    // The failing interactive run shows its message but no document.
    Otworz(TWariantBazy::WloknoPozaTrasa).btnGeneruj->click();
    EXPECT_EQ(FDialogi.size(), 1u); // the failure message
    FOkno.reset();
    ZwolnijStandin();
    UtworzBazeKabla(FBaza, TWariantBazy::WloknoNaTrasie);
    TQsKabelMainForm wsad;
    wsad.FormCreate();
    // The batch run succeeds with code 0, yet it shows no document.
    EXPECT_EQ(wsad.UruchomWsadowo({}), 0);
    EXPECT_TRUE(podglad.Pokazane.empty());
}

TEST_F(OknoGlowne, ZamkniecieWTrakcieUruchomieniaCzekaNaJegoKoniec) {
    TQsKabelMainForm& okno = Otworz(TWariantBazy::WloknoNaTrasie);
    int proby = 0;
    // The run calls this callback while it works. A failed ASSERT here only leaves the lambda.
    // Closing the window mid-run must not take effect yet, so the run finishes first.
    Wspolne().PrzetwarzajKomunikaty = [&] {
        ++proby;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        okno.close();
        EXPECT_FALSE(okno.Zamkniety());
    };
    okno.btnGeneruj->click();
    // After the deferred close, drawing still completes. The schema is released once, after
    // EndUpdate, and the wait cursor is cleared.
    EXPECT_GT(proby, 0);
    EXPECT_EQ(Liczba("FinishDrawing"), 1);
    EXPECT_EQ(Liczba("ReleaseSchema"), 1);
    EXPECT_LT(Pozycja("EndUpdate"), Pozycja("ReleaseSchema"));
    EXPECT_TRUE(okno.Zamkniety());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

struct TPrzypadekTekstow {
    bool Miedziany;
    const char* Nr;
    const char* Postep;
    const char* Komunikat;
};

// No window or host is involved here. Only the shared state is reset, because each case sets
// KabelMiedziany.
class TekstyUruchomienia : public testing::TestWithParam<TPrzypadekTekstow> {
protected:
    void TearDown() override { ResetujWspolne(); }
};

TEST_P(TekstyUruchomienia, WedlugRodzajuKabla) {
    // The flag selects between the fibre and copper wording of both texts. The number is inserted
    // in the same place in each.
    Wspolne().KabelMiedziany = GetParam().Miedziany;
    EXPECT_EQ(TekstPostepu(GetParam().Nr), QString::fromUtf8(GetParam().Postep));
    EXPECT_EQ(KomunikatBleduGenerowania(GetParam().Nr), QString::fromUtf8(GetParam().Komunikat));
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, TekstyUruchomienia,
    testing::Values(
        TPrzypadekTekstow{
            false, "K-7", "Przygotowanie schematu światlowodu\r\n\r\nK-7",
            "Błąd podczas generowania światłowodu K-7.\r\n"
            "Nieprawidłowy typ zakończena światłowodu (dopuszczalne to: studnia, lokalizacja, słup).\r\n"
            "Zmodyfikuj listę lokalizacji dla światłowodu."},
        TPrzypadekTekstow{
            true, "CU 5", "Przygotowanie schematu kabla miedzianego\r\n\r\nCU 5",
            "Błąd podczas generowania kabla miedzianego CU 5.\r\n"
            "Nieprawidłowy typ zakończena kabla miedzianego (dopuszczalne to: studnia, lokalizacja, "
            "słup).\r\nZmodyfikuj listę lokalizacji dla kabla miedzianego."},
        // A number that looks like a placeholder stays as it is.
        TPrzypadekTekstow{
            false, "%2%1", "Przygotowanie schematu światlowodu\r\n\r\n%2%1",
            "Błąd podczas generowania światłowodu %2%1.\r\n"
            "Nieprawidłowy typ zakończena światłowodu (dopuszczalne to: studnia, lokalizacja, słup).\r\n"
            "Zmodyfikuj listę lokalizacji dla światłowodu."}));

struct TPrzypadekAwarii {
    const char* Opis;
    // Selects how the failure is caused.
    bool Baza;            // a statement fails, else a host call
    const char* Fragment; // part of the message shown
};

// Opis also names each instance of the test, so it must be unique and usable in a test name.
class AwariaWTrakcie : public OknoGlowne, public testing::WithParamInterface<TPrzypadekAwarii> {};

TEST_P(AwariaWTrakcie, PokazanaPrzezObslugeAplikacjiOknoZostaje) {
    TQsKabelMainForm& okno = Otworz(TWariantBazy::WloknoNaTrasie);
    okno.edtFontSizeWezel->setValue(12);
    // Dropping a view the run reads makes a database statement fail. The other case injects a
    // failure into the host's GetContextInfo call.
    if (GetParam().Baza)
        WykonajNaBazie(FBaza, "DROP VIEW WEZEL_KABEL_V");
    else
        Host().UstawAwarie("GetContextInfo", 1);
    QTest::mouseClick(okno.btnGeneruj, Qt::LeftButton);

    // Either failure reaches the application's handler as one dialog titled with the application
    // name. The window stays open with both buttons disabled. The update bracket is balanced and
    // nothing is drawn.
    ASSERT_EQ(FDialogi.size(), 1u);
    EXPECT_EQ(FDialogi[0].Tytul, QApplication::applicationName());
    EXPECT_TRUE(FDialogi[0].Tresc.contains(QString::fromUtf8(GetParam().Fragment)))
        << FDialogi[0].Tresc.toStdString();
    EXPECT_TRUE(okno.isVisible());
    EXPECT_FALSE(okno.Zamkniety());
    EXPECT_FALSE(okno.btnGeneruj->isEnabled());
    EXPECT_FALSE(okno.btnCancel->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Liczba("FinishDrawing"), 0);
    EXPECT_FALSE(JakiesAdd());
    EXPECT_EQ(Liczba("BeginUpdate"), Liczba("EndUpdate"));            // the update bracket is closed
    // The font size changed before the click was stored even though the run failed, because
    // settings are written before the run.
    EXPECT_EQ(CzytajInteger(QStringLiteral("FontSizeWezel"), 6), 12); // stored before the run

    // Only the later close releases the schema.
    okno.close();
    EXPECT_TRUE(okno.Zamkniety());
    EXPECT_EQ(Liczba("ReleaseSchema"), 1);
}

INSTANTIATE_TEST_SUITE_P(Przypadki, AwariaWTrakcie,
                         testing::Values(TPrzypadekAwarii{"host", false, "GetContextInfo"},
                                         TPrzypadekAwarii{"baza", true, "WEZEL_KABEL_V"}),
                         [](const testing::TestParamInfo<TPrzypadekAwarii>& AInfo) {
                             return AInfo.param.Opis;
                         });

class AwariaStartu : public OknoGlowne, public testing::WithParamInterface<const char*> {};

TEST_P(AwariaStartu, OknoPokazaneBezOK) {
    qputenv("VORNGIS_STANDIN_FAIL", QByteArray(GetParam()) + ":1");
    TQsKabelMainForm& okno = Otworz(TWariantBazy::WloknoNaTrasie);
    qunsetenv("VORNGIS_STANDIN_FAIL");
    // The message names the failed operation. The window is shown with an empty label and with OK
    // disabled. Cancel stays enabled, so closing is the only way out.
    ASSERT_EQ(FDialogi.size(), 1u);
    EXPECT_TRUE(FDialogi[0].Tresc.contains(QString::fromUtf8(GetParam()))) << FDialogi[0].Tresc.toStdString();
    EXPECT_TRUE(okno.isVisible());
    EXPECT_TRUE(okno.lblWezel->text().isEmpty()) << okno.lblWezel->text().toStdString();
    EXPECT_FALSE(okno.btnGeneruj->isEnabled());
    EXPECT_TRUE(okno.btnCancel->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    okno.btnCancel->click();
    EXPECT_TRUE(okno.Zamkniety());
    EXPECT_EQ(Liczba("ReleaseSchema"), 1); // the schema was taken before the failure
}

INSTANTIATE_TEST_SUITE_P(Operacje, AwariaStartu,
                         testing::Values("GetElementID", "GetInfoText", "GetLogonInfo"));

// A logon that fails leaves no design-time text in the window, and the message names the file.
TEST_F(OknoGlowne, NieudaneLogowanieZostawiaPustaEtykiete) {
    UtworzBazeKabla(FBaza, TWariantBazy::WloknoNaTrasie);
    // A path next to the real database that does not exist. The real file is still created first.
    const QString brak = FBaza + QStringLiteral(".brak");
    TOpcjeHosta opcje;
    opcje.Database = brak.toStdString();
    opcje.ElementId = IdKablaK1;
    UstawOpcjeHosta(opcje);
    FOkno = std::make_unique<TQsKabelMainForm>();
    // FormCreate must throw here. The handler turns the exception into the single message checked
    // below.
    try {
        FOkno->FormCreate();
        ADD_FAILURE() << "logon succeeded";
    } catch (const std::exception& E) {
        TQsKabelMainForm::ApplicationEvents1Exception(E);
    }
    // The label keeps no text from design time, and OK stays disabled.
    EXPECT_EQ(FOkno->lblWezel->text(), QString());
    EXPECT_FALSE(FOkno->btnGeneruj->isEnabled());
    ASSERT_EQ(FDialogi.size(), 1u);
    EXPECT_EQ(FDialogi[0].Tresc, QStringLiteral("Nie można zalogować się do bazy danych \"") + brak +
                                     QStringLiteral("\": nie ma takiego pliku bazy danych"));
}

// ---------------------------------------------------------------------------------------
// The batch run's part of the window.

TEST_F(OknoGlowne, WsadowoZmianyTylkoDlaTegoUruchomienia) {
    // The stored PokazDlugosci is false, and the batch overrides set it and Wspolrzedne to 1.
    ZapiszBoolean(QStringLiteral("PokazDlugosci"), false);
    UtworzBazeKabla(FBaza, TWariantBazy::WloknoPozaTrasa);
    TOpcjeHosta opcje;
    opcje.Database = FBaza.toStdString();
    opcje.ElementId = IdKablaK1;
    UstawOpcjeHosta(opcje);
    TQsKabelMainForm okno;
    okno.FormCreate();
    // The run ends in the K1 message with code 1. The overrides took effect: 9 rows, matching both
    // options on. Yet the stored value stays false, and Wspolrzedne is never written.
    EXPECT_EQ(okno.UruchomWsadowo({{QStringLiteral("PokazDlugosci"), 1}, {QStringLiteral("Wspolrzedne"), 1}}),
              1);
    EXPECT_EQ(Wspolne().LiczbaWierszyOpisuWezla, 9);
    // A batch run does not show the window.
    EXPECT_FALSE(okno.isVisible());
    ASSERT_EQ(FDialogi.size(), 1u);
    EXPECT_EQ(FDialogi[0].Tresc, KomunikatK1);
    EXPECT_FALSE(CzytajBoolean(QStringLiteral("PokazDlugosci"), true));
    QSettings plik(PlikUstawien(), QSettings::IniFormat);
    EXPECT_FALSE(plik.contains(QStringLiteral("SchemaSettings/Wspolrzedne")));
    EXPECT_EQ(Liczba("ReleaseSchema"), 1);
}

struct TPrzypadekWsadu {
    const char* Opis;
    TWariantBazy Wariant;
    int Element;
    int Kod;
    // How many dialogs the run is expected to show.
    std::size_t Komunikaty;
};

class Wsadowo : public OknoGlowne, public testing::WithParamInterface<TPrzypadekWsadu> {};

// From the cases: 0 means drawn with no message, 1 means the run failed with a message, and 3
// means no cable. In batch, the missing cable does show one message. Every case releases the
// schema once.
TEST_P(Wsadowo, KodWyjscia) {
    UtworzBazeKabla(FBaza, GetParam().Wariant);
    TOpcjeHosta opcje;
    opcje.Database = FBaza.toStdString();
    opcje.ElementId = GetParam().Element;
    UstawOpcjeHosta(opcje);
    TQsKabelMainForm okno;
    okno.FormCreate();
    EXPECT_EQ(okno.UruchomWsadowo({}), GetParam().Kod);
    EXPECT_EQ(FDialogi.size(), GetParam().Komunikaty);
    EXPECT_EQ(Liczba("ReleaseSchema"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, Wsadowo,
    testing::Values(TPrzypadekWsadu{"narysowany", TWariantBazy::WloknoNaTrasie, IdKablaK1, 0, 0},
                    TPrzypadekWsadu{"komunikat", TWariantBazy::WloknoPozaTrasa, IdKablaK1, 1, 1},
                    TPrzypadekWsadu{"bez_kabla", TWariantBazy::WloknoNaTrasie, IdBezKabla, 3, 1}),
    [](const testing::TestParamInfo<TPrzypadekWsadu>& AInfo) { return AInfo.param.Opis; });

// While a statement of the run runs, the horizontal-split cursor shows over the hourglass;
// after each statement the hourglass is back, and after the run no cursor is left set.
TEST_F(OknoGlowne, KursorPoleceniaPodczasKazdegoPolecenia) {
    TQsKabelMainForm& okno = Otworz(TWariantBazy::WloknoNaTrasie);
    ASSERT_NE(okno.Swiatlowod(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the start left a cursor set";
    // Zajetosc is called with true when a database statement starts and with false when it ends.
    auto& zajetosc = okno.Swiatlowod()->DataModule()->OracleSession.Zajetosc;
    ASSERT_TRUE(zajetosc);
    int polecenia = 0;
    std::vector<Qt::CursorShape> wTrakcie;
    std::vector<Qt::CursorShape> poPoleceniu;
    // The original callback is captured by value before it is replaced. Calling the variable
    // itself inside the wrapper would recurse into the wrapper.
    zajetosc = [&, wlasciwa = zajetosc](bool AZajeta) {
        // The original runs first, so the cursor recorded afterwards is the one it set. No cursor
        // is recorded as ArrowCursor.
        wlasciwa(AZajeta);
        const QCursor* kursor = QApplication::overrideCursor();
        (AZajeta ? wTrakcie : poPoleceniu).push_back(kursor ? kursor->shape() : Qt::ArrowCursor);
        // The bool adds 1 for each start of a statement.
        polecenia += AZajeta;
    };
    okno.btnGeneruj->click();
    // More than five statements must run. Each recorded start must show SplitHCursor, and each end
    // must show WaitCursor.
    EXPECT_GT(polecenia, 5);
    EXPECT_EQ(wTrakcie, std::vector<Qt::CursorShape>(polecenia, Qt::SplitHCursor));
    EXPECT_EQ(poPoleceniu, std::vector<Qt::CursorShape>(polecenia, Qt::WaitCursor));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

struct TPrzypadekSeparatora {
    const char* Locale;
    const char* Separator;
};

class SeparatorUzytkownika : public testing::TestWithParam<TPrzypadekSeparatora> {};

TEST_P(SeparatorUzytkownika, ZUstawienRegionalnych) {
    // From the cases, the separator comes from the locale given: Polish and German give a comma, C
    // and US English give a period.
    EXPECT_EQ(SeparatorDziesietny(QLocale(QString::fromLatin1(GetParam().Locale))), GetParam().Separator);
}

INSTANTIATE_TEST_SUITE_P(Przypadki, SeparatorUzytkownika,
                         testing::Values(TPrzypadekSeparatora{"pl_PL", ","}, TPrzypadekSeparatora{"C", "."},
                                         TPrzypadekSeparatora{"en_US", "."},
                                         TPrzypadekSeparatora{"de_DE", ","}));

// The window comes to the front when the program shows it, even over another window that
// is active. (The offscreen platform activates every window that it shows; so the window
// here is shown first and another one over it.)
TEST_F(OknoGlowne, PokazaneOknoJestNaWierzchu) {
    TQsKabelMainForm& okno = Otworz(TWariantBazy::WloknoNaTrasie);
    ASSERT_TRUE(okno.isVisible());
    QWidget inne;
    inne.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&inne));
    // The other window is active at this point. PokazNaWierzchu must make the test window the
    // active window.
    PokazNaWierzchu(okno);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&okno));
    EXPECT_EQ(QApplication::activeWindow(), &okno);
}

// The application's error message shows the exception's text as written.
TEST_F(OknoGlowne, KomunikatWyjatkuZwyklymTekstem) {
    Qt::TextFormat format = Qt::AutoText;
    QString tekst;
    // This hook replaces the recorder only for this test. TearDown restores the hook saved in
    // SetUp, so the value returned here is not needed.
    UstawPokazModalnie([&](QDialog& ADialog, const QString&) {
        if (auto* okno = qobject_cast<QMessageBox*>(&ADialog)) {
            format = okno->textFormat();
            tekst = okno->text();
        }
        return KliknijDomyslny(ADialog);
    });
    TQsKabelMainForm::ApplicationEvents1Exception(std::runtime_error("Kabel <b>K1</b>"));
    // With plain text, the markup in the exception's message is shown literally, not rendered.
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(tekst, QStringLiteral("Kabel <b>K1</b>"));
}

} // namespace

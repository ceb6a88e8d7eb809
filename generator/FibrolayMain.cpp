#include "FibrolayMain.h"
#include "OknoSchematu.h"

#include "BledyWiersza.h"
#include "BrakiDanych.h"
#include "OtwarteZapytanie.h"
#include "QsDataModule.h"
#include "SchemaDialogs.h"
#include "SchemaRegistryStorage.h"
#include "StandinHost.h"
#include "Swiatlowod.h"
#include "TlumaczeniaQt.h"
#include "TypySchematu.h"
#include "Wspolne.h"
#include "vornDialog.h"
#include "vornGIS_TLB.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include "JednaKopia.h"
#include "RejestrUstawien.h"
#endif

#include <algorithm>
#include <cfenv>
#include <cstdio>
#include <iostream>
#include <new>
#include <stdexcept>
#include <utility>

namespace {

const QString TytulAplikacji = QStringLiteral("Generator schematu kabla optycznego (rozwinięty)");
const QString KomunikatDrugiejKopii = QStringLiteral(
    "Generator jest już uruchomiony. \r\nUruchom generator po zakończeniu poprzedniego zadania.");

// The hourglass while the object lives.
class TKursorKlepsydry {
public:
    TKursorKlepsydry() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TKursorKlepsydry() { QApplication::restoreOverrideCursor(); }
    TKursorKlepsydry(const TKursorKlepsydry&) = delete;
    TKursorKlepsydry& operator=(const TKursorKlepsydry&) = delete;
};

// Sets a flag while the object lives.
class TFlaga {
public:
    explicit TFlaga(bool& AFlaga) : FFlaga(AFlaga) { FFlaga = true; }
    ~TFlaga() { FFlaga = false; }
    TFlaga(const TFlaga&) = delete;
    TFlaga& operator=(const TFlaga&) = delete;

private:
    bool& FFlaga;
};

QString ZUtf8(const std::string& ATekst) {
    return QString::fromStdString(ATekst);
}

} // namespace

// ---------------------------------------------------------------------------------------

TAplikacja::TAplikacja(int& argc, char** argv) : QApplication(argc, argv) {}

bool TAplikacja::notify(QObject* AOdbiorca, QEvent* AZdarzenie) {
    try {
        return QApplication::notify(AOdbiorca, AZdarzenie);
    } catch (const std::exception& E) {
        TQsKabelMainForm::ApplicationEvents1Exception(E);
    } catch (...) {
        TQsKabelMainForm::ApplicationEvents1Exception(std::runtime_error("Nieznany wyjątek"));
    }
    return false;
}

// ---------------------------------------------------------------------------------------

QString TekstPostepu(const std::string& ANrKabla) {
    // The optical text is written "światlowodu" here, unlike in the failure message.
    return (Wspolne().KabelMiedziany ? QStringLiteral("Przygotowanie schematu kabla miedzianego\r\n\r\n")
                                     : QStringLiteral("Przygotowanie schematu światlowodu\r\n\r\n")) +
           ZUtf8(ANrKabla);
}

QString KomunikatBleduGenerowania(const std::string& ANrSwiatlowoduZBledem) {
    const QString w =
        Wspolne().KabelMiedziany ? QStringLiteral("kabla miedzianego") : QStringLiteral("światłowodu");
    const QString format =
        QStringLiteral("Błąd podczas generowania ") + w +
        QStringLiteral(" %1.\r\nNieprawidłowy typ zakończena ") + w +
        QStringLiteral(" (dopuszczalne to: %2, %3, %4).\r\nZmodyfikuj listę lokalizacji dla ") + w +
        QStringLiteral(".");
    // One pass over the format: a '%' in the cable's number stays as it is.
    return format.arg(ZUtf8(ANrSwiatlowoduZBledem), QStringLiteral("studnia"), QStringLiteral("lokalizacja"),
                      QStringLiteral("słup"));
}

std::string SeparatorDziesietny(const QLocale& ALocale) {
    return ALocale.decimalPoint().toStdString();
}

void KursorPolecenia(bool AZajeta) {
    if (AZajeta)
        QApplication::setOverrideCursor(Qt::SplitHCursor);
    else
        QApplication::restoreOverrideCursor();
}

void PokazNaWierzchu(QWidget& AOkno) {
    AOkno.show();
    AOkno.raise();
    AOkno.activateWindow();
}

// ---------------------------------------------------------------------------------------

TQsKabelMainForm::TQsKabelMainForm()
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                           Qt::WindowStaysOnTopHint) {
    QFont czcionka = font();
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        czcionka.setFamily(QStringLiteral("Tahoma"));
    czcionka.setPointSize(8);
    setFont(czcionka);
    setWindowTitle(QStringLiteral("Generator schematu kabla optycznego"));
    setFixedSize(Szerokosc, Wysokosc);

    lblWezelDesc = new QLabel(QStringLiteral("Światłowód:"), this);
    lblWezelDesc->setGeometry(16, 12, 70, 16);
    lblWezel = new QLabel(QStringLiteral("lblWezel"), this);
    QFont pogrubiona = lblWezel->font();
    pogrubiona.setBold(true);
    lblWezel->setFont(pogrubiona);
    lblWezel->setGeometry(88, 12, 306, 16);
    pnl1 = new QFrame(this);
    pnl1->setFrameShape(QFrame::HLine);
    pnl1->setFrameShadow(QFrame::Sunken);
    pnl1->setGeometry(8, 36, Szerokosc - 16, 2);

    int y = 48;
    auto poleWyboru = [&](const char* ATekst, bool AZaznaczone) {
        auto* pole = new QCheckBox(QString::fromUtf8(ATekst), this);
        pole->setChecked(AZaznaczone);
        pole->setGeometry(16, y, Szerokosc - 32, 20);
        y += 25;
        return pole;
    };
    chbStudniePrzelotowe = poleWyboru("Rysuj studnie przelotowe", true);
    chbSwiatlowodProsty = poleWyboru("Rysuj światłowód prosty", true);
    chbWloknaSwiatlowodu = poleWyboru("Rysuj włókna światłowodu", true);
    chbIdentyfikatoryUrzadzenPionowo = poleWyboru("Rysuj pionowo identyfikatory urządzeń", true);
    chkSpawyPlanowane = poleWyboru("Rysuj spawy planowane", true);
    chkPatchcordy = poleWyboru("Rysuj patchcordy", true);
    chkKolorujWloknaCzynne = poleWyboru("Wyróżnij włókna czynne", true);
    chkWloknaTrasy = poleWyboru("Pokaż włókna trasy optycznej", true);
    chkNazwyKolorow = poleWyboru("Pokaż nazwy kolorów włókien światłowodów", false);
    chkPokazWspolrzedne = poleWyboru("Pokaż współrzędne węzłów", false);
    chkPokazWolnePorty = poleWyboru("Pokaż wolne porty splitterów", false);
    chkWyszarzWloknaZajete = poleWyboru("Zaznacz włókna zajęte kolorem szarym", false);
    chkPokazDlugosci = poleWyboru("Pokaż długości", false);

    y += 8;
    auto poleRozmiaru = [&](const char* ATekst, QLabel*& AEtykieta) {
        auto* pole = new QSpinBox(this);
        pole->setRange(MinRozmiarCzcionki, MaxRozmiarCzcionki);
        pole->setValue(6);
        pole->setGeometry(16, y, 50, 22);
        AEtykieta = new QLabel(QString::fromUtf8(ATekst), this);
        AEtykieta->setGeometry(74, y + 3, Szerokosc - 90, 16);
        AEtykieta->setBuddy(pole);
        y += 32;
        return pole;
    };
    edtFontSizeWezel = poleRozmiaru("Wielkość czcionki identyfikatora węzła", Label1);
    edtFontSizeUrzadzenie = poleRozmiaru("Wielkość czcionki identyfikatora urządzenia", Label2);
    edtFontSizeSwiatlowod = poleRozmiaru("Wielkość czcionki identyfikatora światłowodu", Label3);

    btnGeneruj = new QPushButton(QStringLiteral("OK"), this);
    btnGeneruj->setToolTip(QStringLiteral("Zapamiętanie nowych ustawień"));
    btnGeneruj->setDefault(true);
    btnGeneruj->setGeometry(Szerokosc - 8 - 82 - 6 - 82, Wysokosc - 8 - 25, 82, 25);
    btnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    btnCancel->setToolTip(QStringLiteral("Anulowanie zmian w ustawieniach"));
    btnCancel->setGeometry(Szerokosc - 8 - 82, Wysokosc - 8 - 25, 82, 25);
    connect(btnGeneruj, &QPushButton::clicked, this, [this] { Obsluz([this] { btnGenerujClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { Obsluz([this] { btnCancelClick(); }); });

    // In the order of the stored settings.
    FPolaWyboru = {
        chbStudniePrzelotowe, chbSwiatlowodProsty, chbWloknaSwiatlowodu, chbIdentyfikatoryUrzadzenPionowo,
        chkSpawyPlanowane,    chkPatchcordy,       chkWloknaTrasy,       chkKolorujWloknaCzynne,
        chkNazwyKolorow,      chkPokazWspolrzedne, chkPokazWolnePorty,   chkWyszarzWloknaZajete,
        chkPokazDlugosci};
    FPolaRozmiaru = {edtFontSizeWezel, edtFontSizeUrzadzenie, edtFontSizeSwiatlowod};

    if (const QScreen* ekran = QApplication::primaryScreen()) {
        QRect obszar(QPoint(), size());
        obszar.moveCenter(ekran->availableGeometry().center());
        move(obszar.topLeft());
    }
}

TQsKabelMainForm::~TQsKabelMainForm() {
    if (FZamkniety)
        return;
    try {
        FormClose();
    } catch (...) {
        // Leaving anyway; the host and the database let go of a vanished client themselves.
    }
}

template <class TFunkcja> void TQsKabelMainForm::Obsluz(TFunkcja AFunkcja) {
    try {
        AFunkcja();
    } catch (const std::exception& E) {
        ApplicationEvents1Exception(E);
    }
}

QCheckBox* TQsKabelMainForm::PoleWyboru(int AIndeks) const {
    return FPolaWyboru.at(AIndeks);
}

QSpinBox* TQsKabelMainForm::PoleRozmiaru(int AIndeks) const {
    return FPolaRozmiaru.at(AIndeks - static_cast<int>(FPolaWyboru.size()));
}

namespace {
// A batch process reports its errors on standard error and builds no window for them: one
// that ran out of memory could not build it.
bool BledyNaStandardowyBlad = false;
} // namespace

void TQsKabelMainForm::ApplicationEvents1Exception(const std::exception& E) {
    if (BledyNaStandardowyBlad) {
        if (dynamic_cast<const std::bad_alloc*>(&E))
            std::fputs("Za mało pamięci: rysowanie przerwane.\n", stderr);
        else
            std::fputs((QString::fromUtf8(E.what()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) +
                        QStringLiteral("\n"))
                           .toUtf8()
                           .constData(),
                       stderr);
        std::fflush(stderr);
        return;
    }
    QMessageBox okno(QMessageBox::Critical, QApplication::applicationName(), QString::fromUtf8(E.what()),
                     QMessageBox::Ok);
    okno.setTextFormat(Qt::PlainText); // a message quotes data, which may hold "<"
    PokazModalnie(okno, okno.text());
}

void TQsKabelMainForm::FormCreate() {
    FSchema.reset();
    FDataModule.reset();
    FSwiatlowod.reset();
    // No design-time text stays in the window when the start fails.
    lblWezel->clear();
    try {
        WczytajKabel();
    } catch (...) {
        UstawPrzyciski(true);
        throw;
    }
    UstawPrzyciski(true);
    // At start the window is not shown yet; the program brings it to the front once it is
    // (PokazNaWierzchu).
    raise();
    activateWindow();
}

void TQsKabelMainForm::WczytajKabel() {
    TKursorKlepsydry kursor;
    FSwiatlowod.reset();

    SchemaManager = CoSchemaManager();
    OleCheck(SchemaManager->GetActiveSchema(FSchema), "GetActiveSchema");
    int idKabla = 0;
    OleCheck(FSchema->GetElementID(idKabla), "GetElementID");
    FIdKabla = idKabla;
    std::string informacja;
    OleCheck(SchemaManager->GetInfoText(0, informacja), "GetInfoText");
    std::string baza, uzytkownik, haslo;
    OleCheck(SchemaManager->GetLogonInfo(baza, uzytkownik, haslo), "GetLogonInfo");

    FDataModule = std::make_unique<TdmKabel>();
    FDataModule->OracleSession.Zajetosc = KursorPolecenia;
    FDataModule->Logon(baza, uzytkownik, haslo);

    std::string zapytanie = "SELECT T.NAZWA, NR FROM SWIATLOWOD S JOIN TYP_SWIATLOWODU T ON T.ID = "
                            "S.ID_TYP_SWIATLOWODU WHERE S.ID = ";
    if (Wspolne().KabelMiedziany) {
        Wspolne().TypSchematuKabla = 111;
        zapytanie = "SELECT T.NAZWA, NR FROM KABEL_CU K JOIN TYP_KABLA_CU T ON T.ID = K.ID_TYP_KABLA_CU "
                    "WHERE K.ID = ";
        FDataModule->qWezelKabel.SetSQL(FDataModule->qWezelKabel_CU.SQL());
        FDataModule->qWlokna.SetSQL(FDataModule->qPary_CU.SQL());
        FDataModule->qWloknaSplitera.SetSQL(FDataModule->qWloknaSplitera_CU.SQL());
        FDataModule->qNumeryWlokien.SetSQL(FDataModule->qNumeryPar_CU.SQL());
    }
    // The id is an integer the host gave; nothing else enters the statement's text.
    TOracleQuery& qTemp = FDataModule->qTemp;
    qTemp.SetSQL(zapytanie + std::to_string(idKabla));
    {
        TOtwarteZapytanie otwarte(qTemp);
        qTemp.Execute();
        if (!qTemp.Eof())
            FSwiatlowod = std::make_unique<TSwiatlowod>(FDataModule.get(), FSchema, idKabla,
                                                        qTemp.Field("NR"), "", qTemp.Field("NAZWA"));
    }
    // A cable that exists without its type row is a fault of the data, not a document of no
    // cable: say which row is missing.
    if (!FSwiatlowod && !Wspolne().KabelMiedziany) {
        const std::string brak = BrakTypuKabla(*FDataModule, idKabla);
        if (!brak.empty())
            throw std::runtime_error(brak);
    }

    if (FSwiatlowod) {
        lblWezel->setText(ZUtf8(FSwiatlowod->Nr()));
    } else {
        lblWezel->setText(QString());
        close();
    }
}

void TQsKabelMainForm::FormShow() {
    PokazUstawienia({});
}

void TQsKabelMainForm::PokazUstawienia(const std::vector<TZmianaUstawienia>& AZmiany) {
    const auto& ustawienia = Ustawienia();
    for (int i = 0; i < LiczbaUstawien; ++i) {
        const TUstawienie& u = ustawienia[i];
        const QString nazwa = QLatin1String(u.Nazwa);
        // A changed setting is not read: its stored value may be the very fault being worked round.
        const auto zmiana =
            std::find_if(AZmiany.rbegin(), AZmiany.rend(),
                         [&](const TZmianaUstawienia& AZmiana) { return AZmiana.first == nazwa; });
        if (u.Logiczne)
            PoleWyboru(i)->setChecked(zmiana != AZmiany.rend() ? zmiana->second != 0
                                                               : CzytajBoolean(nazwa, u.Domyslna != 0));
        else
            PoleRozmiaru(i)->setValue(zmiana != AZmiany.rend() ? zmiana->second
                                                               : CzytajInteger(nazwa, u.Domyslna));
    }
}

void TQsKabelMainForm::UstawPrzyciski(bool AWlaczone) {
    // Without a cable there is nothing to run.
    btnGeneruj->setEnabled(AWlaczone && FSwiatlowod != nullptr);
    btnCancel->setEnabled(AWlaczone);
}

namespace {

TPodgladDokumentu& PodgladDokumentu() {
    static TPodgladDokumentu Podglad;
    return Podglad;
}

} // namespace

TPodgladDokumentu UstawPodgladDokumentu(TPodgladDokumentu APodglad) {
    return std::exchange(PodgladDokumentu(), std::move(APodglad));
}

void TQsKabelMainForm::btnGenerujClick() {
    UstawPrzyciski(false);
    bool narysowany = false;
    {
        TKursorKlepsydry kursor;
        const auto& ustawienia = Ustawienia();
        for (int i = 0; i < LiczbaUstawien; ++i) {
            const TUstawienie& u = ustawienia[i];
            if (u.Logiczne)
                ZapiszBoolean(QLatin1String(u.Nazwa), PoleWyboru(i)->isChecked());
            else
                ZapiszInteger(QLatin1String(u.Nazwa), PoleRozmiaru(i)->value());
        }
        narysowany = GenerujSchemat();
    }
    // The host shows the document it holds: on the stand-in host, the viewer does.
    const auto standin = std::dynamic_pointer_cast<TStandinSchema>(FSchema);
    if (narysowany && standin && PodgladDokumentu())
        PodgladDokumentu()(standin, ZUtf8(FSwiatlowod->Nr()));
    close();
}

void TQsKabelMainForm::btnCancelClick() {
    close();
}

bool TQsKabelMainForm::GenerujSchemat() {
    TFlaga uruchomiony(FUruchomiony);
    OleCheck(FSchema->BeginUpdate(), "BeginUpdate");
    bool udane = false;
    try {
        raise();
        activateWindow();
        OleCheck(FSchema->ShowProgress(TekstPostepu(FSwiatlowod->Nr()).toStdString(), 100), "ShowProgress");

        // Start values, then the options; the cable mode chosen at start stays.
        TWartosciWspolne& wspolne = Wspolne();
        const bool kabelMiedziany = wspolne.KabelMiedziany;
        const int typSchematuKabla = wspolne.TypSchematuKabla;
        ResetujWspolne();
        wspolne.KabelMiedziany = kabelMiedziany;
        wspolne.TypSchematuKabla = typSchematuKabla;
        wspolne.StudniePrzelotowe = chbStudniePrzelotowe->isChecked();
        wspolne.WloknaSwiatlowodu = chbWloknaSwiatlowodu->isChecked();
        wspolne.IdentyfikatoryUrzadzenPionowo = chbIdentyfikatoryUrzadzenPionowo->isChecked();
        wspolne.SpawyPlanowane = chkSpawyPlanowane->isChecked();
        wspolne.Patchcordy = chkPatchcordy->isChecked();
        wspolne.WloknaTrasy = chkWloknaTrasy->isChecked();
        wspolne.KolorujWloknaCzynne = chkKolorujWloknaCzynne->isChecked();
        wspolne.NazwyKolorow = chkNazwyKolorow->isChecked();
        wspolne.Wspolrzedne = chkPokazWspolrzedne->isChecked();
        wspolne.WolnePortySplittera = chkPokazWolnePorty->isChecked();
        wspolne.WyszarzenieWlokienZajetych = chkWyszarzWloknaZajete->isChecked();
        wspolne.PokazDlugosci = chkPokazDlugosci->isChecked();
        wspolne.FontSizeWezel = edtFontSizeWezel->value();
        wspolne.FontSizeUrzadzenie = edtFontSizeUrzadzenie->value();
        wspolne.FontSizeSwiatlowod = edtFontSizeSwiatlowod->value();

        std::string info1, info2, info3, info4;
        int wartosc = 0;
        OleCheck(SchemaManager->GetContextInfo(info1, info2, info3, info4, wartosc), "GetContextInfo");

        TOracleQuery& qWezelKabel = FDataModule->qWezelKabel;
        qWezelKabel.SetVariable("ID_SWIATLOWOD", FSwiatlowod->Id());
        qWezelKabel.SetNull("ID_WEZEL_PARENT");
        {
            TOtwarteZapytanie otwarte(qWezelKabel);
            for (qWezelKabel.Execute(); !qWezelKabel.Eof(); qWezelKabel.Next())
                FSwiatlowod->AddWezel(
                    qWezelKabel.FieldAsInteger("ID_ELEMENT"), qWezelKabel.FieldAsInteger("ID_WEZEL"),
                    MapujTypSchematu(qWezelKabel.FieldAsInteger("ID_TYP_SCHEMA")),
                    qWezelKabel.Field("ELEMENT"), qWezelKabel.FieldAsInteger("ZAPAS_1"),
                    qWezelKabel.FieldAsInteger("ZAPAS_2"), qWezelKabel.FieldAsInteger("ID"));
        }
        // Without a route there is nothing to draw: an empty document is no drawing.
        if (FSwiatlowod->WezelArray().empty()) {
            std::string opis = OpisKabla(FSwiatlowod->Nr(), FSwiatlowod->Id()) +
                               " nie ma punktów trasy do narysowania (tabela WEZEL_KABEL, ID_ELEMENT " +
                               std::to_string(FSwiatlowod->Id()) + ", ID_TYP_ELEMENTU 101).";
            for (const std::string& brak : BrakiTrasy(*FDataModule, FSwiatlowod->Id(), FSwiatlowod->Nr()))
                opis += "\r\n" + brak;
            throw std::runtime_error(opis);
        }

        wspolne.LiczbaWierszyOpisuWezla =
            (chkPokazWspolrzedne->isChecked() ? 9 : 8) - (chkPokazDlugosci->isChecked() ? 0 : 3);

        FBraki.clear();
        udane = FSwiatlowod->PrepareWlokna() && FSwiatlowod->PrepareWezly();
        if (udane) {
            FBraki = ZnajdzBraki(*FDataModule, *FSwiatlowod);
            // Layout: Arrange(0.0), connector points, then the collision pass.
            UlozSchemat(*FSwiatlowod);
            FSwiatlowod->Paint(1, 1, 0.0, 0.0);
            // The straight drawing starts 100 units below the lowest point of the unrolled one.
            if (chbSwiatlowodProsty->isChecked())
                FSwiatlowod->PaintSwiatlowodProsty(FSwiatlowod->GetMinY() - 100);
            OleCheck(FSchema->FinishDrawing(), "FinishDrawing");
        } else {
            PokazBlad(KomunikatBleduGenerowania(wspolne.NrSwiatlowoduZBledem), -1, false);
        }
    } catch (...) {
        // Keep the host's update bracket balanced; the first error is the one to report.
        FSchema->EndUpdate();
        throw;
    }
    OleCheck(FSchema->EndUpdate(), "EndUpdate");
    if (!FBraki.empty()) {
        QString opis = QStringLiteral("Rysunek światłowodu ") + ZUtf8(FSwiatlowod->Nr()) +
                       QStringLiteral(" jest niepełny: w bazie danych brakuje danych, bez których "
                                      "część sieci nie została narysowana.");
        for (const std::string& brak : FBraki)
            opis += QStringLiteral("\r\n") + ZUtf8(brak);
        // Room for the list: one place per line, a scroll bar beyond that.
        PolozenieDialogu().Width = 720;
        PolozenieDialogu().Height = std::min(600, 200 + 40 * static_cast<int>(FBraki.size()));
        PokazDialog(QStringLiteral("Niepełne dane"), opis, {pdOK}, 0, rdUwaga);
    }
    return udane;
}

void TQsKabelMainForm::FormClose() {
    std::exception_ptr blad;
    if (FSchema) {
        try {
            OleCheck(SchemaManager->ReleaseSchema(), "ReleaseSchema");
        } catch (...) {
            blad = std::current_exception();
        }
        FSchema.reset();
    }
    FDataModule.reset();
    FSwiatlowod.reset();
    FZamkniety = true;
    if (blad)
        std::rethrow_exception(blad);
}

void TQsKabelMainForm::showEvent(QShowEvent* AEvent) {
    QDialog::showEvent(AEvent);
    if (!AEvent->spontaneous())
        Obsluz([this] { FormShow(); });
}

void TQsKabelMainForm::closeEvent(QCloseEvent* AEvent) {
    if (FUruchomiony) {
        // The model is in use until the run ends; the run closes the window itself.
        AEvent->ignore();
        return;
    }
    AEvent->accept();
    if (!FZamkniety)
        Obsluz([this] { FormClose(); });
}

void TQsKabelMainForm::reject() {
    close();
}

int TQsKabelMainForm::UruchomWsadowo(const std::vector<TZmianaUstawienia>& AZmiany) {
    int kod = 3;
    try {
        if (!FSwiatlowod)
            throw std::runtime_error("Dokument nie należy do żadnego światłowodu z bazy danych (brak wiersza "
                                     "SWIATLOWOD.ID " +
                                     std::to_string(FIdKabla) + ").");
        for (const auto& zmiana : AZmiany)
            if (ZnajdzUstawienie(zmiana.first) == nullptr)
                throw std::invalid_argument("Nieznane ustawienie " + zmiana.first.toStdString());
        PokazUstawienia(AZmiany);
        kod = !GenerujSchemat() ? 1 : FBraki.empty() ? 0 : 4;
    } catch (const std::exception& E) {
        ApplicationEvents1Exception(E);
        kod = 3;
    }
    if (!FZamkniety) {
        try {
            FormClose();
        } catch (const std::exception& E) {
            ApplicationEvents1Exception(E);
            kod = 3;
        }
    }
    return kod;
}

// ---------------------------------------------------------------------------------------
// Program start.

namespace {

const char* const Uzycie =
    "Usage: fibrolay [options]\n"
    "Draws the unrolled schematic of the optical cable that the open schema document belongs to.\n"
    "Without --batch the settings window opens; \"OK\" stores the settings and draws.\n"
    "\n"
    "  --help                  show this text and exit\n"
    "  --batch                 draw without any window, with the stored settings; the failure\n"
    "                          message or error goes to standard error. Exit codes: 0 drawn,\n"
    "                          1 the cable cannot be drawn (failure message), 2 bad command line,\n"
    "                          3 database or host error, or no cable for the document, 4 drawn,\n"
    "                          but rows missing in the database left parts out (listed)\n"
    "  --no-view               after drawing, do not show the document in the viewer (schemaview);\n"
    "                          without it the drawn document opens there (never with --batch)\n"
    "  --set NAME=VALUE        with --batch: use VALUE for the stored setting NAME in this run only\n"
    "                          (repeatable, once per setting; the stored settings stay unchanged).\n"
    "                          Settings:\n";

std::string OpisUstawien() {
    std::string opis;
    for (const TUstawienie& u : Ustawienia()) {
        opis += "                            " + std::string(u.Nazwa);
        opis += u.Logiczne ? " (0 or 1, default " : " (0 to 20, default ";
        opis += std::to_string(u.Domyslna) + ")\n";
    }
    return opis;
}

// "Nazwa=Wartosc" of --set; raises std::invalid_argument on an unknown name or a bad value.
TZmianaUstawienia ParsujZmiane(const std::string& ATekst) {
    const auto rownosc = ATekst.find('=');
    if (rownosc == std::string::npos)
        throw std::invalid_argument("Opcja --set: oczekiwano Nazwa=Wartość, jest \"" + ATekst + "\"");
    const QString nazwa = QString::fromStdString(ATekst.substr(0, rownosc));
    const QString tekst = QString::fromStdString(ATekst.substr(rownosc + 1)).trimmed();
    const TUstawienie* ustawienie = ZnajdzUstawienie(nazwa);
    if (ustawienie == nullptr)
        throw std::invalid_argument("Opcja --set: nieznane ustawienie \"" + nazwa.toStdString() + "\"");
    bool poprawna = false;
    int wartosc = tekst.toInt(&poprawna);
    if (ustawienie->Logiczne) {
        if (tekst == QLatin1String("true") || tekst == QLatin1String("false")) {
            wartosc = tekst == QLatin1String("true") ? 1 : 0;
            poprawna = true;
        }
        poprawna = poprawna && (wartosc == 0 || wartosc == 1);
    } else {
        poprawna = poprawna && wartosc >= MinRozmiarCzcionki && wartosc <= MaxRozmiarCzcionki;
    }
    if (!poprawna)
        throw std::invalid_argument("Opcja --set: niedozwolona wartość ustawienia " + nazwa.toStdString() +
                                    ": \"" + tekst.toStdString() + "\"");
    return {nazwa, wartosc};
}

struct TWiersz {
    bool Pomoc = false;
    bool Wsadowo = false;
    bool BezPodgladu = false;
    std::vector<TZmianaUstawienia> Zmiany;
    TOpcjeHosta OpcjeHosta;
};

TWiersz ParsujWiersz(std::vector<std::string> AArgumenty) {
    TWiersz wiersz;
    wiersz.OpcjeHosta = ParsujOpcjeHosta(AArgumenty);
    for (std::size_t i = 0; i < AArgumenty.size(); ++i) {
        const std::string& argument = AArgumenty[i];
        if (argument == "--help" || argument == "-h") {
            wiersz.Pomoc = true;
        } else if (argument == "--batch") {
            wiersz.Wsadowo = true;
        } else if (argument == "--no-view") {
            wiersz.BezPodgladu = true;
        } else if (argument == "--set" || argument.starts_with("--set=")) {
            if (argument == "--set" && i + 1 >= AArgumenty.size())
                throw std::invalid_argument("Opcja --set wymaga wartości");
            const TZmianaUstawienia zmiana =
                ParsujZmiane(argument == "--set" ? AArgumenty[++i] : argument.substr(6));
            // As with every other option, twice is a mistake, not "the last one wins".
            for (const TZmianaUstawienia& wczesniejsza : wiersz.Zmiany)
                if (wczesniejsza.first == zmiana.first)
                    throw std::invalid_argument("Opcja --set: ustawienie " + zmiana.first.toStdString() +
                                                " podane więcej niż raz");
            wiersz.Zmiany.push_back(zmiana);
        } else {
            throw std::invalid_argument("Nieznany argument \"" + argument + "\"");
        }
    }
    if (!wiersz.Zmiany.empty() && !wiersz.Wsadowo)
        throw std::invalid_argument("Opcja --set działa tylko z --batch");
    return wiersz;
}

// Answers a dialog without showing it: its text to AStrumien, then its default button.
TPokazModalnie WypisujDialogi(std::FILE* AStrumien, bool ZTytulem) {
    return [AStrumien, ZTytulem](QDialog& ADialog, const QString& ATresc) {
        QString tekst = ATresc;
        tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (ZTytulem)
            tekst = QStringLiteral("[") + ADialog.windowTitle() + QStringLiteral("] ") + tekst;
        std::fputs((tekst + QStringLiteral("\n")).toUtf8().constData(), AStrumien);
        std::fflush(AStrumien);
        return KliknijDomyslny(ADialog);
    };
}

#ifndef Q_OS_WIN
QString PlikBlokady() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    QString uzytkownik = qEnvironmentVariable("USER");
    if (uzytkownik.isEmpty())
        uzytkownik = qEnvironmentVariable("USERNAME");
    if (uzytkownik.isEmpty())
        uzytkownik = QDir::home().dirName();
    return folder + QStringLiteral("/SchemaGenerator-") + uzytkownik + QStringLiteral(".lock");
}
#endif

} // namespace

int UruchomFibrolay(int argc, char** argv) {
    // Invalid operations, division by zero and overflow give infinities or NaNs.
    std::fenv_t srodowisko;
    std::feholdexcept(&srodowisko);
    // The settings' key takes the executable's name before the program sets its own title.
#ifdef Q_OS_WIN
    UstawKluczUstawien(QString::fromStdString(SciezkaProgramu()));
#else
    UstawKluczUstawien(QString::fromLocal8Bit(argv[0]));
#endif

    PrzylaczKonsole();
    TWiersz wiersz;
    try {
        wiersz = ParsujWiersz(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& E) {
        ZglosBladWiersza(TytulAplikacji, QStringLiteral("fibrolay: ") + QString::fromStdString(E.what()) +
                                             QStringLiteral("\n(fibrolay --help lists the options)"));
        return 2;
    }
    if (wiersz.Pomoc) {
        std::cout << Uzycie << OpisUstawien() << OpisOpcjiHosta();
        return 0;
    }
    UstawOpcjeHosta(wiersz.OpcjeHosta);

    if (wiersz.Wsadowo) {
        BledyNaStandardowyBlad = true;
        qputenv("QT_QPA_PLATFORM", "offscreen");
        TAplikacja aplikacja(argc, argv);
        aplikacja.setApplicationName(TytulAplikacji);
        Wspolne().SeparatorDziesietny = SeparatorDziesietny(QLocale::system());
        UstawPokazModalnie(WypisujDialogi(stderr, false));
        TQsKabelMainForm forma;
        try {
            forma.FormCreate();
        } catch (const std::exception& E) {
            TQsKabelMainForm::ApplicationEvents1Exception(E);
            return 3;
        }
        return forma.UruchomWsadowo(wiersz.Zmiany);
    }

    TAplikacja aplikacja(argc, argv);
    aplikacja.setApplicationName(TytulAplikacji);
    ZaladujTlumaczeniaQt(aplikacja);
    Wspolne().SeparatorDziesietny = SeparatorDziesietny(QLocale::system());
    // For tests of a whole process: dialogs print themselves and take their default answer.
    if (qEnvironmentVariable("FIBROLAY_DIALOGI") == QLatin1String("stdout"))
        UstawPokazModalnie(WypisujDialogi(stdout, true));

        // One copy per desktop: the lock is held until the drawing is done (else for the life of the
        // process).
#ifdef Q_OS_WIN
    const TJednaKopia jednaKopia; // the named mutex "SchemaGenerator", for the life of the process
    if (jednaKopia.InnaKopiaDziala()) {
#else
    QLockFile blokada(PlikBlokady());
    blokada.setStaleLockTime(0);
    if (!blokada.tryLock(0) && blokada.error() == QLockFile::LockFailedError) {
#endif
        PokazInformacje(KomunikatDrugiejKopii, QStringLiteral("vornGIS"));
        return 0;
    }

    if (!wiersz.BezPodgladu)
        UstawPodgladDokumentu([&](std::shared_ptr<TStandinSchema> ASchemat, const QString& ANazwa) {
#ifndef Q_OS_WIN
            // The drawing is done: while its document is shown, the generator may start again.
            blokada.unlock();
#endif
            OtworzOknoSchematu(std::move(ASchemat), ANazwa);
        });

    // The model's long loops keep the window responsive; the window refuses to close meanwhile.
    Wspolne().PrzetwarzajKomunikaty = [] { QCoreApplication::processEvents(); };

    TQsKabelMainForm forma;
    try {
        forma.FormCreate();
    } catch (const std::exception& E) {
        TQsKabelMainForm::ApplicationEvents1Exception(E);
    }
    if (forma.Zamkniety())
        return 0;
    PokazNaWierzchu(forma);
    const int kod = aplikacja.exec();
    UstawPodgladDokumentu(nullptr); // it refers to the lock
    return kod;
}

// Program start and main window of the cable schematic generator, and the generation run.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QLocale>
#include <QString>

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;

class IOLESchema;
class ISchemaManager;
class TdmKabel;
class TStandinSchema;
class TSwiatlowod;

// The application object: an exception that an event handler lets out goes to the main
// window's handler instead of ending the program.
class TAplikacja : public QApplication {
public:
    TAplikacja(int& argc, char** argv);
    bool notify(QObject* AOdbiorca, QEvent* AZdarzenie) override;
};

// An option changed for one batch run: the stored setting's name and its value.
using TZmianaUstawienia = std::pair<QString, int>;

class TQsKabelMainForm : public QDialog {
public:
    static constexpr int Szerokosc = 410;
    static constexpr int Wysokosc = 513;

    TQsKabelMainForm();
    ~TQsKabelMainForm() override;

    QLabel* lblWezelDesc;
    QLabel* lblWezel;
    QFrame* pnl1;
    QCheckBox* chbStudniePrzelotowe;
    QCheckBox* chbSwiatlowodProsty;
    QCheckBox* chbWloknaSwiatlowodu;
    QCheckBox* chbIdentyfikatoryUrzadzenPionowo;
    QCheckBox* chkSpawyPlanowane;
    QCheckBox* chkPatchcordy;
    QCheckBox* chkKolorujWloknaCzynne;
    QCheckBox* chkWloknaTrasy;
    QCheckBox* chkNazwyKolorow;
    QCheckBox* chkPokazWspolrzedne;
    QCheckBox* chkPokazWolnePorty;
    QCheckBox* chkWyszarzWloknaZajete;
    QCheckBox* chkPokazDlugosci;
    QSpinBox* edtFontSizeWezel;
    QLabel* Label1;
    QSpinBox* edtFontSizeUrzadzenie;
    QLabel* Label2;
    QSpinBox* edtFontSizeSwiatlowod;
    QLabel* Label3;
    QPushButton* btnGeneruj;
    QPushButton* btnCancel;

    std::shared_ptr<ISchemaManager> SchemaManager;

    // Connects to the host and loads the cable; when no cable matches, the window closes.
    // Raises what the host or the database raises (the caller shows it; the window stays).
    void FormCreate();
    // Loads the stored settings into the controls, in the order of the stored settings.
    void FormShow();
    void btnGenerujClick();
    void btnCancelClick();
    // The application's handler: the exception's message in the standard message box.
    static void ApplicationEvents1Exception(const std::exception& E);

    // A run without a window: the stored settings with AZmiany applied (not stored), the run,
    // then the close. 0 when drawn, 1 when the run showed its failure message, 3 when the
    // host or the database failed or no cable was loaded, 4 when drawn with parts left out for
    // rows missing in the database (listed in a message). Messages go through PokazModalnie.
    int UruchomWsadowo(const std::vector<TZmianaUstawienia>& AZmiany);

    bool Zamkniety() const { return FZamkniety; }
    const TSwiatlowod* Swiatlowod() const { return FSwiatlowod.get(); }

protected:
    void showEvent(QShowEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;
    void reject() override; // Esc closes the window as "Anuluj" does

private:
    void WczytajKabel();
    // True when the cable was drawn; false when the failure message was shown.
    bool GenerujSchemat();
    void FormClose();
    void UstawPrzyciski(bool AWlaczone);
    // The stored settings into the controls, with AZmiany (the last of a name wins) in place
    // of the stored values, which are then not read.
    void PokazUstawienia(const std::vector<TZmianaUstawienia>& AZmiany);
    // The control of stored setting AIndeks (order of Ustawienia()).
    QCheckBox* PoleWyboru(int AIndeks) const;
    QSpinBox* PoleRozmiaru(int AIndeks) const;
    // Runs an event handler; what it raises goes to ApplicationEvents1Exception.
    template <class TFunkcja> void Obsluz(TFunkcja AFunkcja);

    std::shared_ptr<IOLESchema> FSchema;
    std::unique_ptr<TdmKabel> FDataModule;
    std::unique_ptr<TSwiatlowod> FSwiatlowod;
    std::array<QCheckBox*, 13> FPolaWyboru;
    std::array<QSpinBox*, 3> FPolaRozmiaru;
    int FIdKabla = 0;
    // What the last run left out for rows missing in the database, one message per place.
    std::vector<std::string> FBraki;
    bool FUruchomiony = false; // inside the run: the window does not close
    bool FZamkniety = false;
};

// What the host does with a document drawn by a successful run of the window: the stand-in
// host has it shown in the viewer (ANazwa: the cable's number). Nothing by default (tests,
// --no-view); a batch run never asks. Returns the previous one.
using TPodgladDokumentu =
    std::function<void(std::shared_ptr<TStandinSchema> ASchemat, const QString& ANazwa)>;
TPodgladDokumentu UstawPodgladDokumentu(TPodgladDokumentu APodglad);

// The texts of the run in the current mode (optical or copper cable).
QString TekstPostepu(const std::string& ANrKabla);
QString KomunikatBleduGenerowania(const std::string& ANrSwiatlowoduZBledem);

// The user's decimal separator as ALocale writes it ("," for pl_PL, "." for C).
std::string SeparatorDziesietny(const QLocale& ALocale);

// The horizontal-split cursor while a statement runs (the data module's session calls it
// with true before and false after every statement).
void KursorPolecenia(bool AZajeta);

// Shows the window and brings it to the front (raising a window that is not shown yet does nothing).
void PokazNaWierzchu(QWidget& AOkno);

// The program: command line, single instance, window or batch run. Returns the exit code.
int UruchomFibrolay(int argc, char** argv);

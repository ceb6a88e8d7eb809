// The simple message dialog of the generator and the one way every modal window is shown.
#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QFrame;

// Shows a dialog modally and gives its result. ATresc is the message the dialog carries, so
// that a replacement can read or print it without looking into the dialog.
using TPokazModalnie = std::function<int(QDialog& ADialog, const QString& ATresc)>;

// Shows ADialog through the installed function (by default QDialog::exec).
int PokazModalnie(QDialog& ADialog, const QString& ATresc);
// Installs AFunkcja (an empty one restores exec) and returns the previous function.
// Tests answer dialogs with it; batch runs print messages instead of showing them.
TPokazModalnie UstawPokazModalnie(TPokazModalnie AFunkcja);
// Answers a dialog as Enter would: clicks its default button, or rejects it without one.
int KliknijDomyslny(QDialog& ADialog);

// Button kinds of the simple dialog; the value is the code PokazDialog returns.
enum TPrzyciskDialogu {
    pdTak = 0,
    pdNie,
    pdOK,
    pdAnuluj,
    pdPrzerwij,
    pdPowtorz,
    pdZignoruj,
    pdPomoc,
    pdWszystkie,
};

// Dialog kinds, choosing the icon.
enum TRodzajDialogu {
    rdBlad = 1,
    rdUwaga = 2,
    rdPytanie = 3,
    rdInformacja = 4,
};

// Where and how large the next simple dialog is: left and top 0 mean centred on the screen;
// height and width count the window's frame. A button click puts the start values back.
struct TPolozenieDialogu {
    int Left = 0;
    int Top = 0;
    int Height = 180;
    int Width = 400;
};
TPolozenieDialogu& PolozenieDialogu();

// Default captions of the dialog kinds 1 to 4.
const std::array<QString, 4>& DomyslneTytulyDialogow();

class TvornDialogForm : public QDialog {
public:
    explicit TvornDialogForm(QWidget* AOwner);

    QFrame* pnlKomunikat;
    QLabel* imgIkona;
    QScrollArea* sbKomunikat;
    QLabel* lblKomunikat;
    QFrame* pnlPrzyciski;
    std::vector<QPushButton*> Przyciski; // in the order requested

    // Code of the button that closed the dialog, -1 while none did.
    int Wynik() const { return FWynik; }

    void DodajPrzyciski(const std::vector<TPrzyciskDialogu>& APrzyciski, int AAktywny);
    void UstawIkone(int ARodzaj);
    void UstawTresc(const QString& ATresc);

protected:
    void showEvent(QShowEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void reject() override; // Esc: the cancel button, when there is one

private:
    void UlozPrzyciski();
    void UlozIkone();

    int FWynik = -1;
};

// Shows the simple dialog with the buttons of the given kinds (read left to right) and returns
// the code of the button that closed it.
int PokazDialog(const QString& ACaption, const QString& AMessage,
                const std::vector<TPrzyciskDialogu>& AButtons, int AActiveButton, int AKind);
// One "&OK" button, the information icon; an empty caption gives "Informacja".
void PokazInformacje(const QString& AMessage, const QString& ACaption = QString());

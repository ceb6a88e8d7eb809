// The error dialog of the generator.
#pragma once

#include <QDialog>
#include <QIcon>
#include <QString>

#include <functional>
#include <vector>

class QFrame;
class QLabel;
class QMenu;
class QPushButton;

class TSchemaDialogForm : public QDialog {
public:
    // Called with the form once it is created and opened; the generator passes none.
    using TOnCreateAndOpenForm = std::function<void(TSchemaDialogForm&)>;

    TSchemaDialogForm(QWidget* aOwner, bool aStayOnTop, TOnCreateAndOpenForm AOnCreateAndOpenForm = {});

    QFrame* pnlTresc;
    QLabel* Image1;
    QLabel* cxLabel;
    QMenu* pmError;
    QAction* Kopiujtrekomunikatudoschowka1;
    QFrame* pnlPrzyciski;
    QPushButton* btnRaport;
    QPushButton* cxBtn1;
    QPushButton* cxBtn2;
    QPushButton* cxBtn3;

    // The button Esc presses (both default and cancel in PokazBlad).
    QPushButton* PrzyciskAnuluj = nullptr;

    std::vector<QIcon> ImageListIkony;     // icons for Image1
    std::vector<QIcon> ImageListPrzyciski; // glyphs for the buttons

    // Puts image AIndex of the glyph list on the button.
    void BitmapToBtn(int AIndex, QPushButton* btn);
    void Kopiujtrekomunikatudoschowka1Click();
    void btnRaportClick();

protected:
    void showEvent(QShowEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void reject() override;

private:
    void FormShow();
    void FormResize();

    TOnCreateAndOpenForm FOnCreateAndOpenForm;
};

// Shows AMessage in the error dialog; ACode -1 shows no error number. A backslash followed by
// "n" in the message starts a new line.
void PokazBlad(const QString& AMessage, int ACode = -1, bool AStayOnTop = false);

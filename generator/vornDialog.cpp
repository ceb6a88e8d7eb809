#include "vornDialog.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <utility>

namespace {

TPokazModalnie& FunkcjaPokazujaca() {
    static TPokazModalnie funkcja;
    return funkcja;
}

struct TOpisPrzycisku {
    const char* Caption;
    int ModalResult; // the platform's codes: OK 1, Cancel 2, Abort 3, Retry 4, Ignore 5, Yes 6, No 7, All 12
    bool Default;
    bool Cancel;
    int Width;
};

constexpr TOpisPrzycisku OpisyPrzyciskow[] = {
    {"&Tak", 6, true, false, 70},         {"&Nie", 7, false, true, 70},
    {"&OK", 1, true, false, 70},          {"&Anuluj", 2, false, true, 70},
    {"P&rzerwij", 3, false, false, 70},   {"P&owtórz", 4, false, false, 70},
    {"&Zignoruj", 5, false, false, 70},   {"Po&moc", 0, false, false, 70},
    {"&Wszystkie", 12, false, false, 85},
};

constexpr int KlientSzerokosc = 392;
constexpr int KlientWysokosc = 153;
constexpr int WysokoscPaskaPrzyciskow = 39;
// The stored size counts a dialog frame: 4 pixels on each side and a 23-pixel title bar.
constexpr int RamkaSzerokosc = 8;
constexpr int RamkaWysokosc = 27;

// The four icons of the dialog kinds, in the order of the image list.
QIcon IkonaZListy(int AIndeks) {
    static constexpr QStyle::StandardPixmap lista[] = {
        QStyle::SP_MessageBoxQuestion,
        QStyle::SP_MessageBoxWarning,
        QStyle::SP_MessageBoxInformation,
        QStyle::SP_MessageBoxCritical,
    };
    return QApplication::style()->standardIcon(lista[AIndeks]);
}

QString ZamienKoncaWierszy(QString ATekst) {
    return ATekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

int PokazModalnie(QDialog& ADialog, const QString& ATresc) {
    const TPokazModalnie& funkcja = FunkcjaPokazujaca();
    return funkcja ? funkcja(ADialog, ATresc) : ADialog.exec();
}

TPokazModalnie UstawPokazModalnie(TPokazModalnie AFunkcja) {
    return std::exchange(FunkcjaPokazujaca(), std::move(AFunkcja));
}

int KliknijDomyslny(QDialog& ADialog) {
    for (QPushButton* przycisk : ADialog.findChildren<QPushButton*>()) {
        if (przycisk->isDefault() && !przycisk->isHidden()) {
            przycisk->click();
            return ADialog.result();
        }
    }
    ADialog.reject();
    return ADialog.result();
}

TPolozenieDialogu& PolozenieDialogu() {
    static TPolozenieDialogu polozenie;
    return polozenie;
}

const std::array<QString, 4>& DomyslneTytulyDialogow() {
    static const std::array<QString, 4> tytuly = {QStringLiteral("Błąd"), QStringLiteral("Informacja"),
                                                  QStringLiteral("Potwierdź"), QStringLiteral("Uwaga")};
    return tytuly;
}

TvornDialogForm::TvornDialogForm(QWidget* AOwner)
    : QDialog(AOwner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
    resize(KlientSzerokosc, KlientWysokosc);

    pnlKomunikat = new QFrame(this);
    pnlKomunikat->setObjectName(QStringLiteral("pnlKomunikat"));
    pnlKomunikat->setFrameShape(QFrame::Panel);
    pnlKomunikat->setFrameShadow(QFrame::Sunken);

    imgIkona = new QLabel(pnlKomunikat);
    imgIkona->setObjectName(QStringLiteral("imgIkona"));
    imgIkona->setFixedSize(32, 32);

    sbKomunikat = new QScrollArea(pnlKomunikat);
    sbKomunikat->setObjectName(QStringLiteral("sbKomunikat"));
    sbKomunikat->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sbKomunikat->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    sbKomunikat->setWidgetResizable(true);
    sbKomunikat->setFrameShape(QFrame::NoFrame);
    QPalette kremowa = sbKomunikat->palette();
    kremowa.setColor(QPalette::Window, QColor(255, 251, 240));
    sbKomunikat->setPalette(kremowa);
    sbKomunikat->setBackgroundRole(QPalette::Window);
    sbKomunikat->setAutoFillBackground(true);

    // Label sized to its text; filling the scroll box's width, and its height while the
    // text fits, so that short texts stand in the middle.
    lblKomunikat = new QLabel;
    lblKomunikat->setObjectName(QStringLiteral("lblKomunikat"));
    lblKomunikat->setTextFormat(Qt::PlainText); // the message as written, never as markup
    lblKomunikat->setWordWrap(true);
    lblKomunikat->setAlignment(Qt::AlignCenter);
    lblKomunikat->setAutoFillBackground(false);
    sbKomunikat->setWidget(lblKomunikat);

    pnlPrzyciski = new QFrame(this);
    pnlPrzyciski->setObjectName(QStringLiteral("pnlPrzyciski"));
}

void TvornDialogForm::resizeEvent(QResizeEvent* AEvent) {
    QDialog::resizeEvent(AEvent);
    const int gora = height() - WysokoscPaskaPrzyciskow;
    pnlKomunikat->setGeometry(0, 0, width(), gora);
    pnlPrzyciski->setGeometry(0, gora, width(), WysokoscPaskaPrzyciskow);
    sbKomunikat->setGeometry(48, 4, pnlKomunikat->width() - 52, pnlKomunikat->height() - 8);
    UlozPrzyciski();
    UlozIkone();
}

// Right to left from the last button: 6 pixels from the right edge, 3 pixels apart.
void TvornDialogForm::UlozPrzyciski() {
    int prawa = pnlPrzyciski->width() - 6;
    for (auto it = Przyciski.rbegin(); it != Przyciski.rend(); ++it) {
        (*it)->move(prawa - (*it)->width(), 6);
        prawa -= (*it)->width() + 3;
    }
}

void TvornDialogForm::UlozIkone() {
    imgIkona->move(8, (pnlKomunikat->height() - imgIkona->height()) / 2);
}

void TvornDialogForm::showEvent(QShowEvent* AEvent) {
    UlozIkone();
    QDialog::showEvent(AEvent);
}

void TvornDialogForm::reject() {
    for (QPushButton* przycisk : Przyciski) {
        if (OpisyPrzyciskow[przycisk->property("kod").toInt()].Cancel) {
            przycisk->click();
            return;
        }
    }
}

void TvornDialogForm::DodajPrzyciski(const std::vector<TPrzyciskDialogu>& APrzyciski, int AAktywny) {
    for (TPrzyciskDialogu rodzaj : APrzyciski) {
        const TOpisPrzycisku& opis = OpisyPrzyciskow[rodzaj];
        auto* przycisk = new QPushButton(QString::fromUtf8(opis.Caption), pnlPrzyciski);
        przycisk->setProperty("kod", static_cast<int>(rodzaj));
        przycisk->resize(opis.Width, 26);
        przycisk->setDefault(opis.Default);
        connect(przycisk, &QPushButton::clicked, this, [this, rodzaj, wynik = opis.ModalResult] {
            FWynik = rodzaj;
            PolozenieDialogu() = TPolozenieDialogu();
            done(wynik);
        });
        Przyciski.push_back(przycisk);
        if (rodzaj == AAktywny)
            przycisk->setFocus();
    }
    UlozPrzyciski();
}

void TvornDialogForm::UstawIkone(int ARodzaj) {
    static constexpr int obraz[] = {-1, 3, 1, 0, 2}; // image of each dialog kind 1 to 4
    if (ARodzaj >= rdBlad && ARodzaj <= rdInformacja)
        imgIkona->setPixmap(IkonaZListy(obraz[ARodzaj]).pixmap(32, 32));
}

void TvornDialogForm::UstawTresc(const QString& ATresc) {
    lblKomunikat->setText(ZamienKoncaWierszy(ATresc));
}

int PokazDialog(const QString& ACaption, const QString& AMessage,
                const std::vector<TPrzyciskDialogu>& AButtons, int AActiveButton, int AKind) {
    TvornDialogForm forma(QApplication::activeWindow());
    const TPolozenieDialogu polozenie = PolozenieDialogu();
    forma.resize(polozenie.Width - RamkaSzerokosc, polozenie.Height - RamkaWysokosc);
    if (polozenie.Left != 0 || polozenie.Top != 0) {
        forma.move(polozenie.Left, polozenie.Top);
    } else if (const QScreen* ekran = QApplication::primaryScreen()) {
        QRect obszar = forma.frameGeometry();
        obszar.moveCenter(ekran->availableGeometry().center());
        forma.move(obszar.topLeft());
    }
    forma.DodajPrzyciski(AButtons, AActiveButton);
    forma.UstawIkone(AKind);
    forma.setWindowTitle(ACaption);
    forma.UstawTresc(AMessage);
    PokazModalnie(forma, AMessage);
    return forma.Wynik();
}

void PokazInformacje(const QString& AMessage, const QString& ACaption) {
    PokazDialog(ACaption.isEmpty() ? DomyslneTytulyDialogow()[1] : ACaption, AMessage, {pdOK}, pdOK,
                rdInformacja);
}

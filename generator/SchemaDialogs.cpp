#include "SchemaDialogs.h"

#include "vornDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>

namespace {

constexpr int KlientSzerokosc = 414;
constexpr int KlientWysokosc = 189;
constexpr int WysokoscPaskaPrzyciskow = 45;
constexpr int SzerokoscObrazka = 66;
// A database message raised with this application error number starts after the code.
const QString KodBleduAplikacji = QStringLiteral("ORA-20999");

} // namespace

TSchemaDialogForm::TSchemaDialogForm(QWidget* aOwner, bool aStayOnTop,
                                     TOnCreateAndOpenForm AOnCreateAndOpenForm)
    : QDialog(aOwner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          (aStayOnTop ? Qt::WindowStaysOnTopHint : Qt::WindowType(0))),
      FOnCreateAndOpenForm(std::move(AOnCreateAndOpenForm)) {
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    resize(KlientSzerokosc, KlientWysokosc);

    QStyle* styl = QApplication::style();
    ImageListIkony = {styl->standardIcon(QStyle::SP_MessageBoxInformation),
                      styl->standardIcon(QStyle::SP_MessageBoxWarning),
                      styl->standardIcon(QStyle::SP_MessageBoxCritical),
                      styl->standardIcon(QStyle::SP_MessageBoxQuestion)};
    ImageListPrzyciski = {styl->standardIcon(QStyle::SP_DialogOkButton),
                          styl->standardIcon(QStyle::SP_DialogCancelButton)};

    pnlTresc = new QFrame(this);
    pnlTresc->setObjectName(QStringLiteral("pnlTresc"));
    pnlTresc->setAutoFillBackground(true);
    pnlTresc->setBackgroundRole(QPalette::Base); // the window colour

    Image1 = new QLabel(pnlTresc);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);

    cxLabel = new QLabel(pnlTresc);
    cxLabel->setObjectName(QStringLiteral("cxLabel"));
    cxLabel->setWordWrap(true);
    cxLabel->setAlignment(Qt::AlignCenter);
    cxLabel->setTextFormat(Qt::PlainText);
    cxLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cxLabel->setContextMenuPolicy(Qt::CustomContextMenu);

    pmError = new QMenu(this);
    pmError->setObjectName(QStringLiteral("pmError"));
    Kopiujtrekomunikatudoschowka1 = pmError->addAction(QStringLiteral("Kopiuj treść komunikatu do schowka"));
    connect(Kopiujtrekomunikatudoschowka1, &QAction::triggered, this,
            [this] { Kopiujtrekomunikatudoschowka1Click(); });
    connect(cxLabel, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& APunkt) { pmError->popup(cxLabel->mapToGlobal(APunkt)); });

    pnlPrzyciski = new QFrame(this);
    pnlPrzyciski->setObjectName(QStringLiteral("pnlPrzyciski"));
    btnRaport = new QPushButton(QStringLiteral("Raport"), pnlPrzyciski);
    btnRaport->setObjectName(QStringLiteral("btnRaport"));
    btnRaport->hide();
    connect(btnRaport, &QPushButton::clicked, this, [this] { btnRaportClick(); });
    cxBtn1 = new QPushButton(QStringLiteral("OK"), pnlPrzyciski);
    cxBtn1->setObjectName(QStringLiteral("cxBtn1"));
    cxBtn2 = new QPushButton(QStringLiteral("OK"), pnlPrzyciski);
    cxBtn2->setObjectName(QStringLiteral("cxBtn2"));
    cxBtn3 = new QPushButton(QStringLiteral("Anuluj"), pnlPrzyciski);
    cxBtn3->setObjectName(QStringLiteral("cxBtn3"));
    for (QPushButton* przycisk : {btnRaport, cxBtn1, cxBtn2, cxBtn3})
        przycisk->resize(75, 25);
}

void TSchemaDialogForm::BitmapToBtn(int AIndex, QPushButton* btn) {
    btn->setIcon(ImageListPrzyciski.at(AIndex));
}

void TSchemaDialogForm::Kopiujtrekomunikatudoschowka1Click() {
    cxLabel->setSelection(0, static_cast<int>(cxLabel->text().size()));
    QApplication::clipboard()->setText(cxLabel->text());
}

void TSchemaDialogForm::btnRaportClick() {
    // What a report should hold is not settled; the button does nothing yet.
}

void TSchemaDialogForm::reject() {
    // Esc presses the cancel button, whose result is that of its kind.
    if (PrzyciskAnuluj != nullptr && PrzyciskAnuluj->isVisibleTo(this))
        PrzyciskAnuluj->click();
}

void TSchemaDialogForm::showEvent(QShowEvent* AEvent) {
    QDialog::showEvent(AEvent);
    if (!AEvent->spontaneous())
        FormShow();
}

void TSchemaDialogForm::FormShow() {
    const QString tekst = cxLabel->text();
    if (tekst.contains(KodBleduAplikacji)) {
        btnRaport->show();
        cxLabel->setText(tekst.mid(KodBleduAplikacji.size()));
    }
    for (QPushButton* przycisk : {cxBtn1, cxBtn2, cxBtn3}) {
        if (przycisk->isDefault()) {
            przycisk->setFocus();
            break;
        }
    }
    if (FOnCreateAndOpenForm)
        FOnCreateAndOpenForm(*this);
}

void TSchemaDialogForm::resizeEvent(QResizeEvent* AEvent) {
    QDialog::resizeEvent(AEvent);
    FormResize();
}

void TSchemaDialogForm::FormResize() {
    const int gora = height() - WysokoscPaskaPrzyciskow;
    pnlTresc->setGeometry(0, 0, width(), gora);
    pnlPrzyciski->setGeometry(0, gora, width(), WysokoscPaskaPrzyciskow);
    Image1->setGeometry(0, 0, SzerokoscObrazka, pnlTresc->height());
    cxLabel->setGeometry(SzerokoscObrazka, 0, pnlTresc->width() - SzerokoscObrazka - 8, pnlTresc->height());
    // Image1 stands in the middle of the content's height: its label centres the picture.
    btnRaport->move(8, 10);
    int prawa = pnlPrzyciski->width() - 8;
    for (QPushButton* przycisk : {cxBtn3, cxBtn2, cxBtn1}) {
        if (przycisk->isHidden())
            continue;
        przycisk->move(prawa - przycisk->width(), 10);
        prawa -= przycisk->width() + 6;
    }
}

void PokazBlad(const QString& AMessage, int ACode, bool AStayOnTop) {
    QString komunikat = AMessage;
    komunikat.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    if (ACode != -1)
        komunikat = QStringLiteral("Błąd #%1: %2").arg(QString::number(ACode), komunikat);

    TSchemaDialogForm forma(nullptr, AStayOnTop);
    if (const QScreen* ekran = QApplication::primaryScreen()) {
        QRect obszar = forma.frameGeometry();
        obszar.moveCenter(ekran->availableGeometry().center());
        forma.move(obszar.topLeft());
    }
    forma.setWindowTitle(QStringLiteral("Błąd"));
    forma.cxLabel->setAlignment(Qt::AlignCenter);
    // The label breaks lines at line feeds alone.
    forma.cxLabel->setText(QString(komunikat).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    forma.cxBtn1->hide();
    forma.cxBtn2->hide();
    forma.cxBtn3->show();
    forma.cxBtn3->setText(QStringLiteral("OK"));
    forma.cxBtn3->setDefault(true);
    forma.cxBtn3->setToolTip(forma.cxBtn3->text());
    forma.PrzyciskAnuluj = forma.cxBtn3;
    QObject::connect(forma.cxBtn3, &QPushButton::clicked, &forma, &QDialog::accept);
    forma.BitmapToBtn(0, forma.cxBtn3);

    forma.Image1->setPixmap(forma.ImageListIkony.at(2).pixmap(32, 32));

    PokazModalnie(forma, komunikat);
}

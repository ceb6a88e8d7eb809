#include "frmMain.h"

#include "EksportWidoku.h"
#include "InstrukcjeWidoku.h"
#include "NarzedziaPortow.h"
#include "Obraz.h"
#include "OknaDialogowe.h"
#include "PlotnoWidoku.h"
#include "PoleceniaEdycji.h"
#include "PrzydzialPortow.h"
#include "RodzajePortow.h"
#include "srcRzadPortow.h"
#include "srcWlasciwosciPortu.h"
#include "vornGIS_TLB.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

constexpr int Skala = 3;       // pixels per millimetre
constexpr int GoraObrazu = 35; // height of the row of buttons above the view
constexpr int MinSzerokoscOkna = 562;
constexpr int SzerokoscKomorki = 36; // cell of the free-ports strip
constexpr int WysokoscKomorki = 30;
// The largest view in mm: a 47U rack is 2089 mm high, and 19" equipment 483 mm wide, wider
// switchboards fit too. At 3 pixels per mm such a view is 3000 x 6300 pixels, about 75 MB a
// bitmap; the editor keeps three of them (the picture, the view, its copy on screen).
constexpr int MaksSzerokoscWidoku = 1000;
constexpr int MaksWysokoscWidoku = 2100;

const QString TekstWymiary = QStringLiteral("Nieprawidłowo wprowadzone wymiary urządzenia");
const QString TekstBladZapisu = QStringLiteral("Błąd podczas zapisu danych");

QString Tekst(const std::string& ATekst) {
    return QString::fromStdString(ATekst);
}

// A field that holds a number is written in the editor's number format, any other as it is.
QString TekstPola(const TOracleDataSet& AZbior, const std::string& APole, const TFormatLiczb& AFormat) {
    const QString tekst = Tekst(AZbior.Field(APole));
    bool liczba = false;
    const double wartosc = tekst.toDouble(&liczba);
    return liczba ? AFormat.ZLiczby(wartosc) : tekst;
}

int NoweId(TOracleSession* ASesja, const char* ASql) {
    TOracleQuery q(ASesja);
    q.SetSQL(ASql);
    q.Execute();
    return q.FieldAsInteger("noweid");
}

void Wykonaj(TOracleQuery& AQuery) {
    AQuery.Execute();
    AQuery.Close();
}

} // namespace

bool ZnanyRodzajElementu(const QString& ARodzaj) {
    return RodzajElementu(ARodzaj) != nullptr;
}

QCursor WczytajKursor(const QString& APlik) {
    QFile plik(APlik);
    if (!plik.open(QIODevice::ReadOnly))
        return QCursor(Qt::ArrowCursor);
    const QByteArray dane = plik.readAll();
    const QImage obraz = QImage::fromData(dane, "CUR");
    if (obraz.isNull() || dane.size() < 14)
        return QCursor(Qt::ArrowCursor);
    // the hot spot of the first image stands in its directory entry
    const auto slowo = [&dane](int AOd) {
        return static_cast<unsigned char>(dane[AOd]) | static_cast<unsigned char>(dane[AOd + 1]) << 8;
    };
    return QCursor(QPixmap::fromImage(obraz), slowo(10), slowo(12));
}

const QString TMain::FiltrZdjec = QStringLiteral("Pliki graficzne (*.bmp *.jpg *.jpeg *.png);;Mapa bitowa "
                                                 "(*.bmp);;Plik jpeg (*.jpg *.jpeg);;Plik png (*.png)");

TMain::TMain(const QStringList& AParametry, TTworcaHosta ATworcaHosta, QWidget* AParent)
    : QWidget(AParent), FParametry(AParametry), FTworcaHosta(std::move(ATworcaHosta)) {
    UtworzKontrolki();
    OracleSession = std::make_unique<TOracleSession>();
    sesNmtSystem = std::make_unique<TOracleSession>();
    qUrzadzenie = std::make_unique<TOracleDataSet>(OracleSession.get());
    qUrzadzenie->SetSQL(SqlUrzadzenie);
    qUrzadzeniePorty = std::make_unique<TOracleDataSet>(OracleSession.get());
    qUrzadzeniePorty->SetSQL(SqlUrzadzeniePorty);
    qWidok_urz = std::make_unique<TOracleDataSet>(OracleSession.get());
    qWidok_urz->SetSQL(SqlWidok_urz);
    qWidokPorty = std::make_unique<TOracleDataSet>(OracleSession.get());
    qWidokPorty->SetSQL(SqlWidokPorty);

    const QString folder = QCoreApplication::applicationDirPath();
    FKursorPortN = WczytajKursor(folder + QStringLiteral("/portn.cur"));
    FKursorPortC = WczytajKursor(folder + QStringLiteral("/portc.cur"));
}

TMain::~TMain() {
    // the undo stack tells of its end while the labels are already gone
    disconnect(Historia, nullptr, this, nullptr);
    PrzywrocKursorEkranu();
}

void TMain::UtworzKontrolki() {
    setWindowTitle(QStringLiteral("Edycja widoku urządzenia"));
    setFont(CzcionkaOkna());
    resize(556, 137);

    pnlNarzedzia = new QWidget(this);
    pnlNarzedzia->setFixedHeight(GoraObrazu);
    pnlNarzedzia->setMinimumWidth(MinSzerokoscOkna);
    QWidget* pnl = pnlNarzedzia;
    const auto przycisk = [pnl](int AX, int AY, int AW, int AH, QStyle::StandardPixmap AIkona,
                                const QString& APodpowiedz, bool APokazPodpowiedz) {
        auto* b = new QToolButton(pnl);
        b->setGeometry(AX, AY, AW, AH);
        b->setIcon(pnl->style()->standardIcon(AIkona));
        if (APokazPodpowiedz)
            b->setToolTip(APodpowiedz);
        else
            b->setStatusTip(APodpowiedz);
        return b;
    };
    btnZapisz = przycisk(8, 4, 33, 25, QStyle::SP_DialogSaveButton, QStringLiteral("Zapisz"), true);
    lblRozmiar = new QLabel(QStringLiteral("Rozmiar [mm]"), pnl);
    lblRozmiar->move(48, 12);
    lblRozmiar->adjustSize();
    edMaksX = new QLineEdit(QStringLiteral("482,6"), pnl);
    edMaksX->setGeometry(116, 8, 37, 21);
    lblX = new QLabel(QStringLiteral("x"), pnl);
    lblX->move(159, 12);
    lblX->adjustSize();
    edMaksY = new QLineEdit(QStringLiteral("44,45"), pnl);
    edMaksY->setGeometry(171, 8, 37, 21);
    btnUstawRozmiar = new QPushButton(QStringLiteral("Ustaw"), pnl);
    btnUstawRozmiar->setGeometry(214, 4, 50, 25);
    btnUstawRozmiar->setToolTip(QStringLiteral("Ustaw nowy rozmiar urządzenia"));
    btnDodajPort =
        przycisk(270, 4, 27, 25, QStyle::SP_FileDialogNewFolder, QStringLiteral("Dodaj nowy port"), true);
    btnDodajZdjecie = przycisk(303, 4, 33, 25, QStyle::SP_DirOpenIcon,
                               QStringLiteral("Wczytaj zdjęcie urządzenia, jako podkład "), true);
    cbSiatka = new QCheckBox(QStringLiteral("Siatka"), pnl);
    cbSiatka->setGeometry(342, 8, 49, 17);
    cbSiatka->setToolTip(QStringLiteral("Pokaż/ukryj siatkę"));
    btnZaznacz = przycisk(393, 4, 32, 25, QStyle::SP_ArrowUp, QStringLiteral("Zaznacz"), true);
    btnKopiuj =
        przycisk(431, 28, 34, 25, QStyle::SP_FileIcon, QStringLiteral("Kopiuj zaznaczone porty"), false);
    btnKopiuj->hide();
    btnUsun = przycisk(431, 4, 34, 25, QStyle::SP_TrashIcon, QStringLiteral("Usuń zaznaczone"), false);
    btnWlasciwosci = przycisk(471, 4, 34, 25, QStyle::SP_FileDialogDetailedView,
                              QStringLiteral("Edytuj zaznaczony port"), false);

    imgZdjecie = new TObraz(this);
    imgZdjecie->UstawRozmiarPlotna(QSize(562, 70));
    // a click on the view takes the keys from the size boxes
    imgZdjecie->setFocusPolicy(Qt::ClickFocus);
    // the mouse's place in mm is shown whenever it is over the view, not only while dragging
    imgZdjecie->setMouseTracking(true);
    plotno = new TPlotnoWidoku(imgZdjecie, this);
    imgWolnePorty = new TObraz(this);
    imgWolnePorty->setFixedSize(562, 30);
    sbWolnePorty = new QScrollArea(this);
    sbWolnePorty->setFrameShape(QFrame::NoFrame);
    sbWolnePorty->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sbWolnePorty->setWidget(imgWolnePorty);
    sbStan = new QStatusBar(this);
    sbStan->setSizeGripEnabled(false);
    lblPolozenie = new QLabel(this);
    lblPolozenie->setMinimumWidth(200);
    lblZmiany = new QLabel(this);
    lgRodzaje = new TLegendaRodzajow(this);
    sbStan->addWidget(lblPolozenie);
    sbStan->addPermanentWidget(lgRodzaje);
    sbStan->addPermanentWidget(lblZmiany);
    lblBladWczytania = new QLabel(this);
    lblBladWczytania->setWordWrap(true);
    lblBladWczytania->setTextFormat(Qt::PlainText);
    lblBladWczytania->setStyleSheet(QStringLiteral("color: #b00000"));
    lblBladWczytania->setContentsMargins(8, 6, 8, 6);
    lblBladWczytania->hide();

    pmDodajPort = new QMenu(this);
    pmUsunObraz = new QMenu(this);
    Usu1 = pmUsunObraz->addAction(QStringLiteral("Usuń obraz"));
    btnDodajZdjecie->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(btnDodajZdjecie, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& APunkt) { pmUsunObraz->popup(btnDodajZdjecie->mapToGlobal(APunkt)); });

    frmWlasciwosciPortu = new TfrmWlasciwosciPortu(this);
    frmRzadPortow = new TfrmRzadPortow(this);
    Historia = new QUndoStack(this);
    connect(Historia, &QUndoStack::cleanChanged, this, [this](bool AZapisany) {
        Zmodyfikowany = !AZapisany;
        PokazZmiany();
    });
    UtworzMenu();

    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    uklad->setMenuBar(mnuGlowne);
    uklad->addWidget(pnlNarzedzia);
    uklad->addWidget(plotno, 1);
    uklad->addSpacing(5);
    uklad->addWidget(sbWolnePorty);
    uklad->addWidget(lblBladWczytania);
    uklad->addWidget(sbStan);

    connect(btnZapisz, &QToolButton::clicked, this, [this] { Zapisz(); });
    // the size in the boxes becomes part of the view (and of undo) once it is applied
    connect(btnUstawRozmiar, &QPushButton::clicked, this, [this] {
        ObsluzEdycje([this] {
            btnUstawRozmiarClick();
            ZapamietajRozmiar();
        });
    });
    for (QLineEdit* pole : {edMaksX, edMaksY})
        connect(pole, &QLineEdit::returnPressed, this, [this] {
            ObsluzEdycje([this] {
                edMaksEnter();
                ZapamietajRozmiar();
            });
        });
    connect(btnDodajPort, &QToolButton::clicked, this,
            [this] { pmDodajPort->popup(btnDodajPort->mapToGlobal(QPoint(0, 21))); });
    connect(btnDodajZdjecie, &QToolButton::clicked, this,
            [this] { ObsluzEdycje([this] { btnDodajZdjecieClick(); }); });
    connect(Usu1, &QAction::triggered, this, [this] { ObsluzEdycje([this] { Usu1Click(); }); });
    connect(cbSiatka, &QCheckBox::clicked, this, [this] { Obsluz([this] { RysujWidok(); }); });
    connect(btnZaznacz, &QToolButton::clicked, this, [this] { Obsluz([this] { btnZaznaczClick(); }); });
    connect(btnUsun, &QToolButton::clicked, this, [this] { ObsluzEdycje([this] { btnUsunClick(); }); });
    connect(btnWlasciwosci, &QToolButton::clicked, this,
            [this] { ObsluzEdycje([this] { btnWlasciwosciClick(); }); });

    // Shift or Ctrl with a click adds the ports under it to the selection or takes them from it.
    imgZdjecie->NaWcisniecie = [this](QMouseEvent* AE) {
        FPrzelaczanie =
            !TrybDodawania && !FTrybRzedu && (AE->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
        if (!FPrzelaczanie && !FTrybRzedu)
            Obsluz([&] { imgZdjecieMouseDown(imgZdjecie->NaPlotno(AE)); });
    };
    imgZdjecie->NaRuch = [this](QMouseEvent* AE) {
        PokazPolozenie(imgZdjecie->NaPlotno(AE));
        Obsluz([&] { imgZdjecieMouseMove(imgZdjecie->NaPlotno(AE)); });
    };
    imgZdjecie->NaPuszczenie = [this](QMouseEvent* AE) {
        const QPoint punkt = imgZdjecie->NaPlotno(AE);
        if (FPrzelaczanie) {
            FPrzelaczanie = false;
            Obsluz([&] { PrzelaczZaznaczenie(punkt); });
        } else if (FTrybRzedu) {
            ObsluzEdycje([&] { WstawRzad(punkt); });
        } else {
            ObsluzEdycje([&] { imgZdjecieMouseUp(punkt); });
        }
        // the label and the rulers' marks tell the mouse's place again, not the drop's
        PokazPolozenie(punkt);
    };
    // The second press of a double click arrives before the double click; it belongs to the
    // double click, so what it started is dropped and it is handled after the double click,
    // where it neither moves the ports nor starts a band.
    imgZdjecie->NaDwuklik = [this](QMouseEvent* AE) {
        if (FTrybRzedu || FPrzelaczanie)
            return;
        ObsluzEdycje([&] {
            if (Przesuwanie) {
                Przesuwanie = false;
                PrzywrocKursorEkranu();
            }
            imgZdjecieDblClick(imgZdjecie->NaPlotno(AE));
            imgZdjecieMouseDown(imgZdjecie->NaPlotno(AE));
        });
    };
    imgWolnePorty->NaWcisniecie = [this](QMouseEvent* AE) {
        Obsluz([&] { imgWolnePortyMouseDown(AE->position().toPoint()); });
    };
    imgWolnePorty->NaRuch = [this](QMouseEvent* AE) {
        Obsluz([&] { imgWolnePortyMouseMove(AE->position().toPoint(), AE->buttons() & Qt::LeftButton); });
    };
    imgWolnePorty->NaPuszczenie = [this](QMouseEvent* AE) {
        const bool przeciaganie = FPrzeciaganie;
        ObsluzEdycje([&] { imgWolnePortyMouseUp(AE->globalPosition().toPoint()); });
        if (przeciaganie)
            PokazPolozenie(imgZdjecie->NaPlotno(QPointF(imgZdjecie->mapFromGlobal(AE->globalPosition()))));
    };
}

void TMain::Obsluz(const std::function<void()>& AAkcja) {
    try {
        AAkcja();
    } catch (const std::exception& e) {
        OknaDialogowe().Blad(this, QString::fromUtf8(e.what()));
    }
}

QCursor TMain::Kursor(int ANumer) const {
    return ANumer == 1 ? FKursorPortN : ANumer == 2 ? FKursorPortC : QCursor(Qt::ArrowCursor);
}

void TMain::UstawKursorEkranu(const QCursor& AKursor) {
    if (FKursorEkranu)
        QGuiApplication::changeOverrideCursor(AKursor);
    else
        QGuiApplication::setOverrideCursor(AKursor);
    FKursorEkranu = true;
}

void TMain::PrzywrocKursorEkranu() {
    if (FKursorEkranu)
        QGuiApplication::restoreOverrideCursor();
    FKursorEkranu = false;
}

void TMain::showEvent(QShowEvent* AEvent) {
    QWidget::showEvent(AEvent);
    if (FPokazany)
        return;
    FPokazany = true;
    WczytajWidok();
    if (const QScreen* ekran = screen())
        move(ekran->availableGeometry().center() - rect().center());
}

void TMain::WczytajWidok() {
    QString blad;
    try {
        Wczytaj();
    } catch (const EOracleError& e) {
        blad = QStringLiteral("Błąd bazy danych: ") + QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
        blad = QString::fromUtf8(e.what());
    }
    ZakonczOdczyt();
    if (Wczytany)
        UstawEdycje(true);
    else if (FParametry.size() < 4)
        UstawEdycje(false,
                    QStringLiteral("Nie wskazano elementu (rodzaj, id elementu, typ widoku, id widoku): "
                                   "nic nie wczytano, edycja i zapis są wyłączone."));
    else
        UstawEdycje(false, QStringLiteral("Nie udało się wczytać widoku urządzenia, edycja i zapis są "
                                          "wyłączone: ") +
                               blad);
    // the box comes once the window is on the screen, so that it is seen over the window
    if (!blad.isEmpty())
        QTimer::singleShot(0, this, [this, blad] { OknaDialogowe().Blad(this, blad); });
    if (!FOstrzezeniaObrazu.isEmpty())
        QTimer::singleShot(0, this, [this] { OknaDialogowe().Ostrzezenie(this, FOstrzezeniaObrazu); });
    if (!FOstrzezenia.isEmpty())
        QTimer::singleShot(0, this, [this] {
            OknaDialogowe().Ostrzezenie(
                this,
                QStringLiteral("Numery portów niezgodne z zasadami (numer niepusty, najwyżej %1 znaków):\n")
                        .arg(MaksDlugoscNumeru) +
                    FOstrzezenia.join(QLatin1Char('\n')) +
                    QStringLiteral("\nKażdy z tych portów zachowuje przy zapisie swój wiersz; portu "
                                   "elementu bez poprawnego numeru nie można umieścić na widoku."));
        });
    if (!FPrzesunieteWczytaniem.isEmpty()) {
        constexpr int Pokazane = 30;
        QString lista = FPrzesunieteWczytaniem.mid(0, Pokazane).join(QLatin1Char('\n'));
        if (FPrzesunieteWczytaniem.size() > Pokazane)
            lista += QStringLiteral("\n... oraz %1 dalszych").arg(FPrzesunieteWczytaniem.size() - Pokazane);
        const QString tekst =
            QStringLiteral("%1 portów wychodziło poza widok %2 x %3 mm i przesunięto je do jego wnętrza:\n")
                .arg(FPrzesunieteWczytaniem.size())
                .arg(FSzerokosc)
                .arg(FWysokosc) +
            lista + QStringLiteral("\nWidok jest zmieniony; zapis utrwali nowe położenia.");
        QTimer::singleShot(0, this, [this, tekst] { OknaDialogowe().Ostrzezenie(this, tekst); });
    }
    // what was loaded is the base of undo; a device in a rack shows its rack units
    Historia->clear();
    // ports the load had to move make the view differ from the stored one until it is saved
    if (!FPrzesunieteWczytaniem.isEmpty())
        Historia->resetClean();
    Zmodyfikowany = !Historia->isClean();
    ZapamietajZapisanyPodklad();
    ZapamietajRozmiar();
    try {
        // rack units run down the front and the rear, where the vertical axis is the height;
        // on a view from above it is the depth
        if (FPionowoWysokosc && qUrzadzenie->Active() && !qUrzadzenie->Eof() &&
            !qUrzadzenie->FieldIsNull("u"))
            plotno->UstawJednostkiRack(qUrzadzenie->FieldAsInteger("u"));
    } catch (const std::exception&) {
    }
    // what this editor read is what a save expects to find in the database
    if (Wczytany)
        FWidokWczytany = ZapamietanyWidok();
    PokazZmiany();
}

void TMain::WczytajPonownie() {
    // everything read or edited goes; the sessions stay logged on
    Anuluj();
    Porty.clear();
    Zaznaczone.clear();
    WolnePorty.clear();
    ObszarZaznaczenia = TObszar();
    Podklad = QImage();
    FPodkladZrodlo = QImage();
    JestPodklad = PodkladZmieniony = false;
    IdPodkladu = IdPodkladuZapisany = IdWidoku = 0;
    FOstrzezenia.clear();
    FOstrzezeniaObrazu.clear();
    FPrzesunieteWczytaniem.clear();
    FPionowoWysokosc = false;
    plotno->UstawJednostkiRack(0);
    Wczytany = false;
    for (TOracleDataSet* zbior :
         {qUrzadzenie.get(), qUrzadzeniePorty.get(), qWidok_urz.get(), qWidokPorty.get()})
        zbior->Close();
    WczytajWidok();
}

void TMain::UstawEdycje(bool AWlaczona, const QString& APowod) {
    for (QWidget* kontrolka : std::initializer_list<QWidget*>{
             btnZapisz, edMaksX, edMaksY, btnUstawRozmiar, btnDodajPort, btnDodajZdjecie, btnZaznacz, btnUsun,
             btnWlasciwosci, imgZdjecie, imgWolnePorty})
        kontrolka->setEnabled(AWlaczona);
    Usu1->setEnabled(AWlaczona);
    for (QAction* akcja : FAkcjeEdycji)
        akcja->setEnabled(AWlaczona);
    // below the free-ports strip, as wide as the window
    lblBladWczytania->setText(APowod);
    lblBladWczytania->setVisible(!AWlaczona);
    if (!AWlaczona)
        DopasujOkno();
}

void TMain::closeEvent(QCloseEvent* AEvent) {
    if (Zmodyfikowany && Wczytany &&
        OknaDialogowe().Pytanie(this,
                                QStringLiteral("Widok urządzenia został zmodyfikowany. Czy chcesz zapisać?"),
                                QStringLiteral("Zapis widoku urządzenia"))) {
        bool zapisany = false;
        Obsluz([this, &zapisany] { zapisany = btnZapiszClick(); });
        // a save that failed keeps the window, and the edits, for another try
        if (!zapisany) {
            AEvent->ignore();
            return;
        }
    }
    AEvent->accept();
}

// ---------------------------------------------------------------------------------------
// Loading

void TMain::Wczytaj() {
    edMaksX->setText(FormatLiczb.ZLiczby(483));
    edMaksY->setText(FormatLiczb.ZLiczby(44));
    OdczytajRozmiar(FSzerokosc, FWysokosc);
    UlozObszary(FSzerokosc * Skala, FWysokosc * Skala);
    imgZdjecie->Wypelnij(imgZdjecie->ObszarPlotna(), Qt::white);
    RysujSiatke();

    if (FParametry.size() < 4)
        return;
    IdElementu = FParametry[1].toInt();
    TypWidoku = FParametry[2].toInt();
    NaCalkowita(FParametry[3]);
    IdWidoku = 0;

    // An unknown kind would read a device's rows and store a view under passport type 0.
    const TRodzajElementu* rodzaj = RodzajElementu(FParametry[0]);
    if (!rodzaj)
        throw std::runtime_error(QStringLiteral("Nieznany rodzaj elementu \"%1\" (dozwolone: WZOR_URZ, "
                                                "WZOR_PRZEL, URZADZENIE, PRZELACZNICA)")
                                     .arg(FParametry[0])
                                     .toStdString());
    TypPaszportu = rodzaj->TypPaszportu;
    FPodpis = QString::fromUtf8(rodzaj->Podpis);
    setWindowTitle(FPodpis);
    if (rodzaj->SqlUrzadzenie) {
        qUrzadzenie->SetSQL(rodzaj->SqlUrzadzenie);
        qUrzadzeniePorty->SetSQL(rodzaj->SqlPorty);
    }

    if (!OracleSession->Connected())
        Zaloguj();

    qUrzadzenie->SetVariable("URZADZENIE_ID", IdElementu);
    qUrzadzenie->Open();
    if (qUrzadzenie->Eof())
        throw std::runtime_error(QStringLiteral("Nie znaleziono elementu: w tabeli %1 nie ma wiersza o id %2")
                                     .arg(QLatin1String(rodzaj->Tabela))
                                     .arg(IdElementu)
                                     .toStdString());
    if (TypPaszportu == 200)
        TypPaszportu = qUrzadzenie->FieldAsInteger("id_passport_type");

    qWidok_urz->SetVariable("WU_TYP", TypWidoku);
    qWidok_urz->SetVariable("ID_PASSPORT_TYPE", TypPaszportu);
    qWidok_urz->SetVariable("ID_ELEMENT", IdElementu);
    qWidok_urz->Open();
    IdWidoku = qWidok_urz->Eof() ? 0 : qWidok_urz->FieldAsInteger("ID");

    qUrzadzeniePorty->SetVariable("URZADZENIE_ID", IdElementu);
    qUrzadzeniePorty->Open();
    LiczbaPortowUrzadzenia = qUrzadzeniePorty->RecordCount();
    qWidokPorty->SetVariable("ID_WIDOK", IdWidoku);
    qWidokPorty->Open();

    WczytajRozmiarIPodpis();
    OdczytajRozmiar(FSzerokosc, FWysokosc);

    if (IdWidoku > 0 && !qWidok_urz->FieldIsNull("ID_PODKLAD")) {
        const int idPodkladu = qWidok_urz->FieldAsInteger("ID_PODKLAD");
        TOracleQuery qPodklad(OracleSession.get());
        qPodklad.SetSQL(SqlPodklad);
        qPodklad.SetVariable("id", idPodkladu);
        qPodklad.Execute();
        // A picture that cannot be read is reported; the view keeps its reference to it
        // until the user loads another picture or removes it.
        QString blad;
        if (qPodklad.Eof()) {
            blad = QStringLiteral("w tabeli wzor_urz_podklad nie ma wiersza o id %1").arg(idPodkladu);
        } else {
            const TBlob dane = qPodklad.FieldAsBlob("obraz");
            QByteArray bajty(reinterpret_cast<const char*>(dane.data()), static_cast<qsizetype>(dane.size()));
            QBuffer bufor(&bajty);
            QImageReader czytnik(&bufor, "jpeg");
            FPodkladZrodlo = czytnik.read();
            if (FPodkladZrodlo.isNull())
                blad = czytnik.errorString();
        }
        if (!blad.isEmpty())
            FOstrzezeniaObrazu =
                QStringLiteral("Nie można odczytać obrazu podkładu o id %1: %2. Widok jest pokazany "
                               "bez niego; zapis zachowa obraz w bazie, dopóki nie zostanie "
                               "zastąpiony albo usunięty.")
                    .arg(idPodkladu)
                    .arg(blad);
        JestPodklad = true;
        IdPodkladu = IdPodkladuZapisany = idPodkladu;
    }

    WczytajPorty();
    ZastosujRozmiar();
    OdswiezMenuPortow();
    RysujWolnePorty();
    RysujWidok();
    Wczytany = true;
}

void TMain::Zaloguj() {
    FHost = FTworcaHosta();
    std::string baza, uzytkownik, haslo;
    OleCheck(FHost->GetLogonInfo(baza, uzytkownik, haslo), "GetLogonInfo");
    OracleSession->LogonDatabase = baza;
    OracleSession->LogonUsername = uzytkownik;
    OracleSession->LogonPassword = haslo;
    OracleSession->LogOn();
    OleCheck(FHost->GetSystemLogonInfo(baza, uzytkownik, haslo), "GetSystemLogonInfo");
    sesNmtSystem->LogonDatabase = baza;
    sesNmtSystem->LogonUsername = uzytkownik;
    sesNmtSystem->LogonPassword = haslo;
}

void TMain::WczytajRozmiarIPodpis() {
    const QString nr = qUrzadzenie->Eof() ? QString() : Tekst(qUrzadzenie->Field("NR"));
    if (IdWidoku > 0) {
        // a stored size that is missing leaves the box as it is
        if (!qWidok_urz->FieldIsNull("SZEROKOSC"))
            edMaksX->setText(TekstPola(*qWidok_urz, "SZEROKOSC", FormatLiczb));
        if (!qWidok_urz->FieldIsNull("WYSOKOSC"))
            edMaksY->setText(TekstPola(*qWidok_urz, "WYSOKOSC", FormatLiczb));
        setWindowTitle(FPodpis + QLatin1Char(' ') + nr + QStringLiteral(" - ") +
                       Tekst(qWidok_urz->Field("NAZWA_WIDOKU")));
        FPionowoWysokosc =
            Tekst(qWidok_urz->Field("KOLUMNA_WYSOKOSC")).toUpper() == QLatin1String("WYSOKOSC");
        return;
    }
    // The view does not exist yet: its type names the element's columns that give the size.
    TOracleDataSet qTyp(OracleSession.get());
    qTyp.SetSQL(SqlWidokTyp + std::to_string(TypWidoku));
    qTyp.Open();
    if (qTyp.Eof()) {
        setWindowTitle(FPodpis + QLatin1Char(' ') + nr);
        return;
    }
    const auto ustawRozmiar = [this](QLineEdit* APole, const std::string& AKolumna) {
        try {
            if (qUrzadzenie->Eof())
                return;
            if (!qUrzadzenie->FieldIsNull(AKolumna)) {
                APole->setText(TekstPola(*qUrzadzenie, AKolumna, FormatLiczb));
            } else if (!qUrzadzenie->FieldIsNull("u")) {
                const QString kolumna = Tekst(AKolumna).toUpper();
                if (kolumna == QLatin1String("SZEROKOSC"))
                    APole->setText(QStringLiteral("482,6"));
                else if (kolumna == QLatin1String("WYSOKOSC"))
                    APole->setText(FormatLiczb.ZLiczby(qUrzadzenie->FieldAsFloat("u") * 44.45 +
                                                       qUrzadzenie->FieldAsFloat("dziura") * 14.816));
            }
        } catch (const std::exception&) {
            // a column the element does not have leaves the box as it is
        }
    };
    FPionowoWysokosc = Tekst(qTyp.Field("wysokosc")).toUpper() == QLatin1String("WYSOKOSC");
    ustawRozmiar(edMaksX, qTyp.Field("szerokosc"));
    ustawRozmiar(edMaksY, qTyp.Field("wysokosc"));
    setWindowTitle(FPodpis + QLatin1Char(' ') + nr + QStringLiteral(" - ") + Tekst(qTyp.Field("nazwa")));
}

void TMain::WczytajPorty() {
    for (qWidokPorty->First(); !qWidokPorty->Eof(); qWidokPorty->Next()) {
        TPort port;
        port.idx = static_cast<int>(Porty.size());
        port.x = Zaokraglij(qWidokPorty->FieldAsFloat("POZYCJA_X"));
        port.y = Zaokraglij(qWidokPorty->FieldAsFloat("POZYCJA_Y"));
        if (qWidokPorty->FieldIsNull("ROZMIAR_X") || qWidokPorty->FieldIsNull("ROZMIAR_Y")) {
            port.w = 10;
            port.h = 8;
        } else {
            port.w = Zaokraglij(qWidokPorty->FieldAsFloat("ROZMIAR_X"));
            port.h = Zaokraglij(qWidokPorty->FieldAsFloat("ROZMIAR_Y"));
        }
        port.wm = port.w * Skala;
        port.hm = port.h * Skala;
        // kept whole: a number cut here would, placed again, name a port the element does not have
        const QString nr = Tekst(qWidokPorty->Field("NR"));
        port.nr = nr;
        port.port_id = qWidokPorty->FieldAsInteger("ID");
        port.telekom = qWidokPorty->FieldAsInteger("B_RODZAJ") == 1;
        port.para_cu = qWidokPorty->FieldAsInteger("B_RODZAJ") == 3;
        if (const QString blad = BladNumeruPortu(nr); !blad.isEmpty())
            FOstrzezenia << QStringLiteral("port widoku o id %1: %2").arg(port.port_id).arg(blad);
        const QPoint przed(port.x, port.y);
        PrzytnijDoWidoku(port);
        if (przed != QPoint(port.x, port.y))
            FPrzesunieteWczytaniem << QStringLiteral(
                                          "port %1: z (%2, %3) na (%4, %5) mm, o %6 mm w poziomie i %7 "
                                          "mm w pionie")
                                          .arg(port.nr)
                                          .arg(przed.x())
                                          .arg(przed.y())
                                          .arg(port.x)
                                          .arg(port.y)
                                          .arg(port.x - przed.x())
                                          .arg(port.y - przed.y());
        Porty.push_back(port);
    }
    // Each view row stands for one element port of its number and kind, so that of two
    // element ports numbered alike, one placed on the view leaves the other free.
    std::vector<TWierszPortu> portyElementu;
    std::vector<int> idPortowElementu;
    for (qUrzadzeniePorty->First(); !qUrzadzeniePorty->Eof(); qUrzadzeniePorty->Next()) {
        portyElementu.push_back(
            {0, Tekst(qUrzadzeniePorty->Field("NR")), qUrzadzeniePorty->FieldAsInteger("RODZAJ")});
        idPortowElementu.push_back(qUrzadzeniePorty->FieldAsInteger("ID"));
    }
    const std::vector<int> naWidoku = PrzydzielWiersze(portyElementu, WierszeWidoku()).Wiersze;
    for (std::size_t i = 0; i < portyElementu.size(); ++i) {
        const TWierszPortu& p = portyElementu[i];
        if (const QString blad = BladNumeruPortu(p.Nr); !blad.isEmpty())
            FOstrzezenia << QStringLiteral("port elementu o id %1: %2").arg(idPortowElementu[i]).arg(blad);
        if (naWidoku[i] == 0)
            WolnePorty.push_back({p.Nr, idPortowElementu[i], p.Kod == 1, p.Kod == 3});
    }
}

std::vector<TWierszPortu> TMain::WierszeWidoku() const {
    std::vector<TWierszPortu> wiersze;
    for (qWidokPorty->First(); !qWidokPorty->Eof(); qWidokPorty->Next())
        wiersze.push_back({qWidokPorty->FieldAsInteger("id"), Tekst(qWidokPorty->Field("nr")),
                           qWidokPorty->FieldAsInteger("b_rodzaj")});
    return wiersze;
}

void TMain::OdczytajRozmiar(int& AWmm, int& AHmm) const {
    const auto czytaj = [this](QLineEdit* APole, const char* ANazwa, int AMin, int AMaks) {
        int mm = 0;
        try {
            mm = Zaokraglij(FormatLiczb.NaLiczbe(APole->text()));
        } catch (const EKonwersja& e) {
            // the message names the box, and the box gets the keys to mend it
            APole->setFocus();
            throw EKonwersja(QStringLiteral("%1 widoku: %2")
                                 .arg(QString::fromUtf8(ANazwa), QString::fromUtf8(e.what()))
                                 .toStdString());
        }
        if (mm < AMin || mm > AMaks)
            throw std::runtime_error(QStringLiteral("%1 widoku %2 mm: dozwolone od %3 do %4 mm")
                                         .arg(QString::fromUtf8(ANazwa))
                                         .arg(mm)
                                         .arg(AMin)
                                         .arg(AMaks)
                                         .toStdString());
        return mm;
    };
    // the free-ports strip needs room for one cell of 12 mm in a row
    AWmm = czytaj(edMaksX, "szerokość", SzerokoscKomorki / Skala, MaksSzerokoscWidoku);
    AHmm = czytaj(edMaksY, "wysokość", 1, MaksWysokoscWidoku);
}

void TMain::UlozObszary(int AW, int AH) {
    const int wiersze = LiczbaPortowUrzadzenia / (AW / SzerokoscKomorki) + 1;
    const int h = std::max(AH, 1);
    imgZdjecie->UstawRozmiarPlotna(QSize(AW, h));
    imgWolnePorty->setFixedSize(AW, wiersze * WysokoscKomorki);
    KomorekWWierszu = AW / SzerokoscKomorki;
    DopasujOkno();
}

void TMain::PrzytnijDoWidoku(TPort& APort) const {
    // The applied size, which is the one that will be stored: a view shrunk by the user
    // keeps no port outside it.
    if (FSzerokosc < APort.x + APort.w)
        APort.x = std::max(FSzerokosc - APort.w, 0);
    if (FWysokosc < APort.y + APort.h)
        APort.y = std::max(FWysokosc - APort.h, 0);
}

void TMain::SprawdzPortyWRozmiarze() const {
    int w = 0, h = 0;
    OdczytajRozmiar(w, h);
    // a port larger than the view could only stick out of it
    for (const TPort& port : Porty)
        if (port.w > w || port.h > h)
            throw std::runtime_error(
                QStringLiteral("Port %1 (%2 x %3 mm) nie zmieści się w widoku %4 x %5 mm")
                    .arg(port.nr)
                    .arg(port.w)
                    .arg(port.h)
                    .arg(w)
                    .arg(h)
                    .toStdString());
}

void TMain::ZastosujRozmiar() {
    int w = 0, h = 0;
    OdczytajRozmiar(w, h);
    FSzerokosc = w;
    FWysokosc = h;
    const int szer = FSzerokosc * Skala, wys = FWysokosc * Skala;
    UlozObszary(szer, wys);
    for (TPort& port : Porty)
        PrzytnijDoWidoku(port);
    for (TPort& kopia : Zaznaczone)
        kopia = Porty[static_cast<std::size_t>(kopia.idx)];
    SkalujPodklad(szer, wys);
    imgZdjecie->Wypelnij(QRect(0, 0, szer, wys), Qt::white);
    imgWolnePorty->Wypelnij(QRect(0, 0, szer, imgWolnePorty->height()), Qt::white);
}

void TMain::SkalujPodklad(int AW, int AH) {
    if (FPodkladZrodlo.isNull())
        return;
    // stretched over the whole view, its proportions ignored, on white where it is transparent
    Podklad = QImage(std::max(AW, 1), std::max(AH, 1), QImage::Format_RGB32);
    Podklad.fill(Qt::white);
    QPainter malarz(&Podklad);
    malarz.setRenderHint(QPainter::SmoothPixmapTransform);
    malarz.drawImage(QRect(0, 0, AW, AH), FPodkladZrodlo);
}

// ---------------------------------------------------------------------------------------
// Drawing

void TMain::RysujSiatke() {
    // the applied size: a box being typed into changes nothing on the view
    const int szer = FSzerokosc * Skala, wys = FWysokosc * Skala;
    imgZdjecie->Pioro.setColor(Qt::black);
    imgZdjecie->Linia(QPoint(0, 0), QPoint(szer, 0));
    imgZdjecie->Linia(QPoint(0, wys), QPoint(szer, wys));
    if (!cbSiatka->isChecked() && !TrybDodawania)
        return;
    imgZdjecie->Siatka(szer, wys, Skala);
}

void TMain::RysujWidok() {
    const TObraz::TSesja sesja(*imgZdjecie); // one painter for the whole view
    imgZdjecie->Wypelnij(imgZdjecie->ObszarPlotna(), Qt::white);
    imgZdjecie->Pioro.setWidth(2);
    // zoomed, the picture as read is drawn, not its copy at 3 pixels a mm
    if (JestPodklad)
        imgZdjecie->Rysuj(Podklad, FPodkladZrodlo);
    RysujSiatke();
    imgZdjecie->KolorPedzla = Qt::white;
    imgZdjecie->Czcionka = QFont(QStringLiteral("Arial"));
    imgZdjecie->Czcionka.setPixelSize(12);
    // each kind in its own colour, so that ports of one number and different kinds differ
    for (const TPort& port : Porty) {
        const QColor kolor = KolorRodzaju(KodRodzaju(port.telekom, port.para_cu));
        imgZdjecie->Pioro.setColor(kolor);
        imgZdjecie->KolorCzcionki = kolor;
        RysujPort(port, true);
    }
}

void TMain::RysujPort(const TPort& APort, bool ANumer) {
    const int x = APort.x * Skala, y = APort.y * Skala;
    imgZdjecie->Obrys(QPoint(x, y), QPoint(x + APort.wm, y), QPoint(x + APort.wm, y + APort.hm),
                      QPoint(x, y + APort.hm));
    if (ANumer)
        imgZdjecie->Tekst((APort.wm - imgZdjecie->SzerokoscTekstu(APort.nr)) / 2 + x, APort.hm / 2 + y - 4,
                          APort.nr);
}

void TMain::RysujZaznaczenie(bool ANumery) {
    const TObraz::TSesja sesja(*imgZdjecie);
    imgZdjecie->KolorPedzla = Qt::white;
    imgZdjecie->Pioro.setColor(Qt::red);
    imgZdjecie->Czcionka = QFont(QStringLiteral("Arial"));
    imgZdjecie->Czcionka.setPixelSize(12);
    imgZdjecie->KolorCzcionki = Qt::red;
    for (const TPort& port : Zaznaczone)
        RysujPort(port, ANumery);
}

void TMain::RysujWolnePorty() {
    TObraz& pasek = *imgWolnePorty;
    const TObraz::TSesja sesja(pasek);
    pasek.Wypelnij(pasek.rect(), Qt::white);
    pasek.Pioro = QPen(Qt::blue, 2);
    pasek.KolorPedzla = Qt::white;
    pasek.Czcionka = QFont(QStringLiteral("Arial"));
    pasek.Czcionka.setPixelSize(12);
    pasek.KolorCzcionki = Qt::blue;
    int c = 0, r = 0;
    for (const TPustyPort& port : WolnePorty) {
        const QColor kolor = KolorRodzaju(KodRodzaju(port.telekom, port.para_cu));
        pasek.Pioro.setColor(kolor);
        pasek.KolorCzcionki = kolor;
        const int x = SzerokoscKomorki * c, y = WysokoscKomorki * r;
        pasek.Obrys(QPoint(x + 3, y + 3), QPoint(x + 33, y + 3), QPoint(x + 33, y + 27),
                    QPoint(x + 3, y + 27));
        pasek.Tekst(x + 18 - pasek.SzerokoscTekstu(port.nr) / 2, y + 9, port.nr);
        if (pasek.width() >= SzerokoscKomorki * c + 2 * SzerokoscKomorki) {
            ++c;
        } else {
            c = 0;
            ++r;
        }
    }
}

void TMain::OdswiezMenuPortow() {
    pmDodajPort->clear();
    for (std::size_t k = 0; k < WolnePorty.size(); ++k) {
        const TPustyPort& port = WolnePorty[k];
        QAction* pozycja =
            pmDodajPort->addAction(QString(port.nr).replace(QLatin1Char('&'), QStringLiteral("&&")));
        pozycja->setData(KodRodzaju(port.telekom, port.para_cu));
        connect(pozycja, &QAction::triggered, this,
                [this, k] { Obsluz([this, k] { WybierzPortZMenu(static_cast<int>(k)); }); });
    }
}

bool TMain::ZaznaczWPunkcie(const QPoint& AP) {
    Zaznaczone.clear();
    for (const TPort& port : Porty)
        if (port.x * Skala <= AP.x() && AP.x() <= port.x * Skala + port.wm && port.y * Skala <= AP.y() &&
            AP.y() <= port.y * Skala + port.hm)
            Zaznaczone.push_back(port);
    return !Zaznaczone.empty();
}

void TMain::PoliczObszarZaznaczenia() {
    ObszarZaznaczenia = TObszar();
    for (std::size_t i = 0; i < Zaznaczone.size(); ++i) {
        const TPort& p = Zaznaczone[i];
        const TObszar obszar{p.x * Skala, p.y * Skala, p.x * Skala + p.wm, p.y * Skala + p.hm};
        if (i == 0) {
            ObszarZaznaczenia = obszar;
            continue;
        }
        ObszarZaznaczenia.Left = std::min(ObszarZaznaczenia.Left, obszar.Left);
        ObszarZaznaczenia.Top = std::min(ObszarZaznaczenia.Top, obszar.Top);
        ObszarZaznaczenia.Right = std::max(ObszarZaznaczenia.Right, obszar.Right);
        ObszarZaznaczenia.Bottom = std::max(ObszarZaznaczenia.Bottom, obszar.Bottom);
    }
}

// ---------------------------------------------------------------------------------------
// Editing

void TMain::WybierzPortZMenu(int AIndeks) {
    const QList<QAction*> pozycje = pmDodajPort->actions();
    if (AIndeks < 0 || AIndeks >= pozycje.size() || AIndeks >= static_cast<int>(WolnePorty.size()))
        return;
    const TPustyPort& wolny = WolnePorty[static_cast<std::size_t>(AIndeks)];
    // a number that cannot be stored, or that would not tell the port from others, is not placed
    if (const QString blad = BladNumeruPortu(wolny.nr); !blad.isEmpty())
        throw std::runtime_error(
            QStringLiteral("Portu o id %1 nie można umieścić na widoku: %2. Popraw numer "
                           "w portach elementu.")
                .arg(wolny.port_id)
                .arg(blad)
                .toStdString());
    const bool byloDodawanie = TrybDodawania;
    TrybDodawania = true;
    const int kod = pozycje[AIndeks]->data().toInt();
    NowyPort = {wolny.nr, 0, kod == 1, kod == 3};
    FWybranyWolny = wolny;
    if (!FPrzeciaganie)
        setCursor(Kursor(1));
    if (!byloDodawanie)
        RysujSiatke();
}

void TMain::imgWolnePortyMouseDown(const QPoint& AP) {
    const int k = AP.x() / SzerokoscKomorki + (AP.y() / WysokoscKomorki) * KomorekWWierszu + 1;
    if (WolnePorty.empty() || k < 1 || k > static_cast<int>(WolnePorty.size()))
        return;
    WybierzPortZMenu(k - 1);
}

void TMain::imgWolnePortyMouseMove(const QPoint& AP, bool ALewyPrzycisk) {
    if (FPrzeciaganie) {
        const QPoint nadObrazem = imgZdjecie->mapFromGlobal(imgWolnePorty->mapToGlobal(AP));
        PokazPolozenie(imgZdjecie->NaPlotno(QPointF(nadObrazem)));
        const bool nadObrazami =
            imgZdjecie->rect().contains(nadObrazem) || imgWolnePorty->rect().contains(AP);
        UstawKursorEkranu(nadObrazami ? Kursor(1) : QCursor(Qt::ForbiddenCursor));
        return;
    }
    if (!ALewyPrzycisk)
        return;
    // the pick follows the cell under the mouse, then the strip drags it
    FPrzeciaganie = true;
    imgWolnePortyMouseDown(AP);
    UstawKursorEkranu(Kursor(1));
}

void TMain::imgWolnePortyMouseUp(const QPoint& AGlobalny) {
    if (!FPrzeciaganie)
        return;
    FPrzeciaganie = false;
    PrzywrocKursorEkranu();
    const QPoint punkt = imgZdjecie->mapFromGlobal(AGlobalny);
    if (imgZdjecie->rect().contains(punkt))
        imgZdjecieDragDrop(imgZdjecie->NaPlotno(QPointF(punkt)));
}

void TMain::imgZdjecieDragDrop(const QPoint& AP) {
    // only a port picked from the strip or the menu can be dropped
    if (TrybDodawania)
        UmiescPort(AP, true);
}

QPoint TMain::MiejsceUmieszczenia(const QPoint& AP, int AW, int AH) const {
    // the nearest millimetre, the whole port inside the view
    return QPoint(std::clamp(Zaokraglij(AP.x() / double(Skala)), 0, std::max(0, FSzerokosc - AW)),
                  std::clamp(Zaokraglij(AP.y() / double(Skala)), 0, std::max(0, FWysokosc - AH)));
}

void TMain::UmiescPort(const QPoint& AP, bool AUpuszczenie, int AW, int AH) {
    const QPoint miejsce = MiejsceUmieszczenia(AP, AW, AH);
    const int a = miejsce.x(), b = miejsce.y();
    imgZdjecie->Pioro.setColor(Qt::blue);
    imgZdjecie->Ramka(QPoint(a * Skala, b * Skala), QPoint((a + AW) * Skala, (b + AH) * Skala));
    TrybDodawania = false;
    unsetCursor();

    TPort port;
    port.x = a;
    port.y = b;
    port.idx = static_cast<int>(Porty.size());
    port.w = AW;
    port.h = AH;
    port.wm = AW * Skala;
    port.hm = AH * Skala;
    port.nr = NowyPort.nr;
    port.port_id = NowyPort.port_id;
    port.telekom = NowyPort.telekom;
    port.para_cu = NowyPort.para_cu;
    Porty.push_back(port);

    // only the picked entry leaves the free list: another port of that number stays free
    const auto wybrany = std::find_if(WolnePorty.begin(), WolnePorty.end(), [this](const TPustyPort& AWolny) {
        return AWolny.nr == FWybranyWolny.nr && AWolny.port_id == FWybranyWolny.port_id &&
               AWolny.telekom == FWybranyWolny.telekom && AWolny.para_cu == FWybranyWolny.para_cu;
    });
    if (wybrany != WolnePorty.end()) {
        WolnePorty.erase(wybrany);
        // the menu stays one item per free port, in the same order
        OdswiezMenuPortow();
    }
    if (AUpuszczenie || !cbSiatka->isChecked())
        RysujWidok();
    Zmodyfikowany = true;
    RysujWolnePorty();
}

void TMain::btnZaznaczClick() {
    const bool byloDodawanie = TrybDodawania;
    TrybDodawania = false;
    unsetCursor();
    if (byloDodawanie)
        RysujWidok();
}

void TMain::imgZdjecieMouseDown(const QPoint& AP) {
    if (TrybDodawania)
        return;
    if (!Zaznaczone.empty() && ObszarZaznaczenia.Zawiera(AP) && !PoDwukliku) {
        Przesuwanie = true;
        PoczatekPrzesuwania = AP;
        UstawKursorEkranu(Zaznaczone.size() == 1 ? Kursor(2) : QCursor(Qt::DragMoveCursor));
        return;
    }
    PoczatekRamki = AP;
    if (PoDwukliku)
        PoDwukliku = false;
    else
        Ramka = true;
}

void TMain::imgZdjecieMouseMove(const QPoint& AP) {
    if (Przesuwanie) {
        // the ports follow the mouse, in whole millimetres, where the drop would put them; outside
        // the view the drop is refused, so the selection is shown where it stays
        RysujWidok();
        if (!imgZdjecie->ObszarPlotna().contains(AP)) {
            RysujZaznaczenie(true);
            return;
        }
        const std::vector<TPort> zaznaczone =
            std::exchange(Zaznaczone, PoPrzesunieciu(AP - PoczatekPrzesuwania));
        RysujZaznaczenie(true);
        Zaznaczone = zaznaczone;
        return;
    }
    if (!Ramka)
        return;
    RysujWidok();
    imgZdjecie->Pioro.setColor(Qt::black);
    imgZdjecie->Ramka(PoczatekRamki, AP);
}

void TMain::imgZdjecieMouseUp(const QPoint& AP) {
    if (TrybDodawania) {
        UmiescPort(AP, false);
        return;
    }
    if (Ramka && AP == PoczatekRamki) {
        Ramka = false;
        ZaznaczWPunkcie(AP);
        RysujWidok();
        RysujZaznaczenie(true);
        PoliczObszarZaznaczenia();
    } else if (Ramka) {
        RysujWidok();
        const int l = std::min(AP.x(), PoczatekRamki.x()), t = std::min(AP.y(), PoczatekRamki.y());
        const int r = std::max(AP.x(), PoczatekRamki.x()) + 2, b = std::max(AP.y(), PoczatekRamki.y()) + 2;
        Zaznaczone.clear();
        for (const TPort& port : Porty)
            if (l < port.x * Skala && port.x * Skala < r && t < port.y * Skala && port.y * Skala < b)
                Zaznaczone.push_back(port);
        RysujZaznaczenie(true);
        Ramka = false;
        PoliczObszarZaznaczenia();
    } else if (Przesuwanie) {
        PrzesunZaznaczone(AP);
    }
}

void TMain::PrzesunZaznaczone(const QPoint& AP) {
    PrzywrocKursorEkranu();
    Przesuwanie = false;
    // A drop outside the view is refused: the ports stay where they were.
    if (!imgZdjecie->ObszarPlotna().contains(AP)) {
        RysujWidok();
        RysujZaznaczenie(true);
        sbStan->showMessage(QStringLiteral("Upuszczono poza widokiem: porty wracają na swoje miejsce"), 5000);
        return;
    }
    const std::vector<TPort> przesuniete = PoPrzesunieciu(AP - PoczatekPrzesuwania);
    const bool zmiana = przesuniete != Zaznaczone;
    ZapiszZaznaczone(przesuniete);
    if (zmiana)
        Zmodyfikowany = true;
}

std::vector<TPort> TMain::PoPrzesunieciu(const QPoint& APiksele) const {
    // every port moves by the drag's distance in whole mm (towards zero), then stops at the edges
    const int szer = imgZdjecie->Plotno().width(), wys = imgZdjecie->Plotno().height();
    std::vector<TPort> porty = Zaznaczone;
    for (TPort& port : porty) {
        port.x += APiksele.x() / Skala;
        port.y += APiksele.y() / Skala;
        if (port.x * Skala > szer - port.wm)
            port.x = szer / Skala - port.w;
        if (port.x < 0)
            port.x = 0;
        if (port.y * Skala > wys - port.hm)
            port.y = wys / Skala - port.h;
        if (port.y < 0)
            port.y = 0;
    }
    return porty;
}

void TMain::ZapiszZaznaczone(const std::vector<TPort>& APorty) {
    Zaznaczone = APorty;
    for (const TPort& port : Zaznaczone)
        Porty[static_cast<std::size_t>(port.idx)] = port;
    PoliczObszarZaznaczenia();
    RysujWidok();
    RysujZaznaczenie(true);
}

void TMain::imgZdjecieDblClick(const QPoint& AP) {
    Ramka = false;
    ZaznaczWPunkcie(AP);
    RysujWidok();
    RysujZaznaczenie(false);
    if (!Zaznaczone.empty())
        btnWlasciwosciClick();
    Ramka = false;
    PoDwukliku = true;
    QCoreApplication::processEvents();
}

void TMain::btnUsunClick() {
    if (Zaznaczone.empty())
        return;
    for (std::size_t i = 0; i < Zaznaczone.size(); ++i) {
        const TPort& port = Zaznaczone[i];
        Porty.erase(Porty.begin() + (port.idx - static_cast<int>(i)));
        WolnePorty.push_back({port.nr, port.port_id, port.telekom, port.para_cu});
    }
    for (std::size_t i = 0; i < Porty.size(); ++i)
        Porty[i].idx = static_cast<int>(i);
    Zaznaczone.clear();
    ObszarZaznaczenia = TObszar();
    RysujWidok();
    OdswiezMenuPortow();
    RysujWolnePorty();
    Zmodyfikowany = true;
}

void TMain::btnWlasciwosciClick() {
    if (Zaznaczone.empty())
        return;
    TfrmWlasciwosciPortu& dialog = *frmWlasciwosciPortu;
    // a port fits the view as it is shown
    dialog.MaksSzerokosc = imgZdjecie->Plotno().width() / Skala;
    dialog.MaksWysokosc = imgZdjecie->Plotno().height() / Skala;
    if (Zaznaczone.size() == 1) {
        dialog.edtNumer->setText(Zaznaczone.front().nr);
        dialog.edtSzerokosc->setText(QString::number(Zaznaczone.front().w));
        dialog.edtWysokosc->setText(QString::number(Zaznaczone.front().h));
        dialog.edtPozycjaX->setText(QString::number(Zaznaczone.front().x));
        dialog.edtPozycjaY->setText(QString::number(Zaznaczone.front().y));
    } else {
        dialog.edtNumer->clear();
        dialog.edtSzerokosc->clear();
        dialog.edtWysokosc->clear();
        dialog.edtPozycjaX->clear();
        dialog.edtPozycjaY->clear();
    }
    // the position is one port's; several ports keep theirs
    dialog.edtPozycjaX->setEnabled(Zaznaczone.size() == 1);
    dialog.edtPozycjaY->setEnabled(Zaznaczone.size() == 1);
    if (OknaDialogowe().PokazModalnie(dialog) != QDialog::Accepted)
        return;
    const int w = NaCalkowita(dialog.edtSzerokosc->text());
    const int h = NaCalkowita(dialog.edtWysokosc->text());
    if (Zaznaczone.size() == 1) {
        Zaznaczone.front().x = NaCalkowita(dialog.edtPozycjaX->text());
        Zaznaczone.front().y = NaCalkowita(dialog.edtPozycjaY->text());
    }
    // a port that the new size takes past the view's edge moves in
    for (TPort& port : Zaznaczone) {
        port.w = w;
        port.h = h;
        port.wm = w * Skala;
        port.hm = h * Skala;
        port.x = std::max(0, std::min(port.x, dialog.MaksSzerokosc - w));
        port.y = std::max(0, std::min(port.y, dialog.MaksWysokosc - h));
        Porty[static_cast<std::size_t>(port.idx)] = port;
    }
    Zmodyfikowany = true;
    RysujWidok();
    RysujZaznaczenie(false);
}

void TMain::btnUstawRozmiarClick() {
    SprawdzPortyWRozmiarze();
    ZastosujRozmiar();
    Zmodyfikowany = true;
    OdswiezMenuPortow();
    RysujPoZmianieRozmiaru();
}

void TMain::edMaksEnter() {
    SprawdzPortyWRozmiarze();
    ZastosujRozmiar();
    Zmodyfikowany = true;
    RysujPoZmianieRozmiaru();
}

void TMain::RysujPoZmianieRozmiaru() {
    // the size's change left both images white: everything is drawn again
    RysujWidok();
    RysujZaznaczenie(true);
    RysujWolnePorty();
}

void TMain::btnDodajZdjecieClick() {
    const QString plik = OknaDialogowe().OtworzPlik(this, FiltrZdjec);
    if (!plik.isEmpty())
        WczytajZdjecie(plik);
}

void TMain::WczytajZdjecie(const QString& APlik) {
    const QString rozszerzenie = QFileInfo(APlik).suffix().toLower();
    const char* format = rozszerzenie == QLatin1String("jpg") || rozszerzenie == QLatin1String("jpeg")
                             ? "jpeg"
                         : rozszerzenie == QLatin1String("png") ? "png"
                                                                : "bmp";
    QImageReader czytnik(APlik, format);
    czytnik.setAutoDetectImageFormat(false);
    const QImage obraz = czytnik.read();
    if (obraz.isNull())
        throw std::runtime_error(QStringLiteral("Nie można wczytać obrazu \"%1\": %2")
                                     .arg(QFileInfo(APlik).fileName(), czytnik.errorString())
                                     .toStdString());

    // over the view as it is applied, whatever a size box holds meanwhile
    const int szer = FSzerokosc * Skala, wys = FWysokosc * Skala;

    // kept as read (no larger than the largest view) so that a new size scales it afresh
    FPodkladZrodlo =
        obraz.width() > MaksSzerokoscWidoku * Skala || obraz.height() > MaksWysokoscWidoku * Skala
            ? obraz.scaled(MaksSzerokoscWidoku * Skala, MaksWysokoscWidoku * Skala, Qt::KeepAspectRatio,
                           Qt::SmoothTransformation)
            : obraz;
    UlozObszary(szer, wys);
    SkalujPodklad(szer, wys);

    JestPodklad = true;
    PodkladZmieniony = true;
    RysujWidok();
    for (TPort& port : Porty) {
        port.wm = port.w * Skala;
        port.hm = port.h * Skala;
    }
    RysujWidok();
    Zmodyfikowany = true;
}

void TMain::Usu1Click() {
    FPodkladZrodlo = QImage();
    JestPodklad = false;
    PodkladZmieniony = true;
    IdPodkladu = 0;
    RysujWidok();
    Zmodyfikowany = true;
}

// ---------------------------------------------------------------------------------------
// Menus, undo, keys, rows, alignment, the size clipboard and the export

void TMain::UtworzMenu() {
    mnuGlowne = new QMenuBar(this);
    // a shortcut works wherever the focus is in the window; the size boxes keep their own keys
    const auto akcja = [this](QMenu* AMenu, const QString& ATekst, const QKeySequence& AKlawisz,
                              std::function<void()> AObsluga) {
        QAction* a = AMenu->addAction(ATekst);
        a->setShortcut(AKlawisz);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, std::move(AObsluga));
        addAction(a);
        return a;
    };
    const auto edycja = [this](std::function<void()> AAkcja, QString ANazwa = QString()) {
        return [this, AAkcja, ANazwa] { ObsluzEdycje(AAkcja, ANazwa); };
    };

    QMenu* plik = mnuGlowne->addMenu(QStringLiteral("&Plik"));
    actZapisz = akcja(plik, QStringLiteral("&Zapisz"), QKeySequence::Save, [this] { Zapisz(); });
    plik->addSeparator();
    akcja(plik, QStringLiteral("Eksportuj do PDF (skala 1:1)..."), QKeySequence(Qt::CTRL | Qt::Key_P),
          [this] { Obsluz([this] { Eksportuj(QStringLiteral("pdf")); }); });
    akcja(plik, QStringLiteral("Eksportuj do PNG..."), QKeySequence(),
          [this] { Obsluz([this] { Eksportuj(QStringLiteral("png")); }); });
    akcja(plik, QStringLiteral("Eksportuj do SVG..."), QKeySequence(),
          [this] { Obsluz([this] { Eksportuj(QStringLiteral("svg")); }); });
    plik->addSeparator();
    QAction* zamknij =
        akcja(plik, QStringLiteral("Za&mknij"), QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });

    QMenu* menuEdycja = mnuGlowne->addMenu(QStringLiteral("&Edycja"));
    actCofnij = Historia->createUndoAction(this, QStringLiteral("Cofnij"));
    actCofnij->setShortcut(QKeySequence::Undo);
    actPonow = Historia->createRedoAction(this, QStringLiteral("Ponów"));
    actPonow->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction* a : {actCofnij, actPonow}) {
        a->setShortcutContext(Qt::WindowShortcut);
        menuEdycja->addAction(a);
        addAction(a);
    }
    menuEdycja->addSeparator();
    akcja(menuEdycja, QStringLiteral("&Usuń zaznaczone"), QKeySequence::Delete,
          edycja([this] { btnUsunClick(); }));
    akcja(menuEdycja, QStringLiteral("Zaznacz &wszystkie"), QKeySequence::SelectAll,
          [this] { ZaznaczWszystko(); });
    QAction* przelacz =
        menuEdycja->addAction(QStringLiteral("Dodaj do zaznaczenia lub odejmij\tShift+klik, Ctrl+klik"));
    przelacz->setEnabled(false);
    akcja(menuEdycja, QStringLiteral("Anuluj dodawanie lub przeciąganie"), QKeySequence(Qt::Key_Escape),
          [this] { Anuluj(); });
    menuEdycja->addSeparator();
    QMenu* przesun = menuEdycja->addMenu(QStringLiteral("&Przesuń zaznaczone"));
    const struct {
        const char* Tekst;
        int Klawisz, Dx, Dy;
    } kierunki[] = {{"w lewo", Qt::Key_Left, -1, 0},
                    {"w prawo", Qt::Key_Right, 1, 0},
                    {"w górę", Qt::Key_Up, 0, -1},
                    {"w dół", Qt::Key_Down, 0, 1}};
    for (const int krok : {1, 10})
        for (const auto& k : kierunki)
            akcja(przesun, QStringLiteral("%1 o %2 mm").arg(QString::fromUtf8(k.Tekst)).arg(krok),
                  QKeySequence(krok == 10 ? (Qt::SHIFT | Qt::Key(k.Klawisz))
                                          : QKeyCombination(Qt::Key(k.Klawisz))),
                  edycja([this, k, krok] { PrzesunKlawiszem(k.Dx * krok, k.Dy * krok); }));
    menuEdycja->addSeparator();
    akcja(menuEdycja, QStringLiteral("&Kopiuj rozmiar i rodzaj portu"), QKeySequence::Copy,
          [this] { Obsluz([this] { KopiujRozmiar(); }); });
    akcja(menuEdycja, QStringLiteral("&Wklej rozmiar do zaznaczonych"), QKeySequence::Paste,
          edycja([this] { WklejRozmiar(); }));
    akcja(menuEdycja, QStringLiteral("Wł&aściwości portu..."), QKeySequence(Qt::ALT | Qt::Key_Return),
          edycja([this] { btnWlasciwosciClick(); }));

    QMenu* porty = mnuGlowne->addMenu(QStringLiteral("P&orty"));
    QAction* dodaj = porty->addMenu(pmDodajPort);
    dodaj->setText(QStringLiteral("&Dodaj port"));
    akcja(porty, QStringLiteral("Wstaw &rząd portów..."), QKeySequence(Qt::CTRL | Qt::Key_R),
          [this] { Obsluz([this] { btnRzadClick(); }); });
    porty->addSeparator();
    const struct {
        const char* Tekst;
        const char* Nazwa;
        TWyrownanie Jak;
        int Klawisz;
    } wyrownania[] = {
        {"Wyrównaj do &lewej", "do lewej", TWyrownanie::DoLewej, Qt::Key_L},
        {"Wyrównaj do &góry", "do góry", TWyrownanie::DoGory, Qt::Key_T},
        {"Wyrównaj środki w &pionie", "środkami w pionie", TWyrownanie::SrodkiWPionie, Qt::Key_E},
        {"Wyrównaj środki w po&ziomie", "środkami w poziomie", TWyrownanie::SrodkiWPoziomie, Qt::Key_M},
    };
    for (const auto& w : wyrownania)
        akcja(porty, QString::fromUtf8(w.Tekst), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key(w.Klawisz)),
              [this, w] {
                  ObsluzEdycje([this, w] { WyrownajZaznaczone(w.Jak); },
                               QStringLiteral("wyrównanie %1 portów %2")
                                   .arg(Zaznaczone.size())
                                   .arg(QString::fromUtf8(w.Nazwa)));
              });
    akcja(porty, QStringLiteral("Rozłóż równo w po&ziomie"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H),
          [this] {
              ObsluzEdycje([this] { RozlozZaznaczone(false); },
                           QStringLiteral("rozłożenie %1 portów w poziomie").arg(Zaznaczone.size()));
          });
    akcja(porty, QStringLiteral("Rozłóż równo w pi&onie"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V),
          [this] {
              ObsluzEdycje([this] { RozlozZaznaczone(true); },
                           QStringLiteral("rozłożenie %1 portów w pionie").arg(Zaznaczone.size()));
          });

    QMenu* widok = mnuGlowne->addMenu(QStringLiteral("&Widok"));
    akcja(widok, QStringLiteral("&Powiększ"), QKeySequence::ZoomIn, [this] { plotno->Powieksz(); });
    akcja(widok, QStringLiteral("P&omniejsz"), QKeySequence::ZoomOut, [this] { plotno->Pomniejsz(); });
    akcja(widok, QStringLiteral("&Cały widok"), QKeySequence(Qt::CTRL | Qt::Key_0),
          [this] { plotno->Dopasuj(); });
    akcja(widok, QStringLiteral("Skala &3 px/mm"), QKeySequence(Qt::CTRL | Qt::Key_1),
          [this] { plotno->UstawPowiekszenie(1); });
    QAction* powiekszenie = widok->addAction(QStringLiteral("Powiększanie kółkiem\tCtrl+kółko"));
    powiekszenie->setEnabled(false);
    widok->addSeparator();
    QAction* siatka = akcja(widok, QStringLiteral("&Siatka"), QKeySequence(Qt::CTRL | Qt::Key_G),
                            [this] { cbSiatka->click(); });
    siatka->setCheckable(true);
    connect(cbSiatka, &QCheckBox::toggled, siatka, &QAction::setChecked);

    // what changes the view or saves it is off while editing is (undo and redo follow the stack)
    for (QMenu* menu : {plik, menuEdycja, przesun, porty})
        for (QAction* a : menu->actions())
            if (a != actCofnij && a != actPonow && a != zamknij && a->isEnabled() && !a->isSeparator() &&
                !a->menu())
                FAkcjeEdycji.push_back(a);
}

void TMain::ObsluzEdycje(const std::function<void()>& AAkcja, const QString& ANazwa) {
    TStanWidoku przed = Stan();
    Obsluz(AAkcja);
    Zapamietaj(std::move(przed), ANazwa);
}

void TMain::Zapamietaj(TStanWidoku APrzed, const QString& ANazwa) {
    if (FOdtwarzanie)
        return;
    TStanWidoku po = Stan();
    if (!po.RownyEdycji(APrzed)) {
        const QString nazwa = ANazwa.isEmpty() ? NazwaEdycji(APrzed, po) : ANazwa;
        Historia->push(new TPolecenieEdycji(nazwa, std::move(APrzed), std::move(po),
                                            [this](const TStanWidoku& AStan) { Odtworz(AStan); }));
    }
    PokazZmiany();
}

TStanWidoku TMain::Stan() const {
    TStanWidoku stan;
    stan.Porty = Porty;
    stan.WolnePorty = WolnePorty;
    stan.RozmiarX = FRozmiarX;
    stan.RozmiarY = FRozmiarY;
    stan.Podklad = Podklad;
    stan.PodkladZrodlo = FPodkladZrodlo;
    stan.JestPodklad = JestPodklad;
    stan.PodkladZmieniony = PodkladZmieniony;
    stan.IdPodkladu = IdPodkladu;
    stan.ZapisyPodkladu = FZapisyPodkladu;
    for (const TPort& port : Zaznaczone)
        stan.Zaznaczone.push_back(port.idx);
    return stan;
}

void TMain::Odtworz(const TStanWidoku& AStan) {
    FOdtwarzanie = true;
    Anuluj();
    Porty = AStan.Porty;
    WolnePorty = AStan.WolnePorty;
    edMaksX->setText(AStan.RozmiarX);
    edMaksY->setText(AStan.RozmiarY);
    ZapamietajRozmiar();
    Podklad = AStan.Podklad;
    FPodkladZrodlo = AStan.PodkladZrodlo;
    JestPodklad = AStan.JestPodklad;
    if (AStan.ZapisyPodkladu == FZapisyPodkladu) {
        PodkladZmieniony = AStan.PodkladZmieniony;
        IdPodkladu = AStan.IdPodkladu;
    } else if (AStan.JestPodklad == FJestPodkladZapisany &&
               (!AStan.JestPodklad || AStan.KluczPodkladu() == FKluczPodkladuZapisanego)) {
        // a save since then stored this very picture (or its absence)
        PodkladZmieniony = false;
        IdPodkladu = IdPodkladuZapisany;
    } else {
        PodkladZmieniony = true;
        IdPodkladu = AStan.JestPodklad ? AStan.IdPodkladu : 0;
    }
    Zaznaczone.clear();
    for (const int idx : AStan.Zaznaczone)
        if (idx >= 0 && idx < static_cast<int>(Porty.size()))
            Zaznaczone.push_back(Porty[static_cast<std::size_t>(idx)]);
    Obsluz([this] {
        OdczytajRozmiar(FSzerokosc, FWysokosc);
        // the window keeps the size the user gave it unless the view's size changes
        if (imgZdjecie->Plotno().size() != QSize(FSzerokosc * Skala, FWysokosc * Skala))
            UlozObszary(FSzerokosc * Skala, FWysokosc * Skala);
        PoliczObszarZaznaczenia();
        RysujWidok();
        RysujZaznaczenie(true);
        OdswiezMenuPortow();
        RysujWolnePorty();
    });
    FOdtwarzanie = false;
}

void TMain::PokazZmiany() {
    if (!Wczytany) {
        lblZmiany->setText(QStringLiteral("Nie wczytano widoku"));
        lblZmiany->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
        return;
    }
    lblZmiany->setText(Zmodyfikowany ? QStringLiteral("Zmiany niezapisane") : QStringLiteral("Zapisano"));
    lblZmiany->setStyleSheet(Zmodyfikowany ? QStringLiteral("color: #b00000; font-weight: bold") : QString());
}

bool TMain::ZastosujWpisanyRozmiar(QString* ABlad) {
    if (edMaksX->text() == FRozmiarX && edMaksY->text() == FRozmiarY)
        return true;
    bool zastosowany = false;
    TStanWidoku przed = Stan();
    try {
        btnUstawRozmiarClick();
        ZapamietajRozmiar();
        zastosowany = true;
    } catch (const std::exception& e) {
        if (ABlad)
            *ABlad = QString::fromUtf8(e.what());
        else
            OknaDialogowe().Blad(this, QString::fromUtf8(e.what()));
    }
    Zapamietaj(std::move(przed), QString());
    return zastosowany;
}

void TMain::ZapamietajRozmiar() {
    FRozmiarX = edMaksX->text();
    FRozmiarY = edMaksY->text();
}

void TMain::ZapamietajZapisanyPodklad() {
    FJestPodkladZapisany = JestPodklad;
    FKluczPodkladuZapisanego = JestPodklad ? Stan().KluczPodkladu() : 0;
}

void TMain::Zapisz() {
    Anuluj();
    const bool podkladZmieniony = PodkladZmieniony;
    bool zapisany = false;
    Obsluz([&] { zapisany = btnZapiszClick(); });
    if (!zapisany) {
        PokazZmiany();
        return;
    }
    if (podkladZmieniony) {
        ++FZapisyPodkladu;
        ZapamietajZapisanyPodklad();
    }
    Historia->setClean();
    Zmodyfikowany = false;
    PokazZmiany();
    sbStan->showMessage(QStringLiteral("Zapisano widok urządzenia"), 3000);
}

void TMain::Anuluj() {
    if (TrybDodawania)
        btnZaznaczClick();
    FTrybRzedu = false;
    FPrzelaczanie = false;
    if (Przesuwanie || Ramka) {
        Przesuwanie = false;
        Ramka = false;
        PrzywrocKursorEkranu();
        Obsluz([this] {
            RysujWidok();
            RysujZaznaczenie(true);
        });
    }
    lblPolozenie->clear();
    unsetCursor();
}

void TMain::ZaznaczWszystko() {
    Anuluj();
    Zaznaczone = Porty;
    Obsluz([this] { ZapiszZaznaczone(Zaznaczone); });
}

void TMain::PrzesunKlawiszem(int ADxMm, int ADyMm) {
    if (Zaznaczone.empty() || Przesuwanie)
        return;
    // the selection moves as a whole and stops at the view's edges
    const int szer = imgZdjecie->Plotno().width() / Skala, wys = imgZdjecie->Plotno().height() / Skala;
    int dx = ADxMm, dy = ADyMm;
    for (const TPort& port : Zaznaczone) {
        dx = std::clamp(dx, std::min(0, -port.x), std::max(0, szer - port.x - port.w));
        dy = std::clamp(dy, std::min(0, -port.y), std::max(0, wys - port.y - port.h));
    }
    if (dx == 0 && dy == 0) {
        sbStan->showMessage(QStringLiteral("Zaznaczone porty są przy krawędzi widoku"), 3000);
        return;
    }
    std::vector<TPort> porty = Zaznaczone;
    for (TPort& port : porty) {
        port.x += dx;
        port.y += dy;
    }
    ZapiszZaznaczone(porty);
    Zmodyfikowany = true;
}

void TMain::WyrownajZaznaczone(TWyrownanie AJak) {
    std::vector<TPort> porty = Zaznaczone;
    Wyrownaj(porty, AJak);
    const bool zmiana = porty != Zaznaczone;
    ZapiszZaznaczone(porty);
    if (zmiana)
        Zmodyfikowany = true;
}

void TMain::RozlozZaznaczone(bool APionowo) {
    if (Zaznaczone.size() < 3) {
        sbStan->showMessage(QStringLiteral("Do rozłożenia trzeba zaznaczyć co najmniej trzy porty"), 3000);
        return;
    }
    std::vector<TPort> porty = Zaznaczone;
    Rozloz(porty, APionowo);
    ZapiszZaznaczone(porty);
    Zmodyfikowany = true;
}

void TMain::KopiujRozmiar() {
    if (Zaznaczone.empty())
        return;
    const TPort& port = Zaznaczone.front();
    FJestSchowek = true;
    FSchowekW = port.w;
    FSchowekH = port.h;
    FSchowekKod = KodRodzaju(port.telekom, port.para_cu);
    sbStan->showMessage(QStringLiteral("Skopiowano rozmiar %1 × %2 mm i rodzaj: %3")
                            .arg(FSchowekW)
                            .arg(FSchowekH)
                            .arg(NazwaRodzaju(FSchowekKod)),
                        5000);
}

void TMain::WklejRozmiar() {
    if (!FJestSchowek || Zaznaczone.empty())
        return;
    // The kind is the port's identity with its element port and is not pasted; a port that
    // would reach beyond the view moves in so that it fits.
    const int szer = imgZdjecie->Plotno().width() / Skala, wys = imgZdjecie->Plotno().height() / Skala;
    if (FSchowekW > szer || FSchowekH > wys)
        throw std::runtime_error(QStringLiteral("Port %1 × %2 mm nie mieści się w widoku")
                                     .arg(FSchowekW)
                                     .arg(FSchowekH)
                                     .toStdString());
    std::vector<TPort> porty = Zaznaczone;
    for (TPort& port : porty) {
        port.w = FSchowekW;
        port.h = FSchowekH;
        port.wm = port.w * Skala;
        port.hm = port.h * Skala;
        port.x = std::min(port.x, szer - port.w);
        port.y = std::min(port.y, wys - port.h);
    }
    ZapiszZaznaczone(porty);
    Zmodyfikowany = true;
}

void TMain::btnRzadClick() {
    Anuluj();
    if (WolnePorty.empty()) {
        OknaDialogowe().Komunikat(this, QStringLiteral("Wszystkie porty urządzenia są już na widoku"));
        return;
    }
    frmRzadPortow->Przygotuj(WolnePorty, FJestSchowek ? FSchowekW : 10, FJestSchowek ? FSchowekH : 8);
    if (OknaDialogowe().PokazModalnie(*frmRzadPortow) != QDialog::Accepted)
        return;
    const TUstawieniaRzedu& u = frmRzadPortow->Ustawienia();
    FRzad.clear();
    QStringList bledne;
    for (const std::size_t i : PortyRzedu(WolnePorty, u.Pierwszy, u.Liczba)) {
        FRzad.push_back(WolnePorty[i]);
        if (const QString blad = BladNumeruPortu(WolnePorty[i].nr); !blad.isEmpty())
            bledne << QStringLiteral("port elementu o id %1: %2").arg(WolnePorty[i].port_id).arg(blad);
    }
    // a row is placed whole or not at all
    if (!bledne.isEmpty()) {
        FRzad.clear();
        throw std::runtime_error(
            (QStringLiteral("Rzędu nie można wstawić, nie wszystkie jego porty można umieścić na widoku:\n") +
             bledne.join(QLatin1Char('\n')))
                .toStdString());
    }
    FRzadW = u.W;
    FRzadH = u.H;
    FRzadPodzialka = u.Podzialka;
    FRzadPionowo = u.Pionowo;
    FTrybRzedu = true;
    setCursor(Kursor(1));
    sbStan->showMessage(
        QStringLiteral("Kliknij na widoku, gdzie ma stanąć pierwszy port rzędu (Esc: rezygnacja)"));
}

void TMain::WstawRzad(const QPoint& AP) {
    FTrybRzedu = false;
    unsetCursor();
    sbStan->clearMessage();
    const QPoint start(Zaokraglij(AP.x() / 3.0), Zaokraglij(AP.y() / 3.0));
    const std::vector<QPoint> pozycje =
        PozycjeRzedu(start, static_cast<int>(FRzad.size()), FRzadPodzialka, FRzadPionowo);
    const QRect widok(0, 0, imgZdjecie->Plotno().width() / Skala, imgZdjecie->Plotno().height() / Skala);
    for (const QPoint& p : pozycje)
        if (!widok.contains(QRect(p, QSize(FRzadW, FRzadH)))) {
            OknaDialogowe().Ostrzezenie(
                this, QStringLiteral("Rząd %1 portów od %2, %3 mm nie mieści się w widoku; nic nie wstawiono")
                          .arg(FRzad.size())
                          .arg(start.x())
                          .arg(start.y()));
            return;
        }
    // each port is placed as a picked port is, so the free list and the menu follow
    for (std::size_t i = 0; i < FRzad.size(); ++i) {
        const auto wolny = std::find(WolnePorty.begin(), WolnePorty.end(), FRzad[i]);
        if (wolny == WolnePorty.end())
            continue;
        WybierzPortZMenu(static_cast<int>(wolny - WolnePorty.begin()));
        UmiescPort(pozycje[i] * Skala, true, FRzadW, FRzadH);
    }
    Zaznaczone.clear();
    for (std::size_t i = Porty.size() - std::min(Porty.size(), FRzad.size()); i < Porty.size(); ++i)
        Zaznaczone.push_back(Porty[i]);
    ZapiszZaznaczone(Zaznaczone);
    FRzad.clear();
}

void TMain::Eksportuj(const QString& ARozszerzenie) {
    Anuluj();
    // the face as it is shown: a size typed but not applied is applied first
    if (!ZastosujWpisanyRozmiar())
        return;
    TTwarzUrzadzenia twarz;
    twarz.W = FSzerokosc;
    twarz.H = FWysokosc;
    twarz.Porty = Porty;
    if (JestPodklad)
        twarz.Podklad = Podklad;
    twarz.Rodzaj = FPodpis;
    twarz.Nazwa = qUrzadzenie->Active() && !qUrzadzenie->Eof() ? Tekst(qUrzadzenie->Field("NR")) : QString();
    twarz.Widok = windowTitle().section(QStringLiteral(" - "), 1);
    twarz.Data = QDate::currentDate();
    const QString filtr = ARozszerzenie == QLatin1String("pdf")   ? QStringLiteral("Dokument PDF (*.pdf)")
                          : ARozszerzenie == QLatin1String("png") ? QStringLiteral("Obraz PNG (*.png)")
                                                                  : QStringLiteral("Rysunek SVG (*.svg)");
    QString nazwa =
        (twarz.Nazwa.isEmpty() ? QStringLiteral("widok") : twarz.Nazwa) + QLatin1Char('.') + ARozszerzenie;
    nazwa.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    QString plik = OknaDialogowe().ZapiszPlik(this, filtr, nazwa);
    if (plik.isEmpty())
        return;
    if (QFileInfo(plik).suffix().isEmpty())
        plik += QLatin1Char('.') + ARozszerzenie;
    EksportujTwarz(twarz, plik);
    sbStan->showMessage(QStringLiteral("Zapisano %1").arg(QFileInfo(plik).fileName()), 5000);
}

void TMain::PokazPolozenie(const QPoint& AP) {
    const bool naWidoku = imgZdjecie->ObszarPlotna().contains(AP);
    if (Przesuwanie && !Zaznaczone.empty() && !naWidoku) {
        lblPolozenie->setText(QStringLiteral("Poza widokiem: upuszczone porty zostaną na swoim miejscu"));
        plotno->PokazPolozenie(-1, -1);
        return;
    }
    if ((TrybDodawania || FPrzeciaganie) && naWidoku) {
        // where the click or the drop will put the picked port
        const QPoint miejsce = MiejsceUmieszczenia(AP, 10, 8);
        lblPolozenie->setText(QStringLiteral("Port %1 stanie w x = %2 mm, y = %3 mm")
                                  .arg(NowyPort.nr)
                                  .arg(miejsce.x())
                                  .arg(miejsce.y()));
        plotno->PokazPolozenie(miejsce.x(), miejsce.y());
        return;
    }
    if (Przesuwanie && !Zaznaczone.empty()) {
        // the dragged selection's top-left corner where the drop would put it
        const std::vector<TPort> porty = PoPrzesunieciu(AP - PoczatekPrzesuwania);
        int x = porty.front().x, y = porty.front().y;
        for (const TPort& port : porty) {
            x = std::min(x, port.x);
            y = std::min(y, port.y);
        }
        lblPolozenie->setText(QStringLiteral("Przesuwanie: x = %1 mm, y = %2 mm").arg(x).arg(y));
        plotno->PokazPolozenie(x, y);
        return;
    }
    if (!naWidoku) {
        lblPolozenie->clear();
        plotno->PokazPolozenie(-1, -1);
        return;
    }
    const double x = AP.x() / 3.0, y = AP.y() / 3.0;
    lblPolozenie->setText(QStringLiteral("x = %1 mm, y = %2 mm").arg(Zaokraglij(x)).arg(Zaokraglij(y)));
    plotno->PokazPolozenie(x, y);
}

void TMain::PrzelaczZaznaczenie(const QPoint& AP) {
    for (const TPort& port : Porty) {
        if (!(port.x * Skala <= AP.x() && AP.x() <= port.x * Skala + port.wm && port.y * Skala <= AP.y() &&
              AP.y() <= port.y * Skala + port.hm))
            continue;
        const auto zaznaczony = std::find_if(Zaznaczone.begin(), Zaznaczone.end(),
                                             [&](const TPort& AInny) { return AInny.idx == port.idx; });
        if (zaznaczony != Zaznaczone.end())
            Zaznaczone.erase(zaznaczony);
        else
            Zaznaczone.push_back(port);
    }
    std::sort(Zaznaczone.begin(), Zaznaczone.end(),
              [](const TPort& A, const TPort& B) { return A.idx < B.idx; });
    ZapiszZaznaczone(Zaznaczone);
}

void TMain::DopasujOkno() {
    // the window shows the whole view where the screen allows it; scroll bars show the rest
    const int pasek = std::min(imgWolnePorty->height(), 4 * WysokoscKomorki) +
                      (imgWolnePorty->width() > plotno->Przewijanie()->viewport()->width()
                           ? style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                           : 0);
    sbWolnePorty->setFixedHeight(pasek);
    const QSize widok = plotno->PotrzebnyRozmiar() + QSize(2, 2);
    QSize okno(std::max(widok.width(), MinSzerokoscOkna), mnuGlowne->sizeHint().height() + GoraObrazu +
                                                              widok.height() + 5 + pasek +
                                                              sbStan->sizeHint().height());
    if (const QScreen* ekran = screen())
        okno = okno.boundedTo(ekran->availableGeometry().size() - QSize(16, 48));
    resize(okno);
}

// ---------------------------------------------------------------------------------------
// Saving

bool TMain::btnZapiszClick() {
    if (!Wczytany) {
        OknaDialogowe().Ostrzezenie(this, lblBladWczytania->text());
        return false;
    }
    // A failed save leaves the database as it was (everything runs in one transaction that
    // is rolled back) and the editor modified, with the ids it had before.
    const int idWidokuPrzed = IdWidoku, idPodkladuPrzed = IdPodkladu;
    const auto wycofaj = [&](const QString& AKomunikat) {
        try {
            OracleSession->Rollback();
        } catch (const std::exception&) {
        }
        try {
            if (sesNmtSystem->Connected())
                sesNmtSystem->Rollback();
        } catch (const std::exception&) {
        }
        IdWidoku = idWidokuPrzed;
        IdPodkladu = idPodkladuPrzed;
        OknaDialogowe().Ostrzezenie(this, AKomunikat);
        return false;
    };

    // A size typed but not applied is applied first, as one edit that can be undone; a size
    // that cannot be applied is refused before anything is written. Every other failure is
    // the database's, and its own words go with the message.
    QString bladRozmiaru;
    if (!ZastosujWpisanyRozmiar(&bladRozmiaru)) {
        OknaDialogowe().Ostrzezenie(this, TekstWymiary + QStringLiteral("\n\n") + bladRozmiaru);
        return false;
    }
    std::vector<int> wierszePortow;
    try {
        // Someone else saved the view since this editor read it (or last saved it): nothing is
        // written, and the user chooses between the stored view and the edits in this window.
        if (const QString zmiany = OpiszZmiany(FWidokWczytany, WidokWBazie()); !zmiany.isEmpty()) {
            try {
                OracleSession->Rollback();
            } catch (const std::exception&) {
            }
            if (OknaDialogowe().Pytanie(
                    this,
                    QStringLiteral("Widok zmienił się w bazie od wczytania: ") + zmiany +
                        QStringLiteral(
                            ".\nNic nie zapisano.\n\nWczytać widok ponownie z bazy? Tak: zmiany w tym "
                            "oknie przepadną. Nie: edycja trwa dalej, a zapis będzie możliwy po "
                            "ponownym wczytaniu."),
                    QStringLiteral("Zapis widoku urządzenia")))
                QTimer::singleShot(0, this, [this] { WczytajPonownie(); });
            return false;
        }
        ZapiszPodklad();
        ZapiszWidok();
        const bool skanyDoZatwierdzenia = PodkladZmieniony && IdPodkladuZapisany > 0 && UsunStaryPodklad();
        wierszePortow = ZapiszPorty();
        OracleSession->Commit();
        // the scanned files go only once the picture row is gone for good
        if (skanyDoZatwierdzenia) {
            try {
                sesNmtSystem->Commit();
            } catch (const std::exception&) {
            }
        }
    } catch (const std::exception& e) {
        return wycofaj(TekstBladZapisu + QStringLiteral("\n\n") + QString::fromUtf8(e.what()));
    }

    Zmodyfikowany = false;
    PodkladZmieniony = false;
    IdPodkladuZapisany = IdPodkladu;
    // each port now stands for the row it was saved to
    for (std::size_t i = 0; i < Porty.size(); ++i)
        Porty[i].port_id = wierszePortow[i];
    for (TPort& kopia : Zaznaczone)
        kopia.port_id = Porty[static_cast<std::size_t>(kopia.idx)].port_id;
    qWidok_urz->Close();
    qWidok_urz->Open();
    qWidokPorty->SetVariable("ID_WIDOK", IdWidoku);
    qWidokPorty->Close();
    qWidokPorty->Open();
    FWidokWczytany = ZapamietanyWidok();
    ZakonczOdczyt();
    return true;
}

namespace {

// A port row as text, for comparing rows read at two times.
QString WierszPortu(int AId, const QString& ANr, const std::function<QString(const char*)>& ALiczba,
                    int AKod) {
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(AId)
        .arg(ANr, ALiczba("pozycja_x"), ALiczba("pozycja_y"), ALiczba("rozmiar_x"), ALiczba("rozmiar_y"))
        .arg(AKod);
}

} // namespace

TWidokZapisany TMain::ZapamietanyWidok() const {
    TWidokZapisany widok;
    if (IdWidoku == 0 || !qWidok_urz->Active() || qWidok_urz->Eof())
        return widok;
    widok.Istnieje = true;
    widok.Szerokosc = qWidok_urz->FieldAsFloat("SZEROKOSC");
    widok.Wysokosc = qWidok_urz->FieldAsFloat("WYSOKOSC");
    widok.IdPodkladu = qWidok_urz->FieldIsNull("ID_PODKLAD") ? 0 : qWidok_urz->FieldAsInteger("ID_PODKLAD");
    const auto liczba = [this](const char* APole) {
        return qWidokPorty->FieldIsNull(APole) ? QStringLiteral("null")
                                               : QString::number(qWidokPorty->FieldAsFloat(APole), 'g', 15);
    };
    for (qWidokPorty->First(); !qWidokPorty->Eof(); qWidokPorty->Next())
        widok.Porty.push_back({qWidokPorty->FieldAsInteger("id"),
                               WierszPortu(qWidokPorty->FieldAsInteger("id"), Tekst(qWidokPorty->Field("nr")),
                                           liczba, qWidokPorty->FieldAsInteger("b_rodzaj"))});
    std::sort(widok.Porty.begin(), widok.Porty.end());
    return widok;
}

TWidokZapisany TMain::WidokWBazie() {
    TWidokZapisany widok;
    if (IdWidoku == 0) {
        // a view not stored yet: nobody may have created it in the meantime
        TOracleQuery blokada(OracleSession.get());
        blokada.SetSQL(SqlZablokujPowiazania);
        blokada.SetVariable("id_passport_type", TypPaszportu);
        blokada.SetVariable("id_element", IdElementu);
        Wykonaj(blokada);
        TOracleQuery q(OracleSession.get());
        q.SetSQL(SqlWidok_urz);
        q.SetVariable("WU_TYP", TypWidoku);
        q.SetVariable("ID_PASSPORT_TYPE", TypPaszportu);
        q.SetVariable("ID_ELEMENT", IdElementu);
        q.Execute();
        widok.Istnieje = !q.Eof();
        return widok;
    }
    TOracleQuery blokada(OracleSession.get());
    blokada.SetSQL(SqlZablokujWidok);
    blokada.SetVariable("id", IdWidoku);
    Wykonaj(blokada);
    TOracleQuery q(OracleSession.get());
    q.SetSQL(SqlWidokZapisany);
    q.SetVariable("id", IdWidoku);
    q.Execute();
    if (q.Eof())
        return widok;
    widok.Istnieje = true;
    widok.Szerokosc = q.FieldAsFloat("szerokosc");
    widok.Wysokosc = q.FieldAsFloat("wysokosc");
    widok.IdPodkladu = q.FieldIsNull("id_podklad") ? 0 : q.FieldAsInteger("id_podklad");
    q.Close();
    TOracleQuery porty(OracleSession.get());
    porty.SetSQL(SqlWidokPorty);
    porty.SetVariable("ID_WIDOK", IdWidoku);
    const auto liczba = [&porty](const char* APole) {
        return porty.FieldIsNull(APole) ? QStringLiteral("null")
                                        : QString::number(porty.FieldAsFloat(APole), 'g', 15);
    };
    for (porty.Execute(); !porty.Eof(); porty.Next())
        widok.Porty.push_back(
            {porty.FieldAsInteger("id"), WierszPortu(porty.FieldAsInteger("id"), Tekst(porty.Field("nr")),
                                                     liczba, porty.FieldAsInteger("b_rodzaj"))});
    std::sort(widok.Porty.begin(), widok.Porty.end());
    return widok;
}

void TMain::ZakonczOdczyt() {
    // The data sets keep their rows; the read transaction the embedded database opened for
    // them must not hold the file locked against other writers while the user edits.
    try {
        if (OracleSession->Connected())
            OracleSession->Commit();
    } catch (const std::exception&) {
    }
}

void TMain::ZapiszPodklad() {
    if (!PodkladZmieniony || !JestPodklad)
        return;
    QByteArray jpeg;
    QBuffer bufor(&jpeg);
    bufor.open(QIODevice::WriteOnly);
    if (!Podklad.save(&bufor, "JPG"))
        throw std::runtime_error("Nie można zapisać podkładu w formacie JPEG");
    IdPodkladu = NoweId(OracleSession.get(), SqlPodkladZapisId);
    char nazwa[40];
    std::snprintf(nazwa, sizeof nazwa, "VORN_WZOR_%020d.jpg", IdPodkladu);
    TOracleQuery qPodkladZapis(OracleSession.get());
    qPodkladZapis.SetSQL(SqlPodkladZapis);
    qPodkladZapis.SetVariable("id", IdPodkladu);
    qPodkladZapis.SetVariable("nazwa_pliku", nazwa);
    qPodkladZapis.SetBlob("obraz", TBlob(jpeg.begin(), jpeg.end()));
    Wykonaj(qPodkladZapis);
}

void TMain::ZapiszWidok() {
    const int w = FSzerokosc, h = FWysokosc;
    const auto ustawPodklad = [this](TOracleQuery& AQuery) {
        if (JestPodklad)
            AQuery.SetVariable("id_podklad", IdPodkladu);
        else
            AQuery.SetNull("id_podklad");
    };
    if (IdWidoku != 0) {
        TOracleQuery qWzorUrzadzeniaZapis(OracleSession.get());
        qWzorUrzadzeniaZapis.SetSQL(SqlWzorUrzadzeniaZapis);
        qWzorUrzadzeniaZapis.ClearVariables();
        qWzorUrzadzeniaZapis.SetVariable("ID", IdWidoku);
        qWzorUrzadzeniaZapis.SetVariable("szerokosc", static_cast<double>(w));
        qWzorUrzadzeniaZapis.SetVariable("wysokosc", static_cast<double>(h));
        ustawPodklad(qWzorUrzadzeniaZapis);
        Wykonaj(qWzorUrzadzeniaZapis);
        return;
    }
    // The view is created with its own statements, so a failure leaves nothing half-changed.
    IdWidoku = NoweId(OracleSession.get(), SqlWidokNoweId);
    const int idPowiazania = NoweId(OracleSession.get(), SqlPowiazanieNoweId);
    TOracleQuery qWidok(OracleSession.get());
    qWidok.SetSQL(SqlWidokWstaw);
    qWidok.SetVariable("ID", IdWidoku);
    qWidok.SetVariable("WU_TYP", TypWidoku);
    qWidok.SetVariable("szerokosc", static_cast<double>(w));
    qWidok.SetVariable("wysokosc", static_cast<double>(h));
    ustawPodklad(qWidok);
    Wykonaj(qWidok);
    TOracleQuery qPowiazanie(OracleSession.get());
    qPowiazanie.SetSQL(SqlPowiazanieWstaw);
    qPowiazanie.SetVariable("id", idPowiazania);
    qPowiazanie.SetVariable("id_passport_type", TypPaszportu);
    qPowiazanie.SetVariable("id_element", IdElementu);
    qPowiazanie.SetVariable("id_widok", IdWidoku);
    Wykonaj(qPowiazanie);
}

bool TMain::UsunStaryPodklad() {
    TOracleQuery qSprawdzObraz(OracleSession.get());
    qSprawdzObraz.SetSQL(SqlSprawdzObraz);
    qSprawdzObraz.SetVariable("id_podklad", IdPodkladuZapisany);
    qSprawdzObraz.Execute();
    // a picture that another view still shows stays
    if (qSprawdzObraz.FieldAsInteger("sumliczba") != 0)
        return false;

    bool skanyUsuniete = false;
    try {
        TOracleQuery qNazwaPliku(OracleSession.get());
        qNazwaPliku.SetSQL(SqlNazwaPliku);
        qNazwaPliku.SetVariable("podklad_id", IdPodkladuZapisany);
        qNazwaPliku.Execute();
        const std::string nazwa = qNazwaPliku.Eof() ? std::string() : qNazwaPliku.Field("nazwa_pliku");
        // without a proper file name the pattern would match scans of other pictures
        if (nazwa.size() > 4) {
            if (!sesNmtSystem->Connected())
                sesNmtSystem->LogOn();
            TOracleQuery qFsId(sesNmtSystem.get());
            qFsId.SetSQL(SqlFsId);
            qFsId.SetVariable("wzorzec", nazwa.substr(0, nazwa.size() - 4) + ".%");
            std::vector<int> skany;
            for (qFsId.Execute(); !qFsId.Eof(); qFsId.Next())
                skany.push_back(qFsId.FieldAsInteger("id"));
            qFsId.Close();
            TOracleQuery qFsUsun(sesNmtSystem.get());
            qFsUsun.SetSQL(SqlFsUsun);
            for (const int id : skany) {
                qFsUsun.SetVariable("scan_id", id);
                Wykonaj(qFsUsun);
            }
            skanyUsuniete = !skany.empty();
        }
        TOracleQuery qUsunObraz(OracleSession.get());
        qUsunObraz.SetSQL(SqlUsunObraz);
        qUsunObraz.SetVariable("id_podklad", IdPodkladuZapisany);
        Wykonaj(qUsunObraz);
    } catch (const std::exception&) {
        // the clean-up is best effort: nothing of it is kept when a step fails
        try {
            if (sesNmtSystem->Connected())
                sesNmtSystem->Rollback();
        } catch (const std::exception&) {
        }
        return false;
    }
    return skanyUsuniete;
}

std::vector<int> TMain::ZapiszPorty() {
    std::vector<TWierszPortu> porty;
    for (const TPort& port : Porty)
        porty.push_back({port.port_id, port.nr, KodRodzaju(port.telekom, port.para_cu)});
    const TPrzydzial przydzial = PrzydzielWiersze(porty, WierszeWidoku());
    std::vector<int> wiersze = przydzial.Wiersze;
    for (std::size_t i = 0; i < Porty.size(); ++i) {
        const TPort& port = Porty[i];
        if (wiersze[i] != 0) {
            TOracleQuery qPortyUpdate(OracleSession.get());
            qPortyUpdate.SetSQL(SqlPortyUpdate);
            qPortyUpdate.SetVariable("pozycja_x", port.x);
            qPortyUpdate.SetVariable("pozycja_y", port.y);
            qPortyUpdate.SetVariable("rozmiar_x", port.w);
            qPortyUpdate.SetVariable("rozmiar_y", port.h);
            qPortyUpdate.SetVariable("port_id", wiersze[i]);
            Wykonaj(qPortyUpdate);
            continue;
        }
        wiersze[i] = NoweId(OracleSession.get(), SqlPortNoweId);
        TOracleQuery qPortyInsert(OracleSession.get());
        qPortyInsert.SetSQL(SqlPortyInsert);
        qPortyInsert.SetVariable("id", wiersze[i]);
        qPortyInsert.SetVariable("id_widok", IdWidoku);
        qPortyInsert.SetVariable("nr", port.nr.toStdString());
        qPortyInsert.SetVariable("pozycja_x", port.x);
        qPortyInsert.SetVariable("pozycja_y", port.y);
        qPortyInsert.SetVariable("rozmiar_x", port.w);
        qPortyInsert.SetVariable("rozmiar_y", port.h);
        qPortyInsert.SetVariable("b_rodzaj", porty[i].Kod);
        Wykonaj(qPortyInsert);
    }
    // the rows of ports that went back to the free list
    for (const int id : przydzial.BezPortu) {
        TOracleQuery qPortyDelete(OracleSession.get());
        qPortyDelete.SetSQL(SqlPortyDelete);
        qPortyDelete.SetVariable("port_id", id);
        Wykonaj(qPortyDelete);
    }
    return wiersze;
}

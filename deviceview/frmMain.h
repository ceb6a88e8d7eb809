// The device view editor: the front view of one device, device template, switchboard or
// switchboard template with its port rectangles in whole millimetres, shown at 3 pixels
// per millimetre over an optional picture, and saved back to the host database.
#pragma once

#include "FormatLiczb.h"
#include "InstrukcjeWidoku.h"
#include "OracleData.h"
#include "PortyWidoku.h"

#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class ISchemaManager;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollArea;
class QStatusBar;
class QToolButton;
class QUndoStack;
class TLegendaRodzajow;
class TObraz;
class TPlotnoWidoku;
class TfrmRzadPortow;
class TfrmWlasciwosciPortu;
struct TStanWidoku;
enum class TWyrownanie;
struct TWierszPortu;

// Reads a Windows cursor file; the default arrow when it cannot be read.
QCursor WczytajKursor(const QString& APlik);

// True for the four element kinds of the first parameter ("WZOR_URZ", "WZOR_PRZEL",
// "URZADZENIE", "PRZELACZNICA"), compared exactly.
bool ZnanyRodzajElementu(const QString& ARodzaj);

class TMain : public QWidget {
    Q_OBJECT
public:
    // The host is created only when the load needs it (all four parameters given).
    using TTworcaHosta = std::function<std::shared_ptr<ISchemaManager>()>;

    TMain(const QStringList& AParametry, TTworcaHosta ATworcaHosta, QWidget* AParent = nullptr);
    ~TMain() override;

    // Controls
    QToolButton* btnZapisz;
    QLabel* lblRozmiar;
    QLineEdit* edMaksX;
    QLabel* lblX;
    QLineEdit* edMaksY;
    QPushButton* btnUstawRozmiar;
    QToolButton* btnDodajPort;
    QToolButton* btnDodajZdjecie;
    QCheckBox* cbSiatka;
    QToolButton* btnZaznacz;
    QToolButton* btnKopiuj;
    QToolButton* btnUsun;
    QToolButton* btnWlasciwosci;
    TObraz* imgZdjecie;
    TObraz* imgWolnePorty;
    QLabel* lblBladWczytania; // why editing is off, below the free-ports strip
    QMenu* pmDodajPort;
    QMenu* pmUsunObraz;
    QAction* Usu1;
    TfrmWlasciwosciPortu* frmWlasciwosciPortu;
    static const QString FiltrZdjec; // filter of the picture file dialog

    // Menus, canvas and status bar around the design's controls
    QMenuBar* mnuGlowne;
    QWidget* pnlNarzedzia; // the row of buttons and size boxes
    TPlotnoWidoku* plotno; // imgZdjecie zoomed and scrolled, with rulers
    QScrollArea* sbWolnePorty;
    QStatusBar* sbStan;
    QLabel* lblPolozenie; // the mouse or the dragged selection in mm
    QLabel* lblZmiany;    // unsaved changes
    TLegendaRodzajow* lgRodzaje;
    QUndoStack* Historia; // every edit, for undo and redo
    QAction* actCofnij;
    QAction* actPonow;
    QAction* actZapisz;
    TfrmRzadPortow* frmRzadPortow;

    // Editor state
    std::vector<TPort> Porty;
    std::vector<TPort> Zaznaczone; // copies, in ascending idx
    std::vector<TPustyPort> WolnePorty;
    TPustyPort NowyPort;
    bool TrybDodawania = false;
    bool Przesuwanie = false;
    bool Ramka = false;
    bool PoDwukliku = false;
    TObszar ObszarZaznaczenia;
    QPoint PoczatekPrzesuwania;
    QPoint PoczatekRamki;
    bool Zmodyfikowany = false;
    QImage Podklad;
    bool JestPodklad = false;
    bool PodkladZmieniony = false;
    int IdPodkladu = 0;
    int IdPodkladuZapisany = 0;
    int IdElementu = 0;
    int TypPaszportu = 0;
    int TypWidoku = 0;
    int IdWidoku = 0;
    int LiczbaPortowUrzadzenia = 0;
    int KomorekWWierszu = 0;
    TFormatLiczb FormatLiczb;
    // The load ran to its end; until then (and for good after a failed load) editing and
    // saving are off, so that nothing half-read can be written over the stored view.
    bool Wczytany = false;

    // Sessions and the data sets that stay open for saving
    std::unique_ptr<TOracleSession> OracleSession;
    std::unique_ptr<TOracleSession> sesNmtSystem;
    std::unique_ptr<TOracleDataSet> qUrzadzenie;
    std::unique_ptr<TOracleDataSet> qUrzadzeniePorty;
    std::unique_ptr<TOracleDataSet> qWidok_urz;
    std::unique_ptr<TOracleDataSet> qWidokPorty;

    // Loading (runs when the window is first shown)
    void Wczytaj();
    // Drops the view and its edits and reads it again from the database.
    void WczytajPonownie();
    void ZastosujRozmiar();

    // Drawing
    void RysujSiatke();
    void RysujWidok();
    void RysujWolnePorty();
    void RysujZaznaczenie(bool ANumery);
    // A port's outline and, when asked, its number centred in it, in the current pen and font.
    void RysujPort(const TPort& APort, bool ANumer);
    void OdswiezMenuPortow();
    bool ZaznaczWPunkcie(const QPoint& AP);

    // Editing; the pixel points are those of imgZdjecie and imgWolnePorty
    void WybierzPortZMenu(int AIndeks);
    void imgZdjecieMouseDown(const QPoint& AP);
    void imgZdjecieMouseMove(const QPoint& AP);
    void imgZdjecieMouseUp(const QPoint& AP);
    void imgZdjecieDblClick(const QPoint& AP);
    void imgZdjecieDragDrop(const QPoint& AP);
    void imgWolnePortyMouseDown(const QPoint& AP);
    void imgWolnePortyMouseMove(const QPoint& AP, bool ALewyPrzycisk);
    void imgWolnePortyMouseUp(const QPoint& AGlobalny);
    void btnZaznaczClick();
    void btnUsunClick();
    void btnWlasciwosciClick();
    void btnUstawRozmiarClick();
    void edMaksEnter();
    void RysujPoZmianieRozmiaru();
    void btnDodajZdjecieClick();
    void WczytajZdjecie(const QString& APlik);
    void Usu1Click();

    // Saving; False when nothing was stored (the message has been shown)
    bool btnZapiszClick();

    // Cursor 1 ("portn.cur") and 2 ("portc.cur"); the arrow when not loaded
    QCursor Kursor(int ANumer) const;

    // Editing beyond the design: undo, keys, rows, alignment, size clipboard, export
    TStanWidoku Stan() const;
    void Odtworz(const TStanWidoku& AStan);
    void Zapisz(); // Ctrl+S and btnZapisz: a save after which undo still works
    void Anuluj(); // Esc: adding, dragging, a band or a row waiting for its place
    void ZaznaczWszystko();
    void PrzesunKlawiszem(int ADxMm, int ADyMm);
    void WyrownajZaznaczone(TWyrownanie AJak);
    void RozlozZaznaczone(bool APionowo);
    void KopiujRozmiar();
    void WklejRozmiar();
    void btnRzadClick();
    void WstawRzad(const QPoint& AP);
    void Eksportuj(const QString& ARozszerzenie);
    bool TrybRzedu() const { return FTrybRzedu; }

protected:
    void showEvent(QShowEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;

private:
    QStringList FParametry;
    TTworcaHosta FTworcaHosta;
    std::shared_ptr<ISchemaManager> FHost;
    QString FPodpis; // caption of the element kind
    bool FPokazany = false;
    bool FPrzeciaganie = false; // a free port is dragged from the strip
    bool FKursorEkranu = false;
    TPustyPort FWybranyWolny;           // the free-list entry of NowyPort
    QStringList FOstrzezenia;           // ports whose stored numbers break the rules, found by the load
    bool FPionowoWysokosc = false;      // the view's vertical axis is the element's height (front, rear)
    QStringList FPrzesunieteWczytaniem; // ports the load moved into the view, and how far
    QString FOstrzezeniaObrazu;         // why the stored picture could not be read
    QImage FPodkladZrodlo;              // the picture as read; Podklad is it at the view's size
    QCursor FKursorPortN, FKursorPortC;
    std::vector<QAction*> FAkcjeEdycji;   // off while editing is off
    QString FRozmiarX, FRozmiarY;         // the size boxes as last applied
    int FSzerokosc = 483, FWysokosc = 44; // the applied size in mm: drawn, exported and saved
    bool FOdtwarzanie = false;            // an undo or redo is restoring a state
    bool FPrzelaczanie = false;           // a Shift/Ctrl press adds to the selection or takes from it
    bool FTrybRzedu = false;              // a row of ports waits for the click that places it
    std::vector<TPustyPort> FRzad;
    int FRzadW = 10, FRzadH = 8;
    double FRzadPodzialka = 0;
    bool FRzadPionowo = false;
    bool FJestSchowek = false; // a copied port size
    int FSchowekW = 0, FSchowekH = 0, FSchowekKod = 0;
    // the stored picture, to tell whether a restored state changes it
    int FZapisyPodkladu = 0;
    bool FJestPodkladZapisany = false;
    qint64 FKluczPodkladuZapisanego = 0;

    void UtworzKontrolki();
    void UtworzMenu();
    // Runs an edit as Obsluz does and puts it on the undo stack when it changed anything.
    void ObsluzEdycje(const std::function<void()>& AAkcja, const QString& ANazwa = QString());
    void Zapamietaj(TStanWidoku APrzed, const QString& ANazwa);
    void PokazZmiany();
    void ZapamietajZapisanyPodklad();
    void ZapamietajRozmiar();
    // A size typed into the boxes but not applied is applied (checked, ports clamped, one
    // edit on the undo stack). False when it cannot be: the reason goes to ABlad, or to the
    // error box without it.
    bool ZastosujWpisanyRozmiar(QString* ABlad = nullptr);
    // The selection after a drag by APiksele, clamped port by port to the view; the ports
    // of the preview and of the drop.
    std::vector<TPort> PoPrzesunieciu(const QPoint& APiksele) const;
    void ZapiszZaznaczone(const std::vector<TPort>& APorty);
    void PokazPolozenie(const QPoint& AP);
    void PrzelaczZaznaczenie(const QPoint& AP);
    void DopasujOkno();
    // Editing controls on or off; off shows the reason in lblBladWczytania.
    void UstawEdycje(bool AWlaczona, const QString& APowod = QString());
    // Runs a handler as the application does: an exception ends it and shows its message.
    void Obsluz(const std::function<void()>& AAkcja);
    void WczytajRozmiarIPodpis();
    void WczytajPorty();
    // View size in whole mm from the size boxes; widths below 12 mm are refused.
    void OdczytajRozmiar(int& AWmm, int& AHmm) const;
    void UlozObszary(int AW, int AH);
    // Podklad becomes the picture stretched over AW x AH pixels.
    void SkalujPodklad(int AW, int AH);
    // Refuses a size in the boxes that some port is larger than.
    void SprawdzPortyWRozmiarze() const;
    void PrzytnijDoWidoku(TPort& APort) const;
    void PoliczObszarZaznaczenia();
    void UmiescPort(const QPoint& AP, bool AUpuszczenie, int AW = 10, int AH = 8);
    // Where a port of AW x AH mm placed at the pixel AP goes: the nearest mm, inside the view.
    QPoint MiejsceUmieszczenia(const QPoint& AP, int AW, int AH) const;
    void PrzesunZaznaczone(const QPoint& AP);
    void UstawKursorEkranu(const QCursor& AKursor);
    void PrzywrocKursorEkranu();
    // Saving steps
    void ZapiszPodklad();
    void ZapiszWidok();
    bool UsunStaryPodklad();
    // The row ids the ports were saved to, in the order of Porty.
    std::vector<int> ZapiszPorty();
    // The rows of qWidokPorty: id, number and kind code.
    std::vector<TWierszPortu> WierszeWidoku() const;
    void ZakonczOdczyt();
    void Zaloguj();
    // The load with its messages and the editing controls on or off.
    void WczytajWidok();
    TWidokZapisany FWidokWczytany; // as read or last saved: a save expects to find it so
    TWidokZapisany ZapamietanyWidok() const;
    // Inside the save's transaction: locks the view's row and reads it with its ports.
    TWidokZapisany WidokWBazie();
};

#include "OknoSchematu.h"

#include "DokumentStandin.h"
#include "OpisyTypowSchematu.h"
#include "PdfStandin.h"
#include "WyszukiwanieSchematu.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// Caps the number of rows listed; the search still reports the full count through Wszystkich.
constexpr std::size_t NajwiecejWynikow = 500;

QString Z(const std::string& ATekst) {
    return QString::fromStdString(ATekst);
}

// Throws std::runtime_error, which the dialog handlers catch as std::exception and show in a
// message box.
[[noreturn]] void BladZapisu(const QString& APlik, const QString& APowod) {
    throw std::runtime_error(("Nie można zapisać " + APlik + ": " + APowod).toStdString());
}

} // namespace

TOknoSchematu::TOknoSchematu(std::unique_ptr<TDokumentSchematu> ADokument, const QString& ANazwa,
                             QWidget* AParent)
    : QMainWindow(AParent), FDokument(std::move(ADokument)) {
    setWindowTitle(QStringLiteral("Schemat – ") + ANazwa);
    resize(1280, 800);

    auto* Lewa = new QWidget;
    auto* UkladLewy = new QVBoxLayout(Lewa);
    UkladLewy->setContentsMargins(0, 0, 0, 0);
    // The view is created before the bar because the bar is built on it.
    FWidok = new TWidokSchematu(*FDokument);
    FPrzeglad = new TPasekPrzegladu(*FWidok);
    UkladLewy->addWidget(FWidok, 1);
    UkladLewy->addWidget(FPrzeglad);

    auto* Prawa = new QWidget;
    auto* UkladPrawy = new QVBoxLayout(Prawa);
    edtSzukaj = new QLineEdit;
    edtSzukaj->setPlaceholderText(QStringLiteral("Szukaj: kabel, węzeł, urządzenie, port, włókno"));
    edtSzukaj->setClearButtonEnabled(true);
    lblWyniki = new QLabel;
    lstWyniki = new QListWidget;
    auto* lblElement = new QLabel(QStringLiteral("Zaznaczony element (Esc czyści):"));
    memElement = new QPlainTextEdit;
    memElement->setReadOnly(true);
    memElement->setPlaceholderText(QStringLiteral("Kliknij włókno lub inny obiekt rysunku."));
    UkladPrawy->addWidget(edtSzukaj);
    UkladPrawy->addWidget(lblWyniki);
    UkladPrawy->addWidget(lstWyniki, 1);
    UkladPrawy->addWidget(lblElement);
    UkladPrawy->addWidget(memElement, 1);

    auto* Podzial = new QSplitter;
    Podzial->addWidget(Lewa);
    Podzial->addWidget(Prawa);
    Podzial->setStretchFactor(0, 1);
    Podzial->setSizes({960, 320});
    setCentralWidget(Podzial);

    FSkala = new QLabel;
    statusBar()->addPermanentWidget(FSkala);
    statusBar()->showMessage(
        QStringLiteral("Kółko: powiększenie, przeciąganie: przesunięcie, Home: całość, 1: skala 1:1"));

    QMenu* Plik = menuBar()->addMenu(QStringLiteral("&Plik"));
    Plik->addAction(QStringLiteral("Eksportuj &cały rysunek…"), this, [this] { EksportujCaloscDialog(); });
    Plik->addAction(QStringLiteral("Eksportuj &widok…"), this, [this] { EksportujWidokDialog(); });
    Plik->addAction(QStringLiteral("&Drukuj…"), QKeySequence::Print, this, [this] { Drukuj(); });
    Plik->addSeparator();
    Plik->addAction(QStringLiteral("&Zamknij"), QKeySequence::Close, this, [this] { close(); });
    QMenu* Widok = menuBar()->addMenu(QStringLiteral("&Widok"));
    Widok->addAction(QStringLiteral("&Cały rysunek\tHome"), this, [this] { FWidok->DopasujCalosc(); });
    Widok->addAction(QStringLiteral("Skala &1:1\t1"), this, [this] { FWidok->JedenDoJednego(); });
    Widok->addAction(QStringLiteral("&Powiększ\t+"), this,
                     [this] { FWidok->Powieksz(TWidokSchematu::KrokKolka); });
    Widok->addAction(QStringLiteral("P&omniejsz\t-"), this,
                     [this] { FWidok->Powieksz(1 / TWidokSchematu::KrokKolka); });
    Widok->addAction(QStringLiteral("&Wyczyść zaznaczenie\tEsc"), this,
                     [this] { FWidok->WyczyscZaznaczenie(); });
    QAction* Szukanie = Widok->addAction(QStringLiteral("&Szukaj"), this, [this] {
        edtSzukaj->setFocus();
        edtSzukaj->selectAll();
    });
    Szukanie->setShortcut(QKeySequence::Find);

    // The callbacks are set after the widgets they touch exist.
    FWidok->PoZmianieWidoku = [this] {
        FPrzeglad->update();
        PokazSkale();
    };
    FWidok->PoZmianieZaznaczenia = [this](const std::optional<TSledzenie>& ASledzenie) {
        memElement->setPlainText(OpisZaznaczenia(ASledzenie));
    };
    // Searching runs on Enter only, not on each keystroke.
    connect(edtSzukaj, &QLineEdit::returnPressed, this, [this] { Szukaj(); });
    connect(lstWyniki, &QListWidget::currentRowChanged, this, [this](int AWiersz) { WybierzWynik(AWiersz); });
    FWidok->setFocus();
}

TOknoSchematu::~TOknoSchematu() {
    // The view refers to the document: it goes first.
    delete centralWidget();
}

void TOknoSchematu::PokazSkale() {
    const double Skala = FWidok->Odwzorowanie().Skala();
    const double JedenDoJednego = FWidok->Dpi() / TOdwzorowanieWidoku::MilimetrowNaCal;
    // Example: at 96 dpi, 1:1 is about 3.78 px per unit, so a scale of 7.56 shows "200 % skali
    // 1:1", with three significant digits.
    FSkala->setText(QStringLiteral("%1 % skali 1:1").arg(100 * Skala / JedenDoJednego, 0, 'g', 3));
}

QString TOknoSchematu::OpisZaznaczenia(const std::optional<TSledzenie>& ASledzenie) const {
    // Returning an empty text clears the panel when nothing is selected.
    if (!ASledzenie)
        return {};
    const TSledzenie& S = *ASledzenie;
    QString Opis;
    if (S.Element.Jest()) {
        Opis += QStringLiteral("Element: %1\n").arg(S.Element.ElementId);
        Opis += QStringLiteral("Typ schematu: %1 %2\n")
                    .arg(S.Element.SchemaType)
                    .arg(Z(NazwaTypuSchematu(S.Element.SchemaType)));
    } else {
        Opis += QStringLiteral("Obiekt %1 (%2) bez elementu\n")
                    .arg(S.Wskazany)
                    .arg(QString::fromLatin1(OperacjaObiektu(FDokument->Obiekt(S.Wskazany).Rodzaj)));
    }
    Opis += QStringLiteral("Podświetlone obiekty: %1\n").arg(S.Obiekty.size());
    Opis += QStringLiteral("\nTeksty:\n");
    for (const std::string& T : S.Teksty)
        Opis += QStringLiteral("  ") + Z(T) + QLatin1Char('\n');
    if (S.Teksty.empty())
        Opis += QStringLiteral("  (brak)\n");
    Opis += QStringLiteral("\nWęzły po kolei:\n");
    for (std::size_t I = 0; I < S.Wezly.size(); ++I)
        Opis += QStringLiteral("  %1. %2\n").arg(I + 1).arg(Z(FDokument->OpisWezla(S.Wezly[I])));
    if (S.Wezly.empty())
        Opis += QStringLiteral("  (brak)\n");
    return Opis;
}

void TOknoSchematu::Szukaj() {
    std::size_t Wszystkich = 0;
    FWyniki = ::Szukaj(*FDokument, edtSzukaj->text().toStdString(), NajwiecejWynikow, &Wszystkich);
    {
        const QSignalBlocker Blokada(lstWyniki); // filling the list chooses nothing
        lstWyniki->clear();
        for (const TWynikWyszukiwania& W : FWyniki)
            lstWyniki->addItem(Z(W.Opis));
    }
    // A blank query leaves the count label empty. Otherwise the label says whether the list was
    // cut at NajwiecejWynikow.
    if (edtSzukaj->text().trimmed().isEmpty())
        lblWyniki->clear();
    else if (Wszystkich > FWyniki.size())
        lblWyniki->setText(
            QStringLiteral("Wyniki: %1 (pokazano pierwsze %2)").arg(Wszystkich).arg(FWyniki.size()));
    else
        lblWyniki->setText(QStringLiteral("Wyniki: %1").arg(Wszystkich));
}

void TOknoSchematu::WybierzWynik(int AWiersz) {
    // Clearing the list reports row −1, which is ignored here.
    if (AWiersz < 0 || static_cast<std::size_t>(AWiersz) >= FWyniki.size())
        return;
    const TWynikWyszukiwania& W = FWyniki[static_cast<std::size_t>(AWiersz)];
    FWidok->PokazObiekty(W.Obiekty);
    FWidok->Zaznacz(W.Obiekt);
}

void TOknoSchematu::EksportujCalosc(const QString& APlik, const std::string& APage, int AScale,
                                    int ADpi) const {
    TStandinSchema& Schemat = FDokument->SchematDoZapisu();
    TOpcjeHosta Opcje = Schemat.Opcje();
    Opcje.Page = APage;
    Opcje.Scale = AScale;
    Opcje.Dpi = ADpi;
    Schemat.UstawOpcje(Opcje);
    ZapiszDokument(APlik.toStdString(), Schemat);
}

void TOknoSchematu::EksportujWidok(const QString& APlik) const {
    const QString Rozszerzenie = QFileInfo(APlik).suffix().toLower();
    // The extension is checked before the file is opened, so a wrong name creates nothing.
    if (Rozszerzenie != QLatin1String("png") && Rozszerzenie != QLatin1String("pdf"))
        BladZapisu(APlik, QStringLiteral("widok zapisuje się jako .png albo .pdf"));
    // QSaveFile writes aside and replaces the target only on commit. If an error is thrown before
    // commit, the destination is left untouched.
    QSaveFile Plik(APlik);
    if (!Plik.open(QIODevice::WriteOnly))
        BladZapisu(APlik, Plik.errorString());
    const TOdwzorowanieWidoku& Odwzorowanie = FWidok->Odwzorowanie();
    if (Rozszerzenie == QLatin1String("png")) {
        // The image is the view's size in pixels, so the PNG matches the frame pixel for pixel.
        QImage Obraz(Odwzorowanie.Rozmiar().toSize(), QImage::Format_RGB32);
        QPainter Painter(&Obraz);
        FWidok->RysujKadr(Painter, Odwzorowanie);
        Painter.end();
        if (!Obraz.save(&Plik, "PNG"))
            BladZapisu(APlik, Plik.errorString());
    } else {
        // One page the size of the view at the screen's resolution: the frame as seen, through
        // the stand-in's PDF engine (labels as text in embedded fonts, halos adding none).
        const QSizeF Mm = Odwzorowanie.Rozmiar() / FWidok->Dpi() * 25.4;
        // Scales the painter from the view's screen pixels to the PDF's resolution, so RysujKadr
        // can keep drawing in screen pixels.
        const double Skala = RozdzielczoscPdf / FWidok->Dpi();
        try {
            PiszPdfStandin(Plik, {windowTitle(), QStringLiteral("schemaview"), Mm.width(), Mm.height()}, 1,
                           [&](QPainter& APainter, std::size_t) {
                               APainter.scale(Skala, Skala);
                               FWidok->RysujKadr(APainter, Odwzorowanie);
                           });
        } catch (const std::runtime_error& E) {
            // The writer's error is thrown again with the file name added.
            BladZapisu(APlik, QString::fromStdString(E.what()));
        }
    }
    if (!Plik.commit())
        BladZapisu(APlik, Plik.errorString());
}

void TOknoSchematu::EksportujCaloscDialog() {
    const QString Plik = QFileDialog::getSaveFileName(
        this, QStringLiteral("Eksport całego rysunku"), QString(),
        QStringLiteral("PDF (*.pdf);;SVG (*.svg);;PNG (*.png);;Ślad wywołań (*.jsonl)"));
    if (Plik.isEmpty())
        return;
    // The pages, scale and resolution of the writers, as --page, --scale and --dpi give them.
    const TOpcjeHosta& Teraz = FDokument->Schemat().Opcje();
    QDialog Dialog(this);
    Dialog.setWindowTitle(QStringLiteral("Strony i skala"));
    auto* cmbStrona = new QComboBox;
    for (const char* Format : {"A4", "A3", "A2", "A1", "A0"})
        for (const char* Polozenie : {"-landscape", "-portrait"})
            cmbStrona->addItem(QString::fromLatin1(Format) + QString::fromLatin1(Polozenie));
    cmbStrona->addItem(QStringLiteral("roll914"));
    cmbStrona->addItem(QStringLiteral("fit"));
    // On this non-editable combo, a page name missing from the list leaves the first item
    // selected. The spin boxes below clamp values outside their ranges.
    cmbStrona->setCurrentText(Z(Teraz.Page));
    auto* edtSkala = new QSpinBox;
    edtSkala->setRange(1, 1000000);
    edtSkala->setPrefix(QStringLiteral("1:"));
    edtSkala->setValue(Teraz.Scale);
    auto* edtDpi = new QSpinBox;
    edtDpi->setRange(30, 1200);
    edtDpi->setSuffix(QStringLiteral(" dpi"));
    edtDpi->setValue(Teraz.Dpi);
    auto* Uklad = new QFormLayout(&Dialog);
    Uklad->addRow(QStringLiteral("Strony (PDF, kafle PNG):"), cmbStrona);
    Uklad->addRow(QStringLiteral("Skala:"), edtSkala);
    Uklad->addRow(QStringLiteral("Rozdzielczość PNG:"), edtDpi);
    auto* Przyciski = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(Przyciski, &QDialogButtonBox::accepted, &Dialog, &QDialog::accept);
    connect(Przyciski, &QDialogButtonBox::rejected, &Dialog, &QDialog::reject);
    Uklad->addRow(Przyciski);
    // For a trace file the page dialog is skipped and the export goes straight on.
    if (!JestSladem(Plik.toStdString()) && Dialog.exec() != QDialog::Accepted)
        return;
    try {
        EksportujCalosc(Plik, cmbStrona->currentText().toStdString(), edtSkala->value(), edtDpi->value());
    } catch (const std::exception& E) {
        QMessageBox::critical(this, windowTitle(), Z(E.what()));
    }
}

void TOknoSchematu::EksportujWidokDialog() {
    const QString Plik = QFileDialog::getSaveFileName(this, QStringLiteral("Eksport widoku"), QString(),
                                                      QStringLiteral("PNG (*.png);;PDF (*.pdf)"));
    if (Plik.isEmpty())
        return;
    try {
        EksportujWidok(Plik);
    } catch (const std::exception& E) {
        QMessageBox::critical(this, windowTitle(), Z(E.what()));
    }
}

// The part of the drawing the view shows, fitted to the printer's page.
void TOknoSchematu::Drukuj() {
    QPrinter Drukarka(QPrinter::HighResolution);
    // The page orientation follows the view's shape.
    Drukarka.setPageOrientation(FWidok->width() > FWidok->height() ? QPageLayout::Landscape
                                                                   : QPageLayout::Portrait);
    QPrintDialog Dialog(&Drukarka, this);
    if (Dialog.exec() != QDialog::Accepted)
        return;
    QPainter Painter;
    if (!Painter.begin(&Drukarka)) {
        QMessageBox::critical(this, windowTitle(), QStringLiteral("Nie można rozpocząć drukowania."));
        return;
    }
    const QRectF Strona = Drukarka.pageLayout().paintRectPixels(Drukarka.resolution());
    const TOdwzorowanieWidoku& Ekran = FWidok->Odwzorowanie();
    // Uses the largest factor that fits the frame on the page without distortion. Example: view
    // 1000×500, page 4000×3000 gives min(4, 6) = 4, so the frame is 4000×2000 and the scale ×4
    // shows the same part of the drawing.
    const double Mnoznik =
        std::min(Strona.width() / Ekran.Rozmiar().width(), Strona.height() / Ekran.Rozmiar().height());
    TOdwzorowanieWidoku Odwzorowanie; // the screen's zoom limits do not bind the printer
    Odwzorowanie.UstawRozmiar(Ekran.Rozmiar() * Mnoznik);
    Odwzorowanie.UstawSkale(Ekran.Skala() * Mnoznik);
    Odwzorowanie.UstawSrodek(Ekran.Srodek());
    FWidok->RysujKadr(Painter, Odwzorowanie);
    Painter.end();
}

// The new document reads every call of ASchemat. The window deletes itself when closed, so the
// returned pointer is valid only while the window is open.
TOknoSchematu* OtworzOknoSchematu(std::shared_ptr<TStandinSchema> ASchemat, const QString& ANazwa) {
    auto* Okno = new TOknoSchematu(std::make_unique<TDokumentSchematu>(std::move(ASchemat)), ANazwa);
    Okno->setAttribute(Qt::WA_DeleteOnClose);
    Okno->show();
    return Okno;
}

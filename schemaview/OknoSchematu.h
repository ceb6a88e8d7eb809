// The viewer's window: the view with its overview strip, the search field with its results,
// the panel of the traced element, export and printing.
#pragma once

#include "DokumentSchematu.h"
#include "PasekPrzegladu.h"
#include "WidokSchematu.h"
#include "WyszukiwanieSchematu.h"

#include <QMainWindow>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

class TOknoSchematu : public QMainWindow {
public:
    // ANazwa: what the title bar calls the document (its file, or the run that drew it).
    TOknoSchematu(std::unique_ptr<TDokumentSchematu> ADokument, const QString& ANazwa,
                  QWidget* AParent = nullptr);
    ~TOknoSchematu() override;

    TWidokSchematu* Widok() const { return FWidok; }
    TPasekPrzegladu* Przeglad() const { return FPrzeglad; }
    QLineEdit* edtSzukaj;
    QLabel* lblWyniki;
    QListWidget* lstWyniki;
    QPlainTextEdit* memElement;

    // The panel's text for a highlight (or for none).
    QString OpisZaznaczenia(const std::optional<TSledzenie>& ASledzenie) const;

    void Szukaj();
    void WybierzWynik(int AWiersz);
    // Writes the whole drawing through the document writers, by the file's extension
    // (.jsonl .svg .png .pdf), with the writers' page (see --page), scale 1:AScale and PNG
    // resolution; the view as shown (with its highlight) as .png or .pdf.
    // Raise std::runtime_error naming the file when it cannot be written.
    void EksportujCalosc(const QString& APlik, const std::string& APage, int AScale, int ADpi) const;
    void EksportujWidok(const QString& APlik) const;

private:
    void EksportujCaloscDialog(); // asks for the file, then the pages, scale and resolution
    void EksportujWidokDialog();
    void Drukuj();
    void PokazSkale();

    std::unique_ptr<TDokumentSchematu> FDokument;
    TWidokSchematu* FWidok;
    TPasekPrzegladu* FPrzeglad;
    QLabel* FSkala;
    std::vector<TWynikWyszukiwania> FWyniki;
};

// Shows the document in a new window of its own, deleted when closed.
TOknoSchematu* OtworzOknoSchematu(std::shared_ptr<TStandinSchema> ASchemat, const QString& ANazwa);

// The modal boxes and dialogs of the editor, in one process-wide place so that a test
// can answer them instead of a user (a modal box would block an automated run).
#pragma once

#include <QFont>
#include <QString>
#include <functional>

class QDialog;
class QWidget;

struct TOknaDialogowe {
    // The application's error box: an exception that ended an action.
    std::function<void(QWidget* AWlasciciel, const QString& ATekst)> Blad;
    // A message of the editor itself.
    std::function<void(QWidget* AWlasciciel, const QString& ATekst)> Komunikat;
    // A failure or a refusal the editor reports ("Błąd podczas zapisu danych", ...): the same
    // message with the warning icon.
    std::function<void(QWidget* AWlasciciel, const QString& ATekst)> Ostrzezenie;
    // A warning with the buttons Yes and No; True for Yes.
    std::function<bool(QWidget* AWlasciciel, const QString& ATekst, const QString& ATytul)> Pytanie;
    // The open-file dialog; an empty text when the user cancels.
    std::function<QString(QWidget* AWlasciciel, const QString& AFiltr)> OtworzPlik;
    // Shows a dialog modally and returns its result (QDialog::Accepted or Rejected).
    std::function<int(QDialog& ADialog)> PokazModalnie;
    // The save-file dialog with a proposed name; an empty text when the user cancels.
    std::function<QString(QWidget* AWlasciciel, const QString& AFiltr, const QString& ANazwa)> ZapiszPlik;
};

// The boxes in use; at start the real ones.
TOknaDialogowe& OknaDialogowe();

// Tahoma 8 pt, the font of the editor's windows.
QFont CzcionkaOkna();

#include "OknaDialogowe.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontInfo>
#include <QMessageBox>

TOknaDialogowe& OknaDialogowe() {
    static TOknaDialogowe okna{
        [](QWidget* AWlasciciel, const QString& ATekst) {
            QMessageBox::critical(AWlasciciel, QApplication::applicationName(), ATekst);
        },
        [](QWidget* AWlasciciel, const QString& ATekst) {
            QMessageBox::information(AWlasciciel, QApplication::applicationName(), ATekst);
        },
        [](QWidget* AWlasciciel, const QString& ATekst) {
            QMessageBox::warning(AWlasciciel, QApplication::applicationName(), ATekst);
        },
        [](QWidget* AWlasciciel, const QString& ATekst, const QString& ATytul) {
            return QMessageBox::warning(AWlasciciel, ATytul, ATekst, QMessageBox::Yes | QMessageBox::No) ==
                   QMessageBox::Yes;
        },
        [](QWidget* AWlasciciel, const QString& AFiltr) {
            // only existing files can be chosen
            QFileDialog dialog(AWlasciciel, QString(), QString(), AFiltr);
            dialog.setFileMode(QFileDialog::ExistingFile);
            return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                       ? dialog.selectedFiles().front()
                       : QString();
        },
        [](QDialog& ADialog) { return ADialog.exec(); },
        [](QWidget* AWlasciciel, const QString& AFiltr, const QString& ANazwa) {
            return QFileDialog::getSaveFileName(AWlasciciel, QString(), ANazwa, AFiltr);
        },
    };
    return okna;
}

QFont CzcionkaOkna() {
    QFont czcionka(QStringLiteral("Tahoma"), 8);
    // where Tahoma is missing, a condensed face keeps the labels within their design places
    if (!QFontInfo(czcionka).exactMatch())
        czcionka.setStretch(QFont::Condensed);
    return czcionka;
}

// A test of the editor window: its own database files, a test host, and the modal boxes
// answered by the test instead of a user.
#pragma once

#include "Obraz.h"
#include "OknaDialogowe.h"
#include "PomocnikTestow.h"
#include "frmMain.h"
#include "srcWlasciwosciPortu.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QUndoStack>
#include <gtest/gtest.h>
#include <memory>

class TTestEdytora : public ::testing::Test {
protected:
    TBazaTestowa Baza;
    std::unique_ptr<TMain> Okno;
    int UtworzeniaHosta = 0;
    std::string ZawodzacaOperacjaHosta; // a host call that fails
    QStringList Bledy, Komunikaty, Pytania;
    QStringList Ostrzezenia; // of the messages, those with the warning icon
    bool OdpowiedzTak = false;
    QString PlikZdjecia;
    // what the user does in a modal dialog; by default cancels it
    std::function<int(QDialog&)> Dialog = [](QDialog&) { return int(QDialog::Rejected); };
    int PokazaneDialogi = 0;

    void SetUp() override {
        FZapisaneOkna = OknaDialogowe();
        OknaDialogowe().Blad = [this](QWidget*, const QString& ATekst) { Bledy << ATekst; };
        OknaDialogowe().Komunikat = [this](QWidget*, const QString& ATekst) { Komunikaty << ATekst; };
        OknaDialogowe().Ostrzezenie = [this](QWidget*, const QString& ATekst) {
            Komunikaty << ATekst;
            Ostrzezenia << ATekst;
        };
        OknaDialogowe().Pytanie = [this](QWidget*, const QString& ATekst, const QString& ATytul) {
            Pytania << ATytul + QStringLiteral(": ") + ATekst;
            return OdpowiedzTak;
        };
        OknaDialogowe().OtworzPlik = [this](QWidget*, const QString&) { return PlikZdjecia; };
        OknaDialogowe().PokazModalnie = [this](QDialog& ADialog) {
            ++PokazaneDialogi;
            return Dialog(ADialog);
        };
    }

    void TearDown() override {
        Okno.reset();
        OknaDialogowe() = FZapisaneOkna;
    }

    // Starts the editor with these parameters, as the host does, and shows it (which loads).
    TMain& Otworz(const QStringList& AParametry) {
        Okno = std::make_unique<TMain>(AParametry, [this] {
            ++UtworzeniaHosta;
            auto host = std::make_shared<THostTestowy>(Baza.Glowna(), Baza.Systemowa());
            host->Zawodzi = ZawodzacaOperacjaHosta;
            return host;
        });
        Okno->show();
        QCoreApplication::processEvents(); // a failed load's box comes after the window
        return *Okno;
    }
    TMain& OtworzUrzadzenie() { return Otworz({"URZADZENIE", "10", "1", "50"}); }

    QWidget* Obraz() const { return Okno->imgZdjecie; }
    QWidget* Pasek() const { return Okno->imgWolnePorty; }

    void Kliknij(QPoint AP) { QTest::mouseClick(Obraz(), Qt::LeftButton, Qt::NoModifier, AP); }
    // press, move and release on the picture area (QTest takes the point (0, 0) for the
    // widget's centre, so bands start at (1, 1) at the least)
    void Przeciagnij(QPoint AOd, QPoint ADo) {
        QTest::mousePress(Obraz(), Qt::LeftButton, Qt::NoModifier, AOd);
        QTest::mouseMove(Obraz(), ADo);
        QTest::mouseRelease(Obraz(), Qt::LeftButton, Qt::NoModifier, ADo);
    }
    // picks the free port of that number from the add-port menu
    void WybierzZMenu(const QString& ANr) {
        for (QAction* a : Okno->pmDodajPort->actions())
            if (a->text() == ANr) {
                a->trigger();
                return;
            }
        FAIL() << "no menu item " << ANr.toStdString();
    }
    QStringList PozycjeMenu() const {
        QStringList wynik;
        for (QAction* a : Okno->pmDodajPort->actions())
            wynik << a->text();
        return wynik;
    }
    QStringList Wolne() const {
        QStringList wynik;
        for (const TPustyPort& p : Okno->WolnePorty)
            wynik << p.nr;
        return wynik;
    }
    QStringList NaWidoku() const {
        QStringList wynik;
        for (const TPort& p : Okno->Porty)
            wynik << p.nr;
        return wynik;
    }
    QStringList ZaznaczoneNr() const {
        QStringList wynik;
        for (const TPort& p : Okno->Zaznaczone)
            wynik << p.nr;
        return wynik;
    }
    QRgb Piksel(int AX, int AY) const { return Okno->imgZdjecie->Plotno().pixel(AX, AY) & 0xFFFFFF; }
    QRgb PikselPaska(int AX, int AY) const { return Okno->imgWolnePorty->Plotno().pixel(AX, AY) & 0xFFFFFF; }

    TOknaDialogowe FZapisaneOkna; // the boxes as they were before the test: the real ones
};

inline std::ostream& operator<<(std::ostream& AOs, const QString& ATekst) {
    return AOs << ATekst.toStdString();
}

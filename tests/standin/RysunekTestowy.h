// What the drawing's tests share: an application for Qt's fonts and the drawing of a document.
#pragma once

#include "RysunekStandin.h"
#include "StandinHost.h"

#include <QGuiApplication>

// Texts are measured with Qt's fonts: the drawing needs an application.
inline void ZapewnijAplikacje()
{
    if (!QGuiApplication::instance()) {
        static int Liczba = 1;
        static char Nazwa[] = "test";
        static char* Argumenty[] = {Nazwa, nullptr};
        new QGuiApplication(Liczba, Argumenty);
    }
}

// The drawing of every call of the document.
inline TRysunekStandin Rysunek(const TStandinSchema& AS)
{
    TRysunekStandin Wynik;
    AS.PrzegladajWywolania([&Wynik](const TWywolanieHosta& W) { Wynik.Dodaj(W); });
    return Wynik;
}

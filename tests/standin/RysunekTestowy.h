// What the drawing's tests share: an application for Qt's fonts and the drawing of a document.
#pragma once

#include "RysunekStandin.h"
#include "StandinHost.h"

#include "Program.h"

#include <QGuiApplication>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>

// Texts are measured with Qt's fonts: the drawing needs an application.
inline void ZapewnijAplikacje() {
    if (!QGuiApplication::instance()) {
        static int Liczba = 1;
        static char Nazwa[] = "test";
        static char* Argumenty[] = {Nazwa, nullptr};
        new QGuiApplication(Liczba, Argumenty);
    }
}

// The whole content of a file, as bytes.
inline std::string Czytaj(const std::string& APlik) {
    std::ifstream Plik(APlik, std::ios::binary);
    std::ostringstream Tresc;
    Tresc << Plik.rdbuf();
    return Tresc.str();
}

// The drawing of every call of the document.
inline TRysunekStandin Rysunek(const TStandinSchema& AS) {
    TRysunekStandin Wynik;
    AS.PrzegladajWywolania([&Wynik](const TWywolanieHosta& W) { Wynik.Dodaj(W); });
    return Wynik;
}

// Runs a program to its end: its exit code (TWynikProgramu's codes when it could not run or
// crashed) and what it wrote to its standard output.
inline std::pair<int, QByteArray> Uruchom(const QString& AProgram, const QStringList& AArgumenty) {
    const TWynikProgramu Wynik = UruchomProgram(AProgram, AArgumenty);
    return {Wynik.Kod, Wynik.Wyjscie.toUtf8()};
}

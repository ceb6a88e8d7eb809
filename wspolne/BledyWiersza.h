// Where a window program's command-line errors go. On Linux, and on Windows when the program
// has a console (started from one, or with its standard error redirected), to standard error;
// a Windows window program started without one (by the host, from Explorer) shows them in a
// message box, since nobody would ever read them otherwise.
#pragma once

#include <QString>

// Windows: when the standard handles are not given (a window program started from a
// console gets none), attaches to the parent's console and writes there. Elsewhere nothing.
// To be called first thing in main.
void PrzylaczKonsole();

// True when standard error leads somewhere.
bool JestKonsola();

// ATekst (UTF-8 lines) on standard error, or, without a console, in a message box captioned
// ATytul; a QApplication is created for it when there is none.
void ZglosBladWiersza(const QString& ATytul, const QString& ATekst);

// Undo and redo of the editor's edits. Each edit keeps the editor's state before and after
// it, so undoing gives back exactly what was there: the ports, the free ports, the view's
// size and the picture. Nothing reaches the database before a save.
#pragma once

#include "PortyWidoku.h"

#include <QImage>
#include <QString>
#include <QUndoCommand>
#include <functional>
#include <vector>

// What an edit can change, and the selection that goes with it.
struct TStanWidoku {
    std::vector<TPort> Porty;
    std::vector<TPustyPort> WolnePorty;
    QString RozmiarX, RozmiarY; // texts of the size boxes as last applied
    QImage Podklad;             // at the view's size
    QImage PodkladZrodlo;       // as read, from which Podklad is scaled
    bool JestPodklad = false;
    bool PodkladZmieniony = false;
    int IdPodkladu = 0;
    // Saves that stored a picture before the state was taken: a picture that was "changed"
    // then may be the stored one now.
    int ZapisyPodkladu = 0;
    std::vector<int> Zaznaczone; // idx of the selected ports; a selection alone is no edit

    // Equal in everything an edit changes (the selection and the save count aside).
    bool RownyEdycji(const TStanWidoku& AInny) const;
    // Which picture this is, whatever the size it is shown at.
    qint64 KluczPodkladu() const;
};

// The edit that leads from one state to the other, as the menus name it after "Cofnij" and
// "Ponów": "przesunięcie portu T3", "usunięcie 4 portów", "zmiana rozmiaru widoku", ...
QString NazwaEdycji(const TStanWidoku& APrzed, const TStanWidoku& APo);

// One edit on the undo stack. It is pushed after it was done, so its first redo does nothing.
class TPolecenieEdycji : public QUndoCommand {
public:
    using TOdtworz = std::function<void(const TStanWidoku&)>;

    TPolecenieEdycji(const QString& ANazwa, TStanWidoku APrzed, TStanWidoku APo, TOdtworz AOdtworz);

    void undo() override;
    void redo() override;

    const TStanWidoku& Przed() const { return FPrzed; }
    const TStanWidoku& Po() const { return FPo; }

private:
    TStanWidoku FPrzed, FPo;
    TOdtworz FOdtworz;
    bool FZrobione = true;
};

// Port kinds as the user sees them: an outline colour per kind, on the view and in the
// free-ports strip, and a legend. Telecommunication ports keep the editor's blue; the
// selection stays red.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// Kind code as stored: 1 telecommunication, 3 copper pair, 2 other (electrical).
QColor KolorRodzaju(int AKod);
QString NazwaRodzaju(int AKod);

// The three kinds with their colours, in a row.
class TLegendaRodzajow : public QWidget {
    Q_OBJECT
public:
    explicit TLegendaRodzajow(QWidget* AParent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
};

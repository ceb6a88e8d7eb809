// Qt's own texts in Polish: the buttons of the message boxes, the file dialog and the reasons
// the image reader gives for a picture that cannot be loaded.
#include "TestEdytora.h"
#include "TlumaczeniaQt.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QTranslator>

namespace {

class TTlumaczenia : public TTestEdytora {
protected:
    void TearDown() override {
        // the other tests run with Qt's texts as they are
        for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
        TTestEdytora::TearDown();
    }
    // The message the editor gives for a picture file that is not one.
    QString BladObrazu() {
        const QString plik = Baza.Folder() + QStringLiteral("/zepsuty.png");
        QFile zepsuty(plik);
        EXPECT_TRUE(zepsuty.open(QIODevice::WriteOnly));
        zepsuty.write("to nie jest obraz");
        zepsuty.close();
        PlikZdjecia = plik;
        Bledy.clear();
        QTest::mouseClick(Okno->btnDodajZdjecie, Qt::LeftButton);
        return Bledy.value(0);
    }
};

TEST_F(TTlumaczenia, QtsOwnTextsArePolish) {
    Baza.Urzadzenie(1);
    Baza.Widok(483, 44);
    OtworzUrzadzenie();
    const QString poAngielsku = BladObrazu();
    ASSERT_TRUE(poAngielsku.startsWith(QStringLiteral("Nie można wczytać obrazu \"zepsuty.png\": ")))
        << poAngielsku;

    EXPECT_EQ(ZaladujTlumaczeniaQt(*QCoreApplication::instance()), QString());
    QMessageBox pytanie(QMessageBox::Warning, QStringLiteral("Zapis widoku urządzenia"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(pytanie.button(QMessageBox::Yes)->text(), QStringLiteral("&Tak"));
    EXPECT_EQ(pytanie.button(QMessageBox::No)->text(), QStringLiteral("&Nie"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Szukaj w:"));
    // the image reader's reason too
    const QString poPolsku = BladObrazu();
    EXPECT_TRUE(poPolsku.startsWith(QStringLiteral("Nie można wczytać obrazu \"zepsuty.png\": ")))
        << poPolsku;
    EXPECT_NE(poPolsku, poAngielsku);
}

} // namespace

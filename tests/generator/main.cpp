// Test process: the offscreen platform, settings and run-time folders of its own, and a
// settings key named after the test program.
#include "FibrolayMain.h"
#include "SchemaRegistryStorage.h"

#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", folder.path().toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       folder.filePath(QStringLiteral("config")));
    UstawKluczUstawien(QFileInfo(QString::fromLocal8Bit(argv[0])).fileName());
    TAplikacja aplikacja(argc, argv);
    return RUN_ALL_TESTS();
}

#include "SchemaRegistryStorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QVariant>

#include <limits>
#include <memory>

#ifdef Q_OS_WIN
#include "RejestrUstawien.h"
#endif

namespace {

QString GTytul = QStringLiteral("fibrolay");

#ifdef Q_OS_WIN
// On Windows the values go to the registry key itself, as 32-bit integers (REG_DWORD).
template <typename F> auto WRejestrze(F AOperacja) {
    try {
        return AOperacja(TRejestrUstawien(KluczUstawienRejestru(GTytul.toStdString())));
    } catch (const ERegistryError& E) {
        throw ERegistryException(E.what());
    }
}
#else
// The key of the settings, opened for one operation.
std::unique_ptr<QSettings> OtworzKlucz() {
    auto klucz = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QStringLiteral("Vorn"), GTytul);
    klucz->beginGroup(QStringLiteral("SchemaSettings"));
    // The key exists from the first access on, as it does in the registry.
    const QString plik = klucz->fileName();
    if (!QFileInfo::exists(plik)) {
        QDir().mkpath(QFileInfo(plik).absolutePath());
        QFile(plik).open(QIODevice::WriteOnly);
    }
    return klucz;
}

// The stored 32-bit integer; raises when the value holds anything else.
int CzytajLiczbe(const QSettings& AKlucz, const QString& ANazwa, int ADomyslna) {
    const QVariant wartosc = AKlucz.value(ANazwa);
    if (!wartosc.isValid())
        return ADomyslna;
    bool poprawna = false;
    qlonglong liczba = 0;
    switch (wartosc.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        liczba = wartosc.toLongLong(&poprawna);
        break;
    case QMetaType::QString: // a settings file keeps every value as text
        liczba = wartosc.toString().trimmed().toLongLong(&poprawna);
        break;
    default:
        break;
    }
    if (!poprawna || liczba < std::numeric_limits<qint32>::min() ||
        liczba > std::numeric_limits<qint32>::max())
        throw ERegistryException("Ustawienie '" + ANazwa.toStdString() + "' w \"" +
                                 AKlucz.fileName().toStdString() + "\" ma niepoprawną wartość \"" +
                                 wartosc.toString().left(40).toStdString() +
                                 "\": oczekiwano liczby całkowitej.");
    return static_cast<int>(liczba);
}
#endif

} // namespace

QString DomyslnyTytulAplikacji(const QString& APlikWykonywalny) {
    QString nazwa = QFileInfo(APlikWykonywalny).fileName();
    const qsizetype kropka = nazwa.indexOf(QLatin1Char('.'));
    if (kropka >= 0)
        nazwa.truncate(kropka);
    return nazwa.left(1) + nazwa.mid(1).toLower();
}

void UstawKluczUstawien(const QString& APlikWykonywalny) {
    GTytul = DomyslnyTytulAplikacji(APlikWykonywalny);
}

QString KluczUstawien() {
    return QStringLiteral("Software/Vorn/") + GTytul + QStringLiteral("/SchemaSettings");
}

#ifdef Q_OS_WIN
int CzytajInteger(const QString& ANazwa, int ADomyslna) {
    return WRejestrze([&](const TRejestrUstawien& ARejestr) {
        return ARejestr.CzytajInteger(ANazwa.toStdString(), ADomyslna);
    });
}

bool CzytajBoolean(const QString& ANazwa, bool ADomyslna) {
    return WRejestrze([&](const TRejestrUstawien& ARejestr) {
        return ARejestr.CzytajBoolean(ANazwa.toStdString(), ADomyslna);
    });
}

void ZapiszInteger(const QString& ANazwa, int AWartosc) {
    WRejestrze(
        [&](const TRejestrUstawien& ARejestr) { ARejestr.ZapiszInteger(ANazwa.toStdString(), AWartosc); });
}
#else
int CzytajInteger(const QString& ANazwa, int ADomyslna) {
    return CzytajLiczbe(*OtworzKlucz(), ANazwa, ADomyslna);
}

bool CzytajBoolean(const QString& ANazwa, bool ADomyslna) {
    return CzytajLiczbe(*OtworzKlucz(), ANazwa, ADomyslna ? 1 : 0) != 0;
}

void ZapiszInteger(const QString& ANazwa, int AWartosc) {
    const auto klucz = OtworzKlucz();
    klucz->setValue(ANazwa, AWartosc);
    klucz->sync();
    if (klucz->status() != QSettings::NoError)
        throw ERegistryException("Nie można zapisać ustawienia '" + ANazwa.toStdString() + "' w \"" +
                                 klucz->fileName().toStdString() + "\".");
}
#endif

void ZapiszBoolean(const QString& ANazwa, bool AWartosc) {
    ZapiszInteger(ANazwa, AWartosc ? 1 : 0);
}

const std::array<TUstawienie, LiczbaUstawien>& Ustawienia() {
    static const std::array<TUstawienie, LiczbaUstawien> ustawienia = {{
        {"StudniePrzelotowe", true, 1},
        {"SwiatlowodProsty", true, 1},
        {"WloknaSwiatlowodu", true, 1},
        {"IdentyfikatoryUrzadzenPionowo", true, 1},
        {"SpawyPlanowane", true, 1},
        {"Patchcordy", true, 1},
        {"WloknaTrasy", true, 1},
        {"KolorujWloknaCzynne", true, 1},
        {"NazwyKolorow", true, 0},
        {"Wspolrzedne", true, 0},
        {"WolnePortySplittera", true, 0},
        {"WyszarzenieWlokienZajetych", true, 0},
        {"PokazDlugosci", true, 0},
        {"FontSizeWezel", false, 6},
        {"FontSizeUrzadzenie", false, 6},
        {"FontSizeSwiatlowod", false, 6},
    }};
    return ustawienia;
}

const TUstawienie* ZnajdzUstawienie(const QString& ANazwa) {
    for (const TUstawienie& ustawienie : Ustawienia())
        if (ANazwa == QLatin1String(ustawienie.Nazwa))
            return &ustawienie;
    return nullptr;
}

/*
 * Runs the generator's batch mode once on a database and collects its figures. UruchomPrzebieg
 * sets the host options and replaces the modal-dialog hook, so each message is recorded and
 * answered with its default button. It then builds the main form and wraps its schema manager in
 * TPosrednikHosta, whose callback copies the session's statement count, database seconds and fibre
 * count when ReleaseSchema is called. Wall time runs from FormCreate to the end of the batch run.
 * The form is destroyed before the old hook is restored and the figures are copied into the
 * result.
 */
#include "PomiarPrzebiegu.h"

#include "FibrolayMain.h"
#include "QsDataModule.h"
#include "SchemaRegistryStorage.h"
#include "StandinHost.h"
#include "Swiatlowod.h"
#include "vornDialog.h"

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The model's figures, read while the model still exists.
struct TStanModelu {
    std::int64_t Instrukcje = 0;
    double SekundyBazy = 0;
    std::size_t Wlokna = 0;
};

// Counts the cable's own fibres plus, recursively, those of every branch cable at each of its
// nodes; 48 fibres with two nodes each holding one 24-fibre branch gives 96.
std::size_t PoliczWlokna(const TSwiatlowod& ASwiatlowod) {
    std::size_t liczba = ASwiatlowod.WloknoArray().size();
    for (const auto& wezel : ASwiatlowod.WezelArray())
        for (const auto& odgalezienie : wezel->SwiatlowodArray())
            liczba += PoliczWlokna(*odgalezienie);
    return liczba;
}

// Passes every call on to the host; ReleaseSchema, the first thing the window does when the
// run is over, first reads the figures, before the window frees the model and the connection.
class TPosrednikHosta : public ISchemaManager {
public:
    TPosrednikHosta(std::shared_ptr<ISchemaManager> AHost, std::function<void()> APrzedZwolnieniem)
        : FHost(std::move(AHost)), FPrzedZwolnieniem(std::move(APrzedZwolnieniem)) {}

    HRESULT GetActiveSchema(std::shared_ptr<IOLESchema>& Schema) override {
        return FHost->GetActiveSchema(Schema);
    }
    HRESULT GetInfoText(int Index, std::string& Text) override { return FHost->GetInfoText(Index, Text); }
    HRESULT ReleaseSchema() override {
        FPrzedZwolnieniem();
        return FHost->ReleaseSchema();
    }
    HRESULT GetLogonInfo(std::string& Database, std::string& UserName, std::string& Password) override {
        return FHost->GetLogonInfo(Database, UserName, Password);
    }
    HRESULT GetContextInfo(std::string& Info1, std::string& Info2, std::string& Info3, std::string& Info4,
                           int& Value) override {
        return FHost->GetContextInfo(Info1, Info2, Info3, Info4, Value);
    }
    HRESULT GetSystemLogonInfo(std::string& Database, std::string& UserName, std::string& Password) override {
        return FHost->GetSystemLogonInfo(Database, UserName, Password);
    }

private:
    std::shared_ptr<ISchemaManager> FHost;
    std::function<void()> FPrzedZwolnieniem;
};

// Every drawing option at its default, so that the stored options never change the figures.
std::vector<TZmianaUstawienia> DomyslneUstawienia() {
    // One change per setting, with its Latin-1 name and its default value.
    std::vector<TZmianaUstawienia> zmiany;
    for (const TUstawienie& u : Ustawienia())
        zmiany.emplace_back(QString::fromLatin1(u.Nazwa), u.Domyslna);
    return zmiany;
}

} // namespace

TPomiarPrzebiegu UruchomPrzebieg(const std::string& ABaza, int AIdKabla) {
    TOpcjeHosta opcje;
    opcje.Database = ABaza;
    opcje.ElementId = AIdKabla;
    UstawOpcjeHosta(opcje);

    TPomiarPrzebiegu pomiar;
    // The hook captures pomiar by reference and is replaced again before pomiar is returned.
    TPokazModalnie poprzednie = UstawPokazModalnie([&pomiar](QDialog& ADialog, const QString& ATresc) {
        pomiar.Komunikaty += ATresc.toStdString() + "\n";
        return KliknijDomyslny(ADialog);
    });

    // Stays all zero when the run never reaches ReleaseSchema with a model loaded.
    TStanModelu stan;
    {
        // The scope makes the form's destructor run before the hook is restored and before stan is
        // read.
        TQsKabelMainForm forma;
        const auto poczatek = std::chrono::steady_clock::now();
        try {
            forma.FormCreate();
            // When FormCreate has already closed the form, no batch run happens and Kod keeps its
            // initial 3.
            if (!forma.Zamkniety()) {
                // The callback runs only if the form releases through its SchemaManager after this
                // assignment.
                forma.SchemaManager = std::make_shared<TPosrednikHosta>(forma.SchemaManager, [&forma, &stan] {
                    const TSwiatlowod* swiatlowod = forma.Swiatlowod();
                    if (swiatlowod == nullptr)
                        return;
                    const TOracleSession& sesja = swiatlowod->DataModule()->OracleSession;
                    stan = {sesja.StatementCount(), sesja.DatabaseSeconds(), PoliczWlokna(*swiatlowod)};
                });
                pomiar.Kod = forma.UruchomWsadowo(DomyslneUstawienia());
            }
        } catch (const std::exception& E) {
            // The exception text joins the dialog messages; Kod keeps whatever value it had.
            pomiar.Komunikaty += std::string(E.what()) + "\n";
        }
        // Taken after the catch, so a run that threw still reports its time.
        pomiar.Sekundy = std::chrono::duration<double>(std::chrono::steady_clock::now() - poczatek).count();
    }
    UstawPokazModalnie(std::move(poprzednie));

    pomiar.Instrukcje = stan.Instrukcje;
    pomiar.SekundyBazy = stan.SekundyBazy;
    pomiar.Wlokna = stan.Wlokna;
    if (const auto host = OstatniStandin())
        pomiar.WywolaniaHosta = host->Schemat().LiczbaWszystkichWywolan();
    return pomiar;
}

// The stand-in host: the schema document that both programs draw into where the host's
// COM server is not present (Linux, tests, batch runs).
//
// The stand-in keeps every call and every object, refuses what a real host could not do,
// and writes the document to the files named by --document: a call trace (.jsonl) and the
// drawing rendered to .svg, .png or .pdf. Documents are written on ZapiszDokumenty(), and,
// once the drawing is finished (FinishDrawing) with no call failed, when EndUpdate brings the
// update nesting back to 0 (the pictures, and the traces as far as the calls go, not yet in
// place), on ReleaseSchema (the traces in place, complete), and when the schema is destroyed
// with changes not yet written (when that happens as the process ends, only the .jsonl traces
// are written: Qt cannot draw any more then). A failed run writes nothing.
//
// Rendering needs a QGuiApplication. A program that has none when a picture is written
// (a batch run, a test) gets one created on demand on the offscreen platform; such a program
// must not create its own application object afterwards.
#pragma once

#include "vornGIS_TLB.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// ---------------------------------------------------------------------------------------
// Configuration from the command line.

struct TOpcjeHosta {
    std::string Database;               // --database; default $VORNGIS_DATABASE, else "sample.db"
    std::string User;                   // --user
    int ElementId = 0;                  // --element: returned by GetElementID
    std::vector<std::string> Documents; // --document, repeatable: .jsonl .svg .png .pdf
    std::string SystemDatabase; // --system-database; default Database with "-system" before the extension
    std::string SystemUser;     // --system-user; default User
    bool Podane = false;        // some of these options were on the command line
    // A recorder of what reached it (the COM server under test): its trace is written at the end
    // whatever the run, failed calls included; pictures still only for a finished drawing.
    bool SladZawsze = false;
    // How the pictures are laid out (see OpisOpcjiHosta).
    std::string Page = "A3-landscape"; // --page: A0..A4 -portrait or -landscape, roll914, fit
    int Scale = 1;                     // --scale 1:N, N
    int Dpi = 150;                     // --dpi of PNG pictures
};
// The password is not an option: it comes only from the environment variable
// VORNGIS_PASSWORD, read when GetLogonInfo or GetSystemLogonInfo is called and when the
// title block's cable is read with the logon (empty when unset).
std::string HasloHosta();

// Removes the host options it recognises ("--database PATH" and "--database=PATH" alike)
// from AArgs, leaving every other argument in order, and fills in the defaults.
// Raises std::invalid_argument on a missing value, an option given twice (the same --document
// file too), a non-integer element id, a document whose extension is none of .jsonl .svg .png
// .pdf or that is one of the databases (links resolved), and on a page, scale or resolution it
// does not know. Messages name a database with every PWD and PASSWORD value as "***".
TOpcjeHosta ParsujOpcjeHosta(std::vector<std::string>& AArgs);

// The --help lines for the host options, one option per line, ending in a newline.
std::string OpisOpcjiHosta();

// The configuration that CoSchemaManager() gives each new stand-in (process-wide; each
// program sets it once at start). Until set, the defaults of ParsujOpcjeHosta with no arguments.
void UstawOpcjeHosta(const TOpcjeHosta& AOpcje);
TOpcjeHosta OpcjeHosta();

// ---------------------------------------------------------------------------------------
// What the stand-in records.
//
// Every call is recorded, failed ones too. A call fails (E_FAIL, nothing changes) when it is
// the call told to fail (UstawAwarie, VORNGIS_STANDIN_FAIL) or when a real host could not do
// it: AttachObject or ConnectLine naming a non-zero ObjectId never issued (0, held by an
// element that drew nothing, is accepted and binds nothing), or ConnectLine at a PointIndex the
// line does not have (AddLine has 2 vertices, a polyline or polygon its points, anything else
// none; a line 0 accepts any index).

struct TPunktHosta {
    double X = 0;
    double Y = 0;
    bool operator==(const TPunktHosta&) const = default;
};

using TWartoscHosta = std::variant<int, double, bool, std::string>;

// One host call: the operation, every parameter the host received by the host's name and in
// the host's order (for the enquiries, the values handed out, never a password), the point
// list consumed (AddPolyline, AddPolygon) and the ObjectId issued.
struct TWywolanieHosta {
    std::string Operacja;
    std::vector<std::pair<std::string, TWartoscHosta>> Parametry;
    bool MaPunkty = false; // AddPolyline and AddPolygon carry "points" (possibly empty)
    std::vector<TPunktHosta> Punkty{};
    int ObjectId = 0;      // 0 when the call issues none
    HRESULT Status = S_OK; // E_FAIL when refused or failed on purpose

    // Parameter by name; raise std::out_of_range when absent or of another type.
    int Int(const std::string& ANazwa) const;
    double Double(const std::string& ANazwa) const;
    bool Bool(const std::string& ANazwa) const;
    const std::string& Tekst(const std::string& ANazwa) const;

    // The call as one line of the trace (no newline):
    // {"op":"AddLine","X1":0,"Y1":0,...,"ObjectId":3}; with "points":[[x,y],...] before
    // "ObjectId" for point-list calls and "failed":true on a failed call. Doubles round-trip.
    std::string Json() const;
};

class TZapisSladu; // a call trace being written (DokumentStandin.h)

struct TPrzylaczenieHosta { // AttachObject
    int ParentObjectId = 0;
    int ObjectId = 0;
    int Mode = 0;
    bool operator==(const TPrzylaczenieHosta&) const = default;
};

struct TPolaczenieHosta { // ConnectLine
    int TargetObjectId = 0;
    int LineObjectId = 0;
    int PointIndex = 0;
    bool operator==(const TPolaczenieHosta&) const = default;
};

// ---------------------------------------------------------------------------------------
// The document and the manager.

class TStandinSchema : public IOLESchema {
public:
    // Reads VORNGIS_STANDIN_FAIL ("Operation:n", several separated by commas) from the environment;
    // raises std::invalid_argument when it is malformed. "Operation:n:bad_alloc" makes that call
    // run out of memory (std::bad_alloc) instead of failing.
    TStandinSchema(int AElementId, std::vector<std::string> ADocuments);
    ~TStandinSchema() override;

    HRESULT AddLine(double X1, double Y1, double X2, double Y2, int LineWidth, int LineStyle,
                    TColor LineColor, int& ObjectId) override;
    HRESULT AddText(const std::string& Text, double X, double Y, double Height, const std::string& FontName,
                    int HorzAlign, int VertAlign, double Angle, int TextFlags, int TextElementId,
                    int& ObjectId) override;
    HRESULT BeginPoints() override;
    HRESULT AddPoint(double X, double Y) override;
    HRESULT AddPolygon(int LineWidth, int LineStyle, TColor LineColor, TColor FillColor, bool Closed,
                       bool Filled, int& ObjectId) override;
    HRESULT AddRectangle(double Left, double Top, double Right, double Bottom, int LineWidth, int LineStyle,
                         TColor LineColor, bool Filled, TColor FillColor, int SchemaType, int ElementId,
                         int& ObjectId) override;
    HRESULT AddPolyline(int LineWidth, int LineStyle, TColor LineColor, TColor FillColor, bool Closed,
                        int SchemaType, int ElementId, int ShapeKind, int ShapeVariant,
                        int& ObjectId) override;
    HRESULT GetElementID(int& ElementId) override;
    HRESULT FinishDrawing() override;
    HRESULT BeginUpdate() override;
    HRESULT EndUpdate() override;
    HRESULT AddElementText(const std::string& Text, double X, double Y, double Height,
                           const std::string& FontName, int HorzAlign, int VertAlign, double Angle,
                           int TextFlags, int SchemaType, int ElementId, int& ObjectId) override;
    HRESULT ShowProgress(const std::string& Text, int Value) override;
    HRESULT AttachObject(int ParentObjectId, int ObjectId, int Mode) override;
    HRESULT ConnectLine(int TargetObjectId, int LineObjectId, int PointIndex) override;

    // The n-th call (1-based, counted from the document's creation) of operation AOperacja
    // ("AddLine", "GetLogonInfo", ...) returns E_FAIL and is recorded as failed.
    void UstawAwarie(const std::string& AOperacja, int AN);

    // Every call to the document and to its manager, in call order (failed ones included).
    // The calls are kept in a compact form and copied out as records when asked for (read
    // it anew after further calls); LiczbaWszystkichWywolan() counts them without that.
    const std::vector<TWywolanieHosta>& Wywolania() const;
    std::size_t LiczbaWszystkichWywolan() const { return FZapisy.size(); }
    // Call AIndeks (0-based, < LiczbaWszystkichWywolan()) as a record, made anew.
    TWywolanieHosta Wywolanie(std::size_t AIndeks) const { return Rozwin(FZapisy.at(AIndeks)); }
    // The trace APlik as far as it is written, not yet in place (calls are only ever added, so
    // those lines stand), or none. Taken before the writers start: they share the map.
    std::unique_ptr<TZapisSladu>& OtwartySlad(const std::string& APlik) const;
    // Hands every call in call order to AFunkcja, one record at a time, none kept.
    void PrzegladajWywolania(const std::function<void(const TWywolanieHosta&)>& AFunkcja) const;
    // The trace lines, one per call (TWywolanieHosta::Json).
    std::vector<std::string> Slad() const;
    // Number of calls of one operation (failed ones included).
    int LiczbaWywolan(const std::string& AOperacja) const;

    // Drawn objects in ObjectId order (ObjectId i is Obiekty()[i - 1]): copies of their
    // calls, made when asked for (read it anew after further calls).
    const std::vector<TWywolanieHosta>& Obiekty() const;
    // The object with that id, or nullptr.
    const TWywolanieHosta* Obiekt(int AObjectId) const;
    // Accepted AttachObject and ConnectLine calls in call order (those naming 0 included).
    const std::vector<TPrzylaczenieHosta>& Przylaczenia() const { return FPrzylaczenia; }
    const std::vector<TPolaczenieHosta>& Polaczenia() const { return FPolaczenia; }
    const std::vector<TPunktHosta>& Punkty() const { return FPunkty; } // the pending point list
    int Zagniezdzenie() const { return FZagniezdzenie; }               // BeginUpdate nesting now
    const std::vector<std::string>& TekstyPostepu() const { return FTekstyPostepu; }
    int LiczbaFinishDrawing() const { return LiczbaWywolan("FinishDrawing"); }
    int LiczbaReleaseSchema() const { return LiczbaWywolan("ReleaseSchema"); }

    // The documents of a run are written only for a finished drawing (FinishDrawing accepted)
    // in which no call failed: a failed run leaves earlier files as they were. Each file is
    // written whole under a temporary name and then renamed into place.

    // Writes every --document file now, finished or not (a file whose document has not
    // changed since it was written is left as it is). Every file is attempted; when any
    // fails, raises std::runtime_error naming each failed file with the system's reason, and
    // nothing more is written for this document. A trace goes in place with AZatwierdzSlady
    // or when any file failed; else it is written as far as the calls go and stays open, to
    // go in place once, complete, on a later write (the release of the schema, the end).
    void ZapiszDokumenty(bool AZatwierdzSlady = true);
    // Writes them when the drawing is finished and nothing failed: EndUpdate back to 0 the
    // pictures and the traces so far, ReleaseSchema (AZatwierdzSlady) all in place.
    void ZapiszUkonczone(bool AZatwierdzSlady);
    // Puts the open traces in place as far as they are written; raises as ZapiszDokumenty.
    void ZatwierdzSlady();
    // The options the documents are written with (default: TOpcjeHosta's).
    void UstawOpcje(const TOpcjeHosta& AOpcje) { FOpcje = AOpcje; }
    const TOpcjeHosta& Opcje() const { return FOpcje; }
    bool Ukonczony() const { return FUkonczony; }
    // When the drawing was finished (else when it was created).
    std::chrono::system_clock::time_point CzasRysunku() const { return FCzasRysunku; }

    // Records a call of the manager in this document's trace (its manager's calls go here too).
    HRESULT RejestrujWywolanie(TWywolanieHosta AWywolanie);

    struct TOpisOperacji; // an operation the document records compactly: its parameters

private:
    // One parameter value as a call hands it over (a text is referred to, not copied).
    struct TArgument {
        TArgument(int A) : Liczba(A) {}
        TArgument(double A) : Liczba(A) {}
        TArgument(bool A) : Liczba(A ? 1 : 0) {}
        TArgument(const std::string& A) : Tekst(&A) {}
        double Liczba = 0;
        const std::string* Tekst = nullptr;
    };
    // One recorded call: its operation's description (nullptr for a call kept whole in
    // FCale[Wartosci]), its values from FWartosci[Wartosci] on (ints, bools and doubles as
    // doubles, texts as indices into FTeksty) and its points from FPunktyWywolan[Punkty] on.
    // 32-bit positions keep a record at 32 bytes: a large drawing makes half a million.
    struct TZapis {
        const TOpisOperacji* Opis = nullptr;
        std::uint32_t Wartosci = 0;
        std::uint32_t Punkty = 0;
        std::uint32_t LiczbaPunktow = 0;
        int ObjectId = 0;
        HRESULT Status = S_OK;
    };

    // Puts the open traces in place, each failure to ABlad.
    void ZatwierdzOtwarte(const std::function<void(const std::string&, const std::string&)>& ABlad);
    // Counts the call; true when it is the call told to fail.
    bool Awaria(const std::string& AOperacja);
    bool Awaria(const TOpisOperacji& AOpis);
    // True when the AN-th call of AOperacja is told to fail.
    bool Awaria(const std::string& AOperacja, int AN) const;
    // Records a call of a described operation with AStatus and returns the status.
    HRESULT Zapisz(const TOpisOperacji& AOpis, std::initializer_list<TArgument> AArgumenty, HRESULT AStatus);
    // Records a described call, failed when it is the call told to fail.
    HRESULT Rejestruj(const TOpisOperacji& AOpis, std::initializer_list<TArgument> AArgumenty);
    // A drawn object: consumes the point list when it takes one and issues the next ObjectId.
    HRESULT Dodaj(const TOpisOperacji& AOpis, std::initializer_list<TArgument> AArgumenty, int& AObjectId);
    // The record of a call as the accessors hand it out.
    TWywolanieHosta Rozwin(const TZapis& AZapis) const;
    void Rozwin(const TZapis& AZapis, TWywolanieHosta& AW) const;
    // What a real host refuses (see the definitions).
    bool ZnanyObiekt(int AObjectId) const;
    bool ZnanyWierzcholek(int ALineObjectId, int APointIndex) const;

    int FElementId;
    std::vector<std::string> FDokumenty;
    // Deques: a long drawing grows them without moving (and touching anew) what is recorded.
    std::deque<TZapis> FZapisy; // every call, in call order
    std::deque<double> FWartosci;
    std::deque<std::string> FTeksty;
    std::deque<TPunktHosta> FPunktyWywolan;
    std::vector<TWywolanieHosta> FCale;              // calls of no described operation
    std::vector<std::size_t> FIndeksyObiektow;       // ObjectId i: FZapisy[FIndeksyObiektow[i - 1]]
    mutable std::vector<TWywolanieHosta> FWywolania; // Wywolania(), filled up when read
    mutable std::vector<TWywolanieHosta> FObiekty;   // Obiekty(), filled up when read
    std::vector<TPrzylaczenieHosta> FPrzylaczenia;
    std::vector<TPolaczenieHosta> FPolaczenia;
    std::vector<TPunktHosta> FPunkty;
    std::vector<std::string> FTekstyPostepu;
    std::map<std::string, int> FLiczniki; // calls of no described operation
    std::vector<int> FLicznikiOpisow;     // calls of each described operation
    std::map<std::string, std::vector<int>> FAwarie;
    std::map<std::string, std::vector<int>> FBrakiPamieci; // calls that raise std::bad_alloc
    int FZagniezdzenie = 0;
    bool FZmiany = false;
    bool FUkonczony = false;  // FinishDrawing accepted
    bool FNieudany = false;   // a call failed or a document could not be written
    bool FBladZapisu = false; // a document could not be written
    TOpcjeHosta FOpcje;
    std::chrono::system_clock::time_point FCzasRysunku = std::chrono::system_clock::now();
    std::map<std::string, std::size_t> FZapisaneWersje; // file -> the state it was written at
    mutable std::map<std::string, std::unique_ptr<TZapisSladu>> FOtwarteSlady;
};

// The host's application object: one document, the logons of the configuration.
class TStandinSchemaManager : public ISchemaManager {
public:
    explicit TStandinSchemaManager(TOpcjeHosta AOpcje);

    HRESULT GetActiveSchema(std::shared_ptr<IOLESchema>& Schema) override; // always the same document
    HRESULT GetInfoText(int Index, std::string& Text) override;
    HRESULT ReleaseSchema() override;
    HRESULT GetLogonInfo(std::string& Database, std::string& UserName, std::string& Password) override;
    HRESULT GetContextInfo(std::string& Info1, std::string& Info2, std::string& Info3, std::string& Info4,
                           int& Value) override;
    HRESULT GetSystemLogonInfo(std::string& Database, std::string& UserName, std::string& Password) override;

    // Shorthands for the document's accessors.
    void UstawAwarie(const std::string& AOperacja, int AN) { FSchemat->UstawAwarie(AOperacja, AN); }
    const std::vector<TWywolanieHosta>& Wywolania() const { return FSchemat->Wywolania(); }
    std::vector<std::string> Slad() const { return FSchemat->Slad(); }
    int LiczbaWywolan(const std::string& AOperacja) const { return FSchemat->LiczbaWywolan(AOperacja); }
    int LiczbaReleaseSchema() const { return FSchemat->LiczbaReleaseSchema(); }
    void ZapiszDokumenty() { FSchemat->ZapiszDokumenty(); }

    TStandinSchema& Schemat() { return *FSchemat; }
    const TStandinSchema& Schemat() const { return *FSchemat; }
    const TOpcjeHosta& Opcje() const { return FOpcje; }

private:
    TOpcjeHosta FOpcje;
    std::shared_ptr<TStandinSchema> FSchemat; // shared with the elements that draw into it
};

// A new stand-in with the configuration of OpcjeHosta(): what CoSchemaManager() returns where
// the host's COM server is not present.
std::shared_ptr<ISchemaManager> UtworzStandin();

// The stand-in that CoSchemaManager() created last, or nullptr; kept alive until the next
// CoSchemaManager() or ZwolnijStandin(), so that tests can read a finished run.
std::shared_ptr<TStandinSchemaManager> OstatniStandin();
// Drops that reference (the document writes pending files when its last owner lets go).
void ZwolnijStandin();

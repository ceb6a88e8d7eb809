/*
 * Checks TStandinSchemaManager and TStandinSchema through their public calls. Each call is
 * appended to an in-memory JSON-lines trace, and each drawing call is stored as an object under
 * the next id. The documents named in the options are written when the outermost update ends,
 * while the trace file is written only on release or destruction. ParsujOpcjeHosta is checked for
 * what it removes from the argument list, the defaults it derives and the messages it refuses
 * with. Failures injected by UstawAwarie or VORNGIS_STANDIN_FAIL must reach callers through
 * OleCheck as EOleSysError, and the password from VORNGIS_PASSWORD must appear in no trace,
 * document or error.
 */
#include "StandinHost.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The variables the tests show being read: the password, the default database and the failure
// list. SetUp and TearDown both clear them, so a value set with setenv by one test can never reach
// the next.
const char* const ZmienneHosta[] = {"VORNGIS_PASSWORD", "VORNGIS_DATABASE", "VORNGIS_STANDIN_FAIL"};

// Reads the whole file in binary mode. A file that could not be opened gives an empty string,
// which the password test uses to tell an unwritten document.
std::string Czytaj(const std::string& APlik) {
    std::ifstream Plik(APlik, std::ios::binary);
    std::ostringstream Tresc;
    Tresc << Plik.rdbuf();
    return Tresc.str();
}

// Splits on '\n' only, so a '\r' stays in the line, and a final newline adds no empty element. A
// trace line stays whole only because texts such as the ShowProgress one have their line breaks
// escaped.
std::vector<std::string> Linie(const std::string& APlik) {
    std::ifstream Plik(APlik, std::ios::binary);
    std::vector<std::string> Wynik;
    for (std::string Linia; std::getline(Plik, Linia);)
        Wynik.push_back(Linia);
    return Wynik;
}

// Every test starts with none of the host's environment variables and its own folder.
class Standin : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* Nazwa : ZmienneHosta)
            unsetenv(Nazwa);
        ASSERT_TRUE(FKatalog.isValid());
    }
    // ZwolnijStandin drops the manager that CoSchemaManager last made, so OstatniStandin starts
    // each test empty.
    void TearDown() override {
        for (const char* Nazwa : ZmienneHosta)
            unsetenv(Nazwa);
        ZwolnijStandin();
    }
    std::string Plik(const std::string& ANazwa) const {
        return FKatalog.filePath(QString::fromStdString(ANazwa)).toStdString();
    }

    QTemporaryDir FKatalog;
};

// ---------------------------------------------------------------------------------------
// The call trace

TEST_F(Standin, TraceOfEveryOperation) {
    TOpcjeHosta Opcje;
    Opcje.Database = "net.db";
    Opcje.User = "jan";
    Opcje.ElementId = 4711;
    Opcje.SystemDatabase = "sys.db";
    Opcje.SystemUser = "admin";
    Opcje.Documents = {Plik("slad.jsonl")};
    TStandinSchemaManager Manager(Opcje);

    std::shared_ptr<IOLESchema> Schema;
    // The outputs start as "x" and -1 so that the checks below prove GetContextInfo and
    // GetInfoText overwrite them with empty strings and 0.
    std::string Baza, Uzytkownik, Haslo, I1 = "x", I2 = "x", I3 = "x", I4 = "x", Info = "x";
    int Wartosc = -1, ElementId = 0, Id = 0;
    ASSERT_EQ(Manager.GetActiveSchema(Schema), S_OK);
    // The schema handed out is the manager's own Schemat(), so the state inspected at the end is
    // the same one these calls change.
    ASSERT_EQ(Schema.get(), &Manager.Schemat());
    ASSERT_EQ(Manager.GetLogonInfo(Baza, Uzytkownik, Haslo), S_OK);
    EXPECT_EQ(Baza, "net.db");
    EXPECT_EQ(Uzytkownik, "jan");
    // Empty because SetUp cleared VORNGIS_PASSWORD; the password test sets it.
    EXPECT_EQ(Haslo, "");
    ASSERT_EQ(Manager.GetSystemLogonInfo(Baza, Uzytkownik, Haslo), S_OK);
    EXPECT_EQ(Baza, "sys.db");
    EXPECT_EQ(Uzytkownik, "admin");
    ASSERT_EQ(Manager.GetContextInfo(I1, I2, I3, I4, Wartosc), S_OK);
    EXPECT_EQ(I1 + I2 + I3 + I4, "");
    EXPECT_EQ(Wartosc, 0);
    ASSERT_EQ(Manager.GetInfoText(0, Info), S_OK);
    EXPECT_EQ(Info, "");
    ASSERT_EQ(Schema->GetElementID(ElementId), S_OK);
    EXPECT_EQ(ElementId, 4711);
    ASSERT_EQ(Schema->BeginUpdate(), S_OK);
    ASSERT_EQ(Schema->ShowProgress("Przygotowanie schematu światlowodu\r\n\r\nK1", 100), S_OK);
    ASSERT_EQ(Schema->AddRectangle(10, 40, 30, 20, 1, 0, 0, true, 0xC0C0C0, 11106, 55, Id), S_OK);
    EXPECT_EQ(Id, 1);
    // The trace prints each double in a form that reads back to the same value: 10.0 / 3 appears
    // as 3.3333333333333335 in the expected line.
    ASSERT_EQ(Schema->AddLine(-21.041666666666668, 2.5, 10.0 / 3, 40.0 / 3, 1, 0, 0x0000FF, Id), S_OK);
    EXPECT_EQ(Id, 2);
    ASSERT_EQ(Schema->AddText("K1", 20, 45, 5.0, "Courier New", 1, 0, 0.0, 0, 0, Id), S_OK);
    EXPECT_EQ(Id, 3);
    ASSERT_EQ(Schema->AttachObject(1, 3, 0), S_OK);
    ASSERT_EQ(Schema->BeginPoints(), S_OK);
    ASSERT_EQ(Schema->AddPoint(0, 30), S_OK);
    ASSERT_EQ(Schema->AddPoint(12.5, 30), S_OK);
    ASSERT_EQ(Schema->AddPoint(12.5, 0.1), S_OK);
    // Takes the three points collected since BeginPoints. The trace lists them under "points", and
    // clBrakWypelnienia is printed as 536870911.
    ASSERT_EQ(Schema->AddPolyline(3, 1, 0x00FF00, clBrakWypelnienia, false, 10048, 901, 0, 0, Id), S_OK);
    EXPECT_EQ(Id, 4);
    ASSERT_EQ(Schema->ConnectLine(1, 4, 2), S_OK);
    ASSERT_EQ(Schema->BeginPoints(), S_OK);
    for (const auto& [X, Y] : {std::pair{1, 1}, {2, 1}, {2, -1}, {1, -1}})
        ASSERT_EQ(Schema->AddPoint(X, Y), S_OK);
    ASSERT_EQ(Schema->AddPolygon(0, 0, 0xFF0000, 0xFF0000, true, true, Id), S_OK);
    EXPECT_EQ(Id, 5);
    ASSERT_EQ(Schema->AddElementText("1", 1.25, -8.75, 2.0, "Courier New", 0, 0, 90.0, 1, 10048, 901, Id),
              S_OK);
    EXPECT_EQ(Id, 6);
    ASSERT_EQ(Schema->FinishDrawing(), S_OK);
    ASSERT_EQ(Schema->EndUpdate(), S_OK);

    // One JSON object per call, in call order, with the arguments under their parameter names.
    // Drawing calls end with the ObjectId they issued, and the logon lines carry no password key.
    const std::vector<std::string> Oczekiwane = {
        R"({"op":"GetActiveSchema"})",
        R"({"op":"GetLogonInfo","Database":"net.db","UserName":"jan"})",
        R"({"op":"GetSystemLogonInfo","Database":"sys.db","UserName":"admin"})",
        R"({"op":"GetContextInfo"})",
        R"({"op":"GetInfoText","Index":0})",
        R"({"op":"GetElementID","ElementId":4711})",
        R"({"op":"BeginUpdate"})",
        R"({"op":"ShowProgress","Text":"Przygotowanie schematu światlowodu\r\n\r\nK1","Value":100})",
        R"({"op":"AddRectangle","Left":10,"Top":40,"Right":30,"Bottom":20,"LineWidth":1,"LineStyle":0,)"
        R"("LineColor":0,"Filled":true,"FillColor":12632256,"SchemaType":11106,"ElementId":55,"ObjectId":1})",
        R"({"op":"AddLine","X1":-21.041666666666668,"Y1":2.5,"X2":3.3333333333333335,"Y2":13.333333333333334,)"
        R"("LineWidth":1,"LineStyle":0,"LineColor":255,"ObjectId":2})",
        R"({"op":"AddText","Text":"K1","X":20,"Y":45,"Height":5,"FontName":"Courier New","HorzAlign":1,)"
        R"("VertAlign":0,"Angle":0,"TextFlags":0,"TextElementId":0,"ObjectId":3})",
        R"({"op":"AttachObject","ParentObjectId":1,"ObjectId":3,"Mode":0})",
        R"({"op":"BeginPoints"})",
        R"({"op":"AddPoint","X":0,"Y":30})",
        R"({"op":"AddPoint","X":12.5,"Y":30})",
        R"({"op":"AddPoint","X":12.5,"Y":0.1})",
        R"({"op":"AddPolyline","LineWidth":3,"LineStyle":1,"LineColor":65280,"FillColor":536870911,)"
        R"("Closed":false,"SchemaType":10048,"ElementId":901,"ShapeKind":0,"ShapeVariant":0,)"
        R"("points":[[0,30],[12.5,30],[12.5,0.1]],"ObjectId":4})",
        R"({"op":"ConnectLine","TargetObjectId":1,"LineObjectId":4,"PointIndex":2})",
        R"({"op":"BeginPoints"})",
        R"({"op":"AddPoint","X":1,"Y":1})",
        R"({"op":"AddPoint","X":2,"Y":1})",
        R"({"op":"AddPoint","X":2,"Y":-1})",
        R"({"op":"AddPoint","X":1,"Y":-1})",
        R"({"op":"AddPolygon","LineWidth":0,"LineStyle":0,"LineColor":16711680,"FillColor":16711680,)"
        R"("Closed":true,"Filled":true,"points":[[1,1],[2,1],[2,-1],[1,-1]],"ObjectId":5})",
        R"({"op":"AddElementText","Text":"1","X":1.25,"Y":-8.75,"Height":2,"FontName":"Courier New",)"
        R"("HorzAlign":0,"VertAlign":0,"Angle":90,"TextFlags":1,"SchemaType":10048,"ElementId":901,"ObjectId":6})",
        R"({"op":"FinishDrawing"})",
        R"({"op":"EndUpdate"})",
    };
    // Written once, whole, when the schema is released: not yet when the update ends.
    EXPECT_FALSE(std::filesystem::exists(Plik("slad.jsonl")));
    // Slad() is the in-memory trace; the check above shows that no file exists yet.
    EXPECT_EQ(Manager.Slad(), Oczekiwane);
    ASSERT_EQ(Manager.ReleaseSchema(), S_OK);
    const auto PoZwolnieniu = Linie(Plik("slad.jsonl"));
    // The file holds one line more than the in-memory list above, because ReleaseSchema is traced
    // and the trace is written after it.
    ASSERT_EQ(PoZwolnieniu.size(), Oczekiwane.size() + 1);
    for (std::size_t I = 0; I < Oczekiwane.size(); ++I)
        EXPECT_EQ(PoZwolnieniu[I], Oczekiwane[I]) << "line " << I + 1;
    EXPECT_EQ(PoZwolnieniu.back(), R"({"op":"ReleaseSchema"})");

    // The document behind the trace.
    const auto& S = Manager.Schemat();
    ASSERT_EQ(S.Obiekty().size(), 6u);
    for (int I = 1; I <= 6; ++I)
        EXPECT_EQ(S.Obiekt(I)->ObjectId, I);
    // Ids 0 and 7 were never issued, so no object is found for them.
    EXPECT_EQ(S.Obiekt(0), nullptr);
    EXPECT_EQ(S.Obiekt(7), nullptr);
    EXPECT_EQ(S.Obiekt(2)->Double("X2"), 10.0 / 3);
    EXPECT_EQ(S.Obiekt(4)->Punkty, (std::vector<TPunktHosta>{{0, 30}, {12.5, 30}, {12.5, 0.1}}));
    EXPECT_EQ(S.Obiekt(5)->Int("FillColor"), 0xFF0000);
    EXPECT_EQ(S.Obiekt(6)->Tekst("FontName"), "Courier New");
    // The last polygon used up the point list.
    EXPECT_TRUE(S.Punkty().empty());
    EXPECT_EQ(S.Przylaczenia(), (std::vector<TPrzylaczenieHosta>{{1, 3, 0}}));
    EXPECT_EQ(S.Polaczenia(), (std::vector<TPolaczenieHosta>{{1, 4, 2}}));
    EXPECT_EQ(S.TekstyPostepu(), std::vector<std::string>{"Przygotowanie schematu światlowodu\r\n\r\nK1"});
    EXPECT_EQ(S.Zagniezdzenie(), 0);
    EXPECT_EQ(S.LiczbaFinishDrawing(), 1);
    EXPECT_EQ(Manager.LiczbaReleaseSchema(), 1);
    // Counted by op name: 3 points for the polyline and 4 for the polygon.
    EXPECT_EQ(Manager.LiczbaWywolan("AddPoint"), 7);
    EXPECT_EQ(Manager.LiczbaWywolan("AddBezier"), 0);
}

TEST_F(Standin, TraceEscapesTextsAndKeepsUtf8) {
    TStandinSchema S(0, {});
    int Id = 0;
    ASSERT_EQ(S.AddText("a\"b\\c\nd\te\x01 Dł. tr.: ", 0, 0, 2, "Arial", 0, 0, 0, 0, 0, Id), S_OK);
    EXPECT_EQ(S.Slad().at(0),
              R"({"op":"AddText","Text":"a\"b\\c\nd\te\u0001 Dł. tr.: ","X":0,"Y":0,"Height":2,)"
              R"("FontName":"Arial","HorzAlign":0,"VertAlign":0,"Angle":0,"TextFlags":0,)"
              R"("TextElementId":0,"ObjectId":1})");
}

// Includes the smallest subnormal, the largest finite double and -0.0, each of which must survive
// printing and strtod.
TEST_F(Standin, TraceDoublesReadBackExactly) {
    for (const double X : {0.1 + 0.2, 1.0 / 3, 10.0 / 3, 40.0 / 3, 5e-324, 1.7976931348623157e308, -0.0,
                           123456789.125, -21.041666666666668}) {
        TStandinSchema S(0, {});
        ASSERT_EQ(S.AddPoint(X, 1), S_OK);
        const std::string Linia = S.Slad().at(0); // {"op":"AddPoint","X":<x>,"Y":1}
        const std::string Prefiks = R"({"op":"AddPoint","X":)";
        ASSERT_EQ(Linia.rfind(Prefiks, 0), 0u) << Linia;
        // strtod stops at the comma that ends the number.
        const double Odczyt = std::strtod(Linia.c_str() + Prefiks.size(), nullptr);
        EXPECT_EQ(Odczyt, X) << Linia;
        // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign is compared separately.
        EXPECT_EQ(std::signbit(Odczyt), std::signbit(X)) << Linia;
    }
}

// ---------------------------------------------------------------------------------------
// Ids, the point list, bindings and what the stand-in refuses

TEST_F(Standin, PointListIsConsumedByTheNextPolylineOrPolygon) {
    TStandinSchema S(0, {});
    int Id = 0;
    S.BeginPoints();
    S.AddPoint(1, 2);
    S.AddPoint(3, 4);
    // Takes both points and empties the list.
    ASSERT_EQ(S.AddPolyline(0, 0, 0, clBrakWypelnienia, false, 0, 0, 0, 0, Id), S_OK);
    // Nothing left for the polygon: an empty point list is accepted and draws nothing.
    ASSERT_EQ(S.AddPolygon(0, 0, 0, 0, true, true, Id), S_OK);
    // The empty polygon still gets an id: 2.
    EXPECT_EQ(Id, 2);
    EXPECT_EQ(S.Obiekt(1)->Punkty.size(), 2u);
    EXPECT_TRUE(S.Obiekt(2)->Punkty.empty());
    // Trace index 4 is the polygon: BeginPoints, AddPoint, AddPoint and AddPolyline come before
    // it.
    EXPECT_EQ(S.Slad().at(4), R"({"op":"AddPolygon","LineWidth":0,"LineStyle":0,"LineColor":0,"FillColor":0,)"
                              R"("Closed":true,"Filled":true,"points":[],"ObjectId":2})");
    // BeginPoints empties a list that was never used.
    S.AddPoint(9, 9);
    // Discards the stray point (9, 9), so polyline 3 gets only (5, 6).
    S.BeginPoints();
    S.AddPoint(5, 6);
    ASSERT_EQ(S.AddPolyline(0, 0, 0, clBrakWypelnienia, false, 0, 0, 0, 0, Id), S_OK);
    EXPECT_EQ(S.Obiekt(3)->Punkty, (std::vector<TPunktHosta>{{5, 6}}));
}

TEST_F(Standin, FailedCallIssuesNoIdAndKeepsThePointList) {
    TStandinSchema S(0, {});
    // The second argument picks which call of that name fails; here the first AddPolyline does.
    S.UstawAwarie("AddPolyline", 1);
    int Id = -1;
    S.BeginPoints();
    S.AddPoint(1, 2);
    EXPECT_EQ(S.AddPolyline(1, 0, 0, clBrakWypelnienia, false, 0, 0, 0, 0, Id), E_FAIL);
    // A failed call writes 0 into Id, and 0 is not an issued id.
    EXPECT_EQ(Id, 0);
    EXPECT_TRUE(S.Obiekty().empty());
    // A refused call is still traced, with "failed":true where the ObjectId would go.
    EXPECT_EQ(S.Slad().back(), R"({"op":"AddPolyline","LineWidth":1,"LineStyle":0,"LineColor":0,)"
                               R"("FillColor":536870911,"Closed":false,"SchemaType":0,"ElementId":0,)"
                               R"("ShapeKind":0,"ShapeVariant":0,"points":[[1,2]],"failed":true})");
    // The point list survives the failure, so a retry draws the same points.
    EXPECT_EQ(S.Punkty().size(), 1u);
    ASSERT_EQ(S.AddPolyline(1, 0, 0, clBrakWypelnienia, false, 0, 0, 0, 0, Id), S_OK);
    // The retry gets id 1 because the failed call issued none.
    EXPECT_EQ(Id, 1);
    EXPECT_EQ(S.Obiekt(1)->Punkty.size(), 1u);
}

TEST_F(Standin, BindingsRefusedWhereARealHostCouldNotMakeThem) {
    // Objects: 1 line (2 vertices), 2 polyline of 3 points, 3 rectangle, 4 polyline of no points.
    struct TPrzypadek {
        const char* Opis;
        bool Connect; // ConnectLine(A, B, C) or AttachObject(A, B, C)
        int A, B, C;
        bool Przyjete;
    };
    // Id 0 counts as "not drawn" and is accepted. Ids above 4 and negative ids are refused. A
    // vertex index must lie in 0..count-1: 0..1 for the line and 0..2 for polyline 2. A rectangle
    // can't act as the line. With line id 0, even vertex -1 passes.
    const TPrzypadek Przypadki[] = {
        {"attach issued objects", false, 3, 1, 0, true},
        {"attach with mode -1", false, 3, 2, -1, true},
        {"attach to a parent not drawn", false, 0, 1, 0, true},
        {"attach an object not drawn", false, 3, 0, 0, true},
        {"attach to a parent never issued", false, 5, 1, 0, false},
        {"attach an object never issued", false, 3, 99, 0, false},
        {"attach a negative id", false, 3, -1, 0, false},
        {"connect first vertex", true, 3, 2, 0, true},
        {"connect last vertex", true, 3, 2, 2, true},
        {"connect vertex past the end", true, 3, 2, 3, false},
        {"connect vertex -1", true, 3, 2, -1, false},
        {"connect the end of a line", true, 3, 1, 1, true},
        {"connect past the end of a line", true, 3, 1, 2, false},
        {"connect a line with no points", true, 3, 4, 0, false},
        {"connect a rectangle as a line", true, 1, 3, 0, false},
        {"connect to a target not drawn", true, 0, 2, 1, true},
        {"connect to a target never issued", true, 7, 2, 1, false},
        {"connect a line not drawn", true, 3, 0, -1, true},
        {"connect a line never issued", true, 3, 8, 0, false},
    };
    for (const auto& P : Przypadki) {
        TStandinSchema S(0, {});
        int Id = 0;
        // Objects as listed above. The rectangle is given ElementId -1, and polyline 4 gets no
        // points because polyline 2 used them up.
        S.AddLine(0, 0, 1, 1, 0, 0, 0, Id);
        S.BeginPoints();
        S.AddPoint(0, 0);
        S.AddPoint(1, 0);
        S.AddPoint(1, 1);
        S.AddPolyline(0, 0, 0, clBrakWypelnienia, false, 0, 0, 0, 0, Id);
        S.AddRectangle(0, 1, 1, 0, 0, 0, 0, false, 0, 0, -1, Id);
        S.AddPolyline(0, 0, 0, clBrakWypelnienia, false, 0, 0, 0, 0, Id);
        ASSERT_EQ(Id, 4);

        const HRESULT Status = P.Connect ? S.ConnectLine(P.A, P.B, P.C) : S.AttachObject(P.A, P.B, P.C);
        EXPECT_EQ(Status, P.Przyjete ? S_OK : E_FAIL) << P.Opis;
        EXPECT_EQ(S.Polaczenia().size(), P.Connect && P.Przyjete ? 1u : 0u) << P.Opis;
        EXPECT_EQ(S.Przylaczenia().size(), !P.Connect && P.Przyjete ? 1u : 0u) << P.Opis;
        // Accepted or not, each binding call is traced; only a refused one carries the failed
        // marker.
        EXPECT_EQ(S.Slad().back().find(R"("failed":true)") != std::string::npos, !P.Przyjete) << P.Opis;
        if (P.Przyjete && P.Connect) {
            EXPECT_EQ(S.Polaczenia()[0], (TPolaczenieHosta{P.A, P.B, P.C})) << P.Opis;
        }
        if (P.Przyjete && !P.Connect) {
            EXPECT_EQ(S.Przylaczenia()[0], (TPrzylaczenieHosta{P.A, P.B, P.C})) << P.Opis;
        }
    }
}

TEST_F(Standin, DocumentsWrittenWhenTheOutermostUpdateEnds) {
    const std::string Slad = Plik("run.jsonl"), Svg = Plik("run.svg");
    {
        TStandinSchema S(0, {Slad, Svg});
        S.BeginUpdate();
        S.BeginUpdate();
        // Nesting depth rises with each BeginUpdate.
        EXPECT_EQ(S.Zagniezdzenie(), 2);
        S.FinishDrawing();
        S.EndUpdate();
        EXPECT_EQ(S.Zagniezdzenie(), 1);
        // Ending the inner update writes nothing.
        EXPECT_FALSE(std::filesystem::exists(Svg));
        S.EndUpdate();
        EXPECT_EQ(S.Zagniezdzenie(), 0);
        // The SVG is written when the depth returns to 0.
        EXPECT_TRUE(std::filesystem::exists(Svg));
        // The trace goes in place once, whole, at the end.
        EXPECT_FALSE(std::filesystem::exists(Slad));
        int Id = 0;
        S.AddLine(0, 0, 1, 1, 0, 0, 0, Id);
        // Drawing after the update ended writes nothing yet.
        EXPECT_FALSE(std::filesystem::exists(Slad));
    }
    // Changes left at destruction are written then.
    ASSERT_EQ(Linie(Slad).size(), 6u);
    // The six lines are BeginUpdate twice, FinishDrawing, EndUpdate twice and the AddLine drawn
    // later, so the AddLine is last.
    EXPECT_EQ(Linie(Slad).back().rfind(R"({"op":"AddLine")", 0), 0u);
}

TEST_F(Standin, UnwritableDocumentRaisesNamingTheFile) {
    const std::string Sciezka = Plik("missing-folder/out.jsonl");
    // The folder is not created, so writing the document must fail.
    TStandinSchema S(0, {Sciezka});
    S.BeginUpdate();
    S.FinishDrawing();
    try {
        // The write at the outermost EndUpdate throws std::runtime_error, not a status.
        S.EndUpdate();
        FAIL() << "no error";
    } catch (const std::runtime_error& E) {
        EXPECT_NE(std::string(E.what()).find(Sciezka), std::string::npos) << E.what();
    }
}

// ---------------------------------------------------------------------------------------
// Options

TEST_F(Standin, HostOptionsAreTakenOutOfTheArguments) {
    struct TPrzypadek {
        std::vector<std::string> Argumenty;
        std::vector<std::string> Reszta;
        std::string Database, User;
        int ElementId;
        std::vector<std::string> Documents;
        std::string SystemDatabase, SystemUser;
    };
    // Options are accepted as "--x value" or "--x=value" and removed; everything else stays in
    // order, and "--" stops parsing but is kept. The system database is derived by inserting
    // "-system" before the file's extension ("dir.v2/net.sqlite" gives "dir.v2/net-system.sqlite",
    // and the dot in the folder is skipped). A database starting "odbc:" in either case is reused
    // as is. The system user follows the user unless given.
    const TPrzypadek Przypadki[] = {
        {{}, {}, "sample.db", "", 0, {}, "sample-system.db", ""},
        {{"--batch", "--database", "dir.v2/net.sqlite", "--user", "jan", "-x"},
         {"--batch", "-x"},
         "dir.v2/net.sqlite",
         "jan",
         0,
         {},
         "dir.v2/net-system.sqlite",
         "jan"},
        {{"--element=-12", "--document", "a.jsonl", "--document=b.SVG", "--document", "c.png", "--document",
          "d.pdf"},
         {},
         "sample.db",
         "",
         -12,
         {"a.jsonl", "b.SVG", "c.png", "d.pdf"},
         "sample-system.db",
         ""},
        {{"--database=net", "--system-database", "sys.db", "--system-user", "admin", "--user", "jan"},
         {},
         "net",
         "jan",
         0,
         {},
         "sys.db",
         "admin"},
        {{"--element", "7", "--", "--user", "x"},
         {"--", "--user", "x"},
         "sample.db",
         "",
         7,
         {},
         "sample-system.db",
         ""},
        {{"--database", "a.db", "pos"}, {"pos"}, "a.db", "", 0, {}, "a-system.db", ""},
        {{"--database", "odbc:ORA_SIEC", "--user", "jan", "--system-user", "nmt"},
         {},
         "odbc:ORA_SIEC",
         "jan",
         0,
         {},
         "odbc:ORA_SIEC",
         "nmt"},
        {{"--database=ODBC:DSN=ORA;DBQ=siec.pl/ORCL"},
         {},
         "ODBC:DSN=ORA;DBQ=siec.pl/ORCL",
         "",
         0,
         {},
         "ODBC:DSN=ORA;DBQ=siec.pl/ORCL",
         ""},
    };
    for (const auto& P : Przypadki) {
        // ParsujOpcjeHosta edits the vector it is given, so it works on a copy and the case's
        // input stays for the message.
        auto Argumenty = P.Argumenty;
        const TOpcjeHosta O = ParsujOpcjeHosta(Argumenty);
        const std::string Opis = ::testing::PrintToString(P.Argumenty);
        EXPECT_EQ(Argumenty, P.Reszta) << Opis;
        EXPECT_EQ(O.Database, P.Database) << Opis;
        EXPECT_EQ(O.User, P.User) << Opis;
        EXPECT_EQ(O.ElementId, P.ElementId) << Opis;
        EXPECT_EQ(O.Documents, P.Documents) << Opis;
        EXPECT_EQ(O.SystemDatabase, P.SystemDatabase) << Opis;
        EXPECT_EQ(O.SystemUser, P.SystemUser) << Opis;
    }
}

TEST_F(Standin, DatabaseDefaultFromTheEnvironment) {
    setenv("VORNGIS_DATABASE", "/data/siec.db", 1);
    std::vector<std::string> Argumenty;
    const auto O = ParsujOpcjeHosta(Argumenty);
    // With no --database the variable is used, and the system database is derived from it the same
    // way.
    EXPECT_EQ(O.Database, "/data/siec.db");
    EXPECT_EQ(O.SystemDatabase, "/data/siec-system.db");
}

TEST_F(Standin, BadHostOptionsAreRefused) {
    // Refused: a missing value, a value that is itself an option, an element with letters,
    // trailing characters or no digits, or beyond int range, and a document with an unknown
    // extension or none.
    const std::vector<std::vector<std::string>> Zle = {
        {"--database"},    {"--user", "--element", "3"}, {"--element", "abc"},    {"--element", "3x"},
        {"--element="},    {"--element", "99999999999"}, {"--document", "a.txt"}, {"--document=noext"},
        {"--system-user"},
    };
    for (const auto& Z : Zle) {
        auto Argumenty = Z;
        EXPECT_THROW(ParsujOpcjeHosta(Argumenty), std::invalid_argument) << ::testing::PrintToString(Z);
    }
}

// What is wrong is said: an option given twice, a number out of the integer range.
TEST_F(Standin, BadHostOptionsSayWhatIsWrong) {
    // Repeating an option is refused even with the same value, as in the --system-database case.
    // The range check quotes the 32-bit int limits.
    const std::vector<std::pair<std::vector<std::string>, std::string>> Zle = {
        {{"--element", "1", "--element", "2"}, "Opcja --element podana więcej niż raz"},
        {{"--database", "a.db", "--database=b.db"}, "Opcja --database podana więcej niż raz"},
        {{"--user", "a", "--user", "b"}, "Opcja --user podana więcej niż raz"},
        {{"--system-database", "a.db", "--system-database", "a.db"},
         "Opcja --system-database podana więcej niż raz"},
        {{"--element", "99999999999"},
         "Opcja --element: 99999999999 jest poza zakresem (od -2147483648 do 2147483647)"},
        {{"--element", "-2147483649"},
         "Opcja --element: -2147483649 jest poza zakresem (od -2147483648 do 2147483647)"},
        {{"--element", "12a"}, "Opcja --element: \"12a\" nie jest liczbą całkowitą"},
    };
    for (const auto& [Z, Komunikat] : Zle) {
        auto Argumenty = Z;
        try {
            ParsujOpcjeHosta(Argumenty);
            ADD_FAILURE() << "accepted " << ::testing::PrintToString(Z);
        } catch (const std::invalid_argument& E) {
            EXPECT_EQ(std::string(E.what()), Komunikat);
        }
    }
    std::vector<std::string> Dwa = {"--document", "a.svg", "--document", "b.png"};
    // Unlike the others, --document may be repeated.
    EXPECT_EQ(ParsujOpcjeHosta(Dwa).Documents.size(), 2u); // --document is repeatable
}

TEST_F(Standin, HelpNamesEveryOptionAndThePasswordVariable) {
    const std::string Opis = OpisOpcjiHosta();
    for (const char* Opcja : {"--database PATH", "--user NAME", "--element ID", "--document FILE",
                              "--system-database PATH", "--system-user NAME", "VORNGIS_PASSWORD"})
        EXPECT_NE(Opis.find(Opcja), std::string::npos) << Opcja;
}

TEST_F(Standin, CoSchemaManagerIsConfiguredByTheProgram) {
    std::vector<std::string> Argumenty = {"--element", "31", "--user", "ola", "--database", "x.db"};
    UstawOpcjeHosta(ParsujOpcjeHosta(Argumenty));
    const auto Manager = CoSchemaManager();
    ASSERT_EQ(OstatniStandin().get(), Manager.get());
    std::shared_ptr<IOLESchema> Schema;
    OleCheck(Manager->GetActiveSchema(Schema), "GetActiveSchema");
    int ElementId = 0;
    OleCheck(Schema->GetElementID(ElementId), "GetElementID");
    EXPECT_EQ(ElementId, 31);
    std::string Baza, Uzytkownik, Haslo;
    OleCheck(Manager->GetSystemLogonInfo(Baza, Uzytkownik, Haslo), "GetSystemLogonInfo");
    // "x.db" gives "x-system.db", and the system user follows --user.
    EXPECT_EQ(Baza, "x-system.db");
    EXPECT_EQ(Uzytkownik, "ola");
    EXPECT_EQ(OstatniStandin()->LiczbaWywolan("GetElementID"), 1);

    // Each call gives a fresh document.
    const auto Drugi = CoSchemaManager();
    EXPECT_NE(Drugi.get(), Manager.get());
    // OstatniStandin now follows the newer manager, which has no calls yet.
    EXPECT_EQ(OstatniStandin()->Wywolania().size(), 0u);
    ZwolnijStandin();
    EXPECT_EQ(OstatniStandin(), nullptr);
    std::vector<std::string> Brak; // back to the defaults for other tests
    UstawOpcjeHosta(ParsujOpcjeHosta(Brak));
}

// ---------------------------------------------------------------------------------------
// Failures

TEST_F(Standin, FailedStatusRaisesNamingTheOperation) {
    TStandinSchema S(0, {});
    // Only the second AddLine fails; the first and third succeed.
    S.UstawAwarie("AddLine", 2);
    int Id = 0;
    EXPECT_NO_THROW(OleCheck(S.AddLine(0, 0, 1, 1, 0, 0, 0, Id), "AddLine"));
    try {
        OleCheck(S.AddLine(0, 0, 1, 1, 0, 0, 0, Id), "AddLine");
        FAIL() << "no error";
    } catch (const EOleSysError& E) {
        EXPECT_EQ(E.Operacja(), "AddLine");
        EXPECT_EQ(E.Status(), E_FAIL);
        EXPECT_NE(std::string(E.what()).find("AddLine"), std::string::npos);
    }
    EXPECT_NO_THROW(OleCheck(S.AddLine(0, 0, 1, 1, 0, 0, 0, Id), "AddLine"));
    // The first call issued 1, the failed one none and the third 2.
    EXPECT_EQ(Id, 2);
    // The failed call is counted too.
    EXPECT_EQ(S.LiczbaWywolan("AddLine"), 3);
}

TEST_F(Standin, FailureInjectedThroughTheEnvironmentReachesTheCaller) {
    // Each entry is "name:n": the first ShowProgress and the second EndUpdate fail.
    setenv("VORNGIS_STANDIN_FAIL", "ShowProgress:1,EndUpdate:2", 1);
    const auto Manager = CoSchemaManager();
    std::shared_ptr<IOLESchema> Schema;
    OleCheck(Manager->GetActiveSchema(Schema), "GetActiveSchema");
    OleCheck(Schema->BeginUpdate(), "BeginUpdate");
    EXPECT_THROW(OleCheck(Schema->ShowProgress("a", 100), "ShowProgress"), EOleSysError);
    EXPECT_NO_THROW(OleCheck(Schema->ShowProgress("b", 100), "ShowProgress"));
    // This is the first EndUpdate, so it succeeds.
    EXPECT_NO_THROW(OleCheck(Schema->EndUpdate(), "EndUpdate"));
    OleCheck(Schema->BeginUpdate(), "BeginUpdate");
    try {
        OleCheck(Schema->EndUpdate(), "EndUpdate");
        FAIL() << "no error";
    } catch (const EOleSysError& E) {
        EXPECT_EQ(E.Operacja(), "EndUpdate");
    }
    // The failed ShowProgress stored no text.
    EXPECT_EQ(OstatniStandin()->Schemat().TekstyPostepu(), std::vector<std::string>{"b"});
    // The failed EndUpdate left the depth at 1, not 0.
    EXPECT_EQ(OstatniStandin()->Schemat().Zagniezdzenie(), 1);
}

TEST_F(Standin, MalformedFailureVariableIsRefused) {
    // Refused: no count, a non-numeric count, no name and a trailing comma. The constructor throws
    // std::invalid_argument.
    for (const char* Zla : {"AddLine", "AddLine:x", ":3", "AddLine:2,"}) {
        setenv("VORNGIS_STANDIN_FAIL", Zla, 1);
        EXPECT_THROW(TStandinSchema(0, {}), std::invalid_argument) << Zla;
    }
}

// ---------------------------------------------------------------------------------------
// Password

TEST_F(Standin, PasswordNeverAppearsInTracesDocumentsOrErrors) {
    // A value that ordinary text won't contain, so a substring search finds any leak.
    const std::string Znacznik = "Tajne#Haslo-7731";
    setenv("VORNGIS_PASSWORD", Znacznik.c_str(), 1);
    TOpcjeHosta Opcje;
    Opcje.Database = "net.db";
    Opcje.User = "jan";
    Opcje.Documents = {Plik("p.jsonl"), Plik("p.svg"), Plik("p.png"), Plik("p.pdf")};
    TStandinSchemaManager Manager(Opcje);
    // The second GetLogonInfo fails, so the error message is checked for the password too.
    Manager.UstawAwarie("GetLogonInfo", 2);
    std::string Baza, Uzytkownik, Haslo;
    ASSERT_EQ(Manager.GetLogonInfo(Baza, Uzytkownik, Haslo), S_OK);
    EXPECT_EQ(Haslo, Znacznik);
    std::string Bledy;
    try {
        OleCheck(Manager.GetLogonInfo(Baza, Uzytkownik, Haslo), "GetLogonInfo");
    } catch (const EOleSysError& E) {
        Bledy = E.what();
    }
    EXPECT_FALSE(Bledy.empty());
    Haslo.clear();
    ASSERT_EQ(Manager.GetSystemLogonInfo(Baza, Uzytkownik, Haslo), S_OK);
    EXPECT_EQ(Haslo, Znacznik);
    int Id = 0;
    Manager.Schemat().AddText("tekst", 0, 0, 2, "Arial", 0, 0, 0, 0, 0, Id);
    // Writes all four documents directly, with no update cycle.
    Manager.ZapiszDokumenty();

    EXPECT_EQ(Bledy.find(Znacznik), std::string::npos);
    for (const auto& Linia : Manager.Slad())
        EXPECT_EQ(Linia.find(Znacznik), std::string::npos) << Linia;
    for (const auto& Dokument : Opcje.Documents) {
        const std::string Tresc = Czytaj(Dokument);
        EXPECT_FALSE(Tresc.empty()) << Dokument;
        EXPECT_EQ(Tresc.find(Znacznik), std::string::npos) << Dokument;
    }
    // The trace keeps the logon call with database and user only.
    EXPECT_EQ(Linie(Plik("p.jsonl")).at(0), R"({"op":"GetLogonInfo","Database":"net.db","UserName":"jan"})");
}

} // namespace

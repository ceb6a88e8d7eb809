// Reading a call trace back into a document: the sample replays to the same trace, and every
// kind of broken trace is refused with a message that names its line.
#include "SladSchematu.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Wiersze(const std::string& APlik) {
    std::ifstream Plik(APlik);
    std::vector<std::string> Wynik;
    for (std::string Wiersz; std::getline(Plik, Wiersz);)
        Wynik.push_back(Wiersz);
    return Wynik;
}

TEST(Slad, PrzykladOdtwarzaSieWTenSamSlad) {
    const auto Schemat = WczytajSlad(PRZYKLAD_SLADU).Schemat;
    const std::vector<std::string> Oczekiwane = Wiersze(PRZYKLAD_SLADU);
    ASSERT_EQ(Oczekiwane.size(), 2691u); // counted with wc -l
    EXPECT_EQ(Schemat->Slad(), Oczekiwane);
    // The last object of the sample is number 744 (its last AddText); 203 AttachObject and 112
    // ConnectLine lines, none of them failed.
    EXPECT_EQ(Schemat->Obiekty().size(), 744u);
    EXPECT_EQ(Schemat->Przylaczenia().size(), 203u);
    EXPECT_EQ(Schemat->Polaczenia().size(), 112u);
}

// Two lines every small trace starts with: a rectangle (object 1) and a line (object 2).
const std::string Poczatek =
    R"({"op":"AddRectangle","Left":0,"Top":10,"Right":20,"Bottom":0,"LineWidth":0,"LineStyle":0,"LineColor":0,"Filled":false,"FillColor":0,"SchemaType":11105,"ElementId":7,"ObjectId":1})"
    "\n"
    R"({"op":"AddLine","X1":0,"Y1":0,"X2":5,"Y2":5,"LineWidth":0,"LineStyle":0,"LineColor":255,"ObjectId":2})"
    "\n";

TEST(Slad, ZapisaneNieudaneWywolanieJestCzesciaSladu) {
    // A refused binding recorded as failed, and a failed drawing call that issued no id.
    const std::string Tresc =
        Poczatek + R"({"op":"AttachObject","ParentObjectId":1,"ObjectId":9,"Mode":0,"failed":true})" "\n" +
        R"({"op":"AddLine","X1":0,"Y1":0,"X2":1,"Y2":1,"LineWidth":0,"LineStyle":0,"LineColor":0,"failed":true})" "\n" +
        R"({"op":"AttachObject","ParentObjectId":1,"ObjectId":2,"Mode":0})" "\n";
    const auto Schemat = WczytajSlad(Tresc, "maly.jsonl").Schemat;
    EXPECT_EQ(Schemat->Obiekty().size(), 2u);
    ASSERT_EQ(Schemat->Przylaczenia().size(), 1u);
    EXPECT_EQ(Schemat->Przylaczenia()[0], (TPrzylaczenieHosta{1, 2, 0}));
}

struct TZlySlad {
    const char* Opis;
    std::string Tresc;
    std::size_t Wiersz;
    const char* Fragment; // part of the message after "maly.jsonl, wiersz N: "
};

class ZlySlad : public testing::TestWithParam<TZlySlad> {};

TEST_P(ZlySlad, KomunikatNazywaWiersz) {
    try {
        WczytajSlad(GetParam().Tresc, "maly.jsonl");
        FAIL() << "read without error";
    } catch (const ESladSchematu& E) {
        EXPECT_EQ(E.Wiersz(), GetParam().Wiersz);
        const std::string Oczekiwany = "maly.jsonl, wiersz " + std::to_string(GetParam().Wiersz) + ": ";
        EXPECT_EQ(std::string(E.what()).substr(0, Oczekiwany.size()), Oczekiwany) << E.what();
        EXPECT_NE(std::string(E.what()).find(GetParam().Fragment), std::string::npos) << E.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, ZlySlad,
    testing::Values(
        TZlySlad{"urwany", Poczatek + R"({"op":"AddLine","X1":0,)", 3, "uszkodzony wiersz"},
        TZlySlad{"nie_json", "GetActiveSchema\n", 1, "oczekiwano obiektu JSON"},
        TZlySlad{"tekst_po_obiekcie", Poczatek + R"({"op":"BeginPoints"}})" "\n", 3, "tekst po końcu obiektu"},
        TZlySlad{"nieznana_operacja", Poczatek + R"({"op":"AddCircle","X":1})" "\n", 3,
                 "nieznana operacja \"AddCircle\""},
        TZlySlad{"bez_operacji", R"({"X":1})" "\n", 1, "brak operacji"},
        TZlySlad{"przylaczenie_do_nieznanego", Poczatek + R"({"op":"AttachObject","ParentObjectId":1,"ObjectId":9,"Mode":0})" "\n",
                 3, "AttachObject wiąże obiekt, którego dokument nie ma (ParentObjectId 1, ObjectId 9)"},
        TZlySlad{"polaczenie_z_nieznanym", Poczatek + R"({"op":"ConnectLine","TargetObjectId":5,"LineObjectId":2,"PointIndex":0})" "\n",
                 3, "ConnectLine wiąże obiekt albo wierzchołek, którego dokument nie ma (TargetObjectId 5"},
        TZlySlad{"wierzcholek_spoza_linii", Poczatek + R"({"op":"ConnectLine","TargetObjectId":1,"LineObjectId":2,"PointIndex":2})" "\n",
                 3, "PointIndex 2"},
        TZlySlad{"inny_object_id", R"({"op":"AddLine","X1":0,"Y1":0,"X2":5,"Y2":5,"LineWidth":0,"LineStyle":0,"LineColor":255,"ObjectId":4})" "\n",
                 1, "ObjectId 4 w śladzie, a dokument nadaje 1"},
        TZlySlad{"brak_parametru", Poczatek + R"({"op":"AddLine","X1":0,"Y1":0,"X2":5,"LineWidth":0,"LineStyle":0,"LineColor":0,"ObjectId":3})" "\n",
                 3, "brak parametru Y2"},
        TZlySlad{"zly_typ", Poczatek + R"({"op":"AddLine","X1":0,"Y1":0,"X2":5,"Y2":1,"LineWidth":1.5,"LineStyle":0,"LineColor":0,"ObjectId":3})" "\n",
                 3, "parametr LineWidth nie jest liczbą całkowitą"},
        TZlySlad{"inne_punkty", Poczatek + R"({"op":"BeginPoints"})" "\n" R"({"op":"AddPoint","X":1,"Y":2})" "\n" +
                 R"({"op":"AddPolygon","LineWidth":0,"LineStyle":0,"LineColor":0,"FillColor":0,"Closed":true,"Filled":true,"points":[[1,3]],"ObjectId":3})" "\n",
                 5, "lista punktów różni się"},
        TZlySlad{"znak_sterujacy", Poczatek + "{\"op\":\"ShowProgress\",\"Text\":\"a\tb\",\"Value\":1}\n", 3, "znak sterujący"}),
    [](const testing::TestParamInfo<TZlySlad>& AInfo) { return std::string(AInfo.param.Opis); });

TEST(Slad, BrakPlikuIPustyPlik) {
    QTemporaryDir Folder;
    const std::string Brak = Folder.filePath(QStringLiteral("brak.jsonl")).toStdString();
    try {
        WczytajSlad(Brak);
        FAIL() << "a missing file was read";
    } catch (const ESladSchematu& E) {
        EXPECT_EQ(E.Wiersz(), 0u);
        EXPECT_EQ(std::string(E.what()), Brak + ": nie można otworzyć pliku (No such file or directory)");
    }
    const std::string Pusty = Folder.filePath(QStringLiteral("pusty.jsonl")).toStdString();
    std::ofstream(Pusty) << "\n\n";
    try {
        WczytajSlad(Pusty);
        FAIL() << "an empty file was read";
    } catch (const ESladSchematu& E) {
        EXPECT_EQ(std::string(E.what()), Pusty + ": plik nie zawiera żadnego wywołania hosta");
    }
}

TEST(Slad, TekstyZSekwencjamiIPolskimiLiterami) {
    const std::string Tresc =
        R"({"op":"AddText","Text":"Łącze \"A\"\\B\u0001 \ud83d\ude00","X":1,"Y":2,"Height":2,"FontName":"Courier New","HorzAlign":0,"VertAlign":0,"Angle":0,"TextFlags":0,"TextElementId":0,"ObjectId":1})"
        "\n";
    const auto Schemat = WczytajSlad(Tresc, "teksty.jsonl").Schemat;
    ASSERT_EQ(Schemat->Obiekty().size(), 1u);
    EXPECT_EQ(Schemat->Obiekty()[0].Tekst("Text"), "Łącze \"A\"\\B\x01 \xF0\x9F\x98\x80");
}

} // namespace

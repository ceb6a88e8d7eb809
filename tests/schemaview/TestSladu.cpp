// Reading a call trace back into a document: the sample replays to the same trace, and every
// kind of broken trace is refused with a message that names its line.
#include "SladSchematu.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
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
        Poczatek +
        R"({"op":"AttachObject","ParentObjectId":1,"ObjectId":9,"Mode":0,"failed":true})"
        "\n" +
        R"({"op":"AddLine","X1":0,"Y1":0,"X2":1,"Y2":1,"LineWidth":0,"LineStyle":0,"LineColor":0,"failed":true})"
        "\n" +
        R"({"op":"AttachObject","ParentObjectId":1,"ObjectId":2,"Mode":0})"
        "\n";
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
        TZlySlad{"tekst_po_obiekcie",
                 Poczatek + R"({"op":"BeginPoints"}})"
                            "\n",
                 3, "tekst po końcu obiektu"},
        TZlySlad{"nieznana_operacja",
                 Poczatek + R"({"op":"AddCircle","X":1})"
                            "\n",
                 3, "nieznana operacja \"AddCircle\""},
        TZlySlad{"bez_operacji",
                 R"({"X":1})"
                 "\n",
                 1, "brak operacji"},
        TZlySlad{"przylaczenie_do_nieznanego",
                 Poczatek + R"({"op":"AttachObject","ParentObjectId":1,"ObjectId":9,"Mode":0})"
                            "\n",
                 3, "AttachObject wiąże obiekt, którego dokument nie ma (ParentObjectId 1, ObjectId 9)"},
        TZlySlad{"polaczenie_z_nieznanym",
                 Poczatek + R"({"op":"ConnectLine","TargetObjectId":5,"LineObjectId":2,"PointIndex":0})"
                            "\n",
                 3, "ConnectLine wiąże obiekt albo wierzchołek, którego dokument nie ma (TargetObjectId 5"},
        TZlySlad{"wierzcholek_spoza_linii",
                 Poczatek + R"({"op":"ConnectLine","TargetObjectId":1,"LineObjectId":2,"PointIndex":2})"
                            "\n",
                 3, "PointIndex 2"},
        TZlySlad{
            "inny_object_id",
            R"({"op":"AddLine","X1":0,"Y1":0,"X2":5,"Y2":5,"LineWidth":0,"LineStyle":0,"LineColor":255,"ObjectId":4})"
            "\n",
            1, "ObjectId 4 w śladzie, a dokument nadaje 1"},
        TZlySlad{
            "brak_parametru",
            Poczatek +
                R"({"op":"AddLine","X1":0,"Y1":0,"X2":5,"LineWidth":0,"LineStyle":0,"LineColor":0,"ObjectId":3})"
                "\n",
            3, "brak parametru Y2"},
        TZlySlad{
            "zly_typ",
            Poczatek +
                R"({"op":"AddLine","X1":0,"Y1":0,"X2":5,"Y2":1,"LineWidth":1.5,"LineStyle":0,"LineColor":0,"ObjectId":3})"
                "\n",
            3, "parametr LineWidth nie jest liczbą całkowitą"},
        TZlySlad{
            "inne_punkty",
            Poczatek +
                R"({"op":"BeginPoints"})"
                "\n"
                R"({"op":"AddPoint","X":1,"Y":2})"
                "\n" +
                R"({"op":"AddPolygon","LineWidth":0,"LineStyle":0,"LineColor":0,"FillColor":0,"Closed":true,"Filled":true,"points":[[1,3]],"ObjectId":3})"
                "\n",
            5, "lista punktów różni się"},
        TZlySlad{"znak_sterujacy", Poczatek + "{\"op\":\"ShowProgress\",\"Text\":\"a\tb\",\"Value\":1}\n", 3,
                 "znak sterujący"},
        // An ObjectId is a 32-bit integer: 2^32 + 1 and -2^31 - 1 are refused as such.
        TZlySlad{
            "object_id_ponad_32_bity",
            R"({"op":"AddLine","X1":0,"Y1":0,"X2":5,"Y2":5,"LineWidth":0,"LineStyle":0,"LineColor":255,"ObjectId":4294967297})"
            "\n",
            1,
            "parametr ObjectId = 4294967297 jest poza zakresem liczb 32-bitowych (od -2147483648 do "
            "2147483647)"},
        TZlySlad{
            "object_id_ponizej_32_bitow",
            Poczatek +
                R"({"op":"AddLine","X1":0,"Y1":0,"X2":5,"Y2":5,"LineWidth":0,"LineStyle":0,"LineColor":255,"ObjectId":-2147483649})"
                "\n",
            3, "parametr ObjectId = -2147483649 jest poza zakresem liczb 32-bitowych"},
        TZlySlad{
            "line_width_ponad_32_bity",
            Poczatek +
                R"({"op":"AddLine","X1":0,"Y1":0,"X2":5,"Y2":5,"LineWidth":2147483648,"LineStyle":0,"LineColor":255,"ObjectId":3})"
                "\n",
            3, "parametr LineWidth = 2147483648 jest poza zakresem"},
        // A key twice in one line: which value holds is not for the reader to guess.
        TZlySlad{
            "klucz_dwa_razy",
            Poczatek +
                R"({"op":"AddLine","X1":0,"Y1":0,"X2":5,"Y2":5,"X1":7,"LineWidth":0,"LineStyle":0,"LineColor":255,"ObjectId":3})"
                "\n",
            3, "klucz \"X1\" występuje w wierszu dwa razy"},
        TZlySlad{"operacja_dwa_razy",
                 R"({"op":"BeginPoints","op":"EndUpdate"})"
                 "\n",
                 1, "klucz \"op\" występuje w wierszu dwa razy"}),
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

// A text longer than NajdluzszyTekst bytes keeps its first NajdluzszyTekst bytes, less a
// character the cut would split, and ends in "…"; the rest of the line is still read and
// checked. A text of exactly NajdluzszyTekst bytes stays whole.
TEST(Slad, DlugiTekstSkracanyZNotatka) {
    const auto Tekst = [](const std::string& ATekst, int AId) {
        return R"({"op":"AddText","Text":")" + ATekst +
               R"(","X":1,"Y":2,"Height":2,"FontName":"Arial","HorzAlign":0,"VertAlign":0,"Angle":0,"TextFlags":0,"TextElementId":0,"ObjectId":)" +
               std::to_string(AId) + "}\n";
    };
    // "ż" is two bytes, at 9999 and 10000: the cut at 10000 would split it.
    const std::string Dlugi = std::string(NajdluzszyTekst - 1, 'a') + "ż" + std::string(500, 'b') +
                              "\\n\\u0105" + std::string(300, 'c');
    const std::string Rowny = std::string(NajdluzszyTekst, 'd');
    const TSladSchematu Slad =
        WczytajSlad(Tekst(Dlugi, 1) + Tekst(Rowny, 2) + Tekst("krótki", 3), "dlugi.jsonl");
    ASSERT_EQ(Slad.Schemat->Obiekty().size(), 3u);
    EXPECT_EQ(Slad.Schemat->Obiekty()[0].Tekst("Text"), std::string(NajdluzszyTekst - 1, 'a') + "\u2026");
    EXPECT_EQ(Slad.Schemat->Obiekty()[1].Tekst("Text"), Rowny);
    EXPECT_EQ(Slad.Schemat->Obiekty()[2].Tekst("Text"), "krótki");
    EXPECT_EQ(Slad.SkroconeTeksty, 1u);
    // Cut or not, the line must be whole: a long text left open is refused.
    EXPECT_THROW(WczytajSlad(R"({"op":"ShowProgress","Text":")" + std::string(3 * NajdluzszyTekst, 'x'),
                             "otwarty.jsonl"),
                 ESladSchematu);
}

// A trace larger than NajwiekszySlad is refused by its size, naming the file and the limit,
// before anything of it is read (a sparse file: no disk is used).
TEST(Slad, ZaDuzyPlikOdrzuconyZGranica) {
    QTemporaryDir Folder;
    const std::string Plik = Folder.filePath(QStringLiteral("duzy.jsonl")).toStdString();
    std::ofstream(Plik) << "{\"op\":\"BeginUpdate\"}\n";
    std::filesystem::resize_file(Plik, NajwiekszySlad + 1);
    try {
        WczytajSlad(Plik);
        FAIL() << "a trace over the limit was read";
    } catch (const ESladSchematu& E) {
        EXPECT_EQ(E.Wiersz(), 0u);
        EXPECT_EQ(std::string(E.what()), Plik +
                                             ": plik ma 1073741825 bajtów, więcej niż 1073741824 (1024 MB), "
                                             "największy ślad, jaki przeglądarka wczytuje");
    }
}

} // namespace

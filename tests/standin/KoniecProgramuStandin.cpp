// A program that finishes a drawing in the stand-in and ends without EndUpdate or ReleaseSchema,
// with its own application object ("app") or without one, having written pictures before
// ("written") or not. It must end cleanly and leave the whole trace.
#include "StandinHost.h"

#include <QGuiApplication>

#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    std::unique_ptr<QGuiApplication> Aplikacja;
    bool Zapisane = false;
    for (int I = 2; I < argc; ++I) {
        if (std::strcmp(argv[I], "app") == 0)
            Aplikacja = std::make_unique<QGuiApplication>(argc, argv);
        Zapisane = Zapisane || std::strcmp(argv[I], "written") == 0;
    }
    TOpcjeHosta Opcje;
    const std::string Folder = argv[1];
    Opcje.Documents = {Folder + "/exit.jsonl", Folder + "/exit.png", Folder + "/exit.svg",
                       Folder + "/exit.pdf"};
    UstawOpcjeHosta(Opcje);
    const auto Manager = CoSchemaManager();
    std::shared_ptr<IOLESchema> Schema;
    int Id = 0;
    OleCheck(Manager->GetActiveSchema(Schema), "GetActiveSchema");
    OleCheck(Schema->BeginUpdate(), "BeginUpdate");
    OleCheck(Schema->FinishDrawing(), "FinishDrawing"); // a finished drawing: its documents are due
    if (Zapisane) {
        OleCheck(Schema->EndUpdate(), "EndUpdate");
        OleCheck(Schema->BeginUpdate(), "BeginUpdate");
    }
    OleCheck(Schema->AddText("koniec", 0, 0, 2, "Arial", 0, 0, 0, 0, 0, Id), "AddText");
    return 0;
}

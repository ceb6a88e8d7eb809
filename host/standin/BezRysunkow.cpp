// The stand-in of a program without Qt (the COM server, the Windows build's tools): it keeps
// the call trace and draws no pictures.
#include "DokumentStandin.h"

#include <stdexcept>

void ZapiszDokumenty(const std::vector<std::string>& APliki, const TStandinSchema& ASchemat,
                     const std::function<void(const std::string& APlik, const std::string& ABlad)>& ABlad,
                     bool AZatwierdzSlady) {
    for (const std::string& Plik : APliki) {
        try {
            if (!JestSladem(Plik))
                throw std::runtime_error("Ten program nie rysuje dokumentów schematu (tylko ślad .jsonl): " +
                                         Plik);
            PiszSlad(ASchemat.OtwartySlad(Plik), Plik, ASchemat, AZatwierdzSlady);
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& E) {
            ABlad(Plik, E.what());
        }
    }
}

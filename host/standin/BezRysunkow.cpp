// The stand-in of a program without Qt (the COM server, the Windows build's tools): it keeps
// the call trace and draws no pictures.
#include "DokumentStandin.h"

#include <stdexcept>

void ZapiszRysunek(const std::string& APlik, const std::vector<TWywolanieHosta>&)
{
    throw std::runtime_error("Ten program nie rysuje dokumentów schematu (tylko ślad .jsonl): " + APlik);
}

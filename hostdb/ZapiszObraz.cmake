# Writes the bytes of IN as a C++ array into OUT (run with cmake -P at build time).
file(READ "${IN}" dane HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," dane "${dane}")
file(SIZE "${IN}" rozmiar)
file(WRITE "${OUT}"
  "// Generated from ${NAME} at build time.\n#include <cstddef>\n"
  "extern const unsigned char ${NAME}[] = {${dane}};\n"
  "extern const std::size_t ${NAME}Rozmiar = ${rozmiar};\n")

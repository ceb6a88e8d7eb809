#include "ProgramSchemaview.h"

int main(int argc, char** argv) {
    return UruchomSchemaview(argc, argv);
}

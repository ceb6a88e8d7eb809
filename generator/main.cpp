#include "FibrolayMain.h"

int main(int argc, char** argv) {
    return UruchomFibrolay(argc, argv);
}

#include <cstdio>

int main() {
    std::fprintf(stderr, "usage: pn1099-cli COMMAND\n");
    return 2;
}

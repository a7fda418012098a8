// The floor of the command's start: a program linked to the same libraries
// that prints one line and exits.
#include <iostream>

int main() {
    std::cout << "schiffli\n";
    return 0;
}

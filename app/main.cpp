/*
 * Hands the command line to runApplication() and returns its exit code.
 */
#include "app/lib/Application.h"

int main(int argc, char** argv) {
    return sd::runApplication(argc, argv);
}

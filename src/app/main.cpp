/*
 * Passes the command line to the application and returns its result.
 */
#include "app/App.h"

int main(int argc, char** argv) {
    return wb::App::Main(argc, argv);
}

#include "support/main/run_tests.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    return lumivesta::runTests<QGuiApplication>(argc, argv);
}

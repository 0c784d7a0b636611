#include "app/application.h"
#include "support/main/run_tests.h"

int main(int argc, char** argv)
{
    return lumivesta::runTests<lumivesta::Application>(argc, argv);
}

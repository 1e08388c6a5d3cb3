// Runs every test class of netinfo_tests; the exit code counts the failures.
#include "test_classes.h"

#include <QCoreApplication>
#include <QTest>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    int failures = 0;
    for (auto make :
         {makeCommandLineAddressTests, makeRegistrySearchTests, makeInterfaceChoiceTests, makeFallbackSourceTests}) {
        const std::unique_ptr<QObject> tests = make();
        failures += QTest::qExec(tests.get(), argc, argv);
    }
    return failures;
}

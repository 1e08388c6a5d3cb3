// The test classes of netinfo_tests, run one after the other by main.cpp.
#pragma once

#include <QObject>
#include <memory>

std::unique_ptr<QObject> makeCommandLineAddressTests();
std::unique_ptr<QObject> makeRegistrySearchTests();
std::unique_ptr<QObject> makeInterfaceChoiceTests();
std::unique_ptr<QObject> makeFallbackSourceTests();

#include "simulated_unit.h"

#include <QCoreApplication>
#include <deque>
#include <iostream>

int main(int argc, char** argv)
try {
    using lumivesta::SimulatedUnit;
    const QCoreApplication application(argc, argv);
    const QStringList types = QCoreApplication::arguments().mid(1);
    if (types.isEmpty()) {
        std::cerr << "Usage: unit-simulator TYPE...\nOne LED unit for each type, such as CCD2.1, from 10.99.0.11 up.\n";
        return EXIT_FAILURE;
    }

    std::deque<SimulatedUnit> units;
    for (const QString& type : types) {
        SimulatedUnit& unit = units.emplace_back(static_cast<int>(units.size()), type);
        QObject::connect(&unit, &SimulatedUnit::told, [&unit](const QString& text) {
            unit.frames.clear();
            std::cout << unit.ip.toStdString() << ' ' << text.toStdString() << std::endl;
        });
        emit unit.told("ready " + type);
    }
    return QCoreApplication::exec();
} catch (const std::exception& failure) {
    std::cerr << failure.what() << '\n';
    return EXIT_FAILURE;
}

#pragma once

#include <QString>

namespace lumivesta {

/// Adds a unit that answered the discovery.
void AddLumivestaLightUnit(const QString& mac, const QString& ip, const QString& port, const QString& type);

/// Adds a unit that the user enters by hand.
void AddLumivestaLightUnit(const QString& mac, const QString& ip, const QString& port);

/// Stands in for the MAC of a unit that is entered by hand.
QString placeholderMac();

/// Removes a unit or a Hue bridge from the registry and from every light setting.
void DeleteLumivestaLightUnit(int index);

}  // namespace lumivesta

#pragma once

#include "core/records.h"

// Changes to a registry entry that its copies in the light settings share. Each does nothing for a unit that is gone.
namespace lumivesta {

/// Finds one registry entry again, also where an imported registry holds its MAC twice.
class UnitReference {
public:
    explicit UnitReference(Unit entry) : m_index(entry.index()), m_mac(entry.mac()) {}

    /// A view of nothing once the entry is gone.
    Unit operator()() const;

private:
    int m_index;
    QString m_mac;
};

/// The entry and its copies, but no other entry of the registry.
std::vector<Unit> entryAndCopies(Unit entry);

/// Saves, and announces the new name.
void renameUnit(Unit entry, const QString& name);

/// Saves the address and tells the unit to take it. Refuses, with a message, all that is no IPv4 address.
void changeUnitAddress(Unit entry, const QString& address);

}  // namespace lumivesta

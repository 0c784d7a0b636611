#pragma once

#include "core/records.h"
#include "web/page_text.h"

namespace lumivesta {

/// What the light settings page shows of one setting. Every link leads back to the page, within the same zone.
class SettingRow {
public:
    /// The random number makes a browser follow a link even when it leads to the address that is showing.
    SettingRow(Setting setting, int index, QByteArray zonePrefix, int random);

    /// The name and the dimmer steps, which show the master dimmer when the request named this setting.
    void writeSetting(MemBlockString& page, bool requested) const;

    /// Writes nothing for a setting without songs.
    void writeMusicControls(MemBlockString& page, bool playing) const;

private:
    void writeTransport(MemBlockString& page, bool playing) const;
    void writeSongs(MemBlockString& page, Element music) const;
    void writeVolume(MemBlockString& page) const;

    /// Ends an address and its tag. The anchor is named for a row further down, whose links scroll to here.
    QByteArray linkTail(int rowsBelow) const;

    Setting m_setting;
    int m_index;
    QByteArray m_zonePrefix;
    int m_random;
    QByteArray m_id;  // as it stands in a link
};

}  // namespace lumivesta

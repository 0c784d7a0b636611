#include "web/pages/light_settings_rows.h"

#include "core/light_state.h"
#include "media/player.h"
#include "media/playlist.h"
#include "web/page_frame.h"

namespace lumivesta {

namespace {

constexpr int LastStep = 10;
constexpr int PercentPerStep = 10;

}  // namespace

SettingRow::SettingRow(Setting setting, int index, QByteArray zonePrefix, int random)
    : m_setting(setting), m_index(index), m_zonePrefix(std::move(zonePrefix)), m_random(random),
      m_id(linkValue(setting.id()))
{
}

QByteArray SettingRow::linkTail(int rowsBelow) const
{
    return markup("&rnd=", m_random, "#S", m_index, R"(" name="S)", m_index + rowsBelow, R"(">)");
}

void SettingRow::writeSetting(MemBlockString& page, bool requested) const
{
    const QByteArray link = markup(R"(<a href="/lumivesta?)", m_zonePrefix, "mood=", m_id, "&dim=");
    const QByteArray tail = linkTail(2);
    const char* marker = requested ? " • " : "";
    page.appendString(rowOpening(m_index), link, 100, tail, "<h2>", marker, m_setting.name(), marker, "</h2></a>\n");
    page.appendString("<div class=\"dimmer\">\n");
    for (int step = 0; step <= LastStep; ++step) {
        const int percent = PercentPerStep * step;
        const bool lit = requested && Masterdimmer * 100 >= percent;
        page.appendString('\n', link, percent, tail, R"(<img src=")", requested ? 'a' : 'p', step, lit ? "a" : "",
                          ".png\"></a>\n");
    }
    page.appendString("</div></div>");
}

void SettingRow::writeMusicControls(MemBlockString& page, bool playing) const
{
    const Element music = m_setting.find("music");
    if (music.count() == 0)
        return;
    page.appendString("<div id=\"play_control\">\n");
    writeTransport(page, playing);
    writeSongs(page, music);
    writeVolume(page);
    page.appendString("</div>");
}

void SettingRow::writeTransport(MemBlockString& page, bool playing) const
{
    const auto writeSkip = [&](const char* action, const char* image) {
        page.appendString(R"(<a href="?)", m_zonePrefix, action, "=1&mood=", m_id, linkTail(5), R"(<img src=")", image,
                          R"(" class="skipp" width="24"></a>)");
    };
    page.appendString(R"(<div class="play_stop">)");
    writeSkip("prev", "bw.png");
    page.appendString(R"(<a href="/lumivesta?)", m_zonePrefix, playing ? "stop" : "play", "=1&mood=", m_id, linkTail(4),
                      R"(<img src=")", playing ? "pause.png" : "play.png", R"(" id="play_pause" width="32"></a>)");
    writeSkip("next", "fw.png");
    page.appendString("</div>\n");
}

void SettingRow::writeSongs(MemBlockString& page, Element music) const
{
    page.appendString(R"(<div class="songs"><select name="songs" size="1" )",
                      R"(onChange="location = this.options[this.selectedIndex].value;">)");
    for (int index = 0; const Song song : music.children<Song>()) {
        page.appendString(index == LumivestaLightSongIndex ? "<option selected" : "<option", R"( value="/lumivesta?)",
                          m_zonePrefix, "mood=", m_id, "&songindex=", index, linkTail(2), song.name(), " • ",
                          song.artist(), "</option>\n");
        ++index;
    }
    page.appendString("</select></div>");
}

void SettingRow::writeVolume(MemBlockString& page) const
{
    page.appendString(R"(<div class="volume">)");
    for (int step = 0; step <= LastStep; ++step) {
        const int percent = PercentPerStep * step;
        // A volume may read back a little lower than it was set.
        const bool lit = step > 0 && SystemVolume->volume() * 100 >= percent - 1;
        page.appendString(R"(<a href="/lumivesta?)", m_zonePrefix, "volume=", percent, "&mood=", m_id, linkTail(6),
                          R"(<img src="a)", step, lit ? "a" : "", R"(.png"></a>)");
    }
    page.appendString("</div>");
}

}  // namespace lumivesta

#include "core/lights_document.h"
#include "media/playlist.h"
#include "web/page_frame.h"
#include "web/pages/media_stream.h"
#include "web/pages/pages.h"
#include "web/sharing.h"

namespace lumivesta {

namespace {

/// The playlists of all settings, one after the other.
std::vector<Song> allSongs()
{
    std::vector<Song> songs;
    for (const pugi::xpath_node& found : LumivestaLightXML->xml().select_nodes("//song"))
        songs.emplace_back(found.node());
    return songs;
}

QByteArray player(int id)
{
    // Anyone can work this ticket out, so it admits nobody: the player shows the login cookie.
    const auto ticket = static_cast<qint32>(static_cast<quint32>(id) * static_cast<quint32>(id) * 7919 - 104);
    return markup(R"(<audio id="myAudio" autoplay="autoplay" controls="controls"><source src="music?id=)", id,
                  "&tkt=", ticket, R"(" /><embed height="50px" width="100px" src="music?id=)", id, R"(" /></audio>)");
}

}  // namespace

void P_music(Exchange& exchange)
{
    if (!admitToMedia(exchange, ShareMusic > 0, "/music"))
        return;
    const std::vector<Song> songs = allSongs();
    if (const int id = exchange.request.position("id"); id >= 1 && id <= std::ssize(songs))
        return answerMedia(exchange, songs[id - 1].location(), u"audio");

    const int selected = exchange.request.position("play");
    MemBlockString page = beginPage();
    page.appendString(HomeMenu);
    for (int row = 0; row < std::ssize(songs); ++row) {
        page.appendString(linkRow(row, markup("music?play=", row, playerAnchor(row)), songs[row].name()), '\n');
        if (row == selected)
            page.appendString(player(row + 1));
    }
    answerPage(exchange, std::move(page));
}

}  // namespace lumivesta

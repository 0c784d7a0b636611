#include "media/movies_document.h"
#include "web/login.h"
#include "web/page_frame.h"
#include "web/pages/media_stream.h"
#include "web/pages/pages.h"
#include "web/sharing.h"

namespace lumivesta {

namespace {

constexpr QByteArrayView SearchForm =
    R"(<div class="center_text"><form name="moviesearch" action="/movies?search=1" method="post" )"
    R"(accept-charset="utf-8"><input type="text" name="find" /><input type="submit" value="Search" /></form></div>)";

QByteArray player(int id, Movie movie)
{
    return markup(R"(<div id="vidiv"><video width="256" height="144"  id="myVideo" controls="controls" )",
                  R"(class="video-js vjs-default-skin" data-setup="{}"><source src="/movies?id=)", id, R"(" type=")",
                  echoContentType(movie.path()), R"(" /></video></div>)");
}

MemBlockString moviesPage(const Exchange& exchange, const std::vector<Movie>& movies)
{
    const QString sought = exchange.getRequestParameter("find");
    const QByteArray sameSearch = sought.isEmpty() ? QByteArray() : "&find=" + linkValue(sought);
    const int selected = exchange.request.position("play");
    // A phone hands a direct link to its movie player, which has no cookie.
    const QByteArray ticket = passwd(exchange);

    MemBlockString page = beginPage();
    page.appendString(SearchForm);
    for (int position = 0, row = 0; position < std::ssize(movies); ++position) {
        const QString name = movies[position].name();
        if (!name.contains(sought, Qt::CaseInsensitive))
            continue;
        page.appendString(rowOpening(row), R"(<a href="movies?id=)", position + 1, "&tkt=", ticket, R"("><h2>)", name,
                          "</h2></a>");
        page.appendString(R"(<p class="r"><a href="movies?play=)", position, sameSearch, playerAnchor(row),
                          R"(">&lt;HTML5 + Flash Player&gt;</a>&nbsp;&nbsp;&nbsp;&nbsp;)");
        page.appendString(R"(<a href="https://www.imdb.com/find?q=)", linkValue(name),
                          "\" target=\"_blank\">&lt;IMDb&gt;</a></p>\n");
        if (position == selected)
            page.appendString(player(position + 1, movies[position]));
        page.appendString("</div>\n");
        ++row;
    }
    return page;
}

}  // namespace

void P_movies(Exchange& exchange)
{
    if (!admitToMedia(exchange, ShareMovies >= 0, "/movies"))
        return;
    const std::vector<Movie> movies = allMovies();
    if (const int id = exchange.request.position("id"); id >= 1 && id <= std::ssize(movies))
        answerMedia(exchange, movies[id - 1].path(), u"video");
    else
        answerPage(exchange, moviesPage(exchange, movies));
}

}  // namespace lumivesta

#include "core/ui_texts.h"
#include "media/movies_document.h"
#include "web/page_frame.h"
#include "web/pages/pages.h"
#include "web/unit_survey.h"

namespace lumivesta {

namespace {

QByteArray unitText(const UnitReport& unit)
{
    if (unit.isHueBridge)
        return "<h3>Philips hue bridge</h3><p>Not monitored in this version...</p>";
    const QByteArray heading = markup("<h3>", unit.name, " (", unit.ip, ") </h3>");
    if (!unit.answered) {
        return markup(heading, "<p>•", t_NoResponceIn(), formatNumber(unit.waited.count(), u"#.###"), " sec :-(</p>",
                      R"(<p><b><a href="/status">Try again?</a></b></p>)");
    }
    // Halved, because a status takes two requests.
    return markup(heading, "<p>...", t_ResponceTime(), formatNumber(unit.waited.count() / 2, u"#.###"), " sec</p>",
                  unit.statusHtml.toUtf8());
}

QByteArray moviesText()
{
    const std::vector<Movie> movies = allMovies();
    qint64 total = 0;
    for (const Movie movie : movies)
        total += std::max(movie.dur(), 0);
    return markup("<h3>Movies</h3><p>Available movies: ", movies.size(), "</p><p>Total movie duration:<br />",
                  total / 86400, " days, ", total / 3600 % 24, " hours, ", total / 60 % 60, " minutes and ", total % 60,
                  " seconds.</p>");
}

MemBlockString statusPage(const QList<UnitReport>& units, double totalWatts)
{
    MemBlockString page = beginPage();
    page.appendString(HomeMenu);
    int row = 0;
    const auto addRow = [&](const QByteArray& content) { page.appendString(rowOpening(row++), content, "</div>"); };
    addRow(markup("<h3>", t_TotalEnergyConsumption(), ": ", formatNumber(totalWatts, u"###.0"), "W</h3>"));
    for (const UnitReport& unit : units)
        addRow(unitText(unit));
    addRow(moviesText());
    addRow(R"(<h3><a href="/status">Refresh</a></h3>)");
    return page;
}

}  // namespace

void P_status(Exchange& exchange)
{
    if (!admit(exchange, "/"))
        return;
    new UnitSurvey(&exchange, [&exchange](const QList<UnitReport>& units, double totalWatts) {
        answerPage(exchange, statusPage(units, totalWatts));
    });
}

}  // namespace lumivesta

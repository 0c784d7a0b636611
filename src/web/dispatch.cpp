#include "web/dispatch.h"

#include "core/notices.h"
#include "web/file_answers.h"
#include "web/pages/pages.h"

namespace lumivesta {

namespace {

struct Page {
    const char* name;
    void (*serve)(Exchange&);
    const char* reportedAs = nullptr;  ///< a failure is shown on the computer under this name
};

constexpr Page Pages[] = {
    {"", P_index},
    {"index", P_index},
    {"lumivesta", P_lumivesta, "P_lumivesta"},
    {"music", P_music},
    {"movies", P_movies},
    {"zones", P_zones, "P_zones"},
    {"scenarios", P_scenarios, "P_scenarios"},
    {"lumivesta.css", P_css},
    {"status", P_status},
    {"alarm", P_alarm},
    {"TRIGGER", P_TRIGGER},
    {"TRIGGER?", P_TRIGGER},
};

const Page* findPage(const QByteArray& name)
{
    const auto isNamed = [&](const Page& page) { return name.compare(page.name, Qt::CaseInsensitive) == 0; };
    const Page* page = std::ranges::find_if(Pages, isNamed);
    return page != std::end(Pages) ? page : nullptr;
}

bool isImplemented(const HttpRequest& request)
{
    const QByteArray method = request.RequestMethod.toUpper();
    return (method == "GET" || method == "POST") && request.RequestURL.startsWith('/');
}

void route(Exchange& exchange, const Page* page)
{
    if (exchange.request.state != HttpRequest::State::Complete)
        return exchange.answer(HttpStatus::ServerError, "<html><p>500 - Internal Server Error</p></html>");
    if (!isImplemented(exchange.request))
        return exchange.answer(HttpStatus::NotImplemented, "<html><p>501 - Not Implemented</p></html>");
    if (answerWebFile(exchange))
        return;
    if (!page)
        return exchange.answer(HttpStatus::NotFound, NotFoundBody);
    exchange.response.Statuscode = HttpStatus::Ok;
    page->serve(exchange);
}

}  // namespace

bool dispatch(Exchange& exchange)
{
    const Page* page = findPage(exchange.request.RequestPage);
    try {
        route(exchange, page);
        return true;
    } catch (const std::exception&) {
        if (page && page->reportedAs)
            reportFailure(page->reportedAs);
        return false;
    }
}

}  // namespace lumivesta

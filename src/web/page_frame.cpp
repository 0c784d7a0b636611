#include "web/page_frame.h"

#include "core/product.h"
#include "web/login.h"

namespace lumivesta {

namespace {

void answerLoginForm(Exchange& exchange, const char* action, const char* label)
{
    MemBlockString page = beginPage();
    page.appendString(R"(<div class="center_text"><form name="input" action=")", action, R"(" method="post">)", label,
                      R"(<br /><input type="password" name="pw" /><br />)",
                      R"(<input type="submit" value="Submit" /></form></div>)");
    answerPage(exchange, std::move(page));
}

}  // namespace

void setPageHeaders(Exchange& exchange, AcceptRanges ranges)
{
    exchange.response.describe("text/html; charset=utf-8", "no-store, no-cache, must-revalidate");
    exchange.response.setHeader("Pragma", "no-cache");
    if (ranges == AcceptRanges::Bytes)
        exchange.response.setHeader("Accept-Ranges", "bytes");
}

bool admit(Exchange& exchange, const char* formAction, AcceptRanges ranges)
{
    setPageHeaders(exchange, ranges);
    if (LoggedIn(exchange))
        return true;
    answerLoginForm(exchange, formAction, "Password:");
    return false;
}

bool admitToAlarm(Exchange& exchange)
{
    setPageHeaders(exchange, AcceptRanges::Bytes);
    if (LoggedInAlarm(exchange))
        return true;
    answerLoginForm(exchange, "/alarm", hasAlarmCode() ? "Alarm Code:" : "Password:");
    return false;
}

QString pageTitle()
{
    return QString("Lumivesta™ Remote %1.%2.%3")
        .arg(product::MajorVersion)
        .arg(product::MinorVersion)
        .arg(product::BugVersion);
}

MemBlockString beginPage()
{
    MemBlockString page;
    page.appendString(HeadBlock, R"(<link rel="stylesheet" type="text/css" href="lumivesta.css">)");
    page.appendString("<title>", pageTitle(), "</title></head>");
    page.appendString("<body  TOPMARGIN=0 LEFTMARGIN=0 RIGHTMARGIN=0 BOTTOMMARGIN=0 MARGINHEIGHT=0 MARGINWIDTH=0>");
    page.appendString(R"(<div id="mood_setting_list"><div class="header"><h1>Lumivesta™ Remote</h1></div>)");
    return page;
}

QByteArrayView rowOpening(qsizetype row)
{
    if (row % 2 == 0)
        return R"(<div class="mood_setting_list_odd">)";
    return R"(<div class="mood_setting_list_even">)";
}

QByteArray linkRow(qsizetype row, const QByteArray& address, const QString& caption)
{
    return markup(rowOpening(row), R"(<a href=")", address, R"("><h2>)", caption, "</h2></a></div>");
}

void answerPage(Exchange& exchange, MemBlockString page)
{
    page.appendString("<div class=\"footer\">\n<p>Lumivesta™ comes without any warranty.</p>\n</div>\n"
                      "</div>\n</body>\n</html>");
    exchange.answerWithLength(HttpStatus::Ok, page.getString());
}

void answerRecordList(Exchange& exchange, Element records, const QByteArray& address)
{
    MemBlockString page = beginPage();
    page.appendString(HomeMenu);
    for (int row = 0; const Element record : records.children())
        page.appendString(linkRow(row++, address + linkValue(record.attribute("id")), record.attribute("name")));
    page.appendString("</div>");
    answerPage(exchange, std::move(page));
}

}  // namespace lumivesta

#pragma once

#include "core/xml.h"
#include "web/exchange.h"
#include "web/page_text.h"

// What all pages share. A page calls admit(), does its work, adds to beginPage() and ends with answerPage().
namespace lumivesta {

inline constexpr QByteArrayView HeadBlock =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"\r"
    "    \"http://www.w3.org/TR/html4/loose.dtd\">\r"
    "<html>\r"
    "<head>\r"
    "<link rel=\"apple-touch-icon\" href=\"apple-touch-icon.png\">\r"
    "<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">\r"
    "<meta name=\"viewport\" content=\"width=device-width; initial-scale=1.0; maximum-scale=1.0;\">";

inline constexpr QByteArrayView HomeMenu = R"(<div class="menu"><h1><a href="/">&lt; Home</a></h1></div>)";

enum class AcceptRanges { Unsaid, Bytes };

void setPageHeaders(Exchange& exchange, AcceptRanges ranges = AcceptRanges::Unsaid);

/// Sets the page headers and checks the login. False when it has answered with the login form instead.
[[nodiscard]] bool admit(Exchange& exchange, const char* formAction, AcceptRanges ranges = AcceptRanges::Unsaid);
[[nodiscard]] bool admitToAlarm(Exchange& exchange);

/// "Lumivesta™ Remote" and the version.
QString pageTitle();

/// A page up to and including its header bar.
MemBlockString beginPage();

/// The tag that opens a row. The classes count from one, so row 0 is an odd one.
QByteArrayView rowOpening(qsizetype row);

/// A row that is a single link.
QByteArray linkRow(qsizetype row, const QByteArray& address, const QString& caption);

/// Adds the footer and answers.
void answerPage(Exchange& exchange, MemBlockString page);

/// Answers with a page that lists records by name. Each row links to the address with the record's id appended.
void answerRecordList(Exchange& exchange, Element records, const QByteArray& address);

}  // namespace lumivesta

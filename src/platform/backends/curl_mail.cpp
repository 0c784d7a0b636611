#include "platform/backends/entries.h"

#include <QUrl>
#include <QUuid>
#include <array>
#include <curl/curl.h>

namespace lumivesta::backends {

namespace {

constexpr int ImplicitTlsPort = 465;

using CurlList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;
using CurlMime = std::unique_ptr<curl_mime, decltype(&curl_mime_free)>;

/// Of "Home <home@example.org>" the server is told only the part in brackets.
QByteArray mailbox(const QString& address)
{
    return address.section('<', -1).section('>', 0, 0).trimmed().toUtf8();
}

/// Empty unless host and port are just that.
QByteArray urlOf(const MailServer& server)
{
    QUrl url;
    url.setHost(server.host.trimmed());
    if (url.host().isEmpty() || server.port < 1 || server.port > 65535)
        return {};
    url.setPort(server.port);
    url.setScheme(server.secure && server.port == ImplicitTlsPort ? "smtps" : "smtp");
    return url.toEncoded();
}

CurlList curlList(const QByteArrayList& lines)
{
    curl_slist* list = nullptr;
    for (const QByteArray& line : lines)
        list = curl_slist_append(list, line.constData());
    return {list, curl_slist_free_all};
}

CurlList recipientsOf(const Mail& mail)
{
    QByteArrayList mailboxes;
    std::ranges::transform(mail.to, std::back_inserter(mailboxes), mailbox);
    return curlList(mailboxes);
}

CurlList headersOf(const Mail& mail, const QDateTime& date)
{
    const QByteArray id = QUuid::createUuid().toByteArray(QUuid::Id128) + '@' + mailbox(mail.from).split('@').last();
    return curlList({"Date: " + date.toString(Qt::RFC2822Date).toUtf8(), "From: " + mail.from.toUtf8(),
                     "To: " + mail.to.join(", ").toUtf8(), "Subject: " + mail.subject, "Message-ID: <" + id + '>',
                     "X-Mailer: " + mail.mailer});
}

CurlMime contentOf(const Mail& mail, CURL* curl)
{
    CurlMime mime(curl_mime_init(curl), curl_mime_free);
    const auto addPart = [&](const QByteArray& content, const char* type, const char* encoding) {
        curl_mimepart* part = curl_mime_addpart(mime.get());
        curl_mime_data(part, content.constData(), content.size());
        curl_mime_type(part, type);
        curl_mime_encoder(part, encoding);
        return part;
    };
    addPart(mail.body.toUtf8(), "text/plain; charset=utf-8", "quoted-printable");
    for (const auto& [name, mimeType, content] : mail.attachments) {
        curl_mimepart* part = addPart(content, mimeType.constData(), "base64");
        if (!name.isEmpty())
            curl_mime_filename(part, name.toUtf8().constData());
    }
    return mime;
}

void setServer(CURL* curl, const MailServer& server)
{
    curl_easy_setopt(curl, CURLOPT_URL, urlOf(server).constData());
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long{server.secure ? CURLUSESSL_ALL : CURLUSESSL_NONE});
    if (server.login) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, server.login->user.toUtf8().constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, server.login->password.toUtf8().constData());
    }
}

void impose(CURL* curl, MailLimit* limit)
{
    const curl_xferinfo_callback isReached = [](void* pointer, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        const auto* limit = static_cast<MailLimit*>(pointer);
        return int(limit->deadline.hasExpired() || limit->stop.stop_requested());
    };
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, isReached);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, limit);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    // Otherwise a name look-up that hangs, and the farewell to a silent server, would outlast the limit.
    curl_easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
}

/// Which of the limits ended the transfer.
QString limitReached(const MailLimit& limit)
{
    if (limit.stop.stop_requested())
        return "it was broken off, since the program no longer waits for it";
    return "it was not taken within its limit of " + QString::number(double(limit.length.count()) / 1000) + " s";
}

}  // namespace

LUMIVESTA_BACKEND_ENTRY bool lumivesta_deliver_mail(const Mail& mail, const QDateTime& date, const MailLimit& limit)
{
    MailLimit ownLimit = limit;
    static const CURLcode setUp = curl_global_init(CURL_GLOBAL_DEFAULT);
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), curl_easy_cleanup);
    CURL* curl = handle.get();
    if (setUp != CURLE_OK || !curl) {
        qWarning("A mail was not sent: libcurl could not be set up");
        return false;
    }

    const CurlList recipients = recipientsOf(mail);
    const CurlList headers = headersOf(mail, date);
    const CurlMime content = contentOf(mail, curl);
    setServer(curl, mail.server);
    impose(curl, &ownLimit);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, mailbox(mail.from).constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT_ALLLOWFAILS, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, content.get());
    std::array<char, CURL_ERROR_SIZE> reason{};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, reason.data());
    const CURLcode result = curl_easy_perform(curl);
    // The reason for whoever has to find out why. The login goes to the server apart from the address, so neither
    // text holds a secret.
    if (result != CURLE_OK) {
        const QByteArray server = urlOf(mail.server);
        qWarning("A mail was not sent through %s: %s",
                 server.isEmpty() ? "a server that is no host and port" : server.constData(),
                 result == CURLE_ABORTED_BY_CALLBACK ? qPrintable(limitReached(ownLimit))
                 : reason[0]                         ? reason.data()
                                                     : curl_easy_strerror(result));
    }
    return result == CURLE_OK;
}

}  // namespace lumivesta::backends

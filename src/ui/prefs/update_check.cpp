#include "ui/prefs/update_check.h"

#include "platform/http_fetch.h"

#include <QRegularExpression>
#include <QVersionNumber>

namespace lumivesta {

namespace {

using namespace std::chrono_literals;
using enum UpdateCheck::Outcome;

/// Hands on the file's text, which is empty when it cannot be had.
void readFeed(const char* file, std::chrono::seconds deadline, QObject* owner, std::function<void(const QString&)> done)
{
    fetch({.url = UpdateFeed.resolved(QUrl(file)), .deadline = deadline, .maxBytes = 4096}, owner,
          [done = std::move(done)](const FetchResult& reply) {
              done(reply.ok() ? QString::fromUtf8(reply.body).trimmed() : QString());
          });
}

/// Strict, because the text becomes part of a file name.
bool isVersion(const QString& text)
{
    static const QRegularExpression threeNumbers(R"(\A[0-9]{1,9}(\.[0-9]{1,9}){2}\z)");
    return threeNumbers.match(text).hasMatch();
}

bool isNewer(const QString& version)
{
    return QVersionNumber::fromString(version) >
           QVersionNumber(product::MajorVersion, product::MinorVersion, product::BugVersion);
}

bool isWebAddress(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty() && (url.scheme() == "http" || url.scheme() == "https");
}

}  // namespace

void CheckForUpdates(QObject* owner, std::function<void(const UpdateCheck&)> done)
{
    readFeed("version.txt", 6s, owner, [owner, done = std::move(done)](const QString& version) {
        if (!isVersion(version))
            return done({Failed});
        if (!isNewer(version))
            return done({UpToDate});
        readFeed("location.txt", 10s, owner, [version, done](const QString& text) {
            const QUrl location(text);
            done(isWebAddress(location) ? UpdateCheck{Available, version, location} : UpdateCheck{Failed});
        });
    });
}

}  // namespace lumivesta

#include "core/pictures.h"

#include "platform/files.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <tuple>

namespace lumivesta::pictures {

namespace {

QByteArray resource(const QString& fileName)
{
    return readFile(resourceFolder() + '/' + fileName).value_or(QByteArray());
}

/// Qt would otherwise load every image plug-in to ask whether it reads PNG, and keep them all.
QImage decodedPng(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

/// Pairs of a web image and the picture that it is made from.
QList<std::pair<QString, QString>> webImages()
{
    QList<std::pair<QString, QString>> images = {
        {"logo", "logo"},       {"apple-touch-icon", "apple-touch-icon"},
        {"play", "play_32x32"}, {"pause", "pause_32x32"},
        {"fw", "skipf_24x24"},  {"bw", "skipb_24x24"},
    };
    // The dimmer steps: of the active setting when dark and when lit, and of any other setting.
    for (int step = 0; step <= 10; ++step) {
        const QString dark = QString("a%1").arg(step);
        const QString other = QString("p%1").arg(step);
        images += {{dark, dark}, {dark + 'a', step == 0 ? dark : dark + 'a'}, {other, other}};
    }
    return images;
}

}  // namespace

QImage picture(const QString& name)
{
    static QHash<QString, QImage> cache;
    QImage& image = cache[name];
    if (image.isNull() && qGuiApp->devicePixelRatio() > 1) {
        image = decodedPng(resource(name + "@2x.png"));
        image.setDevicePixelRatio(2);
    }
    if (image.isNull())
        image = decodedPng(resource(name + ".png"));
    return image;
}

QByteArray favicon()
{
    static const QByteArray bytes = resource("favicon.ico");
    return bytes;
}

void writeWebImages(const QString& folder)
{
    // An image that is missing or cannot be written is tried again at the next start.
    const auto write = [](const QString& file, const QByteArray& bytes) {
        if (!bytes.isEmpty() && !QFileInfo::exists(file))
            std::ignore = writeFileAtomically(file, bytes);
    };
    write(folder + "/favicon.ico", favicon());
    for (const auto& [name, source] : webImages())
        write(folder + '/' + name + ".png", resource(source + ".png"));
}

}  // namespace lumivesta::pictures

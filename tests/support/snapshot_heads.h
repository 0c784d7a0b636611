#pragma once

#include "support/http_peer.h"

#include <QList>
#include <array>

namespace lumivesta {

/// A snapshot as a camera may send it: the lines that its head adds, and its body.
struct SnapshotReply {
    const char* name;
    QByteArray headLines;
    QByteArray body;
};

/// Pictures under the heads that cheap cameras send. A picture is known by its first bytes, whatever its type says.
inline const std::array PictureReplies{
    SnapshotReply{"plain", "Content-Type: text/plain\r\n", "\xFF\xD8\xFF\xE0 jpeg"},
    SnapshotReply{"binary", "Content-Type: binary/octet-stream\r\n", "\x89PNG\r\n\x1A\n png"},
    SnapshotReply{"bare", "Content-Type: image\r\n", "GIF89a gif"},
    SnapshotReply{"quoted", "Content-Type: \"image/jpeg\"\r\n", "\xFF\xD8\xFF\xDB jpeg"},
    SnapshotReply{"twice", "Content-Type: image/jpeg\r\nContent-Type: image/jpeg\r\n", "\xFF\xD8\xFF\xE1 jpeg"},
    SnapshotReply{"charset", "Content-Type: text/plain; charset=ISO-8859-1\r\n", "GIF87a gif"},
    SnapshotReply{"untyped", "", "\x89PNG\r\n\x1A\n untyped"},
};

/// A camera's login page, under the type of a picture.
inline const SnapshotReply LoginPage{"login", "Content-Type: image/jpeg\r\n",
                                     "\r\n<!DOCTYPE html><html><body>Log in</body></html>"};

/// The pictures, then the login page.
inline QList<SnapshotReply> snapshotReplies()
{
    QList<SnapshotReply> replies(PictureReplies.begin(), PictureReplies.end());
    return replies << LoginPage;
}

/// Answers "/name" with the snapshot reply of that name.
inline void sendSnapshot(const HttpPeer::Request& request)
{
    for (const SnapshotReply& reply : snapshotReplies()) {
        if (request.path == QByteArray("/") + reply.name)
            return request.answer(200, reply.body, reply.headLines);
    }
    request.answer(404, "");
}

}  // namespace lumivesta

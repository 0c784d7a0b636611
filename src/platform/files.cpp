#include "platform/files.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QDir>
#include <QSaveFile>
#include <QUrl>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumivesta {

std::optional<QByteArray> readFile(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFile::NoError)
        return std::nullopt;
    return bytes;
}

bool writeFileAtomically(const QString& path, QByteArrayView bytes)
{
    QSaveFile file(path);
    // Unbuffered, because commit() overlooks a failure of its own flush and would put a short file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return file.write(bytes.data(), bytes.size()) == bytes.size() && file.commit();
}

bool makeFolderIfMissing(const QString& path)
{
    // Made closed, so that nobody can get in before it is; the folders above are left to the umask.
    const QString folder = QDir::cleanPath(path);
    if (!QDir().mkpath(QFileInfo(folder).path()))
        return false;
    const QByteArray name = QFile::encodeName(folder);
    if (mkdir(name.constData(), S_IRWXU) == 0) {
        // A umask may have taken some of the owner's own rights. They are given back on the folder that was just
        // made, never on a link put in its place, and the setgid bit that a shared folder above passes on stays.
        const int made = open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat status {};
        if (made >= 0 && fstat(made, &status) == 0 && (status.st_mode & ACCESSPERMS) != S_IRWXU)
            fchmod(made, (status.st_mode & ALLPERMS & ~ACCESSPERMS) | S_IRWXU);
        if (made >= 0)
            close(made);
    }
    return QFileInfo(folder).isDir();
}

bool makePrivateFolder(const QString& path)
{
    return makeFolderIfMissing(path) &&
           QFile::setPermissions(QDir::cleanPath(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString installedPath(const QString& fromProgramFolder)
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + '/' + fromProgramFolder);
}

QString resourceFolder()
{
    return installedPath("../Resources");
}

void revealInFileManager(const QString& path)
{
    auto call = QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                               "org.freedesktop.FileManager1", "ShowItems");
    call << QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)} << QString();
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), qApp);
    const auto finish = [watcher, path] {
        if (watcher->isError())
            QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
        watcher->deleteLater();
    };
    // Without a session bus the call is over before it starts, and no signal follows.
    if (watcher->isFinished())
        finish();
    else
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, finish);
}

FolderLock::FolderLock(const QString& folder)
    : m_descriptor(open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
      m_heldByAnother(m_descriptor >= 0 && flock(m_descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
{
}

FolderLock::~FolderLock()
{
    if (m_descriptor >= 0)
        close(m_descriptor);
}

}  // namespace lumivesta

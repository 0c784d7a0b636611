#include "platform/files.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QDir>
#include <QSaveFile>
#include <QUrl>
#include <array>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace lumivesta {

std::optional<QByteArray> readFile(const QString& path)
{
    std::optional<ReadOnlyFile> opened;
    try {
        opened = ReadOnlyFile::open(path, ReadOnlyFile::Links::Follow);
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    QFile file;
    if (!opened || !file.open(opened->descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFile::NoError)
        return std::nullopt;
    return bytes;
}

std::optional<ReadOnlyFile> ReadOnlyFile::open(const QString& path, Links links)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    // Not even opened when it is a device, since some act on an open. Whether it is sent is judged by what is opened.
    if ((links == Links::Follow ? stat(name, &status) : lstat(name, &status)) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    ReadOnlyFile file(::open(name, flags));
    if (file.m_descriptor < 0 && (errno == ENOENT || errno == ELOOP))
        return std::nullopt;
    if (file.m_descriptor < 0)
        throw std::system_error(errno, std::generic_category(), name.toStdString());
    if (fstat(file.m_descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    file.m_size = status.st_size;

    std::array<char, PATH_MAX> resolved{};
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(file.m_descriptor);
    const ssize_t length = readlink(link, resolved.data(), resolved.size());
    if (length <= 0 || length == std::ssize(resolved))
        throw std::system_error(length < 0 ? errno : ENAMETOOLONG, std::generic_category(), link.toStdString());
    file.m_path = QFile::decodeName(QByteArray(resolved.data(), length));
    return file;
}

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)), m_size(other.m_size), m_path(std::move(other.m_path))
{
}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept
{
    std::swap(m_descriptor, other.m_descriptor);
    std::swap(m_size, other.m_size);
    std::swap(m_path, other.m_path);
    return *this;
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (m_descriptor >= 0)
        close(m_descriptor);
}

bool ReadOnlyFile::hasByteAt(qint64 offset) const
{
    char byte = 0;
    return pread(m_descriptor, &byte, 1, offset) == 1;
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

#include "platform/new_files.h"

#include "platform/files.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>

namespace lumivesta {

namespace {

/// The account that owns what the status is of, as the system names it.
QString ownerOf(const struct stat& status)
{
    std::array<char, 4096> buffer{};
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(status.st_uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(status.st_uid);
}

/// Why this account may not make a file in a folder of that status.
QString refusedBy(const struct stat& folder)
{
    if (folder.st_uid != geteuid())
        return QString("it belongs to the account %1, and this one may not write in it").arg(ownerOf(folder));
    return "this account may not write in it";
}

/// Why a folder that is not there cannot be made: what stands above it.
QString whyNotMadeAbove(const QString& folder)
{
    QString above = QFileInfo(folder).path();
    struct stat status {};
    int result = 0;
    while ((result = stat(QFile::encodeName(above).constData(), &status)) != 0 && errno == ENOENT && above != "/")
        above = QFileInfo(above).path();
    if (result != 0)
        return QString("it is not there, and cannot be made in %1: %2").arg(above, strerror(errno));
    if (!S_ISDIR(status.st_mode))
        return QString("it is not there, and cannot be made, since %1 is %2")
            .arg(above, S_ISREG(status.st_mode) ? "a file" : "no folder");
    if (faccessat(AT_FDCWD, QFile::encodeName(above).constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return QString("it is not there, and cannot be made, since this account may not write in %1").arg(above);
    return QString("it is not there, and cannot be made in %1").arg(above);
}

/// Why the folder could not be opened, from the error of the attempt.
QString whyNotOpened(const QString& folder, int error)
{
    struct stat status {};
    const bool there = stat(QFile::encodeName(folder).constData(), &status) == 0;
    if (error == ENOTDIR && there)
        return S_ISREG(status.st_mode) ? "it is a file" : "it is no folder";
    if ((error == ENOENT || error == ENOTDIR) && !there)
        return whyNotMadeAbove(folder);
    return strerror(error);
}

}  // namespace

qint64 NewFile::size() const
{
    struct stat status {};
    return fstat(m_descriptor.number(), &status) == 0 ? status.st_size : 0;
}

std::optional<QString> NewFile::whyNoRoom() const
{
    struct statvfs disk {};
    if (fstatvfs(m_descriptor.number(), &disk) == 0 && disk.f_bavail == 0)
        return strerror(ENOSPC);
    return std::nullopt;
}

std::optional<QString> NewFile::write(QByteArrayView bytes) const
{
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t size = ::write(m_descriptor.number(), bytes.data() + written, size_t(bytes.size() - written));
        if (size < 0 && errno != EINTR)
            return strerror(errno);
        written += std::max<ssize_t>(size, 0);
    }
    // A picture of a break-in is kept although the power is cut a moment later.
    if (fsync(m_descriptor.number()) != 0)
        return strerror(errno);
    return std::nullopt;
}

std::optional<FolderOfNewFiles> FolderOfNewFiles::open(const QString& path, QString& why)
{
    makeFolderIfMissing(path);
    // A descriptor that serves only as the place where files are made: it needs no right to read the folder.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        why = whyNotOpened(path, errno);
        return std::nullopt;
    }
    return FolderOfNewFiles(descriptor, path);
}

std::optional<NewFile> FolderOfNewFiles::create(const QString& stem, const QString& suffix, QString& why) const
{
    const auto nameOf = [&](int number) {
        return stem + (number == 1 ? QString() : '-' + QString::number(number)) + suffix;
    };
    for (int number = 1; number <= Names; ++number) {
        const QString name = nameOf(number);
        // O_EXCL takes no name that is there, a link that leads nowhere included.
        const int descriptor =
            openat(m_descriptor.number(), QFile::encodeName(name).constData(),
                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (descriptor >= 0) {
            // A umask may have taken some of the owner's own rights, which a program that opens it again needs.
            fchmod(descriptor, S_IRUSR | S_IWUSR);
            return NewFile(descriptor, name);
        }
        if (errno != EEXIST) {
            why = whyNotMade(errno);
            return std::nullopt;
        }
    }
    why = QString("every name from %1 to %2 is taken").arg(nameOf(1), nameOf(Names));
    return std::nullopt;
}

std::optional<QString> FolderOfNewFiles::keep(const QString& stem, const QString& suffix, QByteArrayView bytes,
                                              QString& why) const
{
    const std::optional<NewFile> file = create(stem, suffix, why);
    if (!file)
        return std::nullopt;
    if (const auto failure = file->write(bytes)) {
        remove(*file);
        why = QString("%1 could not be written: %2").arg(file->name(), *failure);
        return std::nullopt;
    }
    return file->name();
}

void FolderOfNewFiles::remove(const NewFile& file) const
{
    // Whoever can write the folder can have renamed the file and put something of his own in its place.
    struct stat named {};
    struct stat made {};
    const QByteArray name = QFile::encodeName(file.name());
    if (fstatat(m_descriptor.number(), name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        fstat(file.descriptor(), &made) == 0 && named.st_dev == made.st_dev && named.st_ino == made.st_ino)
        unlinkat(m_descriptor.number(), name.constData(), 0);
}

QString FolderOfNewFiles::whyNotMade(int error) const
{
    struct stat status {};
    if ((error == EACCES || error == EPERM) && fstat(m_descriptor.number(), &status) == 0)
        return refusedBy(status);
    return strerror(error);
}

}  // namespace lumivesta

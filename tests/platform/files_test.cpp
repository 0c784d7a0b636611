#include "platform/files.h"
#include "support/basics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace lumivesta {

namespace {

TEST(Files, ReadsOnlyWhatIsARegularFileWhenItIsOpened)
{
    const QDir home = QDir::home();
    putFile(home.filePath("song.txt"), "words");
    QFile::link(home.filePath("song.txt"), home.filePath("link.txt"));
    home.mkdir("folder");
    ASSERT_EQ(mkfifo(QFile::encodeName(home.filePath("pipe")).constData(), 0600), 0);

    // name, bytes; a FIFO that nobody writes would block whoever opens it to read, for good
    const struct {
        const char* name;
        std::optional<QByteArray> bytes;
    } cases[] = {
        {"song.txt", "words"},  {"link.txt", "words"},  {"folder", std::nullopt},
        {"pipe", std::nullopt}, {"gone", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readFile(home.filePath(c.name)), c.bytes) << c.name;
        const std::optional<ReadOnlyFile> file = ReadOnlyFile::open(home.filePath(c.name), ReadOnlyFile::Links::Follow);
        EXPECT_EQ(file.has_value(), c.bytes.has_value()) << c.name;
        if (file) {
            EXPECT_EQ(file->path(), QFileInfo(home.filePath("song.txt")).canonicalFilePath());
        }
    }
    EXPECT_FALSE(ReadOnlyFile::open(home.filePath("link.txt"), ReadOnlyFile::Links::Refuse));
}

}  // namespace

}  // namespace lumivesta

#include "core/file_types.h"
#include "core/numbers.h"
#include "core/texts.h"
#include "support/basics.h"

#include <QSet>

namespace lumivesta {

TEST(Numbers, ReadsTheLeadingDecimalNumber)
{
    const std::pair<const char*, double> cases[] = {
        {"", 0},   {"50x", 50},   {"1.0", 1},    {" -3.5,2", -3.5}, {".25", 0.25}, {"+7", 7},
        {"1e", 1}, {"nan", 0},    {"inf", 0},    {"0x10", 0},       {"--1", 0},    {"12345678901", 12345678901.0},
        {".", 0},  {"2e3", 2000}, {"1e-999", 0},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(leadingNumber(text), number) << text;
    EXPECT_EQ(toInteger(leadingNumber("1e999")), INT_MAX);
    EXPECT_EQ(toInteger(leadingNumber("-99999999999")), INT_MIN);
    EXPECT_EQ(toInteger(-2.9), -2);
}

TEST(Numbers, FormatsByPattern)
{
    const std::tuple<double, QString, QString> cases[] = {
        {0, "###.0", ".0"},   {0.25, "#.###", ".25"},      {0, "#.###", "0"},     {2, "#.###", "2"},
        {7, "00", "07"},      {0.1234, "###.0%", "12.3%"}, {1, "#%", "100%"},     {-1.26, "#.0", "-1.3"},
        {2014, "00", "2014"}, {-0.01, "#.0", ".0"},        {0.5, "0.00", "0.50"},
    };
    for (const auto& [number, pattern, text] : cases)
        EXPECT_EQ(formatNumber(number, pattern), text);
    EXPECT_EQ(shortestText(7 / 250.0 * 100), "2.8");
}

TEST(Texts, AnIdMovesOnUntilItIsUnused)
{
    const TestClock clock({{2014, 3, 5}, {9, 7, 58}});
    const QSet<QString> taken = {"20140305090758", "20140305090759"};
    EXPECT_EQ(unusedTimeId(getDateStr, [&](const QString& id) { return taken.contains(id); }), "20140305090800");
}

TEST(Texts, ShellPathsRoundTrip)
{
    const QString path = R"(/home/åsa/My $(films)\x)";
    EXPECT_EQ(toShellPath(path), R"(/home/åsa/My\ \$\(films\)\\x)");
    EXPECT_EQ(fromShellPath(toShellPath(path)), path);
}

TEST(FileTypes, SongsAndMoviesGoByExtension)
{
    const std::tuple<QString, bool, bool> cases[] = {
        {"a.MP4", true, true},  {"a.m4v", false, true}, {"a.m4a", true, false},
        {"a.amr", true, false}, {"mp3", false, false},
    };
    for (const auto& [name, song, movie] : cases) {
        EXPECT_EQ(FileTypes1::matches(name, FileTypes1::songTypes()), song) << name.toStdString();
        EXPECT_EQ(FileTypes1::matches(name, FileTypes1::movieTypes()), movie) << name.toStdString();
    }
}

}  // namespace lumivesta

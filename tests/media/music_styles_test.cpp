#include "media/music_styles.h"

#include <gmock/gmock.h>

namespace lumivesta {
namespace {

constexpr int Effects[] = {100001, 100002, 100003, 100011, 100012, 100013, 100021, 100022, 100023};

/// What a red channel at full level shows, tick by tick, of low notes with these amplitudes.
std::vector<int> redOf(int effect, const std::vector<double>& amplitudes)
{
    const MusicStyle& style = musicStyle(effect);
    ChannelStates channels{};
    channels[0] = {.on = true, .value = FullLevel, .color = 'r'};
    BandFollower follower;
    std::vector<int> shown;
    for (const double amplitude : amplitudes) {
        const MusicColour colour = follower.follow({amplitude, 0, 0}, style);
        shown.push_back(musicStyleFrame(channels, colour, style, 1).value().levels[0]);
    }
    return shown;
}

TEST(MusicStyles, AllNineDifferAndGoDarkInSilence)
{
    // Five seconds of two drum beats a second over a hum, and five of silence.
    std::vector<double> song(1000);
    for (int tick = 0; tick < 500; ++tick)
        song[tick] = tick % 50 < 5 ? 0.15 : 0.05;

    std::vector<std::vector<int>> shows;
    for (const int effect : Effects) {
        SCOPED_TRACE(effect);
        const std::vector<int> show = redOf(effect, song);
        EXPECT_GT(show[452], show[449] + 30) << "the beat stands out";
        EXPECT_EQ(show.back(), 0);
        for (const std::vector<int>& other : shows) {
            int largestDifference = 0;
            for (int tick = 450; tick < 500; ++tick)
                largestDifference = std::max(largestDifference, std::abs(show[tick] - other[tick]));
            EXPECT_GT(largestDifference, 15);
        }
        shows.push_back(show);
    }
}

TEST(MusicStyles, ASteadyNoteStaysLitExceptInBeatSync)
{
    for (const int effect : Effects) {
        const bool beatSync = effect / 10 % 10 == 1;
        EXPECT_EQ(redOf(effect, std::vector(600, 0.3)).back() > 100, !beatSync) << effect;
    }
}

TEST(MusicStyles, TheDimmerDimsLevelsAndThresholdsAlike)
{
    // Red at 200 over a recent level that makes a threshold of 100, with the dimmer at half.
    ChannelStates channels{};
    channels[0] = {.on = true, .value = 50, .color = 'r'};
    channels[1] = {.on = true, .value = FullLevel, .color = 'w'};
    const MusicColour colour{.levels = {200, 0, 0}, .thresholds = {100, 0, 0}};
    const struct {
        int effect;
        int red, white;
    } cases[] = {
        {100001, 0, 0},      // direct: 200 + 50 * 0.5 falls short of full
        {100023, 250, 136},  // automatic: 8 * (100 - 50), whatever is stored; white: 8 * (66 * 0.5 - 100 / 2 / 3)
        {100021, 100, 34},
    };
    for (const auto& [effect, red, white] : cases) {
        const UnitFrame frame = musicStyleFrame(channels, colour, musicStyle(effect), 0.5).value();
        EXPECT_EQ(frame.levels[0], red) << effect;
        EXPECT_EQ(frame.levels[1], white) << effect;
        EXPECT_EQ(frame.levels[2], LevelUnchanged) << effect;
    }
}

}  // namespace
}  // namespace lumivesta

#include "bench_support.h"
#include "media/screen_following.h"
#include "settings/apply.h"
#include "settings/setting_records.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace lumivesta {

namespace {

void wholeScreenGrab(benchmark::State& state)
{
    for ([[maybe_unused]] auto round : state)
        benchmark::DoNotOptimize(QGuiApplication::primaryScreen()->grabWindow(0).toImage());
}

void screenTickTo99Units(benchmark::State& state)
{
    registerFullHouse();
    static const Setting setting = AddLumivestaLightSetting();
    setting.set("effect", FollowScreenEffect);
    for (const Unit unit : setting.units()) {
        for (const Channel channel : unit.children<Channel>())
            channel.setOn(true);
    }
    SetLumivestaLightSetting(setting.index());

    QTimerEvent tick(MyVideoTimer->timerId());
    for ([[maybe_unused]] auto round : state)
        QCoreApplication::sendEvent(MyVideoTimer, &tick);
}

// By the clock on the wall, because the X server does much of the work.
BENCHMARK(wholeScreenGrab)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(screenTickTo99Units)->Unit(benchmark::kMicrosecond)->UseRealTime();
const bool compared = compare("screenTickTo99Units", "wholeScreenGrab", 0.5);
const bool onScreen = useXScreen("1920x1080x24");

}  // namespace

}  // namespace lumivesta

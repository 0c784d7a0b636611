#include "bench_support.h"
#include "core/lights_document.h"
#include "platform/files.h"
#include "settings/apply.h"
#include "settings/setting_records.h"
#include "ui/main/main_window.h"
#include "ui/setting/setting_page.h"

#include <QCoreApplication>
#include <QScrollBar>

namespace lumivesta {

namespace {

constexpr int SettingCount = 100;
constexpr int LastSetting = SettingCount - 1;

/// 99 units and 100 settings, with every channel on.
void furnishHouse()
{
    registerFullHouse();
    if (mysettings().count() > 0)
        return;
    const Setting first = AddLumivestaLightSetting();
    for (const Unit copy : first.units()) {
        for (const Channel channel : copy.children<Channel>()) {
            channel.setOn(true);
            channel.setValue(125);
        }
    }
    for (int n = 1; n < SettingCount; ++n)
        Element(mysettings().node().append_copy(first.node())).set("id", "L-" + QString::number(n));
}

void closePage()
{
    mainWindow()->CleanUpUI();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void bareWrite(benchmark::State& state)
{
    struct Writer : pugi::xml_writer {
        void write(const void* data, size_t size) override { bytes.append(static_cast<const char*>(data), size); }
        std::string bytes;
    };
    furnishHouse();
    for ([[maybe_unused]] auto round : state) {
        Writer writer;
        LumivestaLightXML->xml().save(writer, "", pugi::format_raw);
        benchmark::DoNotOptimize(writeFileAtomically(LumivestaLightXMLFile + ".bare", writer.bytes));
    }
}

void save100Settings(benchmark::State& state)
{
    furnishHouse();
    for ([[maybe_unused]] auto round : state)
        SaveLumivestaLightXML();
}

void bareSendmmsg(benchmark::State& state)
{
    furnishHouse();
    for ([[maybe_unused]] auto round : state)
        sendBareBatch();
}

void applyTo99Units(benchmark::State& state)
{
    furnishHouse();
    const QString id = settingAt(LastSetting).id();
    for ([[maybe_unused]] auto round : state)
        SetLumivestaLightSetting(id);
}

/// Until the page has been painted, with the apply that opening it brings.
void openPageOf99Units(benchmark::State& state)
{
    furnishHouse();
    for ([[maybe_unused]] auto round : state) {
        ShowLumivestaLightSetting(LastSetting);
        mainWindow()->grab();
        state.PauseTiming();
        closePage();
        clearActiveSetting();
        state.ResumeTiming();
    }
}

/// Editors are filled as they come into view, so this is the longest wait that scrolling can bring.
void jumpToMiddleOfPage(benchmark::State& state)
{
    furnishHouse();
    for ([[maybe_unused]] auto round : state) {
        state.PauseTiming();
        ShowLumivestaLightSetting(LastSetting);
        state.ResumeTiming();
        mainWindow()->ScrollBar1->setValue(mainWindow()->ScrollBar1->maximum() / 2);
        mainWindow()->grab();
        state.PauseTiming();
        closePage();
        state.ResumeTiming();
    }
}

BENCHMARK(bareWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(save100Settings)->Unit(benchmark::kMillisecond);
BENCHMARK(bareSendmmsg)->Unit(benchmark::kMicrosecond);
BENCHMARK(applyTo99Units)->Unit(benchmark::kMicrosecond);
BENCHMARK(openPageOf99Units)->Unit(benchmark::kMillisecond);
BENCHMARK(jumpToMiddleOfPage)->Unit(benchmark::kMillisecond);
const bool compared = compare("save100Settings", "bareWrite", 1.5) && compare("applyTo99Units", "bareSendmmsg", 2);

}  // namespace

}  // namespace lumivesta

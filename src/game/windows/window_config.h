#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "game/windows/window_data.h"
#include "game/windows/window_type.h"

namespace DravikGame::UI {

// The data of any window type: one alternative per type, in the order of the types.
using WindowData =
    std::variant<MenuData, AiSelectData, PlayerSelectData, SettingsData, LoseData, WinData, StatsData,
                 RateData, AlertData, InfoData, PauseData, StoreData, HumanResultData, DrawData, ColorSelData,
                 HistoryListData, HistoryViewData, SaveFoundData, TutorialData, LoadingData, LeaderboardData,
                 RatingInfoData, AboutUsData, AppPromoData>;

template <class Data>
concept IsWindowData = requires {
    Data::TYPE;
}
&&std::is_constructible_v<WindowData, Data>;

// A window's fields as the state line shows them: each data field with its value as text, and the
// names of the callbacks that are set.
struct WindowFields {
    std::vector<std::pair<std::string, std::string>> data;
    std::vector<std::string> callbacks;
};

// What a caller asks of the window manager: the window's data, whose struct decides the type. A
// configuration without data has the type NONE, which no window has.
class WindowConfig {
public:
    WindowType wType = WindowType::NONE;

    WindowConfig() = default;
    // A window of the type with its data's defaults; NONE has no data.
    static WindowConfig OfType(WindowType type);
    template <IsWindowData Data>
    WindowConfig(
        Data data)  // NOLINT: implicit, so that ShowWindow(InfoData{.text = "no_ads"}) reads naturally
        : wType(Data::TYPE), data_(std::move(data)) {}

    // The data the window of type Data was opened with; the defaults when it was opened with none.
    template <IsWindowData Data>
    const Data& Get() const {
        static const Data none;
        const Data* data = data_ ? std::get_if<Data>(&*data_) : nullptr;
        return data ? *data : none;
    }
    // Calls `f` with the data, whichever struct it is; not at all without data.
    template <class F>
    void Visit(F&& f) const {
        if (data_) std::visit(std::forward<F>(f), *data_);
    }

    const WindowCallback& CloseCallback() const;
    WindowFields Fields() const;

private:
    std::optional<WindowData> data_;
};

}  // namespace DravikGame::UI

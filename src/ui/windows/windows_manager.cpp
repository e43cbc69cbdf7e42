/*
 * Opens, tracks and closes windows by type. ShowWindow copies the catalogue's template under the
 * root, hands it the configuration and records it in two maps and a stack; HideWindow takes it out
 * again, and both finish by leaving only the topmost window's card visible. Update passes the
 * Escape key to the window whose type is last on the stack, and that window's close method leads
 * back to HideWindow. The maps tell which windows are open, while the stack decides where the back
 * key goes and when it quits.
 */
#include "ui/windows/windows_manager.h"

#include <algorithm>

#include "engine/base/device.h"
#include "engine/base/log.h"
#include "engine/object/input.h"
#include "engine/object/world.h"
#include "ui/windows/pop_in.h"
#include "ui/windows/ui_window_base.h"

namespace DravikGame::UI {

using Engine::Log;

void WindowsManager::Awake() {
    instance = this;
    // The lambda looks the instance up at each call and captures nothing, so it keeps no pointer
    // to this object.
    IWindowsManager::SetLocator([]() -> IWindowsManager* { return Instance(); });
    openedWindows.clear();
    openedConfigs.clear();
    windowsStack.clear();
}

void WindowsManager::ShowWindow(const WindowConfig& cfg) {
    const std::string name = WindowTypeName(cfg.wType);
    auto entry = std::find_if(windows.begin(), windows.end(),
                              [&](const WindowDescription& d) { return d.type == cfg.wType; });
    if (entry == windows.end()) {
        Log::Error("Cannot find window type <" + name + "> or type is incorrect!");
        return;
    }
    if (!entry->windowTemplate) {
        Log::Error("Cannot find window template for type <" + name + "> or type is incorrect!");
        return;
    }
    if (!popupsRoot) {
        Log::Error("No root for windows; cannot show <" + name + ">");
        return;
    }
    // The registry keeps one window per type: a second show of an open type is refused.
    if (auto open = openedWindows.find(cfg.wType); open != openedWindows.end() && open->second) {
        Log::Warning("Window <" + name + "> is already open");
        return;
    }
    Engine::GameObject& window = gameObject().world().Instantiate(entry->windowTemplate, *popupsRoot);
    window.SetName(name);
    window.SetAsLastSibling();
    window.AddComponent<PopIn>();
    // The first component that takes a configuration gets it, and the search stops there. The
    // window is entered in the tables only afterwards, so the manager does not list it while Init
    // runs.
    for (const auto& component : window.components())
        if (auto* popup = dynamic_cast<IBasePopup*>(component.get())) {
            popup->Init(cfg);
            break;
        }
    openedWindows[cfg.wType] = &window;
    openedConfigs[cfg.wType] = cfg;
    windowsStack.push_back(cfg.wType);
    ShowTopCardOnly();
}

void WindowsManager::ShowTopCardOnly() const {
    // A window over another hides the card beneath it, so that two cards never show one over the
    // other; the backdrops stay.
    const std::vector<WindowType> order = OpenWindowsInDrawOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        // No end check is needed, as the types in `order` were just read from this same map.
        const auto found = openedWindows.find(order[i]);
        Engine::GameObject* card = found->second ? found->second->FindChild("Card") : nullptr;
        // With three windows open, indices 0 and 1 lose their card and index 2 shows it.
        if (card) card->SetActive(i + 1 == order.size());
    }
}

void WindowsManager::HideWindow(WindowType type) {
    auto found = openedWindows.find(type);
    if (found == openedWindows.end()) return;
    // Fetched before the erase, which ends the map entry; null when the object is already gone,
    // and then nothing is destroyed below.
    Engine::GameObject* window = found->second.get();
    openedWindows.erase(found);
    openedConfigs.erase(type);
    // The top is popped whichever type it holds, as windows normally close in reverse order.
    if (!windowsStack.empty()) windowsStack.pop_back();
    for (const auto& [openType, object] : openedWindows)
        Log::Warning("Dict: Key = " + WindowTypeName(openType) +
                     ", Value = " + (object ? object->name() : "null"));
    if (window) gameObject().world().Destroy(*window);
    ShowTopCardOnly();
}

std::vector<WindowType> WindowsManager::OpenWindowsInDrawOrder() const {
    std::vector<std::pair<int, WindowType>> ordered;
    for (const auto& [type, object] : openedWindows)
        if (object) ordered.emplace_back(object->GetSiblingIndex(), type);
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<WindowType> types;
    for (const auto& entry : ordered)
        types.push_back(entry.second);
    return types;
}

const WindowConfig* WindowsManager::OpenedConfig(WindowType type) const {
    auto found = openedConfigs.find(type);
    // The pointer leads into the map, so it is good only while the type stays open.
    return found == openedConfigs.end() ? nullptr : &found->second;
}

void WindowsManager::Update() {
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) return;
    if (windowsStack.empty()) {
        Engine::Device::Current().Quit();
        return;
    }
    auto found = openedWindows.find(windowsStack.back());
    if (found == openedWindows.end() || !found->second) return;
    auto* window = found->second->GetComponent<UIWindowBase>();
    // The call is virtual, so a SimplePopup also runs its close callback, just as when its button
    // is pressed.
    if (window && window->IsBackBtnClosable()) window->OnCloseButtonClick();
}

}  // namespace DravikGame::UI

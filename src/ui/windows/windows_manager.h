#pragma once

#include <map>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/singleton_base.h"
#include "game/windows/windows_manager_api.h"

namespace DravikGame::UI {

// One entry of the catalogue: the template copied when a window of the type opens.
struct WindowDescription {
    WindowType type = WindowType::NONE;
    Engine::Template windowTemplate;
};

// Opens windows by type under `popupsRoot`, keeps the open ones (at most one per type) and their
// order, closes them, and owns the back key: it closes the top window when that allows it and
// quits the application when no window is open.
class WindowsManager : public Engine::SingletonBase<WindowsManager>, public IWindowsManager {
public:
    Engine::Ref<Engine::GameObject> popupsRoot;
    std::vector<WindowDescription> windows;

    static WindowsManager* Instance() { return instance; }

    void ShowWindow(const WindowConfig& cfg) override;
    void HideWindow(WindowType type) override;
    bool AnyWindowOpen() const override { return !windowsStack.empty(); }

    const std::map<WindowType, Engine::Ref<Engine::GameObject>>& OpenedWindows() const {
        return openedWindows;
    }
    const std::vector<WindowType>& WindowsStack() const { return windowsStack; }
    // The open windows from the bottom to the top, in drawing order.
    std::vector<WindowType> OpenWindowsInDrawOrder() const;
    // The configuration an open window was shown with; null when it is not open.
    const WindowConfig* OpenedConfig(WindowType type) const;

    void Awake() override;
    void Update() override;

private:
    void ShowTopCardOnly() const;

    std::map<WindowType, Engine::Ref<Engine::GameObject>> openedWindows;
    std::map<WindowType, WindowConfig> openedConfigs;
    std::vector<WindowType> windowsStack;
};

}  // namespace DravikGame::UI

/*
 * Sets up a world with a window manager, a popups root and a sounds manager, and lets tests open
 * windows, read what they show and send taps or keys. The window lookups build on one another:
 * Window searches the manager's table of open windows, Part narrows that to a shown child, and
 * TextIn, PhraseIn and Press start from Part. The managers' static state and the current audio
 * output outlive a single test, so both the constructor and the destructor reset them.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/device.h"
#include "engine/platform/storage/assets.h"
#include "engine/toolkit/localization/localization.h"
#include "engine/toolkit/sound/recording_output.h"
#include "engine/toolkit/widgets/button.h"
#include "engine/toolkit/widgets/text.h"
#include "engine/world_fixture.h"
#include "game/sounds_manager.h"
#include "ui/windows/frame/popup_frame.h"
#include "ui/windows/windows_manager.h"

namespace DravikTest {

// A screen with the window manager, the game's phrase tables and a sounds manager whose clips are
// named after their sound types, for windows tested without the rest of the game.
class WindowTest : public WorldTest {
protected:
    using WindowType = DravikGame::UI::WindowType;

    explicit WindowTest(std::vector<DravikGame::UI::WindowDescription> catalogue) {
        DravikGame::UI::WindowsManager::ResetStatics();
        DravikGame::SoundsManager::ResetStatics();
        Engine::Localization::Current().LoadTables(Engine::Assets::Path("lang"));
        Engine::Localization::Current().SetCurrentLanguage("English");
        Engine::GameObject& scene = world.CreateObject("Main");
        scene.transform().Stretch();
        Engine::GameObject& popups = world.CreateObject("Popups", &scene);
        popups.transform().Stretch();
        // The component is added empty and filled in afterwards, so no window can be shown before
        // popupsRoot and windows are set.
        manager = &scene.AddComponent<DravikGame::UI::WindowsManager>();
        manager->popupsRoot = &popups;
        manager->windows = std::move(catalogue);
        auto out = std::make_unique<Engine::RecordingOutput>();
        // The raw pointer is read before the move below leaves out empty. The test only borrows
        // the recorder through it.
        sounds = out.get();
        Engine::AudioOutput::SetCurrent(std::move(out));
        auto& soundsManager = world.CreateObject("Sounds").AddComponent<DravikGame::SoundsManager>();
        using DravikGame::SoundType;
        // Only the first element spells out std::pair: it fixes the list's element type for the
        // braces that follow.
        for (auto [type, name] : {std::pair{SoundType::CLICK, "click"},
                                  {SoundType::WIN, "win"},
                                  {SoundType::LOSE, "lose"},
                                  {SoundType::DRAW, "draw"}})
            soundsManager.soundsList.push_back({type, {Engine::Sound::FromClip(name, {})}});
    }
    // This body runs before the WorldTest base is destroyed, so the world still exists while the
    // globals are cleared.
    ~WindowTest() override {
        Engine::AudioOutput::SetCurrent(nullptr);
        Engine::Device::SetCurrent(nullptr);
        DravikGame::UI::WindowsManager::ResetStatics();
        DravikGame::SoundsManager::ResetStatics();
    }

    // The one frame gives the window its first update, but its opening animation may still be
    // running afterwards.
    void Show(const DravikGame::UI::WindowConfig& cfg) {
        manager->ShowWindow(cfg);
        Frames(1);
    }
    Engine::GameObject* Window(WindowType type) const {
        auto found = manager->OpenedWindows().find(type);
        return found == manager->OpenedWindows().end() ? nullptr : found->second.get();
    }
    template <class T>
    T* Popup(WindowType type) const {
        // Null means either that the window is closed or that it has no T component.
        Engine::GameObject* window = Window(type);
        return window ? window->GetComponent<T>() : nullptr;
    }
    bool IsOpen(WindowType type) const { return Window(type) != nullptr; }
    // The shown object of that name inside the open window of the type, or null.
    Engine::GameObject* Part(WindowType type, const std::string& name) const {
        Engine::GameObject* window = Window(type);
        Engine::GameObject* part = window ? window->FindInChildren(name) : nullptr;
        return part && part->activeInHierarchy() ? part : nullptr;
    }
    std::string TextIn(WindowType type, const std::string& name) const {
        Engine::GameObject* part = Part(type, name);
        Engine::Text* text = part ? DravikGame::UI::PopupFrame::TextOf(*part) : nullptr;
        // The placeholder carries the name, so a failed comparison tells which part was missing:
        // "Title" gives "<no text Title>".
        return text ? text->GetText() : "<no text " + name + ">";
    }
    std::string PhraseIn(WindowType type, const std::string& name) const {
        Engine::GameObject* part = Part(type, name);
        auto* mesh = part ? DravikGame::UI::PopupFrame::PhraseOf(*part) : nullptr;
        return mesh ? mesh->PhraseName() : "<no phrase " + name + ">";
    }
    // Taps the middle of a shown button of the window.
    void Press(WindowType type, const std::string& name) {
        Engine::GameObject* button = Part(type, name);
        // A failed ASSERT returns from Press only, and the calling test goes on.
        ASSERT_NE(button, nullptr) << name;
        Tap(button->transform().LocalToWorld(button->transform().GetRect().center()));
    }
    void Back() {
        // Input is queued and handled in a frame, hence the Frames call.
        world.QueueInput(Engine::KeyDown{Engine::KeyCode::Escape});
        Frames(1);
    }
    static std::string Translate(const std::string& key) {
        return Engine::Localization::Current().Translate(key).value_or("<" + key + ">");
    }

    DravikGame::UI::WindowsManager* manager = nullptr;
    Engine::RecordingOutput* sounds = nullptr;
};

}  // namespace DravikTest

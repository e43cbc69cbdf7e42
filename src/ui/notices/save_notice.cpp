#include "ui/notices/save_notice.h"

#include <algorithm>

#include "engine/base/time.h"
#include "engine/object/awaitables.h"
#include "engine/object/world.h"
#include "engine/toolkit/motion/easing.h"
#include "game/controller/dravik_controller.h"
#include "ui/kit/palette.h"
#include "ui/kit/ui_kit.h"

namespace DravikGame::UI {

void SaveNotice::Start() {
    group_ = card ? card->GetComponent<Engine::CanvasGroup>() : nullptr;
    StartCoroutine(Watch());
}

Engine::Routine SaveNotice::Watch() {
    if (!card) co_return;
    // Polled once a frame without waking an idle loop: a save is always made by a frame's work.
    for (;;) {
        DravikController* controller = DravikController::Instance();
        if (controller && controller->Data().SaveFailureToTell()) {
            controller->Data().SaveFailureTold();
            break;
        }
        co_await Engine::NextFrame{.wakes = false};
    }
    // A notice that comes while a later scene loads stays over it.
    gameObject().SetAsLastSibling();
    card->SetActive(true);
    // Fades in, stays, fades out, on the clock of the screen: a paused game does not hold it.
    const float total = 2 * FADE_SECONDS + SHOWN_SECONDS;
    for (float t = 0.0f; t < total; t += Engine::Time::unscaledDeltaTime) {
        const float fade = std::min(t, total - t) / FADE_SECONDS;
        if (group_) group_->alpha = Engine::Evaluate(Engine::Ease::OutQuad, std::min(1.0f, fade));
        co_await Engine::NextFrame{};
    }
    card->SetActive(false);
}

SaveNotice& CreateSaveNotice(Engine::GameObject& parent) {
    Engine::GameObject& root = Kit::Fill(parent, "SaveNotice");
    auto& notice = root.AddComponent<SaveNotice>();
    // Anchored to the top middle: it stays there when the screen turns.
    constexpr float width = 960;
    Engine::GameObject& card = root.world().CreateObject("Card", &root);
    card.transform().Place({0.5f, 1}, {width, 190}, {0, -60}, {0.5f, 1});
    Kit::Dress(card, Engine::Art::PanelStyle::Popup);
    // The card only tells: taps go through it to what lies below.
    auto& group = card.AddComponent<Engine::CanvasGroup>();
    group.blocksRaycasts = false;
    group.alpha = 0.0f;
    Engine::GameObject& text = Kit::Place(card, "Text", {40, 20}, {width - 80, 150});
    Engine::Text& label = Kit::AddText(text, "save_failed", 40, Engine::FontFace::Regular, Palette::TEXT);
    label.bestFit = true;
    label.bestFitMaxSize = 40;
    Kit::Localize(text, "save_failed");
    card.SetActive(false);
    notice.card = &card;
    return notice;
}

}  // namespace DravikGame::UI

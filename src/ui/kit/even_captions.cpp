/*
 * Levels caption sizes within two groups, buttons and switches. Start collects the captions once,
 * along with each one's original maximum size, and Even can then be run repeatedly. EvenGroup
 * measures first and applies second, since the smallest size is known only after the whole group
 * is measured.
 */
#include "ui/kit/even_captions.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/toolkit/localization/localization.h"
#include "engine/toolkit/widgets/button.h"
#include "engine/toolkit/widgets/toggle.h"

namespace DravikGame::UI::Kit {

namespace {

template <class Member>
bool Shown(const Member& member) {
    return member.control && member.control->activeInHierarchy();
}

}  // namespace

void EvenCaptions::Start() {
    Collect();
    Even();
    // The handler captures this, so OnDestroy drops the subscription.
    languageChanged_ = Engine::Localization::Current().OnLanguageChanged.Subscribe([this] { Even(); });
}

void EvenCaptions::Collect() {
    for (Engine::Text* text : gameObject().GetComponentsInChildren<Engine::Text>(true)) {
        Engine::GameObject* owner = text->gameObject().parent();
        if (text->gameObject().name() != "Caption" || !text->bestFit || !owner) continue;
        // A switch's caption sits on one of its two faces.
        if (owner->GetComponent<Engine::Button>())
            buttons_.push_back({text, owner, text->bestFitMaxSize});
        else if (owner->parent() && owner->parent()->GetComponent<Engine::Toggle>())
            switches_.push_back({text, owner->parent(), text->bestFitMaxSize});
    }
}

void EvenCaptions::Even() {
    EvenGroup(buttons_);
    EvenGroup(switches_);
}

void EvenCaptions::EvenGroup(const std::vector<Member>& group) {
    float smallest = 0;
    bool any = false;
    for (const Member& member : group) {
        Engine::Text* text = member.text.get();
        // A control the window does not show has no say in the size of the ones it shows.
        if (!text || text->GetText().empty() || !Shown(member)) continue;
        // Puts back the original ceiling before measuring. Otherwise an earlier, smaller cap would
        // persist and captions could never grow again after a shorter translation.
        text->bestFitMaxSize = member.largest;
        const float size = text->ResolvedFontSize();
        smallest = any ? std::min(smallest, size) : size;
        any = true;
    }
    if (!any) return;
    // A smallest size of 31.6 becomes 31, so rounding cannot push that caption out of its box.
    // Each text's own minimum still holds.
    for (const Member& member : group)
        if (Engine::Text* text = member.text.get(); text && Shown(member))
            text->bestFitMaxSize = std::max(text->bestFitMinSize, static_cast<int>(std::floor(smallest)));
}

}  // namespace DravikGame::UI::Kit

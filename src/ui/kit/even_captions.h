#pragma once

#include <vector>

#include "engine/base/event.h"
#include "engine/object/component.h"
#include "engine/toolkit/widgets/text.h"

namespace DravikGame::UI::Kit {

// Gives the captions of one group the size of the smallest that fits its box, so that neighbouring
// captions read as one row rather than in several sizes: the buttons' captions under its object form
// one group and the switches' captions another. It evens them when it starts and whenever the
// language changes.
class EvenCaptions : public Engine::Component {
public:
    void Start() override;
    void OnDestroy() override { languageChanged_.Reset(); }
    // Evens the groups again (after their texts changed).
    void Even();

private:
    struct Member {
        Engine::Ref<Engine::Text> text;
        // The button or switch the caption is on.
        Engine::Ref<Engine::GameObject> control;
        int largest;
    };
    void Collect();
    static void EvenGroup(const std::vector<Member>& group);

    std::vector<Member> buttons_, switches_;
    Engine::Subscription languageChanged_;
};

}  // namespace DravikGame::UI::Kit

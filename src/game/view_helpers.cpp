/*
 * Adjusts interface objects to the screen once, as they are created or started, and turns a
 * spinner frame by frame. The layout code reads the screen size a single time, so a later resize
 * does not reach it.
 */
#include "game/view_helpers.h"

#include <cmath>

#include "engine/base/device.h"
#include "game/utils.h"

namespace DravikGame {

void Rotator::StartRotation() {
    // A second coroutine would add its own step each frame and double the speed.
    if (!spin_.IsRunning()) spin_ = StartCoroutine(Spin());
}

void Rotator::StopRotation() {
    spin_.Stop();
    transform().SetLocalRotation(0.0f);
}

Engine::Routine Rotator::Spin() {
    transform().SetLocalRotation(0.0f);
    for (;;) {
        // Waiting first leaves the object at zero for the starting frame; a full turn then takes
        // 30 frames, whatever their length.
        co_await Engine::NextFrame{};
        transform().rotation += STEP_DEGREES;
    }
}

void UnibrowFixer::Start() {
    if (unibrowFixer) unibrowFixer->SetActive(Utils::IsTallScreen());
}

void UnibrowFixerPercent::Start() {
    Engine::RectTransform& own = transform();
    if (Utils::IsTallScreen()) {
        if (byPercent) {
            const float screenHeight = static_cast<float>(Engine::Device::Current().ScreenHeight());
            // Assigned, not added: 4 percent of a height of 2400 gives a top offset of -96.
            own.offsetMax = {0, -offsetPercent * screenHeight / 100.0f};
            own.offsetMin = {0, 0};
        } else {
            for (const auto& t : transforms) {
                if (!t) continue;
                // Both edges move by the same amount, so the rectangle shifts down and keeps its
                // height.
                t->transform().offsetMin.y -= offsetPoints;
                t->transform().offsetMax.y -= offsetPoints;
            }
        }
    } else if (byPercent) {
        own.offsetMin = own.offsetMax = {0, 0};
    }
}

void AdsPanelResizer::Awake() {
    const float width = static_cast<float>(Engine::Device::Current().ScreenWidth());
    if (width <= 0) return;
    // A width of 1080 gives k = 3 and a panel of about 711 x 111 units.
    const float k = std::floor(width / 320.0f);
    transform().SetSize({800.0f / width * k * 320.0f, 800.0f / width * k * 50.0f});
}

}  // namespace DravikGame

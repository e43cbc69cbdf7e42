#pragma once

#include <vector>

#include "engine/object/game_object.h"
#include "engine/toolkit/widgets/image.h"

namespace DravikGame {

// A bar whose foreground image is filled from the left by `Value` (0 to 1).
class ProgressBar : public Engine::Component {
public:
    Engine::Ref<Engine::Image> foregroundImage;

    float Value() const { return foregroundImage ? foregroundImage->fillAmount : 0.0f; }
    void SetValue(float value) {
        if (foregroundImage) foregroundImage->fillAmount = value;
    }
    void Start() override { SetValue(0.0f); }
};

// A spinner: turns its object by 12 degrees every frame while it runs.
class Rotator : public Engine::Component {
public:
    static constexpr float STEP_DEGREES = 12.0f;

    void StartRotation();
    void StopRotation();

private:
    Engine::Routine Spin();
    Engine::RoutineHandle spin_;
};

// Hides its object the moment it is created, on every device.
class HideOnDevice : public Engine::Component {
public:
    void Awake() override { gameObject().SetActive(false); }
};

// Shows `unibrowFixer` only on screens narrower than 9:16.
class UnibrowFixer : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> unibrowFixer;
    void Start() override;
};

// Makes room at the top of tall screens: by a share of the screen height on its own rectangle,
// or by a fixed amount on the rectangles listed.
class UnibrowFixerPercent : public Engine::Component {
public:
    bool byPercent = true;
    float offsetPercent = 4.0f;
    float offsetPoints = 50.0f;
    std::vector<Engine::Ref<Engine::GameObject>> transforms;
    void Start() override;
};

// Sizes the banner panel to the largest whole multiple of a 320 x 50 banner that fits the screen
// width, in units where the screen is 800 wide.
class AdsPanelResizer : public Engine::Component {
public:
    void Awake() override;
};

}  // namespace DravikGame

#pragma once

#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace DravikGame {

// A burst of confetti in the two players' disc colours and gold, made from a template whose root
// carries this component and, below it, an Engine::ParticleBurst.
class ConfettiEffect : public Engine::Component {
public:
    static constexpr int PIECES = 20;

    void Play();
};

// The celebration of the result windows that celebrate: bursts of confetti all over the window,
// renewed every 3.1 s until stopped.
class WinParticlesScript : public Engine::Component {
public:
    static constexpr int EFFECTS = 20;
    static constexpr float REPEAT = 3.1f;
    static constexpr float SPREAD = 0.45f;
    static constexpr float MIN_SCALE = 10.0f;
    static constexpr float MAX_SCALE = 20.0f;

    std::vector<Engine::Template> particleTemplates;
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
    std::vector<Engine::Ref<Engine::GameObject>> createdParticles;
    bool isInitialized = false;

    // Reads the canvas size.
    void Awake() override;

    void StartParticles();
    void StopParticles();
    bool IsRunning() const { return bursts_.IsRunning(); }

    // The confetti template the windows use: a burst whose pieces are drawn at 1/15 of the effect's
    // scale, so that the scales from 10 to 20 give pieces from two thirds to four thirds of their size.
    static Engine::GameObject& ConfettiTemplate(Engine::GameObject& parent);

private:
    Engine::Routine Bursts();
    void DestroyCreated();

    Engine::RoutineHandle bursts_;
};

}  // namespace DravikGame

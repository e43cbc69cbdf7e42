/*
 * Covers a window with confetti in repeated rounds. Awake takes the canvas size and unlocks
 * starting and stopping, which do nothing before it. StartParticles runs a routine that clears the
 * last round, creates effects from random templates at random places and sizes, plays them and
 * waits. The list of created effects is shared with StopParticles, which ends the routine and
 * removes what is left.
 */
#include "ui/windows/results/win_particles_script.h"

#include "engine/base/random.h"
#include "engine/object/world.h"
#include "engine/toolkit/motion/particle_burst.h"
#include "game/controller/dravik_controller.h"

namespace DravikGame {

namespace {

constexpr Engine::Color GOLD = Engine::Color::Hex(0xFFD54F);
constexpr float PIECE_SCALE = 1.0f / 15.0f;

std::vector<Engine::Color> ConfettiColors() {
    std::vector<Engine::Color> colors;
    const DravikController* controller = DravikController::Instance();
    if (controller && controller->Pins()) {
        colors.push_back(controller->Pins()->GetColor(controller->Data().PlayerOnePin));
        colors.push_back(controller->Pins()->GetColor(controller->Data().PlayerTwoPin));
    }
    // Added in every case, so the list is not empty even without a controller or pins.
    colors.push_back(GOLD);
    return colors;
}

}  // namespace

void ConfettiEffect::Play() {
    if (auto* burst = gameObject().GetComponentInChildren<Engine::ParticleBurst>(true))
        burst->Emit(PIECES, {0, 0}, ConfettiColors());
}

Engine::GameObject& WinParticlesScript::ConfettiTemplate(Engine::GameObject& parent) {
    Engine::GameObject& root = parent.world().CreateObject("Confetti", &parent);
    root.transform().Place({0.5f, 0.5f}, {0, 0});
    root.AddComponent<ConfettiEffect>();
    // The burst sits on a child because Bursts overwrites the root's scale. The two multiply: a
    // root at 15 gives 15 * 1/15 = 1, the pieces' full size.
    Engine::GameObject& pieces = parent.world().CreateObject("Pieces", &root);
    pieces.transform().Place({0.5f, 0.5f}, {0, 0});
    pieces.transform().scale = {PIECE_SCALE, PIECE_SCALE};
    pieces.AddComponent<Engine::ParticleBurst>();
    return root;
}

void WinParticlesScript::Awake() {
    const Engine::Vector2 canvas = gameObject().world().referenceSize;
    screenWidth = canvas.x;
    screenHeight = canvas.y;
    createdParticles.clear();
    isInitialized = true;
}

void WinParticlesScript::StartParticles() {
    if (!isInitialized) return;
    // Ends an earlier run first, so that two routines never fill the same list.
    StopParticles();
    bursts_ = StartCoroutine(Bursts());
}

void WinParticlesScript::StopParticles() {
    if (!isInitialized) return;
    bursts_.Stop();
    DestroyCreated();
}

void WinParticlesScript::DestroyCreated() {
    for (const auto& effect : createdParticles)
        if (effect) gameObject().world().Destroy(*effect);
    createdParticles.clear();
}

Engine::Routine WinParticlesScript::Bursts() {
    for (;;) {
        // The last round stays until here, which keeps at most 20 effects alive at a time.
        DestroyCreated();
        // Without templates the body is skipped, so no index is drawn from an empty list.
        for (int i = 0; i < EFFECTS && !particleTemplates.empty(); ++i) {
            const auto pick = Engine::Random::Range(0, static_cast<std::int32_t>(particleTemplates.size()));
            Engine::GameObject& effect = gameObject().world().Instantiate(
                particleTemplates[static_cast<std::size_t>(pick)], gameObject());
            effect.transform().anchorMin = effect.transform().anchorMax = {0.5f, 0.5f};
            // Offsets from the centre: a canvas 1000 wide gives -450 to 450, leaving a twentieth
            // free at each side.
            effect.transform().SetAnchoredPosition(
                {Engine::Random::Range(-SPREAD * screenWidth, SPREAD * screenWidth),
                 Engine::Random::Range(-SPREAD * screenHeight, SPREAD * screenHeight)});
            const float scale = Engine::Random::Range(MIN_SCALE, MAX_SCALE);
            effect.transform().scale = {scale, scale};
            createdParticles.push_back(&effect);
            // Played last, once the effect has its place and scale.
            if (auto* confetti = effect.GetComponent<ConfettiEffect>()) confetti->Play();
        }
        co_await Engine::WaitForSeconds{REPEAT};
    }
}

}  // namespace DravikGame

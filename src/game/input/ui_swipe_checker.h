#pragma once

#include "engine/base/event.h"
#include "engine/object/component.h"
#include "engine/object/input.h"

namespace DravikGame {

enum class SwipeType { HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };

// A touch area: turns the pointer's drags and clicks on its rectangle into events with points in
// its own coordinates (relative to its pivot), and reports a drag that covered enough of the area
// quickly enough as a swipe. The object needs a graphic the pointer can hit.
class UISwipeChecker : public Engine::Component,
                       public Engine::IBeginDragHandler,
                       public Engine::IDragHandler,
                       public Engine::IEndDragHandler,
                       public Engine::IPointerClickHandler,
                       public Engine::IPointerHoverHandler {
public:
    // The fraction of the area's size a swipe must cover, and its longest duration.
    float swipeTreshold = 0.5f;
    float swipeTime = 0.5f;

    Engine::Event<Engine::Vector2> SwipeStartEvent;
    Engine::Event<Engine::Vector2> SwipeEvent;
    Engine::Event<> SwipeEndEvent;
    Engine::Event<Engine::Vector2> ClickEvent;
    Engine::Event<SwipeType, Engine::Vector2> SwipeProceedEvent;
    // A mouse over the area without a press, where it is.
    Engine::Event<Engine::Vector2> HoverEvent;

    // Measures the swipe distances.
    void Start() override;

    Engine::RectTransform& GetRect() { return transform(); }
    // A canvas point in the area's own coordinates.
    Engine::Vector2 GetPositionInRect(Engine::Vector2 position) const;

    void OnBeginDrag(const Engine::PointerEventData& data) override;
    void OnDrag(const Engine::PointerEventData& data) override;
    void OnEndDrag(const Engine::PointerEventData& data) override;
    void OnPointerClick(const Engine::PointerEventData& data) override;
    void OnPointerHover(const Engine::PointerEventData& data) override;

private:
    Engine::Vector2 dragStartPos;
    bool isStarted = false;
    float swipeDistX = 0.0f;
    float swipeDistY = 0.0f;
    float swipeDistBoth = 0.0f;
    float startTime = 0.0f;
};

}  // namespace DravikGame

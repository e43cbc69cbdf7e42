/*
 * Turns pointer callbacks into swipe, click and hover events. A drag opens in OnBeginDrag, which
 * stores its start point and time, and closes in OnEndDrag, which measures the release against
 * them. Start has to run first, because it sets the distances that OnEndDrag compares with.
 */
#include "game/input/ui_swipe_checker.h"

#include <cmath>

#include "engine/base/time.h"
#include "engine/object/game_object.h"

namespace DravikGame {

void UISwipeChecker::Start() {
    const Engine::Vector2 size = transform().GetRect().size();
    // Measured once, so a later resize of the area leaves these limits as they were.
    swipeDistX = swipeTreshold * size.x;
    swipeDistY = swipeTreshold * size.y;
    swipeDistBoth = swipeTreshold * size.Length();
}

Engine::Vector2 UISwipeChecker::GetPositionInRect(Engine::Vector2 position) const {
    return transform().WorldToLocal(position);
}

void UISwipeChecker::OnBeginDrag(const Engine::PointerEventData& data) {
    isStarted = true;
    dragStartPos = GetPositionInRect(data.position);
    startTime = Engine::Time::time;
    SwipeStartEvent.Invoke(dragStartPos);
}

void UISwipeChecker::OnDrag(const Engine::PointerEventData& data) {
    SwipeEvent.Invoke(data.delta);
}

void UISwipeChecker::OnEndDrag(const Engine::PointerEventData& data) {
    if (!isStarted) return;
    isStarted = false;
    // Sent before the time and distance checks, so listeners also hear the end of a slow or short
    // drag.
    SwipeEndEvent.Invoke();
    const Engine::Vector2 difference = GetPositionInRect(data.position) - dragStartPos;
    const bool inTime = Engine::Time::time - startTime <= swipeTime;
    if (!inTime) return;
    // The horizontal test wins: with limits 200 and 150, a drag of (210, 160) is reported as
    // HORIZONTAL.
    if (std::fabs(difference.x) >= swipeDistX)
        SwipeProceedEvent.Invoke(SwipeType::HORIZONTAL, difference);
    else if (std::fabs(difference.y) >= swipeDistY)
        SwipeProceedEvent.Invoke(SwipeType::VERTICAL, difference);
    else if (difference.Length() >= swipeDistBoth)
        SwipeProceedEvent.Invoke(SwipeType::BOTH, difference);
}

void UISwipeChecker::OnPointerClick(const Engine::PointerEventData& data) {
    if (isStarted) return;
    ClickEvent.Invoke(GetPositionInRect(data.position));
}

void UISwipeChecker::OnPointerHover(const Engine::PointerEventData& data) {
    HoverEvent.Invoke(GetPositionInRect(data.position));
}

}  // namespace DravikGame

#pragma once

#include "engine/object/component.h"
#include "engine/object/routine.h"
#include "engine/object/sprite.h"
#include "engine/toolkit/widgets/image.h"
#include "engine/toolkit/widgets/text.h"
#include "game/view_helpers.h"
#include "services/leaderboard/leaderboard_container.h"

namespace DravikGame {

// One row of the leaderboard window: place, name, rating and photo. The photo is downloaded when
// the row first comes into view (up to DOWNLOAD_ATTEMPTS tries, one each time it comes into view),
// unless the address names one of the networks' stand-in pictures, and is kept in the manager's
// cache for every later row of the same player. Tapping the row opens the player's statistics,
// tapping the photo the player's page on the social network.
class LeaderboardListItem : public Engine::Component {
public:
    static constexpr int DOWNLOAD_ATTEMPTS = 3;

    Engine::Ref<Engine::Text> placeText, nameText, ratingText;
    Engine::Ref<Engine::Image> photoImage;
    Engine::SpriteRef vkDeletedIcon, vkCameraIcon, okEmptyIcon, loadingIcon;
    Engine::Ref<Rotator> spinner;

    LeaderBoardItemModel data;
    bool IsVisible = false;
    bool isTextureLoaded = false;
    bool isLoading = false;
    int attempt = 0;

    void Init(const LeaderBoardItemModel& row);
    void SetVisible(bool visible);
    void OnClick();
    void OnAvatarClick();

private:
    // The substitute for a photo address that names none, or null.
    Engine::SpriteRef SubstituteIcon() const;
    void ShowCached();
    void CacheAndShow(Engine::SpriteRef photo);
    void Spin(bool on);
    Engine::Routine LoadPhoto();
};

}  // namespace DravikGame

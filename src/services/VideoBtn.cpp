// The video button's badge.
#include "services/VideoBtn.h"

#include "data/DataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messenger.h"
#include "engine/view/ui/Image.h"
#include "engine/view/ui/RectTransform.h"
#include "framework/ResManager.h"

// Picks the badge's sprite by the voucher count, loads it asynchronously and sizes it from the
// size recorded in Awake. Enabling the button and the "VideoCashChange" message both start the
// same Refresh, which takes a Ref instead of `this` because the button can go away while the
// sprite loads.
KM_REGISTER_COMPONENT(VideoBtn);

void VideoBtn::Awake() {
    if (engine::Transform* video = transform()->Find("Video")) {
        videoTransform = video->gameObject();
        videoIcon = video->gameObject()->GetComponent<engine::Image>();
        if (engine::Image* icon = videoIcon.get()) {
            rectTransform = dynamic_cast<engine::RectTransform*>(icon->transform());
            // Recorded before the listener is added, so the voucher scale is applied to the same
            // base each time and does not build up.
            if (rectTransform) iconSize = rectTransform->sizeDelta();
        }
    }
    engine::Messenger::AddListener(
        "VideoCashChange", std::function<void()>([this] { Refresh(engine::Ref<VideoBtn>(this)).Forget(); }),
        this);
}

void VideoBtn::OnEnable() {
    Refresh(engine::Ref<VideoBtn>(this)).Named("VideoBtn.Refresh").Forget();
}

engine::Task<void> VideoBtn::Refresh(engine::Ref<VideoBtn> self) {
    VideoBtn* b = self.get();
    if (!b) co_return;
    const DataManager& dm = DataManager::Instance();
    if (engine::GameObject* video = b->videoTransform.get(); video && dm.NoAds() == 1)
        video->SetActive(false);
    if (!b->videoIcon) co_return;
    const bool voucher = dm.VideoCash() > 0;
    const engine::Sprite sprite =
        co_await ResManager::Instance().LoadAssetAsync<engine::Sprite>(voucher ? kVoucherIcon : kVideoIcon);
    // The button or its icon may be gone after the wait, so both are looked up again.
    b = self.get();
    if (!b) co_return;
    engine::Image* icon = b->videoIcon.get();
    if (!icon) co_return;
    icon->SetSprite(sprite);
    // The recorded size, not the sprite's native one, so the button's layout holds.
    engine::Vec2 size = b->iconSize;
    if (voucher && sprite && sprite.rect().width > 0) {
        // A recorded width of 100 and a 200 x 100 sprite give a badge 140 wide and 70 high.
        size.x = b->iconSize.x * kVoucherScale;
        size.y = size.x * sprite.rect().height / sprite.rect().width;
    }
    if (engine::RectTransform* rect = b->rectTransform.get()) rect->SetSizeDelta(size);
}

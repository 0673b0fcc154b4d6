// The badge of a video button: its child "Video" shows the voucher icon while the player has video
// vouchers (a click then spends one instead of playing a video), the video icon otherwise, and hides
// when ads are removed. It follows "VideoCashChange".
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {
class Image;
class RectTransform;
} // namespace engine

class VideoBtn : public engine::Component {
public:
    static constexpr const char* kVoucherIcon = "Assets/RiDoro/Images/Common/icon_videoCash.png";
    static constexpr const char* kVideoIcon = "Assets/RiDoro/Images/Common/video_img_1.png";
    /// The voucher icon is drawn this much wider than the recorded size, in the sprite's aspect.
    static constexpr float kVoucherScale = 1.4f;

    engine::Ref<engine::GameObject> videoTransform;
    engine::Ref<engine::Image> videoIcon;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Vec2 iconSize{};

    void Awake() override;
    void OnEnable() override;

private:
    static engine::Task<void> Refresh(engine::Ref<VideoBtn> self);
};

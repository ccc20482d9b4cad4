// Shows a clip player's output texture on a raw image once the scene starts.
#pragma once

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "game/frontend/video_clip_player.h"

class VideoPlayer : public engine::Component {
  GS_COMPONENT(VideoPlayer)
 public:
  engine::Handle<VideoClipPlayer> vd;
  engine::Handle<engine::ui::RawImage> rw;

  void Start() override;
};

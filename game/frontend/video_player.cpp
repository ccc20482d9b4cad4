// Clip output onto the raw image.
#include "game/frontend/video_player.h"

GS_NO_METHODS(VideoPlayer)

void VideoPlayer::Start() {
  if (!vd || !rw) {
    engine::Log::Warning("VideoPlayer: the scene gave no clip player or no raw image");
    return;
  }
  rw->texture = vd->texture();
}

// Frame clock and painting of the looping clip.
#include "game/frontend/video_clip_player.h"

#include <cmath>

GS_METHODS(VideoClipPlayer, {"Play", &VideoClipPlayer::Play}, {"Stop", &VideoClipPlayer::Stop})

void VideoClipPlayer::Awake() {
  texture_ = engine::ui::Sprite::Create(gameObject().name() + " output", width, height);
  if (playOnAwake) Play();
}

void VideoClipPlayer::Play() {
  playing_ = true;
  clock_ = 0;
  paint(0);
}

void VideoClipPlayer::Stop() { playing_ = false; }

void VideoClipPlayer::Update() {
  if (!playing_ || frameCount <= 0 || frameRate <= 0) return;
  // Real time: the clip keeps playing behind a paused game, as a video would.
  clock_ += engine::Time::unscaledDeltaTime();
  int f = static_cast<int>(std::floor(clock_ * frameRate));
  if (f >= frameCount) {
    if (!isLooping) {
      playing_ = false;
      return;
    }
    clock_ = std::fmod(clock_, frameCount / static_cast<double>(frameRate));
    f = static_cast<int>(std::floor(clock_ * frameRate)) % frameCount;
  }
  if (f != frame_) paint(f);
}

void VideoClipPlayer::paint(int frame) {
  frame_ = frame;
  if (!texture_ || !painter) return;
  painter(*texture_, frame, frameCount);
  texture_->markChanged();
}

// A short looping clip whose frames are painted in code into one texture, played on real
// time: the moving picture a raw image can show where a phone would play a video file.
#pragma once

#include <functional>

#include "engine/core/engine.h"
#include "engine/ui/sprite.h"

class VideoClipPlayer : public engine::Component {
  GS_COMPONENT(VideoClipPlayer)
 public:
  // Paints frame `frame` of `frameCount` into the texture (rows from the top).
  using Painter = std::function<void(engine::ui::Sprite& texture, int frame, int frameCount)>;

  int width = 320;
  int height = 180;
  float frameRate = 12;
  int frameCount = 48;
  bool isLooping = true;
  bool playOnAwake = true;
  Painter painter;

  // Made at Awake, at the clip's size; the same texture for the player's whole life.
  const engine::ui::SpriteRef& texture() const { return texture_; }
  int frame() const { return frame_; }
  bool isPlaying() const { return playing_; }

  void Play();
  void Stop();

  void Awake() override;
  void Update() override;

 private:
  void paint(int frame);

  engine::ui::SpriteRef texture_;
  bool playing_ = false;
  int frame_ = -1;
  double clock_ = 0;
};

// Easing curves: turn a tween's linear progress into the eased progress.
#pragma once

namespace tween {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// Eased progress for t in [0, 1]. 0 maps to 0 and 1 to 1 exactly; back and elastic curves
// leave [0, 1] in between (that is their overshoot).
float Evaluate(Ease ease, float t);

}  // namespace tween

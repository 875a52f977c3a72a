/*
 * Keeps an image's fill amount between 0 and 1.
 */
#include "engine/ui/Image.h"

#include "engine/util/Mathf.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = Mathf::Clamp01(amount);
}

}  // namespace engine

#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/surface.hpp"

namespace astravex {

// The last pass over every frame: screen shake plus the vignette and scan-line overlays.
class AdvancedCameraFX {
public:
    AdvancedCameraFX(int width, int height);

    // Merges a request into the running shake, keeping the larger amplitude and duration.
    void trigger_shake(double intensity = 20, double duration = 0.25);
    // Advances the shake by dt seconds, lays both overlays on the surface and answers the
    // shake offset in whole pixels.
    std::pair<int, int> apply(Surface& surface, double dt);

    int width, height;
    double shake_intensity = 0;
    double shake_duration = 0;
    Surface scanlines;
    Surface vignette;

private:
    void fold_overlays();
    void darken(Surface& surface) const;

    // Both overlays folded into one darkening factor per pixel (k keeps k / 65536),
    // built once, and per row the span of pixels the overlays change at all.
    std::vector<uint16_t> darkening_;
    std::vector<std::pair<int, int>> spans_;
};

}  // namespace astravex

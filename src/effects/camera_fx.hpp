#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/shade.hpp"
#include "platform/surface.hpp"

namespace astravex {

// The last pass over every frame: screen shake plus the vignette and scan-line overlays.
class AdvancedCameraFX {
public:
    AdvancedCameraFX(int width, int height);

    // Merges a request into the running shake, keeping the larger amplitude and duration.
    void trigger_shake(double intensity = 20, double duration = 0.25);
    // Advances the shake by dt seconds and answers this frame's offset in whole pixels.
    std::pair<int, int> advance(double dt);
    // Lays both overlays on the surface `passes` times over, in one sweep: a screen that
    // lays its own pass under the frame's asks for two. Each pass rounds as a pass of its
    // own would, so the pixels are those of laying them one after the other.
    void darken(Surface& surface, int passes = 1) const;
    // Both overlays as a shade laid `passes` times over, for the display to lay as it shows
    // the frame; it lives as long as the camera.
    Shade shade(int passes = 1) const;

    int width, height;
    double shake_intensity = 0;
    double shake_duration = 0;
    Surface scanlines;
    Surface vignette;

private:
    void fold_overlays();

    // Both overlays folded into one darkening factor per pixel (k keeps k / 65536),
    // built once, and per row the span of pixels whose levels the overlays change at all.
    std::vector<uint16_t> darkening_;
    std::vector<std::pair<int, int>> spans_;
};

}  // namespace astravex

#pragma once

namespace game::CameraEffects {

/// What the settings choose for the camera's post-processing.
struct PostProcessingChoice {
    bool enabled = false;
    bool bloom = false;
    float contrast = 0;
    float brightness = 0;
};

/// On every such effect in the main menu, whose showroom may have several cameras; elsewhere on the first.
/// Each does nothing where the scene has no such effect.
void SetPostProcessing(const PostProcessingChoice& choice, bool inMainMenu);
/// On the first motion blur found.
void SetMotionBlur(bool enabled);
/// On the main camera's background blur.
void SetBackgroundBlur(bool enabled);

}  // namespace game::CameraEffects

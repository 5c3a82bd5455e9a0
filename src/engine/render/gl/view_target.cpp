/*
 * Owns the framebuffers for an offscreen view and carries the result to the window. With
 * multisampling, drawing goes to `samples` and `Resolve` copies it into `picture`; without,
 * drawing goes straight to `picture` and `Resolve` has nothing to do. The depth buffer serves
 * whichever framebuffer is drawn into, so it is made with that one's sample count. A frame runs
 * `Begin`, the draws, then `Resolve` or `Show`.
 */
#include "engine/render/gl/view_target.h"

namespace engine {
namespace {

constexpr int kSamples = 4;  // Every ES 3 driver has this many.

void Blit(glm::ivec2 from, glm::ivec2 to) {
    glBlitFramebuffer(0, 0, from.x, from.y, 0, 0, to.x, to.y, GL_COLOR_BUFFER_BIT,
                      from == to ? GL_NEAREST : GL_LINEAR);
}

}  // namespace

ViewTarget::ViewTarget(glm::ivec2 size, bool multisampled)
    : size(size), depth(GL_DEPTH_COMPONENT24, size.x, size.y, multisampled ? kSamples : 0) {
    picture.Bind();
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    framebuffer.Attach(GL_COLOR_ATTACHMENT0, picture);

    if (multisampled) {
        // The picture's own format and size, because ES 3 refuses to resolve samples between
        // different ones.
        samples = Samples{GlRenderbuffer(GL_RGBA8, size.x, size.y, kSamples), {}};
        samples->framebuffer.Attach(GL_COLOR_ATTACHMENT0, samples->color);
    }
    (samples ? samples->framebuffer : framebuffer).Attach(GL_DEPTH_ATTACHMENT, depth);
}

void ViewTarget::Begin(Color background) {
    (samples ? samples->framebuffer : framebuffer).Bind();
    glViewport(0, 0, size.x, size.y);
    // Clearing obeys the depth mask, so old depth would survive if the last draw had left it off.
    glDepthMask(GL_TRUE);
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void ViewTarget::Resolve() {
    if (!samples) return;
    samples->framebuffer.Bind(GL_READ_FRAMEBUFFER);
    framebuffer.Bind(GL_DRAW_FRAMEBUFFER);
    Blit(size, size);
}

void ViewTarget::Show(glm::ivec2 windowSize) {
    // Samples cannot be stretched as they are resolved, so the picture is always the step between.
    Resolve();
    framebuffer.Bind(GL_READ_FRAMEBUFFER);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    Blit(size, windowSize);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowSize.x, windowSize.y);
}

}  // namespace engine

#pragma once
// Declares the render components to the content registry.

namespace og {

class Registry;

/// Adds Camera, Light, MeshRenderer, LineStrip, Skybox, FlareLayer, RenderSettings, SunShafts, Bloom.
void registerRenderComponents(Registry& r);

}  // namespace og

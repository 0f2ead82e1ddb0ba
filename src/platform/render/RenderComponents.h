#pragma once
// Registers the renderer's and the animation layer's components with the ComponentRegistry, so that
// prefab files can list them: ParticleSystem, BlobShadow, VirtualCamera, Camera, CameraBrain and
// Animator. Property names are the lowerCamel names of the components' fields.
namespace af {

void RegisterRenderComponents();

}  // namespace af

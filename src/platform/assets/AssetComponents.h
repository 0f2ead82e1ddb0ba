#pragma once
// Registers the engine's scene components that prefab files name: "MeshRenderer" (mesh, material,
// tint) and the colliders ("BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider").
namespace af {

void RegisterAssetComponents();

}  // namespace af

#pragma once
// How the table and what lies on it look: meshes, materials and pictures drawn in code, shared by
// every object of a kind so that the renderer draws each kind's whole pile at once.
#include <memory>
#include <string>

#include "game_core/catalog/Sort.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {
class GameObject;
}

namespace TableLooks {

// A coin: one sub-mesh, its rounded edge drawn by the face's normal map; faces map the disc onto
// the uv square, the milled rim a corner of it.
std::shared_ptr<engine::Mesh> CoinMesh(float radius, float thickness);
// The coin of a kind: its metal, its embossed face and mark.
std::shared_ptr<engine::Material> CoinMaterial(Tollgrove::Enums::Sort sort);
// A bar with bevelled edges and a stamped top.
std::shared_ptr<engine::Mesh> BarMesh(engine::Vector3 size);
std::shared_ptr<engine::Material> GoldBarMaterial();
std::shared_ptr<engine::Material> SecretBoxMaterial();
// A prize's glazed colour, like a sweet or a painted toy (shared per colour).
std::shared_ptr<engine::Material> PrizeMaterial(engine::Color color);

// Light that glows: additive soft discs in the colour, for particles and glows (shared per colour).
std::shared_ptr<engine::Material> Glow(engine::Color color);

// Gives a table object made by a template its kind's mesh and material (the size stays the
// template's). Kinds without a look of their own keep theirs.
void Dress(engine::GameObject& object, const std::string& category, Tollgrove::Enums::Sort sort);
}  // namespace TableLooks

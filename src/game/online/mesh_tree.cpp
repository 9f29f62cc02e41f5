/*
 * Flattens a tree of scene objects into a list of nodes and makes scene objects from such a list
 * again. Capture walks depth first and records each object before its children, and Build counts
 * on that order to find every parent in a single forward pass. The root is not recorded: parent
 * index -1 stands for it in the list, and for the object handed to Build when the nodes are made.
 */
#include "game/online/mesh_tree.hpp"

#include <typeinfo>

#include "engine/game_object.hpp"
#include "engine/shape_renderer.hpp"

using engine::GameObject;
using engine::Light;
using engine::ShapeRenderer;

namespace {
// Appends `node`'s children (depth first, parents before children) under index `parent`.
bool CaptureChildren(const GameObject& node, std::int32_t parent, BundleMesh& mesh, std::string& why) {
  for (const auto& child : node.Children()) {
    BundleNode n;
    n.Parent = parent;
    n.Name = child->name;
    n.Active = child->activeSelf();
    n.Layer = child->layer;
    const engine::Transform& t = child->transform();
    n.Position = t.localPosition;
    n.Rotation = t.localRotation;
    n.Scale = t.localScale;
    for (const auto& c : child->Components()) {
      if (auto* s = dynamic_cast<const ShapeRenderer*>(c.get())) {
        // The values fill the members of Shape by position, so this list must follow the order in
        // which that struct declares them. The geometry pointer is shared, which keeps the
        // triangles alive for as long as the captured mesh.
        n.ShapePart = BundleNode::Shape{s->Enabled(), static_cast<std::uint8_t>(s->Shape), s->Size, s->Taper,
                                        s->Center, s->Color, s->Emissive, s->CastShadows, s->RenderLayer,
                                        static_cast<std::uint8_t>(s->Surface), s->Geometry};
      } else if (auto* l = dynamic_cast<const Light*>(c.get())) {
        n.LightPart = BundleNode::Light{l->Enabled(), static_cast<std::uint8_t>(l->Type), l->Color, l->Intensity,
                                        l->Range, l->SpotAngle};
      } else {
        // One foreign component fails the whole capture instead of being dropped quietly. typeid
        // is applied to the object, not the pointer, so the message names the concrete type.
        why = "node \"" + child->name + "\" carries a component of type " + typeid(*c).name() +
              ", which a bundle cannot hold";
        return false;
      }
    }
    mesh.Nodes.push_back(std::move(n));
    // The child's own index is the parent index of its children. Under a root holding A (with
    // child B) and then C, the list is A with parent -1, B with parent 0, C with parent -1.
    if (!CaptureChildren(*child, static_cast<std::int32_t>(mesh.Nodes.size() - 1), mesh, why)) return false;
  }
  return true;
}
}  // namespace

std::optional<BundleMesh> MeshTree::Capture(const std::string& name, const GameObject& root, std::string& why) {
  BundleMesh mesh{name, {}};
  if (!CaptureChildren(root, -1, mesh, why)) return std::nullopt;
  return mesh;
}

void MeshTree::Build(const BundleMesh& mesh, GameObject& parent) {
  // Entry i is the object made for node i.
  std::vector<GameObject*> made;
  made.reserve(mesh.Nodes.size());
  for (const BundleNode& n : mesh.Nodes) {
    // A parent index must be below the node's own, because only earlier nodes are in the list by
    // now.
    GameObject* o = GameObject::Create(n.Name, n.Parent < 0 ? &parent : made[static_cast<std::size_t>(n.Parent)]);
    o->layer = n.Layer;
    engine::Transform& t = o->transform();
    t.localPosition = n.Position;
    t.localRotation = n.Rotation;
    t.localScale = n.Scale;
    if (const auto& s = n.ShapePart) {
      auto* shape = o->AddComponent<ShapeRenderer>();
      shape->Shape = static_cast<ShapeRenderer::Kind>(s->Kind);
      shape->Size = s->Size;
      shape->Taper = s->Taper;
      shape->Center = s->Center;
      shape->Color = s->Color;
      shape->Emissive = s->Emissive;
      shape->CastShadows = s->CastShadows;
      shape->RenderLayer = s->RenderLayer;
      shape->Surface = static_cast<ShapeRenderer::Material>(s->Surface);
      shape->Geometry = s->Geometry;
      shape->SetEnabled(s->Enabled);
    }
    if (const auto& l = n.LightPart) {
      auto* light = o->AddComponent<Light>();
      light->Type = static_cast<Light::Kind>(l->Type);
      light->Color = l->Color;
      light->Intensity = l->Intensity;
      light->Range = l->Range;
      light->SpotAngle = l->SpotAngle;
      light->SetEnabled(l->Enabled);
    }
    // Set last, so an inactive node's parts are made before it is switched off.
    o->SetActive(n.Active);
    // Every node is added, even one without parts, or later parent indices would point at the
    // wrong object.
    made.push_back(o);
  }
}

#pragma once
#include "engine/component.hpp"
#include <memory>
#include <string>

#include "engine/math.hpp"
#include "engine/mesh_geometry.hpp"

namespace engine {

/// What a scene object looks like to the renderer: a lit primitive of the object's placement.
class ShapeRenderer : public Component {
public:
  /// Prism: a box whose top face is drawn inset by Taper (trapezoid sections), open underneath.
  /// Arch: the upper half of a cylinder lying along local x (flat side down through the centre).
  /// Torus: a ring around local y, its tube a share of the diameter (steering wheels).
  /// Rim: a wheel's face around local y: a ring, five spokes and a hub, facing +y.
  /// Mesh: the triangles of Geometry, in local metres scaled by Size.
  enum class Kind { Box, Cylinder, Sphere, Capsule, Plane, Cone, Wedge, Prism, Arch, Torus, Rim, Mesh };
  Kind Shape = Kind::Box;
  /// Mesh only: what it draws (nothing when empty).
  std::shared_ptr<const MeshGeometry> Geometry;
  /// Size in metres in the object's local space (cylinders, capsules, tori and rims run along local y).
  Vec3 Size{1.0f};
  /// Prism only: how far the top face is drawn in, as shares of Size: x from the front (+z),
  /// y from the back (-z), z from each side (x); 0 draws a plain box.
  Vec3 Taper{0.0f};
  /// Offset of the shape's centre from the object's origin, in local space.
  Vec3 Center{0.0f};
  /// Base colour, RGBA 0..1 (alpha below 1 draws blended).
  Vec4 Color{0.8f, 0.8f, 0.8f, 1.0f};
  /// Self-lit share 0..1 (lamps, indicators, painted markings at night).
  float Emissive = 0;
  bool CastShadows = true;
  /// Drawn only by cameras whose mask includes this bit.
  int RenderLayer = 0;
  /// What the surface is made of; at high graphics quality the renderer gives it grain, wear or a
  /// highlight of its kind, at low it is drawn in its flat colour.
  enum class Material { Plain, Asphalt, Concrete, Grass, Paint, Metal, Glass, CarPaint };
  Material Surface = Material::Plain;
  bool WantsUpdate() const override { return false; }
};

class GameObject;

/// Creates a child object of `parent` (nullptr: the scene root) at `localPosition` carrying a shape.
ShapeRenderer* AddShape(GameObject* parent, const std::string& name, ShapeRenderer::Kind kind,
                        const Vec3& localPosition, const Vec3& size, const Vec4& color, float emissive = 0);

/// A viewpoint the renderer draws from; the enabled camera with the highest Depth draws the screen,
/// cameras with a TargetTexture draw into that named texture (mirrors).
class Camera : public Component {
public:
  float FieldOfView = 60;  ///< vertical, degrees
  float Near = 0.05f;
  float Far = 500;
  int Depth = 0;
  std::string TargetTexture;  ///< "" draws to the screen
  /// Pixels of the target texture; 0 takes the renderer's mirror size for the graphics quality.
  int TargetWidth = 0, TargetHeight = 0;
  unsigned CullingMask = 0xffffffffu;
  /// Horizontal mirror image (rear-view mirrors).
  bool Mirrored = false;
  bool WantsUpdate() const override { return false; }
  /// Where `world` appears in this camera's view of width ÷ height `aspect`: x and y 0..1 across
  /// the view from its lower-left corner (outside that range off the view), z the distance ahead.
  Vec3 WorldToViewportPoint(const Vec3& world, float aspect) const;
};

/// A light of the scene: directional (the sun) or a spot (head lamps).
class Light : public Component {
public:
  enum class Kind { Directional, Spot, Point };
  Kind Type = Kind::Directional;
  Vec3 Color{1.0f, 0.97f, 0.9f};
  float Intensity = 1;
  float Range = 25;       ///< metres (spot and point)
  float SpotAngle = 60;   ///< full cone, degrees
  bool WantsUpdate() const override { return false; }
};

/// Scene-wide lighting values (reset with each scene load by the scene's own set-up).
struct RenderSettings {
  static inline float AmbientIntensity = 1.0f;
  static inline Vec3 AmbientColor{0.55f, 0.6f, 0.7f};
  static inline Vec3 SkyColor{0.55f, 0.72f, 0.92f};
};

}  // namespace engine

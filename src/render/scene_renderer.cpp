#include "render/scene_renderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/engine.hpp"
#include "engine/image_store.hpp"
#include "engine/line_renderer.hpp"
#include "engine/log.hpp"
#include "engine/mesh_geometry.hpp"
#include "engine/shape_renderer.hpp"
#include "engine/static_shapes.hpp"
#include "render/render_quality.hpp"
#include "render/shaders.hpp"
#include "render/surface_grain.hpp"

namespace render {
using engine::Camera;
using engine::Light;
using engine::Mat4;
using engine::LineRenderer;
using engine::ShapeRenderer;
using engine::Vec3;
using engine::Vec4;

namespace {
constexpr float kShadowExtent = 30.0f;  // half-width of the sun's view, metres
constexpr float kLargeShape = 12.0f;    // bounding radius from which a shape is drawn after the rest
// In the sun's depth pass a shape narrower than this many shadow texels (about 24 cm) is left
// out: its shadow would be a smudge of a few texels, blurred further by the filtered lookup.
constexpr float kMinShadowTexels = 4.0f;
// Triangles sent between two flushes of a pass (see DrawOpaque).
constexpr int kFlushTriangles = 2500;
// Round shapes narrower than this on screen draw with their coarse mesh.
constexpr float kFullDetailPixels = 48.0f;
constexpr float kFlatShape = 0.03f;  // metres of height below which a shape casts no shadow
constexpr float kMoonlight = 0.22f;  // the least ambient intensity drawn
constexpr int kGrainSize = 256;       // texels across the materials' noise picture
constexpr float kRoundedBevel = 0.14f;  // share of a prism's side its rounded edges take
// Large boxes and planes lit per vertex are cut into cells of about this many metres (a lamp's
// pool spans several), at most this many along a side.
constexpr float kGridCell = 2.0f;
constexpr int kMaxGridCells = 48;
constexpr float kGridFlat = 1.0f;  // metres of height up to which a large box is ground-like

Mat4 ModelOf(const ShapeRenderer& s) {
  Mat4 m = s.transform().LocalToWorld();
  m = glm::translate(m, s.Center);
  return glm::scale(m, s.Size);
}

MeshData MeshDataOf(const engine::MeshGeometry& g) {
  MeshData d;
  d.Closed = g.Closed;
  d.Vertices.reserve(g.Positions.size());
  for (std::size_t i = 0; i < g.Positions.size(); ++i)
    d.Vertices.push_back({g.Positions[i], i < g.Normals.size() ? g.Normals[i] : Vec3(0, 1, 0)});
  d.Indices = g.Indices;
  return d;
}
// (Re)allocates a target's colour texture and depth buffer at w × h.
void Allocate(RenderTarget& t, int w, int h) {
  if (!t.Fbo) {
    glGenFramebuffers(1, &t.Fbo);
    glGenTextures(1, &t.Color);
    glGenRenderbuffers(1, &t.Depth);
  }
  t.Width = w;
  t.Height = h;
  glBindTexture(GL_TEXTURE_2D, t.Color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindRenderbuffer(GL_RENDERBUFFER, t.Depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, t.Fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.Color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.Depth);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Release(RenderTarget& t) {
  if (t.Fbo) glDeleteFramebuffers(1, &t.Fbo);
  if (t.Color) glDeleteTextures(1, &t.Color);
  if (t.Depth) glDeleteRenderbuffers(1, &t.Depth);
  t = {};
}
}  // namespace

SceneRenderer::~SceneRenderer() {
  for (auto& [name, t] : _targets) Release(t);
  for (auto& [key, u] : _images) glDeleteTextures(1, &u.Texture);
  if (_shadowFbo) glDeleteFramebuffers(1, &_shadowFbo);
  if (_shadowTex) glDeleteTextures(1, &_shadowTex);
  if (_grainTex) glDeleteTextures(1, &_grainTex);
}

Shader* SceneRenderer::Lit(bool shadows, int spots, Lighting lighting, bool materials) {
  if (lighting == Lighting::VertexLamps && spots == 0) lighting = Lighting::PerPixel;
  const int stage = static_cast<int>(lighting);
  const std::size_t k = ((materials ? 3 : 0) + stage) * (kMaxLamps + 1) * 2 + spots * 2 + (shadows ? 1 : 0);
  if (!_litTried[k]) {
    _litTried[k] = true;
    const bool vertexLamps = lighting != Lighting::PerPixel && spots > 0;
    const std::string defines = std::string("#define SHADOWS ") + (shadows ? "1" : "0") + "\n#define SPOTS " +
                                std::to_string(spots) + "\n#define VERTEX_LAMPS " + (vertexLamps ? "1" : "0") +
                                "\n#define VERTEX_LIGHT " + (lighting == Lighting::PerVertex ? "1" : "0") +
                                "\n#define MATERIALS " + (materials ? "1" : "0") + "\n";
    const std::string vertex = std::string("#define IN_VERTEX_STAGE 1\n") + shaders::kLamps + shaders::kLitVertex;
    const std::string fragment = std::string("#define IN_VERTEX_STAGE 0\n") + shaders::kLamps + shaders::kLitFragment;
    _lit[k].Build("lit", vertex.c_str(), fragment.c_str(), defines);
  }
  return _lit[k].Id() ? &_lit[k] : nullptr;
}

bool SceneRenderer::Init() {
  // The daylight programs are built now (a bad driver fails here, not mid-game); lamps' on first use.
  if (!Lit(true, 0, Lighting::PerPixel) || !Lit(false, 0, Lighting::PerPixel) || !Lit(false, 0, Lighting::PerVertex))
    return false;
  if (!_depth.Build("depth", shaders::kDepthVertex, shaders::kDepthFragment)) return false;
  if (!_particles.Init()) return false;
  static_assert(static_cast<int>(ShapeRenderer::Kind::Rim) + 1 == kKinds, "a mesh slot per shape kind");
  // Each kind's full mesh and, for the round ones, a coarse one for shapes small on screen.
  auto add = [&](ShapeRenderer::Kind k, const MeshData& full, const MeshData* coarse = nullptr) {
    auto& slot = _meshes[static_cast<int>(k)];
    slot[0] = std::make_unique<GpuMesh>();
    slot[0]->Upload(full);
    if (coarse) {
      slot[1] = std::make_unique<GpuMesh>();
      slot[1]->Upload(*coarse);
    }
  };
  // Modest segment counts: software rasterisers pay per triangle, and wheels stay round enough.
  const MeshData coarseCylinder = MakeCylinder(7), coarseSphere = MakeSphere(4, 7);
  const MeshData coarseCone = MakeCone(7), coarseArch = MakeArch(4), coarseTorus = MakeTorus(7, 3);
  add(ShapeRenderer::Kind::Box, MakeBox());
  add(ShapeRenderer::Kind::Cylinder, MakeCylinder(14), &coarseCylinder);
  add(ShapeRenderer::Kind::Sphere, MakeSphere(8, 14), &coarseSphere);
  add(ShapeRenderer::Kind::Capsule, MakeSphere(8, 14), &coarseSphere);
  add(ShapeRenderer::Kind::Plane, MakePlane());
  add(ShapeRenderer::Kind::Cone, MakeCone(14), &coarseCone);
  add(ShapeRenderer::Kind::Wedge, MakeWedge());
  add(ShapeRenderer::Kind::Prism, MakeBox());  // tapered by the shader
  add(ShapeRenderer::Kind::Arch, MakeArch(8), &coarseArch);
  add(ShapeRenderer::Kind::Torus, MakeTorus(14, 5), &coarseTorus);
  // A small wheel's spokes are a blur: its rim draws as a plain disc.
  add(ShapeRenderer::Kind::Rim, MakeRim(5), &coarseCylinder);
  _roundedPrism = std::make_unique<GpuMesh>();
  _roundedPrism->Upload(MakeRoundedBox(kRoundedBevel));

  // The materials' noise, made here rather than loaded: tiled, filtered, with its mipmaps.
  const std::vector<unsigned char> grain = MakeSurfaceGrain(kGrainSize);
  glGenTextures(1, &_grainTex);
  glBindTexture(GL_TEXTURE_2D, _grainTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kGrainSize, kGrainSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, grain.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D, 0);

  const char* rasteriser = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string name = rasteriser ? rasteriser : "";
  NoteSoftwareRasteriser(name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
                         name.find("swrast") != std::string::npos);
  // The shadow map is made when a quality that casts shadows first draws (see RenderFrame).
  return true;
}

bool SceneRenderer::AllocateShadowMap(int size) {
  _shadowSize = size;
  _shadowMapReady = false;
  if (!_shadowTex) glGenTextures(1, &_shadowTex);
  glBindTexture(GL_TEXTURE_2D, _shadowTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  // Compared in the sampler and filtered: one lookup gives a soft 2×2 shadow edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (!_shadowFbo) glGenFramebuffers(1, &_shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTex, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) engine::Log::Error("renderer: the shadow map framebuffer is incomplete");
  _shadowMapReady = ok;
  return ok;
}

RenderTarget& SceneRenderer::Target(const std::string& name, int w, int h) {
  RenderTarget& t = _targets[name];
  if (!t.Fbo || t.Width != w || t.Height != h) Allocate(t, w, h);
  return t;
}

unsigned SceneRenderer::TargetTexture(const std::string& name) const {
  auto it = _targets.find(name);
  return it == _targets.end() ? 0 : it->second.Color;
}

unsigned SceneRenderer::ImageTexture(const std::string& key) const {
  const std::shared_ptr<const engine::RuntimeImage> image = engine::ImageStore::Get().Find(key);
  if (!image || image->Width <= 0 || image->Height <= 0) return 0;
  Uploaded& u = _images[key];
  if (u.Image == image.get()) return u.Texture;
  if (!u.Texture) glGenTextures(1, &u.Texture);
  glBindTexture(GL_TEXTURE_2D, u.Texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->Width, image->Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image->Rgba.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  u.Image = image.get();
  return u.Texture;
}

SceneRenderer::UploadedGeometry& SceneRenderer::Upload(const std::shared_ptr<const engine::MeshGeometry>& geometry) {
  UploadedGeometry& u = _geometries[geometry.get()];
  if (u.Full) return u;
  u.Source = geometry;
  u.Full = std::make_unique<GpuMesh>();
  u.Full->Upload(MeshDataOf(*geometry));
  if (geometry->Coarse && !geometry->Coarse->Indices.empty()) {
    u.Coarse = std::make_unique<GpuMesh>();
    u.Coarse->Upload(MeshDataOf(*geometry->Coarse));
  }
  return u;
}

SceneRenderer::Item& SceneRenderer::AddShapeItem(int kind, const Mat4& m, const engine::Vec4& color, float emissive, const Vec3& taper,
                                 bool castShadows, int layer, ShapeRenderer::Material surface) {
  Item it;
  it.Kind = kind;
  // A painted body panel is a plain prism, so it shares the prisms' rounded edges at high quality.
  if (_quality->RoundedBodies && kind == static_cast<int>(ShapeRenderer::Kind::Box) &&
      surface == ShapeRenderer::Material::CarPaint)
    it.Kind = static_cast<int>(ShapeRenderer::Kind::Prism);
  it.LayerBit = 1u << (layer & 31);
  it.Blended = color.a < 0.99f;
  // Paint, asphalt and other flat things lying on the ground cast no shadow worth a pass over the map.
  const float height = std::fabs(m[0].y) + std::fabs(m[1].y) + std::fabs(m[2].y);
  it.CastShadows = castShadows && !it.Blended && height > kFlatShape;
  it.Mirrored = glm::determinant(glm::mat3(m)) < 0;
  std::memcpy(it.Data.Model, &m[0][0], sizeof it.Data.Model);
  std::memcpy(it.Data.Color, &color[0], sizeof it.Data.Color);
  it.Data.Emissive = emissive;
  std::memcpy(it.Data.Taper, &taper[0], sizeof it.Data.Taper);
  it.Data.Material = static_cast<float>(surface);
  it.Position = Vec3(m[3]);
  it.Scale = Vec3(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
  // Bounding sphere: half the diagonal of the scaled unit shape.
  it.Radius = 0.5f * glm::length(it.Scale);
  _items.push_back(it);
  return _items.back();
}

void SceneRenderer::CollectItems(engine::Engine& e) {
  _items.clear();
  // A generated mesh nobody holds any more is let go (its address may come back with another).
  for (auto it = _geometries.begin(); it != _geometries.end();)
    it = it->second.Source.expired() ? _geometries.erase(it) : std::next(it);
  for (ShapeRenderer* s : e.FindObjectsOfType<ShapeRenderer>()) {
    if (!s->Enabled()) continue;
    const bool generated = s->Shape == ShapeRenderer::Kind::Mesh;
    if (generated && (!s->Geometry || s->Geometry->Indices.empty())) continue;
    const Vec3 taper = s->Shape == ShapeRenderer::Kind::Prism ? s->Taper : Vec3(0);
    const Mat4 m = ModelOf(*s);
    Item& it = AddShapeItem(static_cast<int>(s->Shape), m, s->Color, s->Emissive, taper, s->CastShadows, s->RenderLayer,
                            s->Surface);
    if (generated) {
      // A generated mesh has its own bounding sphere.
      it.Geometry = &Upload(s->Geometry);
      it.Position = Vec3(m * Vec4(s->Geometry->Centre, 1));
      it.Radius = s->Geometry->Radius * std::max({it.Scale.x, it.Scale.y, it.Scale.z});
    }
  }
  // Baked shapes keep their world matrices: no transform to walk.
  for (engine::StaticShapes* baked : e.FindObjectsOfType<engine::StaticShapes>()) {
    if (!baked->Enabled()) continue;
    for (const engine::StaticShapes::Shape& s : baked->Shapes)
      AddShapeItem(static_cast<int>(s.Kind), s.Model, s.Color, s.Emissive, s.Taper, s.CastShadows, s.RenderLayer, s.Surface);
  }
  for (LineRenderer* line : e.FindObjectsOfType<LineRenderer>())
    if (line->Enabled()) AddLineItems(*line);
}

// A ribbon is a thin flat box along each segment and a flat disc at each corner, so the turns
// stay round and no gap opens where two segments meet.
void SceneRenderer::AddLineItems(const LineRenderer& line) {
  const std::vector<Vec3>& p = line.Points;
  if (p.size() < 2) return;
  constexpr float kThickness = 0.01f;
  // Layer 0, no shadow, no taper, plain paint.
  auto add = [&](ShapeRenderer::Kind kind, const Mat4& m) {
    AddShapeItem(static_cast<int>(kind), m, line.Color, line.Emissive, Vec3(0), false, 0, ShapeRenderer::Material::Plain);
  };
  const Vec3 lift(0.0f, line.Lift, 0.0f);
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    const Vec3 d = p[i + 1] - p[i];
    const float length = glm::length(d);
    if (length < 1e-4f) continue;
    Mat4 m = glm::translate(Mat4(1.0f), 0.5f * (p[i] + p[i + 1]) + lift);
    m = glm::rotate(m, std::atan2(d.x, d.z), Vec3(0, 1, 0));
    m = glm::rotate(m, -std::asin(std::clamp(d.y / length, -1.0f, 1.0f)), Vec3(1, 0, 0));
    add(ShapeRenderer::Kind::Box, glm::scale(m, Vec3(line.Width, kThickness, length)));
  }
  for (std::size_t i = 1; i + 1 < p.size(); ++i)
    add(ShapeRenderer::Kind::Cylinder,
        glm::scale(glm::translate(Mat4(1.0f), p[i] + lift), Vec3(line.Width, kThickness, line.Width)));
}

float SceneRenderer::PixelsAcross(const Item& it, const View& v, float distance) {
  if (distance <= it.Radius && !v.Orthographic) return 0;  // around the eye: not in view as a whole
  return 2 * it.Radius * v.PixelsPerMetre / (v.Orthographic ? 1.0f : std::max(0.05f, distance));
}

bool SceneRenderer::InFrustum(const Item& it, const View& v) {
  for (const Vec4& p : v.Planes)
    if (glm::dot(Vec3(p), it.Position) + p.w < -it.Radius) return false;
  return true;
}

SceneRenderer::View::View(const Mat4& viewProj, const Vec3& eye) : ViewProj(viewProj), Eye(eye) {
  // The six planes of the frustum, each (normal, distance) facing inwards.
  const Mat4 t = glm::transpose(viewProj);
  Planes[0] = t[3] + t[0];
  Planes[1] = t[3] - t[0];
  Planes[2] = t[3] + t[1];
  Planes[3] = t[3] - t[1];
  Planes[4] = t[3] + t[2];
  Planes[5] = t[3] - t[2];
  for (Vec4& p : Planes) p /= glm::length(Vec3(p));
}

// Opaque shapes go out in one instanced call per kind and detail. Near shapes first and the large
// ones (ground, decks) last, so the depth test spares the software rasteriser from shading pixels
// that nearer shapes cover anyway. Every few thousand triangles the work so far is flushed: a
// software rasteriser's threads only start on flushed work, and this thread meanwhile goes on
// transforming and binning the rest.
void SceneRenderer::MeshBuckets::Clear() {
  for (std::size_t i = 0; i < Used; ++i) List[i].Shapes.clear();
  Used = 0;
}

SceneRenderer::MeshBucket& SceneRenderer::MeshBuckets::Of(GpuMesh& mesh, bool cull) {
  std::size_t b = 0;
  while (b < Used && (List[b].Mesh != &mesh || List[b].Cull != cull)) ++b;
  if (b == Used) {
    if (b == List.size()) List.push_back({});
    List[b].Mesh = &mesh;
    List[b].Cull = cull;
    ++Used;
  }
  return List[b];
}

GpuMesh& SceneRenderer::GridOf(int kind, const Vec3& size) {
  auto cells = [](float metres) { return std::clamp(static_cast<int>(std::ceil(metres / kGridCell)), 1, kMaxGridCells); };
  const bool plane = kind == static_cast<int>(ShapeRenderer::Kind::Plane);
  const std::array<int, 3> key{kind, cells(size.x), cells(size.z)};
  std::unique_ptr<GpuMesh>& mesh = _grids[key];
  if (!mesh) {
    mesh = std::make_unique<GpuMesh>();
    mesh->Upload(plane ? MakeGridPlane(key[1], key[2]) : MakeGridBox(key[1], key[2]));
  }
  return *mesh;
}

void SceneRenderer::DrawOpaque(const View& v) {
  for (auto& bucket : _buckets) bucket.clear();
  _meshBuckets.Clear();
  _gridBuckets.Clear();
  for (const Item& it : _items) {
    if (it.Blended || !(it.LayerBit & v.Mask) || (v.Shadow && !it.CastShadows)) continue;
    const float distance = glm::length(it.Position - v.Eye);
    // A shape around the eye is drawn whole (the car's body from the driver's seat).
    const float pixels = distance <= it.Radius && !v.Orthographic ? kFullDetailPixels : PixelsAcross(it, v, distance);
    if (pixels < v.MinPixels || !InFrustum(it, v)) continue;
    if (it.Geometry) {
      GpuMesh& mesh = MeshOf(it, pixels < v.FineMeshPixels ? 1 : 0);
      _meshBuckets.Of(mesh, mesh.Closed() && !it.Mirrored).Shapes.emplace_back(distance - it.Radius, &it.Data);
      continue;
    }
    if (v.GridLarge && it.Radius > kLargeShape) {
      const bool plane = it.Kind == static_cast<int>(ShapeRenderer::Kind::Plane);
      if (plane || (it.Kind == static_cast<int>(ShapeRenderer::Kind::Box) && it.Scale.y <= kGridFlat)) {
        GpuMesh& mesh = GridOf(it.Kind, it.Scale);
        _gridBuckets.Of(mesh, mesh.Closed() && !it.Mirrored).Shapes.emplace_back(distance - it.Radius, &it.Data);
        continue;
      }
    }
    const int detail = pixels < kFullDetailPixels && _meshes[it.Kind][1] ? 1 : 0;
    // A closed mesh hides its back faces, unless a mirroring scale turned it inside out.
    const bool cull = _meshes[it.Kind][detail]->Closed() && !it.Mirrored;
    _buckets[BucketOf({it.Radius > kLargeShape, it.Kind, detail, cull})].emplace_back(distance - it.Radius, &it.Data);
  }
  // Buckets run large-last, then by kind, detail and culling (BucketOf's order); the generated
  // meshes go between the small shapes and the large ones.
  int unflushed = 0;
  const Shader* bound = nullptr;
  auto draw = [&](std::vector<std::pair<float, const InstanceData*>>& bucket, GpuMesh& mesh, bool large, bool cull) {
    if (bucket.empty()) return;
    if (const Shader* program = large ? v.Large : v.Small; program && program != bound) {
      program->Use();
      bound = program;
    }
    if (!v.Shadow) std::sort(bucket.begin(), bucket.end(), [](auto& a, auto& b) { return a.first < b.first; });
    _batch.clear();
    for (auto& [d, data] : bucket) _batch.push_back(*data);
    if (cull)
      glEnable(GL_CULL_FACE);
    else
      glDisable(GL_CULL_FACE);
    mesh.DrawInstanced(_batch.data(), static_cast<int>(_batch.size()));
    _drawn += static_cast<int>(_batch.size());
    _triangles += mesh.Triangles() * static_cast<int>(_batch.size());
    unflushed += mesh.Triangles() * static_cast<int>(_batch.size());
    if (unflushed >= kFlushTriangles) {
      glFlush();
      unflushed = 0;
    }
  };
  const int firstLarge = BucketOf({true, 0, 0, false});
  for (int b = 0; b < firstLarge; ++b) {
    const Bucket key = BucketAt(b);
    if (!_buckets[b].empty()) draw(_buckets[b], MeshOf(key.Kind, key.Detail), key.Large, key.Cull);
  }
  for (std::size_t b = 0; b < _meshBuckets.Used; ++b)
    draw(_meshBuckets.List[b].Shapes, *_meshBuckets.List[b].Mesh, false, _meshBuckets.List[b].Cull);
  for (std::size_t b = 0; b < _gridBuckets.Used; ++b)
    draw(_gridBuckets.List[b].Shapes, *_gridBuckets.List[b].Mesh, false, _gridBuckets.List[b].Cull);
  for (int b = firstLarge; b < static_cast<int>(std::size(_buckets)); ++b) {
    const Bucket key = BucketAt(b);
    if (!_buckets[b].empty()) draw(_buckets[b], MeshOf(key.Kind, key.Detail), key.Large, key.Cull);
  }
  glDisable(GL_CULL_FACE);
}

// Blended shapes one by one, far to near.
// Seen from inside (the driver behind the car's own glass, a car in its shield bubble), a tint
// would cover the whole view for nothing but a shade: PixelsAcross leaves those out.
void SceneRenderer::DrawBlended(const View& v) {
  _blended.clear();
  for (const Item& it : _items) {
    if (!it.Blended || !(it.LayerBit & v.Mask)) continue;
    const float distance = glm::length(it.Position - v.Eye);
    if (PixelsAcross(it, v, distance) >= v.MinPixels && InFrustum(it, v)) _blended.emplace_back(distance, &it);
  }
  std::sort(_blended.begin(), _blended.end(), [](auto& a, auto& b) { return a.first > b.first; });
  // Neighbours in that order sharing a mesh (a car's glass, the patch under it) go out in one
  // instanced call: instances are drawn in their order, so the blending stays far to near.
  for (std::size_t i = 0; i < _blended.size();) {
    GpuMesh& mesh = MeshOf(*_blended[i].second, 0);
    _batch.clear();
    for (; i < _blended.size() && &MeshOf(*_blended[i].second, 0) == &mesh; ++i) _batch.push_back(_blended[i].second->Data);
    mesh.DrawInstanced(_batch.data(), static_cast<int>(_batch.size()));
    _drawn += static_cast<int>(_batch.size());
    _triangles += mesh.Triangles() * static_cast<int>(_batch.size());
  }
}

void SceneRenderer::DrawShadowMap(const Vec3& focus) {
  const Vec3 eye = focus - _sunDir * 60.0f;
  const Vec3 up = std::fabs(_sunDir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  const Mat4 view = glm::lookAt(eye, focus, up);
  const Mat4 proj = glm::ortho(-kShadowExtent, kShadowExtent, -kShadowExtent, kShadowExtent, 1.0f, 140.0f);
  _lightViewProj = proj * view;
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
  glViewport(0, 0, _shadowSize, _shadowSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glFrontFace(GL_CCW);
  _depth.Use();
  _depth.Set("uLightViewProj", _lightViewProj);
  View v(_lightViewProj, focus);
  v.Shadow = true;
  v.Orthographic = true;
  v.PixelsPerMetre = static_cast<float>(_shadowSize) / (2 * kShadowExtent);
  v.MinPixels = kMinShadowTexels;
  v.FineMeshPixels = _quality->FineMeshPixels;
  DrawOpaque(v);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::DrawCamera(const Camera& cam, int w, int h) {
  const engine::Transform& t = cam.transform();
  const Vec3 eye = t.position();
  const Vec3 forward = t.forward();
  // Left-handed view: looking along +z, +x is on the right of the screen, as the game's world expects.
  Mat4 proj = glm::perspectiveLH_NO(glm::radians(cam.FieldOfView), static_cast<float>(w) / std::max(1, h), cam.Near, cam.Far);
  if (cam.Mirrored) proj = glm::scale(Mat4(1.0f), Vec3(-1, 1, 1)) * proj;
  const Mat4 viewProj = proj * glm::lookAtLH(eye, eye + forward, t.up());

  View v(viewProj, eye);
  v.Mask = cam.CullingMask;
  // A picture of a size of its own (the garage's car pictures) is drawn once: in full detail.
  v.FineMeshPixels = (cam.TargetWidth > 0 ? ProfileOf(Quality::High) : *_quality).FineMeshPixels;
  v.PixelsPerMetre = 0.5f * static_cast<float>(h) / std::tan(glm::radians(cam.FieldOfView) * 0.5f);

  // The lit lamps were found once this frame; each camera takes the nearest, as many as the
  // quality lights with. Every camera lights with as many lamps as the scene has lit (up to that
  // number), so a level needs one variant of the program, built at its first frame rather than in
  // the middle of play as lamps come into view: a software rasteriser compiles each variant on
  // first use, for up to a few hundred ms.
  std::vector<const Light*> spots = _lamps;
  std::sort(spots.begin(), spots.end(), [&](const Light* a, const Light* b) {
    return glm::length(a->transform().position() - eye) < glm::length(b->transform().position() - eye);
  });
  const std::size_t maxLamps = std::min<std::size_t>(kMaxLamps, static_cast<std::size_t>(std::max(0, _quality->MaxLamps)));
  if (spots.size() > maxLamps) spots.resize(maxLamps);

  const Vec3 sky = Sky();
  glViewport(0, 0, w, h);
  glClearColor(sky.r, sky.g, sky.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  // The left-handed view flips the winding of outward faces (and a mirror flips it back).
  glFrontFace(cam.Mirrored ? GL_CCW : GL_CW);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, _grainTex);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _shadowTex);

  // Lamps light the large shapes (the ground, where their pools show) per pixel and the rest per
  // vertex: per pixel, the lamp loop over a car's panels and the dashboard in front of the driver
  // took a third of a night frame on a software rasteriser.
  const int lamps = static_cast<int>(spots.size());
  // Mirrors (targets at the renderer's own size) show no materials: at their size the grain is a
  // blur, and on a software rasteriser the materials cost more than the rest of a mirror's drawing.
  const bool materials = _quality->Materials && (cam.TargetTexture.empty() || cam.TargetWidth > 0);
  // Without sun shadows or materials a small shape's light hardly varies across a face, so it is
  // lit whole per vertex: the pixel stage then only blends, and each triangle sets up fewer values.
  const Lighting small = !_shadows && !materials ? Lighting::PerVertex : Lighting::VertexLamps;
  Shader* perPixel = Lit(_shadows, lamps, Lighting::PerPixel, materials);
  Shader* perVertex = Lit(_shadows, lamps, small, materials);  // the same program by day with shadows or materials
  if (perPixel && perVertex) {
    if (perVertex != perPixel) SetLighting(*perVertex, eye, viewProj, spots);
    SetLighting(*perPixel, eye, viewProj, spots);
    v.Small = perVertex;
    v.GridLarge = small == Lighting::PerVertex && lamps > 0;
    v.Large = perPixel;
    DrawOpaque(v);
  }
  // A software rasteriser starts on what is flushed while this thread goes on with the glass.
  glFlush();
  // Glass and bubbles tint what is behind them: lit by sun and sky alone, unshadowed.
  if (Shader* tint = Lit(false, 0, materials ? Lighting::PerPixel : Lighting::PerVertex, materials)) {
    SetLighting(*tint, eye, viewProj, {});
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawBlended(v);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  _particles.Draw(viewProj, t.right(), t.up());
  glFrontFace(GL_CCW);
}

void SceneRenderer::DrawTarget(const Camera& c, const QualityProfile& quality) {
  const bool sized = c.TargetWidth > 0 && c.TargetHeight > 0;
  RenderTarget& t = Target(c.TargetTexture, sized ? c.TargetWidth : quality.MirrorWidth, sized ? c.TargetHeight : quality.MirrorHeight);
  glBindFramebuffer(GL_FRAMEBUFFER, t.Fbo);
  DrawCamera(c, t.Width, t.Height);
}

// The sky dims with the light, so a night level's horizon is dark too.
Vec3 SceneRenderer::Sky() const {
  const float light = engine::RenderSettings::AmbientIntensity + glm::length(_sunColor) * 0.4f;
  return engine::RenderSettings::SkyColor * std::clamp(light, 0.08f, 1.0f);
}

void SceneRenderer::SetLighting(const Shader& program, const Vec3& eye, const Mat4& viewProj,
                                const std::vector<const Light*>& spots) const {
  program.Use();
  program.Set("uViewProj", viewProj);
  program.Set("uLightViewProj", _lightViewProj);
  program.Set("uSunDir", _sunDir);
  program.Set("uSunColor", _sunColor);
  // A scene with its ambient light off still gets moonlight, so the car and the lot stay in sight
  // outside the lamps' pools.
  program.Set("uAmbient", engine::RenderSettings::AmbientColor * std::max(engine::RenderSettings::AmbientIntensity, kMoonlight));
  program.Set("uCameraPos", eye);
  program.Set("uFogColor", Sky());
  program.Set("uShadow", 0);
  program.Set("uGrain", 1);  // ignored by the programs without materials
  for (std::size_t i = 0; i < spots.size(); ++i) {
    const Light& l = *spots[i];
    const std::string idx = "[" + std::to_string(i) + "]";
    program.Set(("uSpotPos" + idx).c_str(), l.transform().position());
    program.Set(("uSpotDir" + idx).c_str(), glm::normalize(l.transform().forward()));
    program.Set(("uSpotColor" + idx).c_str(), l.Color * l.Intensity);
    const float cosine = l.Type == Light::Kind::Point ? -1.0f : std::cos(glm::radians(l.SpotAngle * 0.5f));
    program.Set(("uSpotCos" + idx).c_str(), cosine);
    program.Set(("uSpotReach" + idx).c_str(), 1.0f / std::max(l.Range, 0.01f));
  }
}

GpuMesh& SceneRenderer::MeshOf(int kind, int detail) const {
  if (_quality->RoundedBodies && kind == static_cast<int>(ShapeRenderer::Kind::Prism)) return *_roundedPrism;
  return *_meshes[kind][detail];
}

GpuMesh& SceneRenderer::MeshOf(const Item& it, int detail) const {
  if (!it.Geometry) return MeshOf(it.Kind, detail);
  return detail > 0 && it.Geometry->Coarse ? *it.Geometry->Coarse : *it.Geometry->Full;
}

void SceneRenderer::RenderFrame(engine::Engine& e, int screenW, int screenH) {
  _quality = &ProfileOf(e.Local<RenderQuality>().Level);
  const QualityProfile& quality = *_quality;
  // A quality without sun shadows keeps the map made before, unused, for a change back.
  if (quality.ShadowMapSize > 0 && _shadowSize != quality.ShadowMapSize) AllocateShadowMap(quality.ShadowMapSize);
  const bool sunShadows = quality.ShadowMapSize > 0 && _shadowMapReady;
  _shadowSize = quality.ShadowMapSize;
  _drawn = 0;
  _triangles = 0;
  _sunColor = Vec3(0);
  _sunDir = glm::normalize(Vec3(-0.35f, -1.0f, 0.45f));
  _lamps.clear();
  bool sunFound = false;
  for (Light* l : e.FindObjectsOfType<Light>()) {
    if (!l->Enabled()) continue;
    if (l->Type != Light::Kind::Directional) {
      if (l->Intensity > 0) _lamps.push_back(l);
    } else if (!sunFound) {
      sunFound = true;
      _sunDir = glm::normalize(l->transform().forward());
      _sunColor = l->Color * l->Intensity;
    }
  }
  std::vector<Camera*> cams;
  for (Camera* c : e.FindObjectsOfType<Camera>())
    if (c->Enabled()) cams.push_back(c);
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->Depth < b->Depth; });
  Camera* screen = nullptr;
  for (Camera* c : cams)
    if (c->TargetTexture.empty()) screen = c;
  const Vec3 focus = screen ? screen->transform().position() + screen->transform().forward() * 12.0f : Vec3(0);
  CollectItems(e);
  _particles.Simulate(e, static_cast<float>(e.time().DeltaTime()));
  // Without a sun (night) or at a quality without sun shadows, the map is neither drawn nor read.
  _shadows = sunShadows && glm::length(_sunColor) > 0.01f;
  if (_shadows) DrawShadowMap(Vec3(focus.x, 0, focus.z));
  // Mirrors take turns at a quality that draws only some of them each frame, so every frame pays
  // for the same share; a target drawn for the first time is drawn at once.
  ++_frame;
  std::vector<Camera*> due;
  for (Camera* c : cams) {
    if (c->TargetTexture.empty()) continue;
    if (_targets.find(c->TargetTexture) == _targets.end()) DrawTarget(*c, quality);
    else due.push_back(c);
  }
  const std::size_t perFrame = quality.MirrorsPerFrame > 0 ? static_cast<std::size_t>(quality.MirrorsPerFrame) : due.size();
  for (std::size_t k = 0; k < std::min(perFrame, due.size()); ++k) DrawTarget(*due[(_frame + k) % due.size()], quality);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (screen) {
    DrawCamera(*screen, screenW, screenH);
  } else {
    glViewport(0, 0, screenW, screenH);
    glClearColor(0.08f, 0.1f, 0.14f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
}

}  // namespace render

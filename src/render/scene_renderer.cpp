#include "render/scene_renderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/shape_renderer.hpp"
#include "render/shaders.hpp"

namespace render {
using engine::Camera;
using engine::Light;
using engine::Mat4;
using engine::ShapeRenderer;
using engine::Vec3;
using engine::Vec4;

namespace {
constexpr int kShadowSize = 1024;
constexpr float kShadowExtent = 30.0f;  // half-width of the sun's view, metres
constexpr float kLargeShape = 12.0f;    // bounding radius from which a shape is drawn after the rest
// Mirror pictures: about the size the HUD shows them at 1280×720.
constexpr int kMirrorWidth = 384, kMirrorHeight = 192;

// The six planes of a view-projection's frustum, each (normal, distance) facing inwards.
struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& m) {
    const Mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    for (Vec4& p : planes) p /= glm::length(Vec3(p));
  }
  bool SphereVisible(const Vec3& c, float r) const {
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), c) + p.w < -r) return false;
    return true;
  }
};

Mat4 ModelOf(const ShapeRenderer& s) {
  Mat4 m = s.transform().LocalToWorld();
  m = glm::translate(m, s.Center);
  return glm::scale(m, s.Size);
}
}  // namespace

SceneRenderer::~SceneRenderer() {
  for (auto& [name, t] : _targets) {
    glDeleteFramebuffers(1, &t.Fbo);
    glDeleteTextures(1, &t.Color);
    glDeleteRenderbuffers(1, &t.Depth);
  }
  if (_shadowFbo) glDeleteFramebuffers(1, &_shadowFbo);
  if (_shadowTex) glDeleteTextures(1, &_shadowTex);
}

bool SceneRenderer::Init() {
  if (!_lit.Build("lit", shaders::kLitVertex, shaders::kLitFragment)) return false;
  if (!_depth.Build("depth", shaders::kDepthVertex, shaders::kDepthFragment)) return false;
  auto add = [&](ShapeRenderer::Kind k, const MeshData& d) {
    auto m = std::make_unique<GpuMesh>();
    m->Upload(d);
    _meshes[static_cast<int>(k)] = std::move(m);
  };
  add(ShapeRenderer::Kind::Box, MakeBox());
  // Modest segment counts: software rasterisers pay per triangle, and wheels stay round enough.
  add(ShapeRenderer::Kind::Cylinder, MakeCylinder(14));
  add(ShapeRenderer::Kind::Sphere, MakeSphere(8, 14));
  add(ShapeRenderer::Kind::Capsule, MakeSphere(8, 14));
  add(ShapeRenderer::Kind::Plane, MakePlane());
  add(ShapeRenderer::Kind::Cone, MakeCone(14));
  add(ShapeRenderer::Kind::Wedge, MakeWedge());
  add(ShapeRenderer::Kind::Prism, MakePrism());
  add(ShapeRenderer::Kind::Arch, MakeArch(8));
  add(ShapeRenderer::Kind::Torus, MakeTorus(14, 5));
  add(ShapeRenderer::Kind::Rim, MakeRim(5));

  glGenTextures(1, &_shadowTex);
  glBindTexture(GL_TEXTURE_2D, _shadowTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &_shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTex, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) engine::Log::Error("renderer: the shadow map framebuffer is incomplete");
  return ok;
}

RenderTarget& SceneRenderer::Target(const std::string& name, int w, int h) {
  RenderTarget& t = _targets[name];
  if (t.Fbo && t.Width == w && t.Height == h) return t;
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
  return t;
}

unsigned SceneRenderer::TargetTexture(const std::string& name) const {
  auto it = _targets.find(name);
  return it == _targets.end() ? 0 : it->second.Color;
}

void SceneRenderer::CollectItems(engine::Engine& e) {
  _items.clear();
  for (ShapeRenderer* s : e.FindObjectsOfType<ShapeRenderer>()) {
    if (!s->Enabled()) continue;
    Item it;
    it.Kind = static_cast<int>(s->Shape);
    it.LayerBit = 1u << (s->RenderLayer & 31);
    it.CastShadows = s->CastShadows && s->Color.a >= 0.99f;
    it.Blended = s->Color.a < 0.99f;
    const Mat4 m = ModelOf(*s);
    const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
    std::memcpy(it.Data.Model, &m[0][0], sizeof it.Data.Model);
    std::memcpy(it.Data.Normal, &n[0][0], sizeof it.Data.Normal);
    std::memcpy(it.Data.Color, &s->Color[0], sizeof it.Data.Color);
    it.Data.Emissive = s->Emissive;
    const Vec3 taper = s->Shape == ShapeRenderer::Kind::Prism ? s->Taper : Vec3(0);
    std::memcpy(it.Data.Taper, &taper[0], sizeof it.Data.Taper);
    it.Position = Vec3(m[3]);
    // Bounding sphere: half the diagonal of the scaled unit shape.
    it.Radius = 0.5f * glm::length(Vec3(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))));
    _items.push_back(it);
  }
}

// Opaque shapes go out in one instanced call per kind; blended ones one by one, far to near.
void SceneRenderer::DrawItems(bool blendedPass, unsigned mask, const Vec3& eye, bool shadowPass,
                              const Mat4& viewProj) {
  const Frustum frustum(viewProj);
  if (!blendedPass) {
    // Near shapes first and the large ones (ground, decks) last, so the depth test spares the
    // software rasteriser from shading pixels that nearer shapes cover anyway.
    for (int pass = 0; pass < 2; ++pass)
      for (auto& [kind, mesh] : _meshes) {
        _order.clear();
        for (const Item& it : _items) {
          if (it.Kind != kind || !(it.LayerBit & mask) || it.Blended) continue;
          if ((it.Radius > kLargeShape) != (pass == 1)) continue;
          if (shadowPass && !it.CastShadows) continue;
          if (!frustum.SphereVisible(it.Position, it.Radius)) continue;
          _order.emplace_back(glm::length(it.Position - eye) - it.Radius, &it.Data);
        }
        if (!shadowPass) std::sort(_order.begin(), _order.end(), [](auto& a, auto& b) { return a.first < b.first; });
        _batch.clear();
        for (auto& [d, data] : _order) _batch.push_back(*data);
        mesh->DrawInstanced(_batch.data(), static_cast<int>(_batch.size()));
        _drawn += static_cast<int>(_batch.size());
      }
    return;
  }
  std::vector<const Item*> order;
  for (const Item& it : _items)
    if (it.Blended && (it.LayerBit & mask) && frustum.SphereVisible(it.Position, it.Radius)) order.push_back(&it);
  std::sort(order.begin(), order.end(), [&](const Item* a, const Item* b) {
    return glm::length(a->Position - eye) > glm::length(b->Position - eye);
  });
  for (const Item* it : order) {
    _meshes[it->Kind]->DrawInstanced(&it->Data, 1);
    ++_drawn;
  }
}

void SceneRenderer::DrawShadowMap(const Vec3& focus) {
  const Vec3 eye = focus - _sunDir * 60.0f;
  const Vec3 up = std::fabs(_sunDir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  const Mat4 view = glm::lookAt(eye, focus, up);
  const Mat4 proj = glm::ortho(-kShadowExtent, kShadowExtent, -kShadowExtent, kShadowExtent, 1.0f, 140.0f);
  _lightViewProj = proj * view;
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
  glViewport(0, 0, kShadowSize, kShadowSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  _depth.Use();
  _depth.Set("uLightViewProj", _lightViewProj);
  DrawItems(false, 0xffffffffu, focus, true, _lightViewProj);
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

  // The lit lamps were found once this frame; each camera takes the nearest eight.
  std::vector<const Light*> spots = _lamps;
  std::sort(spots.begin(), spots.end(), [&](const Light* a, const Light* b) {
    return glm::length(a->transform().position() - eye) < glm::length(b->transform().position() - eye);
  });
  if (spots.size() > 8) spots.resize(8);

  const float amb = engine::RenderSettings::AmbientIntensity;
  const Vec3 sky = engine::RenderSettings::SkyColor * std::max(0.08f, std::min(1.0f, amb + glm::length(_sunColor) * 0.4f));
  glViewport(0, 0, w, h);
  glClearColor(sky.r, sky.g, sky.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // The left-handed view flips the winding of outward faces (and a mirror flips it back).
  glFrontFace(cam.Mirrored ? GL_CCW : GL_CW);
  _lit.Use();
  _lit.Set("uViewProj", viewProj);
  _lit.Set("uLightViewProj", _lightViewProj);
  _lit.Set("uSunDir", _sunDir);
  _lit.Set("uSunColor", _sunColor);
  _lit.Set("uAmbient", engine::RenderSettings::AmbientColor * amb);
  _lit.Set("uCameraPos", eye);
  _lit.Set("uFogColor", sky);
  _lit.Set("uShadow", 0);
  _lit.Set("uSpotCount", static_cast<int>(spots.size()));
  for (std::size_t i = 0; i < spots.size(); ++i) {
    const Light& l = *spots[i];
    const std::string idx = "[" + std::to_string(i) + "]";
    _lit.Set(("uSpotPos" + idx).c_str(), l.transform().position());
    _lit.Set(("uSpotDir" + idx).c_str(), glm::normalize(l.transform().forward()));
    _lit.Set(("uSpotColor" + idx).c_str(), l.Color * l.Intensity);
    const float cosine = l.Type == Light::Kind::Point ? -1.0f : std::cos(glm::radians(l.SpotAngle * 0.5f));
    _lit.Set(("uSpotCos" + idx).c_str(), cosine);
    _lit.Set(("uSpotRange" + idx).c_str(), l.Range);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _shadowTex);

  DrawItems(false, cam.CullingMask, eye, false, viewProj);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawItems(true, cam.CullingMask, eye, false, viewProj);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
}

void SceneRenderer::RenderFrame(engine::Engine& e, int screenW, int screenH) {
  _drawn = 0;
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
  DrawShadowMap(Vec3(focus.x, 0, focus.z));
  // Mirrors draw at half the frame rate, taking turns, so each frame pays for about half of them;
  // a target drawn for the first time is drawn at once.
  ++_frame;
  int targetIndex = 0;
  for (Camera* c : cams) {
    if (c->TargetTexture.empty()) continue;
    const bool fresh = _targets.find(c->TargetTexture) == _targets.end();
    const bool turn = ((_frame + targetIndex++) & 1) == 0;
    if (!fresh && !turn && MirrorHalfRate) continue;
    RenderTarget& t = Target(c->TargetTexture, kMirrorWidth, kMirrorHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, t.Fbo);
    DrawCamera(*c, t.Width, t.Height);
  }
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

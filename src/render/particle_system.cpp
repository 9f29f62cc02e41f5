/*
 * Feeds, moves and draws particles with OpenGL. Once per engine frame the scene's emitters fill
 * one shared pool, which each draw then turns into billboards, uploads and sends as one instanced
 * strip. Interface graphics have a small pool each, moved on by the first request of a frame and
 * handed back rather than drawn here. Those requests go by the frame number that the simulation
 * stores, so it has to run before them in a frame.
 */
#include "render/particle_system.hpp"

#include "engine/engine.hpp"
#include "engine/particle_emitter.hpp"
#include "engine/ui/particle_graphic.hpp"

#include <epoxy/gl.h>

#include <cstddef>

namespace render {
namespace {
// Corners run from -0.5 to 0.5, so iSize is the full width; vCorner runs from -1 to 1, so the
// squared distance in the fragment stage reaches 1 at the round spot's rim. The locations match
// the attribute table in Init.
const char* kVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 iPos;
layout(location = 2) in float iSize;
layout(location = 3) in vec4 iColor;
layout(location = 4) in float iAdditive;
layout(location = 5) in float iSquare;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
flat out vec4 vColor;
flat out float vAdditive;
flat out float vSquare;
void main() {
  vec3 world = iPos + (aCorner.x * uRight + aCorner.y * uUp) * iSize;
  gl_Position = uViewProj * vec4(world, 1.0);
  vCorner = aCorner * 2.0;
  vColor = iColor;
  vAdditive = iAdditive;
  vSquare = iSquare;
}
)";

// Premultiplied output: a glowing particle adds its light (alpha 0), a covering one blends over.
const char* kFragment = R"(
in vec2 vCorner;
flat in vec4 vColor;
flat in float vAdditive;
flat in float vSquare;
out vec4 fragColor;
void main() {
  float a = vColor.a;
  if (vSquare < 0.5) {
    float d = dot(vCorner, vCorner);
    if (d > 1.0) discard;
    // A bright core fading to a soft rim.
    a *= (1.0 - d) * (1.0 - d) * 1.6;
  }
  a = clamp(a, 0.0, 1.0);
  fragColor = vec4(vColor.rgb * a, a * (1.0 - vAdditive));
}
)";
}  // namespace

ParticleSystem::~ParticleSystem() {
  if (_vao) glDeleteVertexArrays(1, &_vao);
  if (_corners) glDeleteBuffers(1, &_corners);
  if (_instances) glDeleteBuffers(1, &_instances);
}

bool ParticleSystem::Init() {
  // A failed build leaves _vao at 0, which makes Draw return early.
  if (!_program.Build("particles", kVertex, kFragment)) return false;
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_corners);
  glGenBuffers(1, &_instances);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _corners);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  // A pointer call records the buffer bound at that moment, so the corners' attribute is set up
  // before this binding replaces theirs.
  glBindBuffer(GL_ARRAY_BUFFER, _instances);
  const auto stride = static_cast<GLsizei>(sizeof(ParticleSprite));
  const struct {
    int Size;
    std::size_t Offset;
  } attributes[] = {{3, offsetof(ParticleSprite, Position)}, {1, offsetof(ParticleSprite, Size)},
                    {4, offsetof(ParticleSprite, Color)},    {1, offsetof(ParticleSprite, Additive)},
                    {1, offsetof(ParticleSprite, Square)}};
  for (unsigned i = 0; i < std::size(attributes); ++i) {
    glEnableVertexAttribArray(1 + i);
    glVertexAttribPointer(1 + i, attributes[i].Size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(attributes[i].Offset));
    // Advances once per billboard, while location 0 keeps advancing per corner.
    glVertexAttribDivisor(1 + i, 1);
  }
  glBindVertexArray(0);
  return true;
}

void ParticleSystem::Simulate(engine::Engine& e, float seconds) {
  if (_engine != &e) {
    _engine = &e;
    _pool.Clear();
    _canvas.clear();
    _frame = -1;
  }
  if (e.time().FrameCount() == _frame) return;
  _frame = e.time().FrameCount();
  // Interface particles of graphics that were not drawn last frame (gone or hidden) are dropped.
  std::erase_if(_canvas, [&](const auto& entry) { return entry.second.Frame < _frame - 1; });
  for (engine::ParticleEmitter* emitter : e.FindObjectsOfType<engine::ParticleEmitter>()) {
    if (!emitter->Enabled()) continue;
    const int due = emitter->TakeDue(seconds);
    // Made before the step below, so new particles have already moved and aged by `seconds` when
    // first drawn.
    if (due > 0) _pool.Emit(emitter->Look, emitter->transform().position(), due, emitter->RandomState());
  }
  _pool.Step(seconds);
}

const ParticlePool& ParticleSystem::CanvasParticles(engine::ui::ParticleGraphic& graphic, const engine::Vec3& origin,
                                                    float seconds) {
  // A graphic seen for the first time gets an empty pool here. The map does not move its entries
  // when it grows, so the returned reference holds until Simulate drops the entry.
  CanvasPool& c = _canvas[&graphic];
  if (c.Frame != _frame) {
    c.Frame = _frame;
    c.Pool.Emit(graphic.Look, origin, graphic.TakeDue(seconds), graphic.RandomState());
    c.Pool.Step(seconds);
  }
  return c.Pool;
}

void ParticleSystem::Draw(const engine::Mat4& viewProj, const engine::Vec3& right, const engine::Vec3& up) {
  _pool.Sprites(_sprites);
  _drawn = static_cast<int>(_sprites.size());
  if (_sprites.empty() || !_vao) return;
  _program.Use();
  _program.Set("uViewProj", viewProj);
  _program.Set("uRight", right);
  _program.Set("uUp", up);
  // Mirrored cameras flip the winding, so both faces are drawn and the caller's culling is put
  // back afterwards.
  const GLboolean culling = glIsEnabled(GL_CULL_FACE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // For red at alpha 0.5 both kinds output 0.5 red; a glowing one has alpha 0 and keeps the
  // background whole, a covering one has 0.5 and halves it.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glBindBuffer(GL_ARRAY_BUFFER, _instances);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_sprites.size() * sizeof(ParticleSprite)), _sprites.data(), GL_STREAM_DRAW);
  glBindVertexArray(_vao);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, _drawn);
  glBindVertexArray(0);
  // Has to come back on: clearing the depth buffer obeys this mask, so the next camera's clear
  // would otherwise leave the old depths.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  if (culling) glEnable(GL_CULL_FACE);
}

}  // namespace render

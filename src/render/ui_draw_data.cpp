/*
 * Draws ImGui's lists with two programs built from the same sources, one multiplying vertex colour
 * by a texture and one using the colour alone. Init must succeed before Draw, with ImGui's context
 * in place, since it makes the buffers and the font texture. That texture's name travels through
 * ImGui as an id, and Draw recognises it in each command to decide whether SplitRuns may look for
 * untextured triangles. The resulting runs go into _runs, which is refilled for each drawn
 * command.
 */
#include "render/ui_draw_data.hpp"

#include <epoxy/gl.h>
#include <imgui.h>

#include <cstddef>
#include <cstdint>

namespace render {
namespace {
// PLAIN drops vUv from both stages together so their interfaces match. The attribute locations
// stay the same, which lets one vertex array serve both programs.
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec4 vColor;
#if !PLAIN
out vec2 vUv;
#endif
void main() {
  vColor = aColor;
#if !PLAIN
  vUv = aUv;
#endif
  gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

const char* kFragment = R"(
in vec4 vColor;
out vec4 fragColor;
#if PLAIN
void main() { fragColor = vColor; }
#else
in vec2 vUv;
uniform sampler2D uTexture;
void main() { fragColor = vColor * texture(uTexture, vUv); }
#endif
)";

// Reverses the cast Init uses for SetTexID: the id holds the GL texture name itself, not a pointer
// to anything.
unsigned TextureOf(ImTextureID id) { return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(id)); }

// Enables or disables `cap` and says whether it was on.
bool Switch(GLenum cap, bool on) {
  const bool was = glIsEnabled(cap) == GL_TRUE;
  if (on) glEnable(cap);
  else glDisable(cap);
  return was;
}
}  // namespace

// Needs the GL context still current. Names left at 0 by an Init that stopped early are skipped.
UiDrawData::~UiDrawData() {
  if (_vao) glDeleteVertexArrays(1, &_vao);
  if (_vbo) glDeleteBuffers(1, &_vbo);
  if (_ebo) glDeleteBuffers(1, &_ebo);
  if (_font) glDeleteTextures(1, &_font);
}

bool UiDrawData::Init() {
  if (!_plain.Build("ui plain", kVertex, kFragment, "#define PLAIN 1\n") ||
      !_textured.Build("ui textured", kVertex, kFragment, "#define PLAIN 0\n"))
    return false;
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vbo);
  glGenBuffers(1, &_ebo);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  // The vertex array records this binding, so Draw rebinds only the array buffer, which it does
  // not record.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);
  const GLsizei stride = sizeof(ImDrawVert);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
  glEnableVertexAttribArray(2);
  // Normalised: a colour byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);

  ImGuiIO& io = ImGui::GetIO();
  io.BackendRendererName = "parkora_ui_draw_data";
  // Lets ImGui restart indices within a large list, so Draw must add each command's VtxOffset.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  if (!pixels) return false;
  glGenTextures(1, &_font);
  glBindTexture(GL_TEXTURE_2D, _font);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Rows are tightly packed; a row length left by another upload would skew the atlas.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glBindTexture(GL_TEXTURE_2D, 0);
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(_font)));
  return glGetError() == GL_NO_ERROR;
}

void UiDrawData::Draw(const ImDrawData& data) {
  const ImVec2 scale = data.FramebufferScale;
  const int fbW = static_cast<int>(data.DisplaySize.x * scale.x), fbH = static_cast<int>(data.DisplaySize.y * scale.y);
  // Also keeps zero sizes out of the projection's divisions.
  if (fbW <= 0 || fbH <= 0 || data.CmdListsCount == 0) return;
  const bool blend = Switch(GL_BLEND, true), cull = Switch(GL_CULL_FACE, false);
  const bool depth = Switch(GL_DEPTH_TEST, false), scissor = Switch(GL_SCISSOR_TEST, true);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha uses GL_ONE so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 = 1, not 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, fbW, fbH);

  // Display coordinates (y down from the top) to clip space.
  const float l = data.DisplayPos.x, r = l + data.DisplaySize.x, t = data.DisplayPos.y, b = t + data.DisplaySize.y;
  // For an 800×600 display at the origin, x 0..800 maps to -1..1 and y 0..600 to 1..-1.
  const engine::Mat4 proj(2 / (r - l), 0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, -1, 0, (r + l) / (l - r), (t + b) / (b - t), 0, 1);
  _textured.Use();
  _textured.Set("uProj", proj);
  _textured.Set("uTexture", 0);
  _plain.Use();
  _plain.Set("uProj", proj);
  const Shader* bound = &_plain;
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  glActiveTexture(GL_TEXTURE0);
  unsigned boundTexture = 0;
  const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;

  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& list = *data.CmdLists[n];
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size) * sizeof(ImDrawVert), list.VtxBuffer.Data,
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.IdxBuffer.Size) * sizeof(ImDrawIdx),
                 list.IdxBuffer.Data, GL_STREAM_DRAW);
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback) {
        // The reset value is a marker, not a callable function.
        if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(&list, &cmd);
        continue;
      }
      const float x1 = (cmd.ClipRect.x - l) * scale.x, y1 = (cmd.ClipRect.y - t) * scale.y;
      const float x2 = (cmd.ClipRect.z - l) * scale.x, y2 = (cmd.ClipRect.w - t) * scale.y;
      if (x2 <= x1 || y2 <= y1 || cmd.ElemCount == 0) continue;
      // GL counts scissor rows from the bottom: with fbH 600, a clip from y 100 to 250 starts at
      // 350 and is 150 high.
      glScissor(static_cast<int>(x1), static_cast<int>(fbH - y2), static_cast<int>(x2 - x1), static_cast<int>(y2 - y1));
      const unsigned texture = TextureOf(cmd.TextureId);
      if (texture == _font) {
        // Indices are relative to the command's VtxOffset, so the vertex pointer is moved to
        // match. Only the font atlas has the white pixel; in other textures the same coordinates
        // mean picture content.
        SplitRuns(list.IdxBuffer.Data, cmd.IdxOffset, cmd.ElemCount, list.VtxBuffer.Data + cmd.VtxOffset, white, _runs);
      } else {
        _runs.assign(1, Run{cmd.IdxOffset, cmd.ElemCount, false});
      }
      for (const Run& run : _runs) {
        const Shader* program = run.Plain ? &_plain : &_textured;
        if (program != bound) {
          program->Use();
          bound = program;
        }
        // Plain runs leave the binding alone, so text on either side of a shape binds the atlas
        // once.
        if (!run.Plain && texture != boundTexture) {
          glBindTexture(GL_TEXTURE_2D, texture);
          boundTexture = texture;
        }
        // First counts indices but GL wants bytes: 300 becomes 600 with 16-bit indices.
        glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(run.Count),
                                 sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                                 reinterpret_cast<void*>(static_cast<std::uintptr_t>(run.First) * sizeof(ImDrawIdx)),
                                 static_cast<GLint>(cmd.VtxOffset));
      }
    }
  }
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  // Only these four switches are restored; the viewport, blend function and current program stay
  // as set above.
  Switch(GL_BLEND, blend);
  Switch(GL_CULL_FACE, cull);
  Switch(GL_DEPTH_TEST, depth);
  Switch(GL_SCISSOR_TEST, scissor);
}

}  // namespace render

#pragma once
#include <vector>

#include "render/shader.hpp"

struct ImDrawData;

namespace render {

/// Puts ImGui's draw lists on the screen. Triangles that only read the font atlas's white pixel
/// (every filled shape, line and vector sprite) are drawn by a program that reads no texture, in
/// runs between the textured ones (text, pictures): on a software rasteriser the texture read and
/// the texture coordinates' setup are most of what a UI pixel costs.
class UiDrawData {
public:
  UiDrawData() = default;
  ~UiDrawData();
  UiDrawData(const UiDrawData&) = delete;
  UiDrawData& operator=(const UiDrawData&) = delete;

  /// Builds both programs, the buffers and the font atlas's texture (handed to ImGui as its id).
  bool Init();
  /// Draws `data` over what the framebuffer holds, leaving blending, culling, depth and scissor
  /// tests as it found them.
  void Draw(const ImDrawData& data);

  /// One stretch of a draw command's indices drawn by one program.
  struct Run {
    unsigned First = 0, Count = 0;  // indices
    bool Plain = false;
  };
  /// Splits `count` indices from `first` into runs of whole triangles that do or do not read only
  /// the white pixel at `white`.
  template <class Index, class Vertex, class Uv>
  static void SplitRuns(const Index* indices, unsigned first, unsigned count, const Vertex* vertices, Uv white,
                        std::vector<Run>& out);

private:
  Shader _plain, _textured;
  unsigned _vao = 0, _vbo = 0, _ebo = 0, _font = 0;
  std::vector<Run> _runs;
};

template <class Index, class Vertex, class Uv>
void UiDrawData::SplitRuns(const Index* indices, unsigned first, unsigned count, const Vertex* vertices, Uv white,
                           std::vector<Run>& out) {
  out.clear();
  auto plain = [&](unsigned i) {
    const Uv& uv = vertices[indices[i]].uv;
    return uv.x == white.x && uv.y == white.y;
  };
  for (unsigned i = first; i + 3 <= first + count; i += 3) {
    const bool p = plain(i) && plain(i + 1) && plain(i + 2);
    if (out.empty() || out.back().Plain != p) out.push_back({i, 0, p});
    out.back().Count += 3;
  }
}

}  // namespace render

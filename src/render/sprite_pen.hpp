#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include <imgui.h>

#include "render/sprite_library.hpp"

namespace render {

inline constexpr float kPi = 3.14159265f;

/// Draws in a unit square (-1..1 on both axes, y down) mapped onto the sprite's rectangle and rotation.
class SpritePen {
public:
  SpritePen(ImDrawList* l, const SpriteDraw& d) : _l(l), _d(d) {
    _c = ImVec2((d.Min.x + d.Max.x) * 0.5f, (d.Min.y + d.Max.y) * 0.5f);
    _hx = (d.Max.x - d.Min.x) * 0.5f;
    _hy = (d.Max.y - d.Min.y) * 0.5f;
    const float a = -d.RotationDegrees * kPi / 180.0f;  // screen y is down
    _cos = std::cos(a);
    _sin = std::sin(a);
  }
  ImVec2 P(float x, float y) const {
    const float px = x * _hx, py = y * _hy;
    return ImVec2(_c.x + px * _cos - py * _sin, _c.y + px * _sin + py * _cos);
  }
  float S(float r) const { return r * std::min(_hx, _hy); }
  ImU32 Tint(ImU32 c) const {
    // Multiplies a colour by the sprite's tint.
    auto ch = [](ImU32 v, int s) { return static_cast<int>((v >> s) & 0xff); };
    auto mul = [&](int s) { return ch(c, s) * ch(_d.Tint, s) / 255; };
    return IM_COL32(mul(IM_COL32_R_SHIFT), mul(IM_COL32_G_SHIFT), mul(IM_COL32_B_SHIFT), mul(IM_COL32_A_SHIFT));
  }
  void Circle(float x, float y, float r, ImU32 c, float thick = 0) const {
    if (thick > 0)
      _l->AddCircle(P(x, y), S(r), Tint(c), 0, S(thick));
    else
      _l->AddCircleFilled(P(x, y), S(r), Tint(c), 0);
  }
  void Line(float x0, float y0, float x1, float y1, ImU32 c, float thick) const {
    _l->AddLine(P(x0, y0), P(x1, y1), Tint(c), S(thick));
  }
  void Quad(float x0, float y0, float x1, float y1, ImU32 c) const {
    _l->AddQuadFilled(P(x0, y0), P(x1, y0), P(x1, y1), P(x0, y1), Tint(c));
  }
  void Poly(std::initializer_list<ImVec2> pts, ImU32 c) const {
    std::vector<ImVec2> v;
    for (auto& p : pts) v.push_back(P(p.x, p.y));
    _l->AddConvexPolyFilled(v.data(), static_cast<int>(v.size()), Tint(c));
  }
  void Arc(float r, float from, float to, ImU32 c, float thick, float cx = 0, float cy = 0) const {
    _l->PathClear();
    // As many segments as a whole circle of this size would get for its share of the turn.
    const int n = std::max(3, static_cast<int>(std::ceil(_l->_CalcCircleAutoSegmentCount(S(r)) * std::fabs(to - from) / (2 * kPi))));
    for (int i = 0; i <= n; ++i) {
      const float a = from + (to - from) * i / static_cast<float>(n);
      _l->PathLineTo(P(cx + r * std::cos(a), cy + r * std::sin(a)));
    }
    _l->PathStroke(Tint(c), 0, S(thick));
  }
  void RoundRect(ImU32 c, float rounding) const {
    _l->AddRectFilled(_d.Min, _d.Max, Tint(c), std::min(_hx, _hy) * rounding);
  }
  /// A rounded box between unit points (x0, y0) and (x1, y1), upright; rounding in pixels.
  void Box(float x0, float y0, float x1, float y1, ImU32 c, float roundingPx, ImDrawFlags flags = 0) const {
    const ImVec2 a = P(x0, y0), b = P(x1, y1);
    _l->AddRectFilled(ImVec2(std::min(a.x, b.x), std::min(a.y, b.y)), ImVec2(std::max(a.x, b.x), std::max(a.y, b.y)),
                      Tint(c), roundingPx, flags);
  }
  /// The same box as an outline of `thickPx` pixels.
  void BoxOutline(float x0, float y0, float x1, float y1, ImU32 c, float roundingPx, float thickPx) const {
    const ImVec2 a = P(x0, y0), b = P(x1, y1);
    _l->AddRect(ImVec2(std::min(a.x, b.x), std::min(a.y, b.y)), ImVec2(std::max(a.x, b.x), std::max(a.y, b.y)),
                Tint(c), roundingPx, 0, thickPx);
  }
  /// The whole rectangle as a vertical gradient from `top` to `bottom`.
  void Gradient(ImU32 top, ImU32 bottom) const {
    _l->AddRectFilledMultiColor(_d.Min, _d.Max, Tint(top), Tint(top), Tint(bottom), Tint(bottom));
  }
  /// A closed outline through the points.
  void Outline(std::initializer_list<ImVec2> pts, ImU32 c, float thick) const {
    std::vector<ImVec2> v;
    for (auto& p : pts) v.push_back(P(p.x, p.y));
    _l->AddPolyline(v.data(), static_cast<int>(v.size()), Tint(c), ImDrawFlags_Closed, S(thick));
  }
  /// A filled convex polygon from a list of unit points.
  void Poly(const std::vector<ImVec2>& pts, ImU32 c) const {
    std::vector<ImVec2> v;
    for (auto& p : pts) v.push_back(P(p.x, p.y));
    _l->AddConvexPolyFilled(v.data(), static_cast<int>(v.size()), Tint(c));
  }
  /// Half width and half height in pixels.
  float Hx() const { return _hx; }
  float Hy() const { return _hy; }
  ImDrawList* List() const { return _l; }

private:
  ImDrawList* _l;
  SpriteDraw _d;
  ImVec2 _c;
  float _hx, _hy, _cos, _sin;
};


/// The painters of named sprites.
using SpritePainters = std::map<std::string, std::function<void(const SpritePen&)>>;

}  // namespace render

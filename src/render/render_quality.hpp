#pragma once
#include "engine/per_engine.hpp"

namespace render {

/// How much the renderer draws: Low keeps a software rasteriser at 60 frames a second, High
/// assumes a GPU.
enum class Quality { Low, High };

/// What one quality turns on.
struct QualityProfile {
  int ShadowMapSize;                 ///< texels across the sun's shadow map; 0: the sun casts no shadows
  int MirrorWidth, MirrorHeight;     ///< pixels of each mirror picture
  /// Mirror pictures drawn each frame, taking turns; 0: every mirror every frame.
  int MirrorsPerFrame;
  bool Materials;                    ///< surfaces get their procedural grain, wear and highlights
  bool RoundedBodies;                ///< prisms (car glass, pillars) draw with rounded edges
  /// Generated meshes (car bodies) narrower than this many pixels on screen draw their coarse mesh.
  float FineMeshPixels;
  /// Lamps (lit spot and point lights) a camera lights its shapes with, the nearest to it.
  int MaxLamps;
};

/// The profile of `q`.
const QualityProfile& ProfileOf(Quality q);

/// The quality the running game draws at; the settings change it, the renderer reads it each frame.
struct RenderQuality : engine::PerEngine<RenderQuality> {
  Quality Level = Quality::Low;
};

/// What a player who never chose gets: High on a GPU, Low on a software rasteriser or with no
/// renderer started (headless).
Quality SuggestedQuality();
/// Noted by the renderer once its GL context is up: whether a software rasteriser draws.
void NoteSoftwareRasteriser(bool software);

}  // namespace render

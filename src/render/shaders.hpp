/*
 * Holds the GLSL that tapers, places, lights and fogs instanced shapes, and a smaller pair that
 * writes only their depth. The vertex stage hands on either finished light (VERTEX_LIGHT) or a
 * world position and normal, from which the fragment stage works out sun, shadow, lamps and
 * materials. Both stages need the same values for these switches, or their varyings no longer
 * match, while IN_VERTEX_STAGE must differ so that Lamps lands in just one of them. Fog starts 60
 * units from the camera and is full at 300: at 180 it is (180 - 60) / 240 = 0.5.
 */
#pragma once

// GLSL sources of the scene renderer.
namespace render::shaders {

// The lamps' light at a point with normal n, put in front of both stages' sources: the fragment
// stage runs it per pixel (large shapes: the ground's light pools), the vertex stage per vertex
// when VERTEX_LAMPS is set (everything smaller, where a pool's gradient across a face is enough).
// SPOTS is the number of lamps. The loop has that fixed count, so it is unrolled with every
// lamp's uniforms at a known place: a count read from a uniform made a software rasteriser index
// the arrays per pixel, at twice the frame time.
inline const char* kLamps = R"(
#if SPOTS && (VERTEX_LAMPS == IN_VERTEX_STAGE)
uniform vec3 uSpotPos[SPOTS];
uniform vec3 uSpotDir[SPOTS];
uniform vec3 uSpotColor[SPOTS];
uniform float uSpotCos[SPOTS];
uniform float uSpotReach[SPOTS];  // 1 / range
vec3 Lamps(vec3 p, vec3 n) {
  vec3 light = vec3(0.0);
  for (int i = 0; i < SPOTS; ++i) {
    // One inverse square root per lamp stands for the length and every division by it.
    vec3 d = p - uSpotPos[i];
    float inv = inversesqrt(max(dot(d, d), 1e-8));
    float cone = smoothstep(uSpotCos[i], mix(uSpotCos[i], 1.0, 0.35), dot(d, uSpotDir[i]) * inv);
    float fall = clamp(1.0 - dot(d, d) * inv * uSpotReach[i], 0.0, 1.0);
    light += uSpotColor[i] * cone * fall * fall * max(-dot(n, d) * inv, 0.0) * 2.0;
  }
  return light;
}
#endif
)";

// Instanced: each instance brings its model matrix, colour, emissive share and prism taper.
inline const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 9) in vec4 iColor;
layout(location = 10) in float iEmissive;
layout(location = 11) in vec3 iTaper;
uniform mat4 uViewProj;
#if SPOTS && VERTEX_LAMPS && !VERTEX_LIGHT
out vec3 vLamp;
#endif
#if MATERIALS
layout(location = 12) in float iMaterial;
flat out int vMaterial;
#endif
#if VERTEX_LIGHT
// Lit whole per vertex: ambient and lamps, the sun's term before its facing is known, the fog.
uniform vec3 uSunDir;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
out vec3 vLight;
out float vSun;
out float vFog;
#else
out vec3 vWorld;
out vec3 vNormal;
#endif
// Flat: one value per shape, so a software rasteriser sets up no interpolation for them.
flat out vec4 vColor;
flat out float vEmissive;
// Prisms: the top face (y = +0.5) drawn in by iTaper (front, back, side shares), the sides
// blending linearly down to the full bottom face.
vec3 Tapered(vec3 p) {
  float t = p.y + 0.5;
  p.x *= 1.0 - 2.0 * iTaper.z * t;
  p.z += t * ((0.5 - p.z) * iTaper.y - (p.z + 0.5) * iTaper.x);
  return p;
}
void main() {
  vec4 w = iModel * vec4(Tapered(aPos), 1.0);
  // A tapered face leans back by its inset; its normal tilts up by the same share.
  vec3 n = aNormal;
  n.y += abs(n.x) * iTaper.z + max(n.z, 0.0) * iTaper.x + max(-n.z, 0.0) * iTaper.y;
  // The cofactors of the model's 3×3 part: its inverse transpose up to scale, which the fragment
  // stage's normalize takes out.
  vec3 m0 = iModel[0].xyz, m1 = iModel[1].xyz, m2 = iModel[2].xyz;
  vec3 normal = mat3(cross(m1, m2), cross(m2, m0), cross(m0, m1)) * n;
  vColor = iColor;
  vEmissive = iEmissive;
#if MATERIALS
  vMaterial = int(iMaterial + 0.5);
#endif
#if VERTEX_LIGHT
  normal = normalize(normal);
  vLight = uAmbient;
#if SPOTS
  vLight += Lamps(w.xyz, normal);
#endif
  vSun = dot(normal, -uSunDir);
  vFog = clamp((length(w.xyz - uCameraPos) - 60.0) / 240.0, 0.0, 1.0);
#else
  vWorld = w.xyz;
  vNormal = normal;
#if SPOTS && VERTEX_LAMPS
  vLamp = Lamps(w.xyz, normalize(normal));
#endif
#endif
  gl_Position = uViewProj * w;
}
)";

// Compiled in variants (SceneRenderer::Lit): SHADOWS samples the sun's shadow map, SPOTS is the
// number of lamps and VERTEX_LAMPS lights by them per vertex. Daylight frames need no lamp loop
// and blended glass needs neither, which matters to a software rasteriser that pays for every
// instruction of every pixel.
inline const char* kLitFragment = R"(
flat in vec4 vColor;
flat in float vEmissive;
out vec4 fragColor;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
#if VERTEX_LIGHT
in vec3 vLight;
in float vSun;
in float vFog;
void main() {
  // Two-sided: a face seen from behind takes the sun on its other side.
  vec3 light = vLight + uSunColor * max(gl_FrontFacing ? vSun : -vSun, 0.0);
  vec3 base = vColor.rgb;
  vec3 color = base * light * (1.0 - vEmissive) + base * vEmissive * 1.6;
  color /= max(1.0, max(color.r, max(color.g, color.b)));
  fragColor = vec4(mix(color, uFogColor, vFog), vColor.a);
}
#else
in vec3 vWorld;
in vec3 vNormal;
uniform vec3 uSunDir;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
#if SHADOWS
uniform sampler2DShadow uShadow;
uniform mat4 uLightViewProj;
// One filtered compare: the sampler's linear filter blends four depth tests (2×2 PCF).
float Shadow(vec3 n) {
  // The sun's view is orthographic: no division by w. Computed here rather than passed from the
  // vertex stage, since a software rasteriser sets up every varying of every triangle on one thread.
  vec3 p = (uLightViewProj * vec4(vWorld, 1.0)).xyz * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  float bias = max(0.004 * (1.0 - dot(n, -uSunDir)), 0.0015);
  return texture(uShadow, vec3(p.xy, p.z - bias));
}
#endif
#if SPOTS && VERTEX_LAMPS
in vec3 vLamp;
#endif
#if MATERIALS
flat in int vMaterial;
// The materials' noise picture (see MakeSurfaceGrain): r grain, g blotches, b cracks, a breakup.
uniform sampler2D uGrain;
// Ground seen in a reflection below the horizon, sky above it.
vec3 Reflected(vec3 r) { return mix(uAmbient * 0.35, uFogColor * 1.1, smoothstep(-0.15, 0.25, r.y)); }
// Coordinates on the surface in metres: the plane the normal faces most.
vec2 Planar(vec3 n) {
  vec3 a = abs(n);
  return a.y >= a.x && a.y >= a.z ? vWorld.xz : a.x >= a.z ? vWorld.zy : vWorld.xy;
}
// The surface's colour with its grain and wear; `gloss` the share of mirror-like highlight.
vec3 Surface(vec3 base, vec3 n, out float gloss) {
  gloss = 0.0;
  vec2 p = Planar(n);
  if (vMaterial == 1) {  // asphalt: grain, mottling, repaired patches, oil stains, a few cracks
    // Two reads: the fine grain with its mottling, and the broad patches with their cracks.
    vec4 fine = texture(uGrain, p * 0.3);
    vec4 broad = texture(uGrain, p * 0.035);
    base *= (0.84 + 0.32 * fine.r) * (0.9 + 0.2 * fine.a);
    base *= 1.0 - 0.14 * smoothstep(0.58, 0.64, broad.g) - 0.22 * smoothstep(0.74, 0.8, broad.a);
    // Cracks only in the oldest stretches, where the surface is worn.
    base *= mix(1.0, mix(0.6, 1.0, broad.b), smoothstep(0.3, 0.22, broad.g));
  } else if (vMaterial == 2) {  // concrete: fine grain, cloudy slabs, joints every 3 m
    float grain = texture(uGrain, p * 0.6).r;
    float cloud = texture(uGrain, p * 0.05).g;
    vec2 joint = abs(fract(p / 3.0) - 0.5);
    base *= (0.88 + 0.22 * grain) * (0.92 + 0.16 * cloud);
    base *= 1.0 - 0.3 * step(0.49, max(joint.x, joint.y));
  } else if (vMaterial == 3) {  // grass: blades and drier patches
    float blades = texture(uGrain, p * 1.3).r;
    float dry = texture(uGrain, p * 0.04).g;
    base *= 0.65 + 0.7 * blades;
    base = mix(base, base * vec3(1.25, 1.1, 0.55), smoothstep(0.45, 0.75, dry));
  } else if (vMaterial == 4) {  // painted lines: worn through in places, grainy
    float wear = texture(uGrain, p * 0.5).a;
    float grain = texture(uGrain, p * 0.45).r;
    base = mix(base, vec3(0.2, 0.21, 0.23), 0.75 * smoothstep(0.6, 0.7, wear));
    base *= 0.88 + 0.24 * grain;
  } else if (vMaterial == 5) {  // metal
    gloss = 0.35;
  } else if (vMaterial == 6) {  // glass
    gloss = 0.55;
  } else if (vMaterial == 7) {  // car paint under its clear coat
    gloss = 0.22;
  }
  return base;
}
#endif
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 base = vColor.rgb;
  float alpha = vColor.a;
#if MATERIALS
  float gloss;
  base = Surface(base, n, gloss);
#endif
  vec3 light = uAmbient;
  float sun = max(dot(n, -uSunDir), 0.0);
#if SHADOWS
  if (sun > 0.0) sun *= Shadow(n);
#endif
  light += uSunColor * sun;
#if SPOTS && VERTEX_LAMPS
  light += vLamp;
#elif SPOTS
  light += Lamps(vWorld, n);
#endif
  vec3 color = base * light * (1.0 - vEmissive) + base * vEmissive * 1.6;
#if MATERIALS
  if (gloss > 0.0) {
    // The sky and the ground mirrored, more at grazing angles, and the sun's highlight.
    vec3 v = normalize(uCameraPos - vWorld);
    float fresnel = pow(1.0 - max(dot(n, v), 0.0), 4.0);
    float share = gloss * (0.35 + 0.65 * fresnel);
    color = mix(color, Reflected(reflect(-v, n)), share);
    float highlight = pow(max(dot(n, normalize(v - uSunDir)), 0.0), 60.0) * sun;
    color += uSunColor * highlight * gloss * 2.5;
    alpha = mix(alpha, 1.0, share * step(alpha, 0.99));
  }
#endif
  // Bright light scales the colour down as a whole rather than clipping its strongest channel,
  // so orange paint in full sun stays orange instead of turning yellow.
  color /= max(1.0, max(color.r, max(color.g, color.b)));
  float fog = clamp((length(vWorld - uCameraPos) - 60.0) / 240.0, 0.0, 1.0);
  fragColor = vec4(mix(color, uFogColor, fog), alpha);
}
#endif
)";

// Draws the same tapered shapes as kLitVertex, seen from the light. Tapered must stay identical in
// both, or shadows would no longer fit the shapes that cast them, and locations 0, 2 and 11 match
// so that one vertex layout can serve both programs. Example with iTaper = (0.2, 0.1, 0.15): the
// corner (0.5, 0.5, 0.5) has t = 1, so x becomes 0.5 * (1 - 0.3) = 0.35 and z becomes 0.5 - 0.2 =
// 0.3; a top corner at z = -0.5 moves to -0.4. At y = -0.5, t is 0 and nothing moves.
inline const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in mat4 iModel;
layout(location = 11) in vec3 iTaper;
uniform mat4 uLightViewProj;
// Prisms: the top face (y = +0.5) drawn in by iTaper (front, back, side shares), the sides
// blending linearly down to the full bottom face.
vec3 Tapered(vec3 p) {
  float t = p.y + 0.5;
  p.x *= 1.0 - 2.0 * iTaper.z * t;
  p.z += t * ((0.5 - p.z) * iTaper.y - (p.z + 0.5) * iTaper.x);
  return p;
}
void main() { gl_Position = uLightViewProj * iModel * vec4(Tapered(aPos), 1.0); }
)";

// Depth is written by the fixed part of the pipeline, so the stage has nothing to compute, but the
// program still gets a fragment source to compile and link. It neither reads a colour nor
// discards, so a see-through instance drawn with it leaves the same depth as a solid one; leaving
// such shapes out of the shadows is up to whoever submits the instances.
inline const char* kDepthFragment = R"(
void main() {}
)";

}  // namespace render::shaders

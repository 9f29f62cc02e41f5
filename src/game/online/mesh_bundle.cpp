/*
 * Turns named lists of nodes into one block of bytes and back, refusing bytes that do not fit the
 * format. Write puts down a header (tag, version, mesh count, body size) and then the meshes, each
 * a name, a node count and its nodes. Read checks the header first, then walks the body with one
 * Reader, whose first error sticks and is looked at after each mesh head and each node. The bytes
 * carry no field names, so the writing and reading functions must handle the same fields in the
 * same order.
 */
#include "game/online/mesh_bundle.hpp"

#include <cmath>
#include <cstring>
#include <set>

#include "engine/shape_renderer.hpp"

namespace {
using engine::ShapeRenderer;

// Flags of a node.
constexpr std::uint8_t kActive = 1, kHasShape = 2, kHasLight = 4, kKnownFlags = kActive | kHasShape | kHasLight;
constexpr std::uint8_t kMeshKind = static_cast<std::uint8_t>(ShapeRenderer::Kind::Mesh);
// The highest values a file may hold for these fields. Bounded refuses anything larger, so an
// enumerator added after one of them is refused until its limit here is raised.
constexpr std::uint8_t kLastShapeKind = kMeshKind;
constexpr std::uint8_t kLastSurface = static_cast<std::uint8_t>(ShapeRenderer::Material::CarPaint);
constexpr std::uint8_t kLastLightType = static_cast<std::uint8_t>(engine::Light::Kind::Point);

class Writer {
public:
  void U8(std::uint8_t v) { _out.push_back(static_cast<char>(v)); }
  void U16(std::uint16_t v) { Bytes(v); }
  void U32(std::uint32_t v) { Bytes(v); }
  void I32(std::int32_t v) { Bytes(v); }
  void F32(float v) { Bytes(v); }
  // Callers pass the address of a first member such as x, so the members must lie next to each
  // other in memory in the order the file wants.
  void Vec(const float* v, int n) {
    for (int i = 0; i < n; ++i) F32(v[i]);
  }
  // The length goes first, in two bytes, and the text follows without a terminator.
  void Name(const std::string& s) {
    U16(static_cast<std::uint16_t>(s.size()));
    _out += s;
  }
  std::string& Out() { return _out; }

private:
  // Written byte by byte from the lowest, so the file is the same on any machine.
  template <typename T>
  void Bytes(T v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof(T));
    // The U32 value 0x01020304 goes out as the bytes 04 03 02 01; Reader::Bits puts them together
    // again.
    for (std::size_t i = 0; i < sizeof(T); ++i) U8(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  std::string _out;
};

// Reads from a span of bytes; the first read past the end or of a bad value sets the error and
// every later read returns zero, so the caller checks once per record.
class Reader {
public:
  // Keeps a view and copies nothing, so the bytes must outlive the reader.
  explicit Reader(std::string_view bytes) : _in(bytes) {}
  std::uint8_t U8() {
    if (!Need(1)) return 0;
    return static_cast<std::uint8_t>(_in[_at++]);
  }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Bits(2)); }
  std::uint32_t U32() { return Bits(4); }
  std::int32_t I32() { return static_cast<std::int32_t>(Bits(4)); }
  float F32() {
    const std::uint32_t bits = Bits(4);
    float v = 0;
    std::memcpy(&v, &bits, 4);
    // NaN and infinity are refused here, so no geometry, colour or position of an accepted bundle
    // holds one.
    if (!std::isfinite(v)) Fail("a number that is not finite");
    return std::isfinite(v) ? v : 0.0f;
  }
  void Vec(float* v, int n) {
    for (int i = 0; i < n; ++i) v[i] = F32();
  }
  std::string Name() {
    const std::uint16_t size = U16();
    // The limit is tested before the bytes are asked for, so a wrong length is reported as such
    // and not as an early end.
    if (size > MeshBundleFormat::MaxName) {
      Fail("a name of " + std::to_string(size) + " bytes, more than " + std::to_string(MeshBundleFormat::MaxName));
      return {};
    }
    if (!Need(size)) return {};
    std::string s(_in.substr(_at, size));
    _at += size;
    return s;
  }
  void Fail(const std::string& why) {
    // Keeps the first reason, since later failures may only follow from it.
    if (_error.empty()) _error = why;
  }
  const std::string& Error() const { return _error; }
  // Cannot wrap below zero: _at moves forward only after Need has found that many bytes.
  std::size_t Left() const { return _in.size() - _at; }

private:
  bool Need(std::size_t n) {
    // This test is what makes the reads after an error return zero without moving on.
    if (!_error.empty()) return false;
    if (Left() < n) {
      Fail("it ends early");
      return false;
    }
    return true;
  }
  std::uint32_t Bits(std::size_t n) {
    if (!Need(n)) return 0;
    std::uint32_t v = 0;
    // The inner cast to an unsigned byte stops a char such as 0x80 from being sign-extended and
    // setting the higher bits as well.
    for (std::size_t i = 0; i < n; ++i) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(_in[_at + i])) << (8 * i);
    _at += n;
    return v;
  }
  std::string_view _in;
  std::size_t _at = 0;
  std::string _error;
};

// A generated mesh: its bounds, its vertices and triangles, then its coarse version (once).
void WriteGeometry(Writer& w, const engine::MeshGeometry& g, bool withCoarse) {
  w.U8(g.Closed);
  w.Vec(&g.Centre.x, 3);
  w.F32(g.Radius);
  w.U32(static_cast<std::uint32_t>(g.Positions.size()));
  for (std::size_t i = 0; i < g.Positions.size(); ++i) {
    w.Vec(&g.Positions[i].x, 3);
    // A vertex without a normal gets one pointing straight up, so each vertex takes the 24 bytes
    // ReadGeometry counts on.
    const engine::Vec3 normal = i < g.Normals.size() ? g.Normals[i] : engine::Vec3(0.0f, 1.0f, 0.0f);
    w.Vec(&normal.x, 3);
  }
  w.U32(static_cast<std::uint32_t>(g.Indices.size()));
  for (unsigned index : g.Indices) w.U32(index);
  // The coarse version is written with withCoarse false, so it carries no coarse flag and the
  // nesting ends after one level.
  if (!withCoarse) return;
  // A coarse version without triangles is written as absent.
  const bool coarse = g.Coarse && !g.Coarse->Indices.empty();
  w.U8(coarse);
  if (coarse) WriteGeometry(w, *g.Coarse, false);
}

// The field order here is the file format: a change needs the same change in ReadNode and a new
// Version, or existing bundles would be misread.
void WriteNode(Writer& w, const BundleNode& n) {
  w.I32(n.Parent);
  w.Name(n.Name);
  // Tells the reader which optional parts follow: an active node with a light and no shape gives 1
  // + 4 = 5.
  w.U8(static_cast<std::uint8_t>((n.Active ? kActive : 0) | (n.ShapePart ? kHasShape : 0) | (n.LightPart ? kHasLight : 0)));
  w.I32(n.Layer);
  w.Vec(&n.Position.x, 3);
  // Copied out by name so that w comes first in the file, whatever order the quaternion stores its
  // members in.
  const float rotation[4] = {n.Rotation.w, n.Rotation.x, n.Rotation.y, n.Rotation.z};
  w.Vec(rotation, 4);
  w.Vec(&n.Scale.x, 3);
  if (const auto& s = n.ShapePart) {
    w.U8(s->Enabled);
    w.U8(s->Kind);
    w.Vec(&s->Size.x, 3);
    w.Vec(&s->Taper.x, 3);
    w.Vec(&s->Center.x, 3);
    w.Vec(&s->Color.x, 4);
    w.F32(s->Emissive);
    w.U8(s->CastShadows);
    w.I32(s->RenderLayer);
    w.U8(s->Surface);
    if (s->Kind == kMeshKind) {
      static const engine::MeshGeometry kEmpty;
      // A mesh shape without geometry is written as an empty one, because the reader expects
      // geometry after this kind.
      WriteGeometry(w, s->Geometry ? *s->Geometry : kEmpty, true);
    }
  }
  if (const auto& l = n.LightPart) {
    w.U8(l->Enabled);
    w.U8(l->Type);
    w.Vec(&l->Color.x, 3);
    w.F32(l->Intensity);
    w.F32(l->Range);
    w.F32(l->SpotAngle);
  }
}

bool Flag(Reader& r) {
  const std::uint8_t v = r.U8();
  if (v > 1) r.Fail("a flag of " + std::to_string(v));
  return v == 1;
}

// Hands back the value even when it is too large; the caller must look at the reader's error
// before using it.
std::uint8_t Bounded(Reader& r, std::uint8_t last, const char* what) {
  const std::uint8_t v = r.U8();
  if (v > last) r.Fail(std::string(what) + " " + std::to_string(v) + " (at most " + std::to_string(last) + ")");
  return v;
}

// On an error the geometry comes back partly filled, and the error in the reader is what tells the
// caller to drop it.
std::shared_ptr<engine::MeshGeometry> ReadGeometry(Reader& r, bool withCoarse) {
  auto g = std::make_shared<engine::MeshGeometry>();
  g->Closed = Flag(r);
  r.Vec(&g->Centre.x, 3);
  g->Radius = r.F32();
  // A vertex is six floats, 24 bytes, so 1000 bytes left allow 41 vertices. Dividing the bytes
  // left, and not multiplying the count, keeps a huge count from overflowing.
  const std::uint32_t vertices = r.U32();
  // Counts are checked against the limits and the bytes left before anything is allocated.
  if (vertices > MeshBundleFormat::MaxVertices)
    r.Fail(std::to_string(vertices) + " vertices, more than the " + std::to_string(MeshBundleFormat::MaxVertices) +
           " allowed");
  else if (vertices > r.Left() / 24)
    r.Fail("it ends early");
  if (!r.Error().empty()) return g;
  g->Positions.resize(vertices);
  g->Normals.resize(vertices);
  for (std::uint32_t i = 0; i < vertices; ++i) {
    r.Vec(&g->Positions[i].x, 3);
    r.Vec(&g->Normals[i].x, 3);
  }
  // Three corners make a triangle and each takes 4 bytes, hence the tests on 3 and 4.
  const std::uint32_t indices = r.U32();
  if (indices > MeshBundleFormat::MaxIndices)
    r.Fail(std::to_string(indices) + " triangle corners, more than the " + std::to_string(MeshBundleFormat::MaxIndices) +
           " allowed");
  else if (indices % 3 != 0)
    r.Fail(std::to_string(indices) + " triangle corners, not whole triangles");
  else if (indices > r.Left() / 4)
    r.Fail("it ends early");
  if (!r.Error().empty()) return g;
  g->Indices.resize(indices);
  for (std::uint32_t i = 0; i < indices; ++i) {
    g->Indices[i] = r.U32();
    // With 8 vertices the corners 0 to 7 pass. In a mesh without vertices even 0 is refused.
    if (g->Indices[i] >= vertices) {
      r.Fail("a triangle corner " + std::to_string(g->Indices[i]) + " past the " + std::to_string(vertices) + " vertices");
      return g;
    }
  }
  // After an error Flag returns false, so no coarse version is started on broken input.
  if (withCoarse && Flag(r)) g->Coarse = ReadGeometry(r, false);
  return g;
}

BundleNode ReadNode(Reader& r, std::int32_t index) {
  BundleNode n;
  n.Parent = r.I32();
  // Node 3 may name -1, 0, 1 or 2. A parent thus comes before its children and the nodes cannot
  // form a loop; -1 is the one value let through that names no node.
  if (n.Parent < -1 || n.Parent >= index) r.Fail("parent " + std::to_string(n.Parent) + " is not an earlier node");
  n.Name = r.Name();
  const std::uint8_t flags = r.U8();
  // An unknown bit could stand for data this reader cannot skip, so it is refused and not ignored.
  if (flags & ~kKnownFlags) r.Fail("unknown node flags " + std::to_string(flags));
  n.Active = flags & kActive;
  n.Layer = r.I32();
  r.Vec(&n.Position.x, 3);
  float rotation[4];
  r.Vec(rotation, 4);
  n.Rotation = engine::Quat(rotation[0], rotation[1], rotation[2], rotation[3]);
  r.Vec(&n.Scale.x, 3);
  if (flags & kHasShape) {
    BundleNode::Shape s;
    s.Enabled = Flag(r);
    s.Kind = Bounded(r, kLastShapeKind, "shape kind");
    r.Vec(&s.Size.x, 3);
    r.Vec(&s.Taper.x, 3);
    r.Vec(&s.Center.x, 3);
    r.Vec(&s.Color.x, 4);
    s.Emissive = r.F32();
    s.CastShadows = Flag(r);
    s.RenderLayer = r.I32();
    s.Surface = Bounded(r, kLastSurface, "surface");
    // Skipped after an error, when the kind and the bytes that follow can no longer be relied on.
    if (s.Kind == kMeshKind && r.Error().empty()) s.Geometry = ReadGeometry(r, true);
    n.ShapePart = s;
  }
  if (flags & kHasLight) {
    BundleNode::Light l;
    l.Enabled = Flag(r);
    l.Type = Bounded(r, kLastLightType, "light type");
    r.Vec(&l.Color.x, 3);
    l.Intensity = r.F32();
    l.Range = r.F32();
    l.SpotAngle = r.F32();
    n.LightPart = l;
  }
  return n;
}

// The result holds no meshes, so one bad record refuses the whole bundle, including meshes already
// read.
MeshBundleFormat::ReadResult Refuse(std::string why) { return {{}, std::move(why)}; }
}  // namespace

std::string MeshBundleFormat::Write(const std::vector<BundleMesh>& meshes) {
  // The body is built first because the header in front of it states its size.
  Writer body;
  for (const BundleMesh& m : meshes) {
    body.Name(m.Name);
    body.U32(static_cast<std::uint32_t>(m.Nodes.size()));
    for (const BundleNode& n : m.Nodes) WriteNode(body, n);
  }
  Writer file;
  file.Out().append(Tag, sizeof(Tag));
  file.U32(Version);
  file.U32(static_cast<std::uint32_t>(meshes.size()));
  file.U32(static_cast<std::uint32_t>(body.Out().size()));
  return file.Out() + body.Out();
}

// Kept apart from Read so that a caller can test a file's size before loading it.
std::string MeshBundleFormat::TooBig(std::uint64_t bytes) {
  if (bytes <= MaxBytes) return "";
  return "the file is " + std::to_string(bytes) + " bytes, more than the " + std::to_string(MaxBytes) + " a bundle may have";
}

MeshBundleFormat::ReadResult MeshBundleFormat::Read(std::string_view bytes) {
  const std::string size = std::to_string(bytes.size()) + " bytes";
  if (std::string why = TooBig(bytes.size()); !why.empty()) return Refuse(why);
  // Must come before the tag comparison and the subtraction of HeaderBytes below, which both need
  // that many bytes.
  if (bytes.size() < HeaderBytes) return Refuse("the file is " + size + ", shorter than its header");
  if (std::memcmp(bytes.data(), Tag, sizeof(Tag)) != 0) return Refuse("not a mesh bundle (no PKMB format tag)");
  Reader header(bytes.substr(sizeof(Tag), HeaderBytes - sizeof(Tag)));
  // The initialisers run from left to right, so this is also the order of the fields in the file.
  const std::uint32_t version = header.U32(), count = header.U32(), bodyBytes = header.U32();
  if (version != Version)
    return Refuse("version " + std::to_string(version) + "; this game reads version " + std::to_string(Version));
  if (count > MaxMeshes)
    return Refuse(std::to_string(count) + " meshes, more than the " + std::to_string(MaxMeshes) + " allowed");
  // The size must match exactly, so a cut-off file or one with extra bytes at its end is refused
  // before any mesh is read.
  if (bodyBytes != bytes.size() - HeaderBytes)
    return Refuse("the header announces " + std::to_string(bodyBytes) + " bytes of meshes but " +
                  std::to_string(bytes.size() - HeaderBytes) + " follow it");
  Reader r(bytes.substr(HeaderBytes));
  ReadResult result;
  std::set<std::string> names;
  for (std::uint32_t i = 0; i < count; ++i) {
    BundleMesh mesh;
    mesh.Name = r.Name();
    const std::uint32_t nodes = r.U32();
    // Made before the error test so that messages can name the mesh; if the name could not be
    // read, its number stands alone.
    const std::string where = "mesh " + std::to_string(i) + (mesh.Name.empty() ? "" : " \"" + mesh.Name + "\"");
    if (!r.Error().empty()) return Refuse(where + ": " + r.Error());
    if (mesh.Name.empty()) return Refuse(where + ": no name");
    if (!names.insert(mesh.Name).second) return Refuse(where + ": a second mesh of that name");
    if (nodes > MaxNodes)
      return Refuse(where + ": " + std::to_string(nodes) + " nodes, more than the " + std::to_string(MaxNodes) + " allowed");
    for (std::uint32_t n = 0; n < nodes; ++n) {
      // Nodes are added one at a time, so memory grows with what was really read and not with the
      // announced count.
      mesh.Nodes.push_back(ReadNode(r, static_cast<std::int32_t>(n)));
      if (!r.Error().empty()) return Refuse(where + ", node " + std::to_string(n) + ": " + r.Error());
    }
    result.Meshes.push_back(std::move(mesh));
  }
  // The body size matched the header, so bytes left here mean that the mesh or node counts do not
  // cover the whole body.
  if (r.Left() != 0) return Refuse(std::to_string(r.Left()) + " bytes after the last mesh");
  return result;
}

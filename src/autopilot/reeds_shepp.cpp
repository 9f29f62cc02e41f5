/*
 * Finds paths between two poses from arcs of one turning radius and straights, driven in either
 * gear. The goal is moved into the start's frame and scaled to a unit radius, then a table of base
 * words is solved for it in four symmetric variants, and each solution goes to a callback. One
 * caller turns the solutions into signed pieces in metres; the other keeps just the smallest
 * total. On the unit circle an arc's length equals its angle, so lengths stay in radians until
 * multiplied by the radius.
 */
#include "autopilot/reeds_shepp.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace autopilot {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kHalfPi = 0.5 * kPi;
// Slack for the sign checks, so a piece that should be zero but comes out as -1e-12 does not
// discard its word.
constexpr double kEps = 1e-9;

// Angle brought into [-pi, pi).
double Mod2Pi(double a) {
  // fmod keeps the sign of its input, hence the correction below. An angle of 3pi/2 comes out as
  // -pi/2: a turn past half a circle reads as a shorter one the other way.
  double v = std::fmod(a + kPi, kTwoPi);
  if (v < 0) v += kTwoPi;
  return v - kPi;
}

void Polar(double x, double y, double& r, double& theta) {
  r = std::sqrt(x * x + y * y);
  theta = std::atan2(y, x);
}

// The base words, for a unit radius and a goal (x, y, phi) in the start's frame with y on the side
// of positive turns. Each returns the piece lengths when the word reaches the goal.

bool LpSpLp(double x, double y, double phi, double& t, double& u, double& v) {
  // The two left circles have their centres at (0, 1) and (x - sin phi, y + cos phi). The straight
  // is parallel and equal to the line between them, so that line's length is u and its angle is
  // the first turn t.
  Polar(x - std::sin(phi), y - 1.0 + std::cos(phi), u, t);
  if (t >= -kEps) {
    v = Mod2Pi(phi - t);
    if (v >= -kEps) return true;
  }
  return false;
}

bool LpSpRp(double x, double y, double phi, double& t, double& u, double& v) {
  double u1, t1;
  Polar(x + std::sin(phi), y - 1.0 - std::cos(phi), u1, t1);
  u1 = u1 * u1;
  // The straight crosses between a left and a right circle, which needs centres at least 2 apart.
  // At a distance of 2.5 it is sqrt(6.25 - 4) = 1.5 long.
  if (u1 >= 4.0) {
    u = std::sqrt(u1 - 4.0);
    const double theta = std::atan2(2.0, u);
    t = Mod2Pi(t1 + theta);
    v = Mod2Pi(t - phi);
    return t >= -kEps && v >= -kEps;
  }
  return false;
}

bool LpRmL(double x, double y, double phi, double& t, double& u, double& v) {
  const double xi = x - std::sin(phi), eta = y - 1.0 + std::cos(phi);
  double u1, theta;
  Polar(xi, eta, u1, theta);
  // The middle circle must touch both outer ones, so their centres may be at most 4 apart. A
  // distance of 2 gives u = -2 asin(0.5) = -pi/3, a reversed arc.
  if (u1 <= 4.0) {
    u = -2.0 * std::asin(0.25 * u1);
    t = Mod2Pi(theta + 0.5 * u + kPi);
    v = Mod2Pi(phi - t + u);
    // The sign of v is left open: the last arc may run forward or in reverse.
    return t >= -kEps && u <= kEps;
  }
  return false;
}

// Finds the outer arcs of the four-arc words once their middle arcs u and v are known: tau is the
// first and omega the last. The sign of t2 decides between the two opposite angles that fit.
void TauOmega(double u, double v, double xi, double eta, double phi, double& tau, double& omega) {
  const double delta = Mod2Pi(u - v);
  const double a = std::sin(u) - std::sin(delta);
  const double b = std::cos(u) - std::cos(delta) - 1.0;
  const double t1 = std::atan2(eta * a - xi * b, xi * a + eta * b);
  const double t2 = 2.0 * (std::cos(delta) - std::cos(v) - std::cos(u)) + 3.0;
  tau = t2 < 0 ? Mod2Pi(t1 + kPi) : Mod2Pi(t1);
  omega = Mod2Pi(tau - u + v - phi);
}

bool LpRupLumRm(double x, double y, double phi, double& t, double& u, double& v) {
  const double xi = x + std::sin(phi), eta = y - 1.0 - std::cos(phi);
  const double rho = 0.25 * (2.0 + std::sqrt(xi * xi + eta * eta));
  // Holds for circle centres at most 2 apart. The middle arcs are then u and -u, with the gear
  // change between them.
  if (rho <= 1.0) {
    u = std::acos(rho);
    TauOmega(u, -u, xi, eta, phi, t, v);
    return t >= -kEps && v <= kEps;
  }
  return false;
}

bool LpRumLumRp(double x, double y, double phi, double& t, double& u, double& v) {
  const double xi = x + std::sin(phi), eta = y - 1.0 - std::cos(phi);
  const double rho = (20.0 - xi * xi - eta * eta) / 16.0;
  // Holds for squared centre distances from 4 to 20. Both middle arcs have the same length u and
  // are reversed, between two forward arcs.
  if (rho >= 0.0 && rho <= 1.0) {
    u = -std::acos(rho);
    if (u >= -kHalfPi) {
      TauOmega(u, u, xi, eta, phi, t, v);
      return t >= -kEps && v >= -kEps;
    }
  }
  return false;
}

bool LpRmSmLm(double x, double y, double phi, double& t, double& u, double& v) {
  const double xi = x - std::sin(phi), eta = y - 1.0 + std::cos(phi);
  double rho, theta;
  Polar(xi, eta, rho, theta);
  if (rho >= 2.0) {
    const double r = std::sqrt(rho * rho - 4.0);
    // The second arc is a fixed reversed quarter turn that Pieces adds, so only the straight is
    // solved here. It must not be positive, since it continues in reverse.
    u = 2.0 - r;
    t = Mod2Pi(theta + std::atan2(r, -2.0));
    v = Mod2Pi(phi - kHalfPi - t);
    return t >= -kEps && u <= kEps && v <= kEps;
  }
  return false;
}

bool LpRmSmRm(double x, double y, double phi, double& t, double& u, double& v) {
  const double xi = x + std::sin(phi), eta = y - 1.0 - std::cos(phi);
  double rho, theta;
  Polar(-eta, xi, rho, theta);
  if (rho >= 2.0) {
    t = theta;
    u = 2.0 - rho;
    v = Mod2Pi(t + kHalfPi - phi);
    return t >= -kEps && u <= kEps && v <= kEps;
  }
  return false;
}

bool LpRmSLmRp(double x, double y, double phi, double& t, double& u, double& v) {
  const double xi = x + std::sin(phi), eta = y - 1.0 - std::cos(phi);
  double rho, theta;
  Polar(xi, eta, rho, theta);
  if (rho >= 2.0) {
    // Two reversed quarter turns enclose the straight, which takes 4 off its length. The word
    // therefore needs a squared centre distance of at least 20.
    u = 4.0 - std::sqrt(rho * rho - 4.0);
    if (u <= kEps) {
      t = Mod2Pi(std::atan2((4.0 - u) * xi - 2.0 * eta, -2.0 * xi + (u - 4.0) * eta));
      v = Mod2Pi(t - phi);
      return t >= -kEps && v >= -kEps;
    }
  }
  return false;
}

using Word = bool (*)(double, double, double, double&, double&, double&);

// How a word's (t, u, v) become its pieces.
enum class Shape { Three, TwinOpposite, TwinSame, QuarterFirst, QuarterBoth };

// Piece lengths of a solution in the word's own order (unit radius); returns their number.
int Pieces(Shape shape, double t, double u, double v, double lens[5]) {
  // The order and number of lengths must match the letters in the family's Kinds, because callers
  // index both with the same number.
  switch (shape) {
    case Shape::Three: lens[0] = t; lens[1] = u; lens[2] = v; return 3;
    case Shape::TwinOpposite: lens[0] = t; lens[1] = u; lens[2] = -u; lens[3] = v; return 4;
    case Shape::TwinSame: lens[0] = t; lens[1] = u; lens[2] = u; lens[3] = v; return 4;
    case Shape::QuarterFirst: lens[0] = t; lens[1] = -kHalfPi; lens[2] = u; lens[3] = v; return 4;
    case Shape::QuarterBoth: lens[0] = t; lens[1] = -kHalfPi; lens[2] = u; lens[3] = -kHalfPi; lens[4] = v; return 5;
  }
  return 0;
}

// One family: a base word, the kinds of its pieces and how its lengths are laid out. Backwards
// families solve the word from the goal's end and drive its pieces in reverse order.
struct Family {
  Word Solve;
  const char* Kinds;
  Shape Layout;
  bool Backwards;
};

// Some words are listed twice because solving them from the goal's end gives other paths: LRSL
// read backwards is LSRL, with the quarter turn after the straight.
constexpr Family kFamilies[] = {
    {LpSpLp, "LSL", Shape::Three, false},           {LpSpRp, "LSR", Shape::Three, false},
    {LpRmL, "LRL", Shape::Three, false},            {LpRmL, "LRL", Shape::Three, true},
    {LpRupLumRm, "LRLR", Shape::TwinOpposite, false}, {LpRumLumRp, "LRLR", Shape::TwinSame, false},
    {LpRmSmLm, "LRSL", Shape::QuarterFirst, false}, {LpRmSmRm, "LRSR", Shape::QuarterFirst, false},
    {LpRmSmLm, "LRSL", Shape::QuarterFirst, true},  {LpRmSmRm, "LRSR", Shape::QuarterFirst, true},
    {LpRmSLmRp, "LRSLR", Shape::QuarterBoth, false},
};

// Runs every family on the goal and on its time-reversed, mirrored and both forms, handing each
// solution to `sink(family, lengths, count, flip, reflect)` with the lengths in the word's order.
template <typename Sink>
void AllWords(double x, double y, double phi, Sink&& sink) {
  // The start as seen from the goal, with its x negated. That change also turns the heading -phi
  // back into phi, so backwards families use the same phi and keep the signs of their lengths. A
  // goal at (1, 0) turned by pi/2 becomes (0, 1).
  const double xb = x * std::cos(phi) + y * std::sin(phi);
  const double yb = x * std::sin(phi) - y * std::cos(phi);
  for (const Family& family : kFamilies) {
    const double gx = family.Backwards ? xb : x;
    const double gy = family.Backwards ? yb : y;
    for (int variant = 0; variant < 4; ++variant) {
      const bool flip = variant & 1;     // time reversal: every piece driven the other way
      const bool reflect = variant & 2;  // mirror: positive and negative turns swapped
      double t, u, v;
      // Each symmetry negates phi, so the two together cancel. The solved lengths still belong to
      // the unflipped, unmirrored word; the sink has to apply both flags.
      if (!family.Solve(flip ? -gx : gx, reflect ? -gy : gy, (flip != reflect) ? -phi : phi, t, u, v)) continue;
      double lens[5];
      const int n = Pieces(family.Layout, t, u, v, lens);
      sink(family, lens, n, flip, reflect);
    }
  }
}

// Dividing by the radius lets the words assume a unit circle: 10 m ahead with a 5 m radius becomes
// x = 2. The radius must be positive.
void LocalGoal(const Pose2& from, const Pose2& to, float radius, double& x, double& y, double& phi) {
  const double dx = to.x - from.x, dz = to.z - from.z;
  const double s = std::sin(from.yaw), c = std::cos(from.yaw);
  x = (dx * s + dz * c) / radius;  // along the start heading
  y = (dx * c - dz * s) / radius;  // towards the side of positive turns
  phi = Mod2Pi(static_cast<double>(to.yaw) - from.yaw);
}

}  // namespace

float RsPath::Length() const {
  float total = 0.0f;
  for (int i = 0; i < Count; ++i) total += std::fabs(Segments[i].Length);
  return total;
}

int RsPath::Cusps() const {
  int cusps = 0;
  // A zero length would count as forward here. Lengths 2, -1, -3, 1 give two cusps.
  for (int i = 1; i < Count; ++i)
    if ((Segments[i].Length < 0.0f) != (Segments[i - 1].Length < 0.0f)) ++cusps;
  return cusps;
}

static float KindCurvature(char kind, float radius) {
  return kind == 'L' ? 1.0f / radius : kind == 'R' ? -1.0f / radius : 0.0f;
}

PlannedPath RsPath::Sample(const Pose2& start, float radius, float spacing) const {
  PlannedPath path;
  Pose2 p = start;
  for (int i = 0; i < Count; ++i) {
    const RsSegment& s = Segments[i];
    // Uses the same limit as AppendArc, so the pose does not move on for a piece that leaves no
    // samples.
    if (std::fabs(s.Length) < 1e-5f) continue;
    const float k = KindCurvature(s.Kind, radius);
    path.AppendArc(p, k, s.Length, spacing);
    p = AdvanceArc(p, k, s.Length);
  }
  return path;
}

Pose2 RsPath::EndPose(const Pose2& start, float radius) const {
  Pose2 p = start;
  for (int i = 0; i < Count; ++i) p = AdvanceArc(p, KindCurvature(Segments[i].Kind, radius), Segments[i].Length);
  return p;
}

// Paths come in table order, not sorted by length. If both poses are equal, the result includes a
// path with no pieces.
std::vector<RsPath> ReedsSheppPaths(const Pose2& from, const Pose2& to, float radius) {
  std::vector<RsPath> paths;
  double x, y, phi;
  LocalGoal(from, to, radius, x, y, phi);
  AllWords(x, y, phi, [&](const Family& family, const double* lens, int n, bool flip, bool reflect) {
    RsPath path;
    for (int j = 0; j < n; ++j) {
      // Backwards families are driven from the last solved piece to the first.
      const int i = family.Backwards ? n - 1 - j : j;
      // Pieces of zero length are dropped so that cusps are counted right.
      if (std::fabs(lens[i]) < 1e-7) continue;
      char kind = family.Kinds[i];
      if (reflect && kind != 'S') kind = kind == 'L' ? 'R' : 'L';
      path.Segments[path.Count++] = {kind, static_cast<float>((flip ? -lens[i] : lens[i]) * radius)};
    }
    paths.push_back(path);
  });
  return paths;
}

float ReedsSheppDistance(const Pose2& from, const Pose2& to, float radius) {
  double x, y, phi;
  LocalGoal(from, to, radius, x, y, phi);
  double best = std::numeric_limits<double>::max();
  // The flags are ignored because mirroring, time reversal and piece order leave the total length
  // unchanged.
  AllWords(x, y, phi, [&](const Family&, const double* lens, int n, bool, bool) {
    double len = 0.0;
    for (int i = 0; i < n; ++i) len += std::fabs(lens[i]);
    best = std::min(best, len);
  });
  return static_cast<float>(best * radius);
}

}  // namespace autopilot

// One 60 Hz frame of physics: the game's world (car object, 50 static boxes, event scan, transform
// sync, tyre model) against its Bullet world stepped directly, and against a plain Bullet world of
// the same content with the stock raycast vehicle.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/engine.hpp"
#include "game/vehicle/car_builder.hpp"
#include "game/vehicle/car_spec.hpp"
#include "physics/box_collider.hpp"
#include "physics/physics_world.hpp"
#include "physics/vehicle_controller.hpp"

#include <btBulletDynamicsCommon.h>

namespace {

constexpr int kObstacles = 50;

// Spreads the boxes evenly round the origin on three rings of 25, 30 and 35 m, and is used by both
// scenes so that their layouts match. Box 25 is half a turn round with 25 % 3 = 1, so it lands at
// about (-30, 0.5, 0). The height of 0.5 rests a 1 m box on ground whose top is y = 0.
engine::Vec3 ObstaclePlace(int i) {
  const float angle = 2.0f * engine::kPi * static_cast<float>(i) / kObstacles;
  const float radius = 25.0f + 5.0f * static_cast<float>(i % 3);
  return {radius * std::cos(angle), 0.5f, radius * std::sin(angle)};
}

// The game's scene: ground, 50 static boxes and a car from the catalogue's default entry, driving in circles.
struct GameScene {
  // Must stay above the world: members are built in order, so Install gets a finished engine, and
  // the world is destroyed first.
  engine::Engine engine;
  std::unique_ptr<physics::PhysicsWorld> world = physics::PhysicsWorld::Install(engine);
  GameScene() {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->transform().localPosition = engine::Vec3(0, -0.5f, 0);
    ground->AddComponent<physics::BoxCollider>()->Size = engine::Vec3(200, 1, 200);
    for (int i = 0; i < kObstacles; ++i) {
      engine::GameObject* box = engine::GameObject::Create("Obs");
      box->tag = "Obs";
      box->transform().localPosition = ObstaclePlace(i);
      box->AddComponent<physics::BoxCollider>()->Size = engine::Vec3(1.0f);
    }
    engine::GameObject* car = BuildCarObject(CarSpec{}, nullptr);
    auto* vc = car->GetComponent<physics::VehicleController>();
    vc->Throttle = 1.0f;
    vc->Steering = 0.5f;
    // Two simulated seconds let the car drop onto its wheels and get moving before a benchmark
    // starts its clock.
    engine.RunSeconds(2.0);
  }
};

void BM_GamePhysicsFrame(benchmark::State& state) {
  GameScene scene;
  for (auto _ : state) scene.engine.Frame();
}
BENCHMARK(BM_GamePhysicsFrame);

// The same Bullet world as the game's, stepped directly: no transform sync, vehicle or event scan.
void BM_GameWorldStepsOnly(benchmark::State& state) {
  GameScene scene;
  btDiscreteDynamicsWorld& world = scene.world->Bullet();
  for (auto _ : state) {
    // With zero substeps allowed, Bullet takes exactly one step of the time passed in, with no
    // accumulator or interpolation. Two calls of 1/120 s make up one 60 Hz frame.
    world.stepSimulation(1.0f / 120.0f, 0, 1.0f / 120.0f);
    world.stepSimulation(1.0f / 120.0f, 0, 1.0f / 120.0f);
  }
}
BENCHMARK(BM_GameWorldStepsOnly);

// Builds the comparison scene by hand. The world and the bodies keep raw pointers to what they are
// given, so the solver parts are declared before the world and the shapes before the bodies.
void BM_BareBulletFrame(benchmark::State& state) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  auto addStatic = [&](const btVector3& half, const btVector3& at) {
    shapes.push_back(std::make_unique<btBoxShape>(half));
    // Zero mass makes the body static, and without a motion state its place comes from the start
    // transform set below.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shapes.back().get());
    info.m_startWorldTransform.setOrigin(at);
    bodies.push_back(std::make_unique<btRigidBody>(info));
    world.addRigidBody(bodies.back().get());
  };
  // Bullet takes half extents, so this is the 200 x 1 x 200 ground with its top at y = 0.
  addStatic(btVector3(100, 0.5f, 100), btVector3(0, -0.5f, 0));
  for (int i = 0; i < kObstacles; ++i) {
    const engine::Vec3 p = ObstaclePlace(i);
    addStatic(btVector3(0.5f, 0.5f, 0.5f), btVector3(p.x, p.y, p.z));
  }
  const CarSpec model;
  auto chassisBox = std::make_unique<btBoxShape>(
      btVector3(model.Width * 0.5f, (model.Height - model.RideHeight) * 0.5f, model.Length * 0.5f));
  btCompoundShape chassisShape;
  // A body's origin is its centre of mass, so lifting the box 0.4 m inside the compound puts the
  // mass below the box's middle and makes the car harder to tip.
  chassisShape.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.4f, 0)), chassisBox.get());
  btVector3 inertia;
  chassisShape.calculateLocalInertia(model.Mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(model.Mass, nullptr, &chassisShape, inertia);
  info.m_startWorldTransform.setOrigin(btVector3(0, 0.45f, 0));
  btRigidBody chassis(info);
  // A sleeping chassis would make the later steps cheaper than a moving car's, so it is kept
  // awake.
  chassis.setActivationState(DISABLE_DEACTIVATION);
  // Swept collision starts only when a step moves the body more than 0.3 m, which at 120 Hz means
  // above 36 m/s.
  chassis.setCcdMotionThreshold(0.3f);
  chassis.setCcdSweptSphereRadius(0.3f);
  world.addRigidBody(&chassis);
  btDefaultVehicleRaycaster raycaster(&world);
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = 25.0f;
  tuning.m_maxSuspensionForce = model.Mass * 60.0f;
  btRaycastVehicle vehicle(tuning, &chassis, &raycaster);
  // Right is x, up is y and forward is z; the wheel mounts and directions below depend on this
  // choice.
  vehicle.setCoordinateSystem(0, 1, 2);
  // As an action, the vehicle is updated inside every stepSimulation, so its raycasts and tyre
  // forces are part of the timed steps.
  world.addAction(&vehicle);
  for (int i = 0; i < 4; ++i) {
    const bool front = i < 2;
    // The parity of i picks the side and i < 2 the front axle: wheel 0 is at -x, +z and wheel 3 at
    // +x, -z.
    const btVector3 mount((i % 2 ? 0.5f : -0.5f) * model.Track, -0.1f, (front ? 0.5f : -0.5f) * model.Wheelbase);
    vehicle.addWheel(mount, btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.2f, model.WheelRadius, tuning, front);
  }
  for (int i = 0; i < 4; ++i) vehicle.setSteeringValue(i < 2 ? 0.3f : 0.0f, i);
  vehicle.applyEngineForce(800.0f, 0);
  vehicle.applyEngineForce(800.0f, 1);
  // 240 steps of 1/120 s are the same two seconds of warm-up that the game's scene gets.
  for (int i = 0; i < 240; ++i) world.stepSimulation(1.0f / 120.0f, 0, 1.0f / 120.0f);
  for (auto _ : state) {
    world.stepSimulation(1.0f / 120.0f, 0, 1.0f / 120.0f);
    world.stepSimulation(1.0f / 120.0f, 0, 1.0f / 120.0f);
  }
  // The vehicle, chassis and bodies were declared after the world and so are destroyed before it;
  // they are taken out first so that the world's destructor finds no dangling pointers.
  world.removeAction(&vehicle);
  world.removeRigidBody(&chassis);
  for (auto& b : bodies) world.removeRigidBody(b.get());
}
BENCHMARK(BM_BareBulletFrame);

}  // namespace

BENCHMARK_MAIN();

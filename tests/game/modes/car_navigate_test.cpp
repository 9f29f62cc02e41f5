#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/line_renderer.hpp"
#include "game/modes/car_navigate.hpp"
#include "physics/nav_mesh.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;

// A yard whose west half is walled off: a destination there has no route.
struct CarNavigateTest : ::testing::Test {
  engine::Engine engine;
  physics::NavMesh mesh;
  physics::NavMeshInput in;
  engine::GameObject* car = engine::GameObject::Create("Taxi");
  engine::GameObject* bay = engine::GameObject::Create("Bay");
  CarNavigate* nav = car->AddComponent<CarNavigate>();

  void SetUp() override {
    in.Surfaces.push_back({Vec2(0.0f), Vec2(40.0f), 0.0f});
    in.Obstacles.push_back({Vec2(-2, 0), Vec2(1, 40), 0});
    std::string error;
    ASSERT_TRUE(mesh.Build(in, error)) << error;
    nav->SetNavMesh(&mesh);
    car->transform().SetPosition(Vec3(10, 0, -15));
  }
};

TEST_F(CarNavigateTest, TheLineRunsFromTheCarToTheDestinationAndStaysWhenThereIsNoRoute) {
  bay->transform().SetPosition(Vec3(10, 0, 15));
  nav->SetDestination(*bay);
  nav->Update();
  const auto* line = car->GetComponent<engine::LineRenderer>();
  ASSERT_NE(line, nullptr);
  EXPECT_FLOAT_EQ(line->Width, 0.5f);
  EXPECT_EQ(line->Color, engine::Vec4(0, 1, 1, 1));
  ASSERT_EQ(line->Points.size(), 2u);
  EXPECT_NEAR(line->Points.front().z, -15.0f, 0.5f);
  EXPECT_NEAR(line->Points.back().z, 15.0f, 0.5f);
  const std::vector<Vec3> before = line->Points;

  // Behind the wall: no route, so the line keeps the corners it had.
  bay->transform().SetPosition(Vec3(-10, 0, 15));
  nav->SetDestination(*bay);
  nav->Update();
  EXPECT_EQ(line->Points, before);
  EXPECT_EQ(nav->Points(), before);

  // Back on the open side the line follows the car again.
  bay->transform().SetPosition(Vec3(15, 0, 5));
  nav->Update();
  ASSERT_GE(line->Points.size(), 2u);
  EXPECT_NEAR(line->Points.back().x, 15.0f, 0.5f);
}

TEST_F(CarNavigateTest, TheLineKeepsToTheRightHandLaneWhileTheRouteStaysTheMeshs) {
  // The yard east of the wall is one wide street from x = -1.5 to 20: driving north its right-hand
  // lane is three quarters of the way across, at x = 14.6.
  nav->SetStreets(&in);
  bay->transform().SetPosition(Vec3(10, 0, 15));
  nav->SetDestination(*bay);
  nav->Update();
  ASSERT_EQ(nav->Route().size(), 2u);
  EXPECT_NEAR(nav->Route().front().x, 10.0f, 0.5f);
  const std::vector<Vec3>& line = nav->Points();
  ASSERT_GE(line.size(), 3u);
  EXPECT_EQ(line.front(), nav->Route().front());
  EXPECT_EQ(line.back(), nav->Route().back());
  for (std::size_t i = 1; i + 1 < line.size(); ++i) EXPECT_NEAR(line[i].x, 14.6f, 0.2f);
  EXPECT_EQ(car->GetComponent<engine::LineRenderer>()->Points, line);
}

}  // namespace

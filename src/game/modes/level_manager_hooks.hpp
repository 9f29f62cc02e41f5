#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/game_object.hpp"
#include "engine/ui/text.hpp"
#include "game/data/game_modes.hpp"
#include "game/modes/parking_camera_intro.hpp"

/// The mode steps of a level manager that sits on the level object and shares the intro panel:
/// Init on the level, its start pose and gear, the intro titled `title()` with the goal `goal()`
/// under it and `hudInit`, and `start` when the run starts. Parking and License both are such modes.
template <typename Manager>
ModeHooks LevelManagerHooks(std::function<std::string()> title, std::function<std::string()> goal,
                            std::function<void()> hudInit, void (Manager::*start)()) {
  ModeHooks hooks;
  hooks.Init = [](engine::GameObject* level) {
    if (Manager* m = level ? level->GetComponent<Manager>() : nullptr) m->Init();
  };
  hooks.StartPose = []() -> std::optional<CarPose> {
    const Manager* m = Manager::InstanceIfExists();
    if (!m) return std::nullopt;
    return CarPose{m->CarPosition, m->CarRotation};
  };
  hooks.Intro = [title = std::move(title), goal = std::move(goal), hudInit = std::move(hudInit)] {
    if (ParkingCameraIntro* intro = ParkingCameraIntro::InstanceIfExists()) {
      intro->Init();
      if (engine::GameObject* panel = intro->Panel.Get()) {
        if (engine::GameObject* t = panel->Find("TitleBand/Title"))
          if (auto* text = t->GetComponent<engine::ui::Text>()) text->text = title();
        if (engine::GameObject* g = panel->Find("TitleBand/TxtGoal"))
          if (auto* text = g->GetComponent<engine::ui::Text>()) text->text = goal ? goal() : "";
      }
    }
    if (hudInit) hudInit();
  };
  hooks.StartLevel = [start] {
    if (Manager* m = Manager::InstanceIfExists()) (m->*start)();
  };
  hooks.GearTutorial = [] {
    const Manager* m = Manager::InstanceIfExists();
    return m ? m->GearTutorial : CarEnum::CurrentGear::N;
  };
  return hooks;
}

#pragma once
#include <string>

#include "engine/component.hpp"

namespace engine {
class GameObject;
}

/// The garage's and the car offers' picture of car `id`: the studio's photograph of its model.
std::string CarThumbnailSprite(int id);

/// Photographs every catalogue car once, each from its front three-quarters into a picture of its
/// own, and takes its set away two frames later; the pictures stay for the rest of the run.
class CarThumbnailStudio : public engine::Component {
public:
  /// Builds the studio under `parent` when frames are drawn and the pictures are not there yet;
  /// nullptr otherwise (headless runs draw nothing, so they build nothing).
  static CarThumbnailStudio* Open(engine::GameObject* parent);
  void Update() override;

private:
  int _frames = 0;
};

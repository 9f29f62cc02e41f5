#pragma once
#include <string>

/// The name of catalogue car `id`'s body in the mesh bundle.
inline std::string CarBodyMeshName(int id) { return "car_body_" + std::to_string(id); }

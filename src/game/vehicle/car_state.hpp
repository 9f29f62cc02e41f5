#pragma once

class Cars;
class VehicleVisualEffects;

/// The current car's lamps, nullptr when the scene has no car.
VehicleVisualEffects* CurrentCarEffects();
/// Whether the current car's engine runs (false without a car).
bool IsCurrentEngineRunning();

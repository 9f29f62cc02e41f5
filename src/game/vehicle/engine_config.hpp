#pragma once

/// One drive profile of a car, copied one to one into the vehicle controller.
struct EngineConfig {
  float MaxSpeedForward = 6.0f;        ///< km/h
  float MaxSpeedReverse = 5.0f;        ///< km/h
  float MaxDriverForce = 1500.0f;      ///< N at the driven wheels
  float DriverForceToMaxSlip = 6000.0f;  ///< N at which the driven tyres reach full slip
};

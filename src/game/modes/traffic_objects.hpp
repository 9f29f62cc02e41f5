#pragma once

/// Adds the behaviour of the traffic level objects (CarNPC, CarAI, HumanAI) to the level builder.
void RegisterTrafficObjectBuilders();

/// Fills the car's traffic seams (revive the traffic, is-traffic-car, pause every path car) for the
/// running engine; the game scene calls it as it builds.
void InstallTrafficHooks();

/// Sets every traffic car of the scene off (the start of a run).
void StartTraffic();

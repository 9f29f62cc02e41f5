#pragma once

namespace engine {
class GameObject;
}

/// Gives the rule objects of the level files their looks, triggers and components: SignalCheck,
/// TrafficLight (with its stop line), BarrierSwitch (with its switch pad), LicenseFinish and
/// LicensePointDeath. They work in Parking and License levels alike; idempotent.
void RegisterRuleObjectBuilders();
/// Ties each fail zone under the level root's "Objects" to the LicenseLot of its bay.
void ConnectFailZones(engine::GameObject* root);

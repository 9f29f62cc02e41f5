#pragma once

/// Gives the course objects of the level format their behaviour and looks: enemy cars on patrol
/// (CarEnemy), moving platforms (CarPlatform), speed pads (PlatformSpeed), death zones (DeathPoint)
/// and gift boxes (BonusBox); registers the pooled effects they spawn ("FireworkYellow" and the
/// others). Once per process.
void RegisterCourseObjectBuilders();

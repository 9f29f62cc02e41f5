#pragma once

/// Registers the camera and mirror scenario steps ("camera", "zoom", "mirror_adjust") and the
/// state paths "camera.*" and "mirror.*" (docs/automation_camera.md).
void RegisterCameraAutomation();

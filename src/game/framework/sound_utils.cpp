#include "game/framework/sound_utils.hpp"

// Stand-in bodies until the sound manager lands: every event is silent.
void SoundUtils::GearBox() {}
void SoundUtils::PressBrake() {}
void SoundUtils::Brake() {}
void SoundUtils::StartEngine() {}
void SoundUtils::StopEngine() {}
void SoundUtils::Collide() {}
void SoundUtils::CarCrash() {}
void SoundUtils::OhNo() {}
void SoundUtils::SignalLight() {}
void SoundUtils::TurnSignal() {}
void SoundUtils::Sensor() {}
void SoundUtils::Horn() {}
void SoundUtils::DingDong() {}
void SoundUtils::PassLicense() {}
void SoundUtils::WrongLicense() {}
void SoundUtils::ScreamMan() {}
void SoundUtils::ScreamWoman() {}
void SoundUtils::YouWin() {}
void SoundUtils::YouLose() {}
void SoundUtils::Audience() {}
void SoundUtils::Revive() {}
void SoundUtils::StartGame() {}
void SoundUtils::PopupShow() {}
void SoundUtils::Click() {}
void SoundUtils::Collect() {}
void SoundUtils::GoldCollectX2() {}
void SoundUtils::CarCollect() {}
void SoundUtils::Equip() {}
void SoundUtils::Door() {}
void SoundUtils::LuckyWheel() {}
void SoundUtils::LicenseRankUp() {}
void SoundUtils::MusicMenu() {}
void SoundUtils::MusicPlay() {}
void SoundUtils::NextMusic() {}
void SoundUtils::PrevMusic() {}

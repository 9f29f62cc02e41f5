/*
 * Joins services that know only abstract hosts and hooks to the game's concrete state.
 * InstallGameServices registers the ad and analytics adapters and lists which components each
 * scene gets when it is built. InstallGameServiceHooks fills the hook tables with small functions
 * that look up their target when called, so a hook set once works with whichever scene is loaded.
 * Most of these functions therefore cover the case of a missing target, with a default value or by
 * doing nothing.
 */
#include "game/flow/game_services.hpp"

#include "engine/engine.hpp"
#include "engine/pool.hpp"
#include "engine/prefs_store.hpp"
#include "game/ads/ads_app_open_ads.hpp"
#include "game/ads/ads_back_fill_admob.hpp"
#include "game/ads/ads_capping.hpp"
#include "game/ads/ads_host.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/ads/ads_open_ads_splash_screen.hpp"
#include "game/ads/ads_reward_content.hpp"
#include "game/ads/ads_show.hpp"
#include "game/ads/ump_admob.hpp"
#include "game/data/kest_save.hpp"
#include "game/data/constants.hpp"
#include "game/data/display_pref.hpp"
#include "game/framework/pool_utils.hpp"
#include "game/framework/sound_manager.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/ui/popup_driver_license.hpp"
#include "game/ui/boot_hooks.hpp"
#include "game/data/game_context.hpp"
#include "game/framework/scene_content.hpp"
#include "game/online/analytics_context.hpp"
#include "game/ui/menu_hooks.hpp"
#include "game/ui/popup_rank.hpp"
#include "game/vehicle/vehicle_audio.hpp"
#include "game/vehicle/vehicle_hooks.hpp"
#include "game/framework/sound_player.hpp"
#include "audio/audio_device.hpp"
#include "game/online/firebase_execute.hpp"
#include "game/online/kest_execute.hpp"
#include "game/online/kest_load_asset_bundle.hpp"
#include "game/online/local_notification_android.hpp"

using engine::GameObject;

namespace {
// Adapter through which the ad code reaches stored preferences and the splash flag. A pause
// request is dropped while PausePopup is empty.
class GameAdsHost : public AdsHost {
public:
  int GetInt(const std::string& key) override { return engine::PlayerPrefs::GetInt(key); }
  void SetInt(const std::string& key, int value) override { engine::PlayerPrefs::SetInt(key, value); }
  bool IsSplashScreen() override { return GameContext::IsSplashScreen; }
  void ShowPausePopup() override {
    if (PausePopup) PausePopup();
  }
  std::function<void()> PausePopup;
};

// Keeps no copy of the state: each getter reads GameContext when asked, so an event carries the
// values of that moment.
class GameAnalyticsContext : public AnalyticsContext {
public:
  int GameType() const override { return static_cast<int>(GameContext::GameType); }
  int CurrentParking() const override { return GameContext::GetCurrentParking(); }
  int CurrentLicense() const override { return GameContext::GetCurrentLicense(); }
  int CurrentVodid() const override { return GameContext::GetCurrentVodid(); }
};

// The object pools and the sound manager every scene has.
void BuildPoolsAndSound() {
  // The keys must be the ones used for later lookups: StopSignalSounds finds the sound pool again
  // by POOL_SOUND_KEY.
  engine::PoolManager::Get().Create(Toval::PoolUtils::POOL_KEY);
  engine::PoolManager::Get().Create(Toval::PoolUtils::POOL_SOUND_KEY);
  GameObject::Create("SoundManager")->AddComponent<Toval::SoundManager>();
}

// The ad components each scene carries; the splash also has the splash's app-open ad.
void BuildAds(bool splash) {
  // Both variants carry the same components except the last. The splash gets
  // AdsOpenAdsSplashScreen, which the GetTimeAoa and SubscribeOpenAdsShow hooks search for; the
  // menu and the game get AdsAppOpenAds instead.
  GameObject* ads = GameObject::Create("Ads");
  ads->AddComponent<FirebaseExecute>();
  ads->AddComponent<AdsCapping>();
  ads->AddComponent<AdsManager>();
  ads->AddComponent<AdsRewardContent>();
  ads->AddComponent<AdsShow>();
  ads->AddComponent<UMP_Admob>();
  ads->AddComponent<AdsBackFillAdmob>();
  if (splash)
    ads->AddComponent<AdsOpenAdsSplashScreen>();
  else
    ads->AddComponent<AdsAppOpenAds>();
}
}  // namespace

// Host and context are static because Install receives their addresses, which must stay valid
// after this function returns.
void InstallGameServices() {
  static GameAdsHost host;
  static GameAnalyticsContext context;
  AdsHost::Install(&host);
  AnalyticsContext::Install(&context);
  // Pools and sound go in as scene services for all four scenes, whereas the ads below are scene
  // content and leave out the loading scene.
  for (const char* scene : {Constants::SplashScene, Constants::MenuScene, Constants::LoadingScene, Constants::GameScene})
    AddSceneServices(scene, BuildPoolsAndSound);
  AddSceneContent(Constants::SplashScene, [] { BuildAds(true); });
  AddSceneContent(Constants::MenuScene, [] { BuildAds(false); });
  // Each visit of the menu schedules the reminders again, counted from then.
  AddSceneContent(Constants::MenuScene,
                  [] { GameObject::Create("LocalNotification")->AddComponent<LocalNotificationAndroid>(); });
  AddSceneContent(Constants::GameScene, [] { BuildAds(false); });
  // The sign-in service starts and the mesh bundles open with the first scene of the run (the menu
  // when a run starts there); the bundles are read once a run and handed out in every scene.
  for (const char* scene : {Constants::SplashScene, Constants::MenuScene})
    AddSceneContent(scene, [] {
      GameObject::Create("KestExecute")->AddComponent<KestExecute>();
      GameObject::Create("AssetBundles")->AddComponent<KestLoadAssetBundle>();
    });
  Toval::RegisterSoundTemplates();
}

// The engine hum on a looping channel of the sound device, and the indicator ticks returned early.
void InstallVehicleSound() {
  // The channel number returned by Start is the handle that Update and Stop expect back.
  CarSounds::HumOutput& hum = CarSounds::Get().Hum;
  hum.Start = [] {
    audio::AudioDevice* d = Toval::SoundPlayer::Device;
    // With no device or with sound switched off the result is -1, which Update and Stop ignore, so
    // the caller need not test it.
    return d && Toval::SoundManager::IsSoundOn() ? d->PlayLooping("engine_loop", 0) : -1;
  };
  hum.Update = [](int channel, float pitch, float volume) {
    if (audio::AudioDevice* d = Toval::SoundPlayer::Device; d && channel >= 0) {
      d->SetChannelPitch(channel, pitch);
      d->SetChannelVolume(channel, volume);
    }
  };
  hum.Stop = [](int channel) {
    // The clip name is compared as well as the number: if the channel has since been given to
    // another sound, stopping it by number alone would cut that sound off.
    if (audio::AudioDevice* d = Toval::SoundPlayer::Device; d && channel >= 0 &&
                                                              d->ChannelClipName(channel) == "engine_loop")
      d->StopChannel(channel);
  };
  // Ends indicator ticks that are still sounding, instead of letting their clips run out. Without
  // a sound pool there is nothing to stop.
  CarSounds::Get().StopSignalSounds = [] {
    engine::Pool* pool = engine::PoolManager::Get().Find(Toval::PoolUtils::POOL_SOUND_KEY);
    if (!pool) return;
    for (GameObject* instance : pool->LiveInstances()) {
      auto* player = instance->GetComponent<Toval::SoundPlayer>();
      // A substring match, so every clip whose name contains "signal_light" is caught and other
      // pooled sounds play on.
      if (player && player->Clip.find("signal_light") != std::string::npos) {
        // Stopped before it goes back to the pool, so the instance is not returned while still
        // playing.
        player->Stop();
        Toval::PoolUtils::DespawnSound(instance);
      }
    }
  };
}

// The menu's watch-video buttons use the ad manager like every other reward screen.
void InstallMenuVideos() {
  // An interstitial counts as well as a rewarded video, so the button can be offered when only one
  // of the two is available. Without an ad manager the answer is false.
  MenuHooks::Get().IsRewardedVideoReady = [] {
    AdsManager* ads = AdsManager::InstanceIfExists();
    return ads && (ads->IsVideoAvailable() || ads->IsInterAvailable());
  };
  // When the scene has no AdsRewardContent the request is dropped and `paid` is not called, so a
  // caller must not wait for an answer.
  MenuHooks::Get().ShowRewardedVideo = [](int id, std::function<void(int)> paid) {
    if (AdsRewardContent* content = AdsRewardContent::InstanceIfExists()) content->ShowRewardVideo(id, std::move(paid));
  };
}

void InstallGameServiceHooks() {
  // A new engine draws at Low until told: the player's stored quality from its first frame.
  DisplayPref::ApplyQuality();
  InstallVehicleSound();
  InstallMenuVideos();
  // The popup is looked up on each click; in a scene without one the click has no effect.
  MenuHooks::Get().OpenDriverLicense = [] {
    if (PopupDriverLicense* popup = PopupDriverLicense::InstanceIfExists()) popup->Show();
  };
  MenuHooks::Get().OpenRank = [] { PopupRank::Open(); };
  BootHooks::Get().PlayStartGameSound = [] { SoundUtils::StartGame(); };
  SaveHooks::Get().MenuMusic = [] { SoundUtils::MusicMenu(); };
  // Only the splash carries this component, so elsewhere the default waiting time is returned.
  BootHooks::Get().GetTimeAoa = [] {
    auto* aoa = engine::Engine::Get().FindObjectOfType<AdsOpenAdsSplashScreen>();
    return aoa ? static_cast<double>(aoa->GetTimeAoa()) : BootHooks::DefaultTimeAoa();
  };
  // Returns the function that ends the subscription. Without the splash's ad component it returns
  // one that does nothing, so the caller can call the result in either case.
  BootHooks::Get().SubscribeOpenAdsShow = [](std::function<void(OpenAdsStatus)> handler) {
    auto* aoa = engine::Engine::Get().FindObjectOfType<AdsOpenAdsSplashScreen>();
    if (!aoa) return std::function<void()>([] {});
    // std::function needs a copyable target; the shared pointer lets all copies of the returned
    // function refer to one connection and keeps it alive as long as they exist.
    auto connection = std::make_shared<sdk::Connection>(aoa->OpenAdsShowCallback.Subscribe(std::move(handler)));
    return std::function<void()>([connection] { connection->Disconnect(); });
  };
}

#pragma once
#include <string>
#include <vector>

#include "engine/handle.hpp"
#include "engine/per_engine.hpp"
#include "game/data/rank_config.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}
class PopupBase;
class RankSlot;

/// The leaderboard lists of one run: each tab asks the server once and then shows what it kept.
struct RankLists : engine::PerEngine<RankLists> {
  std::vector<RankConfig> GlobalRankList;
  std::vector<RankConfig> CountryRankList;
};

/// The rank popup: the global or the country top 50, the player's own row pinned below (or the sign-in
/// button while the player has no id), a spinner while a list loads and a plain line when it cannot.
class PopupRank : public Toval::SingletonGame<PopupRank> {
public:
  engine::Handle<::PopupBase> PopupBase;
  /// The spinner and the status line under it.
  engine::Handle<engine::GameObject> LoadingRotate;
  engine::Handle<engine::ui::Text> TxtStatus;
  /// The list's rows go under it.
  engine::Handle<engine::GameObject> Content;
  engine::Handle<RankSlot> MyRankSlot;
  engine::Handle<engine::GameObject> ButtonFacebook;
  engine::Handle<engine::GameObject> TabGlobalActive;
  engine::Handle<engine::GameObject> TabCountryActive;
  engine::Handle<engine::ui::Text> TxtCountryTab;
  /// Width of a row, canvas units.
  float RowWidth = 1400;

  static constexpr const char* TextOffline = "The leaderboard server does not answer. Try again later.";
  static constexpr const char* TextNoCountry = "No country is set for you.";

  /// Opens the popup on the global list and fills the player's row.
  void Show();
  void Hide();
  void OnClickGlobal();
  void OnClickCountry();
  /// Opens the country picker; a new country shows its list.
  void OnClickChangeCountry();
  /// Opens the sign-in dialog; a sign-in pushes the player's row and shows it.
  void OnClickLoginFacebook();
  /// Replaces the rows by `list`, numbered from 1.
  void Load(const std::vector<RankConfig>& list);
  /// The player's own row, or the sign-in button without an id.
  void LoadMyRank();
  /// The tab on show: 0 global, 1 country.
  int Tab() const { return _tab; }
  bool WantsUpdate() const override { return false; }

  /// Builds the popup "PopupRank" under `canvas`.
  static PopupRank& Create(engine::GameObject* canvas);
  /// Opens the scene's rank popup, building it under the scene's canvas the first time.
  static void Open();

private:
  void LoadRank(int tab);
  void ShowCountryName();
  void SetSpinner(bool on, const std::string& status);
  int _tab = 0;
};

#pragma once

/// Where level results push the player's leaderboard row (the leaderboard client's PutRank).
/// Until another client is installed (tests), the scene's HttpExecute pushes.
class RankPush {
public:
  virtual ~RankPush() = default;
  /// Sends the player's current row (levels passed, licence, name) to the leaderboard.
  virtual void PutRank() = 0;

  /// Installs the client the game pushes through (nullptr: none).
  static void Install(RankPush* client);
  /// The installed client, or nullptr.
  static RankPush* Current();
  /// Pushes through the installed client, else through the scene's HttpExecute.
  static void Put();
};

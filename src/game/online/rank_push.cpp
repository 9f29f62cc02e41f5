/*
 * Holds the installed client without owning it, so a client must be uninstalled before it is
 * destroyed.
 */
#include "game/online/rank_push.hpp"

#include "game/online/http_execute.hpp"

namespace {
RankPush* g_client = nullptr;
}  // namespace

void RankPush::Install(RankPush* client) { g_client = client; }
RankPush* RankPush::Current() { return g_client; }

void RankPush::Put() {
  if (g_client) {
    g_client->PutRank();
  } else {
    HttpExecute::Instance()->PutRank();
  }
}

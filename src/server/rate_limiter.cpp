#include "server/rate_limiter.hpp"

#include <algorithm>

namespace server {

bool RateLimiter::Allow(const std::string& client) {
  if (_perSecond <= 0) return true;
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard lock(_mutex);
  // Idle buckets are full again; dropping them keeps the table as small as the set of active clients.
  if (_buckets.size() > 10000) {
    std::erase_if(_buckets, [&](const auto& entry) {
      return std::chrono::duration<double>(now - entry.second.Last).count() * _perSecond >= _burst;
    });
  }
  auto [it, added] = _buckets.try_emplace(client, Bucket{_burst, now});
  Bucket& b = it->second;
  b.Tokens = std::min(_burst, b.Tokens + std::chrono::duration<double>(now - b.Last).count() * _perSecond);
  b.Last = now;
  if (b.Tokens < 1) return false;
  b.Tokens -= 1;
  return true;
}

}  // namespace server

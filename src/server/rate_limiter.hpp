#pragma once
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

/// Requests per client address: a token bucket of `burst` requests refilled at `perSecond`.
class RateLimiter {
public:
  /// `perSecond` 0 switches the limit off.
  RateLimiter(double perSecond, double burst) : _perSecond(perSecond), _burst(burst) {}
  /// Takes one request of `client`; false when its bucket is empty.
  bool Allow(const std::string& client);

private:
  struct Bucket {
    double Tokens;
    std::chrono::steady_clock::time_point Last;
  };
  double _perSecond;
  double _burst;
  std::mutex _mutex;
  std::unordered_map<std::string, Bucket> _buckets;
};

}  // namespace server

#include "engine/prefs_store.hpp"

#include <map>
#include <variant>

namespace engine {
namespace {
std::map<std::string, std::variant<int, float, std::string>>& Store() {
  static std::map<std::string, std::variant<int, float, std::string>> s;
  return s;
}
}  // namespace
bool PlayerPrefs::Open(const std::string&) { return true; }
void PlayerPrefs::Close() {}
void PlayerPrefs::SetInt(const std::string& k, int v) { Store()[k] = v; }
int PlayerPrefs::GetInt(const std::string& k, int d) {
  auto it = Store().find(k);
  return it != Store().end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : d;
}
void PlayerPrefs::SetFloat(const std::string& k, float v) { Store()[k] = v; }
float PlayerPrefs::GetFloat(const std::string& k, float d) {
  auto it = Store().find(k);
  return it != Store().end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second) : d;
}
void PlayerPrefs::SetString(const std::string& k, const std::string& v) { Store()[k] = v; }
std::string PlayerPrefs::GetString(const std::string& k, const std::string& d) {
  auto it = Store().find(k);
  return it != Store().end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                                 : d;
}
bool PlayerPrefs::HasKey(const std::string& k) { return Store().count(k) > 0; }
void PlayerPrefs::DeleteKey(const std::string& k) { Store().erase(k); }
void PlayerPrefs::DeleteAll() { Store().clear(); }
}  // namespace engine

/*
 * Holds one static list of named screens, each with its owner and a callback. No shown state is
 * stored: Visible asks the callbacks at the moment of the call.
 */
#include "game/ui/ui_screens.hpp"

#include <algorithm>

namespace {
struct Entry {
  // Used only as a key for Remove and not dereferenced here.
  const void* owner;
  std::string name;
  std::function<bool()> isShown;
};
std::vector<Entry>& Entries() {
  static std::vector<Entry> e;
  return e;
}
}  // namespace

void UiScreens::Add(const void* owner, std::string name, std::function<bool()> isShown) {
  Entries().push_back({owner, std::move(name), std::move(isShown)});
}

void UiScreens::Remove(const void* owner) {
  std::erase_if(Entries(), [owner](const Entry& e) { return e.owner == owner; });
}

// An entry with an empty callback counts as not shown, though All still lists it.
std::vector<std::string> UiScreens::Visible() {
  std::vector<std::string> out;
  for (const Entry& e : Entries())
    if (e.isShown && e.isShown()) out.push_back(e.name);
  return out;
}

std::vector<std::string> UiScreens::All() {
  std::vector<std::string> out;
  for (const Entry& e : Entries()) out.push_back(e.name);
  return out;
}

/*
 * Keeps one waiting message in static storage; taking it empties the slot.
 */
#include "game/ui/menu_notice.hpp"

#include <utility>

void MenuNotice::Post(const std::string& message) { _pending = message; }

std::string MenuNotice::Take() { return std::exchange(_pending, std::string()); }

void MenuNotice::Reset() { _pending.clear(); }

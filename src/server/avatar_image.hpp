#pragma once
#include <string>

namespace server {

/// Side of the avatars, in pixels.
constexpr int AvatarSize = 80;
/// The avatar of a player: a head and shoulders on a background whose colour follows from the id.
std::string AvatarPng(const std::string& id);

}  // namespace server

#pragma once
#include <string>

#include "game/data/flag_design.hpp"

/// The flags the rank rows and the licence cards show. No pictures ship: the common countries'
/// flags are painted from a table of designs, the others get a neutral badge for their code.
/// Sprites are named "Flags/" followed by the code in lower case, and "Flags/default".
namespace CountryFlags {
/// The design of `code`'s flag (either case), or nullptr when the table has none.
const FlagDesign* Find(const std::string& code);
/// The image-store key of `code`'s picture: "Flags/<code in lower case>", "Flags/default" for ""
/// or a code without a design.
std::string Key(const std::string& code);
/// The sprite to show for `code` ("img:" + Key), painted into the running game's image store on
/// first use. A code without a design gets the neutral badge, over which the caller writes the code.
std::string Sprite(const std::string& code);
/// What is written over the picture of `code`: nothing over a painted flag, the code in upper case
/// over the neutral badge, "-" for no code.
std::string BadgeText(const std::string& code);
}  // namespace CountryFlags

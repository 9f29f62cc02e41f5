/*
 * Turns a country code into a flag picture and its caption. A fixed table maps lower-case codes to
 * designs made of stripes with shapes on top, and Find folds the code's case before searching it.
 * Sprite paints a design through FlagPainter when the image store has no picture under its key,
 * then returns the name to show; later calls reuse the stored picture. Codes without a design
 * share one neutral badge, and BadgeText supplies the text that tells them apart.
 */
#include "game/data/country_flags.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

namespace {
using Kind = FlagShape::Kind;

// Colours are written as 0xRRGGBB. The black used by the flags is a very dark grey, not 0x000000.
constexpr std::uint32_t kWhite = 0xffffff, kBlack = 0x101010, kNeutral = 0x5f6b7d;

// Level bands listed from top to bottom, so "de" is black, red, gold. Positions in shapes are
// fractions of the flag, with x growing from the hoist and y growing downwards: the "us" canton
// runs from (0, 0) to (0.4, 0.54).
FlagDesign Across(std::vector<FlagDesign::Stripe> stripes, std::vector<FlagShape> shapes = {}) {
  return {false, std::move(stripes), std::move(shapes)};
}
// Upright bands listed from the hoist. A stripe's second number is its share of the whole: "pt"
// has 2 and 3, so the colours meet at 2 / 5 = 0.4, which is also the x of its discs.
FlagDesign Down(std::vector<FlagDesign::Stripe> stripes, std::vector<FlagShape> shapes = {}) {
  return {true, std::move(stripes), std::move(shapes)};
}
// A single stripe fills the whole flag, so a plain background needs no case of its own.
FlagDesign Field(std::uint32_t rgb, std::vector<FlagShape> shapes) { return Across({{rgb}}, std::move(shapes)); }

FlagShape Disc(std::uint32_t rgb, float x, float y, float radius) { return {Kind::Disc, rgb, x, y, radius}; }
FlagShape Star(std::uint32_t rgb, float x, float y, float radius) { return {Kind::Star, rgb, x, y, radius}; }
// The level bar is fixed at half the height; only the upright can be moved, through x.
FlagShape Cross(std::uint32_t rgb, float x, float width) { return {Kind::Cross, rgb, x, 0.5f, width}; }
FlagShape Saltire(std::uint32_t rgb, float width) { return {Kind::Saltire, rgb, 0, 0, width}; }
// Takes two opposite corners. The 0 between them fills the slot that discs and stars use for their
// radius, so that x1 and y1 land in the last two fields.
FlagShape Box(std::uint32_t rgb, float x0, float y0, float x1, float y1) { return {Kind::Rect, rgb, x0, y0, 0, x1, y1}; }
// The depth travels in the first position field, and the fields after it keep their defaults.
FlagShape Hoist(std::uint32_t rgb, float depth) { return {Kind::Triangle, rgb, depth}; }
// Centred on the flag; the inset travels in the slot that discs use for their radius.
FlagShape Lozenge(std::uint32_t rgb, float inset) { return {Kind::Lozenge, rgb, 0.5f, 0.5f, inset}; }

// A cross whose upright stands toward the hoist (the Nordic flags), with an optional inner cross.
std::vector<FlagShape> Nordic(std::uint32_t outer, std::uint32_t inner = 0, bool twoTone = false) {
  // A two-tone cross is wider, so that the inner one leaves a visible border: (0.28 - 0.14) / 2 =
  // 0.07 on each side.
  std::vector<FlagShape> shapes{Cross(outer, 0.36f, twoTone ? 0.28f : 0.2f)};
  // The separate flag decides this, not the colour, because the default inner value 0 is itself a
  // valid colour. The inner cross must come after the outer one to lie over it.
  if (twoTone) shapes.push_back(Cross(inner, 0.36f, 0.14f));
  return shapes;
}

// `count` stripes taking turns, starting with `first`.
std::vector<FlagDesign::Stripe> Alternating(std::uint32_t first, std::uint32_t second, int count) {
  std::vector<FlagDesign::Stripe> stripes;
  // Even positions get the first colour, so an odd count begins and ends with it: 13 stripes give
  // seven of the first and six of the second.
  for (int i = 0; i < count; ++i) stripes.push_back({i % 2 == 0 ? first : second});
  return stripes;
}

// Built on the first call and not changed afterwards, so references and pointers into it stay
// valid while the program runs. Keys must be lower case, because Find searches with a lower-cased
// code.
const std::map<std::string, FlagDesign>& Table() {
  // The order of shapes within a design matters, as later ones cover earlier ones. The crescent of
  // "tr" is a white disc with a smaller disc in the field's red shifted over it, and the white
  // border of the "gb" cross is a wider white cross placed before the red one.
  static const std::map<std::string, FlagDesign> table = {
      {"ae", Across({{0x00732f}, {kWhite}, {kBlack}}, {Box(0xff0000, 0, 0, 0.25f, 1)})},
      {"ar", Across({{0x74acdf}, {kWhite}, {0x74acdf}}, {Disc(0xf6b40e, 0.5f, 0.5f, 0.1f)})},
      {"at", Across({{0xc8102e}, {kWhite}, {0xc8102e}})},
      {"au", Field(0x00247d, {Box(0xc8102e, 0, 0.2f, 0.5f, 0.3f), Box(0xc8102e, 0.22f, 0, 0.28f, 0.5f),
                              Star(kWhite, 0.25f, 0.76f, 0.13f), Star(kWhite, 0.76f, 0.2f, 0.07f),
                              Star(kWhite, 0.86f, 0.48f, 0.07f), Star(kWhite, 0.76f, 0.8f, 0.07f)})},
      {"bd", Field(0x006a4e, {Disc(0xf42a41, 0.45f, 0.5f, 0.3f)})},
      {"be", Down({{kBlack}, {0xfdda24}, {0xef3340}})},
      {"bg", Across({{kWhite}, {0x00966e}, {0xd62612}})},
      {"br", Field(0x009c3b, {Lozenge(0xffdf00, 0.08f), Disc(0x002776, 0.5f, 0.5f, 0.22f)})},
      {"ca", Down({{0xd80621}, {kWhite, 2}, {0xd80621}}, {Star(0xd80621, 0.5f, 0.52f, 0.28f)})},
      {"ch", Field(0xda291c, {Box(kWhite, 0.44f, 0.2f, 0.56f, 0.8f), Box(kWhite, 0.3f, 0.41f, 0.7f, 0.59f)})},
      {"cl", Across({{kWhite}, {0xd52b1e}}, {Box(0x0039a6, 0, 0, 0.33f, 0.5f), Star(kWhite, 0.165f, 0.25f, 0.14f)})},
      {"cn", Field(0xee1c25, {Star(0xffff00, 0.17f, 0.25f, 0.15f), Star(0xffff00, 0.33f, 0.1f, 0.05f),
                              Star(0xffff00, 0.4f, 0.2f, 0.05f), Star(0xffff00, 0.4f, 0.35f, 0.05f),
                              Star(0xffff00, 0.33f, 0.45f, 0.05f)})},
      {"co", Across({{0xfcd116, 2}, {0x003893}, {0xce1126}})},
      {"cu", Across(Alternating(0x002a8f, kWhite, 5), {Hoist(0xcf142b, 0.45f), Star(kWhite, 0.15f, 0.5f, 0.12f)})},
      {"cz", Across({{kWhite}, {0xd7141a}}, {Hoist(0x11457e, 0.5f)})},
      {"de", Across({{kBlack}, {0xdd0000}, {0xffce00}})},
      {"dk", Field(0xc8102e, Nordic(kWhite))},
      {"dz", Down({{0x006233}, {kWhite}}, {Disc(0xd21034, 0.5f, 0.5f, 0.22f), Disc(kWhite, 0.54f, 0.5f, 0.18f),
                                          Star(0xd21034, 0.58f, 0.5f, 0.1f)})},
      {"ee", Across({{0x0072ce}, {kBlack}, {kWhite}})},
      {"eg", Across({{0xce1126}, {kWhite}, {kBlack}}, {Disc(0xc09300, 0.5f, 0.5f, 0.09f)})},
      {"es", Across({{0xaa151b}, {0xf1bf00, 2}, {0xaa151b}})},
      {"fi", Field(kWhite, Nordic(0x002f6c))},
      {"fr", Down({{0x0055a4}, {kWhite}, {0xef4135}})},
      {"gb", Field(0x012169, {Saltire(kWhite, 0.2f), Saltire(0xc8102e, 0.07f), Cross(kWhite, 0.5f, 0.33f),
                              Cross(0xc8102e, 0.5f, 0.2f)})},
      {"gh", Across({{0xce1126}, {0xfcd116}, {0x006b3f}}, {Star(kBlack, 0.5f, 0.5f, 0.16f)})},
      {"gr", Across(Alternating(0x0d5eaf, kWhite, 9),
                    {Box(0x0d5eaf, 0, 0, 0.37f, 0.556f), Box(kWhite, 0.16f, 0, 0.21f, 0.556f),
                     Box(kWhite, 0, 0.222f, 0.37f, 0.333f)})},
      {"hu", Across({{0xcd2a3e}, {kWhite}, {0x436f4d}})},
      {"id", Across({{0xce1126}, {kWhite}})},
      {"ie", Down({{0x169b62}, {kWhite}, {0xff883e}})},
      {"il", Across({{kWhite}, {0x0038b8}, {kWhite, 4}, {0x0038b8}, {kWhite}}, {Star(0x0038b8, 0.5f, 0.5f, 0.15f)})},
      {"in", Across({{0xff9933}, {kWhite}, {0x138808}}, {Disc(0x000080, 0.5f, 0.5f, 0.13f), Disc(kWhite, 0.5f, 0.5f, 0.1f),
                                                         Disc(0x000080, 0.5f, 0.5f, 0.03f)})},
      {"is", Field(0x02529c, Nordic(kWhite, 0xdc1e35, true))},
      {"it", Down({{0x009246}, {kWhite}, {0xce2b37}})},
      {"jp", Field(kWhite, {Disc(0xbc002d, 0.5f, 0.5f, 0.3f)})},
      {"kr", Field(kWhite, {Disc(0xcd2e3a, 0.5f, 0.5f, 0.25f), Disc(0x0047a0, 0.5f, 0.62f, 0.13f)})},
      {"lt", Across({{0xfdb913}, {0x006a44}, {0xc1272d}})},
      {"lu", Across({{0xed2939}, {kWhite}, {0x00a1de}})},
      {"lv", Across({{0x9e3039, 2}, {kWhite}, {0x9e3039, 2}})},
      {"ma", Field(0xc1272d, {Star(0x006233, 0.5f, 0.5f, 0.25f), Star(0xc1272d, 0.5f, 0.5f, 0.16f)})},
      {"mc", Across({{0xce1126}, {kWhite}})},
      {"mx", Down({{0x006847}, {kWhite}, {0xce1126}}, {Disc(0x8c5a2b, 0.5f, 0.5f, 0.12f)})},
      {"ng", Down({{0x008751}, {kWhite}, {0x008751}})},
      {"nl", Across({{0xae1c28}, {kWhite}, {0x21468b}})},
      {"no", Field(0xba0c2f, Nordic(kWhite, 0x00205b, true))},
      {"nz", Field(0x00247d, {Box(0xc8102e, 0, 0.2f, 0.5f, 0.3f), Box(0xc8102e, 0.22f, 0, 0.28f, 0.5f),
                              Star(0xcc142b, 0.76f, 0.22f, 0.08f), Star(0xcc142b, 0.86f, 0.46f, 0.08f),
                              Star(0xcc142b, 0.76f, 0.78f, 0.09f), Star(0xcc142b, 0.66f, 0.5f, 0.07f)})},
      {"pe", Down({{0xd91023}, {kWhite}, {0xd91023}})},
      {"ph", Across({{0x0038a8}, {0xce1126}}, {Hoist(kWhite, 0.43f), Disc(0xfcd116, 0.14f, 0.5f, 0.09f)})},
      {"pk", Down({{kWhite}, {0x01411c, 3}}, {Disc(kWhite, 0.62f, 0.5f, 0.28f), Disc(0x01411c, 0.66f, 0.45f, 0.25f),
                                              Star(kWhite, 0.7f, 0.4f, 0.1f)})},
      {"pl", Across({{kWhite}, {0xdc143c}})},
      {"pt", Down({{0x006600, 2}, {0xff0000, 3}}, {Disc(0xffcc00, 0.4f, 0.5f, 0.2f), Disc(0xff0000, 0.4f, 0.5f, 0.12f)})},
      {"ro", Down({{0x002b7f}, {0xfcd116}, {0xce1126}})},
      {"rs", Across({{0xc6363c}, {0x0c4076}, {kWhite}})},
      {"ru", Across({{kWhite}, {0x0039a6}, {0xd52b1e}})},
      {"se", Field(0x006aa7, Nordic(0xfecc00))},
      {"sg", Across({{0xef3340}, {kWhite}}, {Disc(kWhite, 0.2f, 0.25f, 0.16f), Disc(0xef3340, 0.25f, 0.25f, 0.15f)})},
      {"th", Across({{0xa51931}, {kWhite}, {0x2d2a4a, 2}, {kWhite}, {0xa51931}})},
      {"tr", Field(0xe30a17, {Disc(kWhite, 0.38f, 0.5f, 0.25f), Disc(0xe30a17, 0.42f, 0.5f, 0.2f),
                              Star(kWhite, 0.57f, 0.5f, 0.11f)})},
      {"ua", Across({{0x0057b7}, {0xffd700}})},
      {"us", Across(Alternating(0xb22234, kWhite, 13), {Box(0x3c3b6e, 0, 0, 0.4f, 0.54f)})},
      {"vn", Field(0xda251d, {Star(0xffff00, 0.5f, 0.5f, 0.3f)})},
      {"ye", Across({{0xce1126}, {kWhite}, {kBlack}})},
      {"za", Across({{0xe03c31}, {0x001489}},
                    {Box(kWhite, 0, 0.4f, 1, 0.6f), Box(0x007749, 0, 0.44f, 1, 0.56f), Hoist(kWhite, 0.42f),
                     Hoist(0x007749, 0.36f), Hoist(0xffb81c, 0.3f), Hoist(kBlack, 0.25f)})},
  };
  return table;
}

std::string Lower(std::string s) {
  // The parameter is unsigned char because std::tolower is undefined for negative values other
  // than EOF, which a plain char may hold for non-ASCII bytes.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

// One plain colour without shapes, leaving room for the code that the caller writes over it. Being
// static, it can be handed out by reference.
const FlagDesign& NeutralBadge() {
  static const FlagDesign badge = Field(kNeutral, {});
  return badge;
}
}  // namespace

// The pointer refers to the shared table entry, so the caller must not free it. "DE" and "de" give
// the same entry; an empty code matches no key and gives nullptr.
const FlagDesign* CountryFlags::Find(const std::string& code) {
  const auto& table = Table();
  const auto it = table.find(Lower(code));
  return it == table.end() ? nullptr : &it->second;
}

namespace {
// Takes the design already looked up, so that Sprite does not have to search the table a second
// time. "FR" with a design gives "Flags/fr", while any code without one gives "Flags/default".
std::string KeyOf(const std::string& code, const FlagDesign* design) {
  return design ? "Flags/" + Lower(code) : std::string("Flags/default");
}
}  // namespace

std::string CountryFlags::Key(const std::string& code) { return KeyOf(code, Find(code)); }

std::string CountryFlags::Sprite(const std::string& code) {
  const FlagDesign* design = Find(code);
  const std::string key = KeyOf(code, design);
  engine::ImageStore& store = engine::ImageStore::Get();
  // Paints only when the key is absent. Since all codes without a design share one key, the second
  // unknown code finds the badge that the first one stored.
  if (!store.Find(key))
    store.Put(key, std::make_shared<engine::RuntimeImage>(FlagPainter::Paint(design ? *design : NeutralBadge())));
  // The prefix belongs to the sprite name only, not to the store's key: "BR" is stored as
  // "Flags/br" and returned as "img:Flags/br".
  return "img:" + key;
}

// Must agree with Sprite on which codes have a design, and does so by using the same Find: "de"
// gives no text, an unlisted "xx" gives "XX".
std::string CountryFlags::BadgeText(const std::string& code) {
  if (Find(code)) return "";
  return code.empty() ? "-" : Upper(code);
}

/*
 * Resolves template paths to build functions and makes copies of what they build. Find prefers a
 * template registered in code, then falls back to a JSON file that LoadFile reads, validates and
 * wraps in a builder around BuildNode. Instantiate runs the builder under an inactive staging
 * object, removes leftovers, sets the active state and only then moves the copy to its parent. A
 * node may include another template, so BuildNode and Instantiate call each other, and a nested
 * failure is thrown up to the outermost Instantiate, which logs it.
 */
#include "engine/template_store.hpp"

#include "engine/automation.hpp"
#include "engine/component_factory.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/settings_file.hpp"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace engine {

// Shared between the maps and every TemplateRef: a ref keeps working after its map entry is
// erased, and setting Broken invalidates all refs to the definition at once.
struct TemplateRef::Definition {
  std::string Path;
  TemplateBuilder Build;
  std::string File;     // the JSON file it came from; empty for code
  bool Broken = false;  // a file template whose build failed once (reported then)
};

namespace {

// A function-local static, so registrations made during static initialisation find the map ready.
std::map<std::string, std::shared_ptr<TemplateRef::Definition>>& CodeTemplates() {
  static std::map<std::string, std::shared_ptr<TemplateRef::Definition>> m;
  return m;
}

// Files read so far; a null entry is a file found unusable (already reported).
std::map<std::string, std::shared_ptr<TemplateRef::Definition>>& FileTemplates() {
  static std::map<std::string, std::shared_ptr<TemplateRef::Definition>> m;
  return m;
}

// Copies are built under this inactive object so nothing wakes before the copy is placed.
GameObject* Staging() {
  static Handle<GameObject> handle;
  GameObject* s = handle.Get();
  // Made again when the old one is gone, so fetch it through this function instead of keeping the
  // pointer.
  if (!s || s->IsDestroyed()) {
    s = GameObject::Create("(template staging)");
    s->SetActive(false);
    s->DontDestroyOnLoad();
    handle = s->GetHandle();
  }
  return s;
}

// --- JSON object trees -------------------------------------------------------------------------

constexpr int kMaxDepth = 32;
// Keys outside this set fail validation, so a new node field must be added here as well as in
// Validate and BuildNode.
const std::set<std::string> kNodeFields{"name", "tag", "layer", "active", "transform", "components", "children",
                                        "template"};
const std::set<std::string> kTransformFields{"position", "rotation", "scale"};

// Turns a place such as children[2] into a message prefix; the top node has an empty place and
// gets none.
std::string At(const std::string& where) { return where.empty() ? "" : where + ": "; }

bool IsNumbers(const Json& v, std::size_t n) {
  if (!v.is_array() || v.size() != n) return false;
  for (const auto& x : v)
    if (!x.is_number()) return false;
  return true;
}

// Checks a node's shape; the first fault is returned as text, "" when it is fine.
std::string Validate(const Json& node, const std::string& where, int depth) {
  // The top node is at depth 0, so depth 32 still passes and 33 is refused. Testing first also
  // bounds this function's own recursion.
  if (depth > kMaxDepth) return At(where) + "objects nest deeper than " + std::to_string(kMaxDepth);
  if (!node.is_object()) return At(where) + "must be an object";
  for (auto it = node.begin(); it != node.end(); ++it)
    if (!kNodeFields.count(it.key())) return At(where) + "unknown field \"" + it.key() + "\"";
  if (node.contains("name") && !node["name"].is_string()) return At(where) + "\"name\" must be a string";
  if (node.contains("tag") && !node["tag"].is_string()) return At(where) + "\"tag\" must be a string";
  // The integer test comes first, so 3.5 or a string is refused before get<int> reads it.
  if (node.contains("layer") && (!node["layer"].is_number_integer() || node["layer"].get<int>() < 0 ||
                                 node["layer"].get<int>() > 31))
    return At(where) + "\"layer\" must be a whole number from 0 to 31";
  if (node.contains("active") && !node["active"].is_boolean()) return At(where) + "\"active\" must be true or false";
  // Only the form of the path is checked. Whether the template exists is settled in BuildNode, so
  // it may be registered after this file is read.
  if (node.contains("template") &&
      (!node["template"].is_string() || TemplateStore::Normalize(node["template"].get<std::string>()).empty()))
    return At(where) + "\"template\" must be a template path";
  if (node.contains("transform")) {
    const Json& t = node["transform"];
    if (!t.is_object()) return At(where) + "\"transform\" must be an object";
    for (auto it = t.begin(); it != t.end(); ++it)
      if (!kTransformFields.count(it.key())) return At(where) + "unknown transform field \"" + it.key() + "\"";
    if (t.contains("position") && !IsNumbers(t["position"], 3))
      return At(where) + "transform \"position\" must be [x, y, z]";
    if (t.contains("rotation") && !IsNumbers(t["rotation"], 3))
      return At(where) + "transform \"rotation\" must be Euler angles [x, y, z] in degrees";
    if (t.contains("scale") && !IsNumbers(t["scale"], 3) && !t["scale"].is_number())
      return At(where) + "transform \"scale\" must be [x, y, z] or a number";
  }
  if (node.contains("components")) {
    const Json& cs = node["components"];
    if (!cs.is_array()) return At(where) + "\"components\" must be an array";
    for (std::size_t i = 0; i < cs.size(); ++i) {
      // Places chain with dots, as in children[0].components[1], so a message points at the exact
      // entry.
      const std::string here = (where.empty() ? "" : where + ".") + "components[" + std::to_string(i) + "]";
      if (!cs[i].is_object() || !cs[i].contains("type") || !cs[i]["type"].is_string())
        return here + ": must be an object with a \"type\" name";
      const std::string type = cs[i]["type"].get<std::string>();
      // Component types must be registered before the file is first loaded, since a failed
      // validation is cached.
      if (!ComponentFactory::Has(type)) return here + ": unknown component type \"" + type + "\"";
    }
  }
  if (node.contains("children")) {
    const Json& ch = node["children"];
    if (!ch.is_array()) return At(where) + "\"children\" must be an array";
    for (std::size_t i = 0; i < ch.size(); ++i) {
      const std::string here = (where.empty() ? "" : where + ".") + "children[" + std::to_string(i) + "]";
      if (auto e = Validate(ch[i], here, depth + 1); !e.empty()) return e;
    }
  }
  return "";
}

// Indexes without checking; the IsNumbers tests in Validate guarantee three numbers.
Vec3 ToVec3(const Json& v) { return Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>()); }

// Template nodes that include other templates; a template that includes itself stops here.
int g_includeDepth = 0;
// Counted while building, because an include cycle can span several files and Validate sees one at
// a time. The seventeenth nested include throws.
constexpr int kMaxIncludeDepth = 16;

// Expects a node that passed Validate and a parent inside the staging tree. It throws on failure
// and leaves the parts built so far under the parent, where Instantiate removes them.
GameObject* BuildNode(const Json& node, GameObject* parent, const std::string& where) {
  GameObject* go = nullptr;
  if (node.contains("template")) {
    const std::string inner = node["template"].get<std::string>();
    const TemplateRef ref = TemplateStore::Find(inner);
    if (!ref) throw std::invalid_argument(At(where) + "names a missing template \"" + inner + "\"");
    if (g_includeDepth >= kMaxIncludeDepth)
      throw std::invalid_argument(At(where) + "templates include each other more than " +
                                  std::to_string(kMaxIncludeDepth) + " deep (a template including itself?)");
    ++g_includeDepth;
    // The destructor lowers the count when the nested build throws as well; otherwise one failure
    // would shorten the limit for later builds.
    struct Leave {
      ~Leave() { --g_includeDepth; }
    } leave;
    // `parent` is inside the staging tree, so building straight into it wakes nothing.
    go = ref.Instantiate(parent, true);
    if (!go) throw std::invalid_argument(At(where) + "template \"" + inner + "\" could not be built");
    // The including node has the last word: its name, tag, layer, transform and active state
    // replace the template's, while its components and children are added to what the template
    // built.
    if (node.contains("name")) go->name = node["name"].get<std::string>();
  } else {
    go = GameObject::Create(node.value("name", std::string("GameObject")), parent);
  }
  if (node.contains("tag")) go->tag = node["tag"].get<std::string>();
  if (node.contains("layer")) go->layer = node["layer"].get<int>();
  if (node.contains("transform")) {
    const Json& t = node["transform"];
    Transform& tr = go->transform();
    if (t.contains("position")) tr.localPosition = ToVec3(t["position"]);
    if (t.contains("rotation")) tr.SetLocalEulerAngles(ToVec3(t["rotation"]));
    // A single number scales evenly: 2 becomes (2, 2, 2).
    if (t.contains("scale")) tr.localScale = t["scale"].is_number() ? Vec3(t["scale"].get<float>()) : ToVec3(t["scale"]);
  }
  // On a template's top node this does not last, as Instantiate sets the active state from its
  // argument; on children it stands.
  if (node.contains("active")) go->SetActive(node["active"].get<bool>());
  if (node.contains("components")) {
    const Json& cs = node["components"];
    for (std::size_t i = 0; i < cs.size(); ++i) {
      const std::string type = cs[i]["type"].get<std::string>();
      // A copy, because the parsed JSON is shared by all later builds and must keep its type
      // entry.
      Json fields = cs[i];
      fields.erase("type");
      try {
        ComponentFactory::Create(type, go, fields);
      } catch (const std::exception& e) {
        // Adds the place and type to the factory's message, which by itself need not say which
        // entry failed.
        throw std::invalid_argument((where.empty() ? "" : where + ".") + "components[" + std::to_string(i) + "] (" +
                                    type + "): " + e.what());
      }
    }
  }
  // Built after this node's components, so those are created before the children listed here
  // exist.
  if (node.contains("children")) {
    const Json& ch = node["children"];
    for (std::size_t i = 0; i < ch.size(); ++i)
      BuildNode(ch[i], go, (where.empty() ? "" : where + ".") + "children[" + std::to_string(i) + "]");
  }
  return go;
}

std::string FileFor(const std::string& path) {
  const std::string& dir = Paths::ContentDir();
  // With no content directory there are no file templates. The path must come from Normalize, so
  // it has no dot-dot parts that could lead out of the folder.
  if (dir.empty()) return "";
  return (std::filesystem::path(dir) / TemplateStore::kFolder / (path + ".json")).string();
}

// The file template at a normalised path: read and checked once, nullptr when missing or unusable.
std::shared_ptr<TemplateRef::Definition> LoadFile(const std::string& path) {
  auto& cache = FileTemplates();
  // A null entry counts as a hit, so an unusable file is neither read nor reported again.
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  const std::string file = FileFor(path);
  std::error_code ec;
  if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return nullptr;  // missing: look again later

  // Logs the fault and caches null; a corrected file is picked up only after ClearCache.
  auto fail = [&](const std::string& what) -> std::shared_ptr<TemplateRef::Definition> {
    Log::Error("template file " + file + ": " + what);
    cache[path] = nullptr;
    return nullptr;
  };
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) return fail("cannot be opened");
  std::stringstream text;
  text << in.rdbuf();
  if (in.bad()) return fail("cannot be read");
  std::shared_ptr<Json> json;
  try {
    json = std::make_shared<Json>(Json::parse(text.str()));
  } catch (const std::exception& e) {
    return fail(std::string("is not valid JSON (") + e.what() + ")");
  }
  // Checked once here, which lets BuildNode read fields without testing their types.
  if (auto error = Validate(*json, "", 0); !error.empty()) return fail(error);

  auto def = std::make_shared<TemplateRef::Definition>();
  def->Path = path;
  def->File = file;
  // The lambda shares ownership of the JSON, keeping it alive for as long as the definition and
  // without copying it.
  def->Build = [json](GameObject* parent) { return BuildNode(*json, parent, ""); };
  cache[path] = def;
  return def;
}

}  // namespace

// --- TemplateRef -------------------------------------------------------------------------------

TemplateRef TemplateRef::FromBuilder(std::string name, TemplateBuilder builder) {
  if (!builder) return {};
  // Never enters the store's maps, so only holders of the returned ref can build it. The name
  // serves for Path and error messages.
  auto def = std::make_shared<Definition>();
  def->Path = std::move(name);
  def->Build = std::move(builder);
  return TemplateRef(std::move(def));
}

bool TemplateRef::Valid() const { return _def && _def->Build && !_def->Broken; }

const std::string& TemplateRef::Path() const {
  // Gives an empty ref something lasting to return a reference to.
  static const std::string none;
  return _def ? _def->Path : none;
}

// Returns null for an invalid ref or a failed outermost build; a failed nested build throws
// instead.
GameObject* TemplateRef::Instantiate(GameObject* parent, bool active) const {
  if (!Valid()) return nullptr;
  // A copy inside another copy being built goes straight into its (inactive) parent.
  const bool nested = parent && !parent->activeInHierarchy() && parent->Root() == Staging();
  GameObject* holder = nested ? parent : Staging();
  // Children from this index on belong to this build. With 2 before and 5 after, the loop below
  // visits 4, 3 and 2, going down so that removing one does not shift those still to come.
  const std::size_t before = holder->ChildCount();
  GameObject* root = nullptr;
  std::string error;
  try {
    root = _def->Build(holder);
    if (!root) error = "the builder made nothing";
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (root && root->IsDestroyed()) root = nullptr;
  // Whatever the builder left in the holder besides the copy (or a failed build's parts) goes.
  for (std::size_t i = holder->ChildCount(); i-- > before;) {
    GameObject* extra = holder->Child(i);
    if (extra != root) {
      // Moving it to staging takes it out of a nested parent at once, whenever Destroy does its
      // work.
      extra->SetParent(Staging(), false);
      GameObject::Destroy(extra);
    }
  }
  if (!root) {
    // The enclosing build has to fail too, and its BuildNode calls must stop before using the
    // missing part.
    if (nested) throw std::invalid_argument(error);
    if (!_def->File.empty()) {
      // A file template is given up after one failure, so its error is logged once. A template
      // from code stays usable and may succeed on the next call.
      _def->Broken = true;
      Log::Error("template file " + _def->File + ": " + error);
    } else {
      Log::Error("template \"" + _def->Path + "\": " + error);
    }
    return nullptr;
  }
  root->SetActive(active);  // still inside the inactive holder: nothing wakes yet
  // Has to be the last step: the copy leaves the inactive tree here and can wake, so it must be
  // complete. A nested copy stays where it was built.
  if (!nested) root->SetParent(parent, false);
  return root;
}

// --- TemplateStore -----------------------------------------------------------------------------

std::string TemplateStore::Normalize(std::string_view path) {
  // Drops empty parts, so /props//cone/ becomes props/cone. An empty result means the path was
  // empty or refused, as props/../cone is.
  std::string out;
  std::size_t start = 0;
  while (start <= path.size()) {
    const auto slash = path.find('/', start);
    const std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos
                                                                                     : slash - start);
    if (!part.empty()) {
      if (part == "." || part == "..") return "";
      // The cast matters where char is signed: UTF-8 bytes above 0x7f would be negative and fail
      // the control character test.
      for (const char c : part)
        if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "";
      if (!out.empty()) out += '/';
      out += part;
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return out;
}

void TemplateStore::Register(const std::string& path, TemplateBuilder builder) {
  const std::string key = Normalize(path);
  if (key.empty() || !builder) {
    Log::Error("template store: cannot register \"" + path + "\" (empty or unsafe path, or no builder)");
    return;
  }
  // Registering a path again replaces its map entry with a new definition; refs found earlier keep
  // building the old one.
  auto def = std::make_shared<TemplateRef::Definition>();
  def->Path = key;
  def->Build = std::move(builder);
  CodeTemplates()[key] = std::move(def);
}

// A refused path normalises to an empty key, which Register never stores, so nothing is erased.
void TemplateStore::Unregister(const std::string& path) { CodeTemplates().erase(Normalize(path)); }

TemplateRef TemplateStore::Find(const std::string& path) {
  const std::string key = Normalize(path);
  if (key.empty()) return {};
  // A code template hides a file at the same path, and that file is not even read.
  if (auto it = CodeTemplates().find(key); it != CodeTemplates().end()) return TemplateRef(it->second);
  auto def = LoadFile(key);
  // Without this test, a file whose build failed would yield a ref that cannot build.
  if (!def || def->Broken) return {};
  return TemplateRef(std::move(def));
}

// May read and validate a file and log its fault. True does not promise that a build will succeed.
bool TemplateStore::Has(const std::string& path) { return Find(path).Valid(); }

GameObject* TemplateStore::Instantiate(const std::string& path, GameObject* parent, bool active) {
  // An unknown path gives an empty ref, whose Instantiate returns null.
  return Find(path).Instantiate(parent, active);
}

// Also forgets unusable and broken files, so the next Find reads them afresh. Refs already handed
// out keep their old definition.
void TemplateStore::ClearCache() { FileTemplates().clear(); }

void TemplateStore::Clear() {
  ClearCache();
  CodeTemplates().clear();
}

}  // namespace engine

#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

/// Builds the object tree of a template under `parent` and returns its root.
using TemplateBuilder = std::function<GameObject*(GameObject* parent)>;

/// A template by reference: something that builds a fresh copy of an object tree.
class TemplateRef {
public:
  /// An empty reference (builds nothing).
  TemplateRef() = default;
  /// A template that is not in the store (scene set-up code handing a builder to a pool).
  static TemplateRef FromBuilder(std::string name, TemplateBuilder builder);

  /// Whether it names a template that can be built.
  bool Valid() const;
  /// Same as Valid.
  explicit operator bool() const { return Valid(); }
  /// The store path or the name it was made with.
  const std::string& Path() const;
  /// Builds a copy under `parent` (nullptr: the scene root) with its own active flag set to
  /// `active` (whatever the template says). The tree is built
  /// inactive and placed first, so its components wake only once it stands where it belongs.
  /// Returns nullptr, with one log line, when building fails.
  GameObject* Instantiate(GameObject* parent = nullptr, bool active = true) const;
  /// Identity of the template (equal for refs to the same registration).
  const void* Key() const { return _def.get(); }
  /// Whether both name the same template.
  bool operator==(const TemplateRef& o) const { return _def == o._def; }

  /// What a reference names (template_store.cpp).
  struct Definition;

private:
  friend class TemplateStore;
  explicit TemplateRef(std::shared_ptr<Definition> def) : _def(std::move(def)) {}
  std::shared_ptr<Definition> _def;
};

/// The built-in template store: templates by "/"-separated path ("Level_12", "Flags/de"), each
/// registered by code as a builder or read from a JSON file `<content>/templates/<path>.json`
/// (format in docs/tweens.md). Code registrations come first. A file is read once; an unreadable
/// or invalid one gives one log line naming the file and the fault and then counts as missing.
class TemplateStore {
public:
  /// Folder of the JSON templates inside the content directory.
  static constexpr const char* kFolder = "templates";

  /// Registers (or replaces) a template built by code.
  static void Register(const std::string& path, TemplateBuilder builder);
  /// Removes a code template (files stay).
  static void Unregister(const std::string& path);
  /// Whether the path names a usable template.
  static bool Has(const std::string& path);
  /// The template at `path`; an invalid ref when there is none.
  static TemplateRef Find(const std::string& path);
  /// Builds a copy of the template at `path` under `parent`; nullptr when there is none.
  static GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr, bool active = true);
  /// The path with empty segments dropped ("/A//B/" → "A/B"); "" when it is empty or unsafe
  /// ("..", ".", backslashes, control characters: paths may come from outside data).
  static std::string Normalize(std::string_view path);
  /// Forgets the files read so far (content changed, or tests).
  static void ClearCache();
  /// Forgets the code registrations as well.
  static void Clear();
};

}  // namespace engine

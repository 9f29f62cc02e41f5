#pragma once
#include "game/framework/component_base.hpp"

namespace Toval {

/// Build-time hook of the phone build; nothing to do on the desktop.
class TovalScripts : public ComponentBase {
public:
  void WriteAndroidManifest() {}
};

}  // namespace Toval

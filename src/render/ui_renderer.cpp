#include "render/ui_renderer.hpp"

#include <imgui.h>

#include <filesystem>

#include "engine/log.hpp"
#include "render/gl_window.hpp"
#include "render/sprite_library.hpp"
#include "render/ui_draw_data.hpp"

namespace render {
namespace {
// Where Debian's fonts-dejavu-core puts its fonts; the first one present is used.
const char* kFontCandidates[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}  // namespace

UiRenderer::UiRenderer() = default;

UiRenderer::~UiRenderer() {
  if (!_ready) return;
  _draw.reset();
  ImGui::DestroyContext();
}

bool UiRenderer::Init(GlWindow&) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no layout file next to the game
  io.LogFilename = nullptr;
  for (const char* path : kFontCandidates)
    if (std::filesystem::exists(path)) {
      // Rasterised large once; texts scale it down, which keeps them crisp at usual sizes.
      _font = io.Fonts->AddFontFromFileTTF(path, 64.0f);
      if (_font) {
        _fontPath = path;
        break;
      }
    }
  if (!_font) {
    engine::Log::Warning("ui: no DejaVu font found (package fonts-dejavu-core); using the built-in font");
    _font = io.Fonts->AddFontDefault();
  }
  // The atlas goes to the GPU now; ImGui's own copies of its pixels (alpha and RGBA, several
  // megabytes for a 64 px font) are not needed after that.
  _draw = std::make_unique<UiDrawData>();
  if (!_draw->Init()) {
    engine::Log::Error("ui: the UI's GL programs, buffers or font texture cannot be made");
    _draw.reset();
    ImGui::DestroyContext();
    return false;
  }
  io.Fonts->ClearTexData();
  SpriteLibrary::SetFont(_font);
  _ready = true;
  return true;
}

ImDrawList* UiRenderer::Begin(int width, int height) {
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DeltaTime = 1.0f / 60.0f;
  ImGui::NewFrame();
  return ImGui::GetBackgroundDrawList();
}

void UiRenderer::End() {
  ImGui::Render();
  if (const ImDrawData* data = ImGui::GetDrawData()) _draw->Draw(*data);
}

}  // namespace render

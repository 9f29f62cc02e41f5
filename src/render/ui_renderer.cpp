#include "render/ui_renderer.hpp"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <filesystem>

#include "engine/log.hpp"
#include "render/gl_window.hpp"
#include "render/sprite_library.hpp"

namespace render {
namespace {
// Where Debian's fonts-dejavu-core puts its fonts; the first one present is used.
const char* kFontCandidates[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}  // namespace

UiRenderer::~UiRenderer() {
  if (!_ready) return;
  ImGui_ImplOpenGL3_Shutdown();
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
  if (!ImGui_ImplOpenGL3_Init("#version 330")) {
    engine::Log::Error("ui: ImGui's OpenGL 3 backend cannot start");
    ImGui::DestroyContext();
    return false;
  }
  // The atlas goes to the GPU now; ImGui's own copies of its pixels (alpha and RGBA, several
  // megabytes for a 64 px font) are not needed after that.
  if (!ImGui_ImplOpenGL3_CreateDeviceObjects()) {
    engine::Log::Error("ui: ImGui's OpenGL 3 backend cannot build its font texture");
    ImGui_ImplOpenGL3_Shutdown();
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
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  return ImGui::GetBackgroundDrawList();
}

void UiRenderer::End() {
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace render

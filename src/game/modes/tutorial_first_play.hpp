#pragma once
#include <vector>

#include "engine/handle.hpp"
#include "engine/ui/text.hpp"
#include "game/framework/component_base.hpp"

/// A paged first-play panel over the level's intro: NEXT shows the next page, and passing the last
/// one hides the panel and starts the run.
class TutorialFirstPlay : public Toval::ComponentBase {
public:
  /// The panel; it covers the intro while shown.
  engine::Handle<engine::GameObject> Panel;
  /// The pages, in order.
  std::vector<engine::Handle<engine::GameObject>> TutorialList;
  /// The caption of the next button: "NEXT", and "PLAY" on the last page.
  engine::Handle<engine::ui::Text> TxtNext;

  /// Shows the panel on its first page.
  virtual void Show();
  /// The next page, or past the last one: the panel hides and the run starts.
  void OnClickNext();
  /// Whether the panel is up.
  bool IsShown() const;
  /// The page shown now (0 for the first), −1 while hidden.
  int Page() const;

  bool WantsUpdate() const override { return false; }

protected:
  /// The page that the next press shows.
  int _index = 0;

private:
  void ShowPage(int page);
};

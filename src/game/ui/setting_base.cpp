/*
 * Steps a stored choice round its list. Show reads the store, while a click changes the index and
 * goes through Check, which displays, stores and then announces it.
 */
#include "game/ui/setting_base.hpp"

#include "engine/ui/text.hpp"
#include "game/data/game_context.hpp"
#include "game/data/setting_callback.hpp"
#include "game/data/setting_data.hpp"

void SettingBase::Show() {
  _index = ReadIndex();
  // A stored value outside the list (an old or edited store) shows as the first choice.
  if (_index < 0 || _index >= Count()) _index = 0;
  Display();
}

void SettingBase::OnClickNext() {
  if (IsLocked()) return;
  // With three choices, Next goes from 2 to 0 and Prev from 0 to 2.
  _index = _index + 1 >= Count() ? 0 : _index + 1;
  Check();
}

void SettingBase::OnClickPrev() {
  if (IsLocked()) return;
  _index = _index - 1 < 0 ? Count() - 1 : _index - 1;
  Check();
}

void SettingBase::Check() {
  Display();
  // Writing comes before Notify, so listeners that read the setting find the new value.
  WriteIndex(_index);
  if (!GameContext::IsGameScene()) return;
  if (SettingCallback* cb = SettingCallback::Instance()) Notify(*cb);
}

void SettingBase::Display() {
  if (TxtControl) TxtControl->text = Label(_index);
}

int SettingOnOff::Count() const { return static_cast<int>(SettingData::OnOffList().size()); }

std::string SettingOnOff::Label(int index) const { return SettingData::OnOffList()[static_cast<std::size_t>(index)]; }

#pragma once
// The master rows the diamond multiplier offer reads: its countdown, its amount (with a fraction, to
// show it is truncated), the interstitial delay after its video, and its title.
#include <utility>

#include "data/ZnDataManagerModel.h"

namespace af::test {

inline void AddMultiplierRows(ZnDataManagerModel& m) {
  int32_t id = static_cast<int32_t>(m.ParameterList.size());
  for (auto [key, number] : {std::pair<const char*, float>{"multiply_gem_popup_countdown_time", 5.f},
                             {"multiply_gem_popup_value", 50.9f},
                             {"delay_reset_interstitial_timer_after_reward_item", 30.f}}) {
    ParameterEntity row{};
    row.Id = ++id;
    row.Keyword = key;
    row.Number = number;
    m.ParameterList.push_back(row);
  }
  WordEntity title{};
  title.Id = static_cast<int32_t>(m.WordList.size()) + 1;
  title.Keyword = "multiply_gem_reward_popup_title";
  title.Text = "More gems!";
  m.WordList.push_back(title);
}

}  // namespace af::test

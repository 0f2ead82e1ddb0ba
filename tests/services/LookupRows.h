/*
 * Each helper starts from a value-initialised record, so fields it does not set keep their
 * defaults, then copies in the id, keyword and value.
 */
#pragma once
// Master rows for the keyword-lookup tests, built in a line each.
#include <string>

#include "data/records/ParameterRecords.h"

namespace af::service_test {

inline ParameterEntity Parameter(int32_t id, std::string keyword, float number) {
  ParameterEntity e{};
  e.Id = id;
  e.Keyword = std::move(keyword);
  e.Number = number;
  return e;
}

inline WordEntity Word(int32_t id, std::string keyword, std::string text) {
  WordEntity e{};
  e.Id = id;
  e.Keyword = std::move(keyword);
  e.Text = std::move(text);
  return e;
}

// Keywords are not checked for repeats, so a list can hold enable_tutorial twice, with ids 1 and
// 3, to test which row wins.
inline ABTestEntity ABTest(int32_t id, std::string keyword, bool isTest) {
  ABTestEntity e{};
  e.Id = id;
  e.Keyword = std::move(keyword);
  e.IsTest = isTest;
  return e;
}

}  // namespace af::service_test

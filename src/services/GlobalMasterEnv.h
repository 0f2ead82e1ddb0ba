#pragma once
// Names of the master-data environments, and the remote-config key that delivers one of them.
#include <array>
#include <span>
#include <string_view>

namespace af {

struct GlobalMasterEnv {
  static constexpr std::string_view Key = "masterEnv";

  static constexpr std::string_view Dev = "dev";
  static constexpr std::string_view Stg = "stg";
  static constexpr std::string_view Prd = "prd";
  static constexpr std::string_view TestA = "testA";
  static constexpr std::string_view TestB = "testB";
  static constexpr std::string_view TestC = "testC";
  static constexpr std::string_view TestD = "testD";
  static constexpr std::string_view TestE = "testE";
  static constexpr std::string_view TestF = "testF";
  static constexpr std::string_view TestG = "testG";
  static constexpr std::string_view TestH = "testH";
  static constexpr std::string_view TestI = "testI";
  static constexpr std::string_view TestJ = "testJ";
  static constexpr std::string_view TestK = "testK";
  static constexpr std::string_view TestL = "testL";
  static constexpr std::string_view TestM = "testM";
  static constexpr std::string_view TestN = "testN";
  static constexpr std::string_view TestO = "testO";
  static constexpr std::string_view Ctrl = "Ctrl";

  // Every environment name (not Key), in the order above; the debug menu offers them in this order.
  static std::span<const std::string_view> All() {
    static constexpr std::array kAll{Dev,   Stg,   Prd,   TestA, TestB, TestC, TestD, TestE, TestF, TestG,
                                     TestH, TestI, TestJ, TestK, TestL, TestM, TestN, TestO, Ctrl};
    return kAll;
  }
};

}  // namespace af

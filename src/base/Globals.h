#pragma once
// The global accessors of the managers: GM (game manager), GD (data manager and its catalogue),
// GAM (audio manager).
namespace af {

class ZnGameManager;
class ZnDataManager;
class ZnDataManagerModel;
class ZnAudioManager;

struct GM {
  static ZnGameManager* I();
};

struct GD {
  static ZnDataManager* I();
  static ZnDataManagerModel& M();
};

struct GAM {
  // Creates the audio manager from its template when none exists yet.
  static ZnAudioManager* I();
};

}  // namespace af

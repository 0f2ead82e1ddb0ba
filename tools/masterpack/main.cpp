// masterpack: packs the readable master source into the files the content server serves, or with
// --check reports every problem of a source.
//
//   masterpack --source content/master --out build/content --settings config/settings.dev.json [--env prd]
//   masterpack --check --source content/master [--env prd]
#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "masterpack/MasterCheck.h"
#include "masterpack/MasterPack.h"
#include "masterpack/MasterSource.h"
#include "platform/codec/Scramble.h"
#include "platform/storage/BuildSettings.h"

namespace {

using namespace af;
using namespace af::masterpack;

// Flushed at the end so that the list is out before the caller writes its summary, which may go to
// another stream.
int Report(const std::vector<Problem>& problems, std::ostream& out) {
  for (const auto& p : problems) out << FormatProblem(p) << "\n";
  out.flush();
  return problems.empty() ? 0 : 1;
}

// Runs all three checks on each environment, even after problems in an earlier one, so a single
// run shows everything. CheckMeaning has to follow CheckContent, because it drops findings that
// are already in the list. The result is the exit status: 0 without problems, 1 with any.
int RunCheck(const std::string& source, const std::optional<std::string>& env) {
  std::vector<Problem> problems;
  const auto environments = LoadSource(source, env, problems);
  for (const auto& e : environments) {
    CheckStructure(e, problems);
    CheckContent(e, problems);
    CheckMeaning(e, problems);
  }
  Report(problems, std::cout);
  if (problems.empty()) {
    std::cout << "masterpack: no problems in " << environments.size() << " environment(s)\n";
    return 0;
  }
  std::cout << "masterpack: " << problems.size() << " problem(s)\n";
  return 1;
}

int RunPack(const std::string& source, const std::string& out, const std::string& settingsFile,
            const std::optional<std::string>& env) {
  // Settings and key are dealt with before the source is read, so a bad key fails at once and
  // without a long problem list.
  BuildSettings settings;
  // Load answers with an error text, and an empty one means success.
  if (auto error = settings.Load(settingsFile); !error.empty()) {
    std::cerr << "masterpack: " << error << "\n";
    return 1;
  }
  if (!settings.Has("master_scramble_key")) {
    std::cerr << "masterpack: " << settingsFile << " has no \"master_scramble_key\"\n";
    return 1;
  }
  auto key = Scramble::ParseKey(settings.Value("master_scramble_key"));
  if (!key) {
    std::cerr << "masterpack: " << settingsFile << ": \"master_scramble_key\": " << key.Error() << "\n";
    return 1;
  }

  std::vector<Problem> problems;
  const auto environments = LoadSource(source, env, problems);
  // Every environment is checked before the first is packed, so a structural problem in one keeps
  // all from being written. Content and meaning are not checked here; they don't block packing.
  for (const auto& e : environments) CheckStructure(e, problems);
  if (!problems.empty()) {
    // Nothing is written from a source the game would refuse or misread.
    Report(problems, std::cerr);
    std::cerr << "masterpack: " << problems.size() << " problem(s); nothing written\n";
    return 1;
  }
  // A failure ends the run at that environment; the files of those packed before it stay written.
  for (const auto& e : environments) {
    auto files = PackEnvironment(e, key.Value(), out);
    if (!files) {
      std::cerr << "masterpack: " << e.Name << ": " << files.Error() << "\n";
      return 1;
    }
    for (const auto& f : files.Value()) std::cout << "wrote " << f.string() << "\n";
  }
  return 0;
}

}  // namespace

// Exit status 0 means success, 1 a problem with the source, the settings or the writing, and 2 a
// pack call without its options. Bad arguments and --help leave inside CLI11_PARSE with the
// library's own status.
int main(int argc, char** argv) {
  CLI::App app{"Packs the master source into served master files, or checks it"};
  bool check = false;
  std::string source;
  std::string out;
  std::string settings;
  std::string env;
  app.add_flag("--check", check, "report every problem of the source and write nothing");
  app.add_option("--source", source, "the source folder, one folder per environment")->required();
  app.add_option("--out", out, "the content folder; files go to <out>/master/<env>/");
  app.add_option("--settings", settings, "the build settings file with \"master_scramble_key\"");
  app.add_option("--env", env, "only this environment");
  CLI11_PARSE(app, argc, argv);

  // An empty --env counts as not given, so all environments are taken.
  const std::optional<std::string> onlyEnv = env.empty() ? std::nullopt : std::optional<std::string>(env);
  // Decided before the test below, so --check works without --out and --settings and ignores them
  // if given.
  if (check) return RunCheck(source, onlyEnv);
  // Tested by hand rather than marked required, because only packing needs them.
  if (out.empty() || settings.empty()) {
    std::cerr << "masterpack: packing needs --out and --settings (or use --check)\n";
    return 2;
  }
  return RunPack(source, out, settings, onlyEnv);
}

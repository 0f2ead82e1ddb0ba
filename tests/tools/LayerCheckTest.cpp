// The include-direction check of CI: it passes on this tree and names every include that points up
// or sideways in a small planted tree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/ChildProcess.h"

namespace af::test {
namespace {

namespace fs = std::filesystem;

// The starting exit code of -1 equals neither 0 nor 1, the two results the tests look for.
struct Check {
  int ExitCode = -1;
  std::string Out;
};

// Runs the real script as a child process, sends its output to a temporary file and reads that
// back once the child has ended. The file name depends on the process id alone, so calls within
// one process must follow one another; separate test processes do not collide.
Check RunCheck(const fs::path& root) {
  const fs::path out = fs::temp_directory_path() / ("af-layers-" + std::to_string(::getpid()));
  Check c;
  c.ExitCode = af::testing::RunToEnd(
      "/usr/bin/python3",
      {(fs::path(ANTFEAST_SOURCE_DIR) / "scripts" / "check-layers").string(), "--root", root.string()}, out);
  c.Out = af::testing::ReadFile(out);
  fs::remove(out);
  return c;
}

// Builds a small source tree that obeys its layer order. Each test then either checks it as it
// stands or adds an offending file, so a failure can be traced to that addition.
class PlantedTree : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("af-layer-tree-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a run that crashed before TearDown may have left a folder of this
    // name.
    fs::remove_all(root_);
    // The order is read from the layers block of this document. An arrow goes from a lower folder
    // to a higher one, and a comma puts folders side by side: mid and side both sit above low and
    // may not include each other. The second line orders the folders inside src/top. The prose and
    // the cpp block, which also has an arrow, are there to be ignored.
    Write("docs/architecture.md",
          "Prose first.\n\n```layers\nsrc: low → mid, side → top\nsrc/top: a → b\n```\n\n```cpp\nnot: an → "
          "order\n```\n");
    Write("src/low/L.h", "#pragma once\n#include <vector>\n");
    Write("src/mid/M.h", "#include \"low/L.h\"\n");
    Write("src/side/S.h", "#include \"low/L.h\"\n");
    Write("src/top/a/A.h", "#include \"mid/M.h\"\n#include \"side/S.h\"\n");
    // B.h is never written, yet the tree must pass: the check judges the include path as text and
    // does not need the file to exist. The first include goes down from b to a, the second stays
    // in its own folder.
    Write("src/top/b/B.cpp", "#include \"top/a/A.h\"\n#include \"top/b/B.h\"\n");
  }
  void TearDown() override { fs::remove_all(root_); }
  // Creates missing parent folders, since ofstream does not, and replaces a file that already
  // exists.
  void Write(const std::string& rel, const std::string& text) {
    fs::create_directories((root_ / rel).parent_path());
    std::ofstream(root_ / rel) << text;
  }

  fs::path root_;
};

TEST(LayerCheck, TheTreePasses) {
  const Check c = RunCheck(ANTFEAST_SOURCE_DIR);
  EXPECT_EQ(c.ExitCode, 0) << c.Out;
}

TEST_F(PlantedTree, AOneWayTreePasses) {
  const Check c = RunCheck(root_);
  EXPECT_EQ(c.ExitCode, 0) << c.Out;
}

TEST_F(PlantedTree, NamesEachIncludeAgainstTheOrder) {
  struct Case {
    const char* file;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"src/low/L2.cpp", "#include \"low/L.h\"\n\n#include \"top/a/A.h\"\n",
       "src/low/L2.cpp:3: src/low includes \"top/a/A.h\", which is above it"},
      {"src/mid/M2.cpp", "#include \"side/S.h\"\n",
       "src/mid/M2.cpp:1: src/mid includes \"side/S.h\", which is beside it"},
      {"src/top/a/A2.cpp", "  #  include \"top/b/B.h\"\n",
       "src/top/a/A2.cpp:1: src/top/a includes \"top/b/B.h\", which is above it"},
  };
  for (const Case& c : cases) {
    Write(c.file, c.text);
    const Check run = RunCheck(root_);
    EXPECT_EQ(run.ExitCode, 1) << c.file;
    EXPECT_NE(run.Out.find(c.expected), std::string::npos) << run.Out;
    // Without this the offending file would stay in the tree, and the exit code of the next case
    // could be 1 because of the previous one.
    fs::remove(root_ / c.file);
  }
}

// The planted header includes nothing, so the failure comes from the folder alone: a new folder
// has to be given a place in the order before the check passes.
TEST_F(PlantedTree, AFolderOutsideTheOrderFails) {
  Write("src/newcomer/N.h", "#pragma once\n");
  const Check c = RunCheck(root_);
  EXPECT_EQ(c.ExitCode, 1);
  EXPECT_NE(c.Out.find("src/newcomer: not in the layer order of src"), std::string::npos) << c.Out;
}

}  // namespace
}  // namespace af::test

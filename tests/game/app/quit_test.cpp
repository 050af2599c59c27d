// Quitting while work runs beside the main thread: the program returns with every one of its
// threads joined, so nothing is left running into the exit handlers (which destroy the state of
// the libraries those threads use). The script ends while the simulated host's second sample ad
// is downloading its picture from the host's own server, a few frames apart.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "tests/support/thread_count.h"

namespace {

class QuitTest : public ::testing::TestWithParam<int> {};

TEST_P(QuitTest, DuringAPictureDownloadLeavesNoThreadRunning) {
  const int framesAfterRequest = GetParam();
  const auto script = std::filesystem::temp_directory_path() /
                      ("deckhand-quit-" + std::to_string(::getpid()) + "-" + std::to_string(framesAfterRequest) + ".txt");
  std::ofstream(script) << "pref \"Agree to the privacy policy\" Agreed\n"
                           "until 6 scene MainScene\n"
                           "key down N\nframes 2\nkey up N\n"
                           "until 2 active ADCanvasInfo.NativeAd true\n"
                           "tap ADCanvasInfo.AdCloseIcon\n"
                           "key down N\nframes 2\nkey up N\n"
                           "until 2 active ADCanvasInfo.NativeAd true\n"
                        << "frames " << framesAfterRequest << "\n";
  const int before = testsupport::ThreadsInProcess();
  std::vector<std::string> words = {"deckhand", "--headless", "--script", script.string(), "--host", "sim", "--lang", "en"};
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  EXPECT_EQ(deckhand::RunProgram(static_cast<int>(words.size()), argv.data()), 0);
  EXPECT_EQ(testsupport::ThreadsInProcessOnceSettled(before), before);
  std::filesystem::remove(script);
}

INSTANTIATE_TEST_SUITE_P(FramesAfterTheRequest, QuitTest, ::testing::Values(0, 1, 3),
                         [](const ::testing::TestParamInfo<int>& info) { return "frames" + std::to_string(info.param); });

}  // namespace

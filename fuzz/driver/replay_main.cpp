// A stand-in for libFuzzer's main in builds without clang (the test and sanitizer builds): it
// replays every input of the corpus folders and files given, then feeds a fixed number of
// mutations of them, so that CI runs each fuzz target briefly and the same way every time.
//
//   TARGET [-runs=N] [-seed=S] [-dict=FILE] [-max_len=BYTES] CORPUS_DIR_OR_FILE...
//
// Mutations: flips and replaced bytes, inserted or removed runs, dictionary words put in,
// pieces of another input spliced in. A fault ends the process as it would under libFuzzer (the
// sanitizers report it). With -keep_last=1 each mutated input is first written to
// crash-replay-last in the working folder, so that the one that crashed can be replayed.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::string;

bool ReadFile(const std::filesystem::path& p, Bytes& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// libFuzzer's dictionary format: name="value" lines with \\, \" and \xNN escapes.
std::vector<Bytes> ReadDictionary(const std::filesystem::path& p) {
  std::vector<Bytes> words;
  std::ifstream in(p);
  std::string line;
  while (std::getline(in, line)) {
    std::size_t open = line.find('"');
    std::size_t close = line.rfind('"');
    if (line.empty() || line[0] == '#' || open == std::string::npos || close <= open) continue;
    Bytes w;
    for (std::size_t i = open + 1; i < close; ++i) {
      if (line[i] != '\\' || i + 1 >= close) {
        w += line[i];
        continue;
      }
      char e = line[++i];
      if (e == 'x' && i + 2 < close) {
        w += static_cast<char>(std::stoi(line.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        w += e;
      }
    }
    words.push_back(w);
  }
  return words;
}

void Run(const Bytes& input) {
  // A copy of exactly the input's size, so that a read past its end is caught.
  std::vector<std::uint8_t> copy(input.begin(), input.end());
  LLVMFuzzerTestOneInput(copy.empty() ? nullptr : copy.data(), copy.size());
}

Bytes Mutate(const Bytes& base, const std::vector<Bytes>& corpus, const std::vector<Bytes>& dict, std::mt19937& rng,
             std::size_t maxLen) {
  Bytes s = base;
  auto pick = [&](std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  const int steps = 1 + static_cast<int>(pick(4));
  for (int step = 0; step < steps; ++step) {
    switch (pick(6)) {
      case 0:  // flip a bit
        if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1u << pick(8));
        break;
      case 1:  // replace a byte, often by one that matters to text formats
        if (!s.empty()) {
          static const char kSpecial[] = "\0\n\r\\ \"{}[]:,-.0123456789eE";
          s[pick(s.size())] = pick(2) ? kSpecial[pick(sizeof kSpecial - 1)] : static_cast<char>(pick(256));
        }
        break;
      case 2:  // insert a run of one byte
        s.insert(pick(s.size() + 1), 1 + pick(8), static_cast<char>(pick(256)));
        break;
      case 3:  // remove a run
        if (!s.empty()) {
          std::size_t at = pick(s.size());
          s.erase(at, 1 + pick(std::min<std::size_t>(16, s.size() - at)));
        }
        break;
      case 4:  // a dictionary word
        if (!dict.empty()) s.insert(pick(s.size() + 1), dict[pick(dict.size())]);
        break;
      default:  // a piece of another input
        if (!corpus.empty()) {
          const Bytes& other = corpus[pick(corpus.size())];
          if (!other.empty()) {
            std::size_t from = pick(other.size());
            s.insert(pick(s.size() + 1), other.substr(from, 1 + pick(other.size() - from)));
          }
        }
    }
  }
  if (s.size() > maxLen) s.resize(maxLen);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  long runs = 0;
  unsigned seed = 1;
  std::size_t maxLen = 4096;
  bool keepLast = false;
  std::vector<Bytes> dict, corpus;
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* flag) { return a.substr(std::string(flag).size()); };
    if (a.rfind("-runs=", 0) == 0) runs = std::stol(value("-runs="));
    else if (a.rfind("-seed=", 0) == 0) seed = static_cast<unsigned>(std::stoul(value("-seed=")));
    else if (a.rfind("-max_len=", 0) == 0) maxLen = std::stoul(value("-max_len="));
    else if (a.rfind("-keep_last=", 0) == 0) keepLast = value("-keep_last=") == "1";
    else if (a.rfind("-dict=", 0) == 0) dict = ReadDictionary(value("-dict="));
    else if (!a.empty() && a[0] == '-') std::fprintf(stderr, "fuzz replay: %s is ignored here\n", a.c_str());
    else {
      std::filesystem::path p = a;
      std::vector<std::filesystem::path> files;
      if (std::filesystem::is_directory(p)) {
        for (auto& e : std::filesystem::directory_iterator(p)) {
          if (e.is_regular_file()) files.push_back(e.path());
        }
        std::sort(files.begin(), files.end());
      } else {
        files.push_back(p);
      }
      for (auto& f : files) {
        Bytes b;
        if (!ReadFile(f, b)) {
          std::fprintf(stderr, "fuzz replay: cannot read %s\n", f.string().c_str());
          return 1;
        }
        corpus.push_back(std::move(b));
        names.push_back(f.string());
      }
    }
  }
  for (std::size_t i = 0; i < corpus.size(); ++i) Run(corpus[i]);
  std::mt19937 rng(seed);
  if (corpus.empty()) corpus.push_back(Bytes());
  for (long n = 0; n < runs; ++n) {
    Bytes input = Mutate(corpus[std::uniform_int_distribution<std::size_t>(0, corpus.size() - 1)(rng)], corpus, dict,
                         rng, maxLen);
    if (keepLast) {
      std::ofstream("crash-replay-last", std::ios::binary).write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    Run(input);
  }
  std::printf("fuzz replay: %zu corpus inputs and %ld mutations (seed %u) ran clean\n", names.size(), runs, seed);
  return 0;
}

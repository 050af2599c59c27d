// Feeds the simulated host's settings reader (`--host-config`) hostile files, then lets a real
// simulated host built on what it read answer every request it serves from them: the channel
// record, each picture slot (the picture files are read), the privacy text and the packages.
// A data error is the expected outcome of a bad file; anything else is a fault.
//
// Input: the file's bytes. The picture paths it names are read as the game would read them, so
// the dictionary offers a few real files and things that are not files.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/engine_setup.h"
#include "app/host_sim/sim_host_config.h"
#include "app/host_sim/sim_host_link.h"
#include "engine/core/data_error.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "host/client_ide.h"

namespace {

namespace fs = std::filesystem;

fs::path folder;

void Setup() {
  engine::Log::SetConsoleEnabled(false);
  engine::Resources::SetAssetsDir(DECKHAND_ASSETS_DIR);
  deckhand::InstallEngine(deckhand::EngineMode::Headless);
  char pattern[] = "/tmp/deckhand-host-config-fuzz-XXXXXX";
  const char* dir = mkdtemp(pattern);
  if (!dir) {
    std::perror("mkdtemp");
    std::abort();
  }
  folder = dir;
  // Picture files beside the settings, named as relative paths would name them.
  fs::copy_file(fs::path(DECKHAND_ASSETS_DIR) / "sprites" / "ui" / "Coin.png", folder / "coin.png",
                fs::copy_options::overwrite_existing);
  fs::create_directory(folder / "dir");
  std::ofstream(folder / "empty.png");
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(folder, ec);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (Setup(), true);
  (void)ready;
  const fs::path file = folder / "host.json";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  deckhand::SimHostConfig config;
  try {
    config = deckhand::SimHostConfig::Load(file.string());
  } catch (const engine::DataError&) {
    return 0;  // refused with the file and the key named
  }

  {
    deckhand::SimHostLink host(config);
    host.Send(deckhand::ClientIde::ChannelInfo, "");
    host.Send(deckhand::ClientIde::YsclVal, "");
    host.Send(deckhand::ClientIde::ABPath, "");
    int asked = 0;
    for (const auto& [slot, path] : config.pictures) {
      if (++asked > 8) break;
      host.Send(deckhand::ClientIde::Img, std::to_string(slot));
    }
    host.Send(deckhand::ClientIde::Img, "0");
    std::size_t answered = 0;
    host.receiver = [&answered](const engine::HostMessage& m) { answered += m.method.size() + m.payload.size(); };
    host.DeliverQueued();
    if (answered == 0) {
      std::fprintf(stderr, "host config fuzz: the simulated host answered nothing\n");
      std::abort();
    }
  }
  engine::World::Instance().Frame(1.0f / 60);
  return 0;
}

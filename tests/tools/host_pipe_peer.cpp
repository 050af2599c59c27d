// A stand-in for a host in another process, for the pipe link's tests. It speaks the line
// protocol of docs/host-protocol.md on its standard input and output.
//   host_pipe_peer echo FILE   writes every line it receives to FILE and answers each with
//                              "callYSVal " + the received line's text, unchanged; "bye" ends it
//   host_pipe_peer flood       sends an oversized line, a good one, a malformed one and a last
//                              one without a line end, then closes its output
//   host_pipe_peer deaf        closes both ends at once and waits a little
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "echo" && argc > 2) {
    std::ofstream record(argv[2], std::ios::binary);
    std::string line;
    while (std::getline(std::cin, line)) {
      record << line << '\n';
      record.flush();
      if (line == "bye") break;
      std::size_t space = line.find(' ');
      std::cout << "callYSVal " << (space == std::string::npos ? "" : line.substr(space + 1)) << '\n';
      std::cout.flush();
    }
    return 0;
  }
  if (mode == "flood") {
    std::cout << "callYSVal " << std::string((16u << 20) + 10, 'x') << '\n';
    std::cout << "callMsg after\n";
    std::cout << "callMsg bad\\q\n";
    std::cout << "callFail last";
    std::cout.flush();
    return 0;
  }
  if (mode == "deaf") {
    close(STDIN_FILENO);
    close(STDOUT_FILENO);
    sleep(2);
    return 0;
  }
  std::cerr << "usage: host_pipe_peer echo FILE | flood | deaf\n";
  return 2;
}

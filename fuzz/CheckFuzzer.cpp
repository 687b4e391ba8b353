// The published manifest through the whole of check: the installed manifest
// names an update server, and every request of the process reaches a server
// on loopback that answers with the input.
//
// Input: the response, then one options byte. A response that starts with
// "HTTP/" is sent as it stands (status, headers, redirects, broken framing);
// any other is the body of a 200 response. Options: bit 0 the code page 936
// instead of 65001, bit 1 a body without a declared length.
#include <cstdlib>
#include <mutex>
#include <string>

#include "FuzzSupport.h"
#include "LoopbackServer.h"
#include "provider/Exports.h"

namespace {

constexpr char kInstalled[] =
    "<?xml version=\"1.0\" ?>\n"
    "<update version=\"1.0.0.1\" url=\"http://update.fenlow-games.example\" info=\"/lorvane/manifest.xml\">\n"
    "<files />\n</update>\n";

std::mutex g_mutex;
std::string g_response;

provider_test::LoopbackServer& Server() {
  static auto* server = new provider_test::LoopbackServer([](provider_test::Connection& connection) {
    std::string response;
    {
      std::lock_guard<std::mutex> lock(g_mutex);
      response = g_response;
    }
    connection.Send(response);
  });
  return *server;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::EnterScratchFolder("check", argc, argv);
  if (!fuzz::WriteWholeFile("Update.xml", kInstalled)) std::abort();
  // The server stands in for every host as the network's proxy: a redirect
  // to anywhere comes back to it, and no name needs resolving.
  setenv("http_proxy", ("http://127.0.0.1:" + std::to_string(Server().Port())).c_str(), 1);
  unsetenv("no_proxy");
  // A response that promises more than it sends ends with the connection.
  setenv("WINSIM_NET_TIMEOUT_MS", "2000", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Split input = fuzz::SplitOptions(data, size);
  fuzz::UseCodePageOf(input.options);
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_response = input.content.substr(0, 5) == "HTTP/"
                     ? std::string(input.content)
                     : provider_test::HttpResponse(200, input.content, (input.options & 2) == 0);
  }
  int error = 0x5A5A;
  const bool same = check(&error);
  // The export's contract: 0 unless it failed, and a failure answers false.
  if (error != 0 && error != -1) std::abort();
  if (same && error != 0) std::abort();
  return 0;
}

// The browser program: the kit on the web host, in the program's folder
// (IndexedDB beside the preloaded delivered files), then the program itself.
#include <cstdio>

#include "app/main.h"
#include "kit/host.h"
#include "kit/web/web_host.h"

int main() {
  std::unique_ptr<kit::Host> host = kit::makeWebHost();
  kit::setHost(host.get());
  if (!kit::web::enterProgramFolder(kit::web::kDeliveredDir, kit::web::kSaveDir)) {
    std::puts("cannot enter the program's folder");
  }
  fp::main();
}

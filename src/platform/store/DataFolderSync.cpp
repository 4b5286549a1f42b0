#include "platform/store/DataFolderSync.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace rwd {

void dataFolderWritten() {
#if defined(__EMSCRIPTEN__)
  // The page's script (web/pre.js) owns the copy: it knows when the last one has finished.
  EM_ASM({
    if (Module.syncDataFolder) Module.syncDataFolder();
  });
#endif
}

}  // namespace rwd

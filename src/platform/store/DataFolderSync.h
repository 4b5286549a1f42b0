#pragma once

namespace rwd {

// Told after each finished write into the data folder (a saved value, a replay). On a desktop
// the file system keeps what was written and this does nothing; in a browser the data folder
// lives in memory over the page's IndexedDB, and this copies it there (one copy at a time,
// another after it when more was written meanwhile), so a closed tab or a reload loses nothing
// that was saved.
void dataFolderWritten();

}  // namespace rwd

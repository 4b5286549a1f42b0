#pragma once
#include <memory>
#include <string>

namespace rwd {

// Holds the data folder for this copy of the game while it runs: saved progress, settings,
// replays and the ghost are read, changed and written back by one copy only. The hold is an
// advisory lock on "runwaydock.lock" in the folder, which the system drops when the holder ends
// however it ends, so a lock file left by a copy that crashed is taken over; the file holds the
// holder's process id for the message a second copy gives.
class DataFolderLock {
 public:
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  enum class Result { Held, InUse, Unavailable };
  // Takes the folder (making it when missing). InUse: another copy holds it, and `message`
  // says which; Unavailable: no lock can be had there (a read-only folder, say), `message` says
  // why, and the game goes on without one (the store then keeps progress in memory anyway).
  static Result acquire(const std::string& dataDir, std::unique_ptr<DataFolderLock>& out, std::string& message);

  static constexpr const char* kFileName = "runwaydock.lock";

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace rwd

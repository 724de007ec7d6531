// Linked into a harness whose inputs make the code under test save files:
// the files live in a throwaway folder, so what a crash would keep of them
// does not matter, and waiting for the disk on every input only slows the
// fuzzing down. These take the place of the C library's calls for the
// whole process (Qt's saves included): the caller still makes the call and
// gets its usual answer for an open or a closed descriptor, only the data
// stays in the page cache.
#include <fcntl.h>
#include <unistd.h>

namespace {
int no_sync(int fd) { return ::fcntl(fd, F_GETFD) == -1 ? -1 : 0; }  // EBADF as the real call
}  // namespace

extern "C" int fsync(int fd) { return no_sync(fd); }
extern "C" int fdatasync(int fd) { return no_sync(fd); }

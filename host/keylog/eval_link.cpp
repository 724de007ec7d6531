#include "host/keylog/eval_link.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
constexpr int kSendSeconds = 5;

std::string errno_text(const std::string& what) { return what + ": " + std::strerror(errno); }

bool peer_is_this_user(int fd) {
  struct ucred cred {};
  socklen_t len = sizeof cred;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
  return cred.uid == getuid();
}
}  // namespace

EvalLink::~EvalLink() { close(); }

void EvalLink::close() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    close_partner_locked();
  }
  if (listen_fd_ >= 0) {
    ::close(listen_fd_);
    // Only our own socket: another simulator may have taken the name since.
    struct stat st {};
    if (::lstat(path_.c_str(), &st) == 0 && st.st_dev == dev_ && st.st_ino == ino_) ::unlink(path_.c_str());
  }
  if (lock_fd_ >= 0) ::close(lock_fd_);
  lock_fd_ = -1;
  listen_fd_ = -1;
}

std::string EvalLink::default_path(std::string& error) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) {
    error = "no XDG_RUNTIME_DIR for the evaluation link";
    return {};
  }
  std::string folder = std::string(runtime) + "/orvantis";
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    error = errno_text("cannot create " + folder);
    return {};
  }
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) {
    error = folder + " is not this user's folder";
    return {};
  }
  if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) {
    error = errno_text("cannot restrict " + folder);
    return {};
  }
  return folder + "/evallink";
}

bool EvalLink::listen(const std::string& path, std::string& error) {
  struct sockaddr_un addr {};
  if (path.empty() || path.size() >= sizeof addr.sun_path) {
    error = "bad socket path for the evaluation link: " + path;
    return false;
  }
  // The lock beside the socket is held for the link's life: a socket whose
  // lock is free was left behind by a simulator that ended.
  const std::string lock_path = path + ".lock";
  lock_fd_ = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock_fd_ < 0 || ::flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
    error = lock_fd_ < 0 ? errno_text("cannot open " + lock_path) : path + " is in use by another simulator";
    if (lock_fd_ >= 0) ::close(lock_fd_);
    lock_fd_ = -1;
    return false;
  }
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) {
    if (!S_ISSOCK(st.st_mode)) {
      error = path + " exists and is not a socket";
      close();
      return false;
    }
    ::unlink(path.c_str());
  }
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    error = errno_text("socket");
    close();
    return false;
  }
  // Made under a temporary name and moved into place once it listens with
  // its final mode, so that a partner never finds it half made.
  const std::string temp = path + ".new" + std::to_string(getpid());
  if (temp.size() >= sizeof addr.sun_path) {
    error = "socket path too long for the evaluation link: " + path;
    ::close(fd);
    close();
    return false;
  }
  ::unlink(temp.c_str());
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, temp.c_str(), temp.size() + 1);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::chmod(temp.c_str(), 0600) != 0 ||
      ::listen(fd, 4) != 0 || ::rename(temp.c_str(), path.c_str()) != 0) {
    error = errno_text("cannot listen at " + path);
    ::unlink(temp.c_str());
    ::close(fd);
    close();
    return false;
  }
  listen_fd_ = fd;
  path_ = path;
  if (::lstat(path.c_str(), &st) == 0) {
    dev_ = st.st_dev;
    ino_ = st.st_ino;
  }
  return true;
}

void EvalLink::close_partner_locked() {
  if (peer_fd_ >= 0) ::close(peer_fd_);
  peer_fd_ = -1;
  reader_ = EvalFrameReader{};
}

bool EvalLink::connected() {
  std::lock_guard<std::mutex> lock(mutex_);
  return peer_fd_ >= 0;
}

int EvalLink::watch_fd() {
  std::lock_guard<std::mutex> lock(mutex_);
  return peer_fd_ >= 0 ? peer_fd_ : listen_fd_;
}

EvalLink::Pump EvalLink::pump(int timeout_ms, const EvalFrameHandler& on_frame) {
  Pump out;
  if (listen_fd_ < 0) return out;
  int peer;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    peer = peer_fd_;
  }
  struct pollfd fds[1] = {};
  // One partner at a time: while one is connected, others wait in the backlog.
  fds[0].fd = peer >= 0 ? peer : listen_fd_;
  fds[0].events = POLLIN;
  if (::poll(fds, 1, timeout_ms) <= 0) return out;
  if (peer < 0) {
    int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return out;
    if (!peer_is_this_user(fd)) {
      ::close(fd);
      return out;
    }
    // A partner that stops reading is dropped instead of stalling the
    // calculator behind a full socket.
    struct timeval limit {};
    limit.tv_sec = kSendSeconds;
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    std::lock_guard<std::mutex> lock(mutex_);
    peer_fd_ = fd;
    out.activity = true;
    out.accepted = true;
    return out;
  }
  uint8_t buf[4096];
  ssize_t n = ::recv(peer, buf, sizeof buf, 0);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return out;
  if (n <= 0) {
    std::lock_guard<std::mutex> lock(mutex_);
    close_partner_locked();
    out.partner_closed = true;
    return out;
  }
  out.activity = true;
  // Frames are handed on outside the lock: a handler may send records.
  std::vector<std::pair<uint32_t, std::vector<uint8_t>>> frames;
  reader_.feed(buf, static_cast<size_t>(n), [&frames](uint32_t kind, const uint8_t* data, size_t len) {
    frames.emplace_back(kind, std::vector<uint8_t>(data, data + len));
  });
  for (auto& [kind, data] : frames)
    if (on_frame) on_frame(kind, data.data(), data.size());
  return out;
}

bool EvalLink::send_record(const uint8_t* record, size_t length) {
  std::vector<uint8_t> frame = eval_frame(kEvalFrameCommand, record, length);
  std::lock_guard<std::mutex> lock(mutex_);
  if (peer_fd_ < 0) return false;
  size_t done = 0;
  while (done < frame.size()) {
    ssize_t n = ::send(peer_fd_, frame.data() + done, frame.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::shutdown(peer_fd_, SHUT_RDWR);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

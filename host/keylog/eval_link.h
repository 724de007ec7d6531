#pragma once
// The link to an external evaluation program: a Unix-domain socket that only
// this user can reach, one partner at a time. The partner's frames come in
// as commands; records go out as frames of kind 3.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#include "host/keylog/eval_frames.h"

class EvalLink {
 public:
  EvalLink() = default;
  ~EvalLink();
  EvalLink(const EvalLink&) = delete;
  EvalLink& operator=(const EvalLink&) = delete;

  // $XDG_RUNTIME_DIR/orvantis/evallink; creates the folder with mode 0700.
  // Empty (with `error`) when there is no runtime folder.
  static std::string default_path(std::string& error);

  // Binds and listens at `path` (mode 0600). A stale socket there is
  // replaced; a live one (another simulator's) or anything else is an error.
  bool listen(const std::string& path, std::string& error);
  const std::string& path() const { return path_; }
  // Closes the partner and the socket and removes it from its folder.
  void close();

  struct Pump {
    bool activity = false;        // a partner connected or sent bytes
    bool accepted = false;        // a partner connected: watch_fd() changed
    bool partner_closed = false;  // the partner hung up: watch_fd() changed
  };
  // Waits up to `timeout_ms` for a partner or its bytes; accepts one partner
  // (a peer of another user is closed at once; a second one waits) and hands
  // its whole frames to `on_frame`.
  Pump pump(int timeout_ms, const EvalFrameHandler& on_frame);

  bool connected();
  // The descriptor whose readiness calls for the next pump: the partner's,
  // or the listening socket's while no partner is connected (-1 when
  // closed). An owner waits on it instead of polling.
  int watch_fd();
  // Sends one record as a frame of kind 3; false when no partner is
  // connected or the write fails. A failed partner is shut down, which its
  // descriptor reports as the end; the next pump drops it (so a watcher of
  // watch_fd() never watches a closed descriptor).
  bool send_record(const uint8_t* record, size_t length);

 private:
  void close_partner_locked();

  std::mutex mutex_;  // guards peer_ against senders on other threads
  int listen_fd_ = -1;
  int lock_fd_ = -1;
  int peer_fd_ = -1;
  std::string path_;
  uint64_t dev_ = 0, ino_ = 0;  // the socket file this link made
  EvalFrameReader reader_;
};

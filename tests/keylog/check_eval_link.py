#!/usr/bin/env python3
"""The evaluation link of a headless run: an owner-only socket; a partner's
capture keys return answer, status and screen records; in play mode keys
are paced to the firmware's key waits and reported when read; closing the
link ends the run with 0."""
import os
import socket
import stat
import struct
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, HERE)
from orvcheck import check, failures  # noqa: E402
import eval_oracle as O  # noqa: E402

PROBE = sys.argv[1]


def command(column, row):
    body = O.digit(column) + O.digit(row)
    rec = b"\x02" + body + O.checksum(body)
    return struct.pack("<II", 3, len(rec)) + rec


class Partner:
    def __init__(self, path):
        self.s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.s.settimeout(20)
        self.s.connect(path)
        self.buf = b""

    def record(self):
        while True:
            if len(self.buf) >= 8:
                kind, n = struct.unpack("<II", self.buf[:8])
                if len(self.buf) >= 8 + n:
                    rec, self.buf = self.buf[8:8 + n], self.buf[8 + n:]
                    return kind, rec
            data = self.s.recv(65536)
            if not data:
                return None, b""
            self.buf += data

    def quiet(self, seconds=0.5):
        """True when nothing arrives for a while."""
        self.s.settimeout(seconds)
        try:
            data = self.s.recv(65536)
        except socket.timeout:
            data = None
        self.s.settimeout(20)
        if data:
            self.buf += data
        return not data and not self.buf


def wait_for(path):
    for _ in range(200):
        if os.path.exists(path):
            return True
        time.sleep(0.05)
    return False


def events(trace):
    return [l for l in open(trace, encoding="utf-8").read().splitlines()
            if l.startswith("TEXT") and "echo" in l and "start region" not in l]


with tempfile.TemporaryDirectory() as tmp:
    sock, trace, docs = os.path.join(tmp, "S"), os.path.join(tmp, "t"), os.path.join(tmp, "D")
    env = dict(os.environ, ORVANTIS_EVAL_LINK=sock)
    args = [PROBE, "scene", "echo", "--documents", docs, "--clock", "virtual", "--timeout", "30",
            "--trace", trace, "--", "/a"]
    proc = subprocess.Popen(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        check(wait_for(sock), "the socket appears")
        mode = stat.S_IMODE(os.stat(sock).st_mode)
        check(stat.S_ISSOCK(os.stat(sock).st_mode) and mode == 0o600, "socket mode 0600 (got %o)" % mode)
        p = Partner(sock)
        # Play mode drops commands until the firmware first waits for a key:
        # ask again until the answer comes.
        for _ in range(40):
            p.s.sendall(command(7, 12))
            if not p.quiet(0.5):
                break
        kind, rec = p.record()
        check(kind == 3 and len(rec) == 52 and rec[:6] == b"\x0a0016C", "answer record: %r" % rec[:8])
        check(rec[-2:] == O.checksum(rec[1:-2]), "answer checksum")
        answer = rec
        p.s.sendall(command(5, 12))
        kind, rec = p.record()
        while rec[:1] == b"\x0a":  # late answers to the repeated asks
            check(rec == answer, "a repeated ask gets the same answer")
            kind, rec = p.record()
        check(rec[:1] == b"\x0c" and rec[-2:] == O.checksum(rec[1:-2]), "status record: %r" % rec[:8])
        p.s.sendall(command(6, 12))
        kind, rec = p.record()
        check(rec[:1] == b"\x0d" and len(rec) in (165897, 41481) and rec[-2:] == O.checksum(rec[1:-2]),
              "screen record of %d bytes" % len(rec))
        p.s.sendall(command(7, 10) + command(3, 2))  # F1 and EXE at once
        kind, rec = p.record()
        check(rec == O.key_record(6, 7, 10), "F1 read: %r" % rec)
        check(p.quiet(), "EXE was dropped: nothing more")
        p.s.sendall(command(3, 2))
        kind, rec = p.record()
        check(rec == O.key_record(6, 3, 2), "EXE read: %r" % rec)
        p.s.close()
        out, err = proc.communicate(timeout=30)
        check(proc.returncode == 0, "closing ends the run with 0 (%d: %s)" % (proc.returncode, err[:300]))
        ev = events(trace)
        check(len(ev) == 2 and " 7,10," in ev[0] and " 3,2," in ev[1], "trace holds F1 and EXE: %r" % ev)
        check(not os.path.exists(sock), "the socket is removed at the end")
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()

    # Nobody connects: the run gives up after its timeout with 3.
    r = subprocess.run([PROBE, "scene", "echo", "--documents", docs, "--clock", "virtual", "--timeout", "1"],
                       env=env, capture_output=True, timeout=30)
    check(r.returncode == 3, "no partner within the timeout: exit 3 (got %d)" % r.returncode)

if failures:
    sys.exit(1)
print("evaluation link: all checks passed")

#!/usr/bin/env python3
"""Stands between games and a kaldorant-server on loopback, and keeps all that passes.

It takes one port for both TCP (the leaderboard) and UDP (the rooms), prints "port N", and forwards each to the
server's port. What passes is appended to two files, one for each protocol, as it came. With --meddle it also sends
every datagram a second time a little later, a copy of it with one byte changed, and, a few seconds in, plays the
first game's datagrams so far again from a new socket, as an attacker on the path would.
"""
import argparse
import random
import selectors
import socket
import sys
import time

LARGEST_DATAGRAM = 65536
REPLAY_DELAY = 0.03
SESSION_REPLAY_AFTER = 2.0


def parse():
    parser = argparse.ArgumentParser()
    parser.add_argument("--server-port", type=int, required=True)
    parser.add_argument("--udp-record", required=True)
    parser.add_argument("--tcp-record", required=True)
    parser.add_argument("--meddle", action="store_true")
    parser.add_argument("--seconds", type=float, default=600, help="it stops by itself after that long")
    return parser.parse_args()


def open_ports():
    """A UDP and a TCP socket on one free port number."""
    for _ in range(50):
        udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        udp.bind(("127.0.0.1", 0))
        port = udp.getsockname()[1]
        tcp = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        tcp.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        try:
            tcp.bind(("127.0.0.1", port))
        except OSError:
            udp.close()
            tcp.close()
            continue
        tcp.listen(16)
        return udp, tcp, port
    sys.exit("no free port for both protocols")


class Tap:
    def __init__(self, options):
        self.options = options
        self.server = ("127.0.0.1", options.server_port)
        self.front, self.listener, self.port = open_ports()
        self.front.setblocking(False)
        self.listener.setblocking(False)
        self.udp_log = open(options.udp_record, "ab")
        self.tcp_log = open(options.tcp_record, "ab")
        self.selector = selectors.DefaultSelector()
        self.selector.register(self.front, selectors.EVENT_READ, ("front", None))
        self.selector.register(self.listener, selectors.EVENT_READ, ("accept", None))
        self.backs = {}  # game address -> socket toward the server
        self.later = []  # (due, socket, bytes, address)
        self.first_game = None
        self.first_seen = None
        self.first_sent = []
        self.session_replayed = False
        self.luck = random.Random(7)

    def send(self, sock, data, address):
        try:
            if address is None:
                sock.send(data)
            else:
                sock.sendto(data, address)
        except OSError:
            pass

    def pass_on(self, sock, data, address):
        self.udp_log.write(data)
        self.send(sock, data, address)
        if not self.options.meddle:
            return
        changed = bytearray(data)
        changed[self.luck.randrange(len(changed))] ^= self.luck.randrange(1, 256)
        self.send(sock, bytes(changed), address)
        self.later.append((time.monotonic() + REPLAY_DELAY, sock, data, address))

    def from_game(self, data, address):
        if address not in self.backs:
            back = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
            back.connect(self.server)
            back.setblocking(False)
            self.backs[address] = back
            self.selector.register(back, selectors.EVENT_READ, ("back", address))
            if self.first_game is None:
                self.first_game, self.first_seen = address, time.monotonic()
        if address == self.first_game and not self.session_replayed:
            self.first_sent.append(data)
        self.pass_on(self.backs[address], data, None)

    def replay_session(self):
        """The first game's connection, as it was recorded, from somebody else."""
        self.session_replayed = True
        stranger = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        stranger.connect(self.server)
        stranger.setblocking(False)
        self.selector.register(stranger, selectors.EVENT_READ, ("stranger", None))
        for index, data in enumerate(self.first_sent):
            self.later.append((time.monotonic() + 0.002 * index, stranger, data, None))
        print(f"replayed {len(self.first_sent)}", flush=True)

    def pump(self, source, target, key):
        try:
            data = source.recv(LARGEST_DATAGRAM)
        except OSError:
            data = b""
        if not data:
            for sock in (source, target):
                self.selector.unregister(sock)
                sock.close()
            return
        self.tcp_log.write(data)
        target.sendall(data)

    def turn(self):
        for key, _ in self.selector.select(timeout=0.005):
            kind, extra = key.data
            sock = key.fileobj
            if kind == "front":
                while True:
                    try:
                        data, address = sock.recvfrom(LARGEST_DATAGRAM)
                    except BlockingIOError:
                        break
                    self.from_game(data, address)
            elif kind == "back":
                while True:
                    try:
                        data = sock.recv(LARGEST_DATAGRAM)
                    except (BlockingIOError, ConnectionRefusedError):
                        break
                    self.pass_on(self.front, data, extra)
            elif kind == "stranger":
                try:
                    sock.recv(LARGEST_DATAGRAM)  # Whatever the server answers the stranger goes nowhere.
                except OSError:
                    pass
            elif kind == "accept":
                game, _ = sock.accept()
                server = socket.create_connection(self.server)
                self.selector.register(game, selectors.EVENT_READ, ("stream", server))
                self.selector.register(server, selectors.EVENT_READ, ("stream", game))
            elif kind == "stream":
                self.pump(sock, extra, key)
        now = time.monotonic()
        due = [item for item in self.later if item[0] <= now]
        self.later = [item for item in self.later if item[0] > now]
        for _, sock, data, address in due:
            self.send(sock, data, address)
        if (self.options.meddle and self.first_seen is not None and not self.session_replayed
                and now - self.first_seen > SESSION_REPLAY_AFTER):
            self.replay_session()
        self.udp_log.flush()
        self.tcp_log.flush()

    def run(self):
        print(f"port {self.port}", flush=True)
        end = time.monotonic() + self.options.seconds
        while time.monotonic() < end:
            self.turn()


if __name__ == "__main__":
    Tap(parse()).run()

#!/usr/bin/env python3
"""Hostile clients for a web server on the loopback, with a probe that measures how the server
answers everybody else meanwhile.

  hostile_clients.py slow PORT PATH [--connections 1000] [--seconds 30]
      holds that many connections open, each sending its head a byte every few seconds (a closed one
      is opened again);
  hostile_clients.py attacks PORT PATH [--connections 200] [--seconds 30]
      sends the requests that break limits (long lines, endless headers, large and endless bodies in
      every framing, compressed bodies, hundreds of ranges) from that many connections at once.

Meanwhile a probe asks for PATH every 50 ms on a new connection; at the end the script prints the
probe's worst and 99th-percentile time and when the worst one came, how many probes failed or were
answered with a 5xx, and how many hostile connections it opened. The probe runs in a process of its
own, with blocking sockets, so that what it measures is the server, not the event loop that drives
the hostile connections. Loopback only; every loop is bounded by --seconds.
"""
import argparse
import asyncio
import multiprocessing
import socket
import time

ATTACKS = [
    b"GET /" + b"a" * 100000 + b" HTTP/1.1\r\nHost: x\r\n\r\n",
    b"GET / HTTP/1.1\r\nHost: x\r\nX-Long: " + b"a" * 100000 + b"\r\n\r\n",
    b"GET / HTTP/1.1\r\nHost: x\r\n" + b"X-A: b\r\n" * 5000 + b"\r\n",
    b"POST /php/save_info.php HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
    b"Content-Length: 3000000000\r\n\r\n" + b"a" * 1000000,
    b"POST /php/save_info.php HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
    b"Transfer-Encoding: chunked\r\n\r\n" + (b"10000\r\n" + b"a" * 65536 + b"\r\n") * 40,
    b"POST /php/update_hints.php HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"
    + (b"10000\r\n" + b"a" * 65536 + b"\r\n") * 40,
    b"GET /php/get_leaders.php?cnt=1& HTTP/1.1\r\nHost: x\r\nContent-Length: 1000000\r\n\r\n" + b"a" * 1000000,
    b"POST /php/save_info.php HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
    b"Content-Encoding: gzip\r\nContent-Length: 1000000\r\n\r\n" + b"\x1f" * 1000000,
    b"POST /php/save_info.php HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n\r\n"
    + b"a" * 1000000,
    None,  # hundreds of ranges, made with the probe's path
]


def probe(port, path, start, seconds, results):
    request = f"GET {path} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n".encode()
    times, failures = [], 0
    while time.monotonic() < start + seconds:
        began = time.monotonic()
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=5) as connection:
                connection.sendall(request)
                answer = b""
                while chunk := connection.recv(65536):
                    answer += chunk
            status = int(answer.split(b" ", 2)[1]) if answer.startswith(b"HTTP/1.") else 0
            if status == 0 or status >= 500:
                failures += 1
        except (OSError, ValueError):
            failures += 1
        times.append((time.monotonic() - began, began - start))
        time.sleep(0.05)
    results.put((times, failures))


async def slow_client(port, end, opened):
    while time.monotonic() < end:
        try:
            reader, writer = await asyncio.open_connection("127.0.0.1", port)
            opened[0] += 1
            writer.write(b"GET / HTTP/1.1\r\nHost: x\r\n")
            while time.monotonic() < end:
                await asyncio.sleep(3)
                writer.write(b"X")
                await writer.drain()
                if reader.at_eof():
                    break
            writer.close()
        except OSError:
            await asyncio.sleep(0.1)


async def attacker(port, path, index, end, opened):
    ranges = f"GET {path} HTTP/1.1\r\nHost: x\r\nRange: bytes=".encode() + b",".join(
        f"{i}-{i}".encode() for i in range(500)) + b"\r\n\r\n"
    while time.monotonic() < end:
        attack = ATTACKS[index % len(ATTACKS)] or ranges
        index += 1
        try:
            reader, writer = await asyncio.open_connection("127.0.0.1", port)
            opened[0] += 1
            writer.write(attack)
            try:
                await asyncio.wait_for(writer.drain(), 2)
                await asyncio.wait_for(reader.read(65536), 2)
            except (OSError, asyncio.TimeoutError):
                pass
            writer.close()
        except OSError:
            await asyncio.sleep(0.05)


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mode", choices=["slow", "attacks"])
    parser.add_argument("port", type=int)
    parser.add_argument("path")
    parser.add_argument("--connections", type=int, default=None)
    parser.add_argument("--seconds", type=float, default=30)
    args = parser.parse_args()
    connections = args.connections or (1000 if args.mode == "slow" else 200)
    end = time.monotonic() + args.seconds
    opened = [0]
    if args.mode == "slow":
        clients = [slow_client(args.port, end, opened) for _ in range(connections)]
    else:
        clients = [attacker(args.port, args.path, i, end, opened) for i in range(connections)]
    results = multiprocessing.Queue()
    prober = multiprocessing.Process(target=probe, args=(args.port, args.path, time.monotonic(), args.seconds, results))
    prober.start()
    await asyncio.gather(*clients)
    times, failures = results.get()
    prober.join()
    worst, worst_at = max(times) if times else (0, 0)
    durations = sorted(took for took, _ in times)
    p99 = durations[int(len(durations) * 0.99)] if durations else 0
    print(f"probes {len(times)}  worst {worst * 1000:.1f} ms (at {worst_at:.1f} s)  p99 {p99 * 1000:.1f} ms  "
          f"failed/5xx {failures}  hostile connections opened {opened[0]}")


if __name__ == "__main__":
    asyncio.run(main())

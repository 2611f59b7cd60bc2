#!/usr/bin/python3
"""An independent world-stream server for the client's WebSocket tests (python3-websockets).

Prints one JSON line per event on standard output: {"port"} once listening, {"event":
"handshake"} with the headers and subprotocol of each connection, {"event": "message"} for
each text the client sends. Each connection gets a gzip byte snapshot; a "chat" command
is answered with a close 4001.
"""
import asyncio
import gzip
import json
import sys

import websockets

PROTOCOLS = ["veltara.world.v1.gzip", "veltara.world.v1"]


def report(**fields):
    print(json.dumps(fields, ensure_ascii=False, sort_keys=True), flush=True)


def snapshot(character_id):
    return {
        "type": "snapshot", "instance": "py:1", "sequence": 1, "tick": 7, "self": character_id,
        "map": {"id": "field", "name": "独立测试场"},
        "enter": [{"id": character_id, "hp": 10}],
    }


async def serve_one(socket, path=None):
    headers = socket.request_headers
    report(event="handshake", path=socket.path, subprotocol=socket.subprotocol,
           authorization=headers.get("Authorization", ""), build=headers.get("X-Client-Build", ""),
           offered=headers.get("Sec-WebSocket-Protocol", ""))
    character_id = socket.path.rsplit("=", 1)[-1]
    await socket.send(gzip.compress(json.dumps(snapshot(character_id)).encode()))
    try:
        async for message in socket:
            command = json.loads(message)
            report(event="message", command=command)
            if command.get("type") == "chat":
                await socket.close(code=4001, reason="retry")
    except websockets.ConnectionClosed:
        pass


async def main():
    async with websockets.serve(serve_one, "127.0.0.1", 0, subprotocols=PROTOCOLS) as server:
        report(port=server.sockets[0].getsockname()[1])
        await asyncio.Future()


if __name__ == "__main__":
    try:
        asyncio.run(main())
    except KeyboardInterrupt:
        sys.exit(0)

#!/usr/bin/env python3
"""Writes the small seed corpus of each fuzz target into fuzz/corpus/."""
from pathlib import Path

root = Path(__file__).resolve().parent.parent / "fuzz" / "corpus"

def record(texts):
    slots = [256, 256, 256, 256, 256, 256, 16]
    out = bytearray()
    for text, size in zip(texts, slots):
        data = text.encode()[: size - 1]
        out += bytes([len(data)]) + data + bytes(size - 1 - len(data))
    return bytes(out)

seeds = {
    "plane_rle_roundtrip": {
        "tile": b"\x03" + bytes.fromhex("00 11 55 88 00 22 55 99 00 33 66 99 00 44 77 99"),
        "runs": b"\x00" + b"\x07" * 300 + bytes(range(130)),
        "pairs": b"\x01" + bytes.fromhex("05 10 05 11 07 12 30 13 01 02 02 03 04 01 02 02 02 03"),
    },
    "plane_rle_decode": {
        "valid": b"\x03" + bytes.fromhex("04 00 00 84 11 22 33 44 00 02 55 82 66 77 00 81 88 03 99 00"),
        "empty-literal": b"\x00" + bytes.fromhex("80 00"),
        "cut": b"\x01" + bytes.fromhex("02 05 83 07"),
    },
    "hex_text": {
        "tile": b"\x01" + b"0123456789ABCDEF" * 4,
        "tile-crlf": b"\x01" + b"0" * 64 + b"\r\n",
        "map-zero": b"\x02" + b"0000",
        "map-mixed": b"\x42" + b"12ab0000FFFF7f7F",
        "map-bad": b"\x00" + b"0" * 508 + b"12G4",
    },
    "settings_record": {
        "record": record(["a.til", "a.map", "a.pal", "/art", "/art/a", "lvl1", "$D00"]),
        "short": bytes(100),
        "longer": record(["x"] * 7) + b"tail",
        "oversized-lengths": bytes([255]) * 1552,
    },
    "listing_writer": {
        "data": b"\x00\x04lvl1" + bytes(range(35)),
        "section": b"\x02\x00" + bytes(range(56)),
        "words": b"\x03\x00" + bytes(range(128)),
    },
    "listing_reader": {
        "tiles": b"\x00\r\nlvl1_XTileData:\r\n\r\n  .db $02,$55,$00,$02,$33,$00,$02,$0F,$00,$82,$00,$FF,$00\r\n"
                 b"lvl1_XTileData_end:",
        "groups": b"\x01lvl1_XMapData:\n  .db $10,$ab,$00\n\n  .db $10,$12,$00\nlvl1_XMapData_end:\n",
        "index": b"\x02\r\nlvl1_Map_0:\r\n\r\n  .db $00,$01,$02,$03,$04,$05,$06,$07\r\nlvl1Map_0_End:\r\n\r\n",
        "palette": b"\x03" + b"3F0126C0" * 8,
    },
}

for target, files in seeds.items():
    folder = root / target
    folder.mkdir(parents=True, exist_ok=True)
    for name, content in files.items():
        (folder / name).write_bytes(content)

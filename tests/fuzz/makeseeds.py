#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into tests/fuzz/corpus/NAME/.

Seeds are small valid inputs (and a few typical damages) from which the fuzzer starts; the
fuzzer's own finds stay in the build folder. Run from the repository's root."""
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def text(record, offset, capacity, value, length=None):
    data = value.encode("cp1252")[:capacity]
    record[offset] = len(data) if length is None else length
    record[offset + 1:offset + 1 + len(data)] = data


def payer(name, password=""):
    r = bytearray(448)
    text(r, 0, 40, name)
    text(r, 82, 30, "1 Main Street")
    text(r, 124, 16, "Springfield")
    text(r, 141, 2, "IL")
    text(r, 284, 10, "12-3456789")
    if password:
        text(r, 381, 12, password)
    r[446] = 1
    return bytes(r)


def payee(name, index, individual=False, nec=0.0, withheld=0.0, mortgage=0.0, size=1528):
    r = bytearray(1528)
    struct.pack_into("<i", r, 0, index)
    r[4] = 1 if individual else 0
    text(r, 5, 40, name)
    if individual:
        last, first = name.split(" ", 1)[-1], name.split(" ", 1)[0]
        text(r, 46, 20, last)
        text(r, 67, 20, first)
    text(r, 222, 11, "123-45-6789")
    text(r, 390, 25, "ACCOUNT-S")
    struct.pack_into("<d", r, 1192, nec)
    struct.pack_into("<d", r, 1208, withheld)
    struct.pack_into("<d", r, 440, mortgage)
    return bytes(r[:size])


def write(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def pair_input(choices, payer_bytes, payee_bytes):
    return bytes([choices]) + struct.pack("<H", len(payer_bytes)) + payer_bytes + payee_bytes


PAYEES = [payee("Acme Supply", 1, nec=1234.565, withheld=100.0),
          payee("Jane Doe", 2, individual=True, nec=600.0),
          payee("Bank Of Nowhere", 3, mortgage=3000.0)]

# payerfile: choices bit 0 read-only, bit 1 skip the prompt, bits 2-3 the prompt's answer
# (0 cancel, 1 wrong, 2-3 right), bit 4 add and delete a payee.
write("payerfile", "plain-three-payees", pair_input(0x10, payer("Acme"), b"".join(PAYEES)))
write("payerfile", "protected-right-password",
      pair_input(0x08, payer("Acme", "Q7xv2Lm"), b"".join(PAYEES[:2])))
write("payerfile", "protected-wrong-password",
      pair_input(0x04, payer("Acme", "Q7xv2Lm"), PAYEES[0]))
write("payerfile", "read-only", pair_input(0x01, payer("Acme"), b"".join(PAYEES)))
write("payerfile", "empty-payee-file", pair_input(0x10, payer("Acme"), b""))
damaged = bytearray(PAYEES[1])
damaged[5] = 0xFF   # a name length beyond its capacity
damaged[46] = 0xC8
write("payerfile", "damaged-lengths", pair_input(0x10, payer("Acme"), bytes(damaged) + b"\x00" * 700))

# transfer: two bytes giving the .PR20 length, the .PR20, then the .PE20 (1520-byte records).
def transfer_input(payer_bytes, payee_bytes):
    return struct.pack("<H", len(payer_bytes)) + payer_bytes + payee_bytes

write("transfer", "two-payees",
      transfer_input(payer("Acme", "Q7xv2Lm"),
                     payee("Acme Supply", 1, size=1520) + payee("Jane Doe", 2, True, size=1520)))
write("transfer", "empty-payee-file", transfer_input(payer("Acme"), b""))
write("transfer", "short-payer-partial-payee",
      transfer_input(payer("Acme")[:100], payee("Acme Supply", 1, size=1520)[:900]))

# reportproject: a one-report project (`make fuzz` adds the shipped resources/TaxForms.RAV).
write("reportproject", "one-report", b'''{"version": 1, "reports": [{"name": "Form1099NEC",
 "page": [8.5, 11], "form": "1099-NEC", "year": "2021",
 "items": [{"t": "box", "id": "1", "n": "1", "c": "Nonemployee compensation",
            "r": [0.5, 1.0, 2.0, 0.5], "dollar": true},
           {"t": "rule", "from": [0.5, 2.0], "to": [8.0, 2.0], "w": 1.0},
           {"t": "grid", "r": [0.5, 3.0, 4.0, 0.4], "cells": [["A", "1"], ["B", "2"]],
            "check": [0.05, 0.2, 0.1]}],
 "copies": [{"top": 0, "name": "Copy B", "for": "For Recipient"}],
 "fields": [{"name": "PayerName", "r": [0.6, 0.6, 3.0, 0.2]}]}]}''')

# settings: the program's settings file as it writes it.
write("settings", "full", b"""[Backup]
Path=/home/user/backup

[Offsets]
F1099NECVO=@ByteArray(\\0\\0\\0\\0\\0\\0\\xb0?)
F1099NECHO=@ByteArray(\\0\\0\\0\\0\\0\\0\\xb0\\xbf)
F1096VO=@ByteArray(\\0\\0\\0\\0\\0\\0\\0\\0)

[Printer]
Bin=Automatically Select
Collate=1
Copies=2
Duplex=1
Name=Office Laser
Orientation=1
Paper=Letter

[RecentFiles]
0=/home/user/Documents/PN1099/2021/Data/ACME.PE21
1=/home/user/Documents/PN1099/2021/Data/Q1 & Co.PE21
2=
""")
write("settings", "odd-values", b"""[Printer]
Copies=-7
Duplex=9
Orientation=x
Paper=\\x410\\x442

[Offsets]
F1096HO=@ByteArray(\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\x7f)
F1098VO=@Variant(\\0\\0\\0\\x87?\\x80\\0\\0)
""")

# validchars: the sets the program's fields use, and typical mistakes.
for i, rule in enumerate([b"[A..Z,a..z,0..9,!,@,#,$,%,&,(,),-,_,{,}, ,',']", b"[0..9]",
                          b"[0..9,-]", b"[]", b"[a..]", b"[..,,]", b"0..9", b"[z..a]"]):
    write("validchars", "rule-%d" % i, rule)

# snapshot: a report stream as the report layer writes it (see src/report/snapshot.h).
def ndr_text(s):
    data = s.encode("utf-8")
    return struct.pack("<I", len(data)) + data


def ndr_list(fonts, ops):
    out = struct.pack("<H", len(fonts))
    for family, size, style in fonts:
        out += ndr_text(family) + struct.pack("<dB", size, style)
    out += struct.pack("<I", len(ops))
    for op in ops:
        out += op
    return out


def op_text(font, x, y, s):
    return struct.pack("<BBHIdd", 0, 0, font, 0xff000000, x, y) + ndr_text(s)


def op_line(kind, x, y, x2, y2, width=0.01, dash=0):
    return struct.pack("<BBIIddddd", kind, dash, 0xff000000, 0, width, x, y, x2, y2)


def op_polygon(points):
    out = struct.pack("<BBIIdI", 3, 4, 0xff000000, 0xff808080, 0.0, len(points))
    for x, y in points:
        out += struct.pack("<dd", x, y)
    return out


def op_artwork(ident, x, y):
    return struct.pack("<BBidd", 4, 0, ident, x, y)


def snapshot(pages, artworks):
    body = bytearray()
    offset = 32

    def block(tag, payload):
        nonlocal offset
        at = offset
        data = tag + struct.pack("<I", len(payload)) + payload
        body.extend(data)
        offset += len(data)
        return at

    block(b"D", ndr_text("Form 1099-NEC") + struct.pack("<q", 1640995200000))
    art_offsets = [(ident, block(b"A", struct.pack("<i", ident) + ndr_text(key) + lst))
                   for ident, key, lst in artworks]
    page_offsets = [block(b"P", struct.pack("<idd", n, w, h) + lst)
                    for n, (w, h, lst) in enumerate(pages, 1)]
    index = b"".join(struct.pack("<Q", o) for o in page_offsets)
    index += b"".join(struct.pack("<IQ", i, o) for i, o in art_offsets)
    index_offset = block(b"X", index)
    header = b"PNNDR\r\n\x1a" + struct.pack("<IIQII", 1, 0, index_offset, len(page_offsets),
                                            len(art_offsets))
    return header + bytes(body)


FACE = ndr_list([("Arial", 6.0, 0)],
                [op_line(2, 0.5, 0.5, 7.5, 3.5), op_text(0, 0.6, 0.7, "PAYER'S name"),
                 op_line(1, 0.5, 1.0, 8.0, 1.0, 0.02, 1)])
PAGE = ndr_list([("Courier New", 12.0, 0), ("Arial", 9.0, 1)],
                [op_artwork(1, 0.0, 0.0), op_text(0, 0.6, 1.0, "ACME SUPPLY \u00e9"),
                 op_text(1, 3.0, 2.0, "1,234.57"), op_polygon([(1, 7), (2, 7), (1.5, 8)]),
                 op_line(2, 1, 6, 0.02, 0.13)])
write("snapshot", "two-pages-one-face",
      snapshot([(8.5, 11.0, PAGE), (11.0, 8.5, PAGE)], [(1, "Form1099NEC", FACE)]))
write("snapshot", "one-empty-page", snapshot([(8.5, 11.0, ndr_list([], []))], []))

# payeecsv: payee files as spreadsheets write them.
write("payeecsv", "comma", b"PayeeName,Address1,City,State,ZipCode,SSN_IDNum,F1099NEC1\r\n"
      b"Acme Supply,1 Main St,Springfield,IL,62701,12-3456789,1234.50\r\n"
      b"\"Doe, Jane\",\"2 \"\"Oak\"\" Ave\",Peoria,il,61602,123-45-6780,\"$1,000.00\"\r\n")
write("payeecsv", "semicolon-individual",
      b"\xef\xbb\xbfIndividual;LastName;FirstName;SSN_IDNum;F1099R1;F1099R7;F1099S1\n"
      b"X;Lee;Ann;123-45-6780;500;7;\n"
      b"yes;Caf\xc3\xa9;Bob;987-65-4321;;;2021-03-04\n")
write("payeecsv", "problems", b"PayeeName,F1099NEC1,Bogus\nA,-5,1\n\"unclosed,2\n")

# updatedescription: the update description the server offers.
write("updatedescription", "update.txt",
      b"[PN10992021]\r\nVersion=2021.02\r\n"
      b"SHA256=9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08\r\n")
write("updatedescription", "odd", b"; comment\n[pn10992021]\n  version = \"2021.5\"\nSHA256=xyz\n[Other]\nVersion=9\n")

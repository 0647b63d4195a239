#!/usr/bin/env python3
"""A stand-in for the desktop's speech service: it answers speech-dispatcher's text protocol on a
Unix socket, as far as a client that sets its name, language and priority, speaks and cancels
needs, and writes each text it is asked to speak to a file, one a line, "<cancel>" for each
request to stop speaking, "<language CODE>" for each language it is told to speak, "<rate N>" for
each rate it is given and "<icon NAME>" for each sound icon it is asked to play. With --silent it is a service that has
gone silent: it takes every connection and never reads from it or answers.
Usage: fake_speech_service.py SOCKET SPOKEN_FILE [--silent]   (runs until killed)"""
import os
import socket
import sys
import threading

sock_path, spoken_path = sys.argv[1], sys.argv[2]
silent = sys.argv[3:] == ["--silent"]


def serve(conn):
    try:
        converse(conn)
    except OSError:  # the client went away without a word (its process ended)
        pass


def converse(conn):
    spoken = open(spoken_path, "a", encoding="utf-8")
    buffer = b""
    receiving = None  # the lines of a text being received after SPEAK
    message = 0
    while True:
        data = conn.recv(4096)
        if not data:
            return
        buffer += data
        while b"\r\n" in buffer:
            line, buffer = buffer.split(b"\r\n", 1)
            text = line.decode("utf-8", "replace")
            if receiving is not None:
                if text == ".":
                    spoken.write(" ".join(receiving) + "\n")
                    spoken.flush()
                    message += 1
                    conn.sendall(b"225-%d\r\n225 OK MESSAGE QUEUED\r\n" % message)
                    receiving = None
                else:
                    receiving.append(text[1:] if text.startswith("..") else text)
                continue
            command = text.split(" ", 1)[0].upper()
            if command == "SPEAK":
                receiving = []
                conn.sendall(b"230 OK RECEIVING DATA\r\n")
            elif command == "QUIT":
                conn.sendall(b"231 HAPPY HACKING\r\n")
                return
            elif command == "CANCEL":
                spoken.write("<cancel>\n")
                spoken.flush()
                conn.sendall(b"213 OK CANCELED\r\n")
            elif command == "SET":
                words = text.split()
                if len(words) >= 4 and words[2].upper() in ("LANGUAGE", "RATE"):
                    spoken.write("<%s %s>\n" % (words[2].lower(), words[3]))
                    spoken.flush()
                conn.sendall(b"208 OK SET\r\n")
            elif command == "SOUND_ICON":
                spoken.write("<icon %s>\n" % text.split(" ", 1)[1])
                spoken.flush()
                message += 1
                conn.sendall(b"225-%d\r\n225 OK MESSAGE QUEUED\r\n" % message)
            else:
                conn.sendall(b"200 OK\r\n")


if os.path.exists(sock_path):
    os.unlink(sock_path)
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(sock_path)
server.listen(4)
held = []
while True:
    client, _ = server.accept()
    if silent:
        held.append(client)
        continue
    threading.Thread(target=serve, args=(client,), daemon=True).start()

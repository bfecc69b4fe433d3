#!/usr/bin/python3
# Throwaway FTP server for the tests, on 127.0.0.1 and a free port.
# Usage: serveur_ftp.py <root folder> <user> <password> [lent]
# Prints "PORT <n>" once it listens; stops when its input closes or on SIGTERM.
# Files whose name holds "-ECHEC" cannot be read; those holding "-COUPE" are
# cut off halfway. With "lent", transfers go at about 100 kB/s (screenshots).
import os
import sys
import logging
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


class Coupe:
    def __init__(self, f, reste):
        self.f, self.reste, self.name, self.closed = f, reste, f.name, False

    def read(self, n=-1):
        if self.reste <= 0:
            return b""
        n = self.reste if n < 0 else min(n, self.reste)
        d = self.f.read(n)
        self.reste -= len(d)
        return d

    def seek(self, *a):
        return self.f.seek(*a)

    def close(self):
        self.closed = True
        self.f.close()


class Systeme(AbstractedFS):
    def open(self, filename, mode):
        nom = os.path.basename(filename)
        if "r" in mode and "-ECHEC" in nom:
            raise PermissionError(13, "refused")
        f = super().open(filename, mode)
        if "r" in mode and "-COUPE" in nom:
            return Coupe(f, os.path.getsize(filename) // 2)
        return f


class Service(FTPHandler):
    abstracted_fs = Systeme
    use_sendfile = False
    auth_failed_timeout = 0.05

    def on_incomplete_file_received(self, file):
        pass


def main():
    logging.basicConfig(level=logging.WARNING)
    racine, utilisateur, mot = sys.argv[1:4]
    auth = DummyAuthorizer()
    auth.add_user(utilisateur, mot, racine, perm="elradfmwMT")
    Service.authorizer = auth
    if len(sys.argv) > 4 and sys.argv[4] == "lent":
        ThrottledDTPHandler.read_limit = 100 * 1024
        ThrottledDTPHandler.write_limit = 100 * 1024
        Service.dtp_handler = ThrottledDTPHandler
    Service.banner = "lexorama test"
    serveur = FTPServer(("127.0.0.1", 0), Service)
    print("PORT", serveur.socket.getsockname()[1], flush=True)

    def veille():
        sys.stdin.read()
        serveur.close_all()
        os._exit(0)
    threading.Thread(target=veille, daemon=True).start()
    serveur.serve_forever(timeout=0.2)


main()

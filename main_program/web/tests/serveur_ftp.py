#!/usr/bin/python3
# Throwaway FTP server for the tests, on 127.0.0.1 and a free port.
# Usage: serveur_ftp.py <root folder> <user> <password> <normal|lent> <journal> [<certificate> <key>]
# With a certificate and its key, TLS is required on the control and data
# channels (explicit FTPS); without, the server cannot do TLS at all.
# Every command received is written (its name only) as a line of <journal>.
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


def service(base, journal):
    class Service(base):
        abstracted_fs = Systeme
        use_sendfile = False
        auth_failed_timeout = 0.05

        def pre_process_command(self, line, cmd, arg):
            with open(journal, "a") as j:
                j.write(cmd + "\n")
            return super().pre_process_command(line, cmd, arg)

        def on_incomplete_file_received(self, file):
            pass
    return Service


def main():
    logging.basicConfig(level=getattr(logging, os.environ.get("LX_FTP_LOG", "WARNING")))
    racine, utilisateur, mot, vitesse, journal = sys.argv[1:6]
    if len(sys.argv) > 7:
        from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

        # libcurl starts the TLS handshake of a data connection as soon as it
        # is open, before the transfer command; pyftpdlib would take those
        # early bytes for a hang-up and close the connection.
        class DonneesTls(TLS_DTPHandler):
            def readable(self):
                if self._ssl_accepting:
                    return True
                if not self.receive and not self._initialized:
                    return False
                return super().readable()
        Service = service(TLS_FTPHandler, journal)
        Service.dtp_handler = DonneesTls
        Service.certfile = sys.argv[6]
        Service.keyfile = sys.argv[7]
        Service.tls_control_required = True
        Service.tls_data_required = True
    else:
        Service = service(FTPHandler, journal)
    auth = DummyAuthorizer()
    auth.add_user(utilisateur, mot, racine, perm="elradfmwMT")
    Service.authorizer = auth
    if vitesse == "lent":
        ThrottledDTPHandler.read_limit = 100 * 1024
        ThrottledDTPHandler.write_limit = 100 * 1024
        if len(sys.argv) > 7:
            class Lent(DonneesTls, ThrottledDTPHandler):
                pass
            Service.dtp_handler = Lent
        else:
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

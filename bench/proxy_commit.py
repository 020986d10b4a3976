#!/usr/bin/env python3
"""A TCP proxy in front of a PostgreSQL server that, some of the time, drops the server's reply
to COMMIT and closes the connection: the transaction is stored, but the station never hears so.

    proxy_commit.py --escuchar PUERTO --destino HOST:PUERTO [--probabilidad 0.05] [--semilla N]
                    [--registro ARCHIVO]

It prints "escuchando <puerto>" once it accepts connections (port 0 picks a free one) and keeps
the number of dropped replies in the record file, rewritten after each drop.
"""
import argparse
import random
import selectors
import socket
import struct
import sys

PETICIONES_CIFRADO = (80877103, 80877104)  # SSLRequest, GSSENCRequest: answered by one bare byte


class Par:
    """One client connection and its connection to the server, with what each side has sent."""

    def __init__(self, cliente, servidor):
        self.cliente = cliente
        self.servidor = servidor
        self.de_cliente = b""
        self.de_servidor = b""
        self.cliente_arrancado = False  # the startup message went by: client messages are typed
        self.bytes_sueltos = 0  # bare one-byte answers the server still owes


class Proxy:
    def __init__(self, args):
        self.destino = args.destino.rsplit(":", 1)
        self.probabilidad = args.probabilidad
        self.azar = random.Random(args.semilla)
        self.registro = args.registro
        self.descartadas = 0
        self.commits = 0
        self.sel = selectors.DefaultSelector()
        self.oyente = socket.socket()
        self.oyente.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.oyente.bind(("127.0.0.1", args.escuchar))
        self.oyente.listen(64)
        self.sel.register(self.oyente, selectors.EVENT_READ, None)

    def anotar(self):
        if self.registro:
            with open(self.registro, "w") as f:
                f.write("commits=%d descartadas=%d\n" % (self.commits, self.descartadas))

    def aceptar(self):
        cliente, _ = self.oyente.accept()
        try:
            servidor = socket.create_connection((self.destino[0], int(self.destino[1])))
        except OSError:
            cliente.close()
            return
        par = Par(cliente, servidor)
        self.sel.register(cliente, selectors.EVENT_READ, (par, True))
        self.sel.register(servidor, selectors.EVENT_READ, (par, False))

    def cerrar(self, par):
        for s in (par.cliente, par.servidor):
            try:
                self.sel.unregister(s)
            except (KeyError, ValueError):
                pass
            s.close()

    def del_cliente(self, par, datos):
        par.de_cliente += datos
        # Only the untyped start of the stream matters: it says whether bare bytes come back.
        while not par.cliente_arrancado and len(par.de_cliente) >= 8:
            largo, codigo = struct.unpack("!II", par.de_cliente[:8])
            if len(par.de_cliente) < largo:
                break
            par.de_cliente = par.de_cliente[largo:]
            if largo == 8 and codigo in PETICIONES_CIFRADO:
                par.bytes_sueltos += 1
            else:
                par.cliente_arrancado = True
        if par.cliente_arrancado:
            par.de_cliente = b""
        par.servidor.sendall(datos)

    def del_servidor(self, par, datos):
        """Forwards whole messages; False when the connection was cut at a COMMIT's reply."""
        par.de_servidor += datos
        salida = b""
        while True:
            if par.bytes_sueltos and par.de_servidor:
                salida += par.de_servidor[:1]
                par.de_servidor = par.de_servidor[1:]
                par.bytes_sueltos -= 1
                continue
            if len(par.de_servidor) < 5:
                break
            tipo = par.de_servidor[:1]
            (largo,) = struct.unpack("!I", par.de_servidor[1:5])
            if len(par.de_servidor) < 1 + largo:
                break
            mensaje = par.de_servidor[: 1 + largo]
            if tipo == b"C" and mensaje[5:] == b"COMMIT\x00":
                self.commits += 1
                if self.azar.random() < self.probabilidad:
                    # The server has committed; the station is left with a broken connection.
                    if salida:
                        par.cliente.sendall(salida)
                    self.descartadas += 1
                    self.anotar()
                    return False
            salida += mensaje
            par.de_servidor = par.de_servidor[1 + largo :]
        if salida:
            par.cliente.sendall(salida)
        return True

    def correr(self):
        print("escuchando %d" % self.oyente.getsockname()[1], flush=True)
        self.anotar()
        while True:
            for clave, _ in self.sel.select():
                if clave.data is None:
                    self.aceptar()
                    continue
                par, es_cliente = clave.data
                try:
                    datos = clave.fileobj.recv(65536)
                except OSError:
                    datos = b""
                if not datos:
                    self.cerrar(par)
                    continue
                try:
                    if es_cliente:
                        self.del_cliente(par, datos)
                        seguir = True
                    else:
                        seguir = self.del_servidor(par, datos)
                except OSError:
                    seguir = False
                if not seguir:
                    self.cerrar(par)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--escuchar", type=int, default=0)
    p.add_argument("--destino", required=True)
    p.add_argument("--probabilidad", type=float, default=0.05)
    p.add_argument("--semilla", type=int, default=None)
    p.add_argument("--registro", default=None)
    args = p.parse_args()
    try:
        Proxy(args).correr()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())

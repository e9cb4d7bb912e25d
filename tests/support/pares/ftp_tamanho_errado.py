#!/usr/bin/python3
# A small explicit-FTPS server for the tests that stores what it receives but answers SIZE with one
# byte more than it holds (no real server does that). Passive (EPSV, PASV) and active (EPRT, PORT);
# every login is counted in <pasta>/logins.
import argparse
import os
import socket
import ssl
import threading

p = argparse.ArgumentParser()
p.add_argument("--porta", type=int, required=True)
p.add_argument("--pasta", required=True)
p.add_argument("--cert", required=True)
p.add_argument("--chave", required=True)
a = p.parse_args()

contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
contexto.load_cert_chain(a.cert, a.chave)
trava = threading.Lock()


def conta_login():
    with trava:
        with open(os.path.join(a.pasta, "logins"), "a") as f:
            f.write("1\n")


def local(caminho):
    return os.path.join(a.pasta, "raiz", caminho.lstrip("/"))


def sessao(con):
    arq = con.makefile("rb")

    def diz(t):
        con.sendall((t + "\r\n").encode())

    diz("220 servidor de teste")
    ouvinte = None
    ativo = None
    while True:
        linha = arq.readline()
        if not linha:
            break
        linha = linha.decode().rstrip("\r\n")
        cmd, _, arg = linha.partition(" ")
        cmd = cmd.upper()
        if cmd == "AUTH":
            diz("234 TLS")
            con = contexto.wrap_socket(con, server_side=True)
            arq = con.makefile("rb")
        elif cmd == "USER":
            diz("331 senha")
        elif cmd == "PASS":
            conta_login()
            diz("230 ok")
        elif cmd in ("PBSZ", "PROT", "TYPE"):
            diz("200 ok")
        elif cmd in ("EPSV", "PASV"):
            ouvinte = socket.socket()
            ouvinte.bind(("127.0.0.1", 0))
            ouvinte.listen(1)
            porta = ouvinte.getsockname()[1]
            ativo = None
            if cmd == "EPSV":
                diz("229 Extended Passive Mode (|||%d|)" % porta)
            else:
                diz("227 Passive Mode (127,0,0,1,%d,%d)" % (porta // 256, porta % 256))
        elif cmd == "EPRT":
            partes = arg.split(arg[0])
            ativo = (partes[2], int(partes[3]))
            diz("200 ok")
        elif cmd == "PORT":
            n = arg.split(",")
            ativo = (".".join(n[:4]), int(n[4]) * 256 + int(n[5]))
            diz("200 ok")
        elif cmd == "STOR":
            diz("150 envie")
            if ativo:
                dados = socket.create_connection(ativo)
            else:
                dados, _ = ouvinte.accept()
                ouvinte.close()
            dados = contexto.wrap_socket(dados, server_side=True)
            os.makedirs(os.path.dirname(local(arg)), exist_ok=True)
            with open(local(arg), "wb") as f:
                while True:
                    try:
                        bloco = dados.recv(65536)
                    except (ssl.SSLError, OSError):
                        break
                    if not bloco:
                        break
                    f.write(bloco)
            dados.close()
            diz("226 recebido")
        elif cmd == "SIZE":
            try:
                diz("213 %d" % (os.path.getsize(local(arg)) + 1))
            except OSError:
                diz("550 nao existe")
        elif cmd == "QUIT":
            diz("221 tchau")
            break
        else:
            diz("502 nao")
    con.close()


servidor = socket.socket()
servidor.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
servidor.bind(("127.0.0.1", a.porta))
servidor.listen(8)
while True:
    c, _ = servidor.accept()
    threading.Thread(target=sessao, args=(c,), daemon=True).start()

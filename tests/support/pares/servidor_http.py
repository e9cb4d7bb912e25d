#!/usr/bin/python3
# A small HTTP server for the tests on 127.0.0.1. Every request is saved as <pasta>/pedido-NNNN.cab
# (the request line and the headers as received) and <pasta>/pedido-NNNN.corpo (the body's bytes),
# the body file written first. What it does with a request is read from <pasta>/modo at that moment:
# "responde" (the default) answers 200 with the bytes of <pasta>/resposta, "erro" answers 500,
# "silencio" keeps the connection open without answering.
import argparse
import http.server
import os
import threading
import time

p = argparse.ArgumentParser()
p.add_argument("--porta", type=int, required=True)
p.add_argument("--pasta", required=True)
a = p.parse_args()

trava = threading.Lock()
contador = [0]


def le(nome, padrao=b""):
    try:
        with open(os.path.join(a.pasta, nome), "rb") as f:
            return f.read()
    except OSError:
        return padrao


class Tratador(http.server.BaseHTTPRequestHandler):
    def atende(self):
        tamanho = int(self.headers.get("Content-Length") or 0)
        corpo = self.rfile.read(tamanho) if tamanho > 0 else b""
        with trava:
            contador[0] += 1
            base = os.path.join(a.pasta, "pedido-%04d" % contador[0])
        with open(base + ".corpo.tmp", "wb") as f:
            f.write(corpo)
        os.replace(base + ".corpo.tmp", base + ".corpo")
        with open(base + ".cab.tmp", "wb") as f:
            f.write(self.raw_requestline + self.headers.as_bytes())
        os.replace(base + ".cab.tmp", base + ".cab")
        modo = le("modo", b"responde").strip().decode()
        if modo == "silencio":
            time.sleep(600)
            return
        if modo == "erro":
            self.send_error(500)
            return
        resposta = le("resposta")
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(resposta)))
        self.end_headers()
        self.wfile.write(resposta)

    do_GET = atende
    do_POST = atende

    def log_message(self, *args):
        pass


servidor = http.server.ThreadingHTTPServer(("127.0.0.1", a.porta), Tratador)
servidor.daemon_threads = True
servidor.serve_forever()

#!/usr/bin/python3
# The tests' second client of the broker (stomp.py, over TLS):
#   responde: answers every notice on "mirel" as <pasta>/resposta.json says ({"status", "atraso"
#             in seconds, "responde"}) and saves each notice to <pasta>/avisos/<n>.json;
#   publica:  sends one text message with the given properties;
#   le:       reads (and takes) what a queue holds for some seconds, printed as JSON.
import argparse
import json
import os
import signal
import sys
import threading
import time

import stomp

p = argparse.ArgumentParser()
p.add_argument("modo", choices=["responde", "publica", "le"])
p.add_argument("--porta", type=int, required=True)
p.add_argument("--cert", required=True)
p.add_argument("--usuario", required=True)
p.add_argument("--senha", required=True)
p.add_argument("--pasta", default="")
p.add_argument("--fila", default="mirel")
p.add_argument("--prop", action="append", default=[])
p.add_argument("--corpo", default="")
p.add_argument("--tempo", type=float, default=1.0)
a = p.parse_args()


def conecta(ouvinte=None):
    # stomp.py now and then misses the CONNECTED frame or fails a TLS write: wait for it ourselves
    # and try again.
    for _ in range(5):
        c = stomp.Connection12([("127.0.0.1", a.porta)], heartbeats=(0, 0), auto_content_length=False)
        c.set_ssl(for_hosts=[("127.0.0.1", a.porta)], ca_certs=a.cert)
        pronto = threading.Event()

        class Conexao(stomp.ConnectionListener):
            def on_connected(self, quadro):
                pronto.set()

        c.set_listener("conexao", Conexao())
        if ouvinte:
            c.set_listener("ouvinte", ouvinte)
        try:
            c.connect(a.usuario, a.senha, wait=False)
        except Exception:  # stomp.py's TLS writes sometimes fail while its reader runs: try again
            time.sleep(0.5)
            continue
        if pronto.wait(5):
            return c
        try:
            c.disconnect()
        except Exception:
            pass
    sys.exit("sem conexão com o broker")


class Respondedor(stomp.ConnectionListener):
    def __init__(self):
        self.n = 0
        self.conexao = None

    def on_message(self, quadro):
        # The answer is decided before the notice is seen: the test may change it for the next one.
        try:
            with open(os.path.join(a.pasta, "resposta.json"), encoding="utf-8") as f:
                cfg = json.load(f)
        except OSError:
            cfg = {}
        self.n += 1
        aviso = {"cabecalhos": dict(quadro.headers), "corpo": quadro.body}
        os.makedirs(os.path.join(a.pasta, "avisos"), exist_ok=True)
        destino = os.path.join(a.pasta, "avisos", "%06d.json" % self.n)
        with open(destino + ".tmp", "w", encoding="utf-8") as f:
            json.dump(aviso, f, ensure_ascii=False)
        os.replace(destino + ".tmp", destino)
        if not cfg.get("responde", True):
            return
        cabecalhos = {"status": cfg.get("status", "FILE_TRANSFER_SUCCESS"),
                      "correlation-id": quadro.headers.get("correlation-id", "")}
        para = quadro.headers.get("reply-to")
        def responde():
            for _ in range(5):
                try:
                    self.conexao.send(destination=para, body="", headers=cabecalhos)
                    return
                except Exception:
                    time.sleep(0.2)

        threading.Timer(float(cfg.get("atraso", 0)), responde).start()


if a.modo == "responde":
    r = Respondedor()
    r.conexao = conecta(r)
    r.conexao.subscribe(destination="/queue/" + a.fila, id="avisos", ack="auto")
    parar = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: parar.set())
    with open(os.path.join(a.pasta, "pronto"), "w") as f:
        f.write("1")
    parar.wait()
    r.conexao.disconnect()
elif a.modo == "publica":
    cabecalhos = dict(x.split("=", 1) for x in a.prop)
    for tentativa in range(5):
        c = conecta()
        try:
            c.send(destination="/queue/" + a.fila, body=a.corpo, headers=cabecalhos)
            break
        except Exception:
            if tentativa == 4:
                raise
            time.sleep(0.3)
    try:
        c.disconnect()
    except Exception:
        pass
else:
    lidas = []

    class Leitor(stomp.ConnectionListener):
        def on_message(self, quadro):
            lidas.append({"cabecalhos": dict(quadro.headers), "corpo": quadro.body})
            c.ack(quadro.headers["ack"])

    c = conecta(Leitor())
    c.subscribe(destination="/queue/" + a.fila, id="leitura", ack="client-individual")
    time.sleep(a.tempo)
    c.disconnect()
    json.dump(lidas, sys.stdout, ensure_ascii=False)

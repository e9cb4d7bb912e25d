#!/usr/bin/python3
# The download site of the updater's tests: HTTPS on 127.0.0.1, files of <pasta> served as
# "/download/<name>" only with the one account (Basic; 401 otherwise). A file "<name>.parada"
# beside a served file holds a byte count: the body stops after that many bytes and the
# connection stays open, silent.
import argparse
import base64
import http.server
import os
import ssl
import time
import urllib.parse

p = argparse.ArgumentParser()
p.add_argument("--porta", type=int, required=True)
p.add_argument("--pasta", required=True)
p.add_argument("--cert", required=True)
p.add_argument("--chave", required=True)
p.add_argument("--usuario", required=True)
p.add_argument("--senha", required=True)
a = p.parse_args()
esperado = "Basic " + base64.b64encode(f"{a.usuario}:{a.senha}".encode()).decode()


class Site(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        if self.headers.get("Authorization") != esperado:
            self.send_response(401)
            self.send_header("WWW-Authenticate", 'Basic realm="download"')
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        caminho = urllib.parse.unquote(self.path)
        nome = caminho[len("/download/"):] if caminho.startswith("/download/") else ""
        arquivo = os.path.join(a.pasta, nome)
        if not nome or "/" in nome or nome.endswith(".parada") or not os.path.isfile(arquivo):
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        parada = None
        if os.path.isfile(arquivo + ".parada"):
            with open(arquivo + ".parada") as f:
                parada = int(f.read().strip())
        tamanho = os.path.getsize(arquivo)
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(tamanho))
        self.end_headers()
        enviados = 0
        with open(arquivo, "rb") as f:
            while True:
                bloco = f.read(65536 if parada is None else min(65536, parada - enviados))
                if not bloco:
                    break
                self.wfile.write(bloco)
                enviados += len(bloco)
        if parada is not None:
            self.wfile.flush()
            time.sleep(60)


servidor = http.server.ThreadingHTTPServer(("127.0.0.1", a.porta), Site)
servidor.daemon_threads = True
contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
contexto.load_cert_chain(a.cert, a.chave)
servidor.socket = contexto.wrap_socket(servidor.socket, server_side=True)
servidor.serve_forever()

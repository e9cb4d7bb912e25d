#!/usr/bin/python3
# SMTP sink for the tests: STARTTLS is required before AUTH and MAIL, one account is accepted,
# and each message is saved to a folder (raw .eml and a .json with what the test checks).
import argparse
import email
import email.policy
import json
import os
import signal
import ssl

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult

p = argparse.ArgumentParser()
p.add_argument("--porta", type=int, required=True)
p.add_argument("--pasta", required=True)
p.add_argument("--cert", required=True)
p.add_argument("--chave", required=True)
p.add_argument("--usuario", default="")
p.add_argument("--senha", default="")
a = p.parse_args()

contexto = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
contexto.load_cert_chain(a.cert, a.chave)


def autentica(server, session, envelope, mechanism, auth_data):
    ok = auth_data.login.decode() == a.usuario and auth_data.password.decode() == a.senha
    return AuthResult(success=ok, handled=False, auth_data=auth_data.login.decode() if ok else None)


class Guarda:
    def __init__(self):
        self.n = 0

    async def handle_DATA(self, server, session, envelope):
        self.n += 1
        base = os.path.join(a.pasta, "mensagem_%03d" % self.n)
        bruto = envelope.original_content or envelope.content
        msg = email.message_from_bytes(bruto, policy=email.policy.default)
        corpo = msg.get_body(("plain",))
        info = {
            "tls": session.ssl is not None,
            "usuario": session.auth_data or "",
            "de": envelope.mail_from,
            "para": envelope.rcpt_tos,
            "assunto": str(msg["subject"] or ""),
            "corpo": corpo.get_content() if corpo is not None else "",
        }
        with open(base + ".eml", "wb") as f:
            f.write(bruto)
        # The .json appears last and whole: the test reads a message only when it is there.
        with open(base + ".tmp", "w", encoding="utf-8") as f:
            json.dump(info, f, ensure_ascii=False)
        os.replace(base + ".tmp", base + ".json")
        return "250 OK"


# Blocked before the server thread starts, so that only sigwait below receives them.
paradas = {signal.SIGTERM, signal.SIGINT}
signal.pthread_sigmask(signal.SIG_BLOCK, paradas)
controlador = Controller(Guarda(), hostname="127.0.0.1", port=a.porta, require_starttls=True,
                         tls_context=contexto, authenticator=autentica, auth_required=True,
                         auth_require_tls=True)
controlador.start()
signal.sigwait(paradas)
controlador.stop()

#pragma once
// The string cipher for credentials the program must hand on (upload host, user and
// password, broker and mail accounts): 3DES keyed by the SHA-1 of a pass phrase,
// 8-bit cipher feedback, Base64 text. Texts written by earlier installations decipher
// unchanged. Login passwords are not kept this way (see core/util/SenhaUsuario.h).
#include <QString>

// The built-in pass phrase; Sistema.ini [Seguranca] FraseCifra replaces it.
QString FraseCifraPadrao();
QString FraseCifra();

// Base64 ciphertext; empty when the text is empty or anything fails.
QString Criptografa(const QString& texto);
QString Criptografa(const QString& texto, const QString& frase);
// The plaintext; empty when the text is not a readable ciphertext.
QString Descriptografa(const QString& texto);
QString Descriptografa(const QString& texto, const QString& frase);

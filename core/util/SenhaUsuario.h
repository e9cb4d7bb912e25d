#pragma once
// Login passwords are kept as salted PBKDF2-HMAC-SHA256 hashes in one text:
// "pbkdf2$<iterations>$<salt>$<hash>" (salt and hash in Base64 without padding).
// Passwords stored by older installations (ciphered, or in the clear before the
// cipher migration) are still accepted and are replaced by a hash at the first login.
#include <QString>

// A new hash of the password, with a fresh random salt; empty when the random source fails.
QString GeraHashSenha(const QString& senha);
QString GeraHashSenha(const QString& senha, int iteracoes);
bool EhHashSenha(const QString& armazenada);

enum class TFormaSenha { Hash, Cifrada, Clara };

struct TConferenciaSenha {
    bool confere = false;
    bool converter = false;  // matched a stored form that must be replaced by a hash
};

// Compares the typed password with the stored one exactly (letter case counts), in
// constant time; the stored password is never returned in the clear.
TConferenciaSenha ConfereSenha(const QString& digitada, const QString& armazenada, TFormaSenha forma);
// The form of a stored password: a hash by its prefix, otherwise ciphered when the
// row's flCifrada is 1, otherwise the clear text the cipher migration had not reached.
TFormaSenha FormaSenhaArmazenada(const QString& armazenada, bool flCifrada);

#pragma once
// Login passwords are kept as salted PBKDF2-HMAC-SHA256 hashes in one text:
// "pbkdf2u$<iterations>$<salt>$<hash>" (salt and hash in Base64 without padding), taken
// of the password in upper case: the login ignores letter case, accented letters included.
// Older stored forms are still accepted and replaced at the first login: a hash of the
// exact password ("pbkdf2$…", matched exactly), a ciphered or a clear password (matched
// in upper case, as the login always compared them).
#include <QString>

// The most characters a password may have: what the login's password field holds.
constexpr int kTamanhoMaximoSenha = 15;
// Empty when the password fits the login field; otherwise the field's message.
QString ConfereTamanhoSenha(const QString& senha);

// A new hash of the password, with a fresh random salt; empty when the random source fails.
QString GeraHashSenha(const QString& senha);
QString GeraHashSenha(const QString& senha, int iteracoes);
// Any hash form, the current one and the older exact-case one.
bool EhHashSenha(const QString& armazenada);

enum class TFormaSenha { Hash, Cifrada, Clara };

struct TConferenciaSenha {
    bool confere = false;
    bool converter = false;  // matched a stored form that must be replaced by a current hash
};

// Compares the typed password with the stored one in constant time, letter case ignored
// (an exact-case hash of an older installation matches exactly); the stored password is
// never returned in the clear.
TConferenciaSenha ConfereSenha(const QString& digitada, const QString& armazenada, TFormaSenha forma);
// The form of a stored password: a hash by its prefix, otherwise ciphered when the
// row's flCifrada is 1, otherwise the clear text the cipher migration had not reached.
TFormaSenha FormaSenhaArmazenada(const QString& armazenada, bool flCifrada);

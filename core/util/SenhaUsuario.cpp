/*
 * Creates password hashes for storage and checks typed passwords against hashed, ciphered and
 * clear forms. Creation and checking share deriva, and confereHash takes the iterations and salt
 * from the stored text itself. The caller gives ConfereSenha the form, which FormaSenhaArmazenada
 * can tell, and reads converter to learn whether a new hash should replace the stored one.
 */
#include "core/util/SenhaUsuario.h"

#include "core/text/Cifra.h"

#include <QByteArray>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

// Can be changed freely for new hashes, because old ones carry their own count.
constexpr int kIteracoesPadrao = 210000;
constexpr int kTamanhoSal = 16;
// Changing this would make every stored hash fail: deriva produces this length and iguais demands
// equal sizes.
constexpr int kTamanhoHash = 32;
const auto kBase64 = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;

QByteArray deriva(const QByteArray& senha, const QByteArray& sal, int iteracoes) {
    QByteArray hash(kTamanhoHash, '\0');
    if (PKCS5_PBKDF2_HMAC(senha.constData(), int(senha.size()), reinterpret_cast<const unsigned char*>(sal.constData()),
                          int(sal.size()), iteracoes, EVP_sha256(), kTamanhoHash,
                          reinterpret_cast<unsigned char*>(hash.data())) != 1)
        return {};
    return hash;
}

bool iguais(const QByteArray& a, const QByteArray& b) {
    // Two empty arrays do not match, so a failed derivation, which comes back empty, cannot equal
    // an empty stored hash. CRYPTO_memcmp needs equal lengths, hence the size test first.
    return a.size() == b.size() && !a.isEmpty() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

const QLatin1String kPrefixo("pbkdf2u$");
const QLatin1String kPrefixoExato("pbkdf2$");  // older installations: hash of the exact text

// The bytes every comparison works on: composed form, upper case ("ção" and "ÇÃO" agree).
QByteArray maiusculas(const QString& senha) {
    // Stored hashes depend on these exact steps, so altering one would lock out existing
    // passwords. Composing first makes "c" plus a combining cedilla equal to "ç".
    return senha.normalized(QString::NormalizationForm_C).toUpper().toUtf8();
}

bool confereHash(const QByteArray& claro, const QString& armazenada) {
    const QStringList partes = armazenada.split('$');
    bool ok = false;
    const int iteracoes = partes.size() == 4 ? partes[1].toInt(&ok) : 0;
    // Anything but four parts leaves ok false. The upper limit keeps a damaged count from tying up
    // the login.
    if (!ok || iteracoes <= 0 || iteracoes > 10000000) return false;
    const QByteArray sal = QByteArray::fromBase64(partes[2].toLatin1(), QByteArray::Base64Encoding);
    const QByteArray esperado = QByteArray::fromBase64(partes[3].toLatin1(), QByteArray::Base64Encoding);
    return !sal.isEmpty() && iguais(deriva(claro, sal, iteracoes), esperado);
}

}  // namespace

QString ConfereTamanhoSenha(const QString& senha) {
    if (senha.size() <= kTamanhoMaximoSenha) return {};
    return QStringLiteral("O campo \"Senha\" aceita no máximo %1 caracteres.").arg(kTamanhoMaximoSenha);
}

QString GeraHashSenha(const QString& senha) { return GeraHashSenha(senha, kIteracoesPadrao); }

QString GeraHashSenha(const QString& senha, int iteracoes) {
    QByteArray sal(kTamanhoSal, '\0');
    if (iteracoes < 1 || RAND_bytes(reinterpret_cast<unsigned char*>(sal.data()), kTamanhoSal) != 1) return {};
    QByteArray claro = maiusculas(senha);
    const QByteArray hash = deriva(claro, sal, iteracoes);
    OPENSSL_cleanse(claro.data(), size_t(claro.size()));
    if (hash.isEmpty()) return {};
    // Base64 has no "$", so splitting on it later gives back exactly four parts.
    return kPrefixo + QStringLiteral("%1$%2$%3")
        .arg(iteracoes)
        .arg(QString::fromLatin1(sal.toBase64(kBase64)), QString::fromLatin1(hash.toBase64(kBase64)));
}

bool EhHashSenha(const QString& armazenada) {
    return armazenada.startsWith(kPrefixo) || armazenada.startsWith(kPrefixoExato);
}

TFormaSenha FormaSenhaArmazenada(const QString& armazenada, bool flCifrada) {
    // The prefix wins over the flag, so a hashed password is recognised even when the row is still
    // marked as ciphered.
    if (EhHashSenha(armazenada)) return TFormaSenha::Hash;
    return flCifrada ? TFormaSenha::Cifrada : TFormaSenha::Clara;
}

TConferenciaSenha ConfereSenha(const QString& digitada, const QString& armazenada, TFormaSenha forma) {
    TConferenciaSenha r;
    // An empty password is refused before any comparison, even if the stored one is empty too.
    if (digitada.isEmpty()) return r;
    QByteArray claro = maiusculas(digitada);
    switch (forma) {
    case TFormaSenha::Hash:
        if (armazenada.startsWith(kPrefixo)) {
            r.confere = confereHash(claro, armazenada);
        } else if (armazenada.startsWith(kPrefixoExato)) {
            QByteArray exato = digitada.toUtf8();
            r.confere = confereHash(exato, armazenada);
            OPENSSL_cleanse(exato.data(), size_t(exato.size()));
            // Follows the match, so a wrong password never asks for a rewrite; the current form
            // leaves it false.
            r.converter = r.confere;
        }
        break;
    case TFormaSenha::Cifrada: {
        QByteArray antiga = maiusculas(Descriptografa(armazenada));
        r.confere = iguais(claro, antiga);
        OPENSSL_cleanse(antiga.data(), size_t(antiga.size()));
        r.converter = r.confere;
        break;
    }
    case TFormaSenha::Clara: {
        QByteArray antiga = maiusculas(armazenada);
        r.confere = iguais(claro, antiga);
        OPENSSL_cleanse(antiga.data(), size_t(antiga.size()));
        r.converter = r.confere;
        break;
    }
    }
    OPENSSL_cleanse(claro.data(), size_t(claro.size()));
    return r;
}

/*
 * Ciphers a text into Base64 and back with a key derived from a pass phrase. Criptografa and
 * Descriptografa convert between text and bytes, cfb8 runs the cipher in either direction, and
 * montaChave prepares the key and initial vector for it. The overloads without a phrase ask
 * FraseCifra on each call. Failures come back as an empty string.
 */
#include "core/text/Cifra.h"

#include "core/util/SistemaIni.h"

#include <QByteArray>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>

// Texts ciphered under this phrase decipher only with it, so changing it makes them unreadable.
QString FraseCifraPadrao() { return QStringLiteral("#AEQAINOO_YTMGBOASEXZ#3696_73515260"); }

QString FraseCifra() {
    const QString frase = LeIniSistema(QStringLiteral("Seguranca"), QStringLiteral("FraseCifra"));
    return frase.isEmpty() ? FraseCifraPadrao() : frase;
}

namespace {

using TContexto = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Key material that is wiped whatever way the call ends.
struct TChave {
    unsigned char chave[24] = {};
    unsigned char iv[8] = {};
    ~TChave() {
        // OPENSSL_cleanse is used because a compiler may drop a plain memset on memory that is
        // about to go out of use.
        OPENSSL_cleanse(chave, sizeof chave);
        OPENSSL_cleanse(iv, sizeof iv);
    }
};

// One byte per character of the phrase, so texts ciphered by earlier installations still decipher.
bool montaChave(const QString& frase, TChave& c) {
    const QByteArray bytes = frase.toLatin1();
    // SHA-1 gives 20 bytes; 3DES takes 24, so the last four stay zero.
    if (EVP_Digest(bytes.constData(), size_t(bytes.size()), c.chave, nullptr, EVP_sha1(), nullptr) != 1) return false;
    // The initial vector is the encryption of a zero block under the same key.
    TContexto ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_des_ede3_ecb(), nullptr, c.chave, nullptr) != 1) return false;
    // The input is exactly one block, so no padding is needed and the 8 bytes written fill c.iv.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    const unsigned char zero[8] = {};
    int n = 0;
    return EVP_EncryptUpdate(ctx.get(), c.iv, &n, zero, 8) == 1 && n == 8;
}

bool cfb8(const QByteArray& entrada, QByteArray& saida, const QString& frase, bool cifrar) {
    TChave c;
    if (!montaChave(frase, c)) return false;
    TContexto ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_des_ede3_cfb8(), nullptr, c.chave, c.iv, cifrar ? 1 : 0) != 1)
        return false;
    // The output buffer has one spare 8-byte block for OpenSSL and is cut to the real length at
    // the end. This mode keeps the length: 5 bytes in give 5 out.
    saida.resize(entrada.size() + 8);
    int n = 0, fim = 0;
    if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(saida.data()), &n,
                         reinterpret_cast<const unsigned char*>(entrada.constData()), int(entrada.size())) != 1)
        return false;
    if (EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(saida.data()) + n, &fim) != 1) return false;
    saida.resize(n + fim);
    return true;
}

}  // namespace

QString Criptografa(const QString& texto) { return Criptografa(texto, FraseCifra()); }

QString Criptografa(const QString& texto, const QString& frase) {
    if (texto.isEmpty()) return {};
    QByteArray cifrado;
    QByteArray claro = texto.toLatin1();
    const bool ok = cfb8(claro, cifrado, frase, true);
    OPENSSL_cleanse(claro.data(), size_t(claro.size()));
    return ok ? QString::fromLatin1(cifrado.toBase64()) : QString();
}

QString Descriptografa(const QString& texto) { return Descriptografa(texto, FraseCifra()); }

QString Descriptografa(const QString& texto, const QString& frase) {
    if (texto.isEmpty()) return {};
    // A character outside the Base64 alphabet ends in an empty result instead of being skipped.
    const auto decodificado =
        QByteArray::fromBase64Encoding(texto.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decodificado) return {};
    QByteArray claro;
    if (!cfb8(*decodificado, claro, frase, false)) return {};
    // The result is copied out before the buffer is wiped; the other order would return zeros.
    const QString r = QString::fromLatin1(claro);
    OPENSSL_cleanse(claro.data(), size_t(claro.size()));
    return r;
}

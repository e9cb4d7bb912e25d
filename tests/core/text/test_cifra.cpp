/*
 * Checks the text cipher against an independent calculation made by the openssl command line.
 * TAmbienteTeste is created first in each test, and the phrase then comes from the system ini or,
 * when that has none, from the built-in default. The helpers rebuild key, iv and ciphertext
 * outside the code under test, so a round trip that merely agrees with itself is not enough to
 * pass.
 */
#include "core/text/Cifra.h"
#include "core/util/SistemaIni.h"
#include "support/AmbienteTeste.h"

#include <QCryptographicHash>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Runs the openssl command line (no shell) and returns its standard output.
QByteArray openssl(const QStringList& args, const QByteArray& entrada) {
    QProcess p;
    p.start(QStringLiteral("openssl"), args);
    if (!p.waitForStarted()) return "<openssl ausente>";
    p.write(entrada);
    // End of input lets openssl finish; with the channel open it would keep waiting for more data.
    p.closeWriteChannel();
    p.waitForFinished();
    return p.readAllStandardOutput();
}

// The same cipher computed by the openssl tool: key = SHA-1 of the phrase plus four
// zero bytes, iv = the key's encryption of a zero block, then 3DES-CFB8 and Base64.
QString cifraOpenssl(const QString& texto, const QString& frase) {
    const QByteArray chave =
        QCryptographicHash::hash(frase.toLatin1(), QCryptographicHash::Sha1) + QByteArray(4, '\0');
    const QString chaveHex = QString::fromLatin1(chave.toHex());
    const QByteArray iv = openssl({"enc", "-des-ede3", "-K", chaveHex, "-nosalt", "-nopad"}, QByteArray(8, '\0'));
    // A missing openssl also ends here, because its marker text is not 8 bytes long.
    if (iv.size() != 8) return QStringLiteral("<iv inválido>");
    const QByteArray saida = openssl({"enc", "-des-ede3-cfb8", "-K", chaveHex, "-iv", QString::fromLatin1(iv.toHex()),
                                      "-nosalt", "-a", "-A"},
                                     texto.toLatin1());
    return QString::fromLatin1(saida).trimmed();
}

}  // namespace

TEST(Cifra, ConfereComOpensslDeLinhaDeComando) {
    TAmbienteTeste amb;
    const QStringList textos = {"a", "masterkey", "Senha com espaço e acentuação", QString(54, 'x'),
                                "ftp.exemplo.com.br", QString::fromUtf8("çãõéü#$%&*()")};
    for (const QString& t : textos) {
        SCOPED_TRACE(t.toStdString());
        const QString nosso = Criptografa(t);
        EXPECT_EQ(nosso, cifraOpenssl(t, FraseCifraPadrao()));
        EXPECT_EQ(Descriptografa(nosso), t);
    }
}

TEST(Cifra, TamanhoDoTextoCifrado) {
    TAmbienteTeste amb;
    // CFB8 keeps the length and Base64 turns each started group of 3 bytes into 4 characters: 4
    // bytes give 8, 57 give 76.
    struct { int claro; int cifrado; } casos[] = {{1, 4}, {3, 4}, {4, 8}, {15, 20}, {54, 72}, {57, 76}};
    for (auto c : casos) EXPECT_EQ(Criptografa(QString(c.claro, 'k')).size(), c.cifrado) << c.claro;
}

TEST(Cifra, VaziosEInvalidosDaoTextoVazio) {
    TAmbienteTeste amb;
    EXPECT_EQ(Criptografa(""), "");
    EXPECT_EQ(Descriptografa(""), "");
    EXPECT_EQ(Descriptografa("isto não é base64!"), "");
}

TEST(Cifra, FraseVemDoSistemaIniComPadraoEmbutido) {
    TAmbienteTeste amb;
    EXPECT_EQ(FraseCifra(), FraseCifraPadrao());
    const QString antes = Criptografa("segredo");
    // The new phrase must take effect on the next call, with no reload step in between.
    ASSERT_TRUE(GravaIniSistema("Seguranca", "FraseCifra", "outra frase de instalação"));
    EXPECT_EQ(FraseCifra(), "outra frase de instalação");
    const QString depois = Criptografa("segredo");
    EXPECT_NE(antes, depois);
    EXPECT_EQ(depois, cifraOpenssl("segredo", "outra frase de instalação"));
    EXPECT_EQ(Descriptografa(depois), "segredo");
    EXPECT_NE(Descriptografa(antes), "segredo") << "a frase antiga não decifra com a nova";
}

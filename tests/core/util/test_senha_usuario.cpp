/*
 * Checks password storage and comparison across the current salted hash, an older exact-case hash,
 * and the encrypted and clear forms. ConfereSenha receives the typed password, the stored value
 * and its form, and returns two answers: whether they match and whether the stored value should be
 * converted. FormaSenhaArmazenada tells the form from the stored value and a flag.
 */
#include "core/sql/BancoUsuariosTeste.h"
#include "core/text/Cifra.h"
#include "core/util/SenhaUsuario.h"
#include "support/AmbienteTeste.h"

#include <gtest/gtest.h>

TEST(SenhaUsuario, HashTemFormatoSalEIgnoraCaixa) {
    // The second argument is the iteration count. It is stored in the hash, between the prefix and
    // the salt, so hashes made with different counts can coexist.
    const QString h = GeraHashSenha("Porca#2024", 1000);
    const QStringList partes = h.split('$');
    ASSERT_EQ(partes.size(), 4) << h.toStdString();
    EXPECT_EQ(partes[0], "pbkdf2u");
    EXPECT_EQ(partes[1], "1000");
    // Salt and derived key are stored as Base64: 16 and 32 bytes once decoded.
    EXPECT_EQ(QByteArray::fromBase64(partes[2].toLatin1()).size(), 16);
    EXPECT_EQ(QByteArray::fromBase64(partes[3].toLatin1()).size(), 32);
    EXPECT_FALSE(h.contains("Porca"));
    EXPECT_NE(GeraHashSenha("Porca#2024", 1000), h) << "cada hash tem seu próprio sal";

    struct { const char* digitada; bool confere; } casos[] = {
        {"Porca#2024", true}, {"porca#2024", true}, {"PORCA#2024", true}, {"Porca#202", false},
        {"Porca#20244", false}, {"", false}};
    for (auto c : casos) {
        const TConferenciaSenha r = ConfereSenha(c.digitada, h, TFormaSenha::Hash);
        EXPECT_EQ(r.confere, c.confere) << c.digitada;
        // A hash in the current form never asks for conversion, whether the password matches or
        // not.
        EXPECT_FALSE(r.converter);
    }
}

TEST(SenhaUsuario, HashPadraoEAcentosEmQualquerCaixa) {
    const QString h = GeraHashSenha("çãoÉ");
    EXPECT_TRUE(h.startsWith("pbkdf2u$210000$"));
    EXPECT_LE(h.size(), 100) << "cabe na coluna deSenha alargada";
    // Letter case and Unicode composition are ignored, so text must be normalised before hashing.
    // Accents still count: caoE does not match çãoÉ.
    struct { QString digitada; bool confere; } casos[] = {
        {"çãoÉ", true}, {"ÇÃOÉ", true}, {"çãoé", true},
        {QString("c\u0327a\u0303oE\u0301"), true},  // the same letters typed decomposed
        {"caoE", false}, {"ÇÃO", false}};
    for (const auto& c : casos)
        EXPECT_EQ(ConfereSenha(c.digitada, h, TFormaSenha::Hash).confere, c.confere) << c.digitada.toStdString();
}

TEST(SenhaUsuario, HashExatoAntigoConfereSoExatamenteEPedeConversao) {
    const QString antigo = BancoUsuariosTeste::HashExatoAntigo("Leitão7");
    EXPECT_TRUE(EhHashSenha(antigo));
    EXPECT_EQ(FormaSenhaArmazenada(antigo, true), TFormaSenha::Hash);
    struct { const char* digitada; bool confere; } casos[] = {{"Leitão7", true}, {"LEITÃO7", false}, {"leitão7", false}};
    for (auto c : casos) {
        const TConferenciaSenha r = ConfereSenha(QString::fromUtf8(c.digitada), antigo, TFormaSenha::Hash);
        EXPECT_EQ(r.confere, c.confere) << c.digitada;
        // Conversion is requested only on a match, the moment when the typed password is known to
        // be right and can be hashed again.
        EXPECT_EQ(r.converter, c.confere) << c.digitada;
    }
}

TEST(SenhaUsuario, TamanhoMaximoEhODoCampoDoLogin) {
    // The limit counts characters, not bytes: fifteen ç take 30 bytes in UTF-8 and are accepted.
    struct { QString senha; bool aceita; } casos[] = {
        {"", true}, {QString(15, 'a'), true}, {QString(15, QChar(0x00E7)), true}, {QString(16, 'a'), false}};
    for (const auto& c : casos) {
        // An empty message means the length is accepted.
        const QString msg = ConfereTamanhoSenha(c.senha);
        EXPECT_EQ(msg.isEmpty(), c.aceita) << c.senha.size();
        if (!c.aceita) EXPECT_EQ(msg, "O campo \"Senha\" aceita no máximo 15 caracteres.");
    }
}

TEST(SenhaUsuario, HashMalFormadoNuncaConfere) {
    // Covers missing fields, a zero or non-numeric iteration count, empty salt and key, and a
    // count too large for 32 bits. Each must end as a plain mismatch.
    for (const char* armazenada : {"pbkdf2$", "pbkdf2$0$AAAA$AAAA", "pbkdf2$abc$AAAA$AAAA", "pbkdf2$1000$$",
                                   "pbkdf2$1000$c2Fs", "pbkdf2$99999999999$c2Fs$c2Fs"})
        EXPECT_FALSE(ConfereSenha("x", armazenada, TFormaSenha::Hash).confere) << armazenada;
}

TEST(SenhaUsuario, FormasAntigasConferemEPedemConversao) {
    TAmbienteTeste amb;
    const QString cifrada = Criptografa("Antiga1");
    EXPECT_EQ(FormaSenhaArmazenada(cifrada, true), TFormaSenha::Cifrada);
    EXPECT_EQ(FormaSenhaArmazenada("Antiga1", false), TFormaSenha::Clara);
    // The hash prefix wins over the flag, which only separates encrypted from clear values.
    EXPECT_EQ(FormaSenhaArmazenada(GeraHashSenha("x", 10), true), TFormaSenha::Hash);
    EXPECT_EQ(FormaSenhaArmazenada(GeraHashSenha("x", 10), false), TFormaSenha::Hash);

    struct { QString armazenada; TFormaSenha forma; const char* digitada; bool confere; } casos[] = {
        {cifrada, TFormaSenha::Cifrada, "Antiga1", true},
        {cifrada, TFormaSenha::Cifrada, "ANTIGA1", true},
        {cifrada, TFormaSenha::Cifrada, "Antiga", false},
        {cifrada, TFormaSenha::Cifrada, cifrada.toUtf8().constData(), false},
        {"Antiga1", TFormaSenha::Clara, "Antiga1", true},
        {"Antiga1", TFormaSenha::Clara, "antiga1", true},
        {"Antiga1", TFormaSenha::Clara, "Antiga12", false},
        {"", TFormaSenha::Clara, "", false},
    };
    // The older forms also ignore letter case, and each match asks for conversion. An empty stored
    // password matches nothing, not even an empty entry.
    for (const auto& c : casos) {
        const TConferenciaSenha r = ConfereSenha(c.digitada, c.armazenada, c.forma);
        EXPECT_EQ(r.confere, c.confere) << c.digitada;
        EXPECT_EQ(r.converter, c.confere) << c.digitada;
    }
}

/*
 * Checks reading and writing of ini files, first through the general helpers and then through the
 * settings kept in Sistema.ini. Each test writes its files into the folder of its own
 * TAmbienteTeste, and the helpers find them there by plain name. Section and key names match in
 * any case, while values pass through unchanged. Several Sistema.ini readers also write: they
 * store a default or erase an old section, so the tests look at the file's text as well as at the
 * answer. Tests that rewrite Sistema.ini go through Escreve, which makes the next read see the new
 * content.
 */
#include "core/util/Ini.h"
#include "core/util/IniFile.h"
#include "core/util/SistemaIni.h"
#include "support/AmbienteTeste.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class IniFixture : public ::testing::Test {
protected:
    TAmbienteTeste ambiente;
};

TEST_F(IniFixture, KeysInAnyCaseAndRawValues) {
    ambiente.EscreveArquivo(QStringLiteral("teste.ini"),
                            QStringLiteral("[Config]\r\nIdioma=2\r\nCaminho= C:\\dados\\ ;x\r\nAspas=\"a=b\"\r\n"));
    // Values come back exactly as they stand after the equals sign: the leading blank, the
    // semicolon and the quotes all stay. A missing key and a missing section both give the
    // caller's default.
    const struct {
        const char* secao;
        const char* chave;
        const char* esperado;
    } casos[] = {{"Config", "Idioma", "2"},       {"CONFIG", "IDIOMA", "2"},        {"config", "idioma", "2"},
                 {"Config", "Caminho", " C:\\dados\\ ;x"}, {"Config", "Aspas", "\"a=b\""}, {"Config", "Falta", "padrao"},
                 {"Outra", "Idioma", "padrao"}};
    for (const auto& c : casos)
        EXPECT_EQ(LeIni(QStringLiteral("teste.ini"), QString::fromLatin1(c.secao), QString::fromLatin1(c.chave),
                        QStringLiteral("padrao")),
                  QString::fromLatin1(c.esperado))
            << c.secao << "/" << c.chave;
}

TEST_F(IniFixture, GravaIniWritesRawAndKeepsTheExistingKeyCase) {
    ambiente.EscreveArquivo(QStringLiteral("teste.ini"), QStringLiteral("[Config]\r\nIdioma=2\r\n"));
    EXPECT_TRUE(GravaIni(QStringLiteral("teste.ini"), QStringLiteral("CONFIG"), QStringLiteral("IDIOMA"), QStringLiteral("3")));
    // Section Novo does not exist yet, so the write has to create it. The value holds a semicolon,
    // an equals sign and quotes, none of which may be escaped or cut.
    EXPECT_TRUE(GravaIni(QStringLiteral("teste.ini"), QStringLiteral("Novo"), QStringLiteral("Valor"), QStringLiteral("a;b=c \"d\"")));
    // The raw text is checked because LeIni ignores case and would not show that the key had been
    // renamed to IDIOMA.
    const QString texto = ambiente.LeArquivo(QStringLiteral("teste.ini"));
    EXPECT_TRUE(texto.contains(QStringLiteral("Idioma=3"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Valor=a;b=c \"d\""))) << texto.toStdString();
    // A full path reaches the same file as the plain name used for writing.
    EXPECT_EQ(LeIni(ambiente.Arquivo(QStringLiteral("teste.ini")), QStringLiteral("novo"), QStringLiteral("valor")),
              QStringLiteral("a;b=c \"d\""));
}

TEST_F(IniFixture, SectionsByBaseName) {
    ambiente.EscreveArquivo(QStringLiteral("comunica.ini"), QStringLiteral("[Fila]\r\nA=1\r\nb=2\r\n[Vazia]\r\n"));
    // These helpers take the file name without its .ini ending. The section comes back as
    // key=value lines in file order, with the keys in the case they were written in.
    EXPECT_EQ(LeSecaoINI(QStringLiteral("comunica"), QStringLiteral("FILA")), QStringList({QStringLiteral("A=1"), QStringLiteral("b=2")}));
    EXPECT_TRUE(LeSecaoINI(QStringLiteral("comunica"), QStringLiteral("Vazia")).isEmpty());
    EXPECT_TRUE(LeSecaoINI(QStringLiteral("comunica"), QStringLiteral("Nenhuma")).isEmpty());
    EXPECT_EQ(LeValorINI(QStringLiteral("comunica"), QStringLiteral("fila"), QStringLiteral("B")), QStringLiteral("2"));
    // There is no default to pass here, so a missing key gives an empty string.
    EXPECT_EQ(LeValorINI(QStringLiteral("comunica"), QStringLiteral("fila"), QStringLiteral("C")), QString());
    EXPECT_TRUE(GravaValorINI(QStringLiteral("comunica"), QStringLiteral("Fila"), QStringLiteral("C"), QStringLiteral("3")));
    EXPECT_EQ(LeValorINI(QStringLiteral("comunica"), QStringLiteral("Fila"), QStringLiteral("c")), QStringLiteral("3"));

    EXPECT_TRUE(ApagaSecaoIni(QStringLiteral("comunica"), QStringLiteral("fila")));
    EXPECT_TRUE(LeSecaoINI(QStringLiteral("comunica"), QStringLiteral("Fila")).isEmpty());
    // A section without keys is left alone.
    EXPECT_TRUE(ApagaSecaoIni(QStringLiteral("comunica"), QStringLiteral("Vazia")));
    // LeSecaoINI answers an empty list both for a section without keys and for a missing one, so
    // only SectionExists can show that the header is still there.
    EXPECT_TRUE(TIniFile(ambiente.Arquivo(QStringLiteral("comunica.ini"))).SectionExists(QStringLiteral("Vazia")));
}

TEST_F(IniFixture, MissingFileAnswersDefaults) {
    EXPECT_EQ(LeIni(QStringLiteral("nao_existe.ini"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_TRUE(LeSecaoINI(QStringLiteral("nao_existe"), QStringLiteral("A")).isEmpty());
}

// ---- Sistema.ini

class SistemaIniFixture : public IniFixture {
protected:
    // The reader keeps a file while its time and size stay: a rewrite of the same size within
    // one tick of the file system's clock (the default "S" over "s") gets a time of its own.
    void Escreve(const QString& conteudo) {
        ambiente.EscreveArquivo(QStringLiteral("Sistema.ini"), conteudo);
        QFile f(ambiente.Arquivo(QStringLiteral("Sistema.ini")));
        // ReadWrite opens the file without truncating it, so the content just written stays; QFile
        // needs the file open to set its time. A failed ASSERT leaves only this helper, not the
        // test that called it, and requires the function to return void.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(++m_escritas), QFileDevice::FileModificationTime));
    }
    // Seconds added to the current time, growing with each write: the first write is dated one
    // second ahead, the second two, so rewrites within one test differ in time even when their
    // sizes are equal.
    int m_escritas = 0;
    QString Conteudo() const { return ambiente.LeArquivo(QStringLiteral("Sistema.ini")); }
};

TEST_F(SistemaIniFixture, MissingKeysReadTheirDefaults) {
    // Each key carries its own default, which LeIniSistema returns when nothing is stored. Both
    // "N" and an empty default make the yes/no readers below answer false.
    const struct {
        TChaveSistemaIni chave;
        const char* padrao;
    } casos[] = {{ChaveSistemaIni::Idioma, "0"},         {ChaveSistemaIni::VerificaTraducao, "N"},
                 {ChaveSistemaIni::GravaSQL, ""},        {ChaveSistemaIni::GravaLogSQL, ""},
                 {ChaveSistemaIni::AbreVarios, ""},      {ChaveSistemaIni::AjustarFonte, "S"},
                 {ChaveSistemaIni::VerificaAtualizacaoAuto, ""}, {ChaveSistemaIni::EnviaBackupAuto, ""},
                 {ChaveSistemaIni::DiretorioBackup, ""}, {ChaveSistemaIni::AmbienteVandorel, "N"}};
    for (const auto& c : casos) EXPECT_EQ(LeIniSistema(c.chave), QString::fromLatin1(c.padrao)) << c.chave.chave;
    EXPECT_EQ(LeIdiomaConfigurado(), QStringLiteral("0"));
    EXPECT_FALSE(VerificaTraducaoLigada());
    EXPECT_FALSE(VerificaAtualizacaoAutomatica());
    EXPECT_FALSE(PermiteVariasInstancias());
    EXPECT_EQ(RetornaDiretorioBackup(), QString());
}

TEST_F(SistemaIniFixture, FlagsAreExactlyUpperCaseS) {
    Escreve(QStringLiteral("[config]\r\nverificatraducao=s\r\nABREVARIOS=S\r\nIdioma=3\r\n"
                           "[ATUALIZACAOVERSAO]\r\nVerificaAtualizacaoAuto=S\r\n[Backup]\r\nDiretorioBackup=/mnt/copias/\r\n"));
    // The lower-case s is not accepted as a yes, although the section and key names around it may
    // be in any case.
    EXPECT_FALSE(VerificaTraducaoLigada());
    EXPECT_TRUE(PermiteVariasInstancias());
    EXPECT_TRUE(VerificaAtualizacaoAutomatica());
    EXPECT_EQ(LeIdiomaConfigurado(), QStringLiteral("3"));
    EXPECT_EQ(RetornaDiretorioBackup(), QStringLiteral("/mnt/copias/"));
}

TEST_F(SistemaIniFixture, AjustarFonteWritesItsDefault) {
    // With no value stored, the call answers true and also writes S into the file.
    EXPECT_TRUE(AjustarFonte());
    EXPECT_TRUE(Conteudo().contains(QStringLiteral("AjustarFonte=S"))) << Conteudo().toStdString();
    Escreve(QStringLiteral("[Config]\r\nAjustarFonte=s\r\n"));
    // A value that is present is never corrected: s counts as no and stays in the file as it is.
    EXPECT_FALSE(AjustarFonte());
    EXPECT_TRUE(Conteudo().contains(QStringLiteral("AjustarFonte=s")));
    Escreve(QStringLiteral("[Config]\r\nAjustarFonte=N\r\nOutra=1\r\n"));  // another size: a fresh read
    EXPECT_FALSE(AjustarFonte());
    Escreve(QStringLiteral("[Config]\r\nAjustarFonte=\r\n"));
    // An empty value is handled like a missing key: S is written and the answer is true.
    EXPECT_TRUE(AjustarFonte());
    EXPECT_TRUE(Conteudo().contains(QStringLiteral("AjustarFonte=S")));
}

TEST_F(SistemaIniFixture, EnviaBackupAutomaticoErasesTheOldSection) {
    const struct {
        const char* valor;
        bool esperado;
    } casos[] = {{nullptr, true}, {"N", false}, {"S", true}, {"n", true}};
    for (const auto& c : casos) {
        QString ini = QStringLiteral("[BackupAutomatico]\r\nHora=10:00\r\n[Outra]\r\nX=1\r\n");
        if (c.valor) ini += QStringLiteral("[Backup]\r\nEnviaBackupAuto=") + QString::fromLatin1(c.valor) + QStringLiteral("\r\n");
        Escreve(ini);
        EXPECT_EQ(EnviaBackupAutomatico(), c.esperado) << (c.valor ? c.valor : "(absent)");
        // The old section goes whatever the answer is, and its neighbour [Outra] must survive. The
        // key EnviaBackupAuto does not contain the searched word, so only the old section could
        // match.
        EXPECT_FALSE(Conteudo().contains(QStringLiteral("BackupAutomatico"), Qt::CaseInsensitive)) << Conteudo().toStdString();
        EXPECT_TRUE(Conteudo().contains(QStringLiteral("[Outra]")));
    }
}

TEST_F(SistemaIniFixture, AmbienteTesteNeedsTheSwitchAndAnAnswer) {
    int chamadas = 0;
    const auto responde = [&](int codigo) {
        // The code is captured by value because it is a parameter of the outer lambda, which has
        // already returned when the inner one runs. The counter is captured by reference so that
        // calls add up across all the lambdas.
        return [&chamadas, codigo] {
            ++chamadas;
            return codigo;
        };
    };
    EXPECT_FALSE(VerificaAmbienteTeste(responde(200)));
    EXPECT_EQ(chamadas, 0);  // switched off: the service is not even asked
    Escreve(QStringLiteral("[TesteInterno]\r\nAmbienteVandorel=S\r\n"));
    EXPECT_TRUE(VerificaAmbienteTeste(responde(200)));
    EXPECT_FALSE(VerificaAmbienteTeste(responde(404)));
    // An exception from the query is caught inside and counts as no test environment, just like a
    // code of 404 or an empty function.
    EXPECT_FALSE(VerificaAmbienteTeste([]() -> int { throw std::runtime_error("sem rede"); }));
    EXPECT_FALSE(VerificaAmbienteTeste({}));
}

}  // namespace

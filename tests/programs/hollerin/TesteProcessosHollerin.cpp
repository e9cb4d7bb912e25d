// Hollerin started for real from the build's program folder on a fresh data folder: an invalid
// command line, the unattended start, which ends by itself, and the interactive one, which stays.
#include "support/AmbienteTeste.h"
#include "tests/programs/ProcessoPrograma.h"
#include "tests/programs/hollerin/InstalacaoHollerin.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace InstalacaoHollerin;

namespace {

// Starts the real program on a data folder of its own for each test and judges it by its exit
// code, by LogHollerin.txt and by the ini file. Tests that need a working installation call
// instala first; the one about a foreign folder leaves it out and expects a failure code. The
// process object belongs to one pass of a loop, but the folder and its files belong to the whole
// test, so what one pass leaves on disk is still there when the next starts.
class HollerinProcessos : public ::testing::Test {
protected:
    QString log() const { return LeTexto(amb.Arquivo("LogHollerin.txt")); }
    // The installation: BD_CONFIG.ini and the database of the release scripts.
    void instala() {
        EscreveBDConfig();
        ASSERT_TRUE(CopiaModelo(amb.Arquivo("bdmr.fdb")));
    }
    TAmbienteTeste amb;
};

TEST_F(HollerinProcessos, ArgumentoInvalidoRegistradoETermina) {
    instala();
    // "sx" begins with a letter the program accepts alone, so it shows that the whole argument is
    // compared and not just its first character.
    for (const char* argumento : {"xyz", "sx"}) {
        SCOPED_TRACE(argumento);
        TProcessoPrograma p(ExecutavelPrograma("hollerin"), amb.Pasta());
        ASSERT_TRUE(p.Inicia({QString::fromLatin1(argumento)}));
        ASSERT_TRUE(p.EsperaFim(20000)) << "o programa termina sozinho";
        EXPECT_TRUE(log().contains(QStringLiteral("->O programa foi chamado com o parâmetro inválido ->'%1'").arg(argumento)))
            << log().toStdString();
        EXPECT_FALSE(log().contains("Iniciado com parametro"));
    }
}

TEST_F(HollerinProcessos, SemJanelaTerminaSozinho) {
    instala();
    for (const char* argumento : {"S", "b"}) {
        SCOPED_TRACE(argumento);
        // The checks below go by line index. Without the removal, the "b" pass could find the
        // lines of the "S" pass at index 0.
        QFile::remove(amb.Arquivo("LogHollerin.txt"));
        TProcessoPrograma p(ExecutavelPrograma("hollerin"), amb.Pasta());
        ASSERT_TRUE(p.Inicia({QString::fromLatin1(argumento)}));
        ASSERT_TRUE(p.EsperaFim(30000)) << "uma execução sem janela não espera ninguém";
        EXPECT_EQ(p.CodigoSaida(), 0) << p.Saida().toStdString();
        const QString texto = log();
        const QStringList linhas = texto.split("\r\n");
        // Four log lines, each ended by CRLF, split into five parts, the fifth empty. The size is
        // asserted first because the indexes 0 to 4 are read next.
        ASSERT_GE(linhas.size(), 5) << texto.toStdString();
        EXPECT_TRUE(linhas[0].endsWith(QStringLiteral("->Iniciado com parametro '%1'").arg(argumento))) << texto.toStdString();
        EXPECT_TRUE(linhas[1].endsWith("->Pasta Atual => " + amb.Pasta())) << texto.toStdString();
        EXPECT_TRUE(linhas[2].contains("->Diagnóstico: NORMAL (release ")) << texto.toStdString();
        EXPECT_TRUE(linhas[3].endsWith(
            "->Reparação e compactação são operações de bancos Access: nada a fazer no banco de dados Firebird."))
            << texto.toStdString();
        EXPECT_TRUE(linhas[4].isEmpty());
        EXPECT_TRUE(LeIni(amb.Pasta(), "Backup", "DataUltimaCompactacao").isEmpty()) << "nada foi compactado";
    }
}

// A data folder that is no installation: the unattended run logs why and ends, never waiting on a
// dialog nobody would answer.
TEST_F(HollerinProcessos, SemJanelaForaDeUmaInstalacao) {
    TProcessoPrograma p(ExecutavelPrograma("hollerin"), amb.Pasta());
    ASSERT_TRUE(p.Inicia({"s"}));
    ASSERT_TRUE(p.EsperaFim(30000));
    EXPECT_NE(p.CodigoSaida(), 0);
    EXPECT_TRUE(log().contains("->ERRO -> O Hollerin não encontra-se em um pasta de sistema válida.")) << log().toStdString();
    EXPECT_FALSE(QFileInfo::exists(amb.Arquivo("BD_CONFIG.ini"))) << "nada é criado fora de uma instalação";
}

TEST_F(HollerinProcessos, InterativoFicaAberto) {
    instala();
    for (const char* argumento : {"-", "nao-e-um-arquivo"}) {
        SCOPED_TRACE(argumento);
        TProcessoPrograma p(ExecutavelPrograma("hollerin"), amb.Pasta());
        ASSERT_TRUE(p.Inicia({QString::fromLatin1(argumento)}));
        // Here the wait is meant to run out: false after 2000 ms means the process is still
        // running, so a passing loop takes at least four seconds.
        EXPECT_FALSE(p.EsperaFim(2000)) << "a janela espera o usuário";
        p.Encerra();
        EXPECT_TRUE(log().isEmpty()) << log().toStdString();
    }
}

}  // namespace

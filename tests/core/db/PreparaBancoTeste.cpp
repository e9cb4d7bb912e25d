// Where the database is at start and whether it may be created: a configured database that is missing
// is never replaced silently by a new empty one.
#include "core/app/ConfiguracaoAplicacao.h"
#include "core/db/AtualizacaoBanco.h"
#include "core/db/CriaBancoFirebird.h"
#include "core/db/PreparaBanco.h"
#include "core/db/vdConnection.h"
#include "core/util/Excecoes.h"
#include "support/AmbienteTeste.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Each value is a state of the disk before start-up. SemBDConfig writes no BD_CONFIG.ini, so the
// default path is expected; the other four write one naming dados.fdb and differ in what exists at
// that path.
enum class TConfig { SemBDConfig, ArquivoPresente, ArquivoAusente, PastaAusente, NaoEhBanco };
// NaoCria is a quiet refusal, where PreparaBancoLocal returns false and throws nothing, while
// FalhaConexao is an EErroConexao with a message.
enum class TEsperado { Cria, Abre, NaoCria, FalhaConexao };

struct TCasoPreparo {
    // Also becomes the last part of the test's name, so it must be unique and hold no spaces or
    // punctuation.
    const char* nome;
    TConfig config;
    bool resposta;  // the user's answer when asked
    TEsperado esperado;
    // The two FalhaConexao rows combine a "yes" answer with no question expected, so a question
    // asked there by mistake shows up as an extra entry in the list.
    bool pergunta;  // the user is asked, naming the path
};

std::ostream& operator<<(std::ostream& os, const TCasoPreparo& c) { return os << c.nome; }

const TCasoPreparo kCasos[] = {
    {"PrimeiraPartidaCriaNaPastaPadrao", TConfig::SemBDConfig, false, TEsperado::Cria, false},
    {"ArquivoConfiguradoPresenteAbre", TConfig::ArquivoPresente, false, TEsperado::Abre, false},
    {"ArquivoConfiguradoAusentePerguntaENaoMudaNada", TConfig::ArquivoAusente, false, TEsperado::NaoCria, true},
    {"ArquivoConfiguradoAusenteConfirmadoCria", TConfig::ArquivoAusente, true, TEsperado::Cria, true},
    {"PastaConfiguradaAusenteFalhaSemCriarNada", TConfig::PastaAusente, true, TEsperado::FalhaConexao, false},
    {"ArquivoQueNaoEhBancoFalhaSemMexerNele", TConfig::NaoEhBanco, true, TEsperado::FalhaConexao, false},
};

// An unreadable file gives an empty digest, which can't be confused with the digest of an empty
// file, as that one has 32 bytes.
QByteArray resumo(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class PreparaBanco : public ::testing::TestWithParam<TCasoPreparo> {
protected:
    void TearDown() override {
        // The update function installed by the test holds references to locals of the test body,
        // which are gone by now, so it must be removed before anything else can call it.
        DefineAtualizacaoBanco(nullptr);
        TConfiguracaoAplicacao::Finaliza();
    }
    TAmbienteTeste amb;
};

TEST_P(PreparaBanco, DecideSeAbreCriaPerguntaOuFalha) {
    const TCasoPreparo& caso = GetParam();
    const QString outra = amb.Arquivo("outra/");
    QString arquivo = amb.Arquivo("bdmr.fdb");
    QByteArray antes;
    switch (caso.config) {
    case TConfig::SemBDConfig: break;
    case TConfig::ArquivoPresente:
    case TConfig::ArquivoAusente:
    case TConfig::NaoEhBanco:
        // The folder is made but the file is not: ArquivoAusente needs an existing, empty folder,
        // or it would turn into the PastaAusente case.
        QDir().mkpath(outra);
        arquivo = outra + "dados.fdb";
        break;
    case TConfig::PastaAusente: arquivo = amb.Arquivo("rede/desmontada/dados.fdb"); break;
    }
    // The ini has to be written before Configura and Conexao below, because the connection's path
    // is then asserted to be the one given here.
    if (caso.config != TConfig::SemBDConfig)
        amb.EscreveArquivo("BD_CONFIG.ini", "[ConexaoMirel]\r\nCaminhoArquivo=" + QFileInfo(arquivo).path() +
                                                "/\r\nNomeArquivo=dados.fdb\r\nHost=\r\n");
    TConfiguracaoAplicacao::Configura(TFabricaSistema::GetSistema(10));
    IConexaoPtr c = TConfiguracaoAplicacao::Conexao();
    ASSERT_TRUE(c);
    ASSERT_EQ(c->RetornaCaminhoBanco(), arquivo);
    // The file can be created only now, since the user and password come from the connection
    // object.
    if (caso.config == TConfig::ArquivoPresente) CriaBancoFirebird(arquivo, c->RetornaUsuario(), c->RetornaSenha());
    if (caso.config == TConfig::NaoEhBanco) amb.EscreveArquivo("outra/dados.fdb", "relatório de vendas, não um banco");
    // Taken after the last write by the test itself, so a later difference can come only from the
    // start-up.
    antes = resumo(arquivo);

    // The update opens what was prepared; the schema itself is the update scripts' own test.
    bool abriu = false;
    // Opening the file through a second connection proves that a usable database is there, not
    // just a file. The NaoEhBanco case runs the real update instead, as its failure to open the
    // text file is what is being tested.
    DefineAtualizacaoBanco([&](const TRetornoPreparaBanco& r) {
        if (caso.config == TConfig::NaoEhBanco) {
            AtualizaBancoNaPartida(r);
            return;
        }
        TvdConnection con(QStringLiteral("prepara-banco-teste"));
        con.SetConnectionString(QStringLiteral("DbName=") + arquivo);
        con.SetCredenciais(c->RetornaUsuario(), c->RetornaSenha());
        con.Open();
        abriu = con.Connected();
    });
    QStringList perguntas;
    TRetornoPreparaBanco retorno;
    // Recording the path before answering lets the test check how often the question came as well
    // as what it named.
    retorno.confirmaCriacao = [&](const QString& caminho) {
        perguntas << caminho;
        return caso.resposta;
    };

    bool seguiu = false;
    QString falha;
    // Other exception types are not caught and fail the test. When EErroConexao is thrown, seguiu
    // keeps its initial false.
    try {
        seguiu = PreparaBancoLocal(retorno);
    } catch (const EErroConexao& e) {
        falha = e.Mensagem();
    }

    // Comparing whole lists demands exactly one question with the exact path, or none.
    EXPECT_EQ(perguntas, caso.pergunta ? QStringList{arquivo} : QStringList{});
    switch (caso.esperado) {
    case TEsperado::Cria:
    case TEsperado::Abre:
        EXPECT_TRUE(seguiu);
        EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
        EXPECT_TRUE(abriu);
        EXPECT_TRUE(QFileInfo::exists(arquivo));
        break;
    case TEsperado::NaoCria:
        EXPECT_FALSE(seguiu);
        EXPECT_FALSE(abriu);
        EXPECT_FALSE(QFileInfo::exists(arquivo));
        // An empty folder also rules out leftovers under another name.
        EXPECT_EQ(QDir(QFileInfo(arquivo).path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});
        break;
    case TEsperado::FalhaConexao:
        EXPECT_FALSE(seguiu);
        EXPECT_FALSE(falha.isEmpty());
        EXPECT_FALSE(abriu);
        // With a missing folder, not even its parent "rede" may appear, and the message must name
        // the folder. In the other case the digest shows that the file's bytes did not change.
        if (caso.config == TConfig::PastaAusente) {
            EXPECT_FALSE(QDir(amb.Arquivo("rede")).exists()) << "nenhuma pasta criada";
            EXPECT_TRUE(falha.contains(QFileInfo(arquivo).path())) << falha.toStdString();
        } else {
            EXPECT_EQ(resumo(arquivo), antes) << "o arquivo fica como estava";
        }
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, PreparaBanco, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<TCasoPreparo>& i) { return std::string(i.param.nome); });

// The engine's own words are a detail under the fixed Portuguese text, never the message itself.
TEST(MensagemFalhaConexao, TextoFixoEDetalheNumaLinhaNoFim) {
    // The line break inside the engine's text must come out as one space, while its quotes are
    // kept.
    const QString m = MensagemFalhaConexao(QStringLiteral("I/O error during \"open\"\nfile is not a valid database"));
    EXPECT_TRUE(m.startsWith(QStringLiteral("O sistema não conseguiu conectar-se ao banco de dados."))) << m.toStdString();
    EXPECT_TRUE(m.endsWith(QStringLiteral("\r\n\r\nDetalhe: I/O error during \"open\" file is not a valid database")))
        << m.toStdString();
}

}  // namespace
